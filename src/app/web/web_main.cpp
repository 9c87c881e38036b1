// The program in a web page: the shell's own start, tick and end, called as the browser allows.
// The entry cannot block on a question, so the questions come first, each from the page
// event that ends the one before: the start question, then (on Yes) the fullscreen request
// made from the same click, then (if the browser refused) the windowed-mode offer. The shell
// then starts as on every platform, its boxes taking the answers already given; each turn of
// the browser's main loop runs its tick, and the tick that brings the quit ends it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/gl_window.h"
#include "app/input/touch_controls.h"
#include "app/program.h"
#include "app/shell_state.h"
#include "app/web/web_page.h"
#include "app/web/web_platform.h"
#include "common/window_size.h"
#include "replay/drive_session.h"
#include "scene/drive.h"
#include "scene/render_setup.h"
#include "track/track_map.h"

namespace {

enum Question : int { FullscreenQuestion = 1, WindowedOffer = 2 };

WebPlatform platform;

// The page's recording: the drive played, kept in memory for "Save this drive"; or the
// recording the player chose to watch, sent in a byte at a time.
std::vector<std::uint8_t> chosenRecording;
std::string chosenRecordingError;
long chosenRecordingCutAfter = -1;  // the ticks a chosen recording cut short holds
bool replayChosen = false;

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

// The recording of the drive (complete once the drive has ended): its size, and its bytes
// one at a time, so the page needs nothing of the module's memory.
EMSCRIPTEN_KEEPALIVE int webRecordingSize() {
    return static_cast<int>(recordedBytes().size());
}

EMSCRIPTEN_KEEPALIVE int webRecordingByte(int index) {
    const std::vector<std::uint8_t>& bytes = recordedBytes();
    return index >= 0 && static_cast<std::size_t>(index) < bytes.size() ? bytes[index] : -1;
}

// A recording chosen on the page: cleared, filled a byte at a time, then checked (false with
// webChosenRecordingError() naming what and where) and, when `play` is set, played from the
// drive's next frame instead of the keys.
EMSCRIPTEN_KEEPALIVE void webChosenRecordingClear() {
    chosenRecording.clear();
}

EMSCRIPTEN_KEEPALIVE void webChosenRecordingAdd(int byte) {
    chosenRecording.push_back(static_cast<std::uint8_t>(byte));
}

EMSCRIPTEN_KEEPALIVE int webChosenRecordingUse(int play) {
    Recording recording;
    RecordingError error;
    if (!readRecording(chosenRecording.data(), chosenRecording.size(), recording, error)) {
        chosenRecordingError = "byte " + std::to_string(error.offset) + ": " + error.what;
        return 0;
    }
    chosenRecordingCutAfter =
        recordingCutShort(recording) ? static_cast<long>(recording.keys.size()) : -1;
    if (play) {
        // Chosen before the program's entry has run: the entry then leaves it in place.
        replayChosen = true;
        startReplay(recording, stderr);
        shell.scene.drawFrame = drawReplayedFrame;
    }
    return 1;
}

// The last chosen recording's error, a character at a time; -1 past its end.
EMSCRIPTEN_KEEPALIVE int webChosenRecordingErrorChar(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < chosenRecordingError.size()
               ? static_cast<unsigned char>(chosenRecordingError[index])
               : -1;
}

// The number of ticks the last chosen recording holds when it was cut short (it has no end),
// or -1 when it is whole or of the format without an end.
EMSCRIPTEN_KEEPALIVE double webChosenRecordingCutAfter() {
    return static_cast<double>(chosenRecordingCutAfter);
}

// Whether a recording being watched has played to its end, for the page's tests.
EMSCRIPTEN_KEEPALIVE int webReplayEnded() {
    return replayEnded() ? 1 : 0;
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

// Frames drawn so far, for the page's own checks and measurements.
EMSCRIPTEN_KEEPALIVE double webFramesDrawn() {
    return static_cast<double>(platform.framesDrawn());
}

// Timer ticks so far, drawn or not: how the page's checks know time has passed for the game.
EMSCRIPTEN_KEEPALIVE double webTicksDelivered() {
    return static_cast<double>(platform.ticksDelivered());
}

}  // extern "C"

int main() {
    // Every drive is recorded in memory, for "Save this drive" when it ends; unless the page
    // chose a recording to watch.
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
