// Reading, checking and building a track: a built-in track's file read and checked, its walls
// (and their index) built; and a new drive started on it, as switching tracks does.
#include <benchmark/benchmark.h>

#include <string_view>

#include "app/embedded/track_texts.h"
#include "scene/drive.h"
#include "track/track.h"
#include "track/track_file.h"

namespace {

std::string_view trackText(int index) {
    const EmbeddedTrack& track = embeddedTracks[index];
    return {reinterpret_cast<const char*>(track.bytes), track.size};
}

void BM_ReadCheckAndBuild(benchmark::State& state) {
    const std::string_view text = trackText(static_cast<int>(state.range(0)));
    state.SetLabel(embeddedTracks[state.range(0)].id);
    for (auto _ : state) {
        TrackFile file;
        TrackFault fault;
        if (!readTrack(text, file, fault)) {
            state.SkipWithError("the built-in track does not read");
            break;
        }
        const Track track(file.map);
        benchmark::DoNotOptimize(track.walls.data());
    }
}
BENCHMARK(BM_ReadCheckAndBuild)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_ReadAndCheck(benchmark::State& state) {
    const std::string_view text = trackText(0);
    for (auto _ : state) {
        TrackFile file;
        TrackFault fault;
        benchmark::DoNotOptimize(readTrack(text, file, fault));
    }
}
BENCHMARK(BM_ReadAndCheck)->Unit(benchmark::kMicrosecond);

void BM_StartDrive(benchmark::State& state) {
    TrackFile file;
    TrackFault fault;
    readTrack(trackText(static_cast<int>(state.range(0))), file, fault);
    for (auto _ : state) {
        startDrive(file.map, 1);
    }
}
BENCHMARK(BM_StartDrive)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
