// The program from start to end on a given platform.
#pragma once

#include "app/platform.h"

constexpr const char* windowCaption = "Drive";

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

// Asks about fullscreen, opens the window, runs the message loop until quit and tears down.
// Returns the exit code: the quit message's code (0 for F12 and closing) after a run, 0 when
// the player declined windowed mode, 1 when the window could not be opened.
int runProgram(Platform& platform);
