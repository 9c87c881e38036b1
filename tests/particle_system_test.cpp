/*
 * Checks the particle system against a recording of its GL calls and a counting allocator.
 * Emitting only creates a particle. Each updateAndDraw pass moves every particle, draws it with
 * the life it had before fading, then fades and ages it, and removes those out of frames or with
 * life below zero. The global new and delete are replaced so the tests can count live
 * particle-sized blocks, and glRecorder is reset before each test so each test sees only its own
 * calls.
 */
#include "particles/particle_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "support/gl_recorder.h"

// This program's own allocator, to see the particles come and go: every block of a
// particle's size is remembered until it is freed.
namespace {

// Once all 4096 slots are taken, further particle-sized blocks are still allocated but no longer
// counted.
constexpr std::size_t trackedSlots = 4096;
void* particleBlocks[trackedSlots];
// Counts every live block whose size equals sizeof(Particle), whatever type it holds; tests
// compare it with a value taken at their start, so only the change matters.
std::size_t particleBlocksLive = 0;

void* allocate(std::size_t size) {
    // A request of zero bytes asks malloc for one, so new still returns a distinct non-null block.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr && size == sizeof(Particle)) {
        for (void*& slot : particleBlocks) {
            if (slot == nullptr) {
                slot = block;
                ++particleBlocksLive;
                break;
            }
        }
    }
    return block;
}

void release(void* block) {
    if (block == nullptr) {
        return;
    }
    // While nothing is counted, the scan of all 4096 slots is skipped, so unrelated frees stay
    // cheap.
    if (particleBlocksLive > 0) {
        for (void*& slot : particleBlocks) {
            if (slot == block) {
                slot = nullptr;
                --particleBlocksLive;
                break;
            }
        }
    }
    std::free(block);
}

}  // namespace

// Every new in the test program goes through allocate; a null from malloc becomes bad_alloc, as
// the throwing form requires.
void* operator new(std::size_t size) {
    if (void* block = allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The nothrow forms hand back allocate's null instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
// The sized forms ignore the size, because release finds the block by its address alone.
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    release(block);
}

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { glRecorder::reset(); }
};

// The life each drawn particle had, read back from the red channel of its colour.
std::vector<double> drawnLives() {
    std::vector<double> lives;
    for (const GlCall& colour : glRecorder::named("glColor4f")) {
        // Red is drawn as 1.3 times the life, as the first test's 1.3f at life 1.0 shows; dividing
        // by the float 1.3 widened to double recovers the life exactly.
        lives.push_back(colour.args[0] / double(1.3f));
    }
    return lives;
}

TEST_F(ParticleSystemTest, EmptyListDrawsNothing) {
    ParticleSystem system(0.02f, 30);
    system.updateAndDraw();
    // With no particles, a pass makes no GL call at all.
    EXPECT_EQ(glRecorder::totalCount(), 0u);
    EXPECT_TRUE(system.particles.empty());
}

TEST_F(ParticleSystemTest, PassMovesThenDrawsAtFullLifeThenFadesAndAges) {
    ParticleSystem system(0.25f, 30);
    // Position (1, 2, -0.5), velocity (0.5, -0.25, 0.125) and size 0.25.
    system.emit(1.0f, 2.0f, -0.5f, 0.5f, -0.25f, 0.125f, 0.25f);
    ASSERT_EQ(system.particles.size(), 1u);
    const Particle& p = *system.particles[0];
    EXPECT_EQ(p.life, 1.0f);
    EXPECT_EQ(p.framesLeft, 30);
    EXPECT_TRUE(glRecorder::calls().empty());  // emitting draws nothing

    system.updateAndDraw();
    // Drawn at the moved position (1.5, 1.75, -0.375) with the life from before the fade.
    const std::vector<GlCall> expected = {
        GlCall("glColor4f", {1.3f, 0.9f, 0.2f, 0.4f}), GlCall("glTexCoord2f", {0, 0}),
        GlCall("glVertex3f", {1.25, 2.0, -0.375}),     GlCall("glTexCoord2f", {1, 0}),
        GlCall("glVertex3f", {1.75, 2.0, -0.375}),     GlCall("glTexCoord2f", {1, 1}),
        GlCall("glVertex3f", {1.75, 1.5, -0.375}),     GlCall("glTexCoord2f", {0, 1}),
        GlCall("glVertex3f", {1.25, 1.5, -0.375}),
    };
    // Each corner lies one size from the moved centre: x 1.5 ± 0.25 gives 1.25 and 1.75, and y
    // 1.75 ± 0.25 gives 2.0 and 1.5.
    EXPECT_EQ(glRecorder::calls(), expected);
    EXPECT_EQ(p.x, 1.5f);
    EXPECT_EQ(p.y, 1.75f);
    EXPECT_EQ(p.z, -0.375f);
    // Faded by the system's first argument: 1.0 - 0.25.
    EXPECT_EQ(p.life, 0.75f);
    EXPECT_EQ(p.framesLeft, 29);
    EXPECT_EQ(p.size, 0.25f);
}

TEST_F(ParticleSystemTest, ParticleOfTheGameIsDrawnInExactlyThirtyPasses) {
    ParticleSystem system(0.02f, 30);
    system.emit(0, 0, 0, 0, 0, 0, 0.05f);
    int passes = 0;
    // The cap of 100 passes ends the loop if the particle is never removed.
    while (!system.particles.empty() && passes < 100) {
        system.updateAndDraw();
        ++passes;
    }
    // The particle is removed for running out of frames: after 30 passes at 0.02 each, its life is
    // still 0.4.
    EXPECT_EQ(passes, 30);
    const std::vector<double> lives = drawnLives();
    ASSERT_EQ(lives.size(), 30u);
    for (std::size_t i = 0; i < lives.size(); ++i) {
        // Pass i+1 draws the life before its own fade: 1.0, 0.98, and so on down to 0.42.
        EXPECT_NEAR(lives[i], 1.0 - 0.02 * i, 1e-5) << "pass " << i + 1;
    }
}

TEST_F(ParticleSystemTest, NoLifeSpanLeftStillMovesAndDrawsOnceThenRemoves) {
    // A span of 1 or less, down to INT_MIN, still gets one full pass before the particle is
    // removed.
    for (int lifeSpan : {1, 0, -5, INT_MIN}) {
        glRecorder::reset();
        ParticleSystem system(0.02f, lifeSpan);
        system.emit(0, 0, 0, 1.0f, 0, 0, 0.05f);
        system.updateAndDraw();
        EXPECT_TRUE(system.particles.empty()) << "life span " << lifeSpan;
        const std::vector<GlVertex> corners = glRecorder::vertices();
        ASSERT_EQ(corners.size(), 4u) << "life span " << lifeSpan;
        // Velocity 1 moves x from 0 to 1, so the first corner is x minus size: 0.95.
        EXPECT_EQ(corners[0][0], double(0.95f)) << "moved before drawing";
    }
}

TEST_F(ParticleSystemTest, LifeOfExactlyZeroStaysAndBelowZeroGoes) {
    ParticleSystem system(0.5f, 10);
    system.emit(0, 0, 0, 0, 0, 0, 0.05f);
    system.emit(1, 0, 0, 0, 0, 0, 0.05f);
    system.particles[0]->life = 0.5f;   // fades to exactly 0.0
    system.particles[1]->life = 0.49f;  // fades to about -0.01
    system.updateAndDraw();
    ASSERT_EQ(system.particles.size(), 1u);
    // The survivor is the one emitted at x 0, so removal needs a life strictly below zero.
    EXPECT_EQ(system.particles[0]->x, 0.0f);
    EXPECT_EQ(system.particles[0]->life, 0.0f);
    system.updateAndDraw();  // now below zero
    EXPECT_TRUE(system.particles.empty());
}

// Each pattern lists the particles in order: K keeps after the pass, E expires in it.
// Every particle must be drawn once, and exactly the K ones must remain, in order.
TEST_F(ParticleSystemTest, RemovalSkipsNoneAndKeepsTheOrderOfTheRest) {
    // Runs of E next to each other and at either end check that removing one particle does not
    // skip the one after it.
    for (const std::string pattern : {"EEK", "KEEEK", "KEE", "E", "EEEE", "KEKEK", "KKE"}) {
        glRecorder::reset();
        ParticleSystem system(0.02f, 5);
        std::vector<float> survivors;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            system.emit(float(i), 0, 0, 0, 0, 0, 0.05f);
            if (pattern[i] == 'E') {
                // With one frame left, this particle expires in this pass, while the others keep
                // four of their five frames.
                system.particles.back()->framesLeft = 1;
            } else {
                survivors.push_back(float(i));
            }
        }
        system.updateAndDraw();
        // Particles that expire are still drawn in their last pass.
        EXPECT_EQ(glRecorder::count("glColor4f"), pattern.size()) << pattern;
        std::vector<float> left;
        for (const Particle* p : system.particles) {
            left.push_back(p->x);
        }
        EXPECT_EQ(left, survivors) << pattern;
    }
}

// Every particle is freed once: by the pass that removes it, or by the system's destructor.
TEST_F(ParticleSystemTest, EveryParticleIsFreedByItsRemovalOrTheDestructor) {
    const std::size_t before = particleBlocksLive;
    // With life span 2, each particle is removed on its second pass.
    auto system = std::make_unique<ParticleSystem>(0.02f, 2);
    for (int i = 0; i < 5; ++i) {
        system->emit(0, 0, 0, 0, 0, 0, 0.05f);
    }
    EXPECT_EQ(particleBlocksLive, before + 5);
    system->updateAndDraw();
    system->emit(0, 0, 0, 0, 0, 0, 0.05f);
    system->updateAndDraw();  // the first five have had their two passes
    ASSERT_EQ(system->particles.size(), 1u);
    // The first five have been removed and freed; only the sixth, one pass old, remains.
    EXPECT_EQ(particleBlocksLive, before + 1);
    system->emit(0, 0, 0, 0, 0, 0, 0.05f);
    // Destroying the system frees the two particles still in its list.
    system.reset();  // two left alive
    EXPECT_EQ(particleBlocksLive, before);
}

}  // namespace
