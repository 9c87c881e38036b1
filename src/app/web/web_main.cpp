// The program in a web page: the shell's own start, tick and end, called as the browser allows.
// The entry cannot block on a question, so the questions come first, each from the page
// event that ends the one before: the start question, then (on Yes) the fullscreen request
// made from the same click, then (if the browser refused) the windowed-mode offer. The shell
// then starts as on every platform, its boxes taking the answers already given; each turn of
// the browser's main loop runs its tick, and the tick that brings the quit ends it.
#include <emscripten/emscripten.h>

#include <cstdio>

#include "app/gl_window.h"
#include "app/input/touch_controls.h"
#include "app/program.h"
#include "app/shell_state.h"
#include "app/web/web_page.h"
#include "app/web/web_platform.h"
#include "app/web/web_recordings.h"
#include "common/window_size.h"
#include "replay/drive_session.h"
#include "scene/drive.h"
#include "scene/render_setup.h"
#include "track/track_map.h"

namespace {

enum Question : int { FullscreenQuestion = 1, WindowedOffer = 2 };

// The page's one platform: the browser's calls into the game find it here.
WebPlatform platform;

void endDrive(int exitCode) {
    finishRecording();
    releaseTouchControls();
    endProgram();
    webPageDriveEnded(exitCode);
}

// The context the browser gave back, set up as the window's was; the drive goes on as it was
// (the random generator is not seeded again).
void restoreScene() {
    shell.scene.resizeView(windowWidth, windowHeight);
    restoreRenderState();
}

void tick() {
    int exitCode = exitSuccess;
    if (!runProgramTick(platform, exitCode)) {
        endDrive(exitCode);
    }
}

void startDrive() {
    const int exitCode = startProgram(platform, shell.scene);
    if (exitCode != programRunning) {
        webPageDriveEnded(exitCode);
    }
}

}  // namespace

const WebPlatform& pagePlatform() {
    return platform;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void webDialogAnswered(int question, int answer) {
    // The shell asks the same questions again when it starts; these are its answers.
    platform.queueAnswer(answer);
    if (question == FullscreenQuestion) {
        if (answer == IDNO) {
            startDrive();
        } else {
            webPageRequestFullscreen();
        }
    } else if (question == WindowedOffer) {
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

// Lets go of every key the page heard held, when it may not hear them come up: it lost the
// focus, or was frozen or put away in the browser's back-forward cache.
EMSCRIPTEN_KEEPALIVE void webReleaseKeys() {
    platform.releaseKeys();
}

}  // extern "C"

int main() {
    // Every drive is recorded in memory, for "Save this drive" when it ends; unless the page
    // chose a recording to watch.
    const bool replayChosen = replayChosenByPage();
    if (!replayChosen) {
        startRecording("", true, drivenTrackMap(), stderr);
    }
    shell.scene = {resizeView, initRenderState,
                   replayChosen ? drawReplayedFrame : drawRecordedFrame};
    platform.setTickHandler(tick);
    platform.setRestoreHandler(restoreScene);
    webPageAsk(FullscreenQuestion, fullscreenQuestionText, fullscreenQuestionTitle);
    return 0;
}
