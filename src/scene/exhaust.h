// The car's exhaust: one glowing particle emitted behind the car every frame.
#pragma once

// Turning angle that makes the ejection speed pulse; advanced by 0.1 every frame.
extern float exhaustPhase;

// lower + r / 32767 * (upper - lower) for the next integer r of the program's generator:
// uniform over [lower, upper], both ends included.
double uniformRandom(float lower, float upper);

// Emits one particle behind the car, then moves and draws every particle as glowing
// additive sprites. Leaves depth testing on and blending and texturing off.
void drawExhaust();
