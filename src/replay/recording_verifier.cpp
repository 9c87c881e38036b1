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
        if (check < recording.checks.size() && recording.checks[check].tick == result.ticks) {
            result.recordedHash = recording.checks[check].stateHash;
            result.replayedHash = driveStateHash();
            ++result.checks;
            ++check;
            if (result.replayedHash != result.recordedHash) {
                result.firstDifferentTick = result.ticks;
                break;
            }
        }
    }
    holdTickKeys(0);
    return result;
}
