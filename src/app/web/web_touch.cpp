// The page's touch controls reach the game here (index.html follows the fingers): the
// controls held, presses of "Next camera", and, for the page's own checks, the key table.
#include <emscripten/emscripten.h>

#include "app/input/touch_controls.h"
#include "common/key_table.h"

extern "C" {

// The controls the fingers hold now, as TouchHold bits (0 lets go of all).
EMSCRIPTEN_KEEPALIVE void webTouchHolds(int holds) {
    setTouchHolds(static_cast<unsigned>(holds));
}

EMSCRIPTEN_KEEPALIVE void webTouchNextCamera() {
    pressNextCamera();
}

// 1 while the game's key table holds virtual key `key` (from any source), else 0.
EMSCRIPTEN_KEEPALIVE int webKeyHeld(int key) {
    return key >= 0 && key < keyTableSize && keyStates[key] ? 1 : 0;
}

}  // extern "C"
