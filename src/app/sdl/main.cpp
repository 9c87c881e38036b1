// The program on SDL2: video, sound where there is a device, and game pads where there are any.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "app/command_line.h"
#include "app/program.h"
#include "app/sdl/sdl_audio.h"
#include "app/sdl/sdl_platform.h"
#include "app/sys/x11_errors.h"
#include "app/tracks/track_choice.h"
#include "scene/drive.h"
#include "scene/frame.h"
#include "scene/render_setup.h"

int main(int argc, char* argv[]) {
    // --help, --version and refused command lines are answered before any window exists.
    const CommandLine command = readCommandLine(argc, argv);
    if (command.action == CommandLineAction::listTracks) {
        return listTracks(stdout, stderr);
    }
    if (command.action != CommandLineAction::play) {
        return answerCommandLine(command, stdout, stderr);
    }
    // So is a track that cannot be driven.
    if (!command.track.empty()) {
        TrackFile chosen;
        std::string refusal;
        if (!chooseTrack(command.track, chosen, refusal)) {
            std::fprintf(stderr, "%s\n", refusal.c_str());
            return 2;
        }
        startDrive(chosen.map, static_cast<std::uint32_t>(std::time(nullptr)));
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
        exitCode = runProgram(platform, {resizeView, initRenderState, drawFrame});
    }
    SDL_Quit();
    return exitCode;
}
