/*
 * Turns the arguments into one CommandLine and answers the ones that need no window. A first
 * argument of --help, --version or --tracks must stand alone; otherwise the arguments are walked
 * in order, taking --track at most once and one of --record, --replay or --verify with its file.
 * The first argument that fits none of these refuses the whole line with a one-line message.
 * answerCommandLine then prints the help, the version or the refusal and turns the outcome into an
 * exit code.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/input/key_guide.h"

#ifndef DRIVE_VERSION
#error "DRIVE_VERSION must name the program's version"
#endif

namespace {

// The help is this text, then keyGuideHelp's lists, then helpOptions; the closing blank line parts
// the usage from "Keys:".
constexpr const char* helpUsage =
    "Usage: drive [--help | --version | --tracks]\n"
    "       drive [--track NAME|FILE] [--record FILE]\n"
    "       drive --replay FILE | --verify FILE\n"
    "A small 3D driving toy: steer a car round a winding walled track.\n"
    "\n";

constexpr const char* helpOptions =
    "\n"
    "Options:\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --tracks     list the built-in tracks and exit\n"
    "  --track NAME|FILE\n"
    "               drive a built-in track, or the track in a track file\n"
    "  --record FILE   play, recording the drive into FILE as it goes; when FILE\n"
    "                  cannot be written the drive goes on and the exit code is 3\n"
    "  --replay FILE   watch a recorded drive (F1 to F4 and C switch the camera)\n"
    "  --verify FILE   replay a recording with no window and say whether it is the\n"
    "                  same drive (exit code 0), where it first differs (1), or what\n"
    "                  is wrong with the file (2), such as a recording cut short\n"
    "\n"
    "Exit code: 0 when the game ends normally, 1 when it cannot start, 2 for an\n"
    "argument or a file it does not take, 3 when the drive's recording could not be\n"
    "written whole.\n";

// The argument as it can be shown on one line: control bytes become \xNN.
std::string printable(const char* argument) {
    std::string shown;
    for (const char* c = argument; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        // Only ASCII control bytes are escaped, so a tab becomes \x09; bytes from 0x80 up are kept
        // as they are.
        if (byte < 0x20 || byte == 0x7F) {
            // Four characters and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += *c;
        }
    }
    return shown;
}

// Only the action and the reason are set; track and file stay empty.
CommandLine refused(std::string reason) {
    return CommandLine{CommandLineAction::refuse, std::move(reason), {}, {}};
}

// The value of `--name VALUE` or `--name=VALUE` at argv[index]; advances index past it. Empty
// when the value is missing.
std::string optionValue(int argc, const char* const argv[], int& index, const std::string& name) {
    const std::string argument = argv[index];
    ++index;
    // isOption has already checked that a longer argument has '=' right after the name, so
    // everything past it is the value: "--track=hills" gives "hills" and "--track=" gives an empty
    // value, which the callers refuse as missing.
    if (argument.size() > name.size()) {
        return argument.substr(name.size() + 1);  // --name=VALUE
    }
    if (index >= argc) {
        return {};
    }
    // The next argument is the value whatever it looks like, and index moves past it too.
    return argv[index++];
}

bool isOption(const std::string& argument, const std::string& name) {
    // Comparing the name with '=' added keeps a longer option from matching a shorter name:
    // "--tracks" is not "--track" because its eighth character is 's', not '='.
    return argument == name || argument.compare(0, name.size() + 1, name + "=") == 0;
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[]) {
    // No arguments give the default CommandLine, whose action is play.
    if (argc <= 1) {
        return CommandLine{};
    }
    // --help, --version and --tracks answer alone.
    const std::string first = argv[1];
    if (first == "--help" || first == "--version" || first == "--tracks") {
        if (argc > 2) {
            return refused("drive: unexpected argument '" + printable(argv[2]) + "' after " +
                           first);
        }
        const CommandLineAction action = first == "--help"      ? CommandLineAction::showHelp
                                         : first == "--version" ? CommandLineAction::showVersion
                                                                : CommandLineAction::listTracks;
        return CommandLine{action, {}, {}, {}};
    }

    // Otherwise a drive: on a track (--track), and recorded, replayed or verified (each with its
    // file), each option at most once.
    CommandLine command;
    bool trackGiven = false;
    std::string fileOption;
    // There is no increment: every pass either returns or lets optionValue move index past the
    // option and its value.
    for (int index = 1; index < argc;) {
        const std::string argument = argv[index];
        const int at = index;
        if (isOption(argument, "--track")) {
            if (trackGiven) {
                return refused("drive: --track given twice");
            }
            command.track = optionValue(argc, argv, index, "--track");
            if (command.track.empty()) {
                return refused(
                    "drive: --track needs a track's name or a file (drive --tracks lists "
                    "the names)");
            }
            trackGiven = true;
            continue;
        }
        const char* const fileOptions[] = {"--record", "--replay", "--verify"};
        const char* matched = nullptr;
        // An argument can equal, or start with name plus '=', only one of the three names, so at
        // most one matches.
        for (const char* option : fileOptions) {
            if (isOption(argument, option)) {
                matched = option;
            }
        }
        if (matched == nullptr) {
            // --help, --version and --tracks are only taken as the first argument; anywhere else
            // they are called unexpected rather than unknown.
            const bool known =
                argument == "--help" || argument == "--version" || argument == "--tracks";
            return refused(known ? "drive: unexpected argument '" + printable(argv[at]) + "'"
                                 : "drive: unknown argument '" + printable(argv[at]) +
                                       "' (try drive --help)");
        }
        // A second file option is refused even when it repeats the first: "--record a --record b"
        // gives "--record cannot come with --record".
        if (!fileOption.empty()) {
            return refused("drive: " + std::string(matched) + " cannot come with " + fileOption);
        }
        fileOption = matched;
        command.file = optionValue(argc, argv, index, matched);
        if (command.file.empty()) {
            return refused("drive: " + fileOption + " needs a FILE (try drive --help)");
        }
        // Without a file option the action stays play, with or without --track.
        command.action = fileOption == "--record"   ? CommandLineAction::record
                         : fileOption == "--replay" ? CommandLineAction::replay
                                                    : CommandLineAction::verify;
    }
    // Checked after the loop because --track may come before or after --replay or --verify.
    if (trackGiven && (command.action == CommandLineAction::replay ||
                       command.action == CommandLineAction::verify)) {
        return refused("drive: " + fileOption +
                       " takes the track its recording names, not --track");
    }
    return command;
}

int answerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err) {
    // A refusal goes to err only and returns 2 before out is flushed or checked.
    if (command.action == CommandLineAction::refuse) {
        std::fprintf(err, "%s\n", command.refusal.c_str());
        return 2;
    }
    if (command.action == CommandLineAction::showHelp) {
        std::fputs(helpUsage, out);
        std::fputs(keyGuideHelp().c_str(), out);
        std::fputs(helpOptions, out);
    } else if (command.action == CommandLineAction::showVersion) {
        // DRIVE_VERSION is joined to the literals at compile time, so it must expand to a string
        // literal; the #error above stops a build that lacks it.
        std::fputs("drive " DRIVE_VERSION "\n", out);
    }
    // A full disk or a closed pipe is a failure to answer, not a success.
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fprintf(err, "drive: cannot write the answer: %s\n", std::strerror(errno));
        return 1;
    }
    // listTracks, play, record, replay and verify print nothing here, so they also get 0 once out
    // flushes.
    return 0;
}
