// The sound's cost: one device buffer (512 frames, 10.7 ms at 48 kHz) of the engine note, with
// and without a knock sounding, as the audio callback renders it. The share_of_core counter is
// the time spent per second of sound played: the fraction of one core the sound takes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "sound/engine_synth.h"
#include "sound/sound_targets.h"

namespace {

constexpr int bufferFrames = 512;

void renderBuffers(benchmark::State& state, bool knocking) {
    EngineSynth synth;
    std::vector<std::int16_t> buffer(bufferFrames);
    SoundTargets targets = soundTargetsFor(0.06, 0.05f, 0.05f);
    std::uint32_t serial = 0;
    for (auto _ : state) {
        if (knocking) {
            targets.knockSerial = ++serial;  // a fresh knock each buffer: always sounding
        }
        synth.render(targets, buffer.data(), bufferFrames);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    const double secondsPlayed =
        static_cast<double>(state.iterations()) * bufferFrames / soundSampleRate;
    state.counters["share_of_core"] = benchmark::Counter(
        secondsPlayed, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineBuffer(benchmark::State& state) {
    renderBuffers(state, false);
}
void BM_EngineAndKnockBuffer(benchmark::State& state) {
    renderBuffers(state, true);
}
BENCHMARK(BM_EngineBuffer);
BENCHMARK(BM_EngineAndKnockBuffer);

}  // namespace
