#include "scene/minimap.h"

#include "common/draw_state.h"
#include "common/opengl.h"
#include "scene/world.h"

// The three matrices map a world point (x, y, z) to (21 + 0.2 x, 15.75 + 0.2 y, z - 50) in
// eye space: a map 8.4 units across, up and to the right of the line of sight.
void drawMinimap() {
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(21.0f, 15.75f, 0.0f);
    glDisable(GL_DEPTH_TEST);
    gluLookAt(0.0, 0.0, 50.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    overlayActive = true;
    glColor3f(1.0f, 1.0f, 0.0f);  // the walls set no colour of their own as lines
    glScalef(0.2f, 0.2f, 1.0f);

    track.draw();

    car.draw();  // the marker, while the overlay flag is set

    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
