// An independent check of a car's move against the walls: a plain pass over every wall with
// the textbook segment test, to hold the track's own queries to.
#pragma once

class Track;

// Whether the straight move from (x0, y0) to (x1, y1) touches or crosses a wall of `track`.
bool moveMeetsWall(const Track& track, float x0, float y0, float x1, float y1);
