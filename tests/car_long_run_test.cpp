// A long drive on the real track with random held keys. No move touches or crosses a wall and
// the car stays on the floor; every frame that starts outside every wall's band, and whose
// move would meet no wall, is exactly the plain motion step: probes bouncing off every wall
// they reach, the move always taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "car/car.h"
#include "support/move_check.h"
#include "track/track.h"

namespace {

float stored(double value) {
    return static_cast<float>(value);
}

// The plain step, written out from the motion rules. Returns whether a probe hit.
bool plainStep(Car& car, float throttleIncrement, double steeringIncrement) {
    constexpr double twoPi = 6.283185307179586;
    car.heading = car.heading + steeringIncrement;
    if (car.heading < 0.0) {
        car.heading = car.heading + twoPi;
    }
    if (car.heading > twoPi) {
        car.heading = car.heading - twoPi;
    }
    car.throttle = stored(static_cast<double>(car.throttle) + throttleIncrement);
    car.throttle = car.throttle > 0.06f ? 0.06f : car.throttle;
    car.throttle = car.throttle < 0.0f ? 0.0f : car.throttle;
    car.vx = stored(car.vx + std::cos(car.heading) * 0.05f * car.throttle);
    car.vy = stored(car.vy + std::sin(car.heading) * 0.05f * car.throttle);
    car.throttle = stored(static_cast<double>(car.throttle) * 0.96f);
    for (float* v : {&car.vx, &car.vy}) {
        *v = *v > 0.3f ? 0.3f : *v;
        *v = *v < -0.3f ? -0.3f : *v;
    }
    bool hit = false;
    if (car.track.hitsWall(stored(static_cast<double>(car.x) + car.vx), car.y, 0.08f)) {
        hit = true;
        car.vx = stored(static_cast<double>(car.vx) * -0.25f);
        car.vy = stored(static_cast<double>(car.vy) * 0.25f);
    }
    if (car.track.hitsWall(car.x, stored(static_cast<double>(car.y) + car.vy), 0.08f)) {
        hit = true;
        car.vy = stored(static_cast<double>(car.vy) * -0.25f);
        car.vx = stored(static_cast<double>(car.vx) * 0.25f);
    }
    car.x = stored(static_cast<double>(car.x) + car.vx);
    car.y = stored(static_cast<double>(car.y) + car.vy);
    car.vx = stored(static_cast<double>(car.vx) * 0.96f);
    car.vy = stored(static_cast<double>(car.vy) * 0.96f);
    return hit;
}

bool sameBits(const Car& a, const Car& b) {
    const auto same = [](auto p, auto q) { return std::memcmp(&p, &q, sizeof p) == 0; };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.vx, b.vx) && same(a.vy, b.vy) &&
           same(a.throttle, b.throttle) && same(a.heading, b.heading);
}

TEST(CarLongRun, NeverMeetsAWallAndIsOtherwiseThePlainStep) {
    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    std::mt19937 random(20261212);
    const float throttles[] = {0.02f, -0.01f, 0.0f};
    const double steerings[] = {static_cast<double>(0.05f), -static_cast<double>(0.05f), 0.0};

    constexpr int steps = 300000;
    int plainFrames = 0;
    int plainBounces = 0;   // plain frames in which a probe hit
    int framesAtWalls = 0;  // frames that start in a wall's band
    float throttle = 0;
    double steering = 0;
    for (int step = 0; step < steps; ++step) {
        if (step % 20 == 0) {  // inputs are held for a while, as a player would
            throttle = throttles[random() % 3 == 2 ? 2 : (random() % 4 == 0 ? 1 : 0)];
            steering = steerings[random() % 3];
        }
        Car plain = car;
        const bool bounced = plainStep(plain, throttle, steering);
        const bool startsClear = !track.hitsWall(car.x, car.y, 0.08f);
        const bool plainMeetsWall = moveMeetsWall(track, car.x, car.y, plain.x, plain.y);
        framesAtWalls += !startsClear;

        const float x = car.x;
        const float y = car.y;
        car.update(throttle, steering);
        ASSERT_FALSE(moveMeetsWall(track, x, y, car.x, car.y))
            << "step " << step << ": from (" << x << ", " << y << ") to (" << car.x << ", " << car.y
            << ")";
        ASSERT_TRUE(std::fabs(car.x) < 21.0f && std::fabs(car.y) < 21.0f)
            << "step " << step << ": off the floor at (" << car.x << ", " << car.y << ")";
        if (startsClear && !plainMeetsWall) {
            ASSERT_TRUE(sameBits(car, plain))
                << "step " << step << " at (" << x << ", " << y << ")";
            ++plainFrames;
            plainBounces += bounced;
        }
    }
    // Most frames are plain ones, bounces among them, and the drive does reach the walls.
    EXPECT_GT(plainFrames, steps * 9 / 10);
    EXPECT_GT(plainBounces, 1000);
    EXPECT_GT(framesAtWalls, 100);
    std::printf("%d plain frames, %d of them with a bounce; %d frames start at a wall\n",
                plainFrames, plainBounces, framesAtWalls);
}

}  // namespace
