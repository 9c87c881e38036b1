// Colours and texture coordinates are remembered here and sent again before each vertex of a
// block, so every vertex of a block has the same layout. Outside a block a colour is passed
// on at once as well: it is the current colour of the blocks that follow.
#include "app/web/gl/immediate_mode.h"

namespace {

struct ImmediateState {
    bool inBlock = false;
    bool texturing = false;
    GLfloat colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    GLfloat texCoord[2] = {0.0f, 0.0f};
};

ImmediateState state;

void setColour(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    state.colour[0] = red;
    state.colour[1] = green;
    state.colour[2] = blue;
    state.colour[3] = alpha;
    if (!state.inBlock) {
        glColor4f(red, green, blue, alpha);
    }
}

}  // namespace

extern "C" {

void webBegin(GLenum mode) {
    state.inBlock = true;
    glBegin(mode);
}

void webHint(GLenum target, GLenum mode) {
    if (target != GL_PERSPECTIVE_CORRECTION_HINT) {
        glHint(target, mode);
    }
}

void webEnd(void) {
    state.inBlock = false;
    glEnd();
}

void webEnable(GLenum capability) {
    if (capability == GL_TEXTURE_2D) {
        state.texturing = true;
    }
    glEnable(capability);
}

void webDisable(GLenum capability) {
    if (capability == GL_TEXTURE_2D) {
        state.texturing = false;
    }
    glDisable(capability);
}

void webColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    setColour(red, green, blue, 1.0f);
}

void webColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    setColour(red, green, blue, alpha);
}

void webColor3ub(GLubyte red, GLubyte green, GLubyte blue) {
    setColour(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
}

void webTexCoord2f(GLfloat s, GLfloat t) {
    state.texCoord[0] = s;
    state.texCoord[1] = t;
}

void webVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (state.inBlock) {
        glColor4f(state.colour[0], state.colour[1], state.colour[2], state.colour[3]);
        if (state.texturing) {
            glTexCoord2f(state.texCoord[0], state.texCoord[1]);
        }
    }
    glVertex3f(x, y, z);
}

}  // extern "C"
