#include "sound/sound_targets.h"

#include <cmath>

namespace {
constexpr double idleHz = 70.0;
constexpr double hzPerSpeed = 2400.0;
constexpr double hzPerThrottle = 300.0;  // the engine revs a little as it pulls
constexpr double idleLoudness = 2500.0;
constexpr double loudnessPerSpeed = 50000.0;
constexpr double loudnessPerThrottle = 70000.0;
constexpr double knockPerImpact = 200000.0;
// A car held against a wall nudges it every tick at a few thousandths: no knock for those,
// or the engine would buzz against every wall it leans on.
constexpr double quietestKnockImpact = 0.004;

double atMost(double value, double limit) {
    return value < limit ? value : limit;
}
}  // namespace

double engineHz(double speed, double throttle) {
    return atMost(idleHz + hzPerSpeed * speed + hzPerThrottle * throttle, maxPitch / 16.0);
}

double engineLoudness(double speed, double throttle) {
    return atMost(idleLoudness + loudnessPerSpeed * speed + loudnessPerThrottle * throttle,
                  maxLoudness);
}

double knockLoudness(double impactSpeed) {
    return impactSpeed < quietestKnockImpact ? 0.0
                                             : atMost(knockPerImpact * impactSpeed, maxKnockLevel);
}

double motionSpeed(float vx, float vy) {
    return std::sqrt(static_cast<double>(vx) * vx + static_cast<double>(vy) * vy);
}

SoundTargets soundTargetsFor(double speed, float throttle, float impactSpeed) {
    // Negative or NaN inputs count as nothing, so a target is never out of its range.
    const double s = speed > 0.0 ? speed : 0.0;
    const double t = throttle > 0.0f ? throttle : 0.0;
    const double impact = impactSpeed > 0.0f ? impactSpeed : 0.0;
    SoundTargets targets;
    targets.pitch = static_cast<std::uint32_t>(engineHz(s, t) * 16.0);
    targets.loudness = static_cast<std::uint32_t>(engineLoudness(s, t));
    targets.knockLevel = static_cast<std::uint32_t>(knockLoudness(impact));
    return targets;
}
