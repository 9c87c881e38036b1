#include "common/random_generator.h"

namespace {
// The program's one generator: the exhaust draws from it, a drive's start seeds it.
std::uint32_t randomState = 1;
}

void seedRandom(std::uint32_t seed) {
    randomState = seed;
}

std::uint32_t randomGeneratorState() {
    return randomState;
}

int nextRandom() {
    randomState = randomState * 214013u + 2531011u;  // unsigned: wraps modulo 2^32
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}
