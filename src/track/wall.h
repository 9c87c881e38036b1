// One straight wall segment of the track.
#pragma once

class Wall {
  public:
    // Takes the end points as (x1, y1, x2, y2); stores them as x1, x2, y1, y2.
    Wall(float x1, float y1, float x2, float y2) : x1(x1), x2(x2), y1(y1), y2(y2) {}
    virtual ~Wall() = default;

    // Emits this wall's vertices into the caller's open primitive block.
    void draw() const;

    float x1;
    float x2;
    float y1;
    float y2;
};
