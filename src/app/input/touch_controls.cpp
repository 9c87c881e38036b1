#include "app/input/touch_controls.h"

#include "app/input/key_sources.h"
#include "app/input/pad_mapping.h"
#include "common/camera_mode.h"
#include "common/key_table.h"

namespace {

struct HoldKey {
    TouchHold hold;
    int key;
};
constexpr HoldKey holdKeys[] = {
    {TouchSteerLeft, VK_LEFT},
    {TouchSteerRight, VK_RIGHT},
    {TouchAccelerate, VK_UP},
    {TouchEaseOff, VK_DOWN},
};
constexpr unsigned allHolds = TouchSteerLeft | TouchSteerRight | TouchAccelerate | TouchEaseOff;
// Four presses go once round the cameras; more waiting than that are not kept.
constexpr int maxCameraPresses = 4;

unsigned held = 0;
// Controls pressed since the last tick, whether or not they are still held.
unsigned pressedSinceTick = 0;
int cameraPresses = 0;

}  // namespace

void setTouchHolds(unsigned holds) {
    holds &= allHolds;
    pressedSinceTick |= holds & ~held;
    held = holds;
}

void pressNextCamera() {
    if (cameraPresses < maxCameraPresses) {
        ++cameraPresses;
    }
}

void releaseTouchControls() {
    held = 0;
    pressedSinceTick = 0;
    cameraPresses = 0;
    setTouchKeys(KeySet{});
}

void applyTouchControls() {
    KeySet keys;
    const unsigned holds = held | pressedSinceTick;
    for (const HoldKey& pair : holdKeys) {
        keys[static_cast<std::size_t>(pair.key)] = (holds & pair.hold) != 0;
    }
    if (cameraPresses > 0) {
        --cameraPresses;
        keys[static_cast<std::size_t>(cameraStepKey(cameraMode, 1))] = true;
    }
    pressedSinceTick = 0;
    setTouchKeys(keys);
}
