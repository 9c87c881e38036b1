// The per-frame simulation costs: the wall query on the real track and one car step.
#include <benchmark/benchmark.h>

#include "car/car.h"
#include "track/track.h"

namespace {

// The middle of a straight, where no wall is near: a miss, the dearest answer.
void BM_HitsWallRealTrack(benchmark::State& state) {
    const Track track;
    float x = 1.35f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(track.hitsWall(x, -1.0f, 0.08f));
    }
}
BENCHMARK(BM_HitsWallRealTrack);

// Between the arcs of the corner at the bottom left of the map, where sixteen walls are near.
void BM_HitsWallInACorner(benchmark::State& state) {
    const Track track;
    float x = -19.7f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(track.hitsWall(x, -19.7f, 0.08f));
    }
}
BENCHMARK(BM_HitsWallInACorner);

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
