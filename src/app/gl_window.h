// Opening and closing the program's one window with its OpenGL context.
#pragma once

// Opens a window with a `width` by `height` client area (or the whole screen in that mode
// when `fullscreen` holds and the display can take it), a double-buffered context of `bits`
// colour bits, and the scene's render state. Every failure is reported in a message box and
// gives false, after whatever was already held has been released.
bool openGLWindow(const char* caption, int width, int height, int bits, bool fullscreen);

// Releases everything held, newest first, reporting each release that fails and going on.
void closeGLWindow();

constexpr const char* windowClassName = "OpenGL";

// The offer made when the display cannot switch to the fullscreen mode.
constexpr const char* windowedOfferText =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode "
    "Instead?";
constexpr const char* windowedOfferTitle = "Open GL";
