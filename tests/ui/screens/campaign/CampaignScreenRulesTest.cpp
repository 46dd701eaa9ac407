// The campaign screen's decisions that need no window: the start-up time compression, the start
// window's buttons by the time left before take-off, the teams' icon sets and the colours of the
// time compression display.
#include "ui/screens/campaign/CampaignScreenRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks decision functions that take plain values and return plain values, so no window, handler
// or campaign is set up. The start-up compression and the start buttons are run from tables whose
// row names appear in a failure. The icon sets and the compression display are checked call by
// call, including colour indexes outside the table and the precedence among state bits.
struct OpeningCase {
  const char* name;
  bool owns, newBuiltIn, hostFound;
  int hostRate, expected;
};

TEST(CampaignScreenRules, TheOpeningTimeCompressionFollowsTheOwnerTheStartAndTheHost) {
  // The host's rate is 8 in both owner rows and yet 0 and 1 come out, so an owner ignores it. The
  // last row gives 16 with no host found and still expects 1.
  const OpeningCase cases[] = {
      {"a new campaign from a built-in start on its owner starts paused", true, true, true, 8, 0},
      {"a saved campaign on its owner runs at 1", true, false, true, 8, 1},
      {"a client takes the host's rate", false, false, true, 16, 16},
      {"a client of a new campaign takes the host's rate too", false, true, true, 4, 4},
      {"a client whose host is not found runs at 1", false, false, false, 16, 1},
  };
  for (const OpeningCase& c : cases) {
    EXPECT_EQ(StartupTimeCompression(c.owns, c.newBuiltIn, c.hostFound, c.hostRate), c.expected) << c.name;
  }
}

// Holds the mode asked for, the time left in milliseconds, each button as its enabled flag and its
// state, and the mode that results, which differs from the one asked for when time is short.
struct StartCase {
  const char* name;
  int mode;
  int64_t remaining;
  StartButton ramp, taxi, runway;
  int chosen;
};

constexpr int64_t kMinute = 60000;

TEST(CampaignScreenRules, TheStartButtonsFollowTheModeAndTheTimeLeft) {
  // Ramp is refused at 24 minutes and kept at 30. Taxi is refused at 90,000 ms and kept at exactly
  // 120,000, so its limit is inclusive. When runway is asked for, ramp stays enabled even at 1
  // minute, where taxi is already off.
  const StartCase cases[] = {
      {"ramp with 24 minutes left falls back to taxi", kRampStart, 24 * kMinute, {false, 0}, {true, 1}, {true, 0}, kTaxiStart},
      {"ramp with 30 minutes left stays ramp", kRampStart, 30 * kMinute, {true, 1}, {true, 0}, {true, 0}, kRampStart},
      {"taxi with 90 s left falls back to the runway", kTaxiStart, 90000, {false, 0}, {false, 0}, {true, 1}, kRunwayStart},
      {"taxi with exactly 2 minutes left stays taxi", kTaxiStart, 2 * kMinute, {false, 0}, {true, 1}, {true, 0}, kTaxiStart},
      {"runway keeps the ramp enabled however late", kRunwayStart, 3 * kMinute, {true, 0}, {true, 0}, {true, 1}, kRunwayStart},
      {"runway keeps the ramp enabled at 1 minute", kRunwayStart, kMinute, {true, 0}, {false, 0}, {true, 1}, kRunwayStart},
  };
  for (const StartCase& c : cases) {
    const StartChoice choice = ChooseStartButtons(c.mode, c.remaining);
    EXPECT_EQ(choice.ramp.enabled, c.ramp.enabled) << c.name;
    EXPECT_EQ(choice.ramp.state, c.ramp.state) << c.name;
    EXPECT_EQ(choice.taxi.enabled, c.taxi.enabled) << c.name;
    EXPECT_EQ(choice.taxi.state, c.taxi.state) << c.name;
    EXPECT_EQ(choice.runway.enabled, c.runway.enabled) << c.name;
    EXPECT_EQ(choice.runway.state, c.runway.state) << c.name;
    EXPECT_EQ(choice.mode, c.chosen) << c.name;
  }
}

TEST(CampaignScreenRules, TheIconSetsAreTheTablesAndSetSevenEndsOn50264) {
  EXPECT_EQ(TeamIconImages(0)[0], 50216);
  EXPECT_EQ(TeamIconImages(2)[0], 50208);
  EXPECT_EQ(TeamIconImages(6)[7], 50207);
  const TeamIconSet& seven = TeamIconImages(7);
  EXPECT_EQ(seven[6], 50262);
  EXPECT_EQ(seven[7], 50264);
  // The set jumps from 50262 to 50264, so its entries cannot be computed by counting up from the
  // first.
  EXPECT_EQ(std::count(seven.begin(), seven.end(), 50263), 0);
  // A colour index outside the table takes set 0.
  EXPECT_EQ(TeamIconImages(9), TeamIconImages(0));
  EXPECT_EQ(TeamIconImages(-1), TeamIconImages(0));
}

TEST(CampaignScreenRules, TheCompressionDisplayColoursItsStates) {
  // Bit 0x2 wins over 0x4, and 0x4 over 0x1: 7 gives 2 and 5 gives 4. No bits give 1, while 0x1
  // alone gives 0.
  EXPECT_EQ(CompressionStateOfBits(0x2 | 0x4 | 0x1), 2);
  EXPECT_EQ(CompressionStateOfBits(0x4 | 0x1), 4);
  EXPECT_EQ(CompressionStateOfBits(0x0), 1);
  EXPECT_EQ(CompressionStateOfBits(0x1), 0);
  // With the first argument false, 4 against 1 still counts as a match. With it true, a differing
  // second and third argument gives "differs"; when they agree, the fourth decides between
  // "matches" and "waits".
  EXPECT_EQ(OnlineCompressionColour(false, 4, 1, 0), kCompressionMatches);
  EXPECT_EQ(OnlineCompressionColour(true, 4, 1, 4), kCompressionDiffers);
  EXPECT_EQ(OnlineCompressionColour(true, 4, 4, 4), kCompressionMatches);
  EXPECT_EQ(OnlineCompressionColour(true, 4, 4, 1), kCompressionWaits);
}

}  // namespace
