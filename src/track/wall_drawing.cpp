#include "track/wall_drawing.h"

#include "common/draw_state.h"
#include "common/opengl.h"
#include "track/track.h"
#include "track/wall.h"

namespace {

constexpr float wallHalfThickness = 0.05f;
constexpr float topHeight = -0.398f;  // a little above the sides' upper edges
constexpr float sideTop = -0.4f;
constexpr float sideBottom = -0.5f;  // the floor

struct Corner {
    float x;
    float y;
};

float pushed(float value, double by) {
    return static_cast<float>(value + by);
}

void vertex(Corner c, float z) {
    glVertex3f(c.x, c.y, z);
}

// A quad standing between the upper and lower edge along the corners a and b.
void side(Corner a, Corner b) {
    vertex(a, sideTop);
    vertex(b, sideTop);
    vertex(b, sideBottom);
    vertex(a, sideBottom);
}

}  // namespace

void drawWallSegment(float x1, float y1, float x2, float y2) {
    if (overlayActive) {
        glVertex3f(x1, y1, 0.0f);
        glVertex3f(x2, y2, 0.0f);
        return;
    }
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const bool mostlyVertical = dy * dy >= dx * dx;
    // The thickness goes along one axis, not across the wall, so that neighbouring segments of
    // the same kind share their corners.
    const double t = wallHalfThickness;
    Corner aMinus{x1, y1}, aPlus{x1, y1}, bMinus{x2, y2}, bPlus{x2, y2};
    if (mostlyVertical) {
        aMinus.x = pushed(x1, -t);
        aPlus.x = pushed(x1, t);
        bMinus.x = pushed(x2, -t);
        bPlus.x = pushed(x2, t);
    } else {
        aMinus.y = pushed(y1, -t);
        aPlus.y = pushed(y1, t);
        bMinus.y = pushed(y2, -t);
        bPlus.y = pushed(y2, t);
    }

    glColor3f(255.0f, 255.0f, 255.0f);  // clamped: white
    const Corner top[4] = {mostlyVertical ? aMinus : aPlus, mostlyVertical ? aPlus : aMinus,
                           mostlyVertical ? bPlus : bMinus, mostlyVertical ? bMinus : bPlus};
    for (Corner c : top) {
        vertex(c, topHeight);
    }
    glColor3f(255.0f, 0.0f, 0.0f);  // clamped: red
    side(aPlus, bPlus);
    side(aMinus, bMinus);
    side(aMinus, aPlus);
    side(bMinus, bPlus);
}

void Wall::draw() const {
    drawWallSegment(x1, y1, x2, y2);
}

void Track::draw() const {
    for (const Wall* wall : walls) {
        wall->draw();
    }
}
