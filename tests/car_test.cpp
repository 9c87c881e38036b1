// Car motion: steering wrap, drive value, acceleration, speed limit, the probes' bounces.
#include "car/car.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/track_walls.h"
#include "track/track.h"

namespace {

constexpr double twoPi = 6.283185307179586;
const double steer = static_cast<double>(0.05f);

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
    const WallSet noWalls;
    for (const Case& c : cases) {
        Car car(0.0f, 0.0f, 0.0f, noWalls.track);
        car.heading = c.heading;
        car.update(0.0f, c.steering);
        EXPECT_EQ(car.heading, c.expected) << "from " << c.heading;
    }
    Car car(0.0f, 0.0f, 0.0f, noWalls.track);
    car.heading = 6.25;
    car.update(0.0f, steer);
    EXPECT_NEAR(car.heading, 0.0168147, 1e-7);
}

TEST(Car, DriveValueIsLimitedAndNeverNegative) {
    const WallSet noWalls;
    Car car(0.0f, 0.0f, 0.0f, noWalls.track);
    car.throttle = 0.05f;
    car.update(0.02f, 0.0);
    EXPECT_FLOAT_EQ(car.throttle, 0.0576f);
    EXPECT_FLOAT_EQ(car.x, 0.003f);  // 0.05 x 0.06 of acceleration along +x

    Car braking(0.0f, 0.0f, 0.0f, noWalls.track);
    braking.throttle = 0.005f;
    braking.update(-0.01f, 0.0);
    EXPECT_EQ(braking.throttle, 0.0f);
    EXPECT_EQ(braking.vx, 0.0f);
    EXPECT_EQ(braking.x, 0.0f);
}

TEST(Car, HeldThrottleSettlesAtTheDriveLimit) {
    const WallSet noWalls;
    Car car(0.0f, 0.0f, 0.0f, noWalls.track);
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

// Heading 0, no drive, moving (0.05, 0.02) from (1.35, -1.0), exact to the bit. The car
// starts outside every wall's band unless a case says otherwise.
TEST(Car, ProbesBounceOffTheWalls) {
    struct Case {
        const char* what;
        std::vector<Wall> walls;
        float vx, vy;
        float x, y, vxAfter, vyAfter;
    };
    const Case cases[] = {
        {"the x probe hits",
         {Wall(1.45f, -2.0f, 1.45f, 0.0f)},
         0.05f,
         0.02f,
         1.33749998f,
         -0.995000005f,
         -0.0120000001f,
         0.00479999976f},  // 1.3375, -0.995
        {"both probes hit",
         {Wall(1.45f, -2.0f, 1.45f, 0.0f), Wall(0.0f, -0.9175f, 3.0f, -0.9175f)},
         0.05f,
         0.02f,
         1.34687507f,
         -1.00125003f,
         -0.00300000003f,
         -0.00119999994f},  // 1.346875, -1.00125
        // The probe sees 0.3, within reach of the wall, where 0.31 would have passed it.
        {"the speed is limited before the probes",
         {Wall(1.575f, -2.0f, 1.575f, 0.0f)},
         0.31f,
         -0.5f,
         1.27499998f,
         -1.07500005f,
         -0.0720000044f,
         -0.0720000044f},  // 1.35 - 0.3 / 4
        // Already in the horizontal wall's band (0.05 from it) and coming nearer: the car
        // stops going into it instead of bouncing, and bounces off the other wall as ever.
        {"already at a wall",
         {Wall(1.45f, -2.0f, 1.45f, 0.0f), Wall(0.0f, -0.95f, 3.0f, -0.95f)},
         0.05f,
         0.02f,
         1.33749998f,
         -1.0f,
         -0.0120000001f,
         0.0f},
    };
    for (const Case& c : cases) {
        WallSet walls;
        for (const Wall& wall : c.walls) {
            walls.track.addWall(wall.x1, wall.y1, wall.x2, wall.y2);
        }
        Car car(1.35f, -1.0f, 0.0f, walls.track);
        car.vx = c.vx;
        car.vy = c.vy;
        car.update(0.0f, 0.0);
        EXPECT_EQ(car.x, c.x) << c.what;
        EXPECT_EQ(car.y, c.y) << c.what;
        EXPECT_EQ(car.vx, c.vxAfter) << c.what;
        EXPECT_EQ(car.vy, c.vyAfter) << c.what;
    }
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
