// The layer's only contact with WebGL's drawing: one shader program that does what the
// program asks of OpenGL 1.1's fixed pipeline (a colour per vertex, clamped; a texture
// modulating it while texturing is on; vertices through projection times model-view), the
// buffers the vertices are drawn from, and the draw itself for every GL 1.1 primitive.
#pragma once

#include <cstddef>

namespace webgl {

// Where one vertex attribute is read from: a buffer of the renderer's, the offset of the
// first vertex's value in it and the step from one vertex to the next (never 0).
struct AttributeSource {
    bool enabled = false;
    unsigned buffer = 0;
    int size = 0;
    unsigned type = 0;  // a GL type name: GL_FLOAT, GL_UNSIGNED_BYTE, ...
    bool normalised = false;
    std::size_t offset = 0;
    std::size_t stride = 0;
};

// An attribute that is not enabled takes the current colour or texture coordinate.
struct VertexSource {
    AttributeSource position;
    AttributeSource colour;
    AttributeSource texCoord;
};

unsigned makeBuffer();  // 0 when there is no context
void fillBuffer(unsigned buffer, const void* bytes, std::size_t length);

// Draws `count` vertices of the GL 1.1 primitive `mode` (quads, quad strips and polygons
// included) with the current matrices, colour, texture coordinate and texturing.
void drawVertices(unsigned mode, int count, const VertexSource& source);

// Every WebGL object the layer made (the program, the quads' indices, the buffers of the
// arrays and of the immediate blocks) belongs to the context it was made on: a context the
// browser took away and gave back holds none of them. This forgets them all, and the layer's
// idea of the context's state with them; each is made again when a draw next needs it.
void forgetObjects();

}  // namespace webgl
