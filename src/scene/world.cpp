// The long-lived objects are defined together in this one file so that they are built in
// this order (the car refers to the track) and destroyed in the reverse order.
#include "scene/world.h"

Track track;
Car car(1.35f, -1.0f, 1.5707964f, track);
ParticleSystem particleSystem(0.02f, 30);
