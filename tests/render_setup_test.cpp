/*
 * Checks the render set-up against a recorder that logs every GL call and a fake of the platform
 * services, both reset before each test. The tests call initRenderState, restoreRenderState,
 * resizeView and the swap-control helpers. They then compare the recorded call names and
 * arguments, the swap intervals requested, sprite loads and releases, and stderr. The time-based
 * seed is checked indirectly, by reseeding with candidate seconds and comparing draws.
 */
#include "scene/render_setup.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "common/draw_state.h"
#include "common/random_generator.h"
#include "common/window_size.h"
#include "scene/swap_control.h"
#include "support/call_log.h"
#include "support/fake_platform_services.h"
#include "support/gl_recorder.h"

namespace {

class RenderSetup : public ::testing::Test {
  protected:
    // Every test starts from a clean recorder and fresh services. windowWidth and windowHeight are
    // set to 800 x 600, the creation size that the resize test expects the projection aspect to
    // come from.
    void SetUp() override {
        glRecorder::reset();
        fakeServices() = FakeServices();
        windowWidth = 800;
        windowHeight = 600;
    }
};

// The seed is the time when the set-up ran: find it among the seconds around the call.
bool seededWithTimeBetween(std::time_t before, std::time_t after) {
    // Taking this draw moves the generator on, so the check works only once after a set-up. A
    // second t matches when reseeding with t gives the same first draw.
    const int drawn = nextRandom();
    // The range includes both ends, so a set-up that began and ended within one second still has
    // that second tried.
    for (std::time_t t = before; t <= after; ++t) {
        seedRandom(static_cast<std::uint32_t>(t));
        if (nextRandom() == drawn) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The fixed state, then the swap control looked up, then the sprite uploaded: the exact
// stream is the set-up, kept as its call log (the names, in order, say what it holds).
TEST_F(RenderSetup, SetsFixedStateThenVsyncThenSpriteThenSeed) {
    // The swap-control name is in the string, so the set-up looks up the entry and asks for an
    // interval of 1.
    glRecorder::setExtensions("GL_ARB_multitexture WGL_EXT_swap_control GL_EXT_bgra");
    ASSERT_TRUE(useEmbeddedSprite());
    const std::time_t before = std::time(nullptr);
    // A sprite that loads prints nothing, so captured stderr must be empty.
    testing::internal::CaptureStderr();
    initRenderState();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::time_t after = std::time(nullptr);

    const std::vector<std::string> names = {
        "glShadeModel",  "glClearColor", "glClearDepth",    "glEnable",
        "glDepthFunc",   "glHint",       "glBlendFunc",     "glCullFace",
        "glDisable",     "glGetString",  "glGenTextures",   "glPixelStorei",
        "glBindTexture", "glTexImage2D", "glTexParameteri", "glTexParameteri"};
    EXPECT_EQ(glRecorder::names(), names);
    // The names alone miss arguments; the stored log compares each call in full.
    EXPECT_TRUE(matchesCallLog(glRecorder::calls(), "render_setup.log"));
    EXPECT_EQ(textures[0], 1u);
    EXPECT_EQ(fakeServices().swapIntervals, std::vector<int>{1});
    EXPECT_EQ(fakeServices().requestedResourceId, 107);
    // Every sprite load must be matched by a release.
    EXPECT_EQ(fakeServices().releases, fakeServices().loads);
    EXPECT_TRUE(seededWithTimeBetween(before, after));
}

// Neither is needed to start; a sprite that cannot be loaded is said once on stderr, and the
// exhaust is then drawn untextured.
TEST_F(RenderSetup, SucceedsWithoutSwapControlOrSprite) {
    glRecorder::setExtensions("GL_ARB_multitexture");
    // useEmbeddedSprite is not called, so the load fails on both passes. Only the first pass
    // prints the message. glGenTextures still runs once per pass, with no bind or upload.
    for (const char* said :
         {"drive: the exhaust sprite could not be loaded; drawing it untextured\n", ""}) {
        glRecorder::reset();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(initRenderState());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), said);
        EXPECT_TRUE(fakeServices().swapIntervals.empty());
        EXPECT_EQ(glRecorder::count("glTexImage2D"), 0u);
        EXPECT_EQ(glRecorder::count("glBindTexture"), 0u);
        EXPECT_EQ(glRecorder::count("glGenTextures"), 1u);
    }
}

// A context made again gets the same state and a new sprite texture, and the drive's random
// generator goes on from where it was.
TEST_F(RenderSetup, RestoringTheContextRepeatsTheSetUpButNotTheSeed) {
    glRecorder::setExtensions("GL_ARB_multitexture WGL_EXT_swap_control");
    ASSERT_TRUE(useEmbeddedSprite());
    initRenderState();
    const std::vector<GlCall> first = glRecorder::calls();
    const GLuint firstTexture = textures[0];
    // Seed 12345 gives draws a and b. Reseeding and drawing once leaves b next, so a restore that
    // reseeded would break the check at the next draw.
    seedRandom(12345u);
    const int expected[2] = {nextRandom(), nextRandom()};
    seedRandom(12345u);
    nextRandom();
    glRecorder::reset();
    glRecorder::setExtensions("GL_ARB_multitexture WGL_EXT_swap_control");
    EXPECT_TRUE(restoreRenderState());
    EXPECT_EQ(nextRandom(), expected[1]);
    EXPECT_EQ(glRecorder::calls(), first);
    EXPECT_EQ(textures[0], firstTexture);  // the recorder numbers afresh after its reset
    EXPECT_EQ(fakeServices().swapIntervals, (std::vector<int>{1, 1}));
}

TEST_F(RenderSetup, ResizeFollowsTheClientAreaButKeepsTheCreationAspect) {
    const struct {
        int width, height, viewportHeight;
    } cases[] = {{800, 600, 600}, {640, 0, 1}, {1024, 768, 768}, {800, 300, 300}, {1, 1000, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        glRecorder::reset();
        resizeView(c.width, c.height);
        EXPECT_EQ(glRecorder::calls(),
                  (std::vector<GlCall>{
                      GlCall("glViewport", {0, 0, double(c.width), double(c.viewportHeight)}),
                      GlCall("glMatrixMode", {GL_PROJECTION}), GlCall("glLoadIdentity", {}),
                      GlCall("gluPerspective", {45, 800.0 / 600.0, 0.10000000149011612, 100}),
                      GlCall("glMatrixMode", {GL_MODELVIEW}), GlCall("glLoadIdentity", {})}));
    }
}

TEST_F(RenderSetup, SwapControlIsOfferedByAPlainSubstring) {
    const struct {
        const char* extensions;
        bool offered;
    } cases[] = {
        {"WGL_EXT_swap_control", true},
        {"GL_ARB_x WGL_EXT_swap_control_tear GL_EXT_y", true},
        {"GL_ARB_xWGL_EXT_swap_controlled", true},
        {"WGL_EXT_swap_contro WGL_EXT_swap", false},
        {"wgl_ext_swap_control", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extensions ? c.extensions : "(null)");
        EXPECT_EQ(offersSwapControl(c.extensions), c.offered);

        fakeServices() = FakeServices();
        glRecorder::setExtensions(c.extensions);
        // initSwapControl reads the recorder's extension string, so asking on then off records 1
        // then 0 only when offered.
        initSwapControl();
        setSwapInterval(true);
        setSwapInterval(false);
        EXPECT_EQ(fakeServices().swapIntervals,
                  (c.offered ? std::vector<int>{1, 0} : std::vector<int>()));
    }
}

TEST_F(RenderSetup, SwapIntervalIsSilentWhenTheEntryDoesNotResolve) {
    glRecorder::setExtensions("WGL_EXT_swap_control");
    // The name is offered but its entry does not resolve; asking for an interval must then record
    // nothing.
    fakeServices().swapEntryResolves = false;
    initSwapControl();
    setSwapInterval(true);
    EXPECT_TRUE(fakeServices().swapIntervals.empty());
}
