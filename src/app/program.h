// The program from start to end on a given platform.
#pragma once

#include "app/platform.h"
#include "app/scene_calls.h"

constexpr const char* windowCaption = "Drive";

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;

// The start-up question: Yes asks for fullscreen, No for a window.
constexpr const char* fullscreenQuestionText = "Would You Like To Run In Fullscreen Mode?";
constexpr const char* fullscreenQuestionTitle = "Start FullScreen?";

// Asks about fullscreen, opens the window, runs the message loop until quit and tears down.
// Returns the exit code: the quit message's code (0 for F12 and closing) after a run, 0 when
// the player declined windowed mode, 1 when the window could not be opened.
int runProgram(Platform& platform, const SceneCalls& scene);
