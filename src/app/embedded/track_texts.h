// The built-in track files (res/tracks), compiled into the program as they are written.
#pragma once

#include <cstddef>

struct EmbeddedTrack {
    const char* id;  // the file's name without ".txt"
    const unsigned char* bytes;
    std::size_t size;
};

// The original track first.
extern const EmbeddedTrack embeddedTracks[];
extern const std::size_t embeddedTrackCount;
