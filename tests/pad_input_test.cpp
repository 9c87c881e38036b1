// The pads through the window's frame tick: their keys merge with the keyboard's, several
// pads drive together, a pad pulled out lets go of what it held, a camera press lasts one
// frame, and a held Back ends the drive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input/input_state.h"
#include "app/input/pad_polling.h"
#include "common/camera_mode.h"
#include "common/key_table.h"
#include "support/window_proc_fixture.h"

namespace {

class PadInputTest : public WindowProcFixture {
  protected:
    PadState& pad(int slot) {
        platform.pads[slot].connected = true;
        return platform.pads[slot];
    }
    int quits() const {
        int count = 0;
        for (const std::string& call : platform.calls) {
            count += call == "postQuitMessage 0";
        }
        return count;
    }
};

TEST_F(PadInputTest, AKeyIsHeldWhileTheKeyboardOrAPadHoldsIt) {
    enum Step { KeyDown, KeyUp, PadPress, PadRelease, PadUnplug };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool upHeld;
    };
    const Case cases[] = {
        {"pad alone", {PadPress}, true},
        {"pad pressed and let go", {PadPress, PadRelease}, false},
        {"both, pad lets go", {KeyDown, PadPress, PadRelease}, true},
        {"both, keyboard lets go", {PadPress, KeyDown, KeyUp}, true},
        {"both, pad pulled out", {KeyDown, PadPress, PadUnplug}, true},
        {"both, both let go", {KeyDown, PadPress, KeyUp, PadRelease}, false},
        {"pad pressed, pulled out", {PadPress, PadUnplug}, false},
        {"keyboard released while the pad was out", {PadPress, KeyDown, PadUnplug, KeyUp}, false},
    };
    for (const Case& c : cases) {
        resetInput();
        platform.pads = PadSlots{};
        for (const Step step : c.steps) {
            switch (step) {
                case KeyDown:
                    send(WM_KEYDOWN, VK_UP);
                    break;
                case KeyUp:
                    send(WM_KEYUP, VK_UP);
                    break;
                case PadPress:
                    pad(2).buttons[PadA] = true;
                    tick();
                    break;
                case PadRelease:
                    pad(2).buttons[PadA] = false;
                    tick();
                    break;
                case PadUnplug:
                    platform.pads[2] = PadState{};  // still pressed as it goes
                    tick();
                    break;
            }
        }
        EXPECT_EQ(keyStates[VK_UP], c.upHeld) << c.what;
    }
}

TEST_F(PadInputTest, AnyPadDrivesAndOnePulledOutReleasesAllItHeld) {
    pad(0).buttons[PadA] = true;
    pad(0).leftStickX = -1.0f;
    pad(3).buttons[PadDpadLeft] = true;
    pad(3).leftTrigger = 1.0f;
    tick();
    EXPECT_TRUE(keyStates[VK_UP]);
    EXPECT_TRUE(keyStates[VK_LEFT]);
    EXPECT_TRUE(keyStates[VK_DOWN]);

    platform.pads[0] = PadState{};
    tick();
    EXPECT_FALSE(keyStates[VK_UP]);
    EXPECT_TRUE(keyStates[VK_LEFT]);  // the other pad still steers left
    EXPECT_TRUE(keyStates[VK_DOWN]);

    platform.pads[3] = PadState{};
    tick();
    int heldKeys = 0;
    for (const bool key : keyStates) {
        heldKeys += key;
    }
    EXPECT_EQ(heldKeys, 0);
}

TEST_F(PadInputTest, ACameraPressHoldsItsKeyForTheNextFrameOnly) {
    cameraMode = Overview;
    pad(1).buttons[PadRightShoulder] = true;
    tick();
    EXPECT_TRUE(keyStates[VK_F4]);
    cameraMode = HeadingUp;  // what that frame does with F4
    tick();
    EXPECT_FALSE(keyStates[VK_F4]);
    EXPECT_FALSE(keyStates[VK_F1]);

    // A key the keyboard holds stays held after the pad's one frame.
    send(WM_KEYDOWN, VK_F1);
    pad(1).buttons[PadRightShoulder] = false;
    tick();
    pad(1).buttons[PadRightShoulder] = true;
    tick();
    tick();
    EXPECT_TRUE(keyStates[VK_F1]);
}

TEST_F(PadInputTest, BackHeldAboutOneSecondEndsTheDriveLikeF12) {
    pad(0).buttons[PadBack] = true;
    for (int frame = 1; frame < endDriveHoldTicks; ++frame) {
        tick();
    }
    EXPECT_EQ(quits(), 0);

    // Minimised, no frame runs and the pads are not read: the hold does not go on.
    send(WM_ACTIVATE, WParam{1} << 16);
    tick();
    EXPECT_EQ(quits(), 0);
    send(WM_ACTIVATE, WA_ACTIVE);
    tick();
    EXPECT_EQ(quits(), 1);
    // That tick's frame is still drawn, as after a key-down of F12.
    const std::vector<std::string> last(platform.calls.end() - 3, platform.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"postQuitMessage 0", "drawFrame", "swapBuffers dc"}));
}

}  // namespace
