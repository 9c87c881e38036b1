// The touch controls of the web page as a third key source. A finger on a control holds its
// key; a control pressed and lifted again between two frame ticks still holds its key for the
// next tick, so a quick tap is never lost. The Camera control's presses go to
// app/input/camera_presses.h, as the keyboard's C does.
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

// Every control let go and every press waiting forgotten (the Camera control's too).
void releaseTouchControls();

// Once a tick, just before the frame: the touch keys for this tick go to the key table.
void applyTouchControls();
