// The track: every wall built from the track map, in a fixed order.
#pragma once

#include <vector>

#include "track/wall.h"

class Track {
  public:
    Track();
    virtual ~Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    void addWall(float x1, float y1, float x2, float y2);
    void buildFromMap();

    // Tile builders; (x, y) is the tile's lower-left corner.
    void addHorizontalStraight(float x, float y, float tileSize);
    void addVerticalStraight(float x, float y, float tileSize);
    void addCornerTopRight(float x, float y, float tileSize);
    void addCornerTopLeft(float x, float y, float tileSize);
    void addCornerBottomRight(float x, float y, float tileSize);
    void addCornerBottomLeft(float x, float y, float tileSize);

    // True when a wall lies within `clearance` of (x, y) by the per-axis band test.
    bool hitsWall(float x, float y, float clearance) const;

    // Emits every wall, in order, into the caller's open primitive block.
    void draw() const;

    std::vector<Wall*> walls;  // owned

  private:
    // Eight segments of a quarter circle about (cx, cy); (sx, sy) point into the tile.
    void addArc(float cx, float cy, float startX, float radius, float sx, float sy);
};
