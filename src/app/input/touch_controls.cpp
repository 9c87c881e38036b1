#include "app/input/touch_controls.h"

#include "app/input/camera_presses.h"
#include "app/input/key_sources.h"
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

unsigned held = 0;
// Controls pressed since the last tick, whether or not they are still held.
unsigned pressedSinceTick = 0;

}  // namespace

void setTouchHolds(unsigned holds) {
    holds &= allHolds;
    pressedSinceTick |= holds & ~held;
    held = holds;
}

void releaseTouchControls() {
    held = 0;
    pressedSinceTick = 0;
    setTouchKeys(KeySet{});
    forgetCameraPresses();
}

void applyTouchControls() {
    KeySet keys;
    const unsigned holds = held | pressedSinceTick;
    for (const HoldKey& pair : holdKeys) {
        keys[static_cast<std::size_t>(pair.key)] = (holds & pair.hold) != 0;
    }
    pressedSinceTick = 0;
    setTouchKeys(keys);
}
