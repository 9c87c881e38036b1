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

// Follow and heading-up look straight down on the car from the same height, north up or the
// car's nose up; chase looks from a point two units behind the car, low, past it along its
// heading; the overview sees the whole track from high above its centre, wherever the car is.
TEST_F(Camera, EachModeSeesTheCarAsItsViewDoes) {
    const double above = 5.0;
    const struct {
        float x, y;
        double heading;
    } states[] = {
        {1.35f, -1.0f, 1.5707964f}, {-12.5f, 7.25f, 0.0}, {-12.5f, 7.25f, 2.0}, {3.0f, 4.0f, 4.0}};
    for (const auto& s : states) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y << " heading " << s.heading);
        car.x = s.x;
        car.y = s.y;
        car.heading = s.heading;
        const double x = s.x, y = s.y;
        EXPECT_EQ(placed(Follow), lookAt({x, y, above, x, y, 0, 0, 1, 0}));
        // The up vector is the heading's cosine and sine rounded to float.
        EXPECT_EQ(placed(HeadingUp), lookAt({x, y, above, x, y, 0, float(std::cos(s.heading)),
                                             float(std::sin(s.heading)), 0}));
        EXPECT_EQ(placed(Overview), lookAt({0, 0, 50, 0, 0, 0, 0, 1, 0}));

        const GlCall chase = placed(Chase);
        float behindX = 0.0f, behindY = 0.0f;
        car.pointBehind(behindX, behindY);
        EXPECT_EQ(chase, lookAt({behindX, behindY, -0.25, x, y, double(-0.35f), 0, 0, 1}));
        // Two units back along the heading.
        EXPECT_NEAR(behindX - x, -2.0 * std::cos(s.heading), 1e-5);
        EXPECT_NEAR(behindY - y, -2.0 * std::sin(s.heading), 1e-5);
    }
}

}  // namespace
