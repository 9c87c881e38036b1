// The wall queries: the band about each wall's line, strict at every bound; the grid that
// narrows them, held to a full pass; the car's probe and its move against the walls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support/track_walls.h"
#include "track/track.h"

namespace {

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
        {"far off the floor", Wall(30, 30, 30, 31), 30.0f, 30.5f, 0.08f, true},
        {"a clearance wider than the grid reaches", Wall(0, 0, 0, 1), 0.9f, 0.5f, 1.0f, true},
        {"not a number", Wall(0, 0, 0, 1), std::nanf(""), 0.5f, 0.08f, false},
    };
    for (const ProbeCase& c : cases) {
        const WallSet walls{c.wall};
        EXPECT_EQ(walls.track.hitsWall(c.x, c.y, c.clearance), c.hit) << c.what;
    }
}

TEST(HitsWall, EmptyListNeverHits) {
    const WallSet walls;
    EXPECT_FALSE(walls.track.hitsWall(0.0f, 0.0f, 100.0f));
    EXPECT_FALSE(walls.track.hitsWall(0.0f, 0.0f, 0.08f));
}

TEST(HitsWall, AnyWallOfSeveralReportsTheHit) {
    const WallSet walls{Wall(10, 10, 11, 10), Wall(0, 0, 0, 1)};
    EXPECT_TRUE(walls.track.hitsWall(0.01f, 0.5f, 0.08f));
    EXPECT_FALSE(walls.track.hitsWall(5.0f, 5.0f, 0.08f));
}

TEST(HitsWall, SeesAWallAddedToTheListDirectly) {
    WallSet walls{Wall(10, 10, 11, 10)};
    walls.track.walls.push_back(new Wall(0, 0, 0, 1));
    EXPECT_TRUE(walls.track.hitsWall(0.01f, 0.5f, 0.08f));
    walls.track.addWall(5, 5, 5, 6);  // lists them all again
    EXPECT_TRUE(walls.track.hitsWall(0.01f, 0.5f, 0.08f));
    EXPECT_TRUE(walls.track.hitsWall(5.01f, 5.5f, 0.08f));
}

TEST(HitsWall, RealTrack) {
    const Track track;
    EXPECT_FALSE(track.hitsWall(-17.0625f, -19.6875f, 0.08f));  // middle of a straight
    EXPECT_TRUE(track.hitsWall(-17.0625f, -20.3f, 0.08f));      // near its lower wall
    EXPECT_FALSE(track.hitsWall(1.35f, -1.0f, 0.08f));          // the car's start
}

// The band test written out from its rules over every wall, to hold the grid to.
bool fullPass(const Track& track, float x, float y, float clearance) {
    const double c = clearance;
    for (const Wall* wall : track.walls) {
        const double x1 = wall->x1, y1 = wall->y1, x2 = wall->x2, y2 = wall->y2;
        const bool vertical = (y2 - y1) * (y2 - y1) >= (x2 - x1) * (x2 - x1);
        // Along and across the wall's test axis, ends ordered along it.
        double a1 = vertical ? y1 : x1, b1 = vertical ? x1 : y1;
        double a2 = vertical ? y2 : x2, b2 = vertical ? x2 : y2;
        if (a1 > a2) {
            std::swap(a1, a2);
            std::swap(b1, b2);
        }
        const double along = vertical ? y : x;
        const double across = vertical ? x : y;
        if (!(a1 - c < along && along < a2 + c) || a1 == a2) {
            continue;
        }
        const double at = b1 + (b2 - b1) / (a2 - a1) * (along - a1);
        if (at - c < across && across < at + c) {
            return true;
        }
    }
    return false;
}

float steps(float value, int count) {
    for (; count > 0; --count) {
        value = std::nextafter(value, std::numeric_limits<float>::infinity());
    }
    for (; count < 0; ++count) {
        value = std::nextafter(value, -std::numeric_limits<float>::infinity());
    }
    return value;
}

// Over a million points on the real track, most of them within 0.1 of a wall and every
// wall end with the points a few float steps and one clearance around it, the grid answers
// exactly as the full pass does.
TEST(HitsWall, GridAnswersAsTheFullPass) {
    const Track track;
    std::mt19937 random(9);
    const auto uniform = [&](double lo, double hi) {
        return lo + (hi - lo) * (random() / 4294967296.0);
    };
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 300000; ++i) {  // anywhere, off the floor too
        points.emplace_back(uniform(-22.0, 22.0), uniform(-22.0, 22.0));
    }
    for (int i = 0; i < 700000; ++i) {  // within 0.1 of a wall along x and y
        const Wall& wall = *track.walls[random() % track.walls.size()];
        const double t = uniform(-0.05, 1.05);
        points.emplace_back(wall.x1 + t * (wall.x2 - wall.x1) + uniform(-0.1, 0.1),
                            wall.y1 + t * (wall.y2 - wall.y1) + uniform(-0.1, 0.1));
    }
    for (const Wall* wall : track.walls) {  // the corners, to the float step
        for (const auto& [x, y] : {std::pair{wall->x1, wall->y1}, std::pair{wall->x2, wall->y2}}) {
            for (float dx : {-0.08f, 0.0f, 0.08f}) {
                for (float dy : {-0.08f, 0.0f, 0.08f}) {
                    for (int i = -2; i <= 2; ++i) {
                        for (int j = -2; j <= 2; ++j) {
                            points.emplace_back(steps(x + dx, i), steps(y + dy, j));
                        }
                    }
                }
            }
        }
    }
    ASSERT_GT(points.size(), 1000000u);
    int mismatches = 0;
    int hits = 0;
    for (const auto& [x, y] : points) {
        const bool expected = fullPass(track, x, y, 0.08f);
        hits += expected;
        if (track.hitsWall(x, y, 0.08f) != expected && ++mismatches <= 5) {
            ADD_FAILURE() << "at (" << x << ", " << y << ") the full pass says " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(hits, 100000);  // the points do reach into the bands

    // Other clearances, the grid's reach and past it, and nonsense ones, on every 50th point.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float clearance : {0.0f, 0.05f, 0.2f, 0.25f, 1.0f, -0.08f, nan}) {
        for (std::size_t i = 0; i < points.size(); i += 50) {
            const auto [x, y] = points[i];
            ASSERT_EQ(track.hitsWall(x, y, clearance), fullPass(track, x, y, clearance))
                << "at (" << x << ", " << y << ") clearance " << clearance;
        }
    }
}

TEST(ProbeWalls, AWallTheCarIsAlreadyAtCountsOnlyWhenComeNearer) {
    struct Case {
        const char* what;
        float x, y;          // the probed point
        float fromX, fromY;  // the car
        ProbeHit expected;
    };
    // A vertical wall at x = 0, another at x = 0.2 and a third at x = -0.04; the car at
    // (0.05, 0) is in the first one's band only.
    const WallSet walls{Wall(0, -1, 0, 1), Wall(0.2f, -1, 0.2f, 1), Wall(-0.04f, 2, -0.04f, 3)};
    const Case cases[] = {
        {"farther from the wall", 0.06f, 0.0f, 0.05f, 0.0f, ProbeHit::clear},
        {"along the wall", 0.05f, 0.05f, 0.05f, 0.0f, ProbeHit::clear},
        {"nearer the wall", 0.03f, 0.0f, 0.05f, 0.0f, ProbeHit::wallAlreadyAt},
        {"across the line, nearer", -0.03f, 0.0f, 0.05f, 0.0f, ProbeHit::wallAlreadyAt},
        {"into another wall's band", 0.13f, 0.0f, 0.05f, 0.0f, ProbeHit::wall},
        {"from outside every band", 0.07f, 0.0f, 0.5f, 0.0f, ProbeHit::wall},
        {"from outside, clear", 0.3f, 0.0f, 0.5f, 0.0f, ProbeHit::clear},
        {"nearer one wall, into another", 0.03f, 2.0f, 0.05f, 2.5f, ProbeHit::wall},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(walls.track.probeWalls(c.x, c.y, c.fromX, c.fromY, 0.08f), c.expected) << c.what;
    }
}

TEST(WallsMet, MovesThatTouchOrCrossAWall) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        bool vertical;
        bool horizontal;
    };
    const float justAbove = std::nextafter(1.0f, 2.0f);
    // A vertical wall, a horizontal one meeting it at (0, 1), and a sloped mostly horizontal
    // one whose points are rarely floats.
    const WallSet walls{Wall(0, -1, 0, 1), Wall(0, 1, 1, 1), Wall(3, 0, 6, 1)};
    const Case cases[] = {
        {"across the vertical wall", -0.1f, 0.0f, 0.1f, 0.0f, true, false},
        {"ending on it", 0.1f, 0.0f, 0.0f, 0.0f, true, false},
        {"starting on it", 0.0f, 0.0f, 0.1f, 0.0f, true, false},
        {"along it, off it", 0.1f, -0.5f, 0.1f, 0.5f, false, false},
        {"along its line, overlapping", 0.0f, -1.5f, 0.0f, -0.5f, true, false},
        {"along its line, short of its end", 0.0f, -1.5f, 0.0f, -1.25f, false, false},
        {"standing on it", 0.0f, 0.5f, 0.0f, 0.5f, true, false},
        {"standing next to it", 1e-7f, 0.5f, 1e-7f, 0.5f, false, false},
        {"through the corner", 0.5f, 0.5f, -0.5f, 1.5f, true, true},
        {"across the horizontal wall", 0.5f, 0.9f, 0.5f, 1.1f, false, true},
        {"past the vertical wall's lower end", -0.1f, -1.0000001f, 0.1f, -1.0000001f, false, false},
        {"through its lower end", -0.1f, -1.0f, 0.1f, -1.0f, true, false},
        {"a float step above the corner", -0.1f, justAbove, -0.01f, justAbove, false, false},
        {"onto the sloped wall", 4.5f, 0.6f, 4.5f, 0.5f, false, true},
        {"a float step short of it", 4.5f, 0.6f, 4.5f, std::nextafter(0.5f, 1.0f), false, false},
        {"across it", 4.5f, 0.6f, 4.6f, 0.4f, false, true},
    };
    for (const Case& c : cases) {
        const WallsMet met = walls.track.wallsMet(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(met.mostlyVertical, c.vertical) << c.what;
        EXPECT_EQ(met.mostlyHorizontal, c.horizontal) << c.what;
    }
    // A long move (past the grid's reach) and one that is not a number.
    EXPECT_TRUE(walls.track.wallsMet(-5.0f, 0.5f, 5.0f, 0.5f).mostlyVertical);
    EXPECT_FALSE(walls.track.wallsMet(-0.1f, 0.0f, std::nanf(""), 0.0f).mostlyVertical);
}

}  // namespace
