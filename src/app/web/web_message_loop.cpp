// The window timer as the browser's main loop, and the message queue each tick drains.
// Like the system queue it stands for, input comes before a posted quit, and the quit before
// the timer tick.
#include <emscripten/emscripten.h>

#include <cmath>

#include "app/web/web_page.h"
#include "app/web/web_platform.h"
#include "app/web/web_sound.h"

namespace {

void tick(void* platform) {
    static_cast<WebPlatform*>(platform)->runTick();
}

}  // namespace

// Re-arming restarts the period from the current tick, as a window timer does. The browser
// runs the loop on setTimeout: a display-paced schedule would follow the screen's refresh
// rate instead of the game's 15 ms. The browser runs a timeout a little late (commonly most
// of a millisecond), which would add up tick after tick and cost the game several per cent
// of its pace; so a timer re-armed from its own tick counts its period from when that tick
// was due. A tick more than a whole period late starts the count afresh instead of hurrying.
bool WebPlatform::setTimer(WindowHandle handle, std::uintptr_t id, std::uint32_t milliseconds) {
    if (windowFor(handle) == nullptr) {
        return false;
    }
    if (!loopRunning_) {
        emscripten_set_main_loop_arg(tick, this, 0, 0);
        loopRunning_ = true;
    }
    const double start = inTick_ ? tickStart_ : emscripten_get_now();
    double due = start + milliseconds;
    if (inTick_ && tickDue_ + milliseconds >= start) {
        due = tickDue_ + milliseconds;
    }
    nextDue_ = due;
    // The browser's loop counts the delay from the start of the tick it is running.
    const auto delay = static_cast<int>(std::lround(due - start));
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, delay);
    timerArmed_ = true;
    timerId_ = id;
    return true;
}

bool WebPlatform::killTimer(WindowHandle handle, std::uintptr_t id) {
    if (windowFor(handle) == nullptr || !timerArmed_ || timerId_ != id) {
        return false;
    }
    timerArmed_ = false;
    return true;
}

void WebPlatform::postMessage(std::uint32_t message, WParam wParam, LParam lParam) {
    if (window_ == nullptr) {
        return;
    }
    Message queued;
    queued.window = window_;
    queued.message = message;
    queued.wParam = wParam;
    queued.lParam = lParam;
    queue_.push_back(queued);
}

void WebPlatform::postQuitMessage(int exitCode) {
    quitPosted_ = true;
    quitCode_ = exitCode;
}

void WebPlatform::runTick() {
    tickStart_ = emscripten_get_now();
    tickDue_ = nextDue_;
    inTick_ = true;
    dispatchQueued();
    inTick_ = false;
    publishSoundToPage(loopRunning_);
}

void WebPlatform::dispatchQueued() {
    // Each message may post more (F12 posts the quit); those wait for their turn.
    std::vector<Message> messages;
    messages.swap(queue_);
    for (const Message& message : messages) {
        dispatchMessage(message);
    }
    if (quitPosted_) {
        quitPosted_ = false;
        emscripten_cancel_main_loop();
        loopRunning_ = false;
        queue_.clear();
        if (quitHandler_ != nullptr) {
            quitHandler_(quitCode_);
        }
        return;
    }
    if (timerArmed_ && window_ != nullptr) {
        Message timer;
        timer.window = window_;
        timer.message = WM_TIMER;
        timer.wParam = timerId_;
        const double start = emscripten_get_now();
        const std::uint64_t before = framesDrawn_;
        ++ticksDelivered_;
        dispatchMessage(timer);
        if (framesDrawn_ != before) {
            webPageFrameDrawn(emscripten_get_now() - start);
        }
    }
}

// The page has no blocking wait; the main loop calls runTick instead.
bool WebPlatform::getMessage(Message& message) {
    message = Message{};
    message.message = WM_QUIT;
    return false;
}

void WebPlatform::translateMessage(const Message&) {}

LResult WebPlatform::dispatchMessage(const Message& message) {
    WebWindow* window = windowFor(message.window);
    if (window == nullptr) {
        return 0;
    }
    return window->procedure(window, message.message, message.wParam, message.lParam);
}

// The browser already does what the default handling would.
LResult WebPlatform::defWindowProc(WindowHandle, std::uint32_t, WParam, LParam) {
    return 0;
}

// The browser presents the canvas once the tick returns; this only counts the frame.
bool WebPlatform::swapBuffers(DeviceContext deviceContext) {
    if (windowFor(deviceContext) == nullptr) {
        return false;
    }
    ++framesDrawn_;
    return true;
}
