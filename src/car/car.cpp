#include "car/car.h"

#include <cmath>

#include "track/track.h"

namespace {
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
constexpr float maxThrottle = 0.06f;
constexpr float acceleration = 0.05f;
constexpr float throttleDecay = 0.96f;
constexpr float speedLimit = 0.3f;
constexpr float bounceBack = -0.25f;
constexpr float bounceKeep = 0.25f;
constexpr float probeRadius = 0.08f;
constexpr float friction = 0.96f;

float limited(float value) {
    if (value > speedLimit) {
        value = speedLimit;
    }
    if (value < -speedLimit) {
        value = -speedLimit;
    }
    return value;
}
}  // namespace

Car::Car(float x, float y, float heading, const Track& track)
    : x(x), y(y), throttle(0.0f), vx(0.0f), vy(0.0f), heading(heading), track(track) {}

// Every expression is evaluated in double from the stored values and rounded once on store.
void Car::update(float throttleIncrement, double steeringIncrement) {
    heading = heading + steeringIncrement;
    if (heading < 0.0) {
        heading = heading + twoPi;
    }
    if (heading > twoPi) {
        heading = heading - twoPi;
    }

    throttle = static_cast<float>(static_cast<double>(throttle) + throttleIncrement);
    if (throttle > maxThrottle) {
        throttle = maxThrottle;
    }
    if (throttle < 0.0f) {
        throttle = 0.0f;
    }

    vx = static_cast<float>(vx + std::cos(heading) * acceleration * throttle);
    vy = static_cast<float>(vy + std::sin(heading) * acceleration * throttle);

    throttle = static_cast<float>(static_cast<double>(throttle) * throttleDecay);

    vx = limited(vx);
    vy = limited(vy);

    if (track.hitsWall(static_cast<float>(static_cast<double>(x) + vx), y, probeRadius)) {
        vx = static_cast<float>(static_cast<double>(vx) * bounceBack);
        vy = static_cast<float>(static_cast<double>(vy) * bounceKeep);
    }
    if (track.hitsWall(x, static_cast<float>(static_cast<double>(y) + vy), probeRadius)) {
        vy = static_cast<float>(static_cast<double>(vy) * bounceBack);
        vx = static_cast<float>(static_cast<double>(vx) * bounceKeep);
    }

    x = static_cast<float>(static_cast<double>(x) + vx);
    y = static_cast<float>(static_cast<double>(y) + vy);

    vx = static_cast<float>(static_cast<double>(vx) * friction);
    vy = static_cast<float>(static_cast<double>(vy) * friction);
}

void Car::pointBehind(float& outX, float& outY) const {
    outX = static_cast<float>(x + 2.0 * std::cos(heading + pi));
    outY = static_cast<float>(y + 2.0 * std::sin(heading + pi));
}
