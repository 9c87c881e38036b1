#include "app/window_proc.h"

#include "app/exit_codes.h"
#include "app/input/camera_presses.h"
#include "app/input/input_state.h"
#include "app/input/key_guide.h"
#include "app/input/key_sources.h"
#include "app/input/pad_polling.h"
#include "app/input/touch_controls.h"
#include "app/shell_state.h"
#include "common/key_table.h"
#include "sound/sound_channel.h"

LResult windowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    Platform& platform = *shell.platform;
    switch (message) {
        case WM_CREATE:
            // Without its timer the window would stay black for ever: refuse the creation,
            // which the start reports like any other failure.
            return platform.setTimer(window, frameTimerId, firstTickMilliseconds) ? 0 : -1;
        case WM_TIMER:
            platform.killTimer(window, frameTimerId);
            if (!platform.setTimer(window, frameTimerId, tickMilliseconds)) {
                // No tick would ever come again: end the drive rather than freeze on this frame.
                platform.messageBox(timerStoppedText, timerStoppedTitle, MB_OK | MB_ICONSTOP);
                platform.postQuitMessage(exitFailure);
                return 0;
            }
            if (shell.active) {
                // The pads and the touch controls are read just before the frame that uses
                // them. Ending the drive from a pad takes the same way out as F12.
                PadSlots pads;
                platform.readPads(pads);
                if (pollPads(pads, inputState.pads)) {
                    platform.postQuitMessage(0);
                }
                applyTouchControls();
                applyCameraPresses();
                // A frame that drew nothing (a replay past its end) is not shown: the last
                // one stays on the screen.
                if (shell.scene.drawFrame()) {
                    platform.swapBuffers(shell.deviceContext);
                }
            }
            return 0;
        case WM_ACTIVATE:
            // Only minimising stops the frames; a visible window without focus keeps drawing.
            shell.active = highWord(wParam) == 0;
            setSoundPaused(!shell.active);
            return 0;
        case WM_SIZE:
            shell.scene.resizeView(static_cast<int>(lowWord(static_cast<std::uintptr_t>(lParam))),
                                   static_cast<int>(highWord(static_cast<std::uintptr_t>(lParam))));
            return 0;
        case WM_KEYDOWN:
            // M mutes and unmutes on its press; held, it repeats nothing.
            if (wParam == muteKey && !keyStates[muteKey]) {
                toggleSoundMuted();
            }
            // C steps to the next camera on its press, as a pad's right shoulder button does.
            if (wParam == nextCameraKey && !keyStates[nextCameraKey]) {
                pressNextCamera();
            }
            setKeyboardKey(wParam, true);
            if (keyStates[quitKey]) {
                platform.postQuitMessage(0);
            }
            return 0;
        case WM_KEYUP:
            setKeyboardKey(wParam, false);
            return 0;
        case WM_SYSCOMMAND:
            // Keep the screen saver and monitor power-saving from starting while we run.
            if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) {
                return 0;
            }
            break;
        case WM_CLOSE:
            // The window itself goes at teardown, after the loop.
            platform.postQuitMessage(0);
            return 0;
        default:
            break;
    }
    return platform.defWindowProc(window, message, wParam, lParam);
}
