// The player's car: a point with a heading, moved once per frame and bounced off the walls.
#pragma once

class Track;

class Car {
  public:
    Car(float x, float y, float heading, const Track& track);
    virtual ~Car() = default;

    // One frame of motion: steer, drive, accelerate, limit, probe the walls, move unless the
    // move would meet a wall, slow down.
    void update(float throttleIncrement, double steeringIncrement);

    // Draws the model, or the minimap marker while the overlay is being drawn.
    void draw() const;

    // The point 2 units behind the car, where the chase camera stands.
    void pointBehind(float& outX, float& outY) const;

    float x;
    float y;
    float throttle;
    float vx;
    float vy;
    double heading;  // radians, counter-clockwise from +x, kept within [0, 2 pi]
    // The fastest speed into a wall the last update bounced from; 0 when it bounced from none.
    float impactSpeed = 0.0f;
    const Track& track;

  private:
    // A quarter of the velocity across the wall, reversed, and a quarter of the rest.
    void bounceAlongX();
    void bounceAlongY();
};
