#include "app/command_line.h"

#include <cerrno>
#include <cstring>
#include <utility>

#ifndef DRIVE_VERSION
#error "DRIVE_VERSION must name the program's version"
#endif

namespace {

constexpr const char* helpText =
    "Usage: drive [--help | --version | --tracks | --track NAME|FILE]\n"
    "A small 3D driving toy: steer a car round a winding walled track.\n"
    "\n"
    "Keys:\n"
    "  Up           accelerate\n"
    "  Down         ease off the throttle (there is no reverse)\n"
    "  Left, Right  steer\n"
    "  F1 to F4     cameras: follow, chase, overview, heading-up\n"
    "  M            sound off and on\n"
    "  F12          quit (so does closing the window)\n"
    "\n"
    "Game pad:\n"
    "  A or right trigger            accelerate\n"
    "  B or left trigger             ease off\n"
    "  D-pad or left stick           steer\n"
    "  right/left shoulder button    next/previous camera\n"
    "  Y                             sound off and on\n"
    "  Back held about one second    quit\n"
    "\n"
    "Options:\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --tracks     list the built-in tracks and exit\n"
    "  --track NAME|FILE\n"
    "               drive a built-in track, or the track in a track file\n";

// The argument as it can be shown on one line: control bytes become \xNN.
std::string printable(const char* argument) {
    std::string shown;
    for (const char* c = argument; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += *c;
        }
    }
    return shown;
}

CommandLine refused(std::string reason) {
    return CommandLine{CommandLineAction::refuse, std::move(reason), {}};
}

// --track NAME|FILE and --track=NAME|FILE, alone; the track itself is read later.
CommandLine trackOption(int argc, const char* const argv[]) {
    const std::string first = argv[1];
    const bool joined = first != "--track";
    const int used = joined ? 2 : 3;
    const std::string value = joined ? first.substr(8) : (argc > 2 ? argv[2] : "");
    if (value.empty()) {
        return refused(
            "drive: --track needs a track's name or a file (drive --tracks lists "
            "the names)");
    }
    if (argc > used) {
        return refused("drive: unexpected argument '" + printable(argv[used]) + "' after " +
                       printable(argv[used - 1]));
    }
    return CommandLine{CommandLineAction::play, {}, value};
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[]) {
    if (argc <= 1) {
        return CommandLine{};
    }
    const std::string first = argv[1];
    CommandLineAction action;
    if (first == "--help") {
        action = CommandLineAction::showHelp;
    } else if (first == "--version") {
        action = CommandLineAction::showVersion;
    } else if (first == "--tracks") {
        action = CommandLineAction::listTracks;
    } else if (first == "--track" || first.compare(0, 8, "--track=") == 0) {
        return trackOption(argc, argv);
    } else {
        return refused("drive: unknown argument '" + printable(argv[1]) + "' (try drive --help)");
    }
    if (argc > 2) {
        return refused("drive: unexpected argument '" + printable(argv[2]) + "' after " + first);
    }
    return CommandLine{action, {}, {}};
}

int answerCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err) {
    if (command.action == CommandLineAction::refuse) {
        std::fprintf(err, "%s\n", command.refusal.c_str());
        return 2;
    }
    if (command.action == CommandLineAction::showHelp) {
        std::fputs(helpText, out);
    } else if (command.action == CommandLineAction::showVersion) {
        std::fputs("drive " DRIVE_VERSION "\n", out);
    }
    // A full disk or a closed pipe is a failure to answer, not a success.
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fprintf(err, "drive: cannot write the answer: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
