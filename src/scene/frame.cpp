#include "scene/frame.h"

#include "common/draw_state.h"
#include "common/opengl.h"
#include "scene/camera.h"
#include "scene/controls.h"
#include "scene/exhaust.h"
#include "scene/minimap.h"
#include "scene/world.h"

namespace {
// The dark blue floor under the whole track.
void drawFloor() {
    glColor3f(0.0f, 0.0f, 0.3f);
    glBegin(GL_QUADS);
    glVertex3f(-21.0f, 21.0f, -0.5f);
    glVertex3f(21.0f, 21.0f, -0.5f);
    glVertex3f(21.0f, -21.0f, -0.5f);
    glVertex3f(-21.0f, -21.0f, -0.5f);
    glEnd();
}
}  // namespace

bool drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScene();
    return true;
}

void drawScene() {
    glLoadIdentity();
    // The base state every drawing step starts from and returns to.
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);

    // The camera and the exhaust see the car as the previous frame left it.
    placeCamera();
    drawFloor();

    overlayActive = false;
    track.draw();

    drawExhaust();
    applyControls();
    drawMinimap();
}
