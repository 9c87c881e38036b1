#include "app/options/new_drive.h"

#include <cstdio>

#include "app/input/input_state.h"
#include "replay/drive_session.h"
#include "scene/drive.h"

void startNewDrive(const TrackMap& map, std::uint32_t seed) {
    startDrive(map, seed);
    resetInput();
    // Only the page starts a new drive while one is recorded, and it records into memory.
    if (recordingDrive()) {
        startRecording("", true, map, stderr);
    }
}
