// The wall query: a band about each wall's line, strict at every bound.
#include <gtest/gtest.h>

#include "support/track_walls.h"
#include "track/track.h"

namespace {

// A track holding only the given walls.
struct WallsOnly {
    explicit WallsOnly(std::initializer_list<Wall> list) {
        removeAllWalls(track);
        for (const Wall& wall : list) {
            track.addWall(wall.x1, wall.y1, wall.x2, wall.y2);
        }
    }
    Track track;
};

struct ProbeCase {
    const char* what;
    Wall wall;  // constructed as (x1, y1, x2, y2)
    float x;
    float y;
    float clearance;
    bool hit;
};

TEST(HitsWall, BandCases) {
    const ProbeCase cases[] = {
        {"on a vertical wall", Wall(0, 0, 0, 1), 0.0f, 0.5f, 0.08f, true},
        {"just inside across", Wall(0, 0, 0, 1), 0.0625f, 0.5f, 0.08f, true},
        {"exactly clearance across", Wall(0, 0, 0, 1), 0.125f, 0.5f, 0.125f, false},
        {"exactly clearance across, left", Wall(0, 0, 0, 1), -0.125f, 0.5f, 0.125f, false},
        {"band end is exclusive", Wall(0, 0, 0, 1), 0.0f, 1.125f, 0.125f, false},
        {"band start is exclusive", Wall(0, 0, 0, 1), 0.0f, -0.125f, 0.125f, false},
        {"extended line beyond the end", Wall(0, 0, 0, 1), 0.05f, 1.05f, 0.08f, true},
        {"beyond the widened band", Wall(0, 0, 0, 1), 0.05f, 1.08f, 0.08f, false},
        {"reversed vertical, beyond the end", Wall(0, 1, 0, 0), 0.05f, 1.05f, 0.08f, true},
        {"reversed vertical, outside", Wall(0, 1, 0, 0), 0.05f, 1.08f, 0.08f, false},
        {"zero clearance on the line", Wall(0, 0, 0, 1), 0.0f, 0.5f, 0.0f, false},
        {"zero clearance, horizontal", Wall(0, 1, 2, 1), 1.0f, 1.0f, 0.0f, false},
        {"horizontal wall", Wall(0, 1, 2, 1), 1.0f, 1.0625f, 0.08f, true},
        {"horizontal, exactly clearance", Wall(0, 1, 2, 1), 1.0f, 1.125f, 0.125f, false},
        {"horizontal, beyond the end", Wall(0, 1, 2, 1), 2.0625f, 1.0f, 0.08f, true},
        {"horizontal reversed", Wall(2, 1, 0, 1), 2.0625f, 1.0f, 0.08f, true},
        // 45 degrees is mostly vertical: tested along x at the point's height.
        {"45 degrees, along x", Wall(0, 0, 1, 1), 0.5625f, 0.5f, 0.08f, true},
        {"45 degrees, along x exactly clearance", Wall(0, 0, 1, 1), 0.625f, 0.5f, 0.125f, false},
        {"45 degrees, along y would hit", Wall(0, 0, 1, 1), 1.0f, 1.1f, 0.125f, true},
        {"45 degrees, outside the y band", Wall(0, 0, 1, 1), 1.0f, 1.125f, 0.125f, false},
        {"45 degrees reversed", Wall(1, 1, 0, 0), 0.5625f, 0.5f, 0.08f, true},
        {"zero length wall", Wall(1, 1, 1, 1), 1.0f, 1.0f, 0.08f, false},
    };
    for (const ProbeCase& c : cases) {
        WallsOnly walls{c.wall};
        EXPECT_EQ(walls.track.hitsWall(c.x, c.y, c.clearance), c.hit) << c.what;
    }
}

TEST(HitsWall, EmptyListNeverHits) {
    WallsOnly walls{};
    EXPECT_FALSE(walls.track.hitsWall(0.0f, 0.0f, 100.0f));
}

TEST(HitsWall, AnyWallOfSeveralReportsTheHit) {
    WallsOnly walls{Wall(10, 10, 11, 10), Wall(0, 0, 0, 1)};
    EXPECT_TRUE(walls.track.hitsWall(0.01f, 0.5f, 0.08f));
    EXPECT_FALSE(walls.track.hitsWall(5.0f, 5.0f, 0.08f));
}

TEST(HitsWall, RealTrack) {
    const Track track;
    EXPECT_FALSE(track.hitsWall(-17.0625f, -19.6875f, 0.08f));  // middle of a straight
    EXPECT_TRUE(track.hitsWall(-17.0625f, -20.3f, 0.08f));      // near its lower wall
    EXPECT_FALSE(track.hitsWall(1.35f, -1.0f, 0.08f));          // the car's start
}

}  // namespace
