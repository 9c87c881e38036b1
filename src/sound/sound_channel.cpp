#include "sound/sound_channel.h"

#include <atomic>
#include <cstdint>

#include "sound/sound_targets.h"

// What the game thread tells the sound device's thread: one channel for the program's one
// device, whichever platform opened it.
namespace {
// One word a tick, so the callback never sees half of one tick and half of the next:
// pitch, loudness, knock serial and knock level, 16 bits each.
std::atomic<std::uint64_t> tickWord{0};
std::atomic<bool> muted{false};
std::atomic<bool> paused{false};
// Game thread only.
std::uint32_t knockSerial = 0;

std::uint64_t packed(const SoundTargets& targets) {
    return std::uint64_t{targets.pitch & 0xFFFFu} |
           (std::uint64_t{targets.loudness & 0xFFFFu} << 16) |
           (std::uint64_t{targets.knockSerial & 0xFFFFu} << 32) |
           (std::uint64_t{targets.knockLevel & 0xFFFFu} << 48);
}
}  // namespace

void publishSoundTick(double speed, float throttle, float impactSpeed) {
    SoundTargets targets = soundTargetsFor(speed, throttle, impactSpeed);
    if (targets.knockLevel > 0) {
        knockSerial = (knockSerial + 1) & 0xFFFFu;
    }
    targets.knockSerial = knockSerial;
    tickWord.store(packed(targets), std::memory_order_release);
}

bool toggleSoundMuted() {
    // Only the game's thread changes the flag; the callback only reads it.
    const bool now = !muted.load(std::memory_order_acquire);
    muted.store(now, std::memory_order_release);
    return now;
}

bool soundMuted() {
    return muted.load(std::memory_order_acquire);
}

void setSoundPaused(bool isPaused) {
    paused.store(isPaused, std::memory_order_release);
}

SoundTargets currentSoundTargets() {
    const std::uint64_t word = tickWord.load(std::memory_order_acquire);
    SoundTargets targets;
    targets.pitch = static_cast<std::uint32_t>(word & 0xFFFFu);
    targets.loudness = static_cast<std::uint32_t>((word >> 16) & 0xFFFFu);
    targets.knockSerial = static_cast<std::uint32_t>((word >> 32) & 0xFFFFu);
    targets.knockLevel = static_cast<std::uint32_t>((word >> 48) & 0xFFFFu);
    targets.audible =
        !muted.load(std::memory_order_acquire) && !paused.load(std::memory_order_acquire);
    return targets;
}

void resetSoundChannel() {
    knockSerial = 0;
    tickWord.store(0, std::memory_order_release);
    muted.store(false, std::memory_order_release);
    paused.store(false, std::memory_order_release);
}
