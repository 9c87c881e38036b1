// The window timer as the browser's main loop, and the page's events as the queue's input.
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
    armTimer(id);
    return true;
}

void WebPlatform::stopLoop() {
    if (loopRunning_) {
        emscripten_cancel_main_loop();
        loopRunning_ = false;
    }
    queue_.clear();
}

void WebPlatform::postMessage(std::uint32_t message, WParam wParam, LParam lParam) {
    if (window() == nullptr) {
        return;
    }
    queue_.push_back(Message{window(), message, wParam, lParam});
}

void WebPlatform::runTick() {
    tickStart_ = emscripten_get_now();
    tickDue_ = nextDue_;
    inTick_ = true;
    tickDelivered_ = false;
    if (tickHandler_ != nullptr) {
        tickHandler_();
    }
    inTick_ = false;
    publishSoundToPage(loopRunning_);
}

bool WebPlatform::takeInput(Message& message) {
    if (queue_.empty()) {
        return false;
    }
    message = queue_.front();
    queue_.pop_front();
    return true;
}

// One timer tick a turn of the browser's loop, and none outside it.
bool WebPlatform::takeTimerTick() {
    if (!inTick_ || tickDelivered_) {
        return false;
    }
    tickDelivered_ = true;
    return true;
}

// The browser calls each tick; nothing here ever waits.
void WebPlatform::waitMessage() {}

// The timer's tick is measured: how long the frame it drew took, for the page's pace.
LResult WebPlatform::dispatchMessage(const Message& message) {
    if (message.message != WM_TIMER || windowFor(message.window) == nullptr) {
        return SingleWindowPlatform::dispatchMessage(message);
    }
    const double start = emscripten_get_now();
    const std::uint64_t before = framesDrawn_;
    ++ticksDelivered_;
    const LResult result = SingleWindowPlatform::dispatchMessage(message);
    if (framesDrawn_ != before) {
        webPageFrameDrawn(emscripten_get_now() - start);
    }
    return result;
}

// The browser presents the canvas once the tick returns; this only counts the frame.
bool WebPlatform::swapBuffers(DeviceContext deviceContext) {
    if (windowFor(deviceContext) == nullptr) {
        return false;
    }
    ++framesDrawn_;
    return true;
}
