// The program from start to end on a given platform, in three steps that every platform
// calls: a platform that owns its loop (Windows, SDL) runs them all in runProgram; the page,
// whose loop the browser owns, calls the start once its questions are answered, a tick from
// each turn of the browser's loop, and the end after the tick that brought the quit.
#pragma once

#include "app/exit_codes.h"
#include "app/platform.h"
#include "app/scene_calls.h"

constexpr const char* windowCaption = "Drive";

// The start-up question: Yes asks for fullscreen, No for a window.
constexpr const char* fullscreenQuestionText = "Would You Like To Run In Fullscreen Mode?";
constexpr const char* fullscreenQuestionTitle = "Start FullScreen?";

// What the start returns while the window is open and the drive runs.
constexpr int programRunning = -1;

// Asks about fullscreen and opens the window. Returns programRunning when the drive runs;
// otherwise the exit code: 0 when the player declined windowed mode, 1 when the window could
// not be opened (everything already released).
int startProgram(Platform& platform, const SceneCalls& scene);

// Hands every message waiting now to the window. Returns false once the quit has come, with
// its code (0 for F12 and closing) in `exitCode`; the messages after it stay unread.
bool runProgramTick(Platform& platform, int& exitCode);

// Closes the window, releasing everything the start took.
void endProgram();

// All three, for a platform that owns its loop: between ticks it waits for the next message.
// Returns the exit code.
int runProgram(Platform& platform, const SceneCalls& scene);
