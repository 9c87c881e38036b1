// How long a game pad press takes to reach the key table the frame reads, on the SDL platform
// as the running program meets it: the platform's real message loop and 15 ms frame timer,
// the shell's per-tick pad reading, and one of SDL's virtual pads pressed from another thread
// at random moments. Prints the latency in milliseconds and in frame ticks.
//
//   pad_latency_measure [PRESSES]   (default 200; SDL's dummy video driver unless set)
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/input/key_sources.h"
#include "app/input/pad_polling.h"
#include "app/sdl/sdl_platform.h"

namespace {

SdlPlatform* platform = nullptr;
SDL_Joystick* pad = nullptr;
PadInput input;
std::mt19937 generator(12);

std::atomic<Uint64> pressedAt{0};  // performance counter at the press; 0 while released
bool pressScheduled = false;
int ticksSincePress = 0;
int pressesLeft = 200;
std::vector<double> milliseconds;
std::vector<int> ticks;

Uint32 press(Uint32, void*) {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    pressedAt = SDL_GetPerformanceCounter();
    return 0;
}

LResult procedure(WindowHandle window, std::uint32_t message, WParam, LParam) {
    if (message != WM_TIMER) {
        return 0;
    }
    platform->killTimer(window, 1);
    platform->setTimer(window, 1, 15);
    PadSlots pads;
    platform->readPads(pads);
    pollPads(pads, input);
    const Uint64 pressed = pressedAt;
    if (pressed != 0) {
        ++ticksSincePress;
        if (keyStates[VK_UP]) {
            const Uint64 now = SDL_GetPerformanceCounter();
            milliseconds.push_back(static_cast<double>(now - pressed) * 1000.0 /
                                   static_cast<double>(SDL_GetPerformanceFrequency()));
            ticks.push_back(ticksSincePress);
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
            pressedAt = 0;
            pressScheduled = false;
            if (--pressesLeft == 0) {
                platform->postQuitMessage(0);
            }
        }
    } else if (!pressScheduled && !keyStates[VK_UP]) {
        // The next press comes at any moment of the next few ticks.
        ticksSincePress = 0;
        pressScheduled = true;
        SDL_AddTimer(std::uniform_int_distribution<Uint32>(1, 45)(generator), press, nullptr);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1) {
        pressesLeft = std::max(1, std::atoi(argv[1]));
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "pad_latency_measure: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // no focus without a display
    {
        SdlPlatform sdl;
        platform = &sdl;
        WindowClass windowClass;
        windowClass.procedure = procedure;
        windowClass.instance = sdl.getModuleHandle();
        windowClass.className = "OpenGL";
        sdl.registerClass(windowClass);
        WindowHandle window = sdl.createWindowEx(0, "OpenGL", "Drive", WS_OVERLAPPEDWINDOW, 0, 0,
                                                 800, 600, windowClass.instance);
        SDL_VirtualJoystickDesc description = {};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&description));
        if (window == nullptr || pad == nullptr) {
            std::fprintf(stderr, "pad_latency_measure: %s\n", SDL_GetError());
            return 1;
        }
        sdl.setTimer(window, 1, 16);
        Message message;
        while (sdl.getMessage(message)) {
            sdl.dispatchMessage(message);
        }
        SDL_JoystickClose(pad);
    }
    SDL_Quit();

    std::sort(milliseconds.begin(), milliseconds.end());
    double sum = 0;
    for (const double value : milliseconds) {
        sum += value;
    }
    int tickCounts[4] = {};
    for (const int count : ticks) {
        ++tickCounts[std::min(count, 3)];
    }
    const std::size_t n = milliseconds.size();
    std::printf("presses: %zu\n", n);
    std::printf("press to key table: mean %.2f ms, median %.2f ms, 95%% %.2f ms, max %.2f ms\n",
                sum / static_cast<double>(n), milliseconds[n / 2], milliseconds[n * 95 / 100],
                milliseconds[n - 1]);
    std::printf("read at the first tick after the press: %d, second: %d, later: %d\n",
                tickCounts[1], tickCounts[2], tickCounts[3]);
    return 0;
}
