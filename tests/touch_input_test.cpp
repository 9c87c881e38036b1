// The page's touch controls through the window's frame tick: a held control holds its key
// while the keyboard's and the pads' holds merge with it, a tap between two ticks still counts
// for one tick, "Next camera" (the page's Camera control, the keyboard's C) steps round the
// cameras one tick at a time, and letting go of everything leaves nothing held.
#include <gtest/gtest.h>

#include <vector>

#include "app/input/camera_presses.h"
#include "app/input/input_state.h"
#include "app/input/touch_controls.h"
#include "common/camera_mode.h"
#include "common/key_table.h"
#include "support/window_proc_fixture.h"

namespace {

class TouchInputTest : public WindowProcFixture {
  protected:
    static int heldKeys() {
        int count = 0;
        for (const bool key : keyStates) {
            count += key;
        }
        return count;
    }
};

TEST_F(TouchInputTest, AControlHoldsItsKeyFromTheNextTickAndMergesWithTheKeyboard) {
    enum Step { Hold, LetGo, Tap, KeyDown, KeyUp, Tick };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool upHeld;
    };
    const Case cases[] = {
        {"held, before a tick", {Hold}, false},
        {"held", {Hold, Tick}, true},
        {"held, let go", {Hold, Tick, LetGo, Tick}, false},
        {"tapped between two ticks: that tick", {Tap, Tick}, true},
        {"tapped between two ticks: the tick after", {Tap, Tick, Tick}, false},
        {"both, touch lets go", {KeyDown, Hold, Tick, LetGo, Tick}, true},
        {"both, keyboard lets go", {KeyDown, Hold, Tick, KeyUp}, true},
        {"both let go", {KeyDown, Hold, Tick, KeyUp, LetGo, Tick}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Step step : c.steps) {
            switch (step) {
                case Hold:
                    setTouchHolds(TouchAccelerate);
                    break;
                case LetGo:
                    setTouchHolds(0);
                    break;
                case Tap:
                    setTouchHolds(TouchAccelerate);
                    setTouchHolds(0);
                    break;
                case KeyDown:
                    send(WM_KEYDOWN, VK_UP);
                    break;
                case KeyUp:
                    send(WM_KEYUP, VK_UP);
                    break;
                case Tick:
                    tick();
                    break;
            }
        }
        EXPECT_EQ(keyStates[VK_UP], c.upHeld) << c.what;
    }
}

TEST_F(TouchInputTest, SeveralControlsAtOnceAndAllReleased) {
    setTouchHolds(TouchSteerLeft | TouchAccelerate | 0xF0u);  // unknown bits are ignored
    tick();
    EXPECT_TRUE(keyStates[VK_LEFT]);
    EXPECT_TRUE(keyStates[VK_UP]);
    EXPECT_EQ(heldKeys(), 2);

    // A finger slides from one steering control to the other.
    setTouchHolds(TouchSteerRight | TouchAccelerate);
    tick();
    EXPECT_FALSE(keyStates[VK_LEFT]);
    EXPECT_TRUE(keyStates[VK_RIGHT]);

    // Released at once, with a tap still waiting for its tick.
    setTouchHolds(TouchSteerRight | TouchAccelerate | TouchEaseOff);
    pressNextCamera();
    releaseTouchControls();
    EXPECT_EQ(heldKeys(), 0);
    tick();
    EXPECT_EQ(heldKeys(), 0);
}

TEST_F(TouchInputTest, NextCameraStepsRoundTheFourOneTickAtATime) {
    // Two presses before a tick: F2 on the first tick, F3 on the second, then nothing.
    pressNextCamera();
    pressNextCamera();
    tick();
    EXPECT_TRUE(keyStates[VK_F2]);
    cameraMode = Chase;  // what that frame does with F2
    tick();
    EXPECT_FALSE(keyStates[VK_F2]);
    EXPECT_TRUE(keyStates[VK_F3]);
    cameraMode = Overview;
    tick();
    EXPECT_EQ(heldKeys(), 0);

    // Round from the last camera to the first.
    cameraMode = HeadingUp;
    pressNextCamera();
    tick();
    EXPECT_TRUE(keyStates[VK_F1]);
}

TEST_F(TouchInputTest, CStepsToTheNextCameraOnItsPressAsTheCameraControlDoes) {
    enum Step { CDown, CUp, CameraControl, Tick };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> cameraKeys;  // the F key held at each tick, 0 for none
    };
    const Case cases[] = {
        {"a press", {CDown, Tick, Tick}, {VK_F2, 0}},
        {"held, repeating", {CDown, Tick, CDown, CDown, Tick}, {VK_F2, 0}},
        {"pressed twice between ticks", {CDown, CUp, CDown, Tick, Tick, Tick}, {VK_F2, VK_F3, 0}},
        {"with the Camera control", {CDown, CameraControl, Tick, Tick}, {VK_F2, VK_F3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        cameraMode = Follow;
        resetInput();
        std::vector<int> seen;
        for (const Step step : test.steps) {
            if (step == CDown || step == CUp) {
                send(step == CDown ? WM_KEYDOWN : WM_KEYUP, 'C');
            } else if (step == CameraControl) {
                pressNextCamera();
            } else {
                tick();
                int held = 0;
                for (int key = VK_F1; key <= VK_F4; ++key) {
                    held = keyStates[key] ? key : held;
                }
                seen.push_back(held);
                // What the frame does with that key.
                if (held != 0) {
                    cameraMode = held - VK_F1;
                }
            }
        }
        EXPECT_EQ(seen, test.cameraKeys);
    }
    // Letting go of C lets go of no F key: F1 to F4 held on the keyboard stay held.
    send(WM_KEYDOWN, VK_F3);
    send(WM_KEYDOWN, 'C');
    send(WM_KEYUP, 'C');
    tick();
    tick();
    EXPECT_TRUE(keyStates[VK_F3]);
}

}  // namespace
