/*
 * Puts shared globals back between tests. One function frees the particle system's particles; the
 * other starts a fresh seeded drive on the built-in map and clears input.
 */
#include "support/world_reset.h"

#include "app/input/input_state.h"
#include "scene/drive.h"
#include "scene/world.h"

void clearParticles() {
    for (Particle* particle : particleSystem.particles) {
        delete particle;
    }
    particleSystem.particles.clear();
}

void resetWorld(unsigned seed) {
    startDrive(builtInTrackMap(), seed);
    resetInput();
}
