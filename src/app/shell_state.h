// The shell's global state: the platform it runs on, the handles it holds and its flags. The
// program has one window, and the window procedure the platform calls takes no other state.
#pragma once

#include "app/platform.h"
#include "app/scene_calls.h"

struct ShellState {
    Platform* platform = nullptr;
    // The scene the window shows; handed to runProgram.
    SceneCalls scene{};
    // The procedure the window class is registered with: the shell's own, set at the start.
    WindowProcedure windowProcedure = nullptr;
    InstanceHandle instance = nullptr;
    WindowHandle window = nullptr;
    DeviceContext deviceContext = nullptr;
    RenderContext renderContext = nullptr;
    // False while the window is minimised: no frame is drawn then.
    bool active = true;
    // Set while the display runs in the program's own mode (or is asked to).
    bool fullscreen = true;
    // Set when the player answered No to windowed mode after the fullscreen mode failed:
    // the program then stops by choice, not by failure.
    bool windowedDeclined = false;
    // The pixel format asked for; completed with the colour depth at the first creation.
    PixelFormatDescriptor pixelFormat;
    bool pixelFormatCompleted = false;
};

extern ShellState shell;
