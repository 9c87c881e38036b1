// The Linux program's command line. `--help`, `--version` and `--tracks`, each alone, answer
// on standard output without opening a window; `--track NAME|FILE` (or `--track=NAME|FILE`)
// drives another track; anything else is refused with a one-line message and exit code 2.
#pragma once

#include <cstdio>
#include <string>

enum class CommandLineAction { play, showHelp, showVersion, listTracks, refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::play;
    std::string refusal;  // the one-line reason, when refused
    std::string track;    // --track's argument, when given: a built-in track's name or a file
};

CommandLine readCommandLine(int argc, const char* const argv[]);

// Prints the help, the version or the refusal (the program lists the tracks itself). Returns the
// exit code: 0 once the answer is written, 2 for a refused command line, 1 when the answer cannot
// be written.
int answerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);
