// A new drive starts clean on any map: its walls, the car's start and nothing left over.
#include "scene/drive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "car/car_drawing.h"
#include "common/camera_mode.h"
#include "common/random_generator.h"
#include "scene/exhaust.h"
#include "scene/world.h"
#include "support/world_reset.h"

namespace {

// A small loop in the lower-left corner: rows 0 to 2, columns 0 to 2, the start given.
TrackMap smallLoop(TrackStart start) {
    TrackMap map;
    for (auto& row : map.tiles) {
        row.fill(' ');
    }
    const char* rows[] = {"R-L", "| |", "r-l"};  // row 0 first
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            map.tiles[row][column] = rows[row][column];
        }
    }
    map.start = start;
    return map;
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectSameWalls(const Track& actual, const Track& expected) {
    ASSERT_EQ(actual.walls.size(), expected.walls.size());
    for (std::size_t i = 0; i < actual.walls.size(); ++i) {
        const Wall& a = *actual.walls[i];
        const Wall& e = *expected.walls[i];
        EXPECT_TRUE(sameBits(a.x1, e.x1) && sameBits(a.y1, e.y1) && sameBits(a.x2, e.x2) &&
                    sameBits(a.y2, e.y2))
            << "wall " << i;
    }
}

TEST(StartPose, OnTheBuiltInMapIsTheBuiltInStart) {
    const CarPose pose = startPose(builtInTrackMap());
    EXPECT_TRUE(sameBits(pose.x, 1.35f));
    EXPECT_TRUE(sameBits(pose.y, -1.0f));
    EXPECT_TRUE(sameBits(pose.heading, 1.5707964f));
}

// Each direction: the car stands between its straight's walls, clear of them, and faces
// along it.
TEST(StartPose, FacesTheStartDirectionBetweenTheWalls) {
    struct Case {
        TrackStart start;
        double cosine;
        double sine;
    };
    for (const Case& c :
         {Case{{1, 0, StartDirection::north}, 0, 1}, Case{{1, 2, StartDirection::south}, 0, -1},
          Case{{2, 1, StartDirection::east}, 1, 0}, Case{{0, 1, StartDirection::west}, -1, 0}}) {
        const TrackMap map = smallLoop(c.start);
        const Track track(map);
        const CarPose pose = startPose(map);
        const double tileLeft = -21.0 + 2.625 * c.start.column;
        const double tileBottom = -21.0 + 2.625 * c.start.row;
        EXPECT_GT(pose.x, tileLeft + 0.65625);
        EXPECT_LT(pose.x, tileLeft + 1.96875);
        EXPECT_GT(pose.y, tileBottom + 0.65625);
        EXPECT_LT(pose.y, tileBottom + 1.96875);
        EXPECT_FALSE(track.hitsWall(pose.x, pose.y, 0.08f));
        EXPECT_NEAR(std::cos(static_cast<double>(pose.heading)), c.cosine, 1e-6);
        EXPECT_NEAR(std::sin(static_cast<double>(pose.heading)), c.sine, 1e-6);
    }
}

// A drive on another map, played a while, then a new drive on the built-in map: the same
// walls, queries, car and state as a program that has just started.
TEST(StartDrive, LeavesNothingOfTheDriveBefore) {
    const TrackMap other = smallLoop({1, 0, StartDirection::north});
    startDrive(other, 7);
    const Track expectedOther(other);
    expectSameWalls(track, expectedOther);
    EXPECT_TRUE(sameBits(car.x, startPose(other).x));
    EXPECT_TRUE(sameBits(car.y, startPose(other).y));

    car.vx = 0.1f;
    car.throttle = 0.05f;
    car.heading = 2.0;
    drawExhaust();
    drawExhaust();
    cameraMode = Overview;
    markerSize = 5.0f;
    markerStep = -0.3f;

    startDrive(builtInTrackMap(), 7);
    const Track builtIn;
    expectSameWalls(track, builtIn);
    // The wall index was rebuilt too: the small loop's walls are gone from the queries, the
    // built-in ones are found.
    const float oldWallX = -21.0f + 0.65625f;
    EXPECT_FALSE(track.hitsWall(oldWallX, -20.0f, 0.08f));
    EXPECT_TRUE(track.hitsWall(0.65625f, -1.0f, 0.08f));

    EXPECT_TRUE(sameBits(car.x, 1.35f));
    EXPECT_TRUE(sameBits(car.y, -1.0f));
    EXPECT_EQ(car.heading, static_cast<double>(1.5707964f));
    EXPECT_EQ(car.vx, 0.0f);
    EXPECT_EQ(car.vy, 0.0f);
    EXPECT_EQ(car.throttle, 0.0f);
    EXPECT_TRUE(particleSystem.particles.empty());
    EXPECT_EQ(exhaustPhase, 0.0f);
    EXPECT_EQ(cameraMode, Follow);
    EXPECT_EQ(markerSize, 3.0f);
    EXPECT_EQ(markerStep, 0.3f);
    const int drawn = nextRandom();
    seedRandom(7);
    EXPECT_EQ(drawn, nextRandom());
    resetWorld();
}

}  // namespace
