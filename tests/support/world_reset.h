// Puts the program's global state back to how it is at start-up, so tests that drive the
// frame or the exhaust start from the same place whatever ran before them.
#pragma once

// A new drive on the built-in map (scene/drive.h) seeded with `seed`, and no key held by any
// input source.
void resetWorld(unsigned seed = 1);

// Frees every particle of the global particle system.
void clearParticles();
