#include "scene/exhaust.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/draw_state.h"
#include "common/opengl.h"
#include "common/random_generator.h"
#include "scene/world.h"
#include "support/gl_recorder.h"
#include "support/world_reset.h"

namespace {

constexpr unsigned seed = 12345;
constexpr double inverseRandomMax = 1.0 / 32767;

class ExhaustTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The three numbers the generator yields from the seed.
        seedRandom(seed);
        for (int& r : draws) {
            r = nextRandom();
        }
        resetWorld(seed);
        glRecorder::reset();
    }
    void TearDown() override { clearParticles(); }

    // The ejection speed of the first frame, phase 0.1.
    static double firstSpeed() { return std::sin(double(0.1f)) * 0.002 + 0.003; }
    double jitter(int draw) const { return draws[draw] * inverseRandomMax * 0.003; }

    int draws[3];
};

// The seed after which the generator's next draw is `value`.
std::uint32_t seedYielding(int value) {
    std::uint32_t inverse = 214013u;  // Newton's iteration for the inverse modulo 2^32
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - 214013u * inverse;
    }
    const std::uint32_t state = std::uint32_t(value) << 16;
    return (state - 2531011u) * inverse;
}

TEST_F(ExhaustTest, UniformRandomReachesBothEndsOfTheRange) {
    seedRandom(seed);
    EXPECT_NEAR(uniformRandom(2.0f, 4.0f), 2.0 + draws[0] * inverseRandomMax * 2.0, 1e-15);
    seedRandom(seedYielding(0));
    EXPECT_EQ(uniformRandom(2.0f, 4.0f), 2.0);
    seedRandom(seedYielding(32767));
    EXPECT_EQ(uniformRandom(2.0f, 4.0f), 4.0);
}

TEST_F(ExhaustTest, FirstFrameStateBracketsOneQuadBlockAroundTheNewParticle) {
    textures[0] = 7;
    drawExhaust();
    textures[0] = 0;
    EXPECT_EQ(exhaustPhase, 0.1f);

    const std::vector<GlCall>& calls = glRecorder::calls();
    ASSERT_EQ(calls.size(), 4u + 1 + 9 + 1 + 3);
    const std::vector<GlCall> before = {
        GlCall("glDisable", {GL_DEPTH_TEST}), GlCall("glEnable", {GL_BLEND}),
        GlCall("glEnable", {GL_TEXTURE_2D}),  GlCall("glBindTexture", {GL_TEXTURE_2D, 7}),
        GlCall("glBegin", {GL_QUADS}),
    };
    const std::vector<GlCall> after = {
        GlCall("glEnd", {}),
        GlCall("glEnable", {GL_DEPTH_TEST}),
        GlCall("glDisable", {GL_BLEND}),
        GlCall("glDisable", {GL_TEXTURE_2D}),
    };
    EXPECT_EQ(std::vector<GlCall>(calls.begin(), calls.begin() + 5), before);
    EXPECT_EQ(std::vector<GlCall>(calls.end() - 4, calls.end()), after);
    EXPECT_EQ(calls[5], GlCall("glColor4f", {1.3f, 0.9f, 0.2f, 0.4f}));  // full life

    // Exactly two draws were taken from the generator.
    EXPECT_EQ(nextRandom(), draws[2]);
}

// The car at rest at its start point: the particle leaves 0.1 behind it, straight back along
// the heading at the ejection speed plus that axis' jitter, and rises.
TEST_F(ExhaustTest, ParticleOfACarAtRestLeavesStraightBackwards) {
    struct Case {
        double heading;
        double backX, backY;  // unit vector pointing backwards
    };
    for (const Case& c : {Case{0.0, -1, 0}, Case{1.5707963267948966, 0, -1}}) {
        resetWorld(seed);
        car.heading = c.heading;
        drawExhaust();
        ASSERT_EQ(particleSystem.particles.size(), 1u);
        const Particle& p = *particleSystem.particles[0];
        const double speedX = firstSpeed() + jitter(0), speedY = firstSpeed() + jitter(1);
        EXPECT_NEAR(p.vx, c.backX * speedX, 1e-9) << c.heading;
        EXPECT_NEAR(p.vy, c.backY * speedY, 1e-9) << c.heading;
        // Backwards at the first frame's speed (sin 0.1 * 0.002 + 0.003) plus 0 to 0.003.
        const double backwards = c.backX * p.vx + c.backY * p.vy;
        EXPECT_GE(backwards, 0.0031996) << c.heading;
        EXPECT_LE(backwards, 0.0061998) << c.heading;
        EXPECT_EQ(p.vz, 0.1f);
        EXPECT_EQ(p.size, 0.05f);
        // Already moved once in the pass that drew it.
        EXPECT_NEAR(p.x - p.vx, 1.35 + 0.1 * c.backX, 1e-6) << c.heading;
        EXPECT_NEAR(p.y - p.vy, -1.0 + 0.1 * c.backY, 1e-6) << c.heading;
        EXPECT_EQ(p.z, 0.1f);
        EXPECT_EQ(p.life, 0.98f);
        EXPECT_EQ(p.framesLeft, 29);
    }
}

// A moving car carries its particles along with 85 per cent of its velocity.
TEST_F(ExhaustTest, ParticleKeepsMostOfTheCarsVelocity) {
    car.heading = 0.0;
    car.vx = 0.2f;
    car.vy = -0.1f;
    drawExhaust();
    const Particle& p = *particleSystem.particles[0];
    EXPECT_NEAR(p.vx, 0.85 * 0.2 - (firstSpeed() + jitter(0)), 1e-8);
    EXPECT_NEAR(p.vy, 0.85 * -0.1, 1e-8);
}

TEST_F(ExhaustTest, PhaseWrapsInFrames63And126AndParticlesAlwaysLeaveBackwards) {
    glRecorder::setCountOnly(true);
    car.heading = 0.0;
    for (int frame = 1; frame <= 200; ++frame) {
        drawExhaust();
        ASSERT_GE(exhaustPhase, 0.0f) << frame;
        ASSERT_LE(exhaustPhase, 6.2831855f) << frame;
        // Float sums of 0.1, wrapped by subtracting the float 2 pi (the exact 2 pi would leave
        // 0.016811069 in frame 63).
        if (frame == 62) {
            EXPECT_EQ(exhaustPhase, 6.199996471405029f);
        } else if (frame == 63) {
            EXPECT_EQ(exhaustPhase, 0.016810894012451172f);
        } else if (frame == 125) {
            EXPECT_EQ(exhaustPhase, 6.2168073654174805f);
        } else if (frame == 126) {
            EXPECT_EQ(exhaustPhase, 0.033621788024902344f);
        }
        // The newest particle: never slower than 0.001 backwards, never faster than 0.008.
        const Particle& newest = *particleSystem.particles.back();
        ASSERT_LE(newest.vx, -0.001f) << frame;
        ASSERT_GE(newest.vx, -0.008f) << frame;
        ASSERT_EQ(particleSystem.particles.size(), std::size_t(frame < 30 ? frame : 29));
    }
    EXPECT_EQ(glRecorder::count("glColor4f"), 29u * 30 / 2 + 30u * (200 - 29));
}

}  // namespace
