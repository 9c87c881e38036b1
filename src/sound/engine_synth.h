// The engine note and the wall knock, made sample by sample at 48 kHz in integer arithmetic,
// so the same targets give the same samples to the bit on every build.
#pragma once

#include <cstdint>

constexpr int soundSampleRate = 48000;

// What the synthesiser moves towards; set once a tick (or once a device buffer).
struct SoundTargets {
    std::uint32_t pitch = 0;        // engine fundamental in 1/16 Hz (at most maxPitch)
    std::uint32_t loudness = 0;     // engine peak, in sample units (at most maxLoudness)
    std::uint32_t knockSerial = 0;  // a new value starts a knock ...
    std::uint32_t knockLevel = 0;   // ... this loud (at most maxKnockLevel)
    bool audible = true;            // false fades everything out (muted, paused)
};

constexpr std::uint32_t maxPitch = 400u * 16u;
constexpr std::uint32_t maxLoudness = 11000;
constexpr std::uint32_t maxKnockLevel = 12000;

// The largest change from one sample to the next the design allows, whatever the targets do
// between ticks: the engine's wave at its top pitch and loudness (about 1,330), the knock's
// attack, thump and rumble (about 800) and the glides and fade (under 100).
constexpr int maxSampleStep = 2400;

class EngineSynth {
  public:
    // Fills `out` with `count` mono samples moving towards `targets`. Pitch and loudness
    // glide towards their targets (a time constant of about 10 ms), the fade in and out takes
    // 10 ms, so no change of targets steps the wave.
    void render(const SoundTargets& targets, std::int16_t* out, int count);

  private:
    std::uint32_t phase = 0;     // engine phase, a full turn is 2^32
    std::int64_t increment = 0;  // current phase step, Q16 above the phase's units
    std::int64_t loudness = 0;   // current engine peak, Q16
    std::int32_t gain = 0;       // fade, 0 to fullGain
    std::uint32_t knockSerial = 0;
    std::uint32_t knockPhase = 0;
    std::int64_t knockEnvelope = 0;  // Q16
    std::int64_t knockPeak = 0;      // Q16: where the attack is heading
    bool knockRising = false;
    std::uint32_t noise = 22222u;
    std::int32_t rumble = 0;  // low-passed noise
    bool started = false;

    static constexpr std::int32_t fullGain = 32768;
};
