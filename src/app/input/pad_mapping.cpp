#include "app/input/pad_mapping.h"

namespace {

constexpr int cameraCount = 4;

}  // namespace

int cameraStepKey(int cameraMode, int step) {
    const int next = ((cameraMode % cameraCount + step) % cameraCount + cameraCount) % cameraCount;
    return VK_F1 + next;
}

PadControls mapPad(const PadState& pad, PadMemory& memory, int cameraMode) {
    PadControls controls;
    if (!pad.connected) {
        memory = PadMemory{};
        return controls;
    }
    const bool* held = pad.buttons;

    controls.keys[VK_LEFT] = held[PadDpadLeft] || pad.leftStickX < -stickDeadZone;
    controls.keys[VK_RIGHT] = held[PadDpadRight] || pad.leftStickX > stickDeadZone;
    controls.keys[VK_UP] = held[PadA] || pad.rightTrigger > triggerThreshold;
    controls.keys[VK_DOWN] = held[PadB] || pad.leftTrigger > triggerThreshold;

    // Only a press steps the camera: holding a shoulder button does not run through them.
    // Both pressed on the same tick cancel out.
    const int step = (held[PadRightShoulder] && !memory.rightShoulderWasHeld ? 1 : 0) -
                     (held[PadLeftShoulder] && !memory.leftShoulderWasHeld ? 1 : 0);
    if (step != 0) {
        controls.keys[cameraStepKey(cameraMode, step)] = true;
    }
    memory.rightShoulderWasHeld = held[PadRightShoulder];
    memory.leftShoulderWasHeld = held[PadLeftShoulder];

    // A stray press of Back does nothing; holding it on ends the drive once.
    if (!held[PadBack]) {
        memory.backHeldTicks = 0;
    } else if (memory.backHeldTicks < endDriveHoldTicks) {
        controls.endDrive = ++memory.backHeldTicks == endDriveHoldTicks;
    }
    return controls;
}
