#include "support/world_reset.h"

#include <algorithm>

#include "common/key_table.h"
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
    std::fill(std::begin(keyStates), std::end(keyStates), false);
}
