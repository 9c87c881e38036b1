// The window procedure fed messages directly on the fake platform, from a clean start: no
// key held by any source, no touch control held, the Follow camera. The window procedure's
// own tests and those of the input that goes through its frame tick share it.
#pragma once

#include <gtest/gtest.h>

#include "app/input/input_state.h"
#include "app/shell_state.h"
#include "app/window_proc.h"
#include "common/camera_mode.h"
#include "support/fake_platform.h"

class WindowProcFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        shell.window = FakePlatform::window();
        shell.deviceContext = FakePlatform::deviceContext();
        cleanStart();
    }
    void TearDown() override { cleanStart(); }

    LResult send(std::uint32_t message, WParam wParam = 0, LParam lParam = 0) {
        return windowProc(FakePlatform::window(), message, wParam, lParam);
    }
    // One frame tick, as the window's timer delivers it.
    void tick() { send(WM_TIMER, frameTimerId); }

    FakePlatform platform;
    FakeScene scene{platform};

  private:
    static void cleanStart() {
        cameraMode = Follow;
        resetInput();
    }
};
