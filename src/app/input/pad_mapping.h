// One pad's controls as the keys the game reads, once per frame tick:
//   steer     D-pad left/right, or the left stick past its dead zone  -> Left / Right
//   throttle  A, or the right trigger past its threshold              -> Up
//   ease off  B, or the left trigger past its threshold               -> Down
//   camera    a press of the right (left) shoulder button holds the F key of the next
//             (previous) camera for one tick, as a tap of F1..F4 does; the four wrap round
//   end       Back/View held for about one second ends the drive
#pragma once

#include "app/input/key_set.h"
#include "app/input/pad_state.h"

// Fractions of full travel a stick or trigger must pass before it counts.
constexpr float stickDeadZone = 0.35f;
constexpr float triggerThreshold = 0.30f;
// Ticks Back must be held to end the drive: about one second at the 15 ms frame tick.
constexpr int endDriveHoldTicks = 64;

// What the mapping remembers of one pad between ticks.
struct PadMemory {
    bool leftShoulderWasHeld = false;
    bool rightShoulderWasHeld = false;
    int backHeldTicks = 0;
};

struct PadControls {
    KeySet keys;            // the keys the pad holds this tick
    bool endDrive = false;  // true on the one tick at which Back has been held long enough
};

// The F key of the camera `step` places after camera `cameraMode`, counted round the four.
int cameraStepKey(int cameraMode, int step);

// Maps `pad` for this tick, with `cameraMode` the camera in use (0 to 3; another value counts
// as its remainder by 4). A pad that is not connected holds nothing and forgets its past.
PadControls mapPad(const PadState& pad, PadMemory& memory, int cameraMode);
