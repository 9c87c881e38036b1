// A tick of a drive without a window: the frame's changes to the game's state, in the frame's
// order, made by the same steps the frame takes (drawFrame) but with nothing drawn. Recorded
// drives are checked with it, and the keys of a tick are what a recording holds.
#pragma once

#include <cstdint>

// The keys a frame reads, one bit each.
enum TickKey : std::uint8_t {
    tickKeyUp = 1,
    tickKeyDown = 2,
    tickKeyLeft = 4,
    tickKeyRight = 8,
    tickKeyF1 = 16,
    tickKeyF2 = 32,
    tickKeyF3 = 64,
    tickKeyF4 = 128,
};
constexpr std::uint8_t tickKeyCameras = tickKeyF1 | tickKeyF2 | tickKeyF3 | tickKeyF4;

// The keys of the key table a frame reads, as bits.
std::uint8_t heldTickKeys();

// Sets those keys of the key table to `keys`; the others are left alone.
void holdTickKeys(std::uint8_t keys);

// The exhaust's phase and random draws, the car's step and the camera keys; the particles,
// which only show, are neither emitted nor moved.
void tickDrive();

// A 64-bit hash of the exact state of the drive: the car's position, throttle, velocity and
// heading to the bit, the random generator and the exhaust phase. Not the camera, which a
// viewer of a replay may switch.
std::uint64_t driveStateHash();
