#include "car/car.h"

#include <algorithm>
#include <cmath>

#include "common/exact_trig.h"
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
    impactSpeed = 0.0f;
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

    vx = static_cast<float>(vx + exactCos(heading) * acceleration * throttle);
    vy = static_cast<float>(vy + exactSin(heading) * acceleration * throttle);

    throttle = static_cast<float>(static_cast<double>(throttle) * throttleDecay);

    vx = limited(vx);
    vy = limited(vy);

    // The probes, from the unmoved position. A car already at a wall is not bounced by it:
    // it stops going into it and keeps what carries it along or away, so it can slide along
    // a wall and always drive off one.
    const ProbeHit alongX =
        track.probeWalls(static_cast<float>(static_cast<double>(x) + vx), y, x, y, probeRadius);
    if (alongX == ProbeHit::wall) {
        bounceAlongX();
    } else if (alongX == ProbeHit::wallAlreadyAt) {
        vx = 0.0f;
    }
    const ProbeHit alongY =
        track.probeWalls(x, static_cast<float>(static_cast<double>(y) + vy), x, y, probeRadius);
    if (alongY == ProbeHit::wall) {
        bounceAlongY();
    } else if (alongY == ProbeHit::wallAlreadyAt) {
        vy = 0.0f;
    }

    // A move that would touch or cross a wall is not taken: the car stays where it is and
    // bounces from each kind of wall the move meets, as from a probe.
    const float movedX = static_cast<float>(static_cast<double>(x) + vx);
    const float movedY = static_cast<float>(static_cast<double>(y) + vy);
    const WallsMet met = track.wallsMet(x, y, movedX, movedY);
    if (met.mostlyVertical) {
        bounceAlongX();
    }
    if (met.mostlyHorizontal) {
        bounceAlongY();
    }
    if (!met.mostlyVertical && !met.mostlyHorizontal) {
        x = movedX;
        y = movedY;
    }

    vx = static_cast<float>(static_cast<double>(vx) * friction);
    vy = static_cast<float>(static_cast<double>(vy) * friction);
}

void Car::bounceAlongX() {
    impactSpeed = std::max(impactSpeed, std::fabs(vx));
    vx = static_cast<float>(static_cast<double>(vx) * bounceBack);
    vy = static_cast<float>(static_cast<double>(vy) * bounceKeep);
}

void Car::bounceAlongY() {
    impactSpeed = std::max(impactSpeed, std::fabs(vy));
    vy = static_cast<float>(static_cast<double>(vy) * bounceBack);
    vx = static_cast<float>(static_cast<double>(vx) * bounceKeep);
}

void Car::pointBehind(float& outX, float& outY) const {
    outX = static_cast<float>(x + 2.0 * exactCos(heading + pi));
    outY = static_cast<float>(y + 2.0 * exactSin(heading + pi));
}
