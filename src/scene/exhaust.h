// The car's exhaust: one glowing particle emitted behind the car every frame.
#pragma once

// Turning angle that makes the ejection speed pulse; advanced by 0.1 every frame.
extern float exhaustPhase;

// lower + r / 32767 * (upper - lower) for the next integer r of the program's generator:
// uniform over [lower, upper], both ends included.
double uniformRandom(float lower, float upper);

// Where the next particle starts and how fast it moves in the floor plane (it rises at 0.1
// a frame and is 0.05 in size).
struct ExhaustParticle {
    float x;
    float y;
    float vx;
    float vy;
};

// The exhaust's step of the game's state: advances the phase, draws the two random numbers
// and gives the particle to emit, from the car as the previous frame left it.
ExhaustParticle nextExhaustParticle();

// Emits the next particle behind the car, then moves and draws every particle as glowing
// additive sprites. Leaves depth testing on and blending and texturing off.
void drawExhaust();
