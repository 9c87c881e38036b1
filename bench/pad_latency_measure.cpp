// How long a game pad press takes to reach the key table the frame reads, on the SDL platform
// as the running program meets it: the platform's real message loop and 15 ms frame timer,
// the shell's per-tick pad reading, and one of SDL's virtual pads pressed from another thread
// at random moments. Prints the latency in milliseconds and in frame ticks.
//
//   pad_latency_measure [PRESSES]   (default 200; SDL's dummy video driver unless set)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/input/key_sources.h"
#include "app/input/pad_polling.h"
#include "app/sdl/sdl_platform.h"
#include "latency_harness.h"

namespace {

SdlPlatform* platform = nullptr;
LatencyHarness* harness = nullptr;
SDL_Joystick* pad = nullptr;
PadInput input;
int ticksSincePress = 0;
std::vector<int> ticks;

void press() {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    harness->pressedAt = SDL_GetPerformanceCounter();
}

void tick() {
    PadSlots pads;
    platform->readPads(pads);
    pollPads(pads, input);
    if (harness->pressedAt != 0) {
        ++ticksSincePress;
        if (keyStates[VK_UP]) {
            ticks.push_back(ticksSincePress);
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
            harness->measured(SDL_GetPerformanceCounter());
        }
    } else if (!harness->pressScheduled() && !keyStates[VK_UP]) {
        // The next press comes at any moment of the next few ticks.
        ticksSincePress = 0;
        harness->schedulePress(1, 45, press);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    LatencyHarness measure(argc > 1 ? std::max(1, std::atoi(argv[1])) : 200);
    harness = &measure;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "pad_latency_measure: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // no focus without a display
    {
        SdlPlatform sdl;
        platform = &sdl;
        SDL_VirtualJoystickDesc description = {};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&description));
        if (pad == nullptr) {
            std::fprintf(stderr, "pad_latency_measure: %s\n", SDL_GetError());
            return 1;
        }
        if (!measure.run(sdl, {nullptr, tick}, "pad_latency_measure")) {
            return 1;
        }
        SDL_JoystickClose(pad);
    }
    SDL_Quit();

    int tickCounts[4] = {};
    for (const int count : ticks) {
        ++tickCounts[std::min(count, 3)];
    }
    std::printf("presses: %zu\n", measure.milliseconds().size());
    measure.print("press to key table");
    std::printf("read at the first tick after the press: %d, second: %d, later: %d\n",
                tickCounts[1], tickCounts[2], tickCounts[3]);
    return 0;
}
