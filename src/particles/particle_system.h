// Short-lived textured squares: moved, drawn, faded and culled in one pass per frame.
#pragma once

#include <cstddef>
#include <vector>

struct Particle {
    float x;
    float y;
    float z;
    float life;  // brightness, 1.0 at birth; multiplies the colour
    float size;  // half the edge of the drawn square
    float vx;
    float vy;
    float vz;
    int framesLeft;
};

class ParticleSystem {
  public:
    ParticleSystem(float fadeRate, int lifeSpan);
    virtual ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Appends one particle with life 1.0 and the system's life span; draws nothing.
    void emit(float x, float y, float z, float vx, float vy, float vz, float size);

    // Moves, draws, fades, ages and removes every particle, oldest first. The caller has
    // opened a GL_QUADS block and set texture, blending and depth; this only sends colours,
    // texture coordinates and vertices.
    void updateAndDraw();

    std::vector<Particle*> particles;  // owned, oldest first
    std::size_t cursor;                // where the pass stands
    float fadeRate;
    int lifeSpan;
};

// One particle's colour and four textured corners, flat at height z, into the open block.
void drawParticleQuad(float x, float y, float z, float size, float life);
