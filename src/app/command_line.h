// The programs' command line. With no options the game is played as always. `--help`,
// `--version` and `--tracks`, each alone, answer on standard output without opening a window;
// `--track NAME|FILE` drives another track; `--record FILE` records the drive as it is played
// (on any track) and `--share[=ADDRESS]` prints its link when it ends; `--replay FILE|LINK`
// plays a recording or a drive link back in the window and `--verify FILE|LINK` checks one
// with no window. Anything else is refused with a one-line message and exit code 2.
#pragma once

#include <cstdio>
#include <string>

enum class CommandLineAction {
    play,
    showHelp,
    showVersion,
    listTracks,
    record,
    replay,
    verify,
    refuse
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::play;
    std::string refusal;       // the one-line reason, when refused
    std::string track;         // --track's argument, when given: a built-in track's name or a file
    std::string file;          // the recording, for record, replay and verify (or a drive link)
    bool share = false;        // --share: the drive's link printed when it ends
    std::string shareAddress;  // the page's address put before the link's "#drive="
};

CommandLine readCommandLine(int argc, const char* const argv[]);

// Prints the help, the version or the refusal (the other actions print nothing here). Returns the
// exit code: 0 once the answer is written, 2 for a refused command line, 1 when the answer cannot
// be written.
int answerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);
