// The tracks for the page's chooser, editor and links (tracks.js): the same reading and
// checking as the desktop program's, and a new drive on a track without reloading the game.
// Text comes in as bytes with their length (a file's bytes are checked as they are, not as
// the browser would decode them); text goes out in one buffer, valid until the next call.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "app/options/new_drive.h"
#include "app/tracks/built_in_tracks.h"
#include "track/track_file.h"
#include "track/track_link.h"

namespace {

// The text last handed to the page, which reads it through the pointer before its next call.
std::string answer;

std::string_view bytes(const char* data, int length) {
    return length > 0 && data != nullptr ? std::string_view(data, static_cast<std::size_t>(length))
                                         : std::string_view();
}

}  // namespace

extern "C" {

// "" for a sound track; otherwise "LINE<tab>COLUMN<tab>what the program says", with line and
// column 0 for a fault of the whole file.
EMSCRIPTEN_KEEPALIVE const char* webTrackCheck(const char* data, int length) {
    TrackFile track;
    TrackFault fault;
    if (readTrack(bytes(data, length), track, fault)) {
        answer.clear();
    } else {
        answer = std::to_string(fault.line) + "\t" + std::to_string(fault.column) + "\t" +
                 describeFault(fault);
    }
    return answer.c_str();
}

// Starts a new drive on the track: 1, or 0 (and nothing changes) when it is not sound.
EMSCRIPTEN_KEEPALIVE int webTrackDrive(const char* data, int length) {
    TrackFile track;
    TrackFault fault;
    if (!readTrack(bytes(data, length), track, fault)) {
        return 0;
    }
    startNewDrive(track.map, static_cast<std::uint32_t>(std::time(nullptr)));
    return 1;
}

// The value for "#track=", or "" when the track is not sound.
EMSCRIPTEN_KEEPALIVE const char* webTrackLink(const char* data, int length) {
    TrackFile track;
    TrackFault fault;
    answer = readTrack(bytes(data, length), track, fault) ? trackLinkValue(track) : "";
    return answer.c_str();
}

// "1\n" and the track file of a link's value, or "0\n" and what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* webTrackFromLink(const char* data, int length) {
    TrackFile track;
    std::string fault;
    answer = readTrackLinkValue(bytes(data, length), track, fault) ? "1\n" + writeTrack(track)
                                                                   : "0\n" + fault;
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int webBuiltInTrackCount() {
    return static_cast<int>(builtInTracks().size());
}

// The built-in track's name for --track, a line end, and its file.
EMSCRIPTEN_KEEPALIVE const char* webBuiltInTrack(int index) {
    const std::vector<BuiltInTrack>& tracks = builtInTracks();
    if (index < 0 || index >= static_cast<int>(tracks.size())) {
        return "";
    }
    answer = tracks[index].id + "\n" + writeTrack(tracks[index].track);
    return answer.c_str();
}

}  // extern "C"
