/*
 * Runs each latency measure inside the SDL platform's message loop. `run` registers a window class
 * whose procedure forwards key messages and timer ticks to the given `Procedure`, reaching it
 * through file-level pointers because the procedure is a plain function. Presses fire on SDL's
 * timer thread after a random delay. `measured` logs each latency and posts quit after the last
 * press, and `print` summarises them.
 */
#include "latency_harness.h"

#include <algorithm>
#include <cstdio>

namespace {

// Set by `run` and read by `procedure` and `measured`, so only one harness can run at a time.
LatencyHarness* running = nullptr;
SdlPlatform* runningPlatform = nullptr;
LatencyHarness::Procedure runningProcedure;

LResult procedure(WindowHandle window, std::uint32_t message, WParam wParam, LParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        if (runningProcedure.key != nullptr) {
            runningProcedure.key(message, wParam);
        }
        return 0;
    }
    if (message == WM_TIMER) {
        // Timer 1 is re-armed at 15 ms before `tick`, so the first tick follows `run`'s 16 ms and
        // later ticks 15 ms apart.
        runningPlatform->killTimer(window, 1);
        runningPlatform->setTimer(window, 1, 15);
        runningProcedure.tick();
    }
    return 0;
}

}  // namespace

// For example, a frequency of 1,000,000,000 and a difference of 2,500,000 give 2.5 ms.
double counterMilliseconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool LatencyHarness::run(SdlPlatform& platform, Procedure steps, const char* name) {
    running = this;
    runningPlatform = &platform;
    runningProcedure = steps;
    WindowClass windowClass;
    windowClass.procedure = procedure;
    windowClass.instance = platform.getModuleHandle();
    windowClass.className = "OpenGL";
    platform.registerClass(windowClass);
    WindowHandle window = platform.createWindowEx(0, "OpenGL", "Drive", WS_OVERLAPPEDWINDOW, 0, 0,
                                                  800, 600, windowClass.instance);
    if (window == nullptr) {
        std::fprintf(stderr, "%s: %s\n", name, SDL_GetError());
        return false;
    }
    platform.setTimer(window, 1, 16);
    Message message;
    while (platform.getMessage(message)) {
        platform.dispatchMessage(message);
    }
    platform.destroyWindow(window);
    return true;
}

Uint32 LatencyHarness::firePress(Uint32, void* self) {
    static_cast<LatencyHarness*>(self)->press_();
    // Returning 0 makes SDL cancel the timer, so each schedule fires once.
    return 0;
}

void LatencyHarness::schedulePress(Uint32 fromMs, Uint32 toMs, void (*press)()) {
    if (pressScheduled_) {
        return;
    }
    pressScheduled_ = true;
    press_ = press;
    // The delay is uniform over fromMs..toMs inclusive, and the fixed seed gives every run the
    // same delays.
    SDL_AddTimer(std::uniform_int_distribution<Uint32>(fromMs, toMs)(generator_), firePress, this);
}

void LatencyHarness::measured(Uint64 at) {
    milliseconds_.push_back(counterMilliseconds(pressedAt, at));
    pressedAt = 0;
    // Clearing both lets the next `schedulePress` and waiting check start afresh.
    pressScheduled_ = false;
    if (--pressesLeft_ == 0) {
        runningPlatform->postQuitMessage(0);
    }
}

void LatencyHarness::print(const char* what, double extra) const {
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    if (n == 0) {
        std::printf("%s: nothing measured\n", what);
        return;
    }
    double sum = 0;
    for (const double value : sorted) {
        sum += value;
    }
    // With n = 200, the median is sorted[100] and 95% is sorted[190]; `extra` is added to every
    // figure.
    std::printf("%s: mean %.2f ms, median %.2f ms, 95%% %.2f ms, max %.2f ms\n", what,
                sum / static_cast<double>(n) + extra, sorted[n / 2] + extra,
                sorted[n * 95 / 100] + extra, sorted[n - 1] + extra);
}
