// The program from the question to the exit code, on the recording platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell_state.h"
#include "scene/scene_state.h"
#include "support/fake_platform.h"

namespace {

class ShellProgramTest : public ::testing::Test {
  protected:
    Message message(std::uint32_t id, WParam wParam = 0) {
        return Message{FakePlatform::window(), id, wParam, 0};
    }

    FakePlatform platform;
    FakeScene scene{platform};
};

TEST_F(ShellProgramTest, WindowedRunQuitsOnF12WithExitCodeZero) {
    platform.answers = {IDNO};
    platform.queue = {message(WM_TIMER, 1), message(WM_KEYDOWN, VK_F12), message(WM_TIMER, 1)};

    EXPECT_EQ(runProgram(platform), 0);

    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes[0].text, "Would You Like To Run In Fullscreen Mode?");
    EXPECT_EQ(platform.boxes[0].caption, "Start FullScreen?");
    EXPECT_EQ(platform.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.indexOf("changeDisplaySettings"), -1);
    EXPECT_NE(platform.indexOf("createWindowEx OpenGL \"Drive\""), -1);

    // Priority after creation and before the loop; each message translated, then dispatched.
    const int priority = platform.indexOf("raisePriority");
    EXPECT_GT(priority, platform.indexOf("initRenderState"));
    EXPECT_LT(priority, platform.indexOf("getMessage"));
    const int translated = platform.indexOf("translateMessage 113");
    EXPECT_EQ(platform.calls[translated + 1], "dispatchMessage 113");
    EXPECT_EQ(platform.calls[translated + 4], "drawFrame");

    // The quit comes before the tick still queued, and teardown follows the loop.
    EXPECT_EQ(platform.queue.size(), 1u);
    EXPECT_FALSE(platform.ranDry);
    EXPECT_GT(platform.indexOf("unregisterClass"), platform.indexOf("postQuitMessage"));
    EXPECT_TRUE(platform.holdsNothing());
}

TEST_F(ShellProgramTest, ClosingTheWindowEndsWithExitCodeZero) {
    platform.answers = {IDNO};
    platform.queue = {message(WM_CLOSE)};
    EXPECT_EQ(runProgram(platform), 0);
    EXPECT_FALSE(platform.ranDry);
    EXPECT_TRUE(platform.holdsNothing());
}

TEST_F(ShellProgramTest, OnlyNoDeclinesFullscreen) {
    for (const int answer : {IDYES, 0}) {
        FakePlatform fresh;
        FakeScene freshScene{fresh};
        fresh.answers = {answer};
        fresh.queue = {message(WM_CLOSE)};
        EXPECT_EQ(runProgram(fresh), 0);
        EXPECT_NE(fresh.indexOf("changeDisplaySettings 800x600x32"), -1) << answer;
        EXPECT_NE(fresh.indexOf("changeDisplaySettings restore"), -1) << answer;
    }
}

TEST_F(ShellProgramTest, FailedCreationEndsWithExitCodeZeroBeforeTheLoop) {
    platform.answers = {IDNO};
    platform.failing.insert("createContext");
    EXPECT_EQ(runProgram(platform), 0);
    EXPECT_EQ(platform.indexOf("raisePriority"), -1);
    EXPECT_EQ(platform.indexOf("getMessage"), -1);
    EXPECT_EQ(platform.boxes.back().text, "Can't Create A GL Rendering Context.");
    int teardowns = 0;
    for (const std::string& call : platform.calls) {
        teardowns += call.rfind("unregisterClass", 0) == 0;
    }
    EXPECT_EQ(teardowns, 1);
}

TEST_F(ShellProgramTest, ExitCodeIsTheQuitMessagesCode) {
    platform.answers = {IDNO};
    platform.postQuitMessage(3);
    EXPECT_EQ(runProgram(platform), 3);
}

}  // namespace
