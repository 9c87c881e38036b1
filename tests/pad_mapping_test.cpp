// One pad's controls as keys: sticks and triggers against their thresholds, buttons, camera
// stepping round the four cameras, and the held Back that ends the drive.
#include "app/input/pad_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

PadState connectedPad() {
    PadState pad;
    pad.connected = true;
    return pad;
}

// The held keys among the ones a pad can hold, as text: "L R U D 1 2 3 4".
std::string held(const KeySet& keys) {
    const struct {
        int key;
        const char* name;
    } named[] = {{VK_LEFT, "L"}, {VK_RIGHT, "R"}, {VK_UP, "U"}, {VK_DOWN, "D"},
                 {VK_F1, "1"},   {VK_F2, "2"},    {VK_F3, "3"}, {VK_F4, "4"}};
    std::string text;
    std::size_t count = 0;
    for (const auto& entry : named) {
        if (keys[entry.key]) {
            text += text.empty() ? "" : " ";
            text += entry.name;
            ++count;
        }
    }
    return count == keys.count() ? text : text + " and others";
}

TEST(PadMapping, OneTickOfSticksTriggersAndButtons) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float stickX;
        float leftTrigger;
        float rightTrigger;
        std::initializer_list<PadButton> buttons;
        const char* keys;
    };
    const Case cases[] = {
        {"nothing", 0.0f, 0.0f, 0.0f, {}, ""},
        {"stick inside the dead zone", 0.35f, 0.0f, 0.0f, {}, ""},
        {"stick inside the dead zone, left", -0.35f, 0.0f, 0.0f, {}, ""},
        {"stick just past it, right", std::nextafter(0.35f, 1.0f), 0.0f, 0.0f, {}, "R"},
        {"stick just past it, left", std::nextafter(-0.35f, -1.0f), 0.0f, 0.0f, {}, "L"},
        {"stick all the way left", -1.0f, 0.0f, 0.0f, {}, "L"},
        {"right trigger at its threshold", 0.0f, 0.0f, 0.30f, {}, ""},
        {"right trigger past it", 0.0f, 0.0f, 0.31f, {}, "U"},
        {"left trigger past it", 0.0f, 0.31f, 0.0f, {}, "D"},
        {"both triggers", 0.0f, 1.0f, 1.0f, {}, "U D"},
        {"A and B", 0.0f, 0.0f, 0.0f, {PadA, PadB}, "U D"},
        {"D-pad left and right", 0.0f, 0.0f, 0.0f, {PadDpadLeft, PadDpadRight}, "L R"},
        {"D-pad and stick the same way", -1.0f, 0.0f, 0.0f, {PadDpadLeft}, "L"},
        {"D-pad and stick opposite ways", 1.0f, 0.0f, 0.0f, {PadDpadLeft}, "L R"},
        {"A with the right trigger", 0.0f, 0.0f, 1.0f, {PadA}, "U"},
        {"Back alone holds no key", 0.0f, 0.0f, 0.0f, {PadBack}, ""},
        {"readings that are not numbers", nan, nan, nan, {}, ""},
    };
    for (const Case& c : cases) {
        PadState pad = connectedPad();
        pad.leftStickX = c.stickX;
        pad.leftTrigger = c.leftTrigger;
        pad.rightTrigger = c.rightTrigger;
        for (const PadButton button : c.buttons) {
            pad.buttons[button] = true;
        }
        PadMemory memory;
        const PadControls controls = mapPad(pad, memory, 0);
        EXPECT_EQ(held(controls.keys), c.keys) << c.what;
        EXPECT_FALSE(controls.endDrive) << c.what;

        // The same pad, no longer connected, holds nothing.
        pad.connected = false;
        EXPECT_EQ(held(mapPad(pad, memory, 0).keys), "") << c.what;
    }
}

TEST(PadMapping, ShoulderPressesStepRoundTheCamerasForOneTick) {
    struct Case {
        int mode;
        PadButton shoulder;
        const char* key;
    };
    const Case cases[] = {
        {0, PadRightShoulder, "2"}, {1, PadRightShoulder, "3"}, {2, PadRightShoulder, "4"},
        {3, PadRightShoulder, "1"},  // round to the first
        {0, PadLeftShoulder, "4"},   // round to the last
        {1, PadLeftShoulder, "1"},  {2, PadLeftShoulder, "2"},  {3, PadLeftShoulder, "3"},
        {7, PadRightShoulder, "1"},  // a mode out of range counts as its remainder
        {-1, PadLeftShoulder, "3"},
    };
    for (const Case& c : cases) {
        PadState pad = connectedPad();
        PadMemory memory;
        EXPECT_EQ(held(mapPad(pad, memory, c.mode).keys), "");
        pad.buttons[c.shoulder] = true;
        EXPECT_EQ(held(mapPad(pad, memory, c.mode).keys), c.key) << c.mode << " " << c.shoulder;
        // Held on, it does not step again; let go and pressed again, it does.
        EXPECT_EQ(held(mapPad(pad, memory, c.mode).keys), "");
        pad.buttons[c.shoulder] = false;
        EXPECT_EQ(held(mapPad(pad, memory, c.mode).keys), "");
        pad.buttons[c.shoulder] = true;
        EXPECT_EQ(held(mapPad(pad, memory, c.mode).keys), c.key);
    }
}

TEST(PadMapping, CameraStepsReachEveryCameraAndBothShouldersTogetherCancel) {
    PadState pad = connectedPad();
    PadMemory memory;
    int mode = 0;
    std::string seen;
    for (int press = 0; press < 8; ++press) {
        pad.buttons[PadRightShoulder] = press % 2 == 0;
        const KeySet keys = mapPad(pad, memory, mode).keys;
        for (int camera = 0; camera < 4; ++camera) {
            if (keys[VK_F1 + camera]) {
                mode = camera;  // as the frame does with the F key
                seen += std::to_string(camera);
            }
        }
    }
    EXPECT_EQ(seen, "1230");

    pad.buttons[PadRightShoulder] = false;
    mapPad(pad, memory, 0);
    pad.buttons[PadLeftShoulder] = true;
    pad.buttons[PadRightShoulder] = true;
    EXPECT_EQ(held(mapPad(pad, memory, 0).keys), "");
}

// Y toggles the sound on its press only: held, it does not flip again; it holds no key.
TEST(PadMapping, YTogglesTheSoundOncePerPress) {
    PadState pad = connectedPad();
    PadMemory memory;
    std::string toggles;
    for (const bool y : {false, true, true, true, false, true, false}) {
        pad.buttons[PadY] = y;
        const PadControls controls = mapPad(pad, memory, 0);
        EXPECT_EQ(held(controls.keys), "");
        toggles += controls.toggleSound ? "T" : ".";
    }
    EXPECT_EQ(toggles, ".T...T.");
}

TEST(PadMapping, BackEndsTheDriveOnlyWhenHeldAboutOneSecond) {
    PadState pad = connectedPad();
    PadMemory memory;
    auto holdBack = [&](int ticks) {
        int ends = 0;
        pad.buttons[PadBack] = true;
        for (int tick = 0; tick < ticks; ++tick) {
            ends += mapPad(pad, memory, 0).endDrive;
        }
        return ends;
    };
    auto release = [&] {
        pad.buttons[PadBack] = false;
        EXPECT_FALSE(mapPad(pad, memory, 0).endDrive);
    };

    // Short presses, even many in a row, never add up.
    for (int press = 0; press < 5; ++press) {
        EXPECT_EQ(holdBack(endDriveHoldTicks - 1), 0);
        release();
    }
    // Unplugging forgets a hold too.
    EXPECT_EQ(holdBack(endDriveHoldTicks - 1), 0);
    pad.connected = false;
    mapPad(pad, memory, 0);
    pad.connected = true;
    EXPECT_EQ(holdBack(1), 0);
    release();

    // Held long enough, it ends the drive once, on the tick the hold is complete.
    EXPECT_EQ(holdBack(endDriveHoldTicks - 1), 0);
    EXPECT_EQ(holdBack(1), 1);
    EXPECT_EQ(holdBack(10 * endDriveHoldTicks), 0);
}

TEST(PadState, ReadingsBecomeFractionsWithinRange) {
    EXPECT_EQ(stickFraction(-32768), -1.0f);
    EXPECT_EQ(stickFraction(-32767), -1.0f);
    EXPECT_EQ(stickFraction(0), 0.0f);
    EXPECT_EQ(stickFraction(32767), 1.0f);
    EXPECT_EQ(triggerFraction(0, 255), 0.0f);
    EXPECT_EQ(triggerFraction(255, 255), 1.0f);
    EXPECT_EQ(triggerFraction(-5, 255), 0.0f);
    EXPECT_EQ(triggerFraction(40000, 32767), 1.0f);
    EXPECT_EQ(triggerFraction(10, 0), 0.0f);

    PadState pad;
    for (const int button : {-1, static_cast<int>(padButtonCount), 1000}) {
        setPadButton(pad, button, true);  // ignored
    }
    setPadButton(pad, PadB, true);
    int heldButtons = 0;
    for (const bool button : pad.buttons) {
        heldButtons += button;
    }
    EXPECT_EQ(heldButtons, 1);
    EXPECT_TRUE(pad.buttons[PadB]);
}

}  // namespace
