/*
 * Builds the track's walls from a map and owns them. buildFromMap goes through the tiles from the
 * bottom row up, and each tile builder adds its walls through addWall. addWall keeps the grid's
 * wall indices in step with the list. Corners go through addArc as chains of short walls. rebuild
 * deletes the walls and builds anew into an empty list and grid.
 */
#include "track/track.h"

#include "common/exact_trig.h"

namespace {
// A map 16 tiles of this size across spans 42 units, from -21 to 21.
constexpr float tileSize = 2.625f;
constexpr float mapOrigin = -21.0f;
// Walls sit a quarter and three quarters across a tile. With 2.625 that is 0.65625 and 1.96875 in
// from the tile's lower or left side.
constexpr float quarterFactor = 0.25f;
// Eight steps of this angle come to about a quarter turn, 1.570796.
constexpr double arcAngleStep = 0.1963495;  // deliberately not pi/16
constexpr int arcSegments = 8;
}  // namespace

Track::Track() : Track(builtInTrackMap()) {}

Track::Track(const TrackMap& map) {
    buildFromMap(map);
}

Track::~Track() {
    for (Wall* wall : walls) {
        delete wall;
    }
    walls.clear();
    walls.shrink_to_fit();
}

void Track::rebuild(const TrackMap& map) {
    for (Wall* wall : walls) {
        delete wall;
    }
    walls.clear();
    // Clearing the grid along with the list lets addWall append in step again rather than list
    // everything anew.
    grid.clear();
    buildFromMap(map);
}

void Track::addWall(float x1, float y1, float x2, float y2) {
    walls.push_back(new Wall(x1, y1, x2, y2));
    // The grid holds indices into walls. Its count trails the list by one only when every wall but
    // the new one is already listed.
    if (grid.wallCount() + 1 != walls.size()) {
        // The list was changed behind the grid's back: list it all again.
        grid.clear();
        for (std::size_t index = 0; index + 1 < walls.size(); ++index) {
            grid.add(static_cast<std::uint32_t>(index), walls[index]);
        }
    }
    grid.add(static_cast<std::uint32_t>(walls.size() - 1), walls.back());
}

void Track::buildFromMap(const TrackMap& map) {
    // Positions are summed in float a tile at a time rather than computed from the index. Row 0
    // lies at the bottom.
    float y = mapOrigin;
    for (int row = 0; row < trackMapSize; ++row) {
        float x = mapOrigin;
        for (int column = 0; column < trackMapSize; ++column) {
            switch (map.tiles[row][column]) {
                case '-':
                    addHorizontalStraight(x, y, tileSize);
                    break;
                case '|':
                    addVerticalStraight(x, y, tileSize);
                    break;
                case 'r':
                    addCornerTopRight(x, y, tileSize);
                    break;
                case 'l':
                    addCornerTopLeft(x, y, tileSize);
                    break;
                case 'R':
                    addCornerBottomRight(x, y, tileSize);
                    break;
                case 'L':
                    addCornerBottomLeft(x, y, tileSize);
                    break;
                default:
                    break;
            }
            x = x + tileSize;
        }
        y = y + tileSize;
    }
    wallArrays.build(walls);
}

void Track::addHorizontalStraight(float x, float y, float s) {
    // For a tile at y 0, the walls run at y 0.65625 and 1.96875 across the tile's full width.
    const float q = s * quarterFactor;
    const float nearY = q + y;
    const float farY = y + s - q;
    const float endX = x + s;
    addWall(x, nearY, endX, nearY);
    addWall(x, farY, endX, farY);
}

void Track::addVerticalStraight(float x, float y, float s) {
    const float q = s * quarterFactor;
    const float nearX = q + x;
    const float farX = x + s - q;
    const float endY = y + s;
    addWall(nearX, y, nearX, endY);
    addWall(farX, y, farX, endY);
}

void Track::addArc(float cx, float cy, float startX, float radius, float sx, float sy) {
    // The first point is given rather than computed from angle 0. Each segment starts where the
    // last one ended, so the chain has no gaps.
    float px = startX;
    float py = cy;
    for (int i = 1; i <= arcSegments; ++i) {
        const double angle = static_cast<double>(i) * arcAngleStep;
        // Each point is computed in double and rounded to float once.
        const float nx =
            static_cast<float>(cx + sx * static_cast<double>(radius) * exactCos(angle));
        const float ny =
            static_cast<float>(cy + sy * static_cast<double>(radius) * exactSin(angle));
        addWall(px, py, nx, ny);
        px = nx;
        py = ny;
    }
}

// The corner builders differ only in the centre and direction; the evaluation order of the
// start point and centre fixes the last bit of the arc ends, so each is written out.
void Track::addCornerTopRight(float x, float y, float s) {
    // The centre is the tile's top-right corner, and the arcs run from its top edge to its right
    // edge. For the tile at (0, 0), the inner arc starts at (1.96875, 2.625), where a vertical
    // straight's far wall ends, and turns toward (2.625, 1.96875).
    const float inner = s * quarterFactor;
    const float outer = s - s * quarterFactor;
    const float cx = x + s;
    const float cy = y + s;
    addArc(cx, cy, cx - inner, inner, -1.0f, -1.0f);
    addArc(cx, cy, cx - outer, outer, -1.0f, -1.0f);
}

void Track::addCornerTopLeft(float x, float y, float s) {
    const float inner = s * quarterFactor;
    const float outer = s - s * quarterFactor;
    const float cy = y + s;
    addArc(x, cy, inner + x, inner, 1.0f, -1.0f);
    addArc(x, cy, outer + x, outer, 1.0f, -1.0f);
}

void Track::addCornerBottomRight(float x, float y, float s) {
    const float inner = s * quarterFactor;
    const float outer = s - s * quarterFactor;
    const float cx = x + s;
    addArc(cx, y, cx - inner, inner, -1.0f, 1.0f);
    addArc(cx, y, cx - outer, outer, -1.0f, 1.0f);
}

void Track::addCornerBottomLeft(float x, float y, float s) {
    const float inner = s * quarterFactor;
    const float outer = s - s * quarterFactor;
    addArc(x, y, inner + x, inner, 1.0f, 1.0f);
    addArc(x, y, outer + x, outer, 1.0f, 1.0f);
}
