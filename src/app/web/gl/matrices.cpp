// The model-view and projection matrix stacks of OpenGL 1.1, in single precision as GL keeps
// them, and the calls that change them. A stack pushed past its depth or popped when empty
// stays as it is, as GL leaves it after the error.
#include <GL/gl.h>

#include <cmath>

#include "app/web/gl/layer_state.h"

namespace {

struct Matrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// GL asks for at least 32 model-view and 2 projection matrices.
constexpr int stackDepth = 32;

struct Stack {
    Matrix entries[stackDepth];
    int top = 0;

    Matrix& current() { return entries[top]; }
};

// GL's own state, which GL keeps once per context: the page has one context.
Stack modelView;
Stack projection;
Stack* chosen = &modelView;

// out = a b, column-major; out may not be a or b.
void product(const float* a, const float* b, float* out) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            out[column * 4 + row] = a[row] * b[column * 4] + a[4 + row] * b[column * 4 + 1] +
                                    a[8 + row] * b[column * 4 + 2] +
                                    a[12 + row] * b[column * 4 + 3];
        }
    }
}

// The chosen matrix times `by`.
void multiply(const float by[16]) {
    Matrix result;
    product(chosen->current().m, by, result.m);
    chosen->current() = result;
}

}  // namespace

namespace webgl {

void currentTransform(float out[16]) {
    product(projection.current().m, modelView.current().m, out);
}

}  // namespace webgl

extern "C" {

// The texture matrix is not kept: the program never chooses it.
void glMatrixMode(GLenum mode) {
    if (mode == GL_MODELVIEW) {
        chosen = &modelView;
    } else if (mode == GL_PROJECTION) {
        chosen = &projection;
    }
}

void glLoadIdentity(void) {
    chosen->current() = Matrix();
}

void glPushMatrix(void) {
    if (chosen->top + 1 < stackDepth) {
        chosen->entries[chosen->top + 1] = chosen->current();
        ++chosen->top;
    }
}

void glPopMatrix(void) {
    if (chosen->top > 0) {
        --chosen->top;
    }
}

void glMultMatrixd(const GLdouble* m) {
    float by[16];
    for (int i = 0; i < 16; ++i) {
        by[i] = static_cast<float>(m[i]);
    }
    multiply(by);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    const float by[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    multiply(by);
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    const float by[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    multiply(by);
}

// A turn of `angle` degrees about the axis (x, y, z), counter-clockwise looking down it.
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    if (length == 0.0) {
        return;
    }
    const double radians = double(angle) * 3.14159265358979323846 / 180.0;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const double ax = x / length;
    const double ay = y / length;
    const double az = z / length;
    const double t = 1.0 - c;
    const float by[16] = {
        float(ax * ax * t + c),
        float(ay * ax * t + az * s),
        float(az * ax * t - ay * s),
        0,
        float(ax * ay * t - az * s),
        float(ay * ay * t + c),
        float(az * ay * t + ax * s),
        0,
        float(ax * az * t + ay * s),
        float(ay * az * t - ax * s),
        float(az * az * t + c),
        0,
        0,
        0,
        0,
        1,
    };
    multiply(by);
}

}  // extern "C"
