// The per-frame simulation costs: a full pass of the wall query and one car step.
#include <benchmark/benchmark.h>

#include "car/car.h"
#include "track/track.h"

namespace {

void BM_HitsWallFullPass(benchmark::State& state) {
    const Track track;
    float x = 1.35f;  // the middle of a straight: no wall is near, so every wall is visited
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(track.hitsWall(x, -1.0f, 0.08f));
    }
}
BENCHMARK(BM_HitsWallFullPass);

void BM_CarUpdate(benchmark::State& state) {
    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    int frame = 0;
    for (auto _ : state) {
        // Alternate steering so the car circles near its start instead of leaving the track.
        car.update(0.02f, (++frame / 64) % 2 ? 0.05 : -0.05);
        benchmark::DoNotOptimize(car.x);
    }
}
BENCHMARK(BM_CarUpdate);

}  // namespace
