// The track a drive takes, chosen on the command line before any window opens: a built-in
// track by its name, or a track file by its path.
#pragma once

#include <cstdio>
#include <string>

#include "track/track_file.h"

// Reads and checks the track file at `path`. On a fault `refusal` is one line naming the
// file, the line and column where there is one, and what is wrong.
bool readTrackFile(const std::string& path, TrackFile& track, std::string& refusal);

// A built-in track when `nameOrPath` names one, the track file at that path otherwise.
bool chooseTrack(const std::string& nameOrPath, TrackFile& track, std::string& refusal);

// Lists the built-in tracks, one a line: the name --track takes, the track's name and what it
// is like. Returns the exit code: 0 once written, 1 when the list cannot be written.
int listTracks(std::FILE* out, std::FILE* err);
