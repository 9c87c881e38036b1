// What the programs do with their command line before any window opens: answer --help,
// --version and --tracks, refuse what they do not take, read the track to drive, and carry
// out --record, --share, --replay and --verify (of a file or a drive link).
#pragma once

#include <cstdio>

#include "app/command_line.h"

// Returns the exit code when the program ends here (an answer given, a refusal, a bad track or
// recording, a verified recording), or -1 when the drive goes on with `frame` as its frame.
// `beforeOutput`, when given, runs before anything is printed (the Windows program attaches to
// the console that started it).
int prepareDrive(const CommandLine& command, std::FILE* out, std::FILE* err, bool (*&frame)(),
                 void (*beforeOutput)() = nullptr);

// Ends the drive's recording (which may turn `exitCode` into its own, see finishRecording) and,
// for --share, prints its link on `out` (or on `err` why there is none, when a good exit
// becomes 1). Returns the program's exit code.
int finishDrive(int exitCode, std::FILE* out, std::FILE* err);
