// The walls' fixed geometry as vertex arrays: every slab (coloured GL_QUADS) and every
// minimap line (GL_LINES at z = 0), built once from the track's walls and drawn with a handful
// of calls a frame instead of 24 calls a wall. Built here (wall_arrays.cpp, no GL), drawn with
// the rest of the walls' drawing (wall_drawing.cpp).
#pragma once

#include <cstddef>
#include <vector>

#include "track/wall.h"

class WallArrays {
  public:
    // Replaces the arrays with those of `walls`, in order.
    void build(const std::vector<Wall*>& walls);
    // The number of walls the arrays were built from.
    std::size_t wallCount() const { return builtFrom; }

    // Each draws outside any glBegin block and leaves the client arrays disabled. The slabs
    // carry their own colours, so the current colour is undefined after them; the lines take
    // the current colour.
    void drawSlabs() const;
    void drawLines() const;

  private:
    // The colour in bytes, as GL takes the slab's colours (clamped to [0, 1]): 16 bytes a
    // vertex rather than 24, less to copy (and, in the browser, to compare) at every draw.
    struct SlabVertex {
        float x, y, z;
        unsigned char red, green, blue, unused;
    };
    struct LineVertex {
        float x, y, z;
    };

    std::vector<SlabVertex> slabs;
    std::vector<LineVertex> lines;
    std::size_t builtFrom = 0;
};
