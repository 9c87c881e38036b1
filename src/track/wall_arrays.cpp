#include "track/wall_arrays.h"

#include <array>

#include "track/wall_slab.h"

void WallArrays::build(const std::vector<Wall*>& walls) {
    slabs.clear();
    lines.clear();
    slabs.reserve(walls.size() * slabVertices);
    lines.reserve(walls.size() * 2);
    for (const Wall* wall : walls) {
        const std::array<WallVertex, slabVertices> corners =
            slabCorners(wall->x1, wall->y1, wall->x2, wall->y2);
        for (int i = 0; i < slabVertices; ++i) {
            const float* colour = i < slabTopVertices ? slabTopColour : slabSideColour;
            slabs.push_back(
                {corners[i].x, corners[i].y, corners[i].z, colour[0], colour[1], colour[2]});
        }
        lines.push_back({wall->x1, wall->y1, 0.0f});
        lines.push_back({wall->x2, wall->y2, 0.0f});
    }
    builtFrom = walls.size();
}
