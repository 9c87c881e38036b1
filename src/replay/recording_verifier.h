// Plays a recording's ticks with no window, as fast as they run, and compares the drive's
// state with the hashes the recording holds.
#pragma once

#include <cstdint>

#include "replay/recording_format.h"

struct VerifyResult {
    long ticks = 0;                  // ticks played
    long checks = 0;                 // hashes compared
    bool differs = false;            // whether a state differs from the recorded one
    long firstDifferentTick = 0;     // the tick after which it first differs
    std::uint64_t recordedHash = 0;  // at that tick, or at the last check
    std::uint64_t replayedHash = 0;
};

// Sets up everything the drive owns as the recording's drive started: its track, the car at
// the start, the random generator's state.
void startRecordedDrive(const Recording& recording);

// Plays every tick from the start and stops at the first hash that differs (for a drive of no
// ticks, compares the start with its end block).
VerifyResult verifyRecording(const Recording& recording);
