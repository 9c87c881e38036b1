// Drawing the walls: slabs in the 3D view, flat lines on the minimap (while overlayActive).
#pragma once

// Emits one wall into the caller's open block: 2 colours and 20 vertices of GL_QUADS for the
// slab, or 2 vertices of GL_LINES at z = 0 for the minimap. The frame draws the walls from
// their arrays (Track::draw), which hold exactly these vertices and colours.
void drawWallSegment(float x1, float y1, float x2, float y2);
