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
        case CommandLineAction::verify:
            connectStartingConsole();
            return verifyRecordingFile(command.file, stdout, stderr);
        case CommandLineAction::replay: {
            connectStartingConsole();
            Recording recording;
            if (!loadRecording(command.file, recording, stderr)) {
                return 2;
            }
            startReplay(recording, stderr);
            frame = drawReplayedFrame;
            break;
        }
        case CommandLineAction::record:
            connectStartingConsole();
            startRecording(command.file, false, builtInTrackMap(), stderr);
            frame = drawRecordedFrame;
            break;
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
