// The program from the question to the exit code, on the recording platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell_state.h"
#include "common/key_table.h"
#include "support/creation_failures.h"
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

    EXPECT_EQ(runProgram(platform, scene.entryPoints), 0);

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
    EXPECT_LT(priority, platform.indexOf("peekMessage"));
    const int translated = platform.indexOf("translateMessage 113");
    EXPECT_EQ(platform.calls[translated + 1], "dispatchMessage 113");
    EXPECT_EQ(platform.calls[translated + 4], "drawFrame");

    // The quit comes before the tick still queued, and teardown follows the loop.
    EXPECT_EQ(platform.queue.size(), 1u);
    EXPECT_FALSE(platform.ranDry);
    EXPECT_GT(platform.indexOf("unregisterClass"), platform.indexOf("postQuitMessage"));
    EXPECT_TRUE(platform.holdsNothing());
}

// How the loop ends decides the exit code; every way out tears everything down.
TEST_F(ShellProgramTest, TheLoopsEndGivesTheExitCode) {
    struct Row {
        const char* name;
        std::vector<Message> queue;
        const char* failing;
        int postedBeforeLoop;  // -1 for none
        int exitCode;
    };
    const Row rows[] = {
        {"closing the window", {message(WM_CLOSE)}, "", -1, 0},
        {"a quit posted with code 3", {}, "", 3, 3},
        // Without its next tick the game would freeze: the drive ends as a failure.
        {"a tick that cannot re-arm the timer",
         {message(WM_TIMER, 1), message(WM_TIMER, 1)},
         "setTimer 15",
         -1,
         1},
    };
    for (const Row& row : rows) {
        FakePlatform fresh;
        FakeScene freshScene{fresh};
        fresh.answers = {IDNO};
        fresh.queue.assign(row.queue.begin(), row.queue.end());
        fresh.failing = {row.failing};
        if (row.postedBeforeLoop >= 0) {
            fresh.postQuitMessage(row.postedBeforeLoop);
        }
        EXPECT_EQ(runProgram(fresh, freshScene.entryPoints), row.exitCode) << row.name;
        EXPECT_FALSE(fresh.ranDry) << row.name;
        EXPECT_TRUE(fresh.holdsNothing()) << row.name;
        EXPECT_EQ(fresh.indexOf("drawFrame"), -1) << row.name;
    }
}

TEST_F(ShellProgramTest, FailedReleasesAreReportedAndTheLoopsExitCodeStays) {
    platform.answers = {IDNO};
    platform.queue = {message(WM_CLOSE)};
    platform.failing = {"destroyWindow", "unregisterClass"};
    EXPECT_EQ(runProgram(platform, scene.entryPoints), 0);
    ASSERT_EQ(platform.boxes.size(), 3u);
    EXPECT_EQ(platform.boxes[1].text, "Could Not Release hWnd.");
    EXPECT_EQ(platform.boxes[2].text, "Could Not Unregister Class.");
}

TEST_F(ShellProgramTest, OnlyNoDeclinesFullscreen) {
    for (const int answer : {IDYES, 0}) {
        FakePlatform fresh;
        FakeScene freshScene{fresh};
        fresh.answers = {answer};
        fresh.queue = {message(WM_CLOSE)};
        EXPECT_EQ(runProgram(fresh, freshScene.entryPoints), 0);
        EXPECT_NE(fresh.indexOf("changeDisplaySettings 800x600x32"), -1) << answer;
        EXPECT_NE(fresh.indexOf("changeDisplaySettings restore"), -1) << answer;
    }
}

int count(const FakePlatform& platform, const std::string& prefix) {
    int found = 0;
    for (const std::string& call : platform.calls) {
        found += call.rfind(prefix, 0) == 0;
    }
    return found;
}

// Fullscreen accepted and the mode change granted, so every later failure also has the
// display to give back before its message.
TEST_F(ShellProgramTest, EveryFailedCreationEndsWithExitCodeOneBeforeTheLoop) {
    for (const CreationFailure& row : creationFailures()) {
        FakePlatform fresh;
        FakeScene freshScene{fresh};
        fresh.answers = {IDYES};
        fresh.failing.insert(row.failingCall);

        EXPECT_EQ(runProgram(fresh, freshScene.entryPoints), 1) << row.failingCall;

        ASSERT_EQ(fresh.boxes.size(), 2u) << row.failingCall;
        EXPECT_EQ(fresh.boxes[1].text, row.text);
        EXPECT_EQ(fresh.indexOf("raisePriority"), -1) << row.failingCall;
        EXPECT_EQ(fresh.indexOf("peekMessage"), -1) << row.failingCall;
        EXPECT_EQ(count(fresh, "unregisterClass"), row.teardownFirst ? 1 : 0) << row.failingCall;
        EXPECT_TRUE(fresh.holdsNothing()) << row.failingCall;
    }
}

// Only the player's No to windowed mode is a chosen end; a question that could not be shown
// (answer 0) leaves the same message but is a failed start.
TEST_F(ShellProgramTest, RefusedModeEndsWithZeroOnlyWhenThePlayerDeclines) {
    const struct {
        int offerAnswer;
        int exitCode;
    } rows[] = {{IDNO, 0}, {0, 1}};
    for (const auto& row : rows) {
        FakePlatform fresh;
        FakeScene freshScene{fresh};
        fresh.answers = {IDYES, row.offerAnswer};
        fresh.failing.insert("changeDisplaySettings");

        EXPECT_EQ(runProgram(fresh, freshScene.entryPoints), row.exitCode) << row.offerAnswer;

        ASSERT_EQ(fresh.boxes.size(), 3u) << row.offerAnswer;
        EXPECT_EQ(fresh.boxes[2].text, "Program Will Now Close.");
        EXPECT_EQ(fresh.indexOf("createWindowEx"), -1) << row.offerAnswer;
        EXPECT_EQ(fresh.indexOf("peekMessage"), -1) << row.offerAnswer;
        EXPECT_FALSE(fresh.displayChanged) << row.offerAnswer;
    }
}

// The page calls the same steps from the browser's loop and never waits: a tick with nothing
// waiting hands nothing on, and a drive stepped through gives the calls and the exit code of
// the same drive run in the loop.
TEST_F(ShellProgramTest, TheSteppedDriveMatchesTheLoopedOne) {
    const std::vector<Message> queues[] = {
        {message(WM_TIMER, 1), message(WM_KEYDOWN, VK_F12), message(WM_TIMER, 1)},
        {message(WM_TIMER, 1), message(WM_CLOSE)},
        {message(WM_TIMER, 1), message(WM_TIMER, 1)},  // the timer cannot be re-armed
    };
    for (const std::vector<Message>& queue : queues) {
        FakePlatform looped;
        int loopedExit = 0;
        {
            FakeScene loopedScene{looped};
            looped.answers = {IDNO};
            looped.queue.assign(queue.begin(), queue.end());
            looped.failing = {queue.size() == 2 && queue[1].message == WM_TIMER ? "setTimer 15"
                                                                                : ""};
            loopedExit = runProgram(looped, loopedScene.entryPoints);
        }

        FakePlatform stepped;
        FakeScene steppedScene{stepped};
        stepped.answers = {IDNO};
        stepped.failing = looped.failing;
        ASSERT_EQ(startProgram(stepped, steppedScene.entryPoints), programRunning);
        int exitCode = -2;
        const std::size_t before = stepped.calls.size();
        EXPECT_TRUE(runProgramTick(stepped, exitCode));
        EXPECT_EQ(stepped.calls.size(), before + 1);
        stepped.calls.pop_back();
        stepped.queue.assign(queue.begin(), queue.end());
        EXPECT_FALSE(runProgramTick(stepped, exitCode));
        endProgram();

        EXPECT_EQ(exitCode, loopedExit);
        EXPECT_EQ(stepped.indexOf("waitMessage"), -1);
        EXPECT_EQ(stepped.calls, looped.calls);
        EXPECT_TRUE(stepped.holdsNothing());
    }
}

}  // namespace
