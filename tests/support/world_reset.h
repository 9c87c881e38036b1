// Puts the program's global state back to how it is at start-up, so tests that drive the
// frame or the exhaust start from the same place whatever ran before them.
#pragma once

// Car at its start point and at rest, no particles, exhaust phase 0, no key held, Follow
// camera, overlay off, minimap marker at its start size, the generator seeded with `seed`.
void resetWorld(unsigned seed = 1);

// Frees every particle of the global particle system.
void clearParticles();
