// Page events become window messages: keys from the whole page (the game needs no focus on
// the canvas), and the tab's visibility and the canvas's WebGL context, lost and given
// back, as minimising and restoring.
#include <emscripten/html5.h>

#include <cstdint>

#include "app/web/web_key_codes.h"
#include "app/web/web_platform.h"
#include "common/key_table.h"

namespace {

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* data) {
    auto* platform = static_cast<WebPlatform*>(data);
    const int key = virtualKeyForCode(event->code);
    if (key == 0) {
        return EM_FALSE;
    }
    // With Alt held, or for F10, Windows sends system keys, which the key table never sees.
    const bool system = event->altKey || key == VK_F10;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    platform->noteKey(key, down);
    platform->postMessage(
        system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP),
        static_cast<WParam>(key), 0);
    // True keeps the browser from acting on the key as well.
    return isGameKey(key) && !system ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<WebPlatform*>(data)->setHidden(event->hidden != 0);
    return EM_FALSE;
}

// True asks the browser to give the context back (preventDefault).
EM_BOOL onContextLost(int, const void*, void* data) {
    static_cast<WebPlatform*>(data)->contextLost();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* data) {
    static_cast<WebPlatform*>(data)->contextRestored();
    return EM_TRUE;
}

}  // namespace

void WebPlatform::listenForInput(bool on) {
    void* data = on ? this : nullptr;
    const auto key = on ? onKey : nullptr;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, key);
    emscripten_set_visibilitychange_callback(data, EM_FALSE, on ? onVisibility : nullptr);
    emscripten_set_webglcontextlost_callback("#canvas", data, EM_FALSE,
                                             on ? onContextLost : nullptr);
    emscripten_set_webglcontextrestored_callback("#canvas", data, EM_FALSE,
                                                 on ? onContextRestored : nullptr);
    if (on) {
        // A page opened in a background tab starts minimised.
        EmscriptenVisibilityChangeEvent status;
        if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
            status.hidden) {
            onVisibility(EMSCRIPTEN_EVENT_VISIBILITYCHANGE, &status, this);
        }
        // Lost before the drive started (the canvas's context is made before the question).
        const auto handle =
            static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context_));
        if (handle != 0 && emscripten_is_webgl_context_lost(handle)) {
            contextLost();
        }
    }
}
