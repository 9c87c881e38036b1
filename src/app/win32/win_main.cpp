// The Windows program's entry point: the shell's program on the Win32 platform, or the answer
// to its command line.
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/options/drive_options.h"
#include "app/program.h"
#include "app/win32/win32_console.h"
#include "app/win32/win32_platform.h"
#include "app/win32/win32_wasapi_sound.h"
#include "replay/drive_session.h"
#include "scene/frame.h"
#include "scene/render_setup.h"
#include "track/track_map.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The C runtime's arguments, split from the command line as every Windows program's are.
    // Answers, a track that cannot be driven and --verify end here, on the starting console.
    bool (*frame)() = nullptr;
    const int answered = prepareDrive(readCommandLine(__argc, __argv), stdout, stderr, frame,
                                      connectStartingConsole);
    if (answered >= 0) {
        return answered;
    }
    int exitCode;
    {
        // The sound plays from before the first frame to after the last; without a device the
        // game plays on silent.
        Win32WasapiSound sound(stderr);
        Win32Platform platform;
        exitCode = runProgram(platform, {resizeView, initRenderState, frame});
    }
    // A recording that could not be written whole turns a good exit into its own code.
    exitCode = finishRecording(exitCode);
    return exitCode;
}
