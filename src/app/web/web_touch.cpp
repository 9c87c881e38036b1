// The page's touch controls reach the game here (index.html follows the fingers): the
// controls held, presses of "Next camera"; and, for the page's own checks, the key table, the
// camera and the car's state.
#include <emscripten/emscripten.h>

#include "app/input/camera_presses.h"
#include "app/input/touch_controls.h"
#include "common/camera_mode.h"
#include "common/key_table.h"
#include "scene/world.h"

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

// The camera in use (0 to 3).
EMSCRIPTEN_KEEPALIVE int webCameraMode() {
    return cameraMode;
}

// The car's state, field by field, exactly: 0 x, 1 y, 2 vx, 3 vy, 4 heading, 5 throttle
// (else 0).
EMSCRIPTEN_KEEPALIVE double webCarState(int field) {
    switch (field) {
        case 0:
            return car.x;
        case 1:
            return car.y;
        case 2:
            return car.vx;
        case 3:
            return car.vy;
        case 4:
            return car.heading;
        case 5:
            return car.throttle;
        default:
            return 0.0;
    }
}

}  // extern "C"
