#include "scene/render_setup.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "common/draw_state.h"
#include "common/opengl.h"
#include "common/platform_services.h"
#include "common/random_generator.h"
#include "common/window_size.h"
#include "scene/bitmap_texture.h"
#include "scene/swap_control.h"

bool restoreRenderState() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // additive, for the exhaust
    glCullFace(GL_FRONT_AND_BACK);
    glDisable(GL_CULL_FACE);
    initSwapControl();
    setSwapInterval(true);
    glGenTextures(1, textures);
    // A missing sprite is not fatal: the exhaust is drawn untextured. It is said once in the
    // program's life, not again when a lost context is restored.
    static bool spriteReported = false;
    if (!loadBitmapTexture(spriteResourceId, 0) && !spriteReported) {
        std::fputs("drive: the exhaust sprite could not be loaded; drawing it untextured\n",
                   stderr);
        spriteReported = true;
    }
    return true;
}

bool initRenderState() {
    restoreRenderState();
    seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    return true;
}

void resizeView(int width, int height) {
    glViewport(0, 0, width, height == 0 ? 1 : height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The creation size, not the new one: the scene keeps its shape's aspect when resized.
    // It is always set before the first call; the guard only keeps the division defined.
    const double aspect = double(windowWidth) / double(windowHeight == 0 ? 1 : windowHeight);
    gluPerspective(45.0, aspect, double(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
