// The window procedure: window messages become key state, pacing and frames.
#pragma once

#include "app/platform.h"

// The frame timer's identifier and periods: the first tick comes 16 ms after the window is
// created, and every tick re-arms it at 15 ms before drawing.
constexpr std::uintptr_t frameTimerId = 1;
constexpr std::uint32_t firstTickMilliseconds = 16;
constexpr std::uint32_t tickMilliseconds = 15;

// Said when a tick cannot re-arm the timer; the drive then ends with exit code 1.
constexpr const char* timerStoppedText = "The Frame Timer Could Not Be Restarted.";
constexpr const char* timerStoppedTitle = "ERROR";

LResult windowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

// The two 16-bit halves of a message parameter.
constexpr unsigned lowWord(std::uintptr_t value) {
    return static_cast<unsigned>(value & 0xFFFF);
}
constexpr unsigned highWord(std::uintptr_t value) {
    return static_cast<unsigned>((value >> 16) & 0xFFFF);
}
