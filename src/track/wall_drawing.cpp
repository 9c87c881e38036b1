#include "track/wall_drawing.h"

#include <algorithm>
#include <array>

#include "common/draw_state.h"
#include "common/opengl.h"
#include "track/track.h"
#include "track/wall.h"
#include "track/wall_arrays.h"
#include "track/wall_slab.h"

namespace {

// At most this many vertices a draw, a multiple of 4, so that a GL that numbers a draw's
// vertices in 16 bits can draw each piece: a full 16x16 map has more walls than that covers.
constexpr std::size_t drawLimit = 16384;

// Draws `count` vertices in pieces of at most drawLimit; `point(first)` aims the arrays at the
// piece that starts at vertex `first`. Every array is given its stride, never 0: the arrays
// are interleaved, and the page's GL layer keeps interleaved arrays in one buffer.
template <typename Point>
void drawInPieces(GLenum mode, std::size_t count, Point point) {
    for (std::size_t first = 0; first < count; first += drawLimit) {
        point(first);
        glDrawArrays(mode, 0, static_cast<GLsizei>(std::min(drawLimit, count - first)));
    }
}

}  // namespace

void drawWallSegment(float x1, float y1, float x2, float y2) {
    if (overlayActive) {
        glVertex3f(x1, y1, 0.0f);
        glVertex3f(x2, y2, 0.0f);
        return;
    }
    const std::array<WallVertex, slabVertices> corners = slabCorners(x1, y1, x2, y2);
    for (int i = 0; i < slabVertices; ++i) {
        if (i == 0) {
            glColor3f(slabTopColour[0], slabTopColour[1], slabTopColour[2]);
        } else if (i == slabTopVertices) {
            glColor3f(slabSideColour[0], slabSideColour[1], slabSideColour[2]);
        }
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
}

void Wall::draw() const {
    drawWallSegment(x1, y1, x2, y2);
}

void Track::draw() const {
    if (wallArrays.wallCount() != walls.size()) {
        wallArrays.build(walls);  // the list was changed behind the build's back
    }
    if (overlayActive) {
        wallArrays.drawLines();
    } else {
        wallArrays.drawSlabs();
    }
}

void WallArrays::drawSlabs() const {
    if (slabs.empty()) {
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    drawInPieces(GL_QUADS, slabs.size(), [this](std::size_t first) {
        glVertexPointer(3, GL_FLOAT, sizeof(SlabVertex), &slabs[first].x);
        glColorPointer(3, GL_UNSIGNED_BYTE, sizeof(SlabVertex), &slabs[first].red);
    });
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void WallArrays::drawLines() const {
    if (lines.empty()) {
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    drawInPieces(GL_LINES, lines.size(), [this](std::size_t first) {
        glVertexPointer(3, GL_FLOAT, sizeof(LineVertex), &lines[first].x);
    });
    glDisableClientState(GL_VERTEX_ARRAY);
}
