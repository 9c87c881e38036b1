// The wall queries the car asks before each move. The band test is per wall, not a true
// distance; the grid narrows each query to the walls near the point.
#include <cmath>
#include <utility>

#include "track/segments_meet.h"
#include "track/track.h"

namespace {

// Above this clearance a band can reach past a grid cell's list; such queries visit every
// wall.
constexpr double largestGridClearance = WallGrid::reach / 2 - 0.05;

// A wall in the terms of its band test: mostly vertical walls are tested along x at the
// point's height, mostly horizontal ones along y at the point's x. `along` and `across` name
// the coordinates in those terms; the ends are ordered along the wall, equal ends kept in
// their stored order.
struct Band {
    explicit Band(const Wall& wall) {
        const double dx = static_cast<double>(wall.x2) - wall.x1;
        const double dy = static_cast<double>(wall.y2) - wall.y1;
        mostlyVertical = dy * dy >= dx * dx;
        if (mostlyVertical) {
            alongA = wall.y1, acrossA = wall.x1, alongB = wall.y2, acrossB = wall.x2;
        } else {
            alongA = wall.x1, acrossA = wall.y1, alongB = wall.x2, acrossB = wall.y2;
        }
        if (alongA > alongB) {
            std::swap(alongA, alongB);
            std::swap(acrossA, acrossB);
        }
    }

    double alongOf(double x, double y) const { return mostlyVertical ? y : x; }
    double acrossOf(double x, double y) const { return mostlyVertical ? x : y; }

    // The wall's line at `along`, not clamped to the segment.
    double acrossAt(double along) const {
        return acrossA + (acrossB - acrossA) / (alongB - alongA) * (along - alongA);
    }

    bool holds(double x, double y, double clearance) const {
        const double along = alongOf(x, y);
        const double across = acrossOf(x, y);
        if (!(alongA - clearance < along && along < alongB + clearance)) {
            return false;
        }
        if (alongB == alongA) {
            return false;  // a zero-length wall has no line to test against
        }
        const double at = acrossAt(along);
        return at - clearance < across && across < at + clearance;
    }

    // How far (x, y) lies from the wall's line, measured across the band.
    double offset(double x, double y) const {
        return std::fabs(acrossOf(x, y) - acrossAt(alongOf(x, y)));
    }

    bool mostlyVertical;
    double alongA;
    double acrossA;
    double alongB;
    double acrossB;
};

}  // namespace

// Calls `visit` with each wall that may lie near (x, y) within `reach`, in list order, until
// it returns true; returns whether it did. The grid's cell where the grid is in step with the
// list and covers the point, every wall otherwise.
template <typename Visit>
bool Track::anyWallNear(float x, float y, bool withinGridReach, Visit visit) const {
    const std::vector<std::uint32_t>* near =
        withinGridReach && grid.wallCount() == walls.size() ? grid.near(x, y) : nullptr;
    if (near == nullptr) {
        for (const Wall* wall : walls) {
            if (wall != nullptr && visit(*wall)) {
                return true;
            }
        }
        return false;
    }
    for (std::uint32_t index : *near) {
        if (visit(*walls[index])) {
            return true;
        }
    }
    return false;
}

bool Track::hitsWall(float x, float y, float clearance) const {
    return anyWallNear(x, y, !(clearance > largestGridClearance),
                       [&](const Wall& wall) { return Band(wall).holds(x, y, clearance); });
}

ProbeHit Track::probeWalls(float x, float y, float fromX, float fromY, float clearance) const {
    ProbeHit hit = ProbeHit::clear;
    anyWallNear(x, y, !(clearance > largestGridClearance), [&](const Wall& wall) {
        const Band band(wall);
        if (!band.holds(x, y, clearance)) {
            return false;
        }
        if (!band.holds(fromX, fromY, clearance)) {
            hit = ProbeHit::wall;
            return true;
        }
        if (band.offset(x, y) < band.offset(fromX, fromY)) {
            hit = ProbeHit::wallAlreadyAt;
        }
        return false;
    });
    return hit;
}

WallsMet Track::wallsMet(float x0, float y0, float x1, float y1) const {
    // Any wall the move meets lies within the move's extent of its start.
    const double extent =
        std::fmax(std::fabs(static_cast<double>(x1) - x0), std::fabs(static_cast<double>(y1) - y0));
    WallsMet met;
    anyWallNear(x0, y0, extent <= WallGrid::reach, [&](const Wall& wall) {
        if (segmentsMeet(x0, y0, x1, y1, wall.x1, wall.y1, wall.x2, wall.y2)) {
            (Band(wall).mostlyVertical ? met.mostlyVertical : met.mostlyHorizontal) = true;
        }
        return met.mostlyVertical && met.mostlyHorizontal;
    });
    return met;
}
