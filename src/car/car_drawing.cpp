#include "car/car_drawing.h"

#include "car/car.h"
#include "common/draw_state.h"
#include "common/opengl.h"

float markerSize = 3.0f;
float markerStep = 0.3f;

namespace {

struct ModelVertex {
    bool setsColour;
    GLubyte red, green, blue;
    float x, y, z;
};

constexpr float third = 0.016666666f;      // inner edge of a side pod
constexpr float twoThirds = 0.033333333f;  // middle of a side pod
constexpr float r = -0.05f;                // the rear plane

// Nose along +x, left along +y, heights absolute. Two side pods (pyramids with their apex at
// the nose) and a flat centre wedge across the rear half; the order is part of the model, as
// the wedge's rear band overlaps the pods' rear faces.
constexpr int quadVertices = 12;
constexpr ModelVertex model[] = {
    // rear faces of the pods
    {true, 255, 225, 0, r, 0.05f, -0.45f},
    {false, 0, 0, 0, r, third, -0.45f},
    {false, 0, 0, 0, r, third, -0.4f},
    {false, 0, 0, 0, r, 0.05f, -0.4f},
    {false, 0, 0, 0, r, -0.05f, -0.45f},
    {false, 0, 0, 0, r, -third, -0.45f},
    {false, 0, 0, 0, r, -third, -0.4f},
    {false, 0, 0, 0, r, -0.05f, -0.4f},
    // rear band of the wedge
    {true, 255, 128, 0, r, 0.05f, -0.44f},
    {false, 0, 0, 0, r, -0.05f, -0.44f},
    {false, 0, 0, 0, r, -0.05f, -0.415f},
    {false, 0, 0, 0, r, 0.05f, -0.415f},
    // wedge: upper and lower face
    {true, 0, 255, 255, 0.0f, 0.0f, -0.44f},
    {false, 0, 0, 0, r, -0.05f, -0.415f},
    {false, 0, 0, 0, r, 0.05f, -0.415f},
    {false, 0, 0, 0, 0.0f, 0.0f, -0.44f},
    {false, 0, 0, 0, r, -0.05f, -0.44f},
    {false, 0, 0, 0, r, 0.05f, -0.44f},
    // pods: lower and upper faces
    {true, 16, 208, 224, 0.05f, twoThirds, -0.425f},
    {false, 0, 0, 0, r, 0.05f, -0.45f},
    {false, 0, 0, 0, r, third, -0.45f},
    {false, 0, 0, 0, 0.05f, twoThirds, -0.425f},
    {false, 0, 0, 0, r, 0.05f, -0.4f},
    {false, 0, 0, 0, r, third, -0.4f},
    {false, 0, 0, 0, 0.05f, -twoThirds, -0.425f},
    {false, 0, 0, 0, r, -0.05f, -0.45f},
    {false, 0, 0, 0, r, -third, -0.45f},
    {false, 0, 0, 0, 0.05f, -twoThirds, -0.425f},
    {false, 0, 0, 0, r, -0.05f, -0.4f},
    {false, 0, 0, 0, r, -third, -0.4f},
    // wedge: side faces
    {true, 16, 224, 208, 0.0f, 0.0f, -0.44f},
    {false, 0, 0, 0, r, -0.05f, -0.44f},
    {false, 0, 0, 0, r, -0.05f, -0.415f},
    {false, 0, 0, 0, 0.0f, 0.0f, -0.44f},
    {false, 0, 0, 0, r, 0.05f, -0.44f},
    {false, 0, 0, 0, r, 0.05f, -0.415f},
    // pods: outer and inner faces, same colour
    {false, 0, 0, 0, 0.05f, twoThirds, -0.425f},
    {false, 0, 0, 0, r, 0.05f, -0.4f},
    {false, 0, 0, 0, r, 0.05f, -0.45f},
    {false, 0, 0, 0, 0.05f, twoThirds, -0.425f},
    {false, 0, 0, 0, r, third, -0.45f},
    {false, 0, 0, 0, r, third, -0.4f},
    {false, 0, 0, 0, 0.05f, -twoThirds, -0.425f},
    {false, 0, 0, 0, r, -0.05f, -0.45f},
    {false, 0, 0, 0, r, -0.05f, -0.4f},
    {false, 0, 0, 0, 0.05f, -twoThirds, -0.425f},
    {false, 0, 0, 0, r, -third, -0.45f},
    {false, 0, 0, 0, r, -third, -0.4f},
};
constexpr int modelVertices = sizeof(model) / sizeof(model[0]);
static_assert(modelVertices == 48, "12 quad and 36 triangle vertices");

void emit(int first, int end) {
    for (int i = first; i < end; ++i) {
        const ModelVertex& v = model[i];
        if (v.setsColour) {
            glColor3ub(v.red, v.green, v.blue);
        }
        glVertex3f(v.x, v.y, v.z);
    }
}

void drawMarker() {
    const float half = static_cast<float>(double(markerSize) * double(0.1f));
    const double sum = double(markerSize) + double(markerStep);
    markerSize = static_cast<float>(sum);
    // The lower turn tests the sum before rounding: it is just below 3 when the size comes
    // back down, and only so does the swing repeat every 40 drawings.
    if (sum < 3.0 || markerSize > 9.0f) {
        markerStep = -markerStep;
    }
    glColor3f(0.0f, 255.0f, 0.0f);  // clamped: full green
    glBegin(GL_QUADS);
    glVertex3f(-half, half, 0.0f);
    glVertex3f(half, half, 0.0f);
    glVertex3f(half, -half, 0.0f);
    glVertex3f(-half, -half, 0.0f);
    glEnd();
}

void drawModel(float heading) {
    const float degrees = static_cast<float>(double(heading) * double(180.0f) * 0.3183098861837907);
    glRotatef(degrees, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    emit(0, quadVertices);
    glEnd();
    glBegin(GL_TRIANGLES);
    emit(quadVertices, modelVertices);
    glEnd();
}

}  // namespace

void drawCar(float x, float y, float heading) {
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    if (overlayActive) {
        drawMarker();
    } else {
        drawModel(heading);
    }
    glPopMatrix();
}

void Car::draw() const {
    drawCar(x, y, static_cast<float>(heading));
}
