// Drive links for the page (drive_links.js): the link of the drive just driven or of a
// recording being watched, and what a watched drive's replay found. Text goes out in one
// buffer, valid until the next call.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/options/link_track_names.h"
#include "replay/drive_session.h"
#include "replay/shared_drive.h"

namespace {
// The text last handed to the page, which reads it through the pointer before its next call.
std::string answer;
}  // namespace

extern "C" {

// "1\n" and the value for "#drive=" of the recording in `bytes` (the page's own, when null),
// or "0\n" and why there is none, in words for the player.
EMSCRIPTEN_KEEPALIVE const char* webDriveLinkOf(const std::uint8_t* bytes, int length) {
    const std::vector<std::uint8_t>& own = recordedBytes();
    const std::uint8_t* data = bytes != nullptr ? bytes : own.data();
    const std::size_t size = bytes != nullptr && length > 0 ? static_cast<std::size_t>(length)
                             : bytes != nullptr             ? 0
                                                            : own.size();
    Recording recording;
    RecordingError error;
    std::string value;
    std::string refusal;
    if (size == 0 || !readRecording(data, size, recording, error)) {
        answer = "0\nthere is no whole recording of this drive";
    } else if (driveLinkForRecording(recording, linkTrackNames(), value, refusal)) {
        answer = "1\n" + value;
    } else {
        answer = "0\n" + refusal;
    }
    return answer.c_str();
}

// "" while the watched drive plays; at its end "same<tab>TICKS<tab>CHECKS<tab>HASH" or
// "differs<tab>TICK".
EMSCRIPTEN_KEEPALIVE const char* webReplayVerdict() {
    if (!replayEnded()) {
        return "";
    }
    const ReplayOutcome outcome = replayOutcome();
    std::string hash;
    for (int shift = 60; shift >= 0; shift -= 4) {
        hash += "0123456789abcdef"[(outcome.stateHash >> shift) & 15];
    }
    answer = outcome.differs ? "differs\t" + std::to_string(outcome.ticks)
                             : "same\t" + std::to_string(outcome.ticks) + "\t" +
                                   std::to_string(outcome.checks) + "\t" + hash;
    return answer.c_str();
}

}  // extern "C"
