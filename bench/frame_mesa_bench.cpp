// One whole frame rendered by Mesa's software GL, offscreen at 800x600 through a surfaceless
// EGL display with a desktop GL context: the closest this machine comes to the real program
// without a window. Reports the frame with its rendering finished (glFinish stands in for
// the buffer swap) and, within it, the time spent in drawFrame itself. The frame budget is
// 15 ms.
//
// The raster limit is the same frame's pixels with next to no cost of issuing them: one frame
// compiled into a display list and replayed. The frame's median over that limit says how much
// of the frame goes into issuing its calls rather than into rendering.
//
// The CPU column is the whole process's CPU time a frame, Mesa's rendering threads included:
// on a machine busy with other work a steadier figure than the frame's elapsed time.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "common/camera_mode.h"
#include "common/key_table.h"
#include "common/opengl.h"
#include "common/platform_services.h"
#include "common/window_size.h"
#include "frame_samples.h"
#include "scene/frame.h"
#include "scene/render_setup.h"

// No vertical sync offscreen: frames are timed as fast as they render.
SwapIntervalFunction findSwapIntervalFunction(const char*) {
    return nullptr;
}

namespace {

constexpr int width = 800;
constexpr int height = 600;

// Makes an 800x600 pbuffer with a desktop GL context current; false if this machine has none.
bool makeOffscreenContext() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions == nullptr ||
        std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless") == nullptr) {
        return false;
    }
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return false;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       16,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE || !eglBindAPI(EGL_OPENGL_API)) {
        return false;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    return context != EGL_NO_CONTEXT && eglMakeCurrent(display, surface, surface, context);
}

// The program's own set-up, once: fixed state, sprite texture, projection.
bool setUpOnce() {
    static const bool ready = [] {
        if (!makeOffscreenContext()) {
            return false;
        }
        windowWidth = width;
        windowHeight = height;
        resizeView(width, height);
        initRenderState();
        return true;
    }();
    return ready;
}

// Sets up once, then drives in the camera the benchmark's argument names until the exhaust
// has its steady 30 particles; false (and the benchmark skipped) without a context.
bool startDriving(benchmark::State& state) {
    if (!setUpOnce()) {
        state.SkipWithError("no surfaceless EGL display with desktop GL here");
        return false;
    }
    cameraMode = static_cast<int>(state.range(0));
    keyStates[VK_UP] = true;
    keyStates[VK_LEFT] = false;
    for (int frame = 0; frame < 60; ++frame) {
        drawFrame();
    }
    glFinish();
    return true;
}

void BM_DrawFrameMesa(benchmark::State& state) {
    if (!startDriving(state)) {
        return;
    }
    FrameSamples frames;
    FrameSamples calls;
    int frame = 0;
    for (auto _ : state) {
        keyStates[VK_LEFT] = (++frame / 64) % 2 == 0;
        const FrameSamples::Clock::time_point start = FrameSamples::Clock::now();
        drawFrame();
        const FrameSamples::Clock::time_point drawn = FrameSamples::Clock::now();
        glFinish();
        const FrameSamples::Clock::time_point finished = FrameSamples::Clock::now();
        calls.add(drawn - start);
        frames.add(finished - start);
    }
    frames.report(state, "median_ms");
    calls.report(state, "median_drawFrame_ms");
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
// Arguments: the camera mode (Follow, Chase, Overview, HeadingUp).
BENCHMARK(BM_DrawFrameMesa)
    ->DenseRange(0, 3)
    ->Iterations(benchmarkFrames)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_RasterLimitMesa(benchmark::State& state) {
    if (!startDriving(state)) {
        return;
    }
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    drawFrame();
    glEndList();
    glFinish();
    FrameSamples frames;
    for (auto _ : state) {
        const FrameSamples::Clock::time_point start = FrameSamples::Clock::now();
        glCallList(list);
        glFinish();
        frames.add(FrameSamples::Clock::now() - start);
    }
    glDeleteLists(list, 1);
    frames.report(state, "median_ms");
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_RasterLimitMesa)
    ->DenseRange(0, 3)
    ->Iterations(benchmarkFrames)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
