/*
 * Tests a straight move against each wall of a track with the orientation test on two segments,
 * widening the floats to double. moveMeetsWall stops at the first wall that meets the move. A
 * touch, an end lying on a wall or a run along one counts the same as a crossing.
 */
#include "support/move_check.h"

#include <algorithm>

#include "track/track.h"

namespace {

// Twice the signed area of triangle a, b, c: positive when c lies left of the line a to b,
// negative when right, zero when the three points are collinear.
double orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool between(double a, double b, double value) {
    return std::min(a, b) <= value && value <= std::max(a, b);
}

bool meets(double px, double py, double qx, double qy, const Wall& wall) {
    // If the bounding boxes do not overlap, the segments cannot meet.
    if (std::max(px, qx) < std::min(wall.x1, wall.x2) ||
        std::max(wall.x1, wall.x2) < std::min(px, qx) ||
        std::max(py, qy) < std::min(wall.y1, wall.y2) ||
        std::max(wall.y1, wall.y2) < std::min(py, qy)) {
        return false;  // apart
    }
    // Move (0,0) to (2,0) against wall (1,-1) to (1,1): d1 = 2 and d2 = -2 put the move's ends on
    // opposite sides of the wall. d3 = -2 and d4 = 2 put the wall's ends on opposite sides of the
    // move, so they cross.
    const double d1 = orientation(wall.x1, wall.y1, wall.x2, wall.y2, px, py);
    const double d2 = orientation(wall.x1, wall.y1, wall.x2, wall.y2, qx, qy);
    const double d3 = orientation(px, py, qx, qy, wall.x1, wall.y1);
    const double d4 = orientation(px, py, qx, qy, wall.x2, wall.y2);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    // Reached when an end lies on the other segment's line. It meets only if that end also lies
    // inside the other segment's box, which covers touches and overlaps along one line.
    const auto onWall = [&](double x, double y) {
        return between(wall.x1, wall.x2, x) && between(wall.y1, wall.y2, y);
    };
    const auto onMove = [&](double x, double y) {
        return between(px, qx, x) && between(py, qy, y);
    };
    return (d1 == 0 && onWall(px, py)) || (d2 == 0 && onWall(qx, qy)) ||
           (d3 == 0 && onMove(wall.x1, wall.y1)) || (d4 == 0 && onMove(wall.x2, wall.y2));
}

}  // namespace

bool moveMeetsWall(const Track& track, float x0, float y0, float x1, float y1) {
    for (const Wall* wall : track.walls) {
        if (meets(x0, y0, x1, y1, *wall)) {
            return true;
        }
    }
    return false;
}
