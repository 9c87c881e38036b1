// The Windows program's entry point: the shell's program on the Win32 platform.
#include "app/program.h"
#include "app/win32/win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Win32Platform platform;
    return runProgram(platform);
}
