// The page services the web platform calls (web_page.js).
#pragma once

extern "C" {
void webPageAsk(int question, const char* text, const char* title);
void webPageNotify(const char* text, const char* title);
void webPageRequestFullscreen();
int webPageInFullscreen();
void webPageExitFullscreen();
void webPageShowCursor(int show);
void webPageShowCanvas(int show);
// Returns the WebGL context's handle, or 0 when none could be made; createContext asks for 16
// depth bits.
int webPageCreateContext(int depthBits);
void webPageDriveEnded(int exitCode);
// Takes how long a timer tick's dispatch took, reported only when that tick drew a frame.
void webPageFrameDrawn(double milliseconds);
}
