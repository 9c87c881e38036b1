// A long drive with random legal inputs: the car's state must stay finite. Also measures how
// often the car ends a frame off the road (outside the band between a tile's two walls).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "car/car.h"
#include "track/track.h"
#include "track/track_map.h"

namespace {

constexpr double tile = 2.625;
constexpr double quarter = tile * 0.25;

bool onRoad(double x, double y) {
    const int column = static_cast<int>(std::floor((x + 21.0) / tile));
    const int row = static_cast<int>(std::floor((y + 21.0) / tile));
    if (column < 0 || column >= trackMapSize || row < 0 || row >= trackMapSize) {
        return false;
    }
    const double u = x - (-21.0 + tile * column);
    const double v = y - (-21.0 + tile * row);
    const char kind = trackMap[row][column];
    switch (kind) {
        case '-':
            return quarter < v && v < tile - quarter;
        case '|':
            return quarter < u && u < tile - quarter;
        case 'r':
        case 'l':
        case 'R':
        case 'L': {
            const double cx = (kind == 'r' || kind == 'R') ? tile : 0.0;
            const double cy = (kind == 'r' || kind == 'l') ? tile : 0.0;
            const double d = std::hypot(u - cx, v - cy);
            return quarter < d && d < tile - quarter;
        }
        default:
            return false;
    }
}

TEST(CarLongRun, StaysFiniteUnderRandomInputs) {
    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    std::mt19937 random(20261212);
    const float throttles[] = {0.02f, -0.01f, 0.0f};
    const double steerings[] = {static_cast<double>(0.05f), -static_cast<double>(0.05f), 0.0};

    constexpr int steps = 300000;
    int offRoad = 0;
    int excursions = 0;
    bool wasOnRoad = true;
    int firstOffRoad = -1;
    float exampleX = 0;
    float exampleY = 0;
    float throttle = 0;
    double steering = 0;
    for (int step = 0; step < steps; ++step) {
        if (step % 20 == 0) {  // inputs are held for a while, as a player would
            throttle = throttles[random() % 3 == 2 ? 2 : (random() % 4 == 0 ? 1 : 0)];
            steering = steerings[random() % 3];
        }
        car.update(throttle, steering);
        ASSERT_TRUE(std::isfinite(car.x) && std::isfinite(car.y) && std::isfinite(car.vx) &&
                    std::isfinite(car.vy) && std::isfinite(car.throttle) &&
                    std::isfinite(car.heading))
            << "step " << step;
        ASSERT_GE(car.heading, 0.0);
        ASSERT_LE(car.heading, 6.283185307179586);
        ASSERT_GE(car.throttle, 0.0f);
        ASSERT_LE(car.throttle, 0.06f);
        const bool isOnRoad = onRoad(car.x, car.y);
        if (!isOnRoad && wasOnRoad) {
            ++excursions;
        }
        wasOnRoad = isOnRoad;
        if (!isOnRoad) {
            if (firstOffRoad < 0) {
                firstOffRoad = step;
                exampleX = car.x;
                exampleY = car.y;
            }
            ++offRoad;
        }
    }
    // Reported, not asserted: the band test lets the car slip past wall ends at corners.
    std::printf(
        "off road after %d of %d steps (%.2f%%) in %d excursions; first at step %d, (%.5f, "
        "%.5f)\n",
        offRoad, steps, 100.0 * offRoad / steps, excursions, firstOffRoad, exampleX, exampleY);
    RecordProperty("offRoadSteps", offRoad);
}

}  // namespace
