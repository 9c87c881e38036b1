// OpenGL 1.1's vertex and colour arrays. They live in the program's memory, and WebGL draws
// only from its buffers; the walls' arrays never change, so each array range drawn is kept
// in a buffer of its own, checked against memory at every draw and uploaded again only when
// it differs. Arrays that overlap in memory (interleaved, as the walls' are) share one.
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/web/gl/layer_state.h"
#include "app/web/gl/renderer.h"

namespace {

struct ClientArray {
    bool enabled = false;
    GLint size = 0;
    GLenum type = 0;
    GLsizei stride = 0;
    const GLvoid* pointer = nullptr;
};

// A range of memory drawn before, the buffer holding it and a copy to check it against.
struct KeptRange {
    std::uintptr_t begin = 0;
    std::vector<unsigned char> bytes;
    unsigned buffer = 0;
    unsigned lastUse = 0;
};

// Enough for every piece of the walls' slabs and their lines, with room to spare.
constexpr std::size_t keptRanges = 8;

// GL's array state and the buffers made for it, once per context: the page has one.
ClientArray vertexArray;
ClientArray colourArray;
std::vector<KeptRange> kept;
unsigned draws = 0;

std::size_t typeBytes(GLenum type) {
    switch (type) {
        case GL_BYTE:
        case GL_UNSIGNED_BYTE:
            return 1;
        case GL_SHORT:
        case GL_UNSIGNED_SHORT:
            return 2;
        case GL_INT:
        case GL_UNSIGNED_INT:
        case GL_FLOAT:
            return 4;
        default:
            return 0;  // doubles: WebGL reads none
    }
}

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

// The buffer holding [begin, begin + length) as memory holds it now.
unsigned keptBuffer(std::uintptr_t begin, std::size_t length) {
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
        range->buffer = webgl::makeBuffer();
    }
    range->lastUse = ++draws;
    if (range->bytes.size() != length || !sameBytes(range->bytes.data(), memory, length)) {
        range->bytes.assign(memory, memory + length);
        webgl::fillBuffer(range->buffer, memory, length);
    }
    return range->buffer;
}

// The bytes an array's vertices first .. first + count - 1 are read from.
struct Span {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

std::size_t stepOf(const ClientArray& array) {
    return array.stride != 0 ? std::size_t(array.stride)
                             : std::size_t(array.size) * typeBytes(array.type);
}

Span spanOf(const ClientArray& array, GLint first, GLsizei count) {
    const std::size_t step = stepOf(array);
    const std::uintptr_t begin =
        reinterpret_cast<std::uintptr_t>(array.pointer) + std::uintptr_t(first) * step;
    return {begin, begin + std::uintptr_t(count - 1) * step +
                       std::size_t(array.size) * typeBytes(array.type)};
}

webgl::AttributeSource sourceOf(const ClientArray& array, const Span& span, unsigned buffer,
                                GLint first, bool normalised) {
    webgl::AttributeSource source;
    source.enabled = true;
    source.buffer = buffer;
    source.size = array.size;
    source.type = array.type;
    source.normalised = normalised && array.type != GL_FLOAT;
    source.stride = stepOf(array);
    source.offset = reinterpret_cast<std::uintptr_t>(array.pointer) +
                    std::uintptr_t(first) * source.stride - span.begin;
    return source;
}

bool usable(const ClientArray& array, int lowestSize) {
    return array.pointer != nullptr && array.size >= lowestSize && array.size <= 4 &&
           array.stride >= 0 && typeBytes(array.type) != 0;
}

ClientArray* clientArray(GLenum array) {
    return array == GL_VERTEX_ARRAY  ? &vertexArray
           : array == GL_COLOR_ARRAY ? &colourArray
                                     : nullptr;
}

}  // namespace

namespace webgl {

void forgetKeptArrays() {
    kept.clear();
}

}  // namespace webgl

extern "C" {

void glEnableClientState(GLenum array) {
    if (ClientArray* client = clientArray(array)) {
        client->enabled = true;
    }
}

void glDisableClientState(GLenum array) {
    if (ClientArray* client = clientArray(array)) {
        client->enabled = false;
    }
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    vertexArray = {vertexArray.enabled, size, type, stride, pointer};
}

void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    colourArray = {colourArray.enabled, size, type, stride, pointer};
}

// Without a usable vertex array there is nothing to draw; a colour array that cannot be read
// leaves the vertices in the current colour.
void webDrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (webgl::insideBlock() || first < 0 || count <= 0 || !vertexArray.enabled ||
        !usable(vertexArray, 2)) {
        return;
    }
    const bool colours = colourArray.enabled && usable(colourArray, 3);
    Span vertices = spanOf(vertexArray, first, count);
    Span shared = vertices;
    Span colourSpan;
    bool overlap = false;
    if (colours) {
        colourSpan = spanOf(colourArray, first, count);
        overlap = colourSpan.begin < vertices.end && vertices.begin < colourSpan.end;
        if (overlap) {
            shared = {std::min(vertices.begin, colourSpan.begin),
                      std::max(vertices.end, colourSpan.end)};
        }
    }
    const unsigned vertexBuffer = keptBuffer(shared.begin, shared.end - shared.begin);
    webgl::VertexSource source;
    source.position = sourceOf(vertexArray, shared, vertexBuffer, first, false);
    if (colours) {
        const Span& span = overlap ? shared : colourSpan;
        const unsigned buffer =
            overlap ? vertexBuffer
                    : keptBuffer(colourSpan.begin, colourSpan.end - colourSpan.begin);
        source.colour = sourceOf(colourArray, span, buffer, first, true);
    }
    webgl::drawVertices(mode, count, source);
}

}  // extern "C"
