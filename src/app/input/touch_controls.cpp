/*
 * Turns the mask of touch controls held into arrow keys for the key table, latching presses
 * between ticks so that a control lifted before the tick still counts.
 */
#include "app/input/touch_controls.h"

#include "app/input/camera_presses.h"
#include "app/input/input_state.h"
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

}  // namespace

void setTouchHolds(unsigned holds) {
    holds &= allHolds;
    // Only bits newly set since the last call are latched: press Accelerate (4) and lift it before
    // the tick, and touchPressedSinceTick keeps 4 while touchHeld returns to 0, so the next tick
    // still holds Up.
    inputState.touchPressedSinceTick |= holds & ~inputState.touchHeld;
    inputState.touchHeld = holds;
}

void releaseTouchControls() {
    inputState.touchHeld = 0;
    inputState.touchPressedSinceTick = 0;
    setTouchKeys(KeySet{});
    forgetCameraPresses();
}

void applyTouchControls() {
    KeySet keys;
    const unsigned holds = inputState.touchHeld | inputState.touchPressedSinceTick;
    for (const HoldKey& pair : holdKeys) {
        keys[static_cast<std::size_t>(pair.key)] = (holds & pair.hold) != 0;
    }
    inputState.touchPressedSinceTick = 0;
    setTouchKeys(keys);
}
