// Recorded drives: verifying ten minutes of driving (40,000 ticks) with no window, and what
// recording adds to a tick (the keys read, the byte stored, every 64 ticks the state hashed
// and the block written and flushed to a file).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "replay/recording_format.h"
#include "replay/recording_verifier.h"
#include "replay/recording_writer.h"
#include "scene/drive.h"
#include "scene/drive_tick.h"
#include "track/track_map.h"

namespace {

// Ten minutes of random keys held for a while each, recorded with the tick.
const Recording& tenMinutes() {
    static const Recording recording = [] {
        RecordingHeader header;
        header.seed = 12345;
        header.map = builtInTrackMap();
        startDrive(header.map, header.seed);
        RecordingEncoder encoder(header);
        std::mt19937 random(1);
        std::uint8_t keys = 0;
        for (long tick = 0; tick < 40000; ++tick) {
            if (tick % 40 == 0) {
                keys = static_cast<std::uint8_t>((random() & 0xFF) | tickKeyUp);
            }
            holdTickKeys(keys);
            tickDrive();
            if (encoder.addTick(keys)) {
                encoder.closeBlock(driveStateHash());
            }
        }
        encoder.finish(driveStateHash());
        Recording read;
        RecordingError error;
        readRecording(encoder.completed().data(), encoder.completed().size(), read, error);
        return read;
    }();
    return recording;
}

void BM_VerifyTenMinutes(benchmark::State& state) {
    const Recording& recording = tenMinutes();
    for (auto _ : state) {
        const VerifyResult result = verifyRecording(recording);
        if (result.differs || result.ticks != 40000) {
            state.SkipWithError("the recording did not verify");
        }
    }
    state.counters["ticks"] = 40000;
}
BENCHMARK(BM_VerifyTenMinutes)->Unit(benchmark::kMillisecond);

// The recording's own work in a tick; the frame itself is not counted.
void BM_RecordTick(benchmark::State& state) {
    RecordingHeader header;
    header.map = builtInTrackMap();
    RecordingEncoder encoder(header);
    RecordingFile file;
    std::string error;
    file.open("/dev/null", error);
    for (auto _ : state) {
        if (encoder.addTick(heldTickKeys())) {
            encoder.closeBlock(driveStateHash());
            file.write(encoder, error);
        }
    }
}
BENCHMARK(BM_RecordTick)->Unit(benchmark::kNanosecond);

}  // namespace
