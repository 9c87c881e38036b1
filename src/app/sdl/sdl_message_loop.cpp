// The message queue's input and timer on SDL: SDL events become window messages, and the
// window timer is a deadline that bounds each wait for events.
#include <chrono>
#include <thread>

#include "app/sdl/sdl_key_codes.h"
#include "app/sdl/sdl_platform.h"
#include "common/key_table.h"

namespace {

std::uint64_t now() {
    return SDL_GetPerformanceCounter();
}

LParam sizeParam(int width, int height) {
    return static_cast<LParam>((static_cast<std::uint32_t>(height) & 0xFFFF) << 16 |
                               (static_cast<std::uint32_t>(width) & 0xFFFF));
}

}  // namespace

bool SdlPlatform::setTimer(WindowHandle handle, std::uintptr_t id, std::uint32_t milliseconds) {
    if (windowFor(handle) == nullptr) {
        return false;
    }
    timer_.periodTicks = SDL_GetPerformanceFrequency() * milliseconds / 1000;
    timer_.deadlineTicks = now() + timer_.periodTicks;
    armTimer(id);
    return true;
}

bool SdlPlatform::messageFor(const SDL_Event& event, Message& message) const {
    message = Message{};
    message.window = window();
    if (window() == nullptr) {
        return false;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int key = virtualKeyFor(event.key.keysym.sym);
            if (key == 0) {
                return false;
            }
            // With Alt held, or for F10, Windows sends system keys, which the key table
            // never sees.
            const bool system = (event.key.keysym.mod & KMOD_ALT) || key == VK_F10;
            const bool down = event.type == SDL_KEYDOWN;
            message.message =
                system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
            message.wParam = static_cast<WParam>(key);
            return true;
        }
        case SDL_WINDOWEVENT: {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    message.message = WM_ACTIVATE;
                    message.wParam = WParam{1} << 16 | WA_INACTIVE;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    message.message = WM_ACTIVATE;
                    message.wParam = WA_ACTIVE;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    message.message = WM_ACTIVATE;
                    message.wParam =
                        WParam{minimised_ ? 1u : 0u} << 16 |
                        (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? WA_ACTIVE
                                                                            : WA_INACTIVE);
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    message.message = WM_SIZE;
                    message.lParam = sizeParam(event.window.data1, event.window.data2);
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    message.message = WM_CLOSE;
                    return true;
                default:
                    return false;
            }
        }
        case SDL_QUIT:
            // Asked to end from outside (a signal): the same as closing the window.
            message.message = WM_CLOSE;
            return true;
        default:
            return false;
    }
}

bool SdlPlatform::takeEvent(const SDL_Event& event, Message& message) {
    pads_.follow(event);
    // Minimised as of this event, whatever the window has become since it was queued.
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            minimised_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
            minimised_ = false;
        }
    }
    return messageFor(event, message);
}

void SdlPlatform::readPads(PadSlots& pads) {
    pads_.read(pads);
}

bool SdlPlatform::takeInput(Message& message) {
    // Cleared, so an event SDL leaves unfilled can never hand on a stale one.
    SDL_Event event = {};
    while (SDL_PollEvent(&event) == 1) {
        if (takeEvent(event, message)) {
            return true;
        }
    }
    return false;
}

// The timer repeats until killed; the window procedure re-arms it on each tick.
bool SdlPlatform::takeTimerTick() {
    if (now() < timer_.deadlineTicks) {
        return false;
    }
    timer_.deadlineTicks = now() + timer_.periodTicks;
    return true;
}

// Waits for an event (left in SDL's queue for the next peek) until the timer is due.
void SdlPlatform::waitMessage() {
    if (quitPosted()) {
        return;
    }
    if (!timerArmed()) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t current = now();
    if (current >= timer_.deadlineTicks) {
        return;
    }
    const std::uint64_t remaining = timer_.deadlineTicks - current;
    const auto wholeMilliseconds = static_cast<int>(remaining * 1000 / frequency);
    if (wholeMilliseconds > 0) {
        SDL_WaitEventTimeout(nullptr, wholeMilliseconds);
        return;
    }
    // Less than a millisecond to go: sleep it out rather than round the period up.
    std::this_thread::sleep_for(std::chrono::microseconds(remaining * 1000000 / frequency));
}
