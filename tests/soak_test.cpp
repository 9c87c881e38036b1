// A long drive through the real frame code with random keys: the particle list stays bounded
// and the car stays on the floor. Run under the sanitizers it also shows that nothing leaks
// and no undefined behaviour occurs, which is where the million frames are worth their time;
// the plain build drives a short one. DRIVE_SOAK_FRAMES sets another length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "common/camera_mode.h"
#include "common/key_table.h"
#include "scene/frame.h"
#include "scene/world.h"
#include "support/gl_recorder.h"
#include "support/world_reset.h"

namespace {

long soakFrames() {
#if defined(DRIVE_SOAK_SHORT)
    constexpr long defaultFrames = 20000;
#else
    constexpr long defaultFrames = 1000000;
#endif
    const char* text = std::getenv("DRIVE_SOAK_FRAMES");
    if (text == nullptr) {
        return defaultFrames;
    }
    char* end = nullptr;
    const long frames = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && frames > 0) ? frames : defaultFrames;
}

TEST(SoakTest, LongDriveWithRandomKeysStaysBoundedAndOnTheFloor) {
    const int keys[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_F1, VK_F2, VK_F3, VK_F4};
    resetWorld(20261212);
    glRecorder::reset();
    glRecorder::setCountOnly(true);
    std::mt19937 random(7);
    // Keys are held for a while, as a player does: each frame a key flips with chance 1/20,
    // and the throttle more often on than off, so the car reaches the walls at speed.
    std::bernoulli_distribution flip(0.05);
    std::bernoulli_distribution throttleOn(0.7);

    const long frames = soakFrames();
    std::size_t mostParticles = 0;
    for (long frame = 0; frame < frames; ++frame) {
        for (int key : keys) {
            if (flip(random)) {
                keyStates[key] = key == VK_UP ? throttleOn(random) : !keyStates[key];
            }
        }
        ASSERT_TRUE(drawFrame());
        const std::size_t particles = particleSystem.particles.size();
        mostParticles = particles > mostParticles ? particles : mostParticles;
        ASSERT_LE(particles, 30u) << "frame " << frame;
        ASSERT_TRUE(std::fabs(car.x) < 21.0f && std::fabs(car.y) < 21.0f)
            << "frame " << frame << ": off the floor at (" << car.x << ", " << car.y << ")";
        ASSERT_TRUE(cameraMode >= Follow && cameraMode <= HeadingUp) << "frame " << frame;
    }
    EXPECT_EQ(mostParticles, frames >= 29 ? 29u : std::size_t(frames));
    // Every frame drew the same: the walls from their arrays (slabs and minimap lines) and five
    // blocks (floor, exhaust, the car's two, the marker).
    EXPECT_EQ(glRecorder::count("glDrawArrays"), std::size_t(frames) * 2);
    EXPECT_EQ(glRecorder::count("glBegin"), std::size_t(frames) * 5);
    resetWorld();
}

}  // namespace
