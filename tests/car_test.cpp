// Car motion: steering wrap, drive value, acceleration, speed limit, wall bounces.
#include "car/car.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/track_walls.h"
#include "track/track.h"

namespace {

constexpr double twoPi = 6.283185307179586;
const double steer = static_cast<double>(0.05f);

// A track holding only the given walls (none by default).
struct Arena {
    Arena() { removeAllWalls(track); }
    Track track;
};

TEST(Car, StartsAsConstructed) {
    const Track track;
    const Car car(1.35f, -1.0f, 1.5707964f, track);
    EXPECT_EQ(car.x, 1.35f);
    EXPECT_EQ(car.y, -1.0f);
    EXPECT_EQ(car.heading, 1.5707963705062866);
    EXPECT_EQ(car.throttle, 0.0f);
    EXPECT_EQ(car.vx, 0.0f);
    EXPECT_EQ(car.vy, 0.0f);
    EXPECT_EQ(&car.track, &track);
}

TEST(Car, FirstFrameWithNoKeyChangesNothing) {
    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    car.update(0.0f, 0.0);
    EXPECT_EQ(car.x, 1.35f);
    EXPECT_EQ(car.y, -1.0f);
    EXPECT_EQ(car.vx, 0.0f);
    EXPECT_EQ(car.vy, 0.0f);
    EXPECT_EQ(car.throttle, 0.0f);
    EXPECT_EQ(car.heading, 1.5707963705062866);
}

TEST(Car, FirstFrameWithThrottle) {
    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    car.update(0.02f, 0.0);
    EXPECT_EQ(car.throttle, 0.019199999049305916f);  // 0.0192
    EXPECT_EQ(car.vy, 0.0009600000339560211f);       // 0.00096
    EXPECT_EQ(car.y, -0.9990000128746033f);          // -0.999
    EXPECT_EQ(car.x, 1.35f);
    // The start heading is pi/2 in single precision, whose cosine is about -4.4e-8.
    EXPECT_EQ(car.vx, -4.196293312830335e-11f);
}

TEST(Car, HeadingStaysWithinAFullTurn) {
    struct Case {
        double heading;
        double steering;
        double expected;
    };
    const Case cases[] = {
        {6.25, steer, 6.25 + steer - twoPi},   // about 0.0168147
        {0.02, -steer, 0.02 - steer + twoPi},  // about 6.2531853
        {twoPi, 0.0, twoPi},                   // exactly 2 pi is kept
        {0.0, 0.0, 0.0},                       // and so is exactly 0
        {1.0, steer, 1.0 + steer},
    };
    const Arena arena;
    for (const Case& c : cases) {
        Car car(0.0f, 0.0f, 0.0f, arena.track);
        car.heading = c.heading;
        car.update(0.0f, c.steering);
        EXPECT_EQ(car.heading, c.expected) << "from " << c.heading;
    }
    Car car(0.0f, 0.0f, 0.0f, arena.track);
    car.heading = 6.25;
    car.update(0.0f, steer);
    EXPECT_NEAR(car.heading, 0.0168147, 1e-7);
}

TEST(Car, DriveValueIsLimitedAndNeverNegative) {
    const Arena arena;
    Car car(0.0f, 0.0f, 0.0f, arena.track);
    car.throttle = 0.05f;
    car.update(0.02f, 0.0);
    EXPECT_FLOAT_EQ(car.throttle, 0.0576f);
    EXPECT_FLOAT_EQ(car.x, 0.003f);  // 0.05 x 0.06 of acceleration along +x

    Car braking(0.0f, 0.0f, 0.0f, arena.track);
    braking.throttle = 0.005f;
    braking.update(-0.01f, 0.0);
    EXPECT_EQ(braking.throttle, 0.0f);
    EXPECT_EQ(braking.vx, 0.0f);
    EXPECT_EQ(braking.x, 0.0f);
}

TEST(Car, HeldThrottleSettlesAtTheDriveLimit) {
    const Arena arena;
    Car car(0.0f, 0.0f, 0.0f, arena.track);
    const float used[] = {0.02f, 0.0392f, 0.057632f, 0.06f, 0.06f};
    for (float expected : used) {
        const float before = car.vx;
        car.update(0.02f, 0.0);
        // vx after friction = (before + 0.05 * used) * 0.96
        EXPECT_NEAR(car.vx / 0.96 - before, 0.05 * expected, 1e-9);
    }
    for (int i = 0; i < 2000; ++i) {
        car.update(0.02f, 0.0);
    }
    EXPECT_NEAR(car.vx, 0.072, 1e-6);
    EXPECT_FLOAT_EQ(car.throttle, 0.0576f);
}

// Heading 0, no drive, moving (0.05, 0.02) from (1.35, -1.0).
Car movingCar(const Track& track) {
    Car car(1.35f, -1.0f, 0.0f, track);
    car.vx = 0.05f;
    car.vy = 0.02f;
    return car;
}

TEST(Car, BouncesOffAWallAcrossItsXMove) {
    Arena arena;
    arena.track.addWall(1.45f, -2.0f, 1.45f, 0.0f);
    Car car = movingCar(arena.track);
    car.update(0.0f, 0.0);
    EXPECT_FLOAT_EQ(car.x, 1.3375f);
    EXPECT_FLOAT_EQ(car.y, -0.995f);
    EXPECT_FLOAT_EQ(car.vx, -0.012f);
    EXPECT_FLOAT_EQ(car.vy, 0.0048f);
}

TEST(Car, BouncesOffBothAxes) {
    Arena arena;
    arena.track.addWall(1.45f, -2.0f, 1.45f, 0.0f);
    arena.track.addWall(0.0f, -0.95f, 3.0f, -0.95f);
    Car car = movingCar(arena.track);
    car.update(0.0f, 0.0);
    EXPECT_FLOAT_EQ(car.x, 1.346875f);
    EXPECT_FLOAT_EQ(car.y, -1.00125f);
    EXPECT_FLOAT_EQ(car.vx, -0.003f);
    EXPECT_FLOAT_EQ(car.vy, -0.0012f);
}

TEST(Car, SpeedIsLimitedBeforeTheProbes) {
    Arena arena;
    // Within the probe radius of x + 0.3 but not of x + 0.31.
    arena.track.addWall(1.575f, -2.0f, 1.575f, 0.0f);
    Car car(1.35f, -1.0f, 0.0f, arena.track);
    car.vx = 0.31f;
    car.vy = -0.5f;
    car.update(0.0f, 0.0);
    EXPECT_FLOAT_EQ(car.x, 1.275f);  // bounced: 1.35 - 0.3 / 4
    EXPECT_FLOAT_EQ(car.vx, -0.072f);
    EXPECT_FLOAT_EQ(car.y, -1.075f);  // -0.3 limited, kept at a quarter
}

TEST(Car, PointBehindIsTwoUnitsBack) {
    const Track track;
    const Car car(1.35f, -1.0f, 1.5707964f, track);
    float bx = 0;
    float by = 0;
    car.pointBehind(bx, by);
    EXPECT_EQ(bx, 1.3500001f);
    EXPECT_EQ(by, -3.0f);
}

}  // namespace
