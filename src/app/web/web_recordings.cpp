// Recorded drives for the page (drive_recordings.js, drive_links.js): the recording of the
// drive played, for "Save this drive"; a recording or a drive link chosen on the page, checked
// and, when asked, played instead of the keys. Bytes cross as a pointer into the module's
// memory and a length: the page reads the recording from the heap, and copies what it chose
// into memory it allocated, valid for the one call. Text goes out in one buffer, valid until
// the next call.
#include "app/web/web_recordings.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/options/link_track_names.h"
#include "app/shell_state.h"
#include "replay/drive_link.h"
#include "replay/drive_session.h"
#include "replay/shared_drive.h"
#include "scene/drive.h"

namespace {

// What the page chose to watch, for its one drive; the page's calls take no other state.
std::string chosenRecordingError;
long chosenRecordingCutAfter = -1;  // the ticks a chosen recording cut short holds
bool replayChosen = false;
std::vector<std::uint8_t> linkedRecording;  // the recording of a drive link being watched

// The drive played, or the one a watched link holds.
const std::vector<std::uint8_t>& pageRecording() {
    return replayChosen && !linkedRecording.empty() ? linkedRecording : recordedBytes();
}

// What the page handed in, unless its pointer and length cannot be bytes it holds: then the
// error says so and nothing is read.
bool pageBytesGiven(const void* data, int length) {
    if (length < 0 || (data == nullptr && length > 0)) {
        chosenRecordingError =
            "the page handed the game no bytes (length " + std::to_string(length) + ")";
        return false;
    }
    return true;
}

// From the drive's next frame the recording's keys drive the car, not the player's; chosen
// before the program's entry has run, the entry leaves it in place.
void playReplay(const Recording& recording) {
    replayChosen = true;
    startReplay(recording, stderr);
    shell.scene.drawFrame = drawReplayedFrame;
}

}  // namespace

bool replayChosenByPage() {
    return replayChosen;
}

extern "C" {

// The recording of the drive (complete once the drive has ended): where its bytes start in
// the module's memory and how many there are, valid until the drive goes on.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* webRecordingData() {
    return pageRecording().data();
}

EMSCRIPTEN_KEEPALIVE int webRecordingSize() {
    return static_cast<int>(pageRecording().size());
}

// A recording chosen on the page, `length` bytes at `bytes`: checked (0, with
// webChosenRecordingError() naming what and where) and, when `play` is set, played from the
// drive's next frame instead of the keys.
EMSCRIPTEN_KEEPALIVE int webChosenRecordingUse(const std::uint8_t* bytes, int length, int play) {
    if (!pageBytesGiven(bytes, length)) {
        return 0;
    }
    Recording recording;
    RecordingError error;
    if (!readRecording(bytes, static_cast<std::size_t>(length), recording, error)) {
        chosenRecordingError = "byte " + std::to_string(error.offset) + ": " + error.what;
        return 0;
    }
    chosenRecordingCutAfter =
        recordingCutShort(recording) ? static_cast<long>(recording.keys.size()) : -1;
    if (play) {
        playReplay(recording);
    }
    return 1;
}

// A drive link's value (what follows "#drive=", `length` bytes at `value`), checked the same
// way (the error names the character, counted from the value's first) and played when `play`
// is set. Its recording, given back by a replay where this program drives it the same, is
// what "Save this drive" saves.
EMSCRIPTEN_KEEPALIVE int webChosenDriveLinkUse(const char* value, int length, int play) {
    if (!pageBytesGiven(value, length)) {
        return 0;
    }
    SharedDrive drive;
    DriveLinkError error;
    const std::string_view text(length > 0 ? value : "", static_cast<std::size_t>(length));
    if (!readDriveLinkValue(text, linkTrackNames(), drive, error)) {
        chosenRecordingError = "character " + std::to_string(error.character) + ": " + error.what;
        return 0;
    }
    if (play) {
        Recording recording;
        std::string refusal;
        if (recordingFromSharedDrive(drive, recording, refusal)) {
            linkedRecording = encodeRecording(recording);
        }
        playReplay(checkedSharedDrive(drive));
    }
    return 1;
}

// What was wrong with the last recording or link refused.
EMSCRIPTEN_KEEPALIVE const char* webChosenRecordingError() {
    return chosenRecordingError.c_str();
}

// The number of ticks the last chosen recording holds when it was cut short (it has no end),
// or -1 when it is whole or of the format without an end.
EMSCRIPTEN_KEEPALIVE double webChosenRecordingCutAfter() {
    return static_cast<double>(chosenRecordingCutAfter);
}

}  // extern "C"
