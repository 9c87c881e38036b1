/*
 * Packs the eight keys a frame reads into one byte and back, runs a frame's state changes without
 * drawing, and hashes the result. A recorded byte can then go to holdTickKeys before tickDrive and
 * be checked with driveStateHash.
 */
#include "scene/drive_tick.h"

#include "common/fnv_hash.h"
#include "common/key_table.h"
#include "common/random_generator.h"
#include "scene/controls.h"
#include "scene/exhaust.h"
#include "scene/world.h"

namespace {

struct KeyBit {
    int key;
    std::uint8_t bit;
};
constexpr KeyBit keyBits[] = {
    {VK_UP, tickKeyUp}, {VK_DOWN, tickKeyDown}, {VK_LEFT, tickKeyLeft}, {VK_RIGHT, tickKeyRight},
    {VK_F1, tickKeyF1}, {VK_F2, tickKeyF2},     {VK_F3, tickKeyF3},     {VK_F4, tickKeyF4},
};

}  // namespace

std::uint8_t heldTickKeys() {
    std::uint8_t keys = 0;
    for (const KeyBit& keyBit : keyBits) {
        if (keyStates[keyBit.key]) {
            keys = static_cast<std::uint8_t>(keys | keyBit.bit);
        }
    }
    return keys;
}

void holdTickKeys(std::uint8_t keys) {
    for (const KeyBit& keyBit : keyBits) {
        // Every key in the table is written, so a key whose bit is clear is released, not left as
        // it was.
        keyStates[keyBit.key] = (keys & keyBit.bit) != 0;
    }
}

void tickDrive() {
    // This is drawScene's order: the exhaust's random draws come before the car's step, so the
    // random sequence and the hash match a drawn frame.
    nextExhaustParticle();
    steerCar();
    switchCamera();
}

std::uint64_t driveStateHash() {
    FnvHash hash;
    hash.add(car.x);
    hash.add(car.y);
    hash.add(car.throttle);
    hash.add(car.vx);
    hash.add(car.vy);
    hash.add(car.heading);
    hash.add(randomGeneratorState());
    hash.add(exhaustPhase);
    return hash.value;
}
