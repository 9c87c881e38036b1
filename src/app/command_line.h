// The Linux program's command line. The game itself takes no options; `--help` and
// `--version`, each alone, answer on standard output without opening a window, and anything
// else is refused with a one-line message and exit code 2.
#pragma once

#include <cstdio>
#include <string>

enum class CommandLineAction { play, showHelp, showVersion, refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::play;
    std::string refusal;  // the one-line reason, when refused
};

CommandLine readCommandLine(int argc, const char* const argv[]);

// Prints the help, the version or the refusal. Returns the exit code: 0 once the answer is
// written, 2 for a refused command line, 1 when the answer cannot be written.
int answerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);
