/*
 * Runs the shell in three steps that share the shell state: startProgram stores the platform and
 * scene calls and opens the window, runProgramTick drains waiting messages until the quit, and
 * endProgram closes the window.
 */
#include "app/program.h"

#include "app/gl_window.h"
#include "app/shell_state.h"
#include "app/window_proc.h"

int startProgram(Platform& platform, const SceneCalls& scene) {
    shell.platform = &platform;
    shell.scene = scene;
    shell.windowProcedure = windowProc;
    // Only an explicit No turns fullscreen off; a Yes, or 0 when no box appears, keeps the shell's
    // current setting.
    if (platform.messageBox(fullscreenQuestionText, fullscreenQuestionTitle,
                            MB_YESNO | MB_ICONQUESTION) == IDNO) {
        shell.fullscreen = false;
    }
    if (!openGLWindow(windowCaption, 800, 600, 32, shell.fullscreen)) {
        return shell.windowedDeclined ? exitSuccess : exitFailure;
    }
    platform.raisePriority();
    return programRunning;
}

bool runProgramTick(Platform& platform, int& exitCode) {
    Message message;
    while (platform.peekMessage(message)) {
        if (message.message == WM_QUIT) {
            exitCode = static_cast<int>(message.wParam);
            return false;
        }
        platform.translateMessage(message);
        platform.dispatchMessage(message);
    }
    return true;
}

void endProgram() {
    closeGLWindow();
}

int runProgram(Platform& platform, const SceneCalls& scene) {
    int exitCode = startProgram(platform, scene);
    if (exitCode != programRunning) {
        return exitCode;
    }
    while (runProgramTick(platform, exitCode)) {
        // Each tick empties the queue, so waiting here sleeps until new input or the timer.
        platform.waitMessage();
    }
    endProgram();
    return exitCode;
}
