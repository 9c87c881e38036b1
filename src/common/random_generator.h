// The program's own pseudo-random generator: the same sequence on every platform, unlike
// the C library's rand().
#pragma once

#include <cstdint>

constexpr int randomMax = 32767;

void seedRandom(std::uint32_t seed);

// The generator's state: seeding with it continues the same sequence.
std::uint32_t randomGeneratorState();

// Next integer, uniform over 0..randomMax inclusive.
int nextRandom();
