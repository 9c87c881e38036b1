// The window procedure: window messages become key state, pacing and frames.
#pragma once

#include "app/platform.h"

// The frame timer's identifier and periods: the first tick comes 16 ms after the window is
// created, and every tick re-arms it at 15 ms before drawing.
constexpr std::uintptr_t frameTimerId = 1;
constexpr std::uint32_t firstTickMilliseconds = 16;
constexpr std::uint32_t tickMilliseconds = 15;

LResult windowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

// The two 16-bit halves of a message parameter.
constexpr unsigned lowWord(std::uintptr_t value) {
    return static_cast<unsigned>(value & 0xFFFF);
}
constexpr unsigned highWord(std::uintptr_t value) {
    return static_cast<unsigned>((value >> 16) & 0xFFFF);
}
