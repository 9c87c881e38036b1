// The window procedure fed messages directly: pacing, activation, size, the key table and
// the quit paths, and which messages reach the default handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/key_table.h"
#include "sound/sound_channel.h"
#include "support/window_proc_fixture.h"

namespace {

using WindowProcTest = WindowProcFixture;

// The pacing is the call stream itself: the first tick 16 ms after creation, then every tick
// re-arms at 15 ms before it draws, and draws only while active. A timer that cannot be set
// refuses the creation, or ends the drive with a box and exit code 1.
TEST_F(WindowProcTest, TheTimerPacesTheFramesAndItsFailureIsNeverSilent) {
    struct Case {
        const char* name;
        const char* failing;  // "" for none
        bool active;
        std::uint32_t message;
        LResult result;
        std::vector<std::string> calls;
    };
    const std::string box =
        std::string("messageBox ") + timerStoppedTitle + ": " + timerStoppedText;
    const Case cases[] = {
        {"creation", "", true, WM_CREATE, 0, {"setTimer window 1 16"}},
        {"creation without a timer", "setTimer", true, WM_CREATE, -1, {"setTimer window 1 16"}},
        {"tick",
         "",
         true,
         WM_TIMER,
         0,
         {"killTimer window 1", "setTimer window 1 15", "drawFrame", "swapBuffers dc"}},
        {"tick while minimised",
         "",
         false,
         WM_TIMER,
         0,
         {"killTimer window 1", "setTimer window 1 15"}},
        {"tick that cannot re-arm",
         "setTimer",
         true,
         WM_TIMER,
         0,
         {"killTimer window 1", "setTimer window 1 15", box, "postQuitMessage 1"}},
    };
    for (const Case& c : cases) {
        platform.calls.clear();
        platform.failing = {c.failing};
        shell.active = c.active;
        EXPECT_EQ(send(c.message, 99), c.result) << c.name;
        EXPECT_EQ(platform.calls, c.calls) << c.name;
    }
}

TEST_F(WindowProcTest, ActivationFollowsTheMinimisedWordOnly) {
    struct Case {
        WParam wParam;
        bool active;
    };
    const Case cases[] = {
        {WA_ACTIVE, true},
        {WA_INACTIVE, true},  // visible without focus keeps drawing
        {WParam{1} << 16 | WA_INACTIVE, false},
        {WParam{1} << 16 | WA_ACTIVE, false},
        {2 /* click-active */, true},
    };
    for (const Case& c : cases) {
        shell.active = !c.active;
        EXPECT_EQ(send(WM_ACTIVATE, c.wParam), 0);
        EXPECT_EQ(shell.active, c.active) << std::hex << c.wParam;
    }
    EXPECT_TRUE(platform.defaultHandled.empty());
}

TEST_F(WindowProcTest, MinimiseStopsFramesAndRestoreResumesThem) {
    send(WM_ACTIVATE, WParam{1} << 16);
    send(WM_TIMER, 1);
    send(WM_ACTIVATE, WA_ACTIVE);
    send(WM_TIMER, 1);
    int frames = 0;
    for (const std::string& call : platform.calls) {
        frames += call == "drawFrame";
    }
    EXPECT_EQ(frames, 1);
}

// M mutes on its press and unmutes on the next; a held M's repeats change nothing. A
// minimised window is silent whatever M says.
TEST_F(WindowProcTest, MTogglesTheSoundAndMinimisingSilencesIt) {
    resetSoundChannel();
    std::string heard;
    const auto listen = [&heard] { heard += currentSoundTargets().audible ? "on " : "off "; };
    send(WM_KEYDOWN, 'M');
    listen();
    send(WM_KEYDOWN, 'M');  // a repeat
    listen();
    send(WM_KEYUP, 'M');
    send(WM_KEYDOWN, 'M');
    listen();
    send(WM_KEYUP, 'M');
    send(WM_ACTIVATE, WParam{1} << 16);
    listen();
    send(WM_ACTIVATE, WA_ACTIVE);
    listen();
    EXPECT_EQ(heard, "off off on off on ");
    resetSoundChannel();
}

TEST_F(WindowProcTest, SizePassesTheClientSizeOnHeightZeroIncluded) {
    EXPECT_EQ(send(WM_SIZE, 0, makeLParam(1024, 768)), 0);
    EXPECT_EQ(send(WM_SIZE, 0, makeLParam(640, 0)), 0);
    const std::vector<std::string> expected = {"resizeView 1024 768", "resizeView 640 0"};
    EXPECT_EQ(platform.calls, expected);
}

TEST_F(WindowProcTest, KeysWriteTheTableAndOutOfRangeCodesAreIgnored) {
    EXPECT_EQ(send(WM_KEYDOWN, VK_UP), 0);
    EXPECT_TRUE(keyStates[VK_UP]);
    send(WM_KEYDOWN, VK_UP);  // a repeat leaves it set
    EXPECT_TRUE(keyStates[VK_UP]);
    EXPECT_EQ(send(WM_KEYUP, VK_UP), 0);
    EXPECT_FALSE(keyStates[VK_UP]);
    send(WM_KEYDOWN, 0xFF);
    EXPECT_TRUE(keyStates[0xFF]);

    for (const WParam code : {WParam{256}, WParam{0x1FF}, ~WParam{0}}) {
        send(WM_KEYDOWN, code);
        send(WM_KEYUP, code);
    }
    int held = 0;
    for (const bool state : keyStates) {
        held += state;
    }
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(platform.defaultHandled.empty());
    EXPECT_EQ(platform.indexOf("postQuitMessage"), -1);
}

TEST_F(WindowProcTest, AnyKeyDownWhileF12IsHeldQuits) {
    send(WM_KEYDOWN, VK_F12);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"postQuitMessage 0"});

    platform.calls.clear();
    send(WM_KEYUP, VK_LEFT);
    EXPECT_TRUE(platform.calls.empty());
    send(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"postQuitMessage 0"});

    platform.calls.clear();
    send(WM_KEYUP, VK_F12);
    send(WM_KEYDOWN, VK_LEFT);
    EXPECT_TRUE(platform.calls.empty());
}

TEST_F(WindowProcTest, CloseQuitsWithoutDestroyingTheWindow) {
    EXPECT_EQ(send(WM_CLOSE), 0);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"postQuitMessage 0"});
}

TEST_F(WindowProcTest, OnlyScreenSaverAndMonitorPowerAreRefused) {
    EXPECT_EQ(send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
    EXPECT_EQ(send(WM_SYSCOMMAND, SC_MONITORPOWER, 2), 0);
    EXPECT_TRUE(platform.defaultHandled.empty());

    const WParam closeCommand = 0xF060;
    EXPECT_EQ(send(WM_SYSCOMMAND, closeCommand), platform.defaultResult);
    EXPECT_EQ(send(WM_SYSCOMMAND, SC_SCREENSAVE | 1), platform.defaultResult);
    ASSERT_EQ(platform.defaultHandled.size(), 2u);
    EXPECT_EQ(platform.defaultHandled[0].wParam, closeCommand);
}

TEST_F(WindowProcTest, OtherMessagesGetTheDefaultHandlingUntouched) {
    const std::uint32_t paint = 0x000F;
    EXPECT_EQ(send(paint, 3, 4), platform.defaultResult);
    // Keys with Alt held are system keys: they never reach the table.
    EXPECT_EQ(send(WM_SYSKEYDOWN, VK_F12), platform.defaultResult);
    EXPECT_FALSE(keyStates[VK_F12]);
    ASSERT_EQ(platform.defaultHandled.size(), 2u);
    EXPECT_EQ(platform.defaultHandled[0].message, paint);
    EXPECT_EQ(platform.defaultHandled[0].wParam, 3u);
    EXPECT_EQ(platform.defaultHandled[0].lParam, 4);
    EXPECT_EQ(platform.indexOf("postQuitMessage"), -1);
}

}  // namespace
