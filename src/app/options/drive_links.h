// Drive links on the command line: --replay and --verify take one (the whole address or its
// "#drive=" part) as they take a file, and --share prints the drive's own when it ends.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/options/link_track_names.h"
#include "replay/recording_format.h"

// Whether a --replay or --verify argument is a drive link rather than a file.
bool isDriveLink(const std::string& argument);

// Reads and checks the link. On a fault prints one line on `err` naming the character of
// the argument where it is and what is wrong, and returns false.
bool loadDriveLink(const std::string& argument, Recording& recording, std::FILE* err);

// The link of a recording kept in memory (`bytes`), after `address`, on `out`; or on `err`
// why it cannot be one (too long: the file, when it was `recordedToFile`, is offered
// instead). Returns false then.
bool printDriveLink(const std::vector<std::uint8_t>& bytes, const std::string& address,
                    bool recordedToFile, std::FILE* out, std::FILE* err);
