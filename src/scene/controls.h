// The arrow keys drive the car, F1 to F4 choose the camera.
#pragma once

// Radians per frame from the held arrow keys: right wins over left.
double steeringIncrement();

// Throttle change from the held arrow keys: down wins over up.
float throttleIncrement();

// Advances the car one step with the held keys and draws it, then reads the camera keys;
// a new camera is placed from the next frame on.
void applyControls();

// The two steps of the game's state that applyControls takes around drawing the car: the
// car's step with the held arrow keys, and the camera from the held F1 to F4.
void steerCar();
void switchCamera();
