// Presses of "next camera": the keyboard's C and the page's Camera control. Each press holds
// the F key of the camera after the one in use for one tick, round the four, as a pad's right
// shoulder button does; presses made between two ticks are taken one a tick, so none is lost.
#pragma once

// One press, taken up by the coming ticks, one a tick.
void pressNextCamera();

// Every press waiting forgotten, and the F key a press holds let go.
void forgetCameraPresses();

// Once a tick, just before the frame: this tick's press (if any) goes to the key table.
void applyCameraPresses();
