#include "common/random_generator.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomGenerator, FollowsItsLinearCongruence) {
    seedRandom(1);
    // state = state * 214013 + 2531011 (mod 2^32); result = (state >> 16) & 32767
    EXPECT_EQ(nextRandom(), 41);
    EXPECT_EQ(nextRandom(), 18467);
    EXPECT_EQ(nextRandom(), 6334);
    seedRandom(0xFFFFFFFFu);  // wraps modulo 2^32 without overflow trouble
    EXPECT_EQ(nextRandom(), static_cast<int>(((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 32767));
}

TEST(RandomGenerator, SameSeedSameSequenceAndFullRange) {
    seedRandom(12345);
    int first[8];
    for (int& value : first) value = nextRandom();
    seedRandom(12345);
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
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, randomMax);
}

}  // namespace
