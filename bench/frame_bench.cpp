// The CPU cost of one whole frame with a GL that does nothing: what the program itself
// spends per frame (walls, car, particles and minimap emitted call by call), without any
// rendering. The frame budget is 15 ms.
#include <benchmark/benchmark.h>

#include "common/key_table.h"
#include "frame_samples.h"
#include "scene/frame.h"
#include "support/gl_recorder.h"
#include "support/world_reset.h"

namespace {

void BM_DrawFrameNoOpGl(benchmark::State& state) {
    resetWorld();
    glRecorder::reset();
    glRecorder::setCountOnly(true);
    keyStates[VK_UP] = true;
    for (int frame = 0; frame < 60; ++frame) {  // reach the steady 30 particles
        drawFrame();
    }
    FrameSamples frames;
    int frame = 0;
    for (auto _ : state) {
        // Swing left and right so the car keeps driving near its start.
        keyStates[VK_LEFT] = (++frame / 64) % 2 == 0;
        const FrameSamples::Clock::time_point start = FrameSamples::Clock::now();
        benchmark::DoNotOptimize(drawFrame());
        frames.add(FrameSamples::Clock::now() - start);
    }
    frames.report(state, "median_ms");
    state.counters["gl_calls_per_frame"] =
        double(glRecorder::totalCount()) / double(state.iterations() + 60);
    resetWorld();
}
BENCHMARK(BM_DrawFrameNoOpGl)->Iterations(benchmarkFrames)->Unit(benchmark::kMillisecond);

}  // namespace
