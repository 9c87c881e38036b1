// The touch controls of the web page as a third key source. A finger on a control holds its
// key; a control pressed and lifted again between two frame ticks still holds its key for the
// next tick, so a quick tap is never lost. Each press of "Next camera" holds the F key of the
// next camera for one tick, round the four, as a pad's shoulder button does.
#pragma once

// The controls that hold a key while a finger is on them, as bits of a mask.
enum TouchHold : unsigned {
    TouchSteerLeft = 1u << 0,
    TouchSteerRight = 1u << 1,
    TouchAccelerate = 1u << 2,
    TouchEaseOff = 1u << 3,
};

// The controls held now, all together (0: none). Bits of no control are ignored.
void setTouchHolds(unsigned holds);

// One press of "Next camera", taken up by the coming ticks, one a tick.
void pressNextCamera();

// Every control let go and every press waiting forgotten.
void releaseTouchControls();

// Once a tick, just before the frame: the touch keys for this tick go to the key table.
void applyTouchControls();
