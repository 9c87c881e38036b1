// The program on SDL2: video, and game pads where there are any; no sound.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>

#include "app/command_line.h"
#include "app/program.h"
#include "app/sdl/sdl_platform.h"
#include "app/sys/x11_errors.h"
#include "replay/drive_session.h"
#include "scene/frame.h"
#include "scene/render_setup.h"
#include "track/track_map.h"

int main(int argc, char* argv[]) {
    // --help, --version and refused command lines are answered before any window exists.
    const CommandLine command = readCommandLine(argc, argv);
    bool (*frame)() = drawFrame;
    switch (command.action) {
        case CommandLineAction::play:
            break;
        case CommandLineAction::record:
        case CommandLineAction::replay:
        case CommandLineAction::verify: {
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
            return answerCommandLine(command, stdout, stderr);
    }
    SDL_SetMainReady();
    tolerateLateWakeups();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "drive: cannot open the display: %s\n", SDL_GetError());
        return 1;
    }
    // Game pads where SDL can reach them; without them the keyboard alone plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The screen saver stays off while the game runs.
    SDL_DisableScreenSaver();
    int exitCode = 0;
    {
        SdlPlatform platform;
        exitCode = runProgram(platform, {resizeView, initRenderState, frame});
    }
    finishRecording();
    SDL_Quit();
    return exitCode;
}
