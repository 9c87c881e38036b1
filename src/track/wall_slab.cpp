#include "track/wall_slab.h"

namespace {

constexpr float wallHalfThickness = 0.05f;
constexpr float topHeight = -0.398f;  // a little above the sides' upper edges
constexpr float sideTop = -0.4f;
constexpr float sideBottom = -0.5f;  // the floor

struct Corner {
    float x;
    float y;
};

float pushed(float value, double by) {
    return static_cast<float>(value + by);
}

WallVertex at(Corner c, float z) {
    return {c.x, c.y, z};
}

}  // namespace

std::array<WallVertex, slabVertices> slabCorners(float x1, float y1, float x2, float y2) {
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const bool mostlyVertical = dy * dy >= dx * dx;
    // The thickness goes along one axis, not across the wall, so that neighbouring segments of
    // the same kind share their corners.
    const double t = wallHalfThickness;
    Corner aMinus{x1, y1}, aPlus{x1, y1}, bMinus{x2, y2}, bPlus{x2, y2};
    if (mostlyVertical) {
        aMinus.x = pushed(x1, -t);
        aPlus.x = pushed(x1, t);
        bMinus.x = pushed(x2, -t);
        bPlus.x = pushed(x2, t);
    } else {
        aMinus.y = pushed(y1, -t);
        aPlus.y = pushed(y1, t);
        bMinus.y = pushed(y2, -t);
        bPlus.y = pushed(y2, t);
    }
    const Corner top[4] = {mostlyVertical ? aMinus : aPlus, mostlyVertical ? aPlus : aMinus,
                           mostlyVertical ? bPlus : bMinus, mostlyVertical ? bMinus : bPlus};
    // Each side is a quad standing between the upper and lower edge along two corners.
    const Corner sides[4][2] = {{aPlus, bPlus}, {aMinus, bMinus}, {aMinus, aPlus}, {bMinus, bPlus}};
    std::array<WallVertex, slabVertices> corners{};
    int n = 0;
    for (Corner c : top) {
        corners[n++] = at(c, topHeight);
    }
    for (const auto& side : sides) {
        corners[n++] = at(side[0], sideTop);
        corners[n++] = at(side[1], sideTop);
        corners[n++] = at(side[1], sideBottom);
        corners[n++] = at(side[0], sideBottom);
    }
    return corners;
}
