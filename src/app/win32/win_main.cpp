// The Windows program's entry point: the shell's program on the Win32 platform, or the answer
// to its command line.
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/program.h"
#include "app/win32/win32_console.h"
#include "app/win32/win32_platform.h"
#include "replay/drive_session.h"
#include "scene/frame.h"
#include "scene/render_setup.h"
#include "track/track_map.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The C runtime's arguments, split from the command line as every Windows program's are.
    const CommandLine command = readCommandLine(__argc, __argv);
    bool (*frame)() = drawFrame;
    switch (command.action) {
        case CommandLineAction::play:
            break;
        case CommandLineAction::record:
        case CommandLineAction::replay:
        case CommandLineAction::verify: {
            connectStartingConsole();
            const RecordingOption option =
                command.action == CommandLineAction::record   ? RecordingOption::record
                : command.action == CommandLineAction::replay ? RecordingOption::replay
                                                              : RecordingOption::verify;
            const int exitCode = prepareRecordingOption(option, command.file, builtInTrackMap(),
                                                        stdout, stderr, frame);
            if (exitCode >= 0) {
                return exitCode;
            }
            break;
        }
        default:
            connectStartingConsole();
            return answerCommandLine(command, stdout, stderr);
    }
    int exitCode;
    {
        Win32Platform platform;
        exitCode = runProgram(platform, {resizeView, initRenderState, frame});
    }
    finishRecording();
    return exitCode;
}
