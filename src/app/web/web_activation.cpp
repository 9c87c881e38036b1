// The page's reasons to pause the drive, as a minimised window: the tab hidden and the
// canvas's context lost. The frames stop and the sound fades while either holds; the timer
// goes on ticking, so nothing is made up when they come back. A context given back is set up
// again before the next tick draws on it.
#include "app/web/gl/renderer.h"
#include "app/web/web_platform.h"

void WebPlatform::postActivation() {
    const bool minimised = hidden_ || contextLost_;
    if (minimised == minimised_) {
        return;
    }
    minimised_ = minimised;
    // The high word says the window is minimised: the frames stop.
    postMessage(WM_ACTIVATE, minimised ? (WParam{1} << 16 | WA_INACTIVE) : WParam{WA_ACTIVE}, 0);
}

void WebPlatform::setHidden(bool hidden) {
    hidden_ = hidden;
    postActivation();
}

void WebPlatform::contextLost() {
    contextLost_ = true;
    postActivation();
}

// Everything the GL layer made belonged to the context that went; the layer makes its
// objects again as they are drawn, and the scene's state (the viewport, the fixed state, the
// sprite texture) is set up here, before the first frame on the new context.
void WebPlatform::contextRestored() {
    webgl::forgetObjects();
    if (restoreHandler_ != nullptr) {
        restoreHandler_();
    }
    contextLost_ = false;
    postActivation();
}

void WebPlatform::noteKey(int key, bool down) {
    if (key > 0 && static_cast<std::size_t>(key) < keysDown_.size()) {
        keysDown_[static_cast<std::size_t>(key)] = down;
    }
}

void WebPlatform::releaseKeys() {
    for (std::size_t key = 0; key < keysDown_.size(); ++key) {
        if (keysDown_[key]) {
            postMessage(WM_KEYUP, static_cast<WParam>(key), 0);
        }
    }
    keysDown_.reset();
}
