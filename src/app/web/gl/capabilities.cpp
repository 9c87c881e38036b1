// The switches and settings of GL 1.1 that WebGL has no place for. Texturing is the layer's
// own (the shader's), the rest of the fixed pipeline's switches (lighting, fog, ...) have
// nothing behind them: the program keeps them off.
#include <GL/gl.h>

#include "app/web/gl/layer_state.h"

extern "C" void glClearDepthf(GLclampf depth);

namespace {

// GL's own state, which GL keeps once per context: the page has one context.
bool texturingOn = false;

// The capabilities WebGL itself switches.
bool webGLKnows(GLenum capability) {
    switch (capability) {
        case GL_BLEND:
        case GL_CULL_FACE:
        case GL_DEPTH_TEST:
        case GL_DITHER:
        case GL_POLYGON_OFFSET_FILL:
        case GL_SCISSOR_TEST:
        case GL_STENCIL_TEST:
            return true;
        default:
            return false;
    }
}

void setCapability(GLenum capability, bool on) {
    if (capability == GL_TEXTURE_2D) {
        texturingOn = on;
    } else if (webGLKnows(capability)) {
        if (on) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }
}

}  // namespace

namespace webgl {

bool texturing() {
    return texturingOn;
}

}  // namespace webgl

extern "C" {

void webEnable(GLenum capability) {
    setCapability(capability, true);
}

void webDisable(GLenum capability) {
    setCapability(capability, false);
}

// WebGL always corrects for perspective and has no other hint the program gives.
void webHint(GLenum, GLenum) {}

// Every colour is interpolated across its primitive: the program shades smoothly only.
void glShadeModel(GLenum) {}

void glClearDepth(GLclampd depth) {
    glClearDepthf(static_cast<GLclampf>(depth));
}

}  // extern "C"
