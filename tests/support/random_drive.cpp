/*
 * Drives a car from the map's start with keys drawn from a seeded generator, so the same map and
 * seed repeat the same drive. Each frame's move from the old position to the new one is checked by
 * moveMeetsWall. Frames that end outside ±21 on either axis count as off the floor.
 */
#include "support/random_drive.h"

#include <cmath>
#include <random>

#include "car/car.h"
#include "support/move_check.h"
#include "track/track.h"

RandomDriveResult randomKeyDrive(const TrackMap& map, std::uint32_t seed, long frames) {
    const Track track(map);
    const CarPose start = startPose(map);
    Car car(start.x, start.y, start.heading, track);
    std::mt19937 random(seed);
    // 0.02 appears twice, so forward throttle comes up about half the time.
    const float throttles[] = {0.02f, 0.02f, 0.0f, -0.01f};
    // Both steering values are the float 0.05f widened to double.
    const double steerings[] = {static_cast<double>(0.05f), -static_cast<double>(0.05f), 0.0};
    float throttle = 0.0f;
    double steering = 0.0;
    RandomDriveResult result;
    for (long frame = 0; frame < frames; ++frame) {
        if (frame % 20 == 0) {
            throttle = throttles[random() % 4];
            steering = steerings[random() % 3];
        }
        const float x = car.x;
        const float y = car.y;
        car.update(throttle, steering);
        if (moveMeetsWall(track, x, y, car.x, car.y)) {
            if (result.firstWallMove < 0) {
                result.firstWallMove = frame;
            }
            ++result.wallMoves;
        }
        // The test is negated so that a NaN position also counts as off the floor.
        if (!(std::fabs(car.x) < 21.0f && std::fabs(car.y) < 21.0f)) {
            ++result.offFloorFrames;
        }
    }
    return result;
}
