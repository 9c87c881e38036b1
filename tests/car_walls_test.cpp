// The car at the walls: it never moves onto or through one, and a car at a wall can slide
// along it and drive off it. Each case drives a few hundred frames among a few walls and
// checks every move with an independent pass over the walls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "car/car.h"
#include "support/move_check.h"
#include "support/track_walls.h"
#include "track/track.h"

namespace {

constexpr double pi = 3.141592653589793;
const double steer = static_cast<double>(0.05f);

struct Drive {
    float throttle = 0.02f;  // Up held
    double steering = 0.0;
    int frames = 300;
};

// Drives `car` and fails on any move that meets a wall or ends on the wrong side of one.
// Returns the car's speed after each frame.
std::vector<double> drive(Car& car, const Drive& input,
                          const std::function<bool(const Car&)>& onItsSide) {
    std::vector<double> speeds;
    for (int frame = 0; frame < input.frames; ++frame) {
        const float x = car.x;
        const float y = car.y;
        car.update(input.throttle, input.steering);
        if (moveMeetsWall(car.track, x, y, car.x, car.y)) {
            ADD_FAILURE() << "frame " << frame << ": the move from (" << x << ", " << y << ") to ("
                          << car.x << ", " << car.y << ") meets a wall";
            break;
        }
        if (!onItsSide(car)) {
            ADD_FAILURE() << "frame " << frame << ": on the wrong side, at (" << car.x << ", "
                          << car.y << ")";
            break;
        }
        speeds.push_back(std::hypot(car.vx, car.vy));
    }
    return speeds;
}

// A car 0.05 from a wall, in its band, pointing away from it with Up held leaves at once. The
// band test alone bounced it back from both probes every frame, and it crept backwards
// through the wall in a few seconds.
TEST(CarAtWalls, DrivesStraightOffAWallItPointsAwayFrom) {
    struct Case {
        const char* what;
        Wall wall;
        float x, y;
        double heading;
    };
    const Case cases[] = {
        {"vertical wall", Wall(0, -5, 0, 5), 0.05f, 0.0f, 0.0},
        {"horizontal wall", Wall(-5, 0, 5, 0), 0.0f, -0.05f, 1.5 * pi},
        {"45 degree wall", Wall(-3, -3, 3, 3), -0.05f, 0.0f, 0.75 * pi},
        {"at the wall's end", Wall(0, -5, 0, 0), 0.05f, 0.03f, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WallSet walls{c.wall};
        Car car(c.x, c.y, 0.0f, walls.track);
        car.heading = c.heading;
        const float startX = car.x;
        const float startY = car.y;
        drive(car, {0.02f, 0.0, 60}, [&](const Car&) { return true; });
        EXPECT_FALSE(walls.track.hitsWall(car.x, car.y, 0.08f));
        EXPECT_GT(std::hypot(car.x - startX, car.y - startY), 2.5);  // at driving speed
    }
}

// Pressed head-on against a wall with Up held, the car stays put (no creep, no shaking);
// turned away it leaves.
TEST(CarAtWalls, PressedAgainstAWallStaysAndThenTurnsAway) {
    const WallSet walls{Wall(0, -5, 0, 5)};
    Car car(0.05f, 0.0f, 0.0f, walls.track);
    car.heading = pi;
    const auto rightOfTheWall = [](const Car& c) { return c.x > 0.0f; };
    drive(car, {0.02f, 0.0, 100}, rightOfTheWall);
    EXPECT_EQ(car.x, 0.05f);
    EXPECT_NEAR(car.y, 0.0f, 1e-9);  // the heading's sine is not quite 0

    drive(car, {0.02f, steer, 63}, rightOfTheWall);  // turns half round, sliding off
    drive(car, {0.02f, 0.0, 40}, rightOfTheWall);
    EXPECT_GT(car.x, 1.0f);
}

// Nose a little into the wall, Up held: the car slides along it at driving speed instead of
// being slowed to a crawl by a bounce every frame.
TEST(CarAtWalls, SlidesAlongAWall) {
    struct Case {
        const char* what;
        Wall wall;
        float x, y;
        double heading;
        std::function<bool(const Car&)> onItsSide;
    };
    const Case cases[] = {
        {"vertical wall, 0.05 rad into it", Wall(0, -10, 0, 10), 0.05f, -9.0f, 0.5 * pi + 0.05,
         [](const Car& c) { return c.x > 0.0f; }},
        {"vertical wall, 0.4 rad into it", Wall(0, -10, 0, 10), 0.05f, -9.0f, 0.5 * pi + 0.4,
         [](const Car& c) { return c.x > 0.0f; }},
        {"horizontal wall from below", Wall(-10, 0, 10, 0), -9.0f, -0.05f, 0.2,
         [](const Car& c) { return c.y < 0.0f; }},
        {"sloped wall from above", Wall(-10, -3, 10, 3), -9.0f, -2.6f, 0.5,
         [](const Car& c) { return c.y > 0.3f * c.x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WallSet walls{c.wall};
        Car car(c.x, c.y, 0.0f, walls.track);
        car.heading = c.heading;
        const std::vector<double> speeds = drive(car, {0.02f, 0.0, 200}, c.onItsSide);
        ASSERT_EQ(speeds.size(), 200u);
        for (std::size_t frame = 40; frame < speeds.size(); ++frame) {
            ASSERT_GT(speeds[frame], 0.04) << "frame " << frame;
        }
    }
}

// At top speed (0.3 along the larger axis) straight into a long wall, at several angles and
// distances, and past its end: no move reaches the wall, even where the probes, 0.08 wide,
// step over it.
TEST(CarAtWalls, TopSpeedIntoAStraight) {
    const WallSet walls{Wall(-10, 0, 10, 0)};
    for (double angle : {0.5 * pi, 0.4 * pi, 0.3 * pi, 0.25 * pi, 0.15 * pi}) {
        for (float distance : {0.09f, 0.17f, 0.25f, 0.3f, 0.45f, 1.0f}) {
            for (float x : {0.0f, 9.97f, 10.05f}) {
                SCOPED_TRACE(testing::Message()
                             << "angle " << angle << " distance " << distance << " x " << x);
                Car car(x, -distance, 0.0f, walls.track);
                car.heading = angle;
                const double scale = 0.3 / std::fmax(std::cos(angle), std::sin(angle));
                car.vx = static_cast<float>(scale * std::cos(angle));
                car.vy = static_cast<float>(scale * std::sin(angle));
                // Beyond the wall's end the car may pass it; elsewhere it stays below.
                drive(car, {0.02f, 0.0, 100},
                      [&](const Car& c) { return c.y < 0.0f || c.x > 10.0f; });
            }
        }
    }
}

// Fast and diagonal into the arcs of a corner tile: the car stays between them.
TEST(CarAtWalls, FastDiagonalIntoTheArcs) {
    WallSet walls;
    walls.track.addCornerTopRight(0.0f, 0.0f, 2.625f);  // centre (2.625, 2.625)
    const double cx = 2.625;
    const double cy = 2.625;
    for (double heading : {0.25 * pi, 1.25 * pi, 1.0 * pi, 1.5 * pi, 1.1 * pi}) {
        for (double radius : {0.8, 1.3, 1.8}) {
            for (double around : {1.1 * pi, 1.25 * pi, 1.4 * pi}) {
                SCOPED_TRACE(testing::Message()
                             << "heading " << heading << " from " << radius << " at " << around);
                Car car(static_cast<float>(cx + radius * std::cos(around)),
                        static_cast<float>(cy + radius * std::sin(around)), 0.0f, walls.track);
                car.heading = heading;
                car.vx = static_cast<float>(0.3 * std::cos(heading) / 0.7071);
                car.vy = static_cast<float>(0.3 * std::sin(heading) / 0.7071);
                // Inside the tile the car stays on the road between the arcs (the inner arc's
                // chords lie up to 0.004 inside its circle).
                drive(car, {0.02f, 0.0, 150}, [&](const Car& c) {
                    const double u = c.x - cx;
                    const double v = c.y - cy;
                    const double d = std::hypot(u, v);
                    return u > 0 || v > 0 || u < -2.625 || v < -2.625 ||
                           (0.65625 - 0.004 < d && d < 1.96875);
                });
            }
        }
    }
}

// The car says how fast it met a wall on the frame it bounces, and 0 on the others: driven at
// a wall from 3 units away, every frame of the approach reports 0; the first bounce reports
// the speed across the wall on that frame (the last one's plus at most one frame's push) and
// turns the car round; rolling away from the wall afterwards reports 0 again.
TEST(CarAtWalls, RecordsTheImpactSpeedOnTheBounceFrameOnly) {
    const WallSet walls{Wall(0, -5, 0, 5)};
    Car car(3.0f, 0.0f, 0.0f, walls.track);
    car.heading = pi;  // towards the wall
    int frame = 0;
    float before = 0.0f;
    for (; frame < 300; ++frame) {
        before = car.vx;
        car.update(0.02f, 0.0);
        if (car.impactSpeed != 0.0f) {
            break;
        }
    }
    ASSERT_LT(frame, 300) << "never met the wall";
    EXPECT_GT(frame, 10);  // not at the start: the approach reported nothing
    EXPECT_GT(car.vx, 0.0f);
    EXPECT_GE(car.impactSpeed, -before);
    EXPECT_LE(car.impactSpeed, -before + 0.05f * 0.06f);
    for (int away = 0; away < 20; ++away) {
        car.update(-0.01f, 0.0);  // easing off: the bounce carries it away
        EXPECT_EQ(car.impactSpeed, 0.0f) << away;
    }
}

}  // namespace
