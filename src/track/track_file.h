// Track files: plain UTF-8 text, LF or CRLF. Lines that begin with '#' are comments; a
// comment "# name: ..." before the map names the track and "# about: ..." describes it. Then
// 16 map lines, the northernmost row first, one character a tile:
//
//   - |          straights (west-east, south-north)
//   r l R L      corners: r joins north and east, l north and west, R south and east,
//                L south and west
//   . or space   an empty tile; a line shorter than 16 is filled with empty tiles
//   ^ v > <      the start: a straight driven north, south, east or west
//
// Blank lines after the 16th map line are allowed. The road must be one closed loop through
// the start, every tile of it on that loop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "track/road_check.h"
#include "track/track_map.h"

constexpr std::size_t maxTrackFileSize = 64 * 1024;

struct TrackFile {
    std::string name;   // from "# name:", or empty
    std::string about;  // from "# about:", or empty
    TrackMap map;
};

// Reads and checks a track file's text in one pass. Returns true and fills `track` when the
// text is a sound track; otherwise fills `fault` with the first fault and leaves `track` as
// it was.
bool readTrack(std::string_view text, TrackFile& track, TrackFault& fault);

// The text of a track file: the name and description (where there are any), then the 16 map
// lines with '.' for empty tiles, LF line ends. Reading it gives `track` back.
std::string writeTrack(const TrackFile& track);
