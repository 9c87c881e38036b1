// The solid a wall is drawn as: a thin slab standing on the floor along the wall's segment.
#pragma once

#include <array>

struct WallVertex {
    float x;
    float y;
    float z;
};

// A slab's 20 vertices as 5 GL_QUADS: the top face, then the sides along the + and - edges
// and the end faces at the first and second end.
constexpr int slabVertices = 20;
constexpr int slabTopVertices = 4;
std::array<WallVertex, slabVertices> slabCorners(float x1, float y1, float x2, float y2);

// The slab's colours as the program has always given them: GL clamps them to white and red.
constexpr float slabTopColour[3] = {255.0f, 255.0f, 255.0f};
constexpr float slabSideColour[3] = {255.0f, 0.0f, 0.0f};
