// Opening and closing the window against the recording platform: the order of the steps,
// the styles and records handed over, every failure's message and the teardown before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gl_window.h"
#include "app/shell_state.h"
#include "common/window_size.h"
#include "support/creation_failures.h"
#include "support/fake_platform.h"

namespace {

// Each test gets its own recording platform with a scene bound to it, so the call log, the boxes
// and the failing set start empty for every case.
class ShellWindowTest : public ::testing::Test {
  protected:
    FakePlatform platform;
    FakeScene scene{platform};
};

// Windowed creation checked against the exact call log: the timer is armed at 16 before the device
// context is taken, the pixel format is set before the context is created, and the view is sized
// before the render state is initialised.
TEST_F(ShellWindowTest, WindowedCreationRunsEveryStepInOrder) {
    ASSERT_TRUE(openGLWindow("Drive", 800, 600, 32, false));

    // The outer size 816x639 is the 800x600 client area plus the platform's frame: two sides
    // across, and the top plus one side down, the same sum the refused-mode test subtracts.
    const std::vector<std::string> expected = {
        "getModuleHandle",
        "registerClass OpenGL style 23 instance",
        "adjustWindowRectEx style cf0000 ex 40100 no menu",
        "createWindowEx OpenGL \"Drive\" ex 40100 style 6cf0000 at 0,0 size 816x639 instance",
        "setTimer window 1 16",
        "getDC window",
        "choosePixelFormat dc",
        "setPixelFormat dc 7",
        "createContext dc",
        "makeCurrent dc rc",
        "showWindow window 5",
        "setForegroundWindow window",
        "setFocus window",
        "resizeView 800 600",
        "initRenderState",
    };
    EXPECT_EQ(platform.calls, expected);
    EXPECT_FALSE(shell.fullscreen);
    EXPECT_EQ(windowWidth, 800);
    EXPECT_EQ(windowHeight, 600);
    EXPECT_TRUE(platform.boxes.empty());

    // The descriptor the platform recorded at choosePixelFormat, so these fields are what the
    // shell asked for, not what a driver granted.
    const PixelFormatDescriptor& format = platform.chosenFormat;
    EXPECT_EQ(format.size, 40);
    EXPECT_EQ(format.version, 1);
    EXPECT_EQ(format.flags, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
    EXPECT_EQ(format.pixelType, PFD_TYPE_RGBA);
    EXPECT_EQ(format.colorBits, 32);
    EXPECT_EQ(format.depthBits, 16);
    EXPECT_EQ(format.stencilBits, 0);
    EXPECT_EQ(format.accumBits, 0);
    EXPECT_EQ(format.auxBuffers, 0);
    EXPECT_EQ(format.layerType, PFD_MAIN_PLANE);
}

// Fullscreen puts the mode change at index 2, right after the module handle and class registration
// and before the cursor is hidden, and the window keeps the bare 800x600 with no frame added.
TEST_F(ShellWindowTest, FullscreenChangesTheModeFirstAndRestoresItFirst) {
    ASSERT_TRUE(openGLWindow("Drive", 800, 600, 32, true));
    EXPECT_TRUE(shell.fullscreen);
    EXPECT_EQ(platform.indexOf("changeDisplaySettings 800x600x32 fields 1c0000 flags 4"), 2);
    EXPECT_EQ(platform.calls[3], "showCursor false");
    EXPECT_EQ(platform.calls[4], "adjustWindowRectEx style 80000000 ex 40000 no menu");
    EXPECT_EQ(platform.calls[5],
              "createWindowEx OpenGL \"Drive\" ex 40000 style 86000000 at 0,0 size 800x600 "
              "instance");

    // The log is cleared so the expected list holds only teardown, which gives back the display
    // and cursor before any handle is released.
    platform.calls.clear();
    closeGLWindow();
    const std::vector<std::string> expected = {
        "changeDisplaySettings restore 0",
        "showCursor true",
        "makeCurrent null null",
        "deleteContext rc",
        "releaseDC window dc",
        "destroyWindow window",
        "unregisterClass OpenGL instance",
    };
    EXPECT_EQ(platform.calls, expected);
    EXPECT_TRUE(platform.holdsNothing());
    EXPECT_TRUE(platform.boxes.empty());
}

// Parameterised over every creation failure row: the call that fails, the box text it must
// produce, and whether teardown runs before the box.
class ShellCreationFailureTest : public ShellWindowTest,
                                 public ::testing::WithParamInterface<CreationFailure> {};

// Asked for fullscreen with the mode change accepted, so teardown must also restore the
// display and the cursor before the message.
TEST_P(ShellCreationFailureTest, ReportsAfterReleasingEverything) {
    const CreationFailure row = GetParam();
    platform.failing.insert(row.failingCall);

    EXPECT_FALSE(openGLWindow("Drive", 800, 600, 32, true));

    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, row.text);
    EXPECT_EQ(platform.boxes[0].caption, "ERROR");
    EXPECT_EQ(platform.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(platform.calls.back(), std::string("messageBox ERROR: ") + row.text);
    // Unregistering shows up exactly for rows marked teardownFirst; for the others, nothing has
    // been registered that needs giving back.
    EXPECT_EQ(platform.indexOf("unregisterClass") >= 0, row.teardownFirst);
    EXPECT_TRUE(platform.holdsNothing());
    if (row.teardownFirst) {
        EXPECT_GE(platform.indexOf("changeDisplaySettings restore"), 0);
    }
    // The shell forgets every handle after a failed open, so a later close has nothing left to
    // release twice.
    EXPECT_EQ(shell.window, nullptr);
    EXPECT_EQ(shell.deviceContext, nullptr);
    EXPECT_EQ(shell.renderContext, nullptr);
    // Only a failing initRenderState reaches resizeView, because that is the one step that comes
    // after it.
    EXPECT_EQ(platform.indexOf("resizeView") >= 0,
              std::string(row.failingCall) == "initRenderState");
}

// Each instance is named after its failing call, so a broken step is reported by name.
INSTANTIATE_TEST_SUITE_P(EveryStep, ShellCreationFailureTest,
                         ::testing::ValuesIn(creationFailures()),
                         [](const ::testing::TestParamInfo<CreationFailure>& info) {
                             return std::string(info.param.failingCall);
                         });

// Even with fullscreen asked for, a failed registration comes before any mode change, so the error
// box follows at once with no restore or cursor call.
TEST_F(ShellWindowTest, ClassRegistrationFailureChangesNothingElse) {
    platform.failing.insert("registerClass");
    EXPECT_FALSE(openGLWindow("Drive", 800, 600, 32, true));
    const std::vector<std::string> expected = {
        "getModuleHandle",
        "registerClass OpenGL style 23 instance",
        "messageBox ERROR: Failed To Register The Window Class.",
    };
    EXPECT_EQ(platform.calls, expected);
}

// A refused mode offers a window instead. Yes opens one and leaves the display alone; No,
// or a question that could not be shown (0), closes without a window, only No by choice.
TEST_F(ShellWindowTest, RefusedModeOffersAWindowAndOnlyYesOpensOne) {
    // A fresh platform for each answer, because the one built by the fixture would carry over the
    // calls and boxes of earlier answers.
    for (const int answer : {IDYES, IDNO, 0}) {
        SCOPED_TRACE(answer);
        FakePlatform fresh;
        FakeScene freshScene{fresh};
        fresh.failing.insert("changeDisplaySettings");
        fresh.answers = {answer};

        EXPECT_EQ(openGLWindow("Drive", 800, 600, 32, true), answer == IDYES);
        // Yes shows only the offer; No or 0 adds the closing message as a second box.
        ASSERT_EQ(fresh.boxes.size(), answer == IDYES ? 1u : 2u);
        EXPECT_EQ(fresh.boxes[0].text,
                  "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use "
                  "Windowed Mode Instead?");
        EXPECT_EQ(fresh.boxes[0].caption, "Open GL");
        EXPECT_EQ(fresh.boxes[0].type, MB_YESNO | MB_ICONEXCLAMATION);
        // The mode was never granted, so nothing has to be restored and the cursor is never
        // hidden.
        EXPECT_FALSE(fresh.displayChanged);
        EXPECT_EQ(fresh.indexOf("showCursor"), -1);
        if (answer == IDYES) {
            EXPECT_FALSE(shell.fullscreen);
            EXPECT_EQ(fresh.windowExStyle, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
            // With frameSide and frameTop, the outer size works back to the 800x600 client area,
            // as in windowed creation.
            EXPECT_EQ(fresh.windowOuterWidth - 2 * FakePlatform::frameSide, 800);
            EXPECT_EQ(fresh.windowOuterHeight - FakePlatform::frameTop - FakePlatform::frameSide,
                      600);
            // Closing after Yes must not restore a display that was never changed.
            closeGLWindow();
            EXPECT_EQ(fresh.indexOf("changeDisplaySettings restore"), -1);
            EXPECT_EQ(fresh.indexOf("showCursor"), -1);
            EXPECT_TRUE(fresh.holdsNothing());
        } else {
            EXPECT_EQ(fresh.boxes[1].text, "Program Will Now Close.");
            EXPECT_EQ(fresh.boxes[1].caption, "ERROR");
            EXPECT_EQ(fresh.boxes[1].type, MB_OK | MB_ICONSTOP);
            EXPECT_EQ(fresh.indexOf("createWindowEx"), -1);
            EXPECT_EQ(fresh.indexOf("unregisterClass"), -1);
            // Only No marks the decline; 0 leaves it unset, which is why the program test exits
            // with 0 for No and 1 for 0.
            EXPECT_EQ(shell.windowedDeclined, answer == IDNO);
            EXPECT_FALSE(fresh.windowAlive);
        }
    }
}

// Every release fails, and each one's SHUTDOWN box follows its own call while teardown still moves
// on to the next step.
TEST_F(ShellWindowTest, TeardownReportsEachFailedReleaseAndGoesOn) {
    ASSERT_TRUE(openGLWindow("Drive", 800, 600, 32, false));
    platform.calls.clear();
    platform.failing = {"makeCurrent(null)", "deleteContext", "releaseDC", "destroyWindow",
                        "unregisterClass"};

    closeGLWindow();

    const std::vector<std::string> expected = {
        "makeCurrent null null",
        "messageBox SHUTDOWN ERROR: Release Of DC And RC Failed.",
        "deleteContext rc",
        "messageBox SHUTDOWN ERROR: Release Rendering Context Failed.",
        "releaseDC window dc",
        "messageBox SHUTDOWN ERROR: Release Device Context Failed.",
        "destroyWindow window",
        "messageBox SHUTDOWN ERROR: Could Not Release hWnd.",
        "unregisterClass OpenGL instance",
        "messageBox SHUTDOWN ERROR: Could Not Unregister Class.",
    };
    EXPECT_EQ(platform.calls, expected);
    // Shutdown boxes use the information icon, whereas creation errors use the exclamation icon.
    for (const FakeMessageBox& box : platform.boxes) {
        EXPECT_EQ(box.type, MB_OK | MB_ICONINFORMATION) << box.text;
    }
    // Every handle is forgotten: nothing is released twice.
    EXPECT_EQ(shell.window, nullptr);
    EXPECT_EQ(shell.deviceContext, nullptr);
    EXPECT_EQ(shell.renderContext, nullptr);
}

// A window that fails to be created leaves only the mode and the class held: the display and
// cursor are given back first, then the class is unregistered, and the error box comes last.
TEST_F(ShellWindowTest, TeardownWithOnlyTheClassHeldRestoresAndUnregisters) {
    platform.failing.insert("createWindowEx");
    EXPECT_FALSE(openGLWindow("Drive", 800, 600, 32, true));
    const int created = platform.indexOf("createWindowEx");
    ASSERT_GE(created, 0);
    const std::vector<std::string> after(platform.calls.begin() + created + 1,
                                         platform.calls.end());
    const std::vector<std::string> expected = {
        "changeDisplaySettings restore 0",
        "showCursor true",
        "unregisterClass OpenGL instance",
        "messageBox ERROR: Window Creation Error.",
    };
    EXPECT_EQ(after, expected);
}

// After a second open asking for 16 bits, the recorded format still holds 32, while the window
// size follows the new request.
TEST_F(ShellWindowTest, PixelFormatKeepsTheFirstCreationsDepth) {
    ASSERT_TRUE(openGLWindow("Drive", 800, 600, 32, false));
    closeGLWindow();
    ASSERT_TRUE(openGLWindow("Drive", 640, 480, 16, false));
    EXPECT_EQ(platform.chosenFormat.colorBits, 32);
    EXPECT_EQ(windowWidth, 640);
}

}  // namespace
