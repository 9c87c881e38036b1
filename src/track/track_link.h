// A track in a web link's fragment, "#track=" followed by the value made here:
//
//   1.<128 tile characters><2 start characters>[.<name, percent-encoded>]
//
// "1" is the format's version. The tiles, northernmost row first and each row from the west,
// go two to a character of the URL-safe base 64 alphabet (first * 7 + second, with 0 empty,
// then - | r l R L); the start is its tile's place in that order times 4 plus its direction
// (north, east, south, west), in two characters. The whole fragment stays under 200
// characters: the name is shortened to fit.
#pragma once

#include <string>
#include <string_view>

#include "track/track_file.h"

constexpr int trackLinkVersion = 1;
constexpr std::size_t maxTrackFragmentSize = 199;  // "#track=" and the value

std::string trackLinkValue(const TrackFile& track);

// Reads a link's value (what follows "#track="). Returns true and fills `track` when it holds
// a sound track; otherwise `fault` says what is wrong, in words for the player. The track is
// checked as a file is: its faults name the row (from the north) and column.
bool readTrackLinkValue(std::string_view value, TrackFile& track, std::string& fault);
