// The track: every wall built from the track map, in a fixed order.
#pragma once

#include <vector>

#include "track/track_map.h"
#include "track/wall.h"
#include "track/wall_grid.h"

// What a probe of the car meets: no wall; only walls the car is already at, which it comes
// nearer; or some other wall.
enum class ProbeHit { clear, wallAlreadyAt, wall };

// The kinds of wall a move meets. A mostly vertical wall turns a car back along x, a mostly
// horizontal one along y.
struct WallsMet {
    bool mostlyVertical = false;
    bool mostlyHorizontal = false;
};

class Track {
  public:
    // Built from the built-in map, or from `map`.
    Track();
    explicit Track(const TrackMap& map);
    virtual ~Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // Appends a wall and lists it in the grid.
    void addWall(float x1, float y1, float x2, float y2);
    // Deletes every wall and builds the walls of `map` in their place.
    void rebuild(const TrackMap& map);
    // Appends the walls of every tile of `map`, row by row from the bottom. Every build, the
    // first and each rebuild, goes through here.
    void buildFromMap(const TrackMap& map);

    // Tile builders; (x, y) is the tile's lower-left corner.
    void addHorizontalStraight(float x, float y, float tileSize);
    void addVerticalStraight(float x, float y, float tileSize);
    void addCornerTopRight(float x, float y, float tileSize);
    void addCornerTopLeft(float x, float y, float tileSize);
    void addCornerBottomRight(float x, float y, float tileSize);
    void addCornerBottomLeft(float x, float y, float tileSize);

    // True when a wall lies within `clearance` of (x, y) by the per-axis band test.
    bool hitsWall(float x, float y, float clearance) const;

    // The car's probe of (x, y) from its position (fromX, fromY), by the band test of
    // hitsWall. A wall whose band already holds (fromX, fromY) counts only when (x, y) lies
    // nearer its line, and then as a wall the car is already at: moving away from a wall, or
    // along it, is never blocked by it. Where (fromX, fromY) is in no band, the answer is
    // `wall` exactly when hitsWall(x, y, clearance) is true and `clear` otherwise.
    ProbeHit probeWalls(float x, float y, float fromX, float fromY, float clearance) const;

    // The kinds of wall that the straight move from (x0, y0) to (x1, y1) touches or crosses.
    WallsMet wallsMet(float x0, float y0, float x1, float y1) const;

    // Emits every wall, in order, into the caller's open primitive block.
    void draw() const;

    // Owned. Change it through addWall: a list changed directly is seen by its length, and the
    // queries pass over every wall until addWall lists them all again.
    std::vector<Wall*> walls;

  private:
    template <typename Visit>
    bool anyWallNear(float x, float y, bool withinGridReach, Visit visit) const;

    // Eight segments of a quarter circle about (cx, cy); (sx, sy) point into the tile.
    void addArc(float cx, float cy, float startX, float radius, float sx, float sy);

    WallGrid grid;
};
