/*
 * Defines the GL and GLU entry points with C linkage. Each one widens its arguments to double and
 * passes them to record(), which bumps a per-function count and the total. Outside count-only
 * mode, record() also appends a GlCall to the single Recorder. The pointer and client-state calls
 * keep a ClientArray for vertices and for colours, so glDrawArrays can expand the enabled arrays
 * into immediate-mode calls stored in its `drawn`. The glRecorder functions read this state back
 * or slice any call list; reset() replaces the whole Recorder.
 */
#include "support/gl_recorder.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iomanip>
#include <limits>

#include "common/opengl.h"

namespace {

// One entry per recorded function; kCount last.
enum Function : int {
    // These values index both Recorder::counts and functionNames, so a new function goes before
    // kCount with its name at the same position in functionNames.
    kBegin,
    kBindTexture,
    kBlendFunc,
    kClear,
    kClearColor,
    kClearDepth,
    kColor3f,
    kColor3ub,
    kColor4f,
    kColorPointer,
    kCullFace,
    kDepthFunc,
    kDisable,
    kDisableClientState,
    kDrawArrays,
    kEnable,
    kEnableClientState,
    kEnd,
    kGenTextures,
    kGetString,
    kHint,
    kLoadIdentity,
    kMatrixMode,
    kPixelStorei,
    kPopMatrix,
    kPushMatrix,
    kRotatef,
    kScalef,
    kShadeModel,
    kTexCoord2f,
    kTexImage2D,
    kTexParameteri,
    kTranslatef,
    kVertex3f,
    kVertexPointer,
    kViewport,
    kLookAt,
    kPerspective,
    kCount
};

const char* const functionNames[kCount] = {
    "glBegin",        "glBindTexture",        "glBlendFunc",
    "glClear",        "glClearColor",         "glClearDepth",
    "glColor3f",      "glColor3ub",           "glColor4f",
    "glColorPointer", "glCullFace",           "glDepthFunc",
    "glDisable",      "glDisableClientState", "glDrawArrays",
    "glEnable",       "glEnableClientState",  "glEnd",
    "glGenTextures",  "glGetString",          "glHint",
    "glLoadIdentity", "glMatrixMode",         "glPixelStorei",
    "glPopMatrix",    "glPushMatrix",         "glRotatef",
    "glScalef",       "glShadeModel",         "glTexCoord2f",
    "glTexImage2D",   "glTexParameteri",      "glTranslatef",
    "glVertex3f",     "glVertexPointer",      "glViewport",
    "gluLookAt",      "gluPerspective",
};
static_assert(sizeof(functionNames) / sizeof(functionNames[0]) == kCount, "one name a function");

// A client array as glVertexPointer or glColorPointer set it, and whether it is enabled.
struct ClientArray {
    // Set only by the client-state calls; glVertexPointer and glColorPointer carry the current
    // flag over when they replace the layout.
    bool enabled = false;
    GLint size = 0;
    GLenum type = 0;
    GLsizei stride = 0;
    const void* pointer = nullptr;

    // Only GL_UNSIGNED_BYTE is read as single bytes; every other type is read as GLfloat.
    std::size_t componentBytes() const { return type == GL_UNSIGNED_BYTE ? 1 : sizeof(GLfloat); }
    // Element `index`'s components widened to double.
    std::vector<double> element(GLint index) const {
        // A stride of 0 means tightly packed: with 3 floats the step is 12 bytes, so element 2
        // starts at byte 24 past the pointer.
        const std::size_t step = stride ? std::size_t(stride) : size * componentBytes();
        const auto* bytes = static_cast<const unsigned char*>(pointer) + step * std::size_t(index);
        std::vector<double> values;
        for (GLint i = 0; i < size; ++i) {
            if (type == GL_UNSIGNED_BYTE) {
                values.push_back(bytes[i]);
            } else {
                GLfloat value;
                // memcpy reads the float without needing the address to be aligned for GLfloat.
                std::memcpy(&value, bytes + i * sizeof(GLfloat), sizeof value);
                values.push_back(value);
            }
        }
        return values;
    }
};

struct Recorder {
    std::vector<GlCall> calls;
    std::size_t counts[kCount] = {};
    std::size_t total = 0;
    // When set, record() still counts but stores nothing, so glDrawArrays and glTexImage2D also
    // skip expanding their arrays and copying their image.
    bool countOnly = false;
    // Kept apart from `extensions` so glGetString can return null instead of an empty string.
    bool extensionsNull = false;
    std::string extensions;
    // glGenTextures hands out this value and then increments it, so names run 1, 2, 3 ... from a
    // fresh Recorder.
    GLuint nextTexture = 1;
    ClientArray vertexArray;
    ClientArray colourArray;
};

// Built on first use, so the C entry points can record before a test has called reset().
Recorder& recorder() {
    static Recorder instance;
    return instance;
}

// Counts the call and, unless counting only, stores it; returns the stored call or null.
GlCall* record(Function function, std::initializer_list<double> args) {
    Recorder& r = recorder();
    ++r.counts[function];
    ++r.total;
    if (r.countOnly) {
        return nullptr;
    }
    // The returned pointer is valid only until the next recorded call, because emplace_back may
    // reallocate; callers fill in pixels or drawn at once.
    r.calls.emplace_back(functionNames[function], std::vector<double>(args));
    return &r.calls.back();
}

// What glDrawArrays(first, count) draws from the enabled arrays, as immediate-mode calls.
std::vector<GlCall> drawnFromArrays(GLint first, GLsizei count) {
    const Recorder& r = recorder();
    std::vector<GlCall> drawn;
    std::vector<double> lastColour;
    // Walks elements first to first+count-1. For each element, the colour call comes before the
    // vertex, as immediate mode needs the colour current before glVertex.
    for (GLint i = first; i < first + count; ++i) {
        if (r.colourArray.enabled && r.colourArray.pointer) {
            std::vector<double> colour = r.colourArray.element(i);
            // A colour call is emitted at the first element and then only on a change: colours A,
            // A, B give colour calls at elements 0 and 2 only.
            if (i == first || colour != lastColour) {
                const bool bytes = r.colourArray.type == GL_UNSIGNED_BYTE;
                // The immediate call is chosen by component count and type: 4 unsigned bytes give
                // glColor4ub, 3 floats give glColor3f.
                const char* name = colour.size() == 4 ? (bytes ? "glColor4ub" : "glColor4f")
                                                      : (bytes ? "glColor3ub" : "glColor3f");
                drawn.emplace_back(name, colour);
                lastColour = colour;
            }
        }
        if (r.vertexArray.enabled && r.vertexArray.pointer) {
            // Named glVertex3f whatever the array size; the args hold `size` components, so this
            // matches a real glVertex3f only for size 3.
            drawn.emplace_back("glVertex3f", r.vertexArray.element(i));
        }
    }
    return drawn;
}

// Only the vertex and colour arrays are tracked; any other array gives null, so enabling or
// disabling it is only recorded.
ClientArray* clientArray(GLenum array) {
    switch (array) {
        case GL_VERTEX_ARRAY:
            return &recorder().vertexArray;
        case GL_COLOR_ARRAY:
            return &recorder().colourArray;
        default:
            return nullptr;
    }
}

}  // namespace

// pixels and drawn take part in the comparison, so two glTexImage2D calls that differ only in
// image bytes compare unequal.
bool operator==(const GlCall& a, const GlCall& b) {
    return a.name == b.name && a.args == b.args && a.pixels == b.pixels && a.drawn == b.drawn;
}

std::ostream& operator<<(std::ostream& out, const GlCall& call) {
    const auto flags = out.flags();
    // max_digits10 prints enough digits that two different doubles never print alike. The old
    // flags and precision are put back before returning.
    const auto precision = out.precision(std::numeric_limits<double>::max_digits10);
    out << call.name << '(';
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        out << (i ? ", " : "") << call.args[i];
    }
    out << ')';
    if (!call.pixels.empty()) {
        out << " + " << call.pixels.size() << " pixel bytes";
    }
    if (!call.drawn.empty()) {
        out << " + " << call.drawn.size() << " calls drawn";
    }
    out.flags(flags);
    out.precision(precision);
    return out;
}

bool operator==(const GlDrawnVertex& a, const GlDrawnVertex& b) {
    return a.mode == b.mode && a.colour == b.colour && a.at == b.at;
}

namespace glRecorder {

void reset() {
    recorder() = Recorder();
}

void setCountOnly(bool countOnly) {
    recorder().countOnly = countOnly;
}

const std::vector<GlCall>& calls() {
    return recorder().calls;
}

// A linear search of functionNames; a name that has no entry there, such as glColor4ub, gives 0.
std::size_t count(const std::string& name) {
    for (int f = 0; f < kCount; ++f) {
        if (name == functionNames[f]) {
            return recorder().counts[f];
        }
    }
    return 0;
}

std::size_t totalCount() {
    return recorder().total;
}

void setExtensions(const char* extensions) {
    // A null argument sets the flag and stores an empty string, so glGetString can tell null from
    // empty.
    recorder().extensionsNull = extensions == nullptr;
    recorder().extensions = extensions ? extensions : "";
}

std::vector<GlCall> named(const std::string& name, const std::vector<GlCall>& from) {
    std::vector<GlCall> result;
    for (const GlCall& call : from) {
        if (call.name == name) {
            result.push_back(call);
        }
    }
    return result;
}

std::vector<std::string> names(const std::vector<GlCall>& from) {
    std::vector<std::string> result;
    for (const GlCall& call : from) {
        result.push_back(call.name);
    }
    return result;
}

std::vector<GlCall> immediate(const std::vector<GlCall>& from) {
    std::vector<GlCall> result;
    for (const GlCall& call : from) {
        // args.at(0) is the draw mode and becomes the glBegin mode; the client-array calls in the
        // next branch are dropped because the expansion already stands for them.
        if (call.name == "glDrawArrays") {
            result.emplace_back("glBegin", std::vector<double>{call.args.at(0)});
            result.insert(result.end(), call.drawn.begin(), call.drawn.end());
            result.emplace_back("glEnd", std::vector<double>{});
        } else if (call.name != "glEnableClientState" && call.name != "glDisableClientState" &&
                   call.name != "glVertexPointer" && call.name != "glColorPointer") {
            result.push_back(call);
        }
    }
    return result;
}

std::vector<GlBlock> blocks(const std::vector<GlCall>& from) {
    std::vector<GlBlock> result;
    // A glBegin always starts a new block, even if the previous one was never closed; calls
    // outside any block are dropped.
    bool open = false;
    for (const GlCall& call : from) {
        if (call.name == "glBegin") {
            result.push_back({static_cast<unsigned>(call.args.at(0)), {}});
            open = true;
        } else if (call.name == "glEnd") {
            open = false;
        } else if (open) {
            result.back().calls.push_back(call);
        }
    }
    return result;
}

std::vector<GlVertex> vertices(const std::vector<GlCall>& from) {
    std::vector<GlVertex> result;
    for (const GlCall& call : from) {
        if (call.name == "glVertex3f") {
            result.push_back({call.args.at(0), call.args.at(1), call.args.at(2)});
        }
    }
    return result;
}

std::vector<GlDrawnVertex> drawnVertices(const std::vector<GlCall>& from) {
    std::vector<GlDrawnVertex> drawn;
    // Starts from GL's default current colour, opaque white. It carries across blocks the way GL's
    // current colour does.
    std::array<double, 4> colour = {1, 1, 1, 1};
    unsigned mode = 0;
    for (const GlCall& call : immediate(from)) {
        const bool bytes = call.name == "glColor3ub" || call.name == "glColor4ub";
        if (call.name == "glBegin") {
            mode = static_cast<unsigned>(call.args.at(0));
        } else if (bytes || call.name == "glColor3f" || call.name == "glColor4f") {
            // Each colour call resets the colour to opaque white first, so a 3-component call sets
            // alpha to 1 instead of keeping an earlier alpha.
            colour = {1, 1, 1, 1};
            for (std::size_t i = 0; i < call.args.size() && i < 4; ++i) {
                // Bytes are scaled by 1/255 and then everything is clamped. For example,
                // glColor3ub(255, 128, 0) gives (1, 0.50196..., 0, 1), and glColor3f(1.5, -0.2,
                // 0.5) gives (1, 0, 0.5, 1).
                const double value = bytes ? call.args[i] / 255.0 : call.args[i];
                colour[i] = value < 0 ? 0 : value > 1 ? 1 : value;
            }
        } else if (call.name == "glVertex3f") {
            drawn.push_back({mode, colour, {call.args.at(0), call.args.at(1), call.args.at(2)}});
        }
    }
    return drawn;
}

}  // namespace glRecorder

extern "C" {

void APIENTRY glBegin(GLenum mode) {
    // Enums and integers widen to double exactly, so the stored args equal what the core passed.
    record(kBegin, {double(mode)});
}
void APIENTRY glEnd() {
    record(kEnd, {});
}
void APIENTRY glBindTexture(GLenum target, GLuint texture) {
    record(kBindTexture, {double(target), double(texture)});
}
void APIENTRY glBlendFunc(GLenum sfactor, GLenum dfactor) {
    record(kBlendFunc, {double(sfactor), double(dfactor)});
}
void APIENTRY glClear(GLbitfield mask) {
    record(kClear, {double(mask)});
}
void APIENTRY glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    record(kClearColor, {red, green, blue, alpha});
}
void APIENTRY glClearDepth(GLclampd depth) {
    record(kClearDepth, {depth});
}
void APIENTRY glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    record(kColor3f, {red, green, blue});
}
void APIENTRY glColor3ub(GLubyte red, GLubyte green, GLubyte blue) {
    record(kColor3ub, {double(red), double(green), double(blue)});
}
void APIENTRY glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    record(kColor4f, {red, green, blue, alpha});
}
void APIENTRY glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    record(kColorPointer, {double(size), double(type), double(stride)});
    // Keeps the enabled flag and replaces only the layout and pointer. The pointer is not read
    // until a later glDrawArrays, so the core's array must still be alive then.
    recorder().colourArray = {recorder().colourArray.enabled, size, type, stride, pointer};
}
void APIENTRY glCullFace(GLenum mode) {
    record(kCullFace, {double(mode)});
}
void APIENTRY glDepthFunc(GLenum func) {
    record(kDepthFunc, {double(func)});
}
void APIENTRY glDisable(GLenum cap) {
    record(kDisable, {double(cap)});
}
void APIENTRY glDisableClientState(GLenum array) {
    record(kDisableClientState, {double(array)});
    if (ClientArray* client = clientArray(array)) {
        client->enabled = false;
    }
}
void APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    GlCall* call = record(kDrawArrays, {double(mode), double(first), double(count)});
    // record() returns null in count-only mode, and then the arrays are not read at all.
    if (call) {
        call->drawn = drawnFromArrays(first, count);
    }
}
void APIENTRY glEnable(GLenum cap) {
    record(kEnable, {double(cap)});
}
void APIENTRY glEnableClientState(GLenum array) {
    record(kEnableClientState, {double(array)});
    if (ClientArray* client = clientArray(array)) {
        client->enabled = true;
    }
}
void APIENTRY glGenTextures(GLsizei n, GLuint* textures) {
    record(kGenTextures, {double(n)});
    // Names continue across calls: after reset, glGenTextures(2) then glGenTextures(1) give 1, 2
    // and 3. A null array is recorded but uses up no names.
    for (GLsizei i = 0; textures && i < n; ++i) {
        textures[i] = recorder().nextTexture++;
    }
}
const GLubyte* APIENTRY glGetString(GLenum name) {
    record(kGetString, {double(name)});
    // Every name other than GL_EXTENSIONS gets this fixed text.
    static const char other[] = "gl recorder";
    const char* text = other;
    if (name == GL_EXTENSIONS) {
        // The c_str pointer stays valid until setExtensions or reset replaces the stored string.
        text = recorder().extensionsNull ? nullptr : recorder().extensions.c_str();
    }
    return reinterpret_cast<const GLubyte*>(text);
}
void APIENTRY glHint(GLenum target, GLenum mode) {
    record(kHint, {double(target), double(mode)});
}
void APIENTRY glLoadIdentity() {
    record(kLoadIdentity, {});
}
void APIENTRY glMatrixMode(GLenum mode) {
    record(kMatrixMode, {double(mode)});
}
void APIENTRY glPixelStorei(GLenum pname, GLint param) {
    record(kPixelStorei, {double(pname), double(param)});
}
void APIENTRY glPopMatrix() {
    record(kPopMatrix, {});
}
void APIENTRY glPushMatrix() {
    record(kPushMatrix, {});
}
void APIENTRY glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    record(kRotatef, {angle, x, y, z});
}
void APIENTRY glScalef(GLfloat x, GLfloat y, GLfloat z) {
    record(kScalef, {x, y, z});
}
void APIENTRY glShadeModel(GLenum mode) {
    record(kShadeModel, {double(mode)});
}
void APIENTRY glTexCoord2f(GLfloat s, GLfloat t) {
    record(kTexCoord2f, {s, t});
}
void APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                           GLsizei height, GLint border, GLenum format, GLenum type,
                           const GLvoid* pixels) {
    GlCall* call =
        record(kTexImage2D, {double(target), double(level), double(internalFormat), double(width),
                             double(height), double(border), double(format), double(type)});
    // The image is copied only for RGBA unsigned bytes of positive size; other formats keep just
    // their args.
    if (call && pixels && format == GL_RGBA && type == GL_UNSIGNED_BYTE && width > 0 &&
        height > 0) {
        const auto* bytes = static_cast<const unsigned char*>(pixels);
        // Four bytes a pixel with no row padding, so a 2x3 image copies 24 bytes.
        call->pixels.assign(bytes, bytes + std::size_t(width) * std::size_t(height) * 4);
    }
}
void APIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param) {
    record(kTexParameteri, {double(target), double(pname), double(param)});
}
void APIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    record(kTranslatef, {x, y, z});
}
void APIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    record(kVertex3f, {x, y, z});
}
void APIENTRY glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    record(kVertexPointer, {double(size), double(type), double(stride)});
    recorder().vertexArray = {recorder().vertexArray.enabled, size, type, stride, pointer};
}
void APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    record(kViewport, {double(x), double(y), double(width), double(height)});
}

void APIENTRY gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
                        GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
                        GLdouble upZ) {
    // The GLU calls are recorded the same way, with their double arguments stored as passed.
    record(kLookAt, {eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ});
}
void APIENTRY gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    record(kPerspective, {fovy, aspect, zNear, zFar});
}

}  // extern "C"
