/*
 * Checks the quarter-wave cosine table and the functions that build sine and cosine for a full
 * turn of 16384 steps from it. The table is compared with values computed by Python, then the
 * functions with table entries and with the standard library.
 */
#include "app/math/SinCos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "ExternalTool.h"

namespace {

TEST(CosineTable, EveryEntryIsPythonsRoundedCosine) {
  // Range 4097 covers a quarter turn of 4096 steps with both ends, so the mirrored index 4096 - i
  // stays inside the table. Needs python3 on the machine.
  const std::string output = testsupport::RunTool(
      "python3 -c 'import math\n"
      "for i in range(4097): print(repr(round(math.cos(i*2*3.141592654/16384), 9)))'");
  std::istringstream lines(output);
  std::string line;
  int index = 0;
  for (; std::getline(lines, line) && index < kCosineTableSize; ++index) {
    // Python's shortest repr reads back as exactly the double it computed.
    EXPECT_EQ(kCosineTable[index], std::strtod(line.c_str(), nullptr)) << "entry " << index;
  }
  // Output that is short or empty ends the loop early without a failed comparison; this check
  // catches that.
  EXPECT_EQ(index, kCosineTableSize);
}

TEST(CosineTable, NamedEntries) {
  EXPECT_EQ(kCosineTable[0], 1.0);
  EXPECT_EQ(kCosineTable[1], 0.999999926);
  EXPECT_EQ(kCosineTable[2048], 0.707106781);
  EXPECT_EQ(kCosineTable[4096], 0.0);
  // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of the last entry needs a check of its own.
  EXPECT_FALSE(std::signbit(kCosineTable[4096]));
}

struct AngleCase {
  uint32_t angle;
  double sine, cosine;
};

class GetSinCosTest : public testing::TestWithParam<AngleCase> {};

TEST_P(GetSinCosTest, QuadrantsFromTheQuarterTable) {
  const AngleCase c = GetParam();
  // Starting values that no sine or cosine can have, so an output left unwritten shows up.
  float sine = 99, cosine = 99;
  GetSinCos(&sine, &cosine, c.angle);
  EXPECT_EQ(sine, static_cast<float>(c.sine));
  EXPECT_EQ(cosine, static_cast<float>(c.cosine));
  EXPECT_EQ(std::signbit(sine), std::signbit(c.sine));
  EXPECT_EQ(std::signbit(cosine), std::signbit(c.cosine));
  EXPECT_EQ(GetSin(c.angle), c.sine);
  EXPECT_EQ(GetCos(c.angle), c.cosine);
  EXPECT_EQ(std::signbit(GetCos(c.angle)), std::signbit(c.cosine));
}

// Quarter turn = 4096 steps; 1000 steps into a quadrant reads entries 1000 and 3096.
INSTANTIATE_TEST_SUITE_P(
    Angles, GetSinCosTest,
    testing::Values(AngleCase{0, 0.0, 1.0}, AngleCase{4096, 1.0, -0.0}, AngleCase{8192, -0.0, -1.0},
                    AngleCase{12288, -1.0, 0.0}, AngleCase{16384, 0.0, 1.0}, AngleCase{2048, 0.707106781, 0.707106781},
                    AngleCase{1000, kCosineTable[3096], kCosineTable[1000]},
                    AngleCase{4096 + 1000, kCosineTable[1000], -kCosineTable[3096]},
                    AngleCase{8192 + 1000, -kCosineTable[3096], -kCosineTable[1000]},
                    AngleCase{12288 + 1000, -kCosineTable[1000], kCosineTable[3096]},
                    AngleCase{0xFFFF0000u + 1000, kCosineTable[3096], kCosineTable[1000]}));

// Within the 9-place rounding plus what the table's value of pi loses over a half turn.
TEST(GetSinCos, FollowsTheTrueSineWithinTheTablesRounding) {
  // An odd step shares no factor with 16384, so the samples fall at changing places within the
  // four quadrants.
  for (uint32_t angle = 0; angle < 16384; angle += 37) {
    const double radians = angle * 2 * 3.141592654 / 16384;
    // The tolerance is finer than a float can resolve near 1, so it holds for the doubles returned
    // here but would not for the floats of GetSinCos.
    EXPECT_NEAR(GetSin(angle), std::sin(radians), 2e-9) << angle;
    EXPECT_NEAR(GetCos(angle), std::cos(radians), 2e-9) << angle;
  }
}

}  // namespace
