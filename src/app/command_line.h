// The programs' command line. With no options the game is played as always; `--help` and
// `--version`, each alone, answer on standard output without opening a window; `--record`,
// `--replay` and `--verify`, each with its FILE, record the drive, replay a recording in the
// window, or verify one with no window. Anything else is refused with a one-line message and
// exit code 2.
#pragma once

#include <cstdio>
#include <string>

enum class CommandLineAction { play, showHelp, showVersion, record, replay, verify, refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::play;
    std::string refusal;  // the one-line reason, when refused
    std::string file;     // the recording, for record, replay and verify
};

CommandLine readCommandLine(int argc, const char* const argv[]);

// Prints the help, the version or the refusal (the other actions print nothing here). Returns the
// exit code: 0 once the answer is written, 2 for a refused command line, 1 when the answer cannot
// be written.
int answerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);
