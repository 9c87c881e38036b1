// A stand-in for libGL and libGLU in test programs.
//
// gl_recorder.cpp defines, with C linkage and the signatures of <GL/gl.h> and <GL/glu.h>,
// every gl*/glu* function the core calls. A test program links the core against it instead
// of the real libraries, drives the core, and then inspects the calls it made:
//
//   glRecorder::reset();
//   drawWallSegment(0, 1, 2, 1);
//   const std::vector<GlCall>& calls = glRecorder::calls();
//   // calls[0] == GlCall("glColor3f", {255, 255, 255}), ...
//
// Each call is kept as its function name and its arguments widened to double (a float
// widens exactly, so comparing with == is a bit-exact comparison of what the core passed).
// Pointer arguments are left out, except that glTexImage2D keeps a copy of its image
// (width * height * 4 bytes for GL_RGBA / GL_UNSIGNED_BYTE), and glDrawArrays keeps what it
// draws from the enabled vertex and colour arrays as the immediate-mode calls that would draw
// the same (see `drawn` and immediate()).
//
// Count-only mode keeps a call count per function and a total and stores nothing else, so a
// long soak runs in flat memory and a benchmark gets a GL that does nothing.
//
// glGenTextures hands out names 1, 2, 3 ... from reset(); glGetString(GL_EXTENSIONS) returns
// the string set with setExtensions() (empty after reset(), or null if set to null).
//
// A function the core starts to call must be added here (declaration order does not matter).
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct GlCall {
    GlCall(std::string name, std::vector<double> args)
        : name(std::move(name)), args(std::move(args)) {}

    std::string name;                   // e.g. "glVertex3f"
    std::vector<double> args;           // in the order of the C signature, pointers left out
    std::vector<unsigned char> pixels;  // glTexImage2D only
    // glDrawArrays only: per vertex, its colour call where the colour array is enabled (only
    // where the colour differs from the previous vertex's, and at the first) and its
    // glVertex3f. Vertex arrays of 3 floats, colour arrays of 3 or 4 floats or unsigned bytes.
    std::vector<GlCall> drawn;
};

bool operator==(const GlCall& a, const GlCall& b);
inline bool operator!=(const GlCall& a, const GlCall& b) {
    return !(a == b);
}
// Prints as name(arg, ...) with every digit needed to tell floats apart.
std::ostream& operator<<(std::ostream& out, const GlCall& call);

// The calls between one glBegin and its glEnd (both left out), and the glBegin's mode.
struct GlBlock {
    unsigned mode;
    std::vector<GlCall> calls;
};

using GlVertex = std::array<double, 3>;

// A vertex as GL draws it: the mode of its block, the current colour as GL takes it (each
// float clamped to [0, 1], each byte over 255, alpha 1 unless given) and its position.
struct GlDrawnVertex {
    unsigned mode;
    std::array<double, 4> colour;
    GlVertex at;
};
bool operator==(const GlDrawnVertex& a, const GlDrawnVertex& b);

namespace glRecorder {

// Forgets every call and count, leaves count-only mode, clears the extensions string and
// restarts texture names at 1.
void reset();
void setCountOnly(bool countOnly);

// Every recorded call, oldest first (empty in count-only mode).
const std::vector<GlCall>& calls();
// Calls of one function (e.g. "glVertex3f") and of all functions since reset(), in both modes.
std::size_t count(const std::string& name);
std::size_t totalCount();

// What glGetString(GL_EXTENSIONS) returns; null makes it return null.
void setExtensions(const char* extensions);

// Slicing helpers over a call list (by default the recorded one).
std::vector<GlCall> named(const std::string& name, const std::vector<GlCall>& from = calls());
std::vector<std::string> names(const std::vector<GlCall>& from = calls());
// The list with every glDrawArrays replaced by glBegin(mode), its `drawn` calls and glEnd,
// and the client-array calls (glEnableClientState, glDisableClientState, glVertexPointer,
// glColorPointer) left out: what immediate mode would have to call to draw the same.
std::vector<GlCall> immediate(const std::vector<GlCall>& from = calls());
// Every glBegin ... glEnd block in order; an unclosed block runs to the end of the list.
std::vector<GlBlock> blocks(const std::vector<GlCall>& from = calls());
// The (x, y, z) of every glVertex3f in order.
std::vector<GlVertex> vertices(const std::vector<GlCall>& from = calls());
// Every vertex drawn, in order (glDrawArrays expanded): equal for two lists that draw the
// same, however they split their blocks and give their colours.
std::vector<GlDrawnVertex> drawnVertices(const std::vector<GlCall>& from = calls());

}  // namespace glRecorder
