// The break-up of a fighter: the class word of its attitude and speed, the part table's rows, the
// random split under the seeded generator, each part's flight, and its cut faces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Rand.h"
#include "sim/aircraft/AircraftBreakUp.h"

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

std::vector<int> Channels(const BreakUpPart* parts, int count) {
  std::vector<int> channels;
  for (int i = 0; i < count; ++i) channels.push_back(parts[i].channels);
  return channels;
}

TEST(AircraftBreakUpTest, TheClassWordFollowsBankDiveAndSpeed) {
  struct Row {
    float thetaDeg, phiDeg, speed;
    int word;
  };
  const Row rows[] = {
      {0, 0, 600, 0x0},    {0, 4, 300, 0x0},    {0, 6, 300, 0x2},     {0, 51, 300, 0x12},  {0, -6, 300, 0x1},
      {0, -51, 300, 0x11}, {6, 0, 100, 0x4},    {6, 0, 300, 0xC},     {16, 0, 100, 0x8},   {51, 0, 100, 0x1C},
      {0, 6, 500, 0x2},    {0, 6, 501, 0x12},   {6, -6, 300, 0xD},    {16, 6, 600, 0x1A},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(BreakUpClass(row.thetaDeg * kDeg, row.phiDeg * kDeg, row.speed), row.word)
        << row.thetaDeg << " " << row.phiDeg << " " << row.speed;
  }
}

// Every reachable row of the table (a class word with 0x10 and neither a roll nor a dive bit
// cannot arise: speed only counts once a roll or dive bit is set).
TEST(AircraftBreakUpTest, EachRowOfThePartTableGivesItsPartsStyleAndRemainder) {
  struct Row {
    const char* what;
    float thetaDeg, phiDeg, speed;
    std::vector<int> channels;
    int remainder;
  };
  const Row rows[] = {
      {"fast dive", 20, 0, 600, {2, 4, 1, 8, 64, 32, 16}, 16},
      {"steep right bank", 0, 60, 100, {2, 4, 1, 8, 112}, 112},
      {"steep left bank", 0, -60, 100, {2, 4, 1, 8, 112}, 112},
      {"right bank, shallow dive", 10, 10, 100, {1, 8, 64, 54}, 54},
      {"right bank, dive", 20, 10, 100, {1, 8, 64, 32, 22}, 22},
      {"right bank", 0, 10, 100, {1, 8, 118}, 118},
      {"shallow dive", 10, 0, 100, {64, 63}, 63},
      {"shallow dive at 300 ft/s", 10, 0, 300, {64, 63}, 63},
      {"dive", 20, 0, 100, {64, 32, 31}, 31},
      {"left bank, shallow dive", 10, -10, 100, {2, 4, 64, 57}, 57},
      {"left bank, dive", 20, -10, 100, {2, 4, 64, 32, 25}, 25},
      {"left bank", 0, -10, 100, {2, 4, 121}, 121},
  };
  for (const Row& row : rows) {
    platform::Srand(7);
    BreakUpPart parts[kMaxBreakUpParts];
    int mask = kAllBreakUpChannels;
    const BreakUpState state{row.thetaDeg * kDeg, row.phiDeg * kDeg, row.speed, true};
    const int count = PickBreakUpParts(state, parts, &mask);
    EXPECT_EQ(Channels(parts, count), row.channels) << row.what;
    EXPECT_EQ(mask, row.remainder) << row.what;
  }
}

// The styles show in the rates' signs and the wing parts' sideways factors: a left roll negates
// the rates, the side a part rolls to flies off slower (0.75 + random).
TEST(AircraftBreakUpTest, TheStyleSetsTheRatesSignsAndTheSideFactors) {
  struct Row {
    const char* what;
    float phiDeg;
    bool leftRoll;
  };
  for (const Row& row : {Row{"steep right bank", 60, false}, Row{"steep left bank", -60, true}}) {
    platform::Srand(11);
    BreakUpPart parts[kMaxBreakUpParts];
    int mask = kAllBreakUpChannels;
    ASSERT_EQ(PickBreakUpParts(BreakUpState{0, row.phiDeg * kDeg, 100, false}, parts, &mask), 5) << row.what;
    for (int i = 0; i < 5; ++i) {
      const BreakUpPart& p = parts[i];
      EXPECT_EQ(p.rates[1] < 0.0f, row.leftRoll) << row.what << " part " << p.channels;
      EXPECT_NEAR(p.rates[2] / p.rates[1], 2.0f, 1e-5f) << row.what;
    }
    // Parts 2 and 4 lie on the right side, 1 and 8 on the left.
    for (int i = 0; i < 4; ++i) {
      const bool rightSide = parts[i].channels == 2 || parts[i].channels == 4;
      const float base = rightSide != row.leftRoll ? 0.75f : 1.5f;
      EXPECT_GE(parts[i].velocity[1], base) << row.what << " part " << parts[i].channels;
      EXPECT_LE(parts[i].velocity[1], base + 1.0f) << row.what << " part " << parts[i].channels;
      EXPECT_FLOAT_EQ(parts[i].velocity[0], 1.0f) << "no pitching over: " << row.what;
    }
  }
}

TEST(AircraftBreakUpTest, APartsFlightFollowsItsChannels) {
  platform::Srand(3);
  BreakUpPart parts[kMaxBreakUpParts];
  int mask = kAllBreakUpChannels;
  ASSERT_EQ(PickBreakUpParts(BreakUpState{20 * kDeg, 0, 600, true}, parts, &mask), 7);
  for (const BreakUpPart& p : parts) {
    EXPECT_EQ(p.visual, kBreakUpVisual);
    EXPECT_FLOAT_EQ(p.life, 300.0f);
    EXPECT_EQ(p.effectKind, 3);
    EXPECT_EQ(p.effectFlags & ~BreakUpPart::kCockpitPart, 0x80000021u);
    // With pitching over (style 4) and no roll: positive rates, B x (omega, pi, 2 pi).
    EXPECT_NEAR(p.rates[2] / p.rates[1], 2.0f, 1e-5f);
    const float b = p.rates[1] / std::numbers::pi_v<float>;
    EXPECT_GE(b, 1.0f / 9.0f - 1e-6f);
    EXPECT_LE(b, 1.0f + 1e-6f);
  }
  const BreakUpPart& cockpit = parts[5];
  ASSERT_EQ(cockpit.channels, 32);
  EXPECT_EQ(cockpit.motionKind, 1);
  EXPECT_NE(cockpit.effectFlags & BreakUpPart::kCockpitPart, 0u) << "the player's cockpit part is marked";
  EXPECT_FLOAT_EQ(cockpit.velocity[2], 1.125f);
  EXPECT_FLOAT_EQ(cockpit.angles[1], 0.6981316f);
  const BreakUpPart& nose = parts[4];
  ASSERT_EQ(nose.channels, 64);
  EXPECT_EQ(nose.motionKind, 0);
  EXPECT_FLOAT_EQ(nose.angles[0], -0.0872665f);
  EXPECT_GE(nose.velocity[0], 1.5f);
  EXPECT_FLOAT_EQ(nose.velocity[1], 1.0f) << "no roll: no sideways random";
  const BreakUpPart& core = parts[6];
  ASSERT_EQ(core.channels, 16);
  EXPECT_EQ(core.motionKind, 2);
  EXPECT_FLOAT_EQ(core.velocity[0], 0.75f);
  const float a = std::fabs(core.angles[1]);
  EXPECT_TRUE(a == 1.9198619f || a == 0.6981316f) << "110 or 40 degrees, either sign: " << core.angles[1];
  // Wing parts with pitching over gain a random forward factor.
  EXPECT_GE(parts[0].velocity[0], 1.0f);
  EXPECT_LE(parts[0].velocity[0], 2.0f);
  EXPECT_FLOAT_EQ(parts[0].velocity[2], 1.0625f);
}

TEST(AircraftBreakUpTest, OnlyThePlayersAircraftMarksTheCockpitPart) {
  for (bool player : {true, false}) {
    BreakUpPart part;
    ASSERT_EQ(MakeBreakUpPart(&part, 63, 4, kAllBreakUpChannels, 300, player), 1);
    EXPECT_EQ((part.effectFlags & BreakUpPart::kCockpitPart) != 0, player);
  }
  BreakUpPart part;
  EXPECT_EQ(MakeBreakUpPart(&part, 64, 4, 63, 300, true), 0) << "a channel outside the mask makes nothing";
}

// C = 0 (level, wings level) splits at random. Traced by hand from the generator: the draws decide
// the core (diving only), then the side.
TEST(AircraftBreakUpTest, TheRandomSplitKeepsACoreAndASide) {
  const auto fraction = [] { return static_cast<float>(platform::Rand()) / 32767.0f; };
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    for (const float thetaDeg : {0.0f, 3.0f}) {
      for (const float phiDeg : {-3.0f, 3.0f}) {
        platform::Srand(seed);
        int core = 16;
        int style = 4;
        if (thetaDeg > 0.0f && fraction() > 0.5f) core = fraction() > 0.5f ? 112 : 48;
        const bool right = phiDeg > 0.0f;
        int remainder;
        if (fraction() > 0.5f) {
          style |= right ? 2 : 1;
          remainder = core + (right ? 6 : 9);
        } else {
          remainder = core + (right ? 9 : 6);
        }
        std::vector<int> expected;
        for (int channel = 1; channel <= 64; channel <<= 1) {
          if ((remainder & channel) == 0) expected.push_back(channel);
        }
        expected.push_back(remainder);

        platform::Srand(seed);
        BreakUpPart parts[kMaxBreakUpParts];
        int mask = kAllBreakUpChannels;
        const int count = PickBreakUpParts(BreakUpState{thetaDeg * kDeg, phiDeg * kDeg, 100, true}, parts, &mask);
        ASSERT_EQ(Channels(parts, count), expected) << "seed " << seed << " theta " << thetaDeg << " phi " << phiDeg;
        EXPECT_EQ(mask, remainder);
        // A left-roll style negates the rates.
        EXPECT_EQ(parts[0].rates[1] < 0.0f, (style & 1) != 0) << "seed " << seed;
      }
    }
  }
}

TEST(AircraftBreakUpTest, CutFacesShowWhereChannelsAreMissing) {
  struct Row {
    int channels;
    uint32_t faces;  // bit n: switch n
  };
  const Row rows[] = {
      {16, 1u << 2 | 1u << 3 | 1u << 4},
      {48, 1u << 1 | 1u << 3 | 1u << 4},
      {112, 1u << 3 | 1u << 4},
      {127, 0},
      {63, 1u << 1},
      {32, 1u << 1 | 1u << 2},
      {96, 1u << 2},
      {64, 1u << 1},
      {1, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(BreakUpCutFaces(row.channels), row.faces) << row.channels;
}

}  // namespace
