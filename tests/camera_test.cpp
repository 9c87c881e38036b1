#include "scene/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/camera_mode.h"
#include "scene/world.h"
#include "support/gl_recorder.h"

namespace {

class Camera : public ::testing::Test {
  protected:
    void TearDown() override {
        car.x = 1.35f;
        car.y = -1.0f;
        car.heading = 1.5707964f;
        cameraMode = Follow;
    }

    // The one call placeCamera makes in `mode`.
    static GlCall placed(int mode) {
        cameraMode = mode;
        glRecorder::reset();
        placeCamera();
        EXPECT_EQ(glRecorder::calls().size(), 1u);
        return glRecorder::calls().at(0);
    }
};

GlCall lookAt(std::vector<double> args) {
    return GlCall("gluLookAt", std::move(args));
}

}  // namespace

TEST_F(Camera, EachModeAtTheStartState) {
    const double x = 1.35f, y = -1.0f;
    EXPECT_EQ(placed(Follow), lookAt({x, y, 5, x, y, 0, 0, 1, 0}));
    EXPECT_EQ(placed(Chase),
              lookAt({1.3500001f, -3.0f, -0.25, x, y, -0.3499999940395355, 0, 0, 1}));
    EXPECT_EQ(placed(Overview), lookAt({0, 0, 50, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(placed(HeadingUp), lookAt({x, y, 5, x, y, 0, -4.371139e-08f, 1, 0}));
}

TEST_F(Camera, FollowingViewsTrackTheCarAndOverviewDoesNot) {
    car.x = -12.5f;
    car.y = 7.25f;
    car.heading = 0.0;
    EXPECT_EQ(placed(Follow), lookAt({-12.5, 7.25, 5, -12.5, 7.25, 0, 0, 1, 0}));
    EXPECT_EQ(placed(HeadingUp), lookAt({-12.5, 7.25, 5, -12.5, 7.25, 0, 1, 0, 0}));
    EXPECT_EQ(placed(Chase), lookAt({-14.5, 7.25, -0.25, -12.5, 7.25, double(-0.35f), 0, 0, 1}));
    EXPECT_EQ(placed(Overview), lookAt({0, 0, 50, 0, 0, 0, 0, 1, 0}));

    // The up vector is the heading's cosine and sine rounded to float.
    car.heading = 2.0;
    EXPECT_EQ(placed(HeadingUp), lookAt({-12.5, 7.25, 5, -12.5, 7.25, 0, float(std::cos(2.0)),
                                         float(std::sin(2.0)), 0}));
}
