// The long-lived objects of the program.
#pragma once

#include "car/car.h"
#include "particles/particle_system.h"
#include "track/track.h"

extern Track track;
extern Car car;
extern ParticleSystem particleSystem;
