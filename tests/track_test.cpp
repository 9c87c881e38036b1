// The walls built from the track map: count, order and exact end points.
#include "track/track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/road_loop.h"
#include "support/track_walls.h"
#include "track/track_map.h"

namespace {

constexpr float tile = 2.625f;

struct TilePlace {
    char kind;
    int row;
    int column;
    std::size_t firstWall;
};

// Walks the map independently of the builder to find where each tile's walls begin.
std::vector<TilePlace> tilePlaces() {
    std::vector<TilePlace> places;
    std::size_t next = 0;
    for (int row = 0; row < trackMapSize; ++row) {
        for (int column = 0; column < trackMapSize; ++column) {
            const char kind = trackMap[row][column];
            if (kind == '-' || kind == '|') {
                places.push_back({kind, row, column, next});
                next += 2;
            } else if (kind == 'r' || kind == 'l' || kind == 'R' || kind == 'L') {
                places.push_back({kind, row, column, next});
                next += 16;
            }
        }
    }
    return places;
}

TEST(TrackMap, HoldsTheTileCounts) {
    int counts[128] = {};
    for (int row = 0; row < trackMapSize; ++row) {
        for (int column = 0; column < trackMapSize; ++column) {
            ++counts[static_cast<unsigned char>(trackMap[row][column]) & 127];
        }
    }
    EXPECT_EQ(counts[static_cast<int>('-')], 73);
    EXPECT_EQ(counts[static_cast<int>('|')], 33);
    EXPECT_EQ(counts[static_cast<int>('r')], 10);
    EXPECT_EQ(counts[static_cast<int>('l')], 7);
    EXPECT_EQ(counts[static_cast<int>('R')], 7);
    EXPECT_EQ(counts[static_cast<int>('L')], 10);
    EXPECT_EQ(counts[static_cast<int>(' ')], 116);
}

// Each road tile joins exactly the two neighbours its kind names, each of which joins it
// back; following the joins from the car's start tile visits all 140 and returns.
TEST(TrackMap, IsOneClosedLoop) {
    int roadTiles = 0;
    for (int row = 0; row < trackMapSize; ++row) {
        for (int column = 0; column < trackMapSize; ++column) {
            const MapTile tile{row, column};
            const std::vector<MapTile> neighbours = joinedNeighbours(tile);
            if (tileKind(tile) == ' ') {
                EXPECT_TRUE(neighbours.empty());
                continue;
            }
            ++roadTiles;
            ASSERT_EQ(neighbours.size(), 2u);
            for (const MapTile& neighbour : neighbours) {
                const std::vector<MapTile> back = joinedNeighbours(neighbour);
                EXPECT_EQ(std::count(back.begin(), back.end(), tile), 1)
                    << "row " << row << " column " << column << " to row " << neighbour.row
                    << " column " << neighbour.column;
            }
        }
    }
    EXPECT_EQ(roadTiles, 140);

    const MapTile start{7, 8};  // the car starts here, heading into the tile above
    const std::vector<MapTile> loop = walkRoad(start, {8, 8});
    ASSERT_EQ(loop.size(), 140u);
    const std::vector<MapTile> last = joinedNeighbours(loop.back());
    EXPECT_EQ(std::count(last.begin(), last.end(), start), 1);
    for (std::size_t i = 0; i < loop.size(); ++i) {
        EXPECT_EQ(std::count(loop.begin(), loop.end(), loop[i]), 1) << "tile " << i;
    }
}

TEST(Track, BuildsAllWallsInMapOrder) {
    const Track track;
    ASSERT_EQ(track.walls.size(), 756u);

    // The first wall: first inner-arc segment of the corner at row 0, column 0, ending at
    // about (-19.01864, -18.50303).
    const Wall& first = *track.walls[0];
    EXPECT_EQ(first.x1, -19.03125f);
    EXPECT_EQ(first.y1, -18.375f);
    EXPECT_EQ(first.x2, -19.018640518188477f);
    EXPECT_EQ(first.y2, -18.503028869628906f);

    // Walls 17 and 18 (from 1): the straight at row 0, column 1, exactly.
    const Wall& lower = *track.walls[16];
    const Wall& upper = *track.walls[17];
    EXPECT_EQ(lower.x1, -18.375f);
    EXPECT_EQ(lower.y1, -20.34375f);
    EXPECT_EQ(lower.x2, -15.75f);
    EXPECT_EQ(lower.y2, -20.34375f);
    EXPECT_EQ(upper.x1, -18.375f);
    EXPECT_EQ(upper.y1, -19.03125f);
    EXPECT_EQ(upper.x2, -15.75f);
    EXPECT_EQ(upper.y2, -19.03125f);

    // The last wall ends the outer arc of the corner at row 15, column 11, one float step
    // past the tile edge at x = 7.875.
    const Wall& last = *track.walls[755];
    EXPECT_EQ(last.x2, 7.875000476837158f);
    EXPECT_EQ(last.y2, 20.34375f);
}

// A fingerprint of every wall's four floats, bit for bit, in order: the arc points depend on
// evaluating in double from the float centre and radius and rounding once.
TEST(Track, EveryWallMatchesItsReferenceBits) {
    const Track track;
    std::uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a over the little-endian bytes
    for (const Wall* wall : track.walls) {
        for (float value : {wall->x1, wall->x2, wall->y1, wall->y2}) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            for (int byte = 0; byte < 4; ++byte) {
                hash ^= (bits >> (8 * byte)) & 0xFFu;
                hash *= 0x100000001b3u;
            }
        }
    }
    EXPECT_EQ(hash, 0xb8f05b2cb9becbb7u);
}

TEST(Track, StraightTilesSitAQuarterInFromTheirEdges) {
    const Track track;
    for (const TilePlace& place : tilePlaces()) {
        if (place.kind != '-' && place.kind != '|') {
            continue;
        }
        const float x = -21.0f + tile * place.column;
        const float y = -21.0f + tile * place.row;
        const Wall& near = *track.walls[place.firstWall];
        const Wall& far = *track.walls[place.firstWall + 1];
        SCOPED_TRACE(testing::Message()
                     << place.kind << " at row " << place.row << " column " << place.column);
        if (place.kind == '-') {
            EXPECT_EQ(near.x1, x);
            EXPECT_EQ(near.x2, x + tile);
            EXPECT_EQ(near.y1, y + 0.65625f);
            EXPECT_EQ(near.y2, y + 0.65625f);
            EXPECT_EQ(far.y1, y + 1.96875f);
            EXPECT_EQ(far.y2, y + 1.96875f);
        } else {
            EXPECT_EQ(near.y1, y);
            EXPECT_EQ(near.y2, y + tile);
            EXPECT_EQ(near.x1, x + 0.65625f);
            EXPECT_EQ(far.x1, x + 1.96875f);
            EXPECT_EQ(far.x2, x + 1.96875f);
        }
    }
}

// Every corner gives two chained eight-segment arcs, inner then outer, starting exactly on
// the horizontal tile edge and ending within 1e-6 of the vertical one.
TEST(Track, CornerTilesGiveInnerThenOuterArcs) {
    const Track track;
    int corners = 0;
    for (const TilePlace& place : tilePlaces()) {
        if (place.kind == '-' || place.kind == '|') {
            continue;
        }
        ++corners;
        const float x = -21.0f + tile * place.column;
        const float y = -21.0f + tile * place.row;
        const bool right = place.kind == 'r' || place.kind == 'R';
        const bool top = place.kind == 'r' || place.kind == 'l';
        const double cx = right ? x + tile : x;
        const double cy = top ? y + tile : y;
        const double radii[2] = {0.65625, 1.96875};
        for (int arc = 0; arc < 2; ++arc) {
            SCOPED_TRACE(testing::Message() << place.kind << " at row " << place.row << " column "
                                            << place.column << " arc " << arc);
            const double r = radii[arc];
            const std::size_t base = place.firstWall + 8 * arc;
            const Wall& start = *track.walls[base];
            EXPECT_EQ(start.y1, static_cast<float>(cy));
            EXPECT_EQ(start.x1, static_cast<float>(right ? cx - r : cx + r));
            for (int i = 0; i < 8; ++i) {
                const Wall& wall = *track.walls[base + i];
                if (i > 0) {
                    EXPECT_EQ(wall.x1, track.walls[base + i - 1]->x2);
                    EXPECT_EQ(wall.y1, track.walls[base + i - 1]->y2);
                }
                EXPECT_NEAR(std::hypot(wall.x2 - cx, wall.y2 - cy), r, 2e-6);
                // Each point lies inside the tile's quarter around the centre.
                EXPECT_LE(std::abs(wall.x2 - cx), r + 1e-6);
                EXPECT_LE(std::abs(wall.y2 - cy), r + 1e-6);
            }
            const Wall& end = *track.walls[base + 7];
            EXPECT_NEAR(end.x2, cx, 1e-6);
            EXPECT_NEAR(end.y2, top ? cy - r : cy + r, 1e-6);
        }
    }
    EXPECT_EQ(corners, 34);
}

TEST(Track, RowsWithTheSameTextGiveTheSameWallsApart) {
    const Track track;
    const auto places = tilePlaces();
    std::vector<const TilePlace*> row4;
    std::vector<const TilePlace*> row14;
    for (const TilePlace& place : places) {
        if (place.row == 4)
            row4.push_back(&place);
        if (place.row == 14)
            row14.push_back(&place);
    }
    ASSERT_EQ(row4.size(), row14.size());
    ASSERT_FALSE(row4.empty());
    const std::size_t count = row4.back()->firstWall - row4.front()->firstWall + 16;
    for (std::size_t i = 0; i < count; ++i) {
        const Wall& a = *track.walls[row4.front()->firstWall + i];
        const Wall& b = *track.walls[row14.front()->firstWall + i];
        EXPECT_EQ(a.x1, b.x1);
        EXPECT_EQ(a.x2, b.x2);
        EXPECT_NEAR(b.y1 - a.y1, 26.25, 1e-5);
        EXPECT_NEAR(b.y2 - a.y2, 26.25, 1e-5);
    }
}

// A wall that counts its own destructions.
struct CountingWall : Wall {
    explicit CountingWall(int& deleted) : Wall(0, 0, 1, 1), deleted(deleted) {}
    ~CountingWall() override { ++deleted; }
    int& deleted;
};

TEST(Track, DestructorDeletesEveryWallOnce) {
    int deleted = 0;
    {
        Track track;
        removeAllWalls(track);
        for (int i = 0; i < 5; ++i) {
            track.walls.push_back(new CountingWall(deleted));
        }
    }
    EXPECT_EQ(deleted, 5);
}

}  // namespace
