// Lights by persistence and main power, the lamp test and the persistence a MAIN switch lifts;
// digit counters' values.
#include <gtest/gtest.h>

#include <climits>

#include "CPInstrumentTestSupport.h"
#include "LogCapture.h"
#include "sim/cockpit/instruments/CPDigits.h"
#include "sim/cockpit/instruments/CPLight.h"
#include "sim/cockpit/panels/CockpitRecords.h"

namespace {

// Rectangles are given as top, bottom, left, right, so these are two images 16 high and 32 wide,
// side by side. Valid states are therefore 0 and 1.
CPLightRecord TwoStates() {
  CPLightRecord r;
  r.states = {{0, 16, 0, 32}, {0, 16, 32, 64}};
  return r;
}

// The numbers follow the switch positions used in the table below: 0 is OFF, 1 is BATT, 2 is MAIN.
// Without present set, no light would show whatever the power.
CockpitVehicleState Power(int mainPower, bool lampTest = false) {
  CockpitVehicleState v;
  v.present = true, v.mainPower = mainPower, v.lampTest = lampTest;
  return v;
}

TEST(CPLight, ShowsItsStateByPersistenceAndMainPower) {
  struct Case {
    int persistence, state, power;
    bool lampTest, shows;
    int stateAfter;
  };
  const Case cases[] = {
      {0, 0, 2, false, false, 0},  // a non-persistent light in state 0 shows nothing
      {1, 0, 2, false, true, 0},   // a persistent one its state-0 image
      {1, 0, 3, false, true, 0},   // any power but OFF and BATT counts as MAIN
      {1, 0, 1, false, false, 0},  // BATT: only non-zero states
      {0, 1, 1, false, true, 1},
      {0, 0, 1, true, false, 0},   // BATT: no lamp test
      {0, 1, 0, false, false, 1},  // OFF: only persistence 3
      {3, 1, 0, false, true, 1},
      {3, 0, 0, false, false, 0},
      {0, 0, 2, true, true, 1},    // the lamp test lights it
      {0, 5, 2, false, false, 0},  // a state out of range becomes 0
  };
  TestCockpitHost host;
  for (const Case& c : cases) {
    // Each case gets a new light, because Decide changes the object: a persistence or state left
    // by one row would alter the next.
    CPLight light(InstrumentInit(host, {0, 15, 0, 31}), TwoStates(), false);
    light.persistence = c.persistence, light.state = c.state;
    EXPECT_EQ(light.Decide(Power(c.power, c.lampTest)), c.shows)
        << "persistence " << c.persistence << " state " << c.state << " power " << c.power;
    // Decide writes the state back as well as answering. The lamp test row goes from 0 to 1, and
    // the row with state 5 comes back as 0 because only two images exist.
    EXPECT_EQ(light.state, c.stateAfter);
  }
  CPLight light(InstrumentInit(host, {0, 15, 0, 31}), TwoStates(), false);
  light.state = 1;
  // A default vehicle state has no player present, which hides even the non-zero state set above.
  EXPECT_FALSE(light.Decide(CockpitVehicleState{})) << "no player vehicle, nothing shows";
}

TEST(CPLight, MainPowerLiftsPersistenceThreeAndOffBringsItBack) {
  TestCockpitHost host;
  CPLight light(InstrumentInit(host, {0, 15, 0, 31}), TwoStates(), false);
  light.persistence = 3;
  EXPECT_FALSE(light.Decide(Power(0)));
  EXPECT_EQ(light.persistence, 3);
  // MAIN turns the 3 into 0, and a light of persistence 0 in state 0 shows nothing. poweredHold
  // becomes 1 to record that a 3 was lifted, so that OFF can tell this light from one whose
  // persistence was 0 all along.
  EXPECT_FALSE(light.Decide(Power(2)));
  EXPECT_EQ(light.persistence, 0);
  EXPECT_EQ(light.poweredHold, 1);
  EXPECT_FALSE(light.Decide(Power(2, true))) << "a held light takes no lamp test";
  EXPECT_EQ(light.state, 0);
  // OFF restores the 3 and clears the hold in the same call. The answer is still false, since the
  // state is 0.
  EXPECT_FALSE(light.Decide(Power(0)));
  EXPECT_EQ(light.persistence, 3);
  EXPECT_EQ(light.poweredHold, 0);
  light.state = 1;
  EXPECT_TRUE(light.Decide(Power(0))) << "persistent again: shows with main power off";
}

TEST(CPLight, ReportsEmptyStateImagesOnlyForThe3DDevice) {
  LogCapture log("cockpit");
  TestCockpitHost host;
  CPLightRecord r = TwoStates();
  // Top and bottom are both 4, so the second image has no height. The first stays valid, which is
  // why one report is expected and not two.
  r.states[1] = {4, 4, 8, 20};
  CPLightRecord init = r;
  CPObjectInit placed = InstrumentInit(host, {0, 15, 0, 31});
  placed.idNum = 11;
  const CPLight software(placed, init, false);
  EXPECT_EQ(log.Count("Error in Src values"), 0);
  const CPLight device(placed, init, true);
  // The report prints top, left, bottom, right, so {4, 4, 8, 20} reads as 4 8 4 20. The bad image
  // is still counted as a state, and state numbers keep their meaning.
  EXPECT_EQ(log.Count("CPLight::CPLight - Error in Src values idNum=11, 4 8 4 20"), 1);
  EXPECT_EQ(device.numStates, 2);
}

// Source d is the image of digit d, 8 wide and 12 high. The destinations use the same spacing, so
// position i starts at 8 * i, with position 0 the leftmost.
CPDigitsRecord Counter(int positions, int sources = 10) {
  CPDigitsRecord r;
  for (int d = 0; d < sources; ++d) r.values.push_back({0, 12, 8 * d, 8 * d + 8});
  for (int i = 0; i < positions; ++i) r.dests.push_back({0, 12, 8 * i, 8 * i + 8});
  return r;
}

TEST(CPDigits, SetValueRightAlignsKeepsTheLastDigitsAndShowsZerosBelowOne) {
  struct Case {
    int positions;
    long value;
    const char* shown;
  };
  // Digits that do not fit are dropped from the left: 1000 in three places leaves 000, 12345
  // leaves 345. Twenty places hold the 19 digits of LONG_MAX and one leading zero. The LONG_MAX
  // rows expect a 64-bit long.
  const Case cases[] = {{3, 7, "007"},          {3, -5, "000"},       {3, 1000, "000"},
                        {4, 42, "0042"},        {3, 12345, "345"},    {3, LONG_MAX, "807"},
                        {5, LONG_MIN, "00000"}, {20, LONG_MAX, "09223372036854775807"}};
  TestCockpitHost host;
  for (const Case& c : cases) {
    CPDigits digits(InstrumentInit(host, {0, 11, 0, 7}), Counter(c.positions));
    digits.SetValue(c.value);
    EXPECT_EQ(digits.Shown(), c.shown) << c.value;
    // The whole value is kept, not the part that fits or the zeros shown for a negative one.
    EXPECT_EQ(digits.shownValue, c.value);
  }
}

TEST(CPDigits, TheSameValueChangesNothing) {
  TestCockpitHost host;
  CPDigits digits(InstrumentInit(host, {0, 11, 0, 7}), Counter(3));
  // Digits are planted by hand, since a rewrite by SetValue would replace them and give itself
  // away.
  digits.digitIndex = {1, 2, 3};
  digits.SetValue(0);
  EXPECT_EQ(digits.Shown(), "123") << "a first value of 0 is the value it holds";
  digits.SetValue(5);
  // After 5 the digits read 005. The planted 9 survives the second call with 5, which proves that
  // an equal value returns before touching the digits.
  digits.digitIndex[0] = 9;
  digits.SetValue(5);
  EXPECT_EQ(digits.Shown(), "905");
}

TEST(CPDigits, ReportsBadPositionsAndScalesItsRectangles) {
  LogCapture log("cockpit");
  TestCockpitHost host;
  CPDigitsRecord r = Counter(3);
  // The middle position has top equal to bottom. The report counts positions from one, so index 1
  // appears as digit 2.
  r.dests[1] = {5, 5, 0, 8};
  CPObjectInit init = InstrumentInit(host, {0, 11, 0, 7}, 0.5f, 10, 20);
  init.idNum = 3, init.callbackSlot = 121;
  const CPDigits digits(init, r);
  EXPECT_EQ(log.Count("CPDigits::CPDigits - Error in top/left/bottom/right positions? idNum=3, callback=121, digit=2"), 1);
  // Scaling comes before the offset: left 16 * 0.5 + 10 = 18, top 0 + 20 = 20, right 24 * 0.5 + 10
  // = 22, bottom 12 * 0.5 + 20 = 26.
  EXPECT_EQ(digits.destRects[2], (CPScreenRect{18, 20, 22, 26}));
  EXPECT_EQ(digits.numSources, 10);
}

}  // namespace
