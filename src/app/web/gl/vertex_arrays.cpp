#include "app/web/gl/vertex_arrays.h"

#include <GL/glext.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Buffer objects, which the browser's GL has; the GL 1.1 headers the web build compiles
// against do not declare them.
extern "C" {
void glGenBuffers(GLsizei n, GLuint* buffers);
void glBindBuffer(GLenum target, GLuint buffer);
void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
}

namespace {

struct ClientArray {
    bool enabled = false;
    GLint size = 0;
    GLenum type = 0;
    GLsizei stride = 0;
    const GLvoid* pointer = nullptr;

    std::size_t elementBytes() const {
        return std::size_t(size) * (type == GL_UNSIGNED_BYTE ? 1 : 4);
    }
};

// A range of memory drawn before, the buffer holding it and a copy to check it against.
struct KeptRange {
    std::uintptr_t begin = 0;
    std::vector<unsigned char> bytes;
    GLuint buffer = 0;
    unsigned lastUse = 0;
};

// Enough for every piece of the walls' slabs and their lines, with room to spare.
constexpr std::size_t keptRanges = 8;

ClientArray vertexArray;
ClientArray colourArray;
std::vector<KeptRange> kept;
unsigned draws = 0;

// 32 bytes a step with one branch: the ranges run to hundreds of kilobytes, every frame, and
// the C library's memcmp goes byte by byte.
bool sameBytes(const unsigned char* a, const unsigned char* b, std::size_t length) {
    std::size_t i = 0;
    for (; i + 32 <= length; i += 32) {
        std::uint64_t x[4];
        std::uint64_t y[4];
        std::memcpy(x, a + i, sizeof x);
        std::memcpy(y, b + i, sizeof y);
        if (((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) != 0) {
            return false;
        }
    }
    return std::memcmp(a + i, b + i, length - i) == 0;
}

// The kept range for [begin, begin + length), brought up to date with memory and bound.
void bindKept(std::uintptr_t begin, std::size_t length) {
    const auto* memory = reinterpret_cast<const unsigned char*>(begin);
    auto range = std::find_if(kept.begin(), kept.end(),
                              [begin](const KeptRange& r) { return r.begin == begin; });
    if (range == kept.end()) {
        if (kept.size() < keptRanges) {
            kept.emplace_back();
            range = kept.end() - 1;
        } else {
            range = std::min_element(
                kept.begin(), kept.end(),
                [](const KeptRange& a, const KeptRange& b) { return a.lastUse < b.lastUse; });
        }
        range->begin = begin;
        range->bytes.clear();
    }
    if (range->buffer == 0) {
        glGenBuffers(1, &range->buffer);
    }
    range->lastUse = ++draws;
    glBindBuffer(GL_ARRAY_BUFFER, range->buffer);
    if (range->bytes.size() != length || !sameBytes(range->bytes.data(), memory, length)) {
        range->bytes.assign(memory, memory + length);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(length), memory, GL_STATIC_DRAW);
    }
}

ClientArray* clientArray(GLenum array) {
    return array == GL_VERTEX_ARRAY  ? &vertexArray
           : array == GL_COLOR_ARRAY ? &colourArray
                                     : nullptr;
}

}  // namespace

extern "C" {

void webEnableClientState(GLenum array) {
    if (ClientArray* client = clientArray(array)) {
        client->enabled = true;
    }
    glEnableClientState(array);
}

void webDisableClientState(GLenum array) {
    if (ClientArray* client = clientArray(array)) {
        client->enabled = false;
    }
    glDisableClientState(array);
}

void webVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    vertexArray = {vertexArray.enabled, size, type, stride, pointer};
    glVertexPointer(size, type, stride, pointer);
}

void webColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    colourArray = {colourArray.enabled, size, type, stride, pointer};
    glColorPointer(size, type, stride, pointer);
}

void webDrawArrays(GLenum mode, GLint first, GLsizei count) {
    const bool colours = colourArray.enabled;
    const GLsizei stride = vertexArray.stride;
    if (!vertexArray.enabled || first != 0 || count <= 0 || stride <= 0 ||
        (colours && colourArray.stride != stride)) {
        glDrawArrays(mode, first, count);
        return;
    }
    // The bytes every vertex of the draw reads, from the lowest array pointer.
    const auto vertexAt = reinterpret_cast<std::uintptr_t>(vertexArray.pointer);
    const auto colourAt = reinterpret_cast<std::uintptr_t>(colourArray.pointer);
    const std::uintptr_t begin = colours ? std::min(vertexAt, colourAt) : vertexAt;
    std::uintptr_t end = vertexAt + vertexArray.elementBytes();
    if (colours) {
        end = std::max(end, colourAt + colourArray.elementBytes());
    }
    end += std::uintptr_t(count - 1) * std::uintptr_t(stride);

    // The emulation skips setting up its attributes when the draw looks like the one before
    // (same shader, same buffer, same stride): make it set them up for the kept buffer.
    EM_ASM({
        if (GLImmediate.lastRenderer)
            GLImmediate.lastRenderer.cleanup();
    });
    bindKept(begin, end - begin);
    glVertexPointer(vertexArray.size, vertexArray.type, stride,
                    reinterpret_cast<const GLvoid*>(vertexAt - begin));
    if (colours) {
        glColorPointer(colourArray.size, colourArray.type, stride,
                       reinterpret_cast<const GLvoid*>(colourAt - begin));
    }
    glDrawArrays(mode, 0, count);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The pointers the core set, for whatever it draws next from memory.
    glVertexPointer(vertexArray.size, vertexArray.type, stride, vertexArray.pointer);
    if (colours) {
        glColorPointer(colourArray.size, colourArray.type, stride, colourArray.pointer);
    }
}

}  // extern "C"
