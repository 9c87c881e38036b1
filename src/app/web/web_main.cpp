// The program in a web page. The entry cannot block on a question, so start-up runs in
// steps, each from the page event that ends the step before: the start question, then (on
// Yes) the fullscreen request made from the same click, then (if the browser refused) the
// windowed-mode offer. The window is then opened by the shell as on every platform, with the
// answers already given; the browser's main loop runs the frames until the drive ends.
#include <emscripten/emscripten.h>

#include "app/gl_window.h"
#include "app/input/touch_controls.h"
#include "app/program.h"
#include "app/shell_state.h"
#include "app/web/web_page.h"
#include "app/web/web_platform.h"
#include "scene/frame.h"
#include "scene/render_setup.h"

namespace {

enum Question : int { FullscreenQuestion = 1, WindowedOffer = 2 };

WebPlatform platform;

void endDrive(int exitCode) {
    releaseTouchControls();
    closeGLWindow();
    webPageDriveEnded(exitCode);
}

void startDrive() {
    if (!openGLWindow(windowCaption, 800, 600, 32, shell.fullscreen)) {
        webPageDriveEnded(0);
        return;
    }
    platform.raisePriority();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void webDialogAnswered(int question, int answer) {
    if (question == FullscreenQuestion) {
        if (answer == IDNO) {
            shell.fullscreen = false;
            startDrive();
        } else {
            webPageRequestFullscreen();
        }
    } else if (question == WindowedOffer) {
        // The shell asks the same question again when the display change fails; this is
        // its answer.
        platform.queueAnswer(answer);
        startDrive();
    }
}

EMSCRIPTEN_KEEPALIVE void webFullscreenSettled(int granted) {
    if (granted) {
        startDrive();
    } else {
        webPageAsk(WindowedOffer, windowedOfferText, windowedOfferTitle);
    }
}

// The page's "End the drive", once confirmed: the same way out as F12 (a closed window).
EMSCRIPTEN_KEEPALIVE void webEndDrive() {
    platform.postMessage(WM_CLOSE, 0, 0);
}

// Frames drawn so far, for the page's own checks and measurements.
EMSCRIPTEN_KEEPALIVE double webFramesDrawn() {
    return static_cast<double>(platform.framesDrawn());
}

}  // extern "C"

int main() {
    shell.platform = &platform;
    shell.scene = {resizeView, initRenderState, drawFrame};
    platform.setQuitHandler(endDrive);
    webPageAsk(FullscreenQuestion, fullscreenQuestionText, fullscreenQuestionTitle);
    return 0;
}
