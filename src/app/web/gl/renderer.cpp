/*
 * Draws the core's OpenGL 1.1-style vertex data on a WebGL 2 context through one shader program
 * that stands in for the fixed pipeline. On the first draw, `ready` builds that program. After
 * that, each `drawVertices` call uploads the transform and texturing flag and points the three
 * attributes at `AttributeSource` buffers or at constant current values. It then draws, turning
 * quads into indexed triangles, quad strips into triangle strips and polygons into fans. The
 * program, the enabled-array mirror and the quad index buffer describe the live context, so
 * `forgetObjects` clears them when that context is replaced.
 */
#include "app/web/gl/renderer.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/web/gl/layer_state.h"

namespace webgl {
namespace {

// GL 1.1's primitives that WebGL lacks.
constexpr unsigned quadsMode = 0x0007;
constexpr unsigned quadStripMode = 0x0008;
constexpr unsigned polygonMode = 0x0009;

// These must match the `layout(location = ...)` numbers in `vertexShader`; `arrayEnabled` is also
// indexed by them.
constexpr GLuint positionAt = 0;
constexpr GLuint colourAt = 1;
constexpr GLuint texCoordAt = 2;

const char* const vertexShader = R"(#version 300 es
uniform mat4 transform;
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
out vec4 shade;
out vec2 spot;
void main() {
    gl_Position = transform * position;
    shade = clamp(colour, 0.0, 1.0);
    spot = texCoord;
}
)";

// The texture modulates the colour, as GL 1.1's default texture environment does.
const char* const fragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D sprite;
uniform bool textured;
in vec4 shade;
in vec2 spot;
out vec4 colour;
void main() {
    colour = textured ? shade * texture(sprite, spot) : shade;
}
)";

// `tried` stops a failed build from being retried on every draw. A `texturedValue` of -1 matches
// neither 0 nor 1, so the first draw always sends the uniform.
struct Program {
    bool tried = false;
    GLuint id = 0;
    GLint transform = -1;
    GLint textured = -1;
    int texturedValue = -1;
};

// What the layer made in the one context the page has, made again when it is restored.
Program program;
// Mirrors which attribute arrays are enabled, so that GL enable or disable calls are made only
// when a state changes.
bool arrayEnabled[3] = {false, false, false};

// Indices that draw quads as two triangles each, (0, 1, 2) and (0, 2, 3), for as many
// vertices as the longest quad draw so far.
// Far beyond any draw of the program's (a full map's walls are under 40,000 vertices); a
// longer quad draw is refused rather than given an index list of gigabytes.
constexpr std::size_t maxQuadVertices = std::size_t(1) << 22;
// 0 means no index buffer exists yet. `quadIndexVertices` is the vertex count the current buffer's
// indices were built for.
GLuint quadIndices = 0;
std::size_t quadIndexVertices = 0;

// Returns 0 on failure, after printing at most 511 characters of the log; callers treat 0 as "no
// shader".
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[512] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fputs("drive: a shader of the page does not compile: ", stderr);
        std::fputs(log, stderr);
        std::fputs("\n", stderr);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Made on the first draw, when there is a context; tried once.
bool ready() {
    // After the first call the result is fixed: `id` stays 0 unless that one build succeeded.
    if (program.tried) {
        return program.id != 0;
    }
    program.tried = true;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentShader);
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // Once attached, shaders flagged for deletion live on until the program is deleted, so this
    // frees nothing the linked program needs.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::fputs("drive: the page's shaders do not link\n", stderr);
        glDeleteProgram(id);
        return false;
    }
    program.id = id;
    program.transform = glGetUniformLocation(id, "transform");
    program.textured = glGetUniformLocation(id, "textured");
    // `glUniform1i` acts on the program in use, so the program is made current first; the sampler
    // then reads texture unit 0.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "sprite"), 0);
    return true;
}

// Leaves GL alone when the mirror already holds the requested state.
void enableArray(GLuint at, bool enabled) {
    if (arrayEnabled[at] != enabled) {
        arrayEnabled[at] = enabled;
        if (enabled) {
            glEnableVertexAttribArray(at);
        } else {
            glDisableVertexAttribArray(at);
        }
    }
}

// With `GL_ARRAY_BUFFER` bound, the pointer argument is a byte offset into that buffer, so
// `offset` is passed as a pointer.
void point(GLuint at, const AttributeSource& source) {
    enableArray(at, true);
    glBindBuffer(GL_ARRAY_BUFFER, source.buffer);
    glVertexAttribPointer(at, source.size, source.type, source.normalised ? GL_TRUE : GL_FALSE,
                          GLsizei(source.stride), reinterpret_cast<const void*>(source.offset));
}

// The index buffer only grows. For `vertices` = 10, `first` takes 0 and 4, giving 12 indices over
// vertices 0 to 7; vertices 8 and 9 get none. A later draw of 8 vertices reuses this buffer
// unchanged.
bool bindQuadIndices(std::size_t vertices) {
    if (vertices > quadIndexVertices) {
        std::vector<std::uint32_t> indices;
        indices.reserve(vertices / 4 * 6);
        // The caller caps `vertices` at `maxQuadVertices`, so the 32-bit `first + 4` cannot wrap.
        for (std::uint32_t first = 0; first + 4 <= vertices; first += 4) {
            for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                indices.push_back(first + corner);
            }
        }
        if (quadIndices == 0) {
            glGenBuffers(1, &quadIndices);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof indices[0]),
                     indices.data(), GL_STATIC_DRAW);
        quadIndexVertices = vertices;
        return quadIndices != 0;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    return true;
}

}  // namespace

unsigned makeBuffer() {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return buffer;
}

// Binds `buffer` to `GL_ARRAY_BUFFER` as a side effect and replaces its whole store.
void fillBuffer(unsigned buffer, const void* bytes, std::size_t length) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(length), bytes, GL_STREAM_DRAW);
}

// The handles are not deleted: they name objects of a context that is gone. Clearing `tried` makes
// the next draw build the program again.
void forgetObjects() {
    program = Program{};
    for (bool& enabled : arrayEnabled) {
        enabled = false;
    }
    quadIndices = 0;
    quadIndexVertices = 0;
    forgetKeptArrays();
    forgetImmediateBuffer();
}

void drawVertices(unsigned mode, int count, const VertexSource& source) {
    // Nothing is drawn without a position array, for a count of 0 or less, or while the program
    // cannot be built.
    if (count <= 0 || !source.position.enabled || !ready()) {
        return;
    }
    float transform[16];
    currentTransform(transform);
    glUniformMatrix4fv(program.transform, 1, GL_FALSE, transform);
    const int textured = texturing() ? 1 : 0;
    // The texturing flag is cached and sent only when it changes; the transform is sent on every
    // draw.
    if (textured != program.texturedValue) {
        program.texturedValue = textured;
        glUniform1i(program.textured, textured);
    }

    point(positionAt, source.position);
    if (source.colour.enabled) {
        point(colourAt, source.colour);
    } else {
        enableArray(colourAt, false);
        // With the array disabled, the shader reads the constant value set here. Bytes are scaled
        // to 0..1, so 255 becomes 1.0.
        const unsigned char* colour = currentColour();
        glVertexAttrib4f(colourAt, colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f,
                         colour[3] / 255.0f);
    }
    // A texture-coordinate array is read only while texturing is on.
    if (textured && source.texCoord.enabled) {
        point(texCoordAt, source.texCoord);
    } else {
        enableArray(texCoordAt, false);
        const float* texCoord = currentTexCoord();
        glVertexAttrib2f(texCoordAt, texCoord[0], texCoord[1]);
    }

    switch (mode) {
        case GL_POINTS:
        case GL_LINES:
        case GL_LINE_LOOP:
        case GL_LINE_STRIP:
        case GL_TRIANGLES:
        case GL_TRIANGLE_STRIP:
        case GL_TRIANGLE_FAN:
            glDrawArrays(mode, 0, count);
            break;
        case quadsMode:
            // A count of 10 draws 10 / 4 * 6 = 12 indices, which is two quads. Fewer than 4
            // vertices, too many, or no index buffer draws nothing.
            if (count >= 4 && std::size_t(count) <= maxQuadVertices &&
                bindQuadIndices(std::size_t(count))) {
                glDrawElements(GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_INT, nullptr);
            }
            break;
        case quadStripMode:  // the same triangles as a strip of the same vertices
            // For a count of 7, 6 vertices are drawn and the unpaired last one is dropped.
            glDrawArrays(GL_TRIANGLE_STRIP, 0, count / 2 * 2);
            break;
        case polygonMode:  // convex, as GL 1.1 requires: a fan covers it
            glDrawArrays(GL_TRIANGLE_FAN, 0, count);
            break;
        default:
            break;  // not a primitive: GL draws nothing
    }
}

}  // namespace webgl
