/*
 * Pins the generator's output for fixed seeds, and checks that reseeding repeats a sequence and
 * that values cover 0 through randomMax.
 */
#include "common/random_generator.h"

#include <gtest/gtest.h>

namespace {

// The generator's known sequence: the same numbers on every platform and compiler.
TEST(RandomGenerator, GivesItsKnownSequence) {
    seedRandom(1);
    for (const int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
        EXPECT_EQ(nextRandom(), expected);
    }
    seedRandom(0xFFFFFFFFu);  // the state wraps modulo 2^32
    EXPECT_EQ(nextRandom(), 35);
}

TEST(RandomGenerator, SameSeedSameSequenceAndFullRange) {
    seedRandom(12345);
    int first[8];
    for (int& value : first) value = nextRandom();
    seedRandom(12345);
    // Reseeding with the same value restarts the sequence exactly.
    for (int value : first) EXPECT_EQ(nextRandom(), value);

    int lowest = randomMax;
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int value = nextRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, randomMax);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Over 200000 draws, both ends of the range are reached.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, randomMax);
}

}  // namespace
