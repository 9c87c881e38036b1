#include "scene/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "car/car.h"
#include "common/camera_mode.h"
#include "common/draw_state.h"
#include "common/key_table.h"
#include "common/opengl.h"
#include "scene/controls.h"
#include "scene/world.h"
#include "support/call_log.h"
#include "support/gl_recorder.h"
#include "support/world_reset.h"

namespace {

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        glRecorder::reset();
    }
    void TearDown() override { resetWorld(); }

    static void hold(std::initializer_list<int> keys) {
        std::fill(std::begin(keyStates), std::end(keyStates), false);
        for (int key : keys) {
            keyStates[key] = true;
        }
    }
};

// The mode and the number of vertices of every primitive block, in order.
std::vector<std::pair<unsigned, std::size_t>> blockShapes(const std::vector<GlCall>& calls) {
    std::vector<std::pair<unsigned, std::size_t>> shapes;
    for (const GlBlock& block : glRecorder::blocks(calls)) {
        shapes.emplace_back(block.mode, glRecorder::vertices(block.calls).size());
    }
    return shapes;
}

// Where two lists part, or "" where they are equal (without printing thousands of vertices).
template <typename T>
std::string firstDifference(const std::vector<T>& a, const std::vector<T>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (!(a[i] == b[i])) {
            return "item " + std::to_string(i);
        }
    }
    return a.size() == b.size()
               ? ""
               : "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// The vertices drawn by block `index` of the recorded calls (the arrays expanded).
std::vector<GlDrawnVertex> blockVertices(std::size_t index) {
    const std::vector<GlDrawnVertex> drawn = glRecorder::drawnVertices();
    std::size_t first = 0;
    const std::vector<GlBlock> blocks = glRecorder::blocks(glRecorder::immediate());
    for (std::size_t i = 0; i < index; ++i) {
        first += glRecorder::vertices(blocks[i].calls).size();
    }
    const std::size_t count = glRecorder::vertices(blocks.at(index).calls).size();
    return std::vector<GlDrawnVertex>(drawn.begin() + first, drawn.begin() + first + count);
}

// The blocks of the 41st frame, with the arrays expanded: the exhaust has reached its steady
// 30 particles. The recorder holds that frame's calls.
std::vector<GlBlock> steadyFrameBlocks() {
    glRecorder::setCountOnly(true);
    for (int frame = 0; frame < 40; ++frame) {
        drawFrame();
    }
    glRecorder::reset();
    drawFrame();
    return glRecorder::blocks(glRecorder::immediate());
}

// Blocks of the frame as immediate mode would draw them: the arrays expanded.
TEST_F(FrameTest, FirstFrameDrawsFloorWallsOneParticleCarAndMinimapInOrder) {
    overlayActive = true;  // as the previous frame leaves it
    drawFrame();
    const std::vector<GlCall> calls = glRecorder::immediate();

    const std::vector<std::pair<unsigned, std::size_t>> expectedBlocks = {
        {GL_QUADS, 4},       // floor
        {GL_QUADS, 15120},   // 756 wall slabs
        {GL_QUADS, 4},       // the one particle, emitted in this frame
        {GL_QUADS, 12},      // the car's rear faces
        {GL_TRIANGLES, 36},  // the rest of the car
        {GL_LINES, 1512},    // minimap walls
        {GL_QUADS, 4},       // minimap marker
    };
    EXPECT_EQ(blockShapes(calls), expectedBlocks);

    // The exact stream is the picture: every call, argument bit and order of the first frame
    // from the start state, the walls' arrays expanded as the calls that draw the same.
    EXPECT_TRUE(matchesCallLog(calls, "first_frame.log"));
    EXPECT_EQ(glRecorder::count("glPushMatrix"), glRecorder::count("glPopMatrix"));
    EXPECT_TRUE(overlayActive);
}

// The walls are drawn from arrays in a few calls; expanded, the slabs and the minimap lines
// are vertex for vertex, with the colours GL takes, what drawing each wall in immediate mode
// gives, in every camera.
TEST_F(FrameTest, WallsFromTheArraysAreEveryWallsImmediateCallsInAFewCalls) {
    glRecorder::reset();
    glBegin(GL_QUADS);
    overlayActive = false;
    for (const Wall* wall : track.walls) {
        wall->draw();
    }
    glEnd();
    const std::vector<GlDrawnVertex> slabs = glRecorder::drawnVertices();
    glRecorder::reset();
    glColor3f(1, 1, 0);  // the minimap's
    glBegin(GL_LINES);
    overlayActive = true;
    for (const Wall* wall : track.walls) {
        wall->draw();
    }
    glEnd();
    const std::vector<GlDrawnVertex> lines = glRecorder::drawnVertices();

    for (int camera : {Follow, Chase, Overview, HeadingUp}) {
        SCOPED_TRACE(camera);
        resetWorld();
        cameraMode = camera;
        hold({VK_UP, VK_LEFT});
        ASSERT_EQ(steadyFrameBlocks().size(), 7u);
        EXPECT_EQ(firstDifference(blockVertices(1), slabs), "");
        EXPECT_EQ(firstDifference(blockVertices(5), lines), "");
        EXPECT_EQ(glRecorder::count("glDrawArrays"), 2u);
        EXPECT_EQ(glRecorder::count("glEnableClientState"),
                  glRecorder::count("glDisableClientState"));
        EXPECT_LT(glRecorder::totalCount(), 1000u);
    }
}

TEST_F(FrameTest, SteadyStateDrawsThirtyParticlesAndKeepsTwentyNine) {
    const std::vector<GlBlock> blocks = steadyFrameBlocks();
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(glRecorder::vertices(blocks[2].calls).size(), 30u * 4);
    EXPECT_EQ(particleSystem.particles.size(), 29u);
}

TEST_F(FrameTest, ArrowKeysMapToSteeringAndThrottleRightAndDownWinning) {
    const double steer = 0.05000000074505806;  // 0.05f widened, not the double 0.05
    struct Case {
        std::initializer_list<int> keys;
        double steering;
        float throttle;
    };
    const Case cases[] = {
        {{}, 0.0, 0.0f},
        {{VK_LEFT}, steer, 0.0f},
        {{VK_RIGHT}, -steer, 0.0f},
        {{VK_LEFT, VK_RIGHT}, -steer, 0.0f},
        {{VK_UP}, 0.0, 0.02f},
        {{VK_DOWN}, 0.0, -0.01f},
        {{VK_UP, VK_DOWN}, 0.0, -0.01f},
        {{VK_LEFT, VK_UP}, steer, 0.02f},
        {{VK_F1, VK_F2, VK_F3, VK_F4}, 0.0, 0.0f},
    };
    for (const Case& c : cases) {
        hold(c.keys);
        EXPECT_EQ(steeringIncrement(), c.steering) << c.keys.size();
        EXPECT_EQ(throttleIncrement(), c.throttle) << c.keys.size();
    }
}

// The car steps once per call with the keys' increments, in the order (throttle, steering),
// also when no key is held, and is drawn after its step.
TEST_F(FrameTest, ControlsStepTheCarOnceAndDrawItAfterwards) {
    for (std::initializer_list<int> keys :
         {std::initializer_list<int>{VK_LEFT, VK_UP}, std::initializer_list<int>{VK_RIGHT, VK_DOWN},
          std::initializer_list<int>{}}) {
        resetWorld();
        car.vx = 0.05f;
        car.throttle = 0.03f;
        Car reference(car.x, car.y, float(car.heading), track);
        reference.vx = car.vx;
        reference.throttle = car.throttle;
        hold(keys);
        reference.update(throttleIncrement(), steeringIncrement());

        glRecorder::reset();
        applyControls();
        EXPECT_EQ(car.x, reference.x);
        EXPECT_EQ(car.y, reference.y);
        EXPECT_EQ(car.vx, reference.vx);
        EXPECT_EQ(car.vy, reference.vy);
        EXPECT_EQ(car.throttle, reference.throttle);
        EXPECT_EQ(car.heading, reference.heading);
        const std::vector<GlCall> moves = glRecorder::named("glTranslatef");
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0], GlCall("glTranslatef", {reference.x, reference.y, 0}));
    }
}

TEST_F(FrameTest, FunctionKeysChooseTheCameraTheLastInOrderWinning) {
    struct Case {
        std::initializer_list<int> keys;
        int before;
        int after;
    };
    const Case cases[] = {
        {{}, Chase, Chase},
        {{VK_F1}, Overview, Follow},
        {{VK_F2}, Follow, Chase},
        {{VK_F3}, Follow, Overview},
        {{VK_F4}, Follow, HeadingUp},
        {{VK_F1, VK_F2}, Follow, Chase},
        {{VK_F1, VK_F3}, Follow, Overview},
        {{VK_F3, VK_F1}, HeadingUp, Overview},
        {{VK_F1, VK_F2, VK_F3, VK_F4}, Follow, HeadingUp},
        {{VK_F12, VK_UP}, HeadingUp, HeadingUp},
    };
    glRecorder::setCountOnly(true);
    for (const Case& c : cases) {
        cameraMode = c.before;
        hold(c.keys);
        applyControls();
        EXPECT_EQ(cameraMode, c.after) << c.keys.size() << " keys from " << c.before;
    }
}

TEST_F(FrameTest, NewCameraIsPlacedFromTheNextFrame) {
    hold({VK_F2});
    drawFrame();
    const std::vector<GlCall> first = glRecorder::named("gluLookAt");
    EXPECT_EQ(first[0].args[2], 5.0);  // still Follow
    EXPECT_EQ(cameraMode, Chase);

    glRecorder::reset();
    hold({});
    drawFrame();
    const std::vector<GlCall> second = glRecorder::named("gluLookAt");
    EXPECT_EQ(second[0].args[2], -0.25);                                      // Chase
    EXPECT_EQ(second[1], GlCall("gluLookAt", {0, 0, 50, 0, 0, 0, 0, 1, 0}));  // minimap as ever
}

// The camera and the exhaust use the car as the previous frame left it; the model and the
// marker show it after this frame's step.
TEST_F(FrameTest, CameraAndExhaustSeeTheCarBeforeItsStepModelAndMarkerAfter) {
    car.heading = 0.0;
    car.vx = 0.2f;
    hold({VK_UP});
    const float beforeX = car.x, beforeY = car.y;
    drawFrame();
    ASSERT_NE(car.x, beforeX);

    const std::vector<GlCall> views = glRecorder::named("gluLookAt");
    EXPECT_EQ(views[0], GlCall("gluLookAt", {beforeX, beforeY, 5, beforeX, beforeY, 0, 0, 1, 0}));

    ASSERT_EQ(particleSystem.particles.size(), 1u);
    const Particle& p = *particleSystem.particles[0];
    EXPECT_NEAR(p.x - p.vx, beforeX - 0.1, 1e-6);
    EXPECT_EQ(p.y - p.vy, beforeY);

    const std::vector<GlCall> moves = glRecorder::named("glTranslatef");
    ASSERT_EQ(moves.size(), 3u);  // model, minimap, marker
    EXPECT_EQ(moves[0], GlCall("glTranslatef", {car.x, car.y, 0}));
    EXPECT_EQ(moves[2], GlCall("glTranslatef", {car.x, car.y, 0}));
}

}  // namespace
