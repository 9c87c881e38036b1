/*
 * Turns a whole recording into a drive link's value and a link's drive back into a recording. Both
 * directions rebuild each block's state hash by replaying the keys block by block, so a link keeps
 * only every driveLinkHashEvery-th block hash and the final one, and the replay must meet them
 * all. checkedSharedDrive skips the replay and builds checks from the kept hashes alone.
 */
#include "replay/shared_drive.h"

#include "replay/recording_verifier.h"
#include "scene/drive_tick.h"

namespace {

// The state hash after each block of the drive, replayed.
std::vector<RecordingCheck> replayedChecks(const Recording& recording,
                                           const std::vector<int>& blockTicks) {
    std::vector<RecordingCheck> checks;
    // blockTicks must total at most keys.size(); for example {64, 64, 10} yields checks after
    // ticks 64, 128 and 138.
    startRecordedDrive(recording);
    long tick = 0;
    for (const int ticks : blockTicks) {
        for (int i = 0; i < ticks; ++i) {
            holdTickKeys(recording.keys[static_cast<std::size_t>(tick++)]);
            tickDrive();
        }
        checks.push_back(RecordingCheck{tick, driveStateHash()});
    }
    holdTickKeys(0);
    return checks;
}

std::string differsAfter(long tick) {
    return "this program does not replay it as it was driven (the state after tick " +
           std::to_string(tick) + " differs)";
}

}  // namespace

bool driveLinkForRecording(const Recording& recording, const std::vector<NamedTrackMap>& builtIn,
                           std::string& value, std::string& refusal) {
    value.clear();
    // Only format 2 with an end block qualifies; the refusal names an older format or, for format
    // 2, a cut-short file.
    if (!recording.end || recording.header.formatVersion != recordingFormatVersion) {
        refusal =
            "a link carries a whole drive, and this recording has no end (" +
            std::string(recording.header.formatVersion < recordingFormatVersion ? "an older format"
                                                                                : "cut short") +
            "); share the file instead";
        return false;
    }
    // Any character outside printable ASCII (0x20 to 0x7E) refuses the link.
    for (const char c : recording.header.programVersion) {
        if (c < 0x20 || c >= 0x7F) {
            refusal = "the recording's program version is not plain text; share the file instead";
            return false;
        }
    }
    SharedDrive drive;
    drive.header = recording.header;
    drive.keys = recording.keys;
    drive.finalHash = recording.end->stateHash;
    long last = 0;
    for (std::size_t i = 0; i < recording.checks.size(); ++i) {
        // Each block's length is the gap between check ticks, so checks at 64, 128 and 138 give
        // 64, 64 and 10; with driveLinkHashEvery 16, the hashes of blocks 16, 32 and so on are
        // kept.
        drive.blockTicks.push_back(static_cast<int>(recording.checks[i].tick - last));
        last = recording.checks[i].tick;
        if ((i + 1) % driveLinkHashEvery == 0) {
            drive.hashes.push_back(recording.checks[i].stateHash);
        }
    }
    // The hashes the link leaves out must come back from a replay.
    const std::vector<RecordingCheck> replayed = replayedChecks(recording, drive.blockTicks);
    // replayed has one entry per check, so every recorded hash, kept or left out, is compared with
    // its replay.
    for (std::size_t i = 0; i < replayed.size(); ++i) {
        if (replayed[i].stateHash != recording.checks[i].stateHash) {
            refusal = differsAfter(replayed[i].tick) + "; share the file instead";
            return false;
        }
    }
    const std::string made = driveLinkValue(drive, builtIn);
    // The limit counts the fragment's start as well as the value.
    if (made.size() + driveFragmentStart.size() > maxDriveFragmentSize) {
        refusal = "the drive is too long for a link (" +
                  std::to_string(made.size() + driveFragmentStart.size()) +
                  " characters, at most " + std::to_string(maxDriveFragmentSize) +
                  "); share the file instead";
        return false;
    }
    value = made;
    return true;
}

bool recordingFromSharedDrive(const SharedDrive& drive, Recording& recording,
                              std::string& refusal) {
    recording = Recording{};
    recording.header = drive.header;
    // A link only carries whole drives, so the recording is always format 2.
    recording.header.formatVersion = recordingFormatVersion;
    recording.mapHash = trackMapHash(drive.header.map);
    recording.keys = drive.keys;
    // The block hashes come from the replay, not the link.
    recording.checks = replayedChecks(recording, drive.blockTicks);
    recording.end = RecordingEnd{static_cast<long>(drive.keys.size()), drive.finalHash};
    for (std::size_t i = 0; i < drive.hashes.size(); ++i) {
        // Kept hash i belongs to block (i + 1) * driveLinkHashEvery - 1, so with 16 hash 0 meets
        // the sixteenth block.
        const RecordingCheck& check = recording.checks[(i + 1) * driveLinkHashEvery - 1];
        if (check.stateHash != drive.hashes[i]) {
            refusal = differsAfter(check.tick);
            recording = Recording{};
            return false;
        }
    }
    const std::uint64_t last = recording.checks.empty() ? 0 : recording.checks.back().stateHash;
    // The last block ends at the last tick, so its replayed hash must equal the final hash.
    if (!recording.checks.empty() && last != drive.finalHash) {
        refusal = differsAfter(recording.checks.back().tick);
        recording = Recording{};
        return false;
    }
    // With no blocks there was nothing replayed, so the final hash is compared with the start
    // state.
    if (recording.checks.empty()) {
        // No ticks: the end holds the start's state.
        startRecordedDrive(recording);
        if (driveStateHash() != drive.finalHash) {
            refusal = differsAfter(0);
            recording = Recording{};
            return false;
        }
    }
    return true;
}

Recording checkedSharedDrive(const SharedDrive& drive) {
    Recording recording;
    recording.header = drive.header;
    recording.header.formatVersion = recordingFormatVersion;
    recording.mapHash = trackMapHash(drive.header.map);
    recording.keys = drive.keys;
    long tick = 0;
    for (std::size_t block = 0; block < drive.blockTicks.size(); ++block) {
        tick += drive.blockTicks[block];
        // Only blocks whose hash the link kept become checks; tick still counts every block.
        if ((block + 1) % driveLinkHashEvery == 0) {
            recording.checks.push_back(
                RecordingCheck{tick, drive.hashes[block / driveLinkHashEvery]});
        }
    }
    // Adds the final hash after the last tick unless a kept hash already falls there, as with
    // exactly 16 blocks; a drive of no ticks gets no check.
    if (tick > 0 && (recording.checks.empty() || recording.checks.back().tick != tick)) {
        recording.checks.push_back(RecordingCheck{tick, drive.finalHash});
    }
    recording.end = RecordingEnd{tick, drive.finalHash};
    return recording;
}
