// The bit-level conversions against the standard library over whole exponent ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "graphics/otw/FloatToInt.h"

namespace {

// Checks FloatToIntFloor and FloatToIntTrunc twice: against a table with both roundings written
// out, then against std::floor and std::trunc on seeded random values. The two roundings part
// company just for negative inputs with a fraction, so both tests feed both signs.
TEST(FloatToIntTest, NamedValues) {
  struct Case {
    float x;
    int floor, trunc;
  };
  // 8388607.5 is 2^23 - 0.5, the largest float that still has a fraction; from 2^23 on,
  // neighbouring floats are at least 1 apart.
  const Case cases[] = {{2.7f, 2, 2},   {-2.7f, -3, -2}, {-3.0f, -3, -3}, {0.4f, 0, 0},     {-0.5f, -1, 0},
                        {-2.0f, -2, -2}, {0.0f, 0, 0},    {-0.0f, 0, 0},   {1.0f, 1, 1},     {-1.0f, -1, -1},
                        {8388607.5f, 8388607, 8388607},   {-8388607.5f, -8388608, -8388607}, {16777215.0f, 16777215, 16777215}};
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToIntFloor(c.x), c.floor) << c.x;
    EXPECT_EQ(FloatToIntTrunc(c.x), c.trunc) << c.x;
  }
}

// Every exponent from 2^-30 up to 2^23, random mantissas and both signs.
TEST(FloatToIntTest, MatchesFloorAndTruncAcrossExponents) {
  std::mt19937 random(53);
  for (int exponent = -30; exponent <= 23; ++exponent) {
    for (int i = 0; i < 2000; ++i) {
      // A mantissa of 1 to 2 scaled by 2^exponent stays within 2^24, so the casts to int below
      // cannot overflow.
      const float magnitude = std::ldexp(1.0f + std::uniform_real_distribution<float>(0.0f, 1.0f)(random), exponent);
      for (const float x : {magnitude, -magnitude}) {
        ASSERT_EQ(FloatToIntFloor(x), static_cast<int>(std::floor(x))) << x;
        ASSERT_EQ(FloatToIntTrunc(x), static_cast<int>(std::trunc(x))) << x;
      }
    }
  }
}

}  // namespace
