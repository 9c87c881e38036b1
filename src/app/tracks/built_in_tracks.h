// The tracks that come with the program, read from their embedded files.
#pragma once

#include <string>
#include <vector>

#include "track/track_file.h"

struct BuiltInTrack {
    std::string id;  // what --track takes: the file's name without ".txt"
    TrackFile track;
};

// Every built-in track that reads and checks as a file, the original first. (The tests hold
// every one of them sound.)
const std::vector<BuiltInTrack>& builtInTracks();

// The built-in track with this id, or null.
const BuiltInTrack* findBuiltInTrack(const std::string& id);
