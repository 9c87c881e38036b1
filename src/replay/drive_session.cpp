/*
 * Runs the record, replay and verify options over two file-wide sessions that the argument-free
 * frame calls share. Recording starts lazily: startRecording sets the session up, the first
 * drawRecordedFrame writes the header and starts the drive, each frame adds a tick, and a block
 * that is full or slow is closed with the state hash and passed by putOutRecording to the file and
 * the in-memory copy. finishRecording then adds the remaining ticks and the end block. A replay
 * copies a loaded recording in, then each drawReplayedFrame plays one recorded tick and compares
 * the state at each block's end with the recorded hash; verifying reports verifyRecording's result
 * with no window.
 */
#include "replay/drive_session.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>
#include <memory>
#include <optional>

#include "common/random_generator.h"
#include "replay/recording_verifier.h"
#include "replay/recording_writer.h"
#include "scene/drive.h"
#include "scene/drive_tick.h"
#include "scene/frame.h"

#ifndef DRIVE_VERSION
#error "DRIVE_VERSION must name the program's version"
#endif

namespace {

// A block is closed once this much steady-clock time has passed since its first tick, even short
// of a full block, so with slow frames the bytes still go out at least once a second.
constexpr std::chrono::milliseconds blockTimeLimit{950};

// One drive is recorded or replayed at a time, from frame calls that take no arguments: the
// sessions are the program's.
struct RecordingSession {
    // Set by startRecording and cleared by finishRecording; while false, drawRecordedFrame draws a
    // plain frame.
    bool active = false;
    bool keep = false;
    TrackMap map;
    // Null until the first recorded frame, or finishRecording for a drive of no ticks, builds it
    // with the header; a non-null encoder means the drive has started.
    std::unique_ptr<RecordingEncoder> encoder;
    std::chrono::steady_clock::time_point blockStarted;
    // Ticks since the last block was closed; the tick that raises it from 0 stamps blockStarted.
    long blockTicks = 0;
    RecordingFile file;
    bool fileFailed = false;  // the file could not be created or written whole
    std::vector<std::uint8_t> kept;
    std::FILE* err = nullptr;
};
RecordingSession recording;

struct ReplaySession {
    Recording drive;
    bool started = false;
    std::size_t next = 0;
    std::size_t check = 0;
    bool differed = false;
    ReplayOutcome outcome;
    std::FILE* err = nullptr;
};
ReplaySession replay;

// A message as it is. The messages of a drive, which the web page also shows, are put
// together without printf, which the page then need not carry.
void say(std::FILE* to, const std::string& message) {
    std::fputs(message.c_str(), to);
}

// The encoder's completed bytes to the file and the copy in memory.
void putOutRecording() {
    // completed() gives the encoder's own buffer by reference; clearing it at the end means each
    // call passes on just the bytes completed since the previous call.
    std::vector<std::uint8_t>& bytes = recording.encoder->completed();
    if (recording.keep) {
        recording.kept.insert(recording.kept.end(), bytes.begin(), bytes.end());
    }
    std::string error;
    // A failed write is flagged so that finishRecording turns a 0 exit code into
    // recordingFailedExitCode; the drive itself carries on.
    if (recording.file.isOpen() && !recording.file.write(*recording.encoder, error)) {
        recording.fileFailed = true;
        say(recording.err, "drive: " + error + "; the drive goes on unrecorded\n");
        std::fflush(recording.err);
    }
    bytes.clear();
}

// The recording's header, written as the drive starts from the generator's state the program
// set up.
void startEncoding() {
    RecordingHeader header;
    // The same seed goes into the header and into startDrive, so a replay can start its drive from
    // the state the recording started from.
    header.seed = randomGeneratorState();
    header.programVersion = DRIVE_VERSION;
    header.map = recording.map;
    startDrive(recording.map, header.seed);
    recording.encoder = std::make_unique<RecordingEncoder>(header);
    // The header bytes go out at once, before any tick.
    putOutRecording();
}

// Where a recording without its end block stops, as the messages say it.
std::string cutShortWords(const Recording& loaded) {
    // recordingBlocksEnd is the byte just after the last whole block, where the end block was
    // expected.
    return "byte " + std::to_string(recordingBlocksEnd(loaded)) + ": cut short after tick " +
           std::to_string(loaded.keys.size()) + " (the recording has no end block)";
}

// Appends the file to `bytes` in 64 KiB reads; on failure `error` holds strerror's text for a
// failed open, or "read error".
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    std::uint8_t chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
        // Stopping once past recordingMaxBytes keeps at most one chunk beyond the limit, which is
        // still enough for readRecording's size check to fail on it.
        if (bytes.size() > recordingMaxBytes) {
            break;  // the reader names it too long
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "read error";
        return false;
    }
    return true;
}

}  // namespace

int prepareRecordingOption(RecordingOption option, const std::string& file, const TrackMap& map,
                           std::FILE* out, std::FILE* err, bool (*&frame)()) {
    if (option == RecordingOption::verify) {
        return verifyRecordingFile(file, out, err);
    }
    if (option == RecordingOption::replay) {
        Recording loaded;
        if (!loadRecording(file, loaded, err)) {
            return 2;
        }
        // A cut-short recording is still replayed up to its last whole block, after this warning.
        if (recordingCutShort(loaded)) {
            say(err, "drive: " + file + ": " + cutShortWords(loaded) +
                         "; it plays to there, the rest of the drive is missing\n");
            std::fflush(err);
        }
        startReplay(loaded, err);
        frame = drawReplayedFrame;
        return -1;
    }
    // Any other option records; a file that cannot be created has already been reported by
    // startRecording and the drive runs anyway, so its result is not used here.
    startRecording(file, false, map, err);
    frame = drawRecordedFrame;
    return -1;
}

const char* recordingProgramVersion() {
    return DRIVE_VERSION;
}

bool loadRecording(const std::string& path, Recording& loaded, std::FILE* err) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!readWholeFile(path, bytes, reason)) {
        std::fprintf(err, "drive: cannot read %s: %s\n", path.c_str(), reason.c_str());
        return false;
    }
    RecordingError error;
    if (!readRecording(bytes.data(), bytes.size(), loaded, error)) {
        std::fprintf(err, "drive: %s: byte %zu: %s\n", path.c_str(), error.offset,
                     error.what.c_str());
        return false;
    }
    return true;
}

int verifyRecordingFile(const std::string& path, std::FILE* out, std::FILE* err) {
    Recording loaded;
    if (!loadRecording(path, loaded, err)) {
        return 2;
    }
    return reportVerification(path, loaded, out, err);
}

int reportVerification(const std::string& path, const Recording& loaded, std::FILE* out,
                       std::FILE* err) {
    const VerifyResult result = verifyRecording(loaded);
    const bool cutShort = recordingCutShort(loaded);
    // An end block that readRecording accepted already matched the tick count and the last block's
    // hash; for a cut-short file nothing is added, since it is named on `err` below.
    const char* whole = loaded.end ? "; whole: its end block agrees"
                        : cutShort ? ""
                                   : "; format 1 has no end block, so whether the file is "
                                     "whole cannot be checked";
    if (result.differs) {
        std::fprintf(out,
                     "%s: a different drive: the state after tick %ld differs (recorded "
                     "%016" PRIx64 ", replayed %016" PRIx64 ")\n",
                     path.c_str(), result.firstDifferentTick, result.recordedHash,
                     result.replayedHash);
    } else {
        std::fprintf(out,
                     "%s: the same drive: %ld ticks, %ld states checked, final state "
                     "%016" PRIx64 "%s\n",
                     path.c_str(), result.ticks, result.checks, result.replayedHash, whole);
    }
    // A failed flush of `out` gives 2, ahead of any other result.
    if (std::fflush(out) != 0) {
        return 2;
    }
    // A cut-short file returns 2 even when its ticks agree, after the line for the ticks it holds.
    if (cutShort) {
        std::fprintf(err, "drive: %s: %s\n", path.c_str(), cutShortWords(loaded).c_str());
        return 2;
    }
    return result.differs ? 1 : 0;
}

bool startRecording(const std::string& path, bool keepInMemory, const TrackMap& map,
                    std::FILE* err) {
    // Every field is reset, since the session is file-wide and an earlier drive's encoder, kept
    // bytes or failure would otherwise carry over.
    recording.active = true;
    recording.keep = keepInMemory;
    recording.map = map;
    recording.err = err;
    recording.kept.clear();
    recording.encoder.reset();
    recording.blockTicks = 0;
    recording.fileFailed = false;
    // An empty path records with no file, into memory when keepInMemory is set.
    if (path.empty()) {
        return true;
    }
    std::string error;
    if (!recording.file.open(path, error)) {
        recording.fileFailed = true;
        say(err, "drive: " + error + "; the drive goes on unrecorded\n");
        std::fflush(err);
        return false;
    }
    return true;
}

bool drawRecordedFrame() {
    if (!recording.active) {
        return drawFrame();
    }
    if (!recording.encoder) {
        startEncoding();  // the drive starts here
    }
    // The keys are read before drawFrame, and they are what addTick records for this tick.
    const std::uint8_t keys = heldTickKeys();
    drawFrame();
    const auto now = std::chrono::steady_clock::now();
    // The post-increment compares the count from before this tick, so the first tick of each block
    // stamps its start time.
    if (recording.blockTicks++ == 0) {
        recording.blockStarted = now;
    }
    // Out after 64 ticks, or sooner when the ticks run slow: at least once a second.
    if (recording.encoder->addTick(keys) || now - recording.blockStarted >= blockTimeLimit) {
        // The block closes with the state after this tick's drawFrame, and a replay compares its
        // state at that same tick.
        recording.encoder->closeBlock(driveStateHash());
        recording.blockTicks = 0;
        putOutRecording();
    }
    return true;
}

bool recordingDrive() {
    return recording.active;
}

int finishRecording(int exitCode) {
    if (recording.active && !recording.encoder && recording.file.isOpen()) {
        startEncoding();  // a drive of no ticks: the file still says how it started and ended
    }
    if (recording.active && recording.encoder) {
        // finish adds the ticks since the last block and the end block, with the current state
        // hash.
        recording.encoder->finish(driveStateHash());
        putOutRecording();
    }
    recording.active = false;
    recording.file.close();
    // A non-zero exitCode is returned unchanged; a 0 becomes recordingFailedExitCode when the file
    // failed.
    return exitCode == 0 && recording.fileFailed ? recordingFailedExitCode : exitCode;
}

const std::vector<std::uint8_t>& recordedBytes() {
    return recording.kept;
}

void startReplay(const Recording& drive, std::FILE* err) {
    // A fresh session resets next, check, differed and outcome, so a second replay starts again
    // from tick 0.
    replay = ReplaySession{};
    replay.drive = drive;
    replay.err = err;
}

bool drawReplayedFrame() {
    if (!replay.started) {
        // The drive starts on the first frame, from the recording's own header.
        startRecordedDrive(replay.drive);
        replay.started = true;
        // A drive of no ticks: its end holds the start's state.
        const std::optional<RecordingEnd>& end = replay.drive.end;
        if (replay.drive.keys.empty() && end) {
            replay.differed = end->stateHash != driveStateHash();
            // The end's hash is counted as one check at tick 0.
            replay.outcome = ReplayOutcome{replay.differed, 0, 1, driveStateHash()};
        }
    }
    if (replay.next >= replay.drive.keys.size()) {
        return false;
    }
    // The recorded keys drive this frame, OR'd with the viewer's camera keys; the viewer's own
    // keys are put back after drawFrame so that they still hold on the next frame.
    const std::uint8_t viewer = heldTickKeys();
    holdTickKeys(
        static_cast<std::uint8_t>(replay.drive.keys[replay.next] | (viewer & tickKeyCameras)));
    drawFrame();
    holdTickKeys(viewer);
    ++replay.next;
    const std::vector<RecordingCheck>& checks = replay.drive.checks;
    // checks[i].tick is the number of ticks played when block i ended: with blocks of 64 and 6
    // ticks, the checks fall after the 64th and the 70th frame.
    if (replay.check < checks.size() &&
        checks[replay.check].tick == static_cast<long>(replay.next)) {
        // Until the first difference, the outcome follows each check; the differing check is
        // counted too, with its replayed hash, and nothing after it changes the outcome.
        if (!replay.differed) {
            replay.outcome.ticks = static_cast<long>(replay.next);
            replay.outcome.checks += 1;
            replay.outcome.stateHash = driveStateHash();
        }
        if (!replay.differed && checks[replay.check].stateHash != driveStateHash()) {
            replay.differed = true;
            replay.outcome.differs = true;
            say(replay.err, "drive: the replay differs from the recording after tick " +
                                std::to_string(replay.next) + "\n");
            std::fflush(replay.err);
        }
        ++replay.check;
    }
    return true;
}

bool replayEnded() {
    return replay.started && replay.next >= replay.drive.keys.size();
}

ReplayOutcome replayOutcome() {
    return replay.outcome;
}
