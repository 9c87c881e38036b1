// What the pad and sound latency measures share: the SDL platform's real message loop with
// the one window and its 15 ms frame timer, as the running program meets it; presses made
// from SDL's timer thread at random moments; and the figures printed at the end.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

#include "app/sdl/sdl_platform.h"

class LatencyHarness {
  public:
    // What a measure does on each message of the window: key messages as they come, and
    // each frame tick once the timer has been re-armed.
    struct Procedure {
        void (*key)(std::uint32_t message, WParam key) = nullptr;
        void (*tick)() = nullptr;
    };

    explicit LatencyHarness(int presses) : pressesLeft_(presses) {}

    // Opens the window on `platform` and runs its loop until every press has been measured.
    // False (with SDL's reason on stderr, after `name`) when the window cannot be made.
    bool run(SdlPlatform& platform, Procedure procedure, const char* name);

    // Has `press` called on SDL's timer thread between `fromMs` and `toMs` from now, unless a
    // press is already on its way.
    void schedulePress(Uint32 fromMs, Uint32 toMs, void (*press)());
    bool pressScheduled() const { return pressScheduled_; }
    // The press's moment (performance counter), taken by whoever made it; 0 when none waits.
    std::atomic<Uint64> pressedAt{0};
    // Records the latency from the press to `at`, and ends the run after the last press.
    void measured(Uint64 at);

    const std::vector<double>& milliseconds() const { return milliseconds_; }
    // Prints "<what>: mean, median, 95% and max" of the milliseconds, plus `extra` ms.
    void print(const char* what, double extra = 0.0) const;

  private:
    static Uint32 firePress(Uint32, void* self);

    int pressesLeft_;
    bool pressScheduled_ = false;
    void (*press_)() = nullptr;
    std::mt19937 generator_{12};
    std::vector<double> milliseconds_;
};

// Milliseconds between two performance-counter readings.
double counterMilliseconds(Uint64 from, Uint64 to);
