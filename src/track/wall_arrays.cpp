/*
 * Turns each wall, in wall order, into the vertices its slab and its minimap line are drawn from,
 * so that wall_drawing can send them as arrays.
 */
#include "track/wall_arrays.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "track/wall_slab.h"

namespace {

// A colour component as GL takes a float: clamped to [0, 1], then in bytes.
unsigned char colourByte(float component) {
    // The slab colours of 255.0 clamp to 1.0 and become byte 255, while 0.0 stays 0.
    const float clamped = std::min(1.0f, std::max(0.0f, component));
    return static_cast<unsigned char>(std::lround(clamped * 255.0f));
}

}  // namespace

void WallArrays::build(const std::vector<Wall*>& walls) {
    slabs.clear();
    lines.clear();
    slabs.reserve(walls.size() * slabVertices);
    lines.reserve(walls.size() * 2);
    for (const Wall* wall : walls) {
        const std::array<WallVertex, slabVertices> corners =
            slabCorners(wall->x1, wall->y1, wall->x2, wall->y2);
        for (int i = 0; i < slabVertices; ++i) {
            // The first 4 vertices are the top face and the other 16 are the sides, matching where
            // drawWallSegment switches its colour.
            const float* colour = i < slabTopVertices ? slabTopColour : slabSideColour;
            slabs.push_back({corners[i].x, corners[i].y, corners[i].z, colourByte(colour[0]),
                             colourByte(colour[1]), colourByte(colour[2]), 0});
        }
        lines.push_back({wall->x1, wall->y1, 0.0f});
        lines.push_back({wall->x2, wall->y2, 0.0f});
    }
    // Track::draw rebuilds the arrays whenever this differs from the size of its wall list.
    builtFrom = walls.size();
}
