// How the car's motion sounds: the engine's pitch and loudness from its speed and throttle,
// the knock's level from how fast it met a wall.
#pragma once

#include "sound/engine_synth.h"

// The designed curves, in Hz and sample units, before they are rounded into targets; a nudge
// slower than 0.004 makes no knock. Speed
// is in track units a tick (the car tops out near 0.075 on the throttle alone), throttle
// as the car holds it (0 to 0.06).
double engineHz(double speed, double throttle);
double engineLoudness(double speed, double throttle);
double knockLoudness(double impactSpeed);

// The car's speed from its velocity, evaluated in double and rounded once.
double motionSpeed(float vx, float vy);

// The targets for one tick; knockSerial and audible are left for the caller.
SoundTargets soundTargetsFor(double speed, float throttle, float impactSpeed);
