// Drive links: how long a drive's link is, driven as a player drives (the road driver at
// 0.5 rad, as bench/road_driver), for a minute and for ten on a built-in track, and what the
// same minute adds on a track of one's own (the map carried whole); and how long a ten-minute
// link takes to read and verify (decode, check, replay every tick), to give back its file,
// and to be made from its file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options/link_track_names.h"
#include "app/tracks/built_in_tracks.h"
#include "replay/drive_link.h"
#include "replay/recording_verifier.h"
#include "replay/recording_writer.h"
#include "replay/shared_drive.h"
#include "scene/drive.h"
#include "scene/drive_tick.h"
#include "support/road_keys.h"

namespace {

constexpr long ticksPerMinute = 4000;  // of 15 ms

Recording roadDrive(const TrackMap& map, long minutes, std::uint32_t seed) {
    RecordingHeader header;
    header.seed = seed;
    header.programVersion = "1.0.0";
    header.map = map;
    startDrive(map, seed);
    RoadKeys driver(0.5, seed, map);
    RecordingEncoder encoder(header);
    for (long tick = 0; tick < minutes * ticksPerMinute; ++tick) {
        const std::uint8_t keys = driver.keys(tick);
        holdTickKeys(keys);
        tickDrive();
        if (encoder.addTick(keys)) {
            encoder.closeBlock(driveStateHash());
        }
    }
    encoder.finish(driveStateHash());
    Recording recording;
    RecordingError error;
    readRecording(encoder.completed().data(), encoder.completed().size(), recording, error);
    return recording;
}

// "#drive=" and the value.
std::size_t fragmentSize(const Recording& recording, const std::vector<NamedTrackMap>& names) {
    std::string value;
    std::string refusal;
    if (!driveLinkForRecording(recording, names, value, refusal)) {
        return 0;
    }
    return driveFragmentStart.size() + value.size();
}

// The longest and the mean of five drivers' links (seeds 1 to 5) on `track`, carried by name
// or, with `own`, whole.
void BM_LinkCharacters(benchmark::State& state) {
    const long minutes = state.range(0);
    const bool own = state.range(1) != 0;
    const BuiltInTrack* track = findBuiltInTrack(state.range(2) == 0 ? "original" : "speedway");
    std::vector<NamedTrackMap> names;
    if (!own) {
        names = linkTrackNames();
    }
    std::size_t longest = 0;
    double sum = 0.0;
    for (auto _ : state) {
        longest = 0;
        sum = 0.0;
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            const std::size_t size =
                fragmentSize(roadDrive(track->track.map, minutes, seed), names);
            if (size == 0) {
                state.SkipWithError("a drive got no link");
            }
            longest = std::max(longest, size);
            sum += static_cast<double>(size);
        }
    }
    state.counters["longest"] = static_cast<double>(longest);
    state.counters["mean"] = sum / 5.0;
}
// Minutes, own track, track (0 the original, 1 the speedway).
BENCHMARK(BM_LinkCharacters)
    ->Args({1, 0, 0})
    ->Args({10, 0, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Args({10, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// With DRIVE_LINK_FILE set, the link is also written there (for bench/web_link_measure.js).
const std::string& tenMinuteLink() {
    static const std::string value = [] {
        std::string made;
        std::string refusal;
        driveLinkForRecording(roadDrive(builtInTrackMap(), 10, 1), linkTrackNames(), made, refusal);
        if (const char* path = std::getenv("DRIVE_LINK_FILE")) {
            if (std::FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "#drive=%s\n", made.c_str());
                std::fclose(file);
            }
        }
        return made;
    }();
    return value;
}

void BM_ReadAndVerifyTenMinuteLink(benchmark::State& state) {
    const std::string& value = tenMinuteLink();
    for (auto _ : state) {
        SharedDrive drive;
        DriveLinkError error;
        if (!readDriveLinkValue(value, linkTrackNames(), drive, error)) {
            state.SkipWithError(error.what.c_str());
            break;
        }
        const VerifyResult result = verifyRecording(checkedSharedDrive(drive));
        if (result.differs || result.ticks != 10 * ticksPerMinute) {
            state.SkipWithError("the link did not verify");
        }
    }
    state.counters["characters"] = static_cast<double>(value.size() + driveFragmentStart.size());
}
BENCHMARK(BM_ReadAndVerifyTenMinuteLink)->Unit(benchmark::kMillisecond);

void BM_ReadTenMinuteLink(benchmark::State& state) {
    const std::string& value = tenMinuteLink();
    for (auto _ : state) {
        SharedDrive drive;
        DriveLinkError error;
        benchmark::DoNotOptimize(readDriveLinkValue(value, linkTrackNames(), drive, error));
    }
}
BENCHMARK(BM_ReadTenMinuteLink)->Unit(benchmark::kMillisecond);

// A link to its file: the dropped block hashes given back by a replay.
void BM_TenMinuteLinkToFile(benchmark::State& state) {
    SharedDrive drive;
    DriveLinkError error;
    readDriveLinkValue(tenMinuteLink(), linkTrackNames(), drive, error);
    for (auto _ : state) {
        Recording recording;
        std::string refusal;
        if (!recordingFromSharedDrive(drive, recording, refusal)) {
            state.SkipWithError(refusal.c_str());
        }
        benchmark::DoNotOptimize(encodeRecording(recording));
    }
}
BENCHMARK(BM_TenMinuteLinkToFile)->Unit(benchmark::kMillisecond);

// A file to its link: every block's hash proved by a replay first.
void BM_TenMinuteFileToLink(benchmark::State& state) {
    const Recording recording = roadDrive(builtInTrackMap(), 10, 1);
    for (auto _ : state) {
        std::string value;
        std::string refusal;
        if (!driveLinkForRecording(recording, linkTrackNames(), value, refusal)) {
            state.SkipWithError(refusal.c_str());
        }
    }
}
BENCHMARK(BM_TenMinuteFileToLink)->Unit(benchmark::kMillisecond);

}  // namespace
