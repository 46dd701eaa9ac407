#include "platform/Rand.h"

#include <gtest/gtest.h>

TEST(Rand, FollowsTheClassicFifteenBitSequence) {
  platform::Srand(1);
  // The first values of the linear-congruential generator the game's arithmetic was tuned on.
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (const int value : expected) EXPECT_EQ(platform::Rand(), value);
}

TEST(Rand, StaysWithinFifteenBits) {
  platform::Srand(12345);
  for (int i = 0; i < 100000; ++i) {
    const int value = platform::Rand();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, platform::kRandMax);
  }
}
