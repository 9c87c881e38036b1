/*
 * Turns the road loop into key bits each tick. follow and target give an aim point, and a random
 * aim error shifts the bearing to it. The sign and size of the heading error then choose the
 * steering and throttle keys.
 */
#include "support/road_keys.h"

#include <cmath>

#include "scene/drive_tick.h"
#include "scene/world.h"

namespace {
constexpr double pi = 3.141592653589793;
}  // namespace

// The road is walked from the start tile into the tile ahead, so the loop runs in the start's
// direction.
RoadKeys::RoadKeys(double errorSize, std::uint32_t seed, const TrackMap& map)
    : way{walkRoad(startTile(map), tileAhead(map), map)}, errorSize(errorSize), choices{seed} {}

std::uint8_t RoadKeys::keys(long tick) {
    way.follow(car.x, car.y);
    double targetX, targetY;
    way.target(targetX, targetY);
    if (tick % 30 == 0) {
        // next(2001) gives 0 to 2000, so the error spans -errorSize to errorSize. For example, a
        // draw of 1500 gives 0.5 × errorSize.
        aimError = errorSize * (static_cast<double>(choices.next(2001)) / 1000.0 - 1.0);
    }
    // std::remainder wraps the difference into [-π, π], so a target just across the ±π seam does
    // not read as a full turn.
    const double off = std::remainder(
        std::atan2(targetY - car.y, targetX - car.x) + aimError - car.heading, 2.0 * pi);
    // When the heading is off by more than 0.7 rad, the driver holds Down instead of Up. Within
    // ±0.025 it does not steer.
    std::uint8_t keys = std::fabs(off) > 0.7 ? tickKeyDown : tickKeyUp;
    if (off > 0.025) {
        keys |= tickKeyLeft;
    } else if (off < -0.025) {
        keys |= tickKeyRight;
    }
    // For three ticks out of every 700, one camera bit is set, cycling through four bits from
    // tickKeyF1. At tick 1400 it is tickKeyF1 << 2.
    if (tick % 700 < 3) {
        keys |= static_cast<std::uint8_t>(tickKeyF1 << ((tick / 700) % 4));
    }
    return keys;
}
