#include "app/command_line.h"

#include <cerrno>
#include <cstring>
#include <utility>

#ifndef DRIVE_VERSION
#error "DRIVE_VERSION must name the program's version"
#endif

namespace {

constexpr const char* helpText =
    "Usage: drive [--help | --version | --record FILE | --replay FILE | --verify FILE]\n"
    "A small 3D driving toy: steer a car round a winding walled track.\n"
    "\n"
    "Keys:\n"
    "  Up           accelerate\n"
    "  Down         ease off the throttle (there is no reverse)\n"
    "  Left, Right  steer\n"
    "  F1 to F4     cameras: follow, chase, overview, heading-up\n"
    "  F12          quit (so does closing the window)\n"
    "\n"
    "Game pad:\n"
    "  A or right trigger            accelerate\n"
    "  B or left trigger             ease off\n"
    "  D-pad or left stick           steer\n"
    "  right/left shoulder button    next/previous camera\n"
    "  Back held about one second    quit\n"
    "\n"
    "Options:\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --record FILE   play, recording the drive into FILE as it goes\n"
    "  --replay FILE   watch a recorded drive (F1 to F4 still switch the camera)\n"
    "  --verify FILE   replay a recording with no window and say whether it is the\n"
    "                  same drive (exit code 0), where it first differs (1), or what\n"
    "                  is wrong with the file (2)\n";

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

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[]) {
    if (argc <= 1) {
        return CommandLine{};
    }
    const std::string first = argv[1];
    CommandLineAction action;
    if (first == "--record" || first == "--replay" || first == "--verify") {
        if (argc < 3 || argv[2][0] == '\0') {
            return refused("drive: " + first + " needs a FILE (try drive --help)");
        }
        if (argc > 3) {
            return refused("drive: unexpected argument '" + printable(argv[3]) + "' after " +
                           first + " FILE");
        }
        action = first == "--record"   ? CommandLineAction::record
                 : first == "--replay" ? CommandLineAction::replay
                                       : CommandLineAction::verify;
        return CommandLine{action, {}, argv[2]};
    }
    if (first == "--help") {
        action = CommandLineAction::showHelp;
    } else if (first == "--version") {
        action = CommandLineAction::showVersion;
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
