// The scripted drive's sound: the car driven through TICKS ticks (default 4,000: a minute of
// 15 ms ticks) of the scripted keys, each tick's motion handed to the sound as the game does
// and 720 samples (15 ms at 48 kHz) made from it. Prints a hash of every sample, the number of
// knocks and the loudest sample. Builds natively and for the web; both builds must print the
// same line, bit for bit.
//
//   sound_hash_drive [TICKS]
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "car/car.h"
#include "drive_script.h"
#include "sound/engine_synth.h"
#include "sound/sound_channel.h"
#include "sound/sound_targets.h"
#include "track/track.h"

int main(int argc, char** argv) {
    long ticks = 4000;
    if (argc > 1) {
        char* end = nullptr;
        ticks = std::strtol(argv[1], &end, 10);
        if (end == argv[1] || *end != '\0' || ticks < 1 || ticks > 10000000) {
            std::fprintf(stderr, "usage: sound_hash_drive [TICKS (1 to 10000000)]\n");
            return 2;
        }
    }
    constexpr int tickSamples = soundSampleRate * 15 / 1000;

    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    DriveScript script;
    Hash hash;
    EngineSynth synth;
    std::int16_t samples[tickSamples];
    long knocks = 0;
    int loudest = 0;
    for (long tick = 0; tick < ticks; ++tick) {
        script.step(tick);
        car.update(script.throttle, script.steering);
        knocks += knockLoudness(car.impactSpeed) > 0.0 ? 1 : 0;
        publishSoundTick(motionSpeed(car.vx, car.vy), car.throttle, car.impactSpeed);
        synth.render(currentSoundTargets(), samples, tickSamples);
        for (const std::int16_t sample : samples) {
            hash.add(sample);
            loudest = sample > loudest ? sample : (-sample > loudest ? -sample : loudest);
        }
    }
    std::printf("ticks %ld samples %ld hash %016" PRIx64 " knocks %ld loudest %d\n", ticks,
                ticks * tickSamples, hash.value, knocks, loudest);
    return 0;
}
