// The Windows program's entry point: the shell's program on the Win32 platform.
#include "app/program.h"
#include "app/win32/win32_platform.h"
#include "app/win32/win32_wasapi_sound.h"
#include "scene/frame.h"
#include "scene/render_setup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The sound plays from before the first frame to after the last; without a device the
    // game plays on silent.
    Win32WasapiSound sound(stderr);
    Win32Platform platform;
    return runProgram(platform, {resizeView, initRenderState, drawFrame});
}
