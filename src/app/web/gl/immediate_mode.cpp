// glBegin and glEnd: the vertices of a block are gathered, each with the current colour and
// texture coordinate, and drawn at glEnd in one draw from a buffer refilled for each block.
// A colour is kept as the framebuffer will hold it, clamped and rounded to 8 bits a channel,
// so that a primitive of one colour comes out in exactly that colour.
#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "app/web/gl/layer_state.h"
#include "app/web/gl/renderer.h"

namespace {

struct StreamVertex {
    float x, y, z;
    unsigned char colour[4];
    float s, t;
};

struct Immediate {
    bool inBlock = false;
    GLenum mode = 0;
    std::vector<StreamVertex> block;
    unsigned char colour[4] = {255, 255, 255, 255};
    float texCoord[2] = {0.0f, 0.0f};
    unsigned buffer = 0;
};

// GL's own state, which GL keeps once per context: the page has one context.
Immediate state;

webgl::AttributeSource streamed(int size, GLenum type, std::size_t offset) {
    webgl::AttributeSource source;
    source.enabled = true;
    source.buffer = state.buffer;
    source.size = size;
    source.type = type;
    source.normalised = type != GL_FLOAT;
    source.offset = offset;
    source.stride = sizeof(StreamVertex);
    return source;
}

unsigned char toByte(float value) {
    if (!(value > 0.0f)) {
        return 0;  // NaN too
    }
    return value >= 1.0f ? 255 : static_cast<unsigned char>(value * 255.0f + 0.5f);
}

void setColour(float red, float green, float blue, float alpha) {
    state.colour[0] = toByte(red);
    state.colour[1] = toByte(green);
    state.colour[2] = toByte(blue);
    state.colour[3] = toByte(alpha);
}

}  // namespace

namespace webgl {

const unsigned char* currentColour() {
    return state.colour;
}

const float* currentTexCoord() {
    return state.texCoord;
}

bool insideBlock() {
    return state.inBlock;
}

void forgetImmediateBuffer() {
    state.buffer = 0;
}

}  // namespace webgl

extern "C" {

void glBegin(GLenum mode) {
    if (!state.inBlock) {
        state.inBlock = true;
        state.mode = mode;
        state.block.clear();
    }
}

void glEnd(void) {
    if (!state.inBlock) {
        return;
    }
    state.inBlock = false;
    if (state.block.empty()) {
        return;
    }
    if (state.buffer == 0) {
        state.buffer = webgl::makeBuffer();
    }
    webgl::fillBuffer(state.buffer, state.block.data(), state.block.size() * sizeof(StreamVertex));
    webgl::VertexSource source;
    source.position = streamed(3, GL_FLOAT, offsetof(StreamVertex, x));
    source.colour = streamed(4, GL_UNSIGNED_BYTE, offsetof(StreamVertex, colour));
    source.texCoord = streamed(2, GL_FLOAT, offsetof(StreamVertex, s));
    webgl::drawVertices(state.mode, int(state.block.size()), source);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (state.inBlock) {
        state.block.push_back({x,
                               y,
                               z,
                               {state.colour[0], state.colour[1], state.colour[2], state.colour[3]},
                               state.texCoord[0],
                               state.texCoord[1]});
    }
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    setColour(red, green, blue, 1.0f);
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    setColour(red, green, blue, alpha);
}

void glColor3ub(GLubyte red, GLubyte green, GLubyte blue) {
    state.colour[0] = red;
    state.colour[1] = green;
    state.colour[2] = blue;
    state.colour[3] = 255;
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    state.texCoord[0] = s;
    state.texCoord[1] = t;
}

}  // extern "C"
