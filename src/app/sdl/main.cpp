// The program on SDL2: video, sound where there is a device, and game pads where there are any.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "app/command_line.h"
#include "app/options/drive_options.h"
#include "app/program.h"
#include "app/sdl/sdl_audio.h"
#include "app/sdl/sdl_platform.h"
#include "app/sys/x11_errors.h"
#include "replay/drive_session.h"
#include "scene/frame.h"
#include "scene/render_setup.h"
#include "track/track_map.h"

int main(int argc, char* argv[]) {
    // --help, --version and refused command lines are answered before any window exists.
    // So are a track that cannot be driven and a recording verified with no window.
    bool (*frame)() = nullptr;
    const int answered = prepareDrive(readCommandLine(argc, argv), stdout, stderr, frame);
    if (answered >= 0) {
        return answered;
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
        // The sound plays from before the first frame to after the last; without a device the
        // game plays on silent.
        SdlAudio audio(stderr);
        SdlPlatform platform;
        exitCode = runProgram(platform, {resizeView, initRenderState, frame});
    }
    // A recording that could not be written whole turns a good exit into its own code.
    exitCode = finishRecording(exitCode);
    SDL_Quit();
    return exitCode;
}
