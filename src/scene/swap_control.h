// Vertical sync through the platform's swap-interval entry point.
#pragma once

// True when "WGL_EXT_swap_control" occurs anywhere in `extensions`, even inside a longer
// name; a null string offers nothing.
bool offersSwapControl(const char* extensions);

// Looks the entry point up once, with the current context's extension string.
void initSwapControl();
// Asks for a swap interval of 1 (on) or 0 (off); does nothing when there is no entry point.
void setSwapInterval(bool on);
