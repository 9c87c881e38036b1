// The two GLU matrices the scene uses, multiplied onto the current matrix as GLU does. The
// browser's emulation of them does not (its look-at leaves the matrix alone and its
// perspective replaces it); these definitions take precedence over it when linking.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

void normalise(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length != 0.0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

extern "C" {

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double radians = fovy * 3.14159265358979323846 / 360.0;
    const double sine = std::sin(radians);
    const double depth = zFar - zNear;
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) {
        return;  // as GLU does: a degenerate projection leaves the matrix unchanged
    }
    const double cotangent = std::cos(radians) / sine;
    // Column-major, as GL takes it.
    const GLdouble m[16] = {
        cotangent / aspect,
        0,
        0,
        0,
        0,
        cotangent,
        0,
        0,
        0,
        0,
        -(zFar + zNear) / depth,
        -1,
        0,
        0,
        -2 * zNear * zFar / depth,
        0,
    };
    glMultMatrixd(m);
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
    double forward[3] = {centerX - eyeX, centerY - eyeY, centerZ - eyeZ};
    double up[3] = {upX, upY, upZ};
    normalise(forward);
    double side[3];
    cross(forward, up, side);
    normalise(side);
    cross(side, forward, up);
    const GLdouble m[16] = {
        side[0], up[0], -forward[0], 0, side[1], up[1], -forward[1], 0,
        side[2], up[2], -forward[2], 0, 0,       0,     0,           1,
    };
    glMultMatrixd(m);
    glTranslated(-eyeX, -eyeY, -eyeZ);
}

}  // extern "C"
