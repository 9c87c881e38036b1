/*
 * Replays a recording with no window from its start state, holding each tick's key byte and
 * running one tick, and compares the drive's state hash with a block's recorded hash whenever the
 * played tick count reaches that block's tick. It stops at the first hash that differs and reports
 * that tick.
 */
#include "replay/recording_verifier.h"

#include "scene/drive.h"
#include "scene/drive_tick.h"

void startRecordedDrive(const Recording& recording) {
    startDrive(recording.header.map, recording.header.seed);
    holdTickKeys(0);
}

VerifyResult verifyRecording(const Recording& recording) {
    startRecordedDrive(recording);
    VerifyResult result;
    std::size_t check = 0;
    for (const std::uint8_t keys : recording.keys) {
        holdTickKeys(keys);
        tickDrive();
        ++result.ticks;
        // Checks are in tick order, so one index walks them; a check whose tick is never reached
        // is never compared.
        if (check < recording.checks.size() && recording.checks[check].tick == result.ticks) {
            result.recordedHash = recording.checks[check].stateHash;
            result.replayedHash = driveStateHash();
            ++result.checks;
            ++check;
            if (result.replayedHash != result.recordedHash) {
                result.differs = true;
                result.firstDifferentTick = result.ticks;
                break;
            }
        }
    }
    // A drive of no ticks has no block: its end block holds the start's state.
    if (recording.keys.empty() && recording.end) {
        result.recordedHash = recording.end->stateHash;
        result.replayedHash = driveStateHash();
        ++result.checks;
        result.differs = result.replayedHash != result.recordedHash;
    }
    // Leaves no keys held once the replay is over.
    holdTickKeys(0);
    return result;
}
