// The message loop: SDL events become window messages, and the window timer is a deadline
// that bounds each wait for events. Like the system queue it stands for, input comes before
// a posted quit, and the quit before a timer tick.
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
    timer_.armed = true;
    timer_.id = id;
    timer_.periodTicks = SDL_GetPerformanceFrequency() * milliseconds / 1000;
    timer_.deadlineTicks = now() + timer_.periodTicks;
    return true;
}

bool SdlPlatform::killTimer(WindowHandle handle, std::uintptr_t id) {
    if (windowFor(handle) == nullptr || !timer_.armed || timer_.id != id) {
        return false;
    }
    timer_.armed = false;
    return true;
}

void SdlPlatform::postQuitMessage(int exitCode) {
    quitPosted_ = true;
    quitCode_ = exitCode;
}

bool SdlPlatform::messageFor(const SDL_Event& event, Message& message) const {
    message = Message{};
    message.window = window_;
    if (window_ == nullptr) {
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

bool SdlPlatform::waitForEvent(SDL_Event& event) {
    if (!timer_.armed) {
        return SDL_WaitEvent(&event) == 1;
    }
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t current = now();
    if (current >= timer_.deadlineTicks) {
        return false;
    }
    const std::uint64_t remaining = timer_.deadlineTicks - current;
    const auto wholeMilliseconds = static_cast<int>(remaining * 1000 / frequency);
    if (wholeMilliseconds > 0) {
        return SDL_WaitEventTimeout(&event, wholeMilliseconds) == 1;
    }
    // Less than a millisecond to go: sleep it out rather than round the period up.
    std::this_thread::sleep_for(std::chrono::microseconds(remaining * 1000000 / frequency));
    return false;
}

bool SdlPlatform::getMessage(Message& message) {
    for (;;) {
        // Cleared, so a wait that ends without an event can never hand on a stale one.
        SDL_Event event = {};
        while (SDL_PollEvent(&event) == 1) {
            if (takeEvent(event, message)) {
                return true;
            }
        }
        if (quitPosted_) {
            quitPosted_ = false;
            message = Message{};
            message.message = WM_QUIT;
            message.wParam = static_cast<WParam>(quitCode_);
            return false;
        }
        if (timer_.armed && now() >= timer_.deadlineTicks) {
            // The timer repeats until killed; the window procedure re-arms it on each tick.
            timer_.deadlineTicks = now() + timer_.periodTicks;
            message = Message{};
            message.window = window_;
            message.message = WM_TIMER;
            message.wParam = timer_.id;
            return true;
        }
        if (waitForEvent(event) && takeEvent(event, message)) {
            return true;
        }
    }
}

void SdlPlatform::translateMessage(const Message&) {}

LResult SdlPlatform::dispatchMessage(const Message& message) {
    SdlWindow* window = windowFor(message.window);
    if (window == nullptr) {
        return 0;
    }
    return window->procedure(window, message.message, message.wParam, message.lParam);
}

// Nothing to do by default: the window manager already handles what Windows would here.
LResult SdlPlatform::defWindowProc(WindowHandle, std::uint32_t, WParam, LParam) {
    return 0;
}
