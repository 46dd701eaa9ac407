// The shape and cluster tables against an independent generator written in Python from the same
// seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "graphics/sprites/EffectShapes.h"
#include "platform/Rand.h"

namespace {

// Builds the effect tables and checks them in two ways: a few ring and star points against known
// coordinates, then the random cluster tables as text against a Python script given the same seed.
TEST(EffectShapesTest, RingsStartStraightUpAndTheStarAlternatesLongAndShortPoints) {
  EffectTables t;
  BuildEffectTables(&t);
  EXPECT_FLOAT_EQ(t.ring4[0][2], -1.0f);
  EXPECT_NEAR(t.ring4[1][1], 1.0f, 1e-6f);
  // Entry 8 of 32 is a quarter turn, the same place as entry 1 of 4.
  EXPECT_NEAR(t.ring32[8][1], 1.0f, 1e-6f);
  EXPECT_NEAR(t.star20[0][2], -3.0f, 1e-6f);
  EXPECT_NEAR(std::hypot(t.star20[1][1], t.star20[1][2]), 0.3f, 1e-6f);
  EXPECT_FLOAT_EQ(t.table10[0].size, 0.8f);
  EXPECT_FLOAT_EQ(t.single.size, 1.0f);
}

TEST(EffectShapesTest, ClusterTablesMatchAnIndependentGeneratorFromTheSameSeed) {
  for (const uint32_t seed : {1u, 12345u, 987654321u}) {
    // The seed is set right before the build, since any other draw from the generator would shift
    // the values. The comparison is exact text, so five decimals and the order, table12 before
    // table10, must match the script.
    platform::Srand(seed);
    EffectTables t;
    BuildEffectTables(&t);
    std::ostringstream ours;
    char line[96];
    for (const auto& row : t.table12) {
      for (const PuffEntry& e : row) {
        std::snprintf(line, sizeof line, "%.5f %.5f %.5f\n", e.x, e.y, e.size);
        ours << line;
      }
    }
    for (const PuffEntry& e : t.table10) {
      std::snprintf(line, sizeof line, "%.5f %.5f %.5f\n", e.x, e.y, e.size);
      ours << line;
    }
    const std::string theirs =
        testsupport::RunTool("/usr/bin/python3 '" + std::string(EFFECT_TABLES_SCRIPT) + "' " + std::to_string(seed));
    EXPECT_EQ(ours.str(), theirs) << "seed " << seed;
  }
}

}  // namespace
