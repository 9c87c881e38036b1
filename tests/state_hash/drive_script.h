// The scripted drives' shared parts: the keys a player might hold, drawn from the program's
// own kind of generator so every build draws the same, and a hash of the bytes of values.
#pragma once

#include <cstdint>

#include "common/fnv_hash.h"

// Up, Down (easing off) or neither, and Left, Right or neither, chosen every 20 frames and
// held in between, as a player would.
struct DriveScript {
    std::uint32_t state = 20261212;
    float throttle = 0.0f;
    double steering = 0.0;

    std::uint32_t next() {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    }

    void step(long frame) {
        static const float throttles[] = {0.02f, -0.01f, 0.0f};
        static const double steerings[] = {double(0.05f), -double(0.05f), 0.0};
        if (frame % 20 == 0) {
            const std::uint32_t pick = next();
            throttle = throttles[pick % 4 == 3 ? 1 : (pick % 4 == 2 ? 2 : 0)];
            steering = steerings[next() % 3];
        }
    }
};

// The program's own hash of exact states.
using Hash = FnvHash;
