#include "app/program.h"

#include "app/gl_window.h"
#include "app/shell_state.h"

int runProgram(Platform& platform, const SceneCalls& scene) {
    shell.platform = &platform;
    shell.scene = scene;
    if (platform.messageBox(fullscreenQuestionText, fullscreenQuestionTitle,
                            MB_YESNO | MB_ICONQUESTION) == IDNO) {
        shell.fullscreen = false;
    }
    if (!openGLWindow(windowCaption, 800, 600, 32, shell.fullscreen)) {
        return shell.windowedDeclined ? exitSuccess : exitFailure;
    }
    platform.raisePriority();

    Message message;
    while (platform.getMessage(message)) {
        platform.translateMessage(message);
        platform.dispatchMessage(message);
    }
    closeGLWindow();
    return static_cast<int>(message.wParam);
}
