#include "sound/engine_synth.h"

namespace {
// Phase steps and levels glide by 1/512 of the way each sample: about 10.7 ms.
constexpr int glideShift = 9;
constexpr std::int32_t gainStep = 70;   // under 10 ms (469 samples) from silent to full
constexpr int knockAttackSamples = 96;  // 2 ms: a thump, not a click
constexpr int knockDecayShift = 10;     // about 21 ms
constexpr std::uint32_t knockThumpHz = 70;

// sin(2 pi phase / 2^32) in Q15 (-32768 to 32768): a parabola per half turn, refined by a
// second one; within 0.1% of the sine, in integers only.
std::int32_t sine(std::uint32_t phase) {
    const std::int32_t t = static_cast<std::int32_t>(phase >> 16) - ((phase >> 31) << 16);
    const std::int32_t magnitude = t < 0 ? -t : t;
    const std::int32_t y =
        static_cast<std::int32_t>((4 * std::int64_t{t} * (32768 - magnitude)) >> 15);
    const std::int32_t yMagnitude = y < 0 ? -y : y;
    const std::int32_t curve = static_cast<std::int32_t>((std::int64_t{y} * yMagnitude) >> 15);
    return y + static_cast<std::int32_t>((std::int64_t{curve - y} * 7373) >> 15);
}

// The engine's wave: the fundamental with a little of its second and third harmonics, which
// keeps one rising zero crossing a period. Peak about 1.21 in Q15.
std::int32_t engineWave(std::uint32_t phase) {
    return sine(phase) + ((sine(phase * 2u) * 11469) >> 15) + ((sine(phase * 3u) * 6554) >> 15);
}

std::int64_t incrementFor(std::uint32_t pitch) {
    // 1/16 Hz at 48 kHz, Q16 above the phase's 2^32 a turn.
    return (std::int64_t{pitch < maxPitch ? pitch : maxPitch} << 44) / soundSampleRate;
}

std::int64_t glide(std::int64_t value, std::int64_t target) {
    return value + ((target - value) >> glideShift);
}

std::int16_t clamped(std::int32_t value) {
    if (value > 32767) {
        return 32767;
    }
    if (value < -32768) {
        return -32768;
    }
    return static_cast<std::int16_t>(value);
}
}  // namespace

void EngineSynth::render(const SoundTargets& targets, std::int16_t* out, int count) {
    const std::int64_t targetIncrement = incrementFor(targets.pitch);
    const std::int64_t targetLoudness =
        std::int64_t{targets.loudness < maxLoudness ? targets.loudness : maxLoudness} << 16;
    if (!started) {
        // The first note starts at its pitch and level; the fade in keeps it from clicking.
        started = true;
        increment = targetIncrement;
        loudness = targetLoudness;
        knockSerial = targets.knockSerial;
    }
    if (targets.knockSerial != knockSerial) {
        knockSerial = targets.knockSerial;
        const std::int64_t level =
            std::int64_t{targets.knockLevel < maxKnockLevel ? targets.knockLevel : maxKnockLevel}
            << 16;
        if (level > knockEnvelope) {
            knockPeak = level;
            knockRising = true;
        }
    }
    const std::uint32_t knockIncrement =
        static_cast<std::uint32_t>((std::uint64_t{knockThumpHz} << 32) / soundSampleRate);
    const std::int64_t attackStep = knockPeak / knockAttackSamples;

    for (int i = 0; i < count; ++i) {
        increment = glide(increment, targetIncrement);
        loudness = glide(loudness, targetLoudness);
        phase += static_cast<std::uint32_t>(increment >> 16);
        gain = targets.audible ? (gain + gainStep < fullGain ? gain + gainStep : fullGain)
                               : (gain - gainStep > 0 ? gain - gainStep : 0);

        std::int32_t mix = static_cast<std::int32_t>(
            (std::int64_t{engineWave(phase)} * static_cast<std::int32_t>(loudness >> 16)) >> 15);

        if (knockRising) {
            knockEnvelope += attackStep;
            if (knockEnvelope >= knockPeak) {
                knockEnvelope = knockPeak;
                knockRising = false;
            }
        } else if (knockEnvelope > 0) {
            knockEnvelope -= knockEnvelope >> knockDecayShift;
            if (knockEnvelope < (std::int64_t{1} << 16)) {
                knockEnvelope = 0;
            }
        }
        if (knockEnvelope > 0) {
            knockPhase += knockIncrement;
            noise = noise * 1664525u + 1013904223u;
            const std::int32_t white = static_cast<std::int32_t>(noise >> 16) - 32768;
            rumble += (white - rumble) >> 4;
            const std::int32_t body = ((sine(knockPhase) * 19661) >> 15) + ((rumble * 13107) >> 15);
            mix += static_cast<std::int32_t>(
                (std::int64_t{body} * static_cast<std::int32_t>(knockEnvelope >> 16)) >> 15);
        } else {
            knockPhase = 0;
            rumble = 0;
        }
        out[i] = clamped(static_cast<std::int32_t>((std::int64_t{mix} * gain) >> 15));
    }
}
