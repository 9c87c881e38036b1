// Scripted drivers' keys, tick by tick, for the recorded drives the tests keep and the
// benchmarks measure.
#pragma once

#include <cstdint>

#include "support/road_loop.h"
#include "track/track_map.h"

// A small generator for the drivers' choices, apart from the game's.
struct DriverChoices {
    std::uint32_t state;
    std::uint32_t next(std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }
};

// Follows the road of `map` as a player does (as bench/road_driver does) with an aiming error
// of up to `errorSize` radians that changes every 30 ticks, so it meets the walls now and
// then; switches the camera every 700 ticks. Reads the car's state: call it before each tick.
struct RoadKeys {
    RoadKeys(double errorSize, std::uint32_t seed, const TrackMap& map = builtInTrackMap());
    std::uint8_t keys(long tick);

    RoadProgress way;
    double aimError = 0.0;
    double errorSize;
    DriverChoices choices;
};
