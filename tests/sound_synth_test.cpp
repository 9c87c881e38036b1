// The engine note and the knock, measured from the samples the synthesiser makes: the pitch
// follows the designed curve, a bounce knocks and nothing else does, the wave never clips and
// never steps further than the design allows, and mute and pause go quiet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "car/car.h"
#include "sound/engine_synth.h"
#include "sound/sound_channel.h"
#include "sound/sound_targets.h"
#include "track/track.h"

namespace {

constexpr int tickSamples = soundSampleRate * 15 / 1000;  // one 15 ms tick

std::vector<std::int16_t> render(EngineSynth& synth, const SoundTargets& targets, int count) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    synth.render(targets, samples.data(), count);
    return samples;
}

// Rising zero crossings a second: the fundamental, as the wave has one a period.
double measuredHz(const std::vector<std::int16_t>& samples) {
    int first = -1;
    int last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (first < 0) {
                first = static_cast<int>(i);
            } else {
                ++crossings;
            }
            last = static_cast<int>(i);
        }
    }
    return crossings > 0 ? crossings * double(soundSampleRate) / (last - first) : 0.0;
}

int peak(const std::vector<std::int16_t>& samples) {
    int most = 0;
    for (std::int16_t s : samples) {
        most = std::max(most, std::abs(int{s}));
    }
    return most;
}

int largestStep(const std::vector<std::int16_t>& samples) {
    int most = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        most = std::max(most, std::abs(samples[i] - samples[i - 1]));
    }
    return most;
}

TEST(EngineSound, PitchFollowsTheDesignedCurve) {
    struct Case {
        const char* what;
        double speed;
        float throttle;
    };
    const Case cases[] = {
        {"idling at rest", 0.0, 0.0f},
        {"cruising", 0.035, 0.02f},
        {"flat out", 0.072, 0.0576f},
        {"faster than the throttle alone goes", 0.13, 0.06f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineSynth synth;
        const SoundTargets targets = soundTargetsFor(c.speed, c.throttle, 0.0f);
        render(synth, targets, soundSampleRate / 2);  // settled
        const double hz = measuredHz(render(synth, targets, soundSampleRate));
        const double designed = engineHz(c.speed, c.throttle);
        EXPECT_NEAR(hz, designed, designed * 0.05);
    }
    // Faster is higher and louder.
    EXPECT_LT(engineHz(0.0, 0.0), engineHz(0.05, 0.0));
    EXPECT_LT(engineLoudness(0.0, 0.0), engineLoudness(0.05, 0.06f));
}

// The note's make-up, from a DFT of a settled block a whole number of periods long: the
// fundamental with its second harmonic at about 35% and its third at about 20% of it, and
// nothing else (the three hold all the block's energy).
TEST(EngineSound, TheNoteIsItsFundamentalWithTwoHarmonics) {
    const double pi = 3.141592653589793;
    for (const std::uint32_t hz : {100u, 240u}) {
        SCOPED_TRACE(hz);
        EngineSynth synth;
        SoundTargets targets;
        targets.pitch = hz * 16;
        targets.loudness = 8000;
        render(synth, targets, soundSampleRate / 2);  // faded in and settled
        const std::vector<std::int16_t> block = render(synth, targets, soundSampleRate * 3 / 10);
        // The amplitude of the component at `frequency` Hz.
        const auto level = [&](double frequency) {
            double re = 0.0;
            double im = 0.0;
            for (std::size_t n = 0; n < block.size(); ++n) {
                const double angle =
                    2.0 * pi * frequency * static_cast<double>(n) / soundSampleRate;
                re += block[n] * std::cos(angle);
                im -= block[n] * std::sin(angle);
            }
            return 2.0 * std::hypot(re, im) / static_cast<double>(block.size());
        };
        const double first = level(hz);
        const double second = level(2.0 * hz);
        const double third = level(3.0 * hz);
        EXPECT_NEAR(first, 8000.0, 8000.0 * 0.02);
        EXPECT_NEAR(second / first, 0.35, 0.01);
        EXPECT_NEAR(third / first, 0.20, 0.01);
        double energy = 0.0;
        for (const std::int16_t sample : block) energy += static_cast<double>(sample) * sample;
        const double inHarmonics = (first * first + second * second + third * third) / 2.0;
        EXPECT_NEAR(energy / static_cast<double>(block.size()), inHarmonics, inHarmonics * 0.005);
    }
}

// Two synthesisers fed the same ticks, one of them with a bounce: the difference is the knock.
TEST(EngineSound, KnocksOnABounceOnlyAndHarderForAFasterImpact) {
    struct Case {
        float impact;
        int atLeast;  // the knock's peak, in sample units
        int atMost;
    };
    const Case cases[] = {
        {0.0f, 0, 0},        {0.002f, 0, 0},  // leaning on a wall
        {0.005f, 300, 1500}, {0.02f, 1500, 5000}, {0.07f, 5000, 13000},
    };
    int previousPeak = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impact);
        EngineSynth plain;
        EngineSynth bounced;
        SoundTargets targets = soundTargetsFor(0.04, 0.03f, 0.0f);
        render(plain, targets, tickSamples);
        render(bounced, targets, tickSamples);
        SoundTargets bounce = soundTargetsFor(0.04, 0.03f, c.impact);
        bounce.knockSerial = bounce.knockLevel > 0 ? 1 : 0;
        std::vector<std::int16_t> a = render(plain, targets, tickSamples * 4);
        std::vector<std::int16_t> b = render(bounced, bounce, tickSamples * 4);
        std::vector<std::int16_t> knock(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            knock[i] = static_cast<std::int16_t>(b[i] - a[i]);
        }
        const int knockPeak = peak(knock);
        EXPECT_GE(knockPeak, c.atLeast);
        EXPECT_LE(knockPeak, c.atMost);
        if (knockPeak > 0) {
            EXPECT_GT(knockPeak, previousPeak);
        }
        previousPeak = knockPeak;
        // Over after a quarter of a second: the two agree again.
        EXPECT_EQ(render(plain, targets, soundSampleRate / 4).back(),
                  render(bounced, bounce, soundSampleRate / 4).back());
    }
}

// The worst the targets can do between ticks: the extremes of pitch and loudness in turn,
// a knock at full level every other tick, mute flipping now and then. The wave stays inside
// the 16-bit range without clipping and never steps further than the design allows.
TEST(EngineSound, NeverClipsOrStepsBeyondTheDesign) {
    EngineSynth synth;
    std::vector<std::int16_t> all;
    for (int tick = 0; tick < 400; ++tick) {
        SoundTargets targets;
        targets.pitch = (tick % 3 == 0) ? maxPitch : 0;
        targets.loudness = (tick % 2 == 0) ? maxLoudness : 0;
        targets.knockSerial = static_cast<std::uint32_t>(tick / 2);
        targets.knockLevel = maxKnockLevel;
        targets.audible = tick % 37 != 36;
        std::vector<std::int16_t> samples = render(synth, targets, tickSamples);
        all.insert(all.end(), samples.begin(), samples.end());
    }
    EXPECT_LE(largestStep(all), maxSampleStep);
    EXPECT_LT(peak(all), 32767);

    // A drive round the track into its walls, fed through the handoff as the game does.
    resetSoundChannel();
    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    EngineSynth driven;
    std::vector<std::int16_t> drive;
    int bounces = 0;
    for (int tick = 0; tick < 2000; ++tick) {
        car.update(tick % 400 < 300 ? 0.02f : -0.01f, tick % 150 < 40 ? 0.05 : 0.0);
        bounces += knockLoudness(car.impactSpeed) > 0.0 ? 1 : 0;
        publishSoundTick(motionSpeed(car.vx, car.vy), car.throttle, car.impactSpeed);
        std::vector<std::int16_t> samples(tickSamples);
        driven.render(currentSoundTargets(), samples.data(), tickSamples);
        drive.insert(drive.end(), samples.begin(), samples.end());
    }
    EXPECT_GT(bounces, 0);
    EXPECT_LE(largestStep(drive), maxSampleStep);
    EXPECT_LT(peak(drive), 32767);
}

TEST(EngineSound, MuteAndPauseFadeToSilenceAndBack) {
    resetSoundChannel();
    publishSoundTick(0.05, 0.05f, 0.0f);
    SoundStream stream;
    std::vector<std::int16_t> samples(soundSampleRate / 10);
    stream.render(samples.data(), static_cast<int>(samples.size()));
    EXPECT_GT(peak(samples), 1000);

    struct Step {
        const char* what;
        bool mute;   // toggles M
        bool pause;  // sets the pause flag to `paused`
        bool paused;
        bool silent;
    };
    const Step steps[] = {
        {"muted", true, false, false, true},
        {"unmuted", true, false, false, false},
        {"paused", false, true, true, true},
        {"muted while paused", true, false, false, true},
        {"resumed but muted", false, true, false, true},
        {"unmuted", true, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.mute) {
            toggleSoundMuted();
        }
        if (step.pause) {
            setSoundPaused(step.paused);
        }
        // 10 ms of fade, then the rest of a tenth of a second.
        std::vector<std::int16_t> fade(soundSampleRate / 100);
        stream.render(fade.data(), static_cast<int>(fade.size()));
        EXPECT_LE(largestStep(fade), maxSampleStep);
        stream.render(samples.data(), static_cast<int>(samples.size()));
        if (step.silent) {
            EXPECT_EQ(peak(samples), 0);
        } else {
            EXPECT_GT(peak(samples), 1000);
        }
    }
    resetSoundChannel();
}

}  // namespace
