// The page's touch controls reach the game here (touch_controls.js follows the fingers): the
// controls held, presses of "Next camera".
#include <emscripten/emscripten.h>

#include "app/input/camera_presses.h"
#include "app/input/touch_controls.h"

extern "C" {

// The controls the fingers hold now, as TouchHold bits (0 lets go of all).
EMSCRIPTEN_KEEPALIVE void webTouchHolds(int holds) {
    setTouchHolds(static_cast<unsigned>(holds));
}

EMSCRIPTEN_KEEPALIVE void webTouchNextCamera() {
    pressNextCamera();
}

}  // extern "C"
