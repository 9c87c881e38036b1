#include "scene/drive.h"

#include "car/car_drawing.h"
#include "common/camera_mode.h"
#include "common/draw_state.h"
#include "common/random_generator.h"
#include "scene/exhaust.h"
#include "scene/world.h"
#include "sound/sound_channel.h"

namespace {
// Until the first startDrive the drive is the one the program starts with.
TrackMap drivenMap = builtInTrackMap();
}  // namespace

const TrackMap& drivenTrackMap() {
    return drivenMap;
}

void startDrive(const TrackMap& map, std::uint32_t seed) {
    drivenMap = map;
    track.rebuild(map);

    const CarPose pose = startPose(map);
    car.x = pose.x;
    car.y = pose.y;
    car.heading = pose.heading;
    car.throttle = 0.0f;
    car.vx = 0.0f;
    car.vy = 0.0f;
    car.impactSpeed = 0.0f;
    // The engine idles from the start: a car at rest, no knock.
    publishSoundTick(0.0, 0.0f, 0.0f);

    for (Particle* particle : particleSystem.particles) {
        delete particle;
    }
    particleSystem.particles.clear();
    particleSystem.cursor = 0;

    exhaustPhase = 0.0f;
    cameraMode = Follow;
    overlayActive = false;
    markerSize = 3.0f;
    markerStep = 0.3f;
    seedRandom(seed);
}
