// Whether two straight segments share a point, decided exactly for float end points.
#pragma once

// True when the segment from (ax, ay) to (bx, by) and the one from (cx, cy) to (dx, dy) touch
// or cross: end points, collinear overlaps and zero-length segments included. Exact for every
// finite input; false when a coordinate is not finite.
bool segmentsMeet(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
