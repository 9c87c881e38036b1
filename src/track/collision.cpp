// The wall query the car asks before each move: a band test per wall, not a true distance.
#include <utility>

#include "track/track.h"

namespace {

// Mostly vertical walls are tested along x at the point's height; mostly horizontal ones
// along y at the point's x. `along`/`across` name the coordinates in those terms.
bool withinBand(double alongA, double acrossA, double alongB, double acrossB, double along,
                double across, double clearance) {
    if (alongA > alongB) {
        std::swap(alongA, alongB);
        std::swap(acrossA, acrossB);
    }
    if (!(alongA - clearance < along && along < alongB + clearance)) {
        return false;
    }
    if (alongB == alongA) {
        return false;  // a zero-length wall has no line to test against
    }
    const double acrossAt = acrossA + (acrossB - acrossA) / (alongB - alongA) * (along - alongA);
    return acrossAt - clearance < across && across < acrossAt + clearance;
}

}  // namespace

bool Track::hitsWall(float x, float y, float clearance) const {
    for (const Wall* wall : walls) {
        const double dx = static_cast<double>(wall->x2) - wall->x1;
        const double dy = static_cast<double>(wall->y2) - wall->y1;
        const bool hit = dy * dy >= dx * dx
                             ? withinBand(wall->y1, wall->x1, wall->y2, wall->x2, y, x, clearance)
                             : withinBand(wall->x1, wall->y1, wall->x2, wall->y2, x, y, clearance);
        if (hit) {
            return true;
        }
    }
    return false;
}
