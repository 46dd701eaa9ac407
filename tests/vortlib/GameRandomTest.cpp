// The random helpers: their ranges, their upper edge and their sequence from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/Rand.h"
#include "vortlib/entities/GameRandom.h"

namespace {

// The seed whose next draw is 32767, the largest.
constexpr uint32_t kSeedOfLargestDraw = 0xf01bf641u;

TEST(GameRandom, StayInTheirRangesAndReachEveryValue) {
  platform::Srand(777);
  std::array<int, 3> seen3{};
  std::array<int, 5> seen5{};
  std::array<int, 6> seen6{};
  // Both start outside the range of -1 to 1, so the first draw replaces each of them.
  float lowest = 2.0f, highest = -2.0f;
  for (int i = 0; i < 200000; ++i) {
    const int a = RandomInt3(), b = RandomInt5(), c = RandomInt6();
    const float s = RandomSigned();
    // A failed ASSERT leaves the test here, before a value out of range could index past the end
    // of the counting arrays below.
    ASSERT_TRUE(a >= 0 && a <= 2) << a;
    ASSERT_TRUE(b >= 0 && b <= 4) << b;
    ASSERT_TRUE(c >= 0 && c <= 5) << c;
    ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
    ++seen3[static_cast<size_t>(a)];
    ++seen5[static_cast<size_t>(b)];
    ++seen6[static_cast<size_t>(c)];
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
  }
  for (const int n : seen3) EXPECT_GT(n, 0);
  for (const int n : seen5) EXPECT_GT(n, 0);
  for (const int n : seen6) EXPECT_GT(n, 0);
  // The ends themselves are rare draws, so the sample only has to come within 0.01 of each.
  EXPECT_LT(lowest, -0.99f);
  EXPECT_GT(highest, 0.99f);
}

TEST(GameRandom, TheLargestDrawGivesTheTopValueAndNeverOneMore) {
  const struct {
    int (*draw)();
    int top;
  } cases[] = {{&RandomInt3, 2}, {&RandomInt5, 4}, {&RandomInt6, 5}};
  for (const auto& c : cases) {
    // Seeded again for each helper, because a draw moves the generator on and the next helper
    // would no longer see 32767.
    platform::Srand(kSeedOfLargestDraw);
    EXPECT_EQ(c.draw(), c.top);
  }
  platform::Srand(kSeedOfLargestDraw);
  // The signed value falls as the draw grows: 1 - 2 * 32767 / 32767 is exactly -1, so a plain
  // comparison holds.
  EXPECT_EQ(RandomSigned(), -1.0f);
}

TEST(GameRandom, FollowTheGeneratorFromAFixedSeed) {
  // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464.
  const int int5[] = {0, 2, 0, 4, 2, 2, 1, 4, 4, 3};
  // The helpers scale the draw rather than take its remainder: 18467 is about 0.56 of the range,
  // which gives 1 of 3, 2 of 5 and 3 of 6.
  const int int3[] = {0, 1, 0, 2, 1, 1, 1, 2, 2, 2};
  const int int6[] = {0, 3, 1, 4, 3, 2, 2, 5, 4, 4};
  platform::Srand(1);
  for (const int value : int5) EXPECT_EQ(RandomInt5(), value);
  platform::Srand(1);
  for (const int value : int3) EXPECT_EQ(RandomInt3(), value);
  platform::Srand(1);
  for (const int value : int6) EXPECT_EQ(RandomInt6(), value);
  platform::Srand(1);
  EXPECT_FLOAT_EQ(RandomSigned(), 1.0f - 2.0f * 41.0f / 32767.0f);
  EXPECT_FLOAT_EQ(RandomSigned(), 1.0f - 2.0f * 18467.0f / 32767.0f);
}

}  // namespace
