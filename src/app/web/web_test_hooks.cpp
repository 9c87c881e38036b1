// What the page's tests and benches read of the game, built into their site only
// (DRIVE_WEB_TEST_HOOKS): the frames and ticks so far, whether a watched recording has ended,
// the key table, the camera and the car's state. The site that is served has none of them.
#include <emscripten/emscripten.h>

#include "app/web/web_platform.h"
#include "common/camera_mode.h"
#include "common/key_table.h"
#include "replay/drive_session.h"
#include "scene/world.h"

extern "C" {

// Frames drawn so far, for the page's checks and measurements.
EMSCRIPTEN_KEEPALIVE double webFramesDrawn() {
    return static_cast<double>(pagePlatform().framesDrawn());
}

// Timer ticks so far, drawn or not: how the page's checks know time has passed for the game.
EMSCRIPTEN_KEEPALIVE double webTicksDelivered() {
    return static_cast<double>(pagePlatform().ticksDelivered());
}

// Whether a recording being watched has played to its end.
EMSCRIPTEN_KEEPALIVE int webReplayEnded() {
    return replayEnded() ? 1 : 0;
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
