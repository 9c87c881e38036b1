#include "support/world_reset.h"

#include <algorithm>

#include "car/car_drawing.h"
#include "common/camera_mode.h"
#include "common/draw_state.h"
#include "common/key_table.h"
#include "common/random_generator.h"
#include "scene/exhaust.h"
#include "scene/world.h"

void clearParticles() {
    for (Particle* particle : particleSystem.particles) {
        delete particle;
    }
    particleSystem.particles.clear();
}

void resetWorld(unsigned seed) {
    car.x = 1.35f;
    car.y = -1.0f;
    car.heading = 1.5707964f;
    car.vx = 0.0f;
    car.vy = 0.0f;
    car.throttle = 0.0f;
    clearParticles();
    exhaustPhase = 0.0f;
    std::fill(std::begin(keyStates), std::end(keyStates), false);
    cameraMode = Follow;
    overlayActive = false;
    markerSize = 3.0f;
    markerStep = 0.3f;
    seedRandom(seed);
}
