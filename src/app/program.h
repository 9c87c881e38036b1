// The program from start to end on a given platform.
#pragma once

#include "app/platform.h"

constexpr const char* windowCaption = "Drive";

// Asks about fullscreen, opens the window, runs the message loop until quit and tears down.
// Returns the exit code: 0 on every path, failed creation included.
int runProgram(Platform& platform);
