/*
 * Keeps a list of heap-allocated particles, oldest first, which the system owns and deletes. emit
 * appends one. Each call of updateAndDraw moves, draws, fades and ages every particle in one pass
 * and deletes those that are spent. Drawing goes through drawParticleQuad into a GL_QUADS block
 * the caller has opened.
 */
#include "particles/particle_system.h"

#include <limits>
#include <new>

#include "common/opengl.h"

ParticleSystem::ParticleSystem(float fadeRate, int lifeSpan)
    : cursor(0), fadeRate(fadeRate), lifeSpan(lifeSpan) {}

ParticleSystem::~ParticleSystem() {
    for (Particle* particle : particles) {
        delete particle;
    }
    particles.clear();
    particles.shrink_to_fit();
}

void ParticleSystem::emit(float x, float y, float z, float vx, float vy, float vz, float size) {
    // Without memory for the record the particle is simply not emitted.
    Particle* particle = new (std::nothrow) Particle{x, y, z, 1.0f, size, vx, vy, vz, lifeSpan};
    if (particle != nullptr) {
        particles.push_back(particle);
    }
}

void ParticleSystem::updateAndDraw() {
    cursor = 0;
    while (cursor < particles.size()) {
        Particle* p = particles[cursor];
        p->x = static_cast<float>(static_cast<double>(p->x) + p->vx);
        p->y = static_cast<float>(static_cast<double>(p->y) + p->vy);
        p->z = static_cast<float>(static_cast<double>(p->z) + p->vz);
        // Each particle is drawn at its moved place with the life it had before this frame's fade,
        // so each is drawn at least once, even with a life span of 0 or less.
        drawParticleQuad(p->x, p->y, p->z, p->size, p->life);
        // With fadeRate 0.3 the life goes 1.0, 0.7, 0.4, about 0.1, then below zero, so with a
        // life span of 4 or more the particle is drawn on four frames.
        p->life = static_cast<float>(static_cast<double>(p->life) - fadeRate);
        // A life span at the bottom of the int range must not wrap round to a long life.
        if (p->framesLeft > std::numeric_limits<int>::min()) {
            p->framesLeft -= 1;
        }
        if (p->life < 0.0f || p->framesLeft <= 0) {
            delete p;
            // The next entry moves into this place and is handled next.
            particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(cursor));
        } else {
            ++cursor;
        }
    }
}

void drawParticleQuad(float x, float y, float z, float size, float life) {
    // Red, green and blue scale with life, red at 1.3 times it, while alpha stays 0.4.
    glColor4f(static_cast<float>(1.3f * static_cast<double>(life)),
              static_cast<float>(0.9f * static_cast<double>(life)),
              static_cast<float>(0.2f * static_cast<double>(life)), 0.4f);
    const float left = static_cast<float>(static_cast<double>(x) - size);
    const float right = static_cast<float>(static_cast<double>(x) + size);
    const float top = static_cast<float>(static_cast<double>(y) + size);
    const float bottom = static_cast<float>(static_cast<double>(y) - size);
    // The corners run round the square, top left first, with texture coordinate (0,0) on the top
    // left, giving a square of edge 2 * size centred on (x, y).
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(left, top, z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(right, top, z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(right, bottom, z);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(left, bottom, z);
}
