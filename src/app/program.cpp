#include "app/program.h"

#include "app/gl_window.h"
#include "app/shell_state.h"

int runProgram(Platform& platform) {
    shell.platform = &platform;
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
