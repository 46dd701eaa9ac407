// The instrument callback table and its exec functions: the curves, drums, clock, SA box lines and
// gear lights of their worked cases, and lights, counters and tapes of the program's own table
// following the player's aircraft; the cockpit switch state.
#include <gtest/gtest.h>

#include <memory>

#include "AircraftTestSupport.h"
#include "CPInstrumentTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/cockpit/instruments/CPDigits.h"
#include "sim/cockpit/instruments/CPHSI.h"
#include "sim/cockpit/instruments/CPLight.h"
#include "sim/cockpit/instruments/CockpitCallbacks.h"
#include "sim/cockpit/instruments/CockpitSwitches.h"
#include "sim/cockpit/instruments/HsiData.h"
#include "sim/cockpit/panels/CockpitRecords.h"
#include "sim/core/base/SharedFlightData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/base/VuTime.h"

namespace simtest {
namespace {

using namespace cockpitcb;

TEST(CockpitCurves, EngineGaugesAtTheirWorkedFractions) {
  struct Case {
    float r, oil, nozzle;
  };
  // The nozzle falls and rises again, so the cases cover both sides: 100 at 0.5, nearly shut at
  // 0.8, shut at 0.9, half open at 1.01. The value at 0.8 is 100 - 0.8 / 0.0083 = 3.614456.
  for (const Case c : {Case{0.9f, 100.0f, 0.0f}, Case{1.01f, 101.0f, 50.0f}, Case{0.5f, 28.571428f, 100.0f},
                       Case{0.8f, 80.0f, 3.614456f}, Case{1.2f, 103.0f, 100.0f}}) {
    EXPECT_NEAR(OilPressure(c.r), c.oil, 1e-3f) << c.r;
    EXPECT_NEAR(NozzlePosition(c.r), c.nozzle, 1e-3f) << c.r;
  }
  EXPECT_FLOAT_EQ(OilPressure3D(0.5f), 40.0f);
  EXPECT_FLOAT_EQ(NozzlePosition3D(0.0f), 100.0f);
  // The 3D curve uses its slope where the other nozzle curve still reads 100: 0.5 / 0.0083 =
  // 60.240965 is taken off. The two functions are not interchangeable.
  EXPECT_NEAR(NozzlePosition3D(0.5f), 100.0f - 60.240965f, 1e-3f);
  EXPECT_NEAR(EngineTemperature3D(1.0f), 8.35f, 1e-5f);
  EXPECT_NEAR(ThrottleScale(0.1f), 2.55f, 1e-5f);
  EXPECT_NEAR(ThrottleScale(0.6225f), 6.1f, 1e-5f);
  EXPECT_NEAR(ThrottleScale(1.53f), 8.0f, 1e-5f);
}

TEST(CockpitCurves, OdometerDrumsRollWithTheDrumBelow) {
  struct Case {
    float value;
    int drums;
    std::vector<float> shown;
  };
  // The first drum counts ten thousands, and the last one asked for carries the remainder as a
  // fraction, so 12345 on three drums ends in 3.45. At 9990 the hundreds drum stands at 9.9, past
  // 9, so its 0.9 also turns the thousands to 9.9 and the ten thousands to 0.9. Values of 100000
  // and above show plain nines and negative ones zeros. 7.9 gives 0.007, not 0.0079, because the
  // units are cut to a whole number first.
  const Case cases[] = {{12345.0f, 5, {1, 2, 3, 4, 5}}, {12345.0f, 3, {1, 2, 3.45f}}, {9990.0f, 3, {0.9f, 9.9f, 9.9f}},
                        {100000.0f, 3, {9, 9, 9}},     {250000.0f, 5, {9, 9, 9, 9, 9}}, {-20.0f, 3, {0, 0, 0}},
                        {7.9f, 2, {0, 0.007f}}};
  for (const Case& c : cases) {
    // -1 marks an unwritten drum. It cannot be mistaken for a result, since even a negative value
    // shows 0.
    float drums[5] = {-1, -1, -1, -1, -1};
    OdometerDrums(c.value, c.drums, drums);
    for (int i = 0; i < c.drums; ++i) EXPECT_NEAR(drums[i], c.shown[static_cast<size_t>(i)], 1e-4f) << c.value << " drum " << i;
    for (int i = c.drums; i < 5; ++i) EXPECT_EQ(drums[i], -1.0f) << "drums past the count are untouched";
  }
}

TEST(CockpitCurves, ClockHandsAndIndexerAndTurnAndBank) {
  const CockpitClockHands hands = ClockHands((13 * 3600 + 30 * 60) * 1000LL);
  // Thirty minutes move the hour hand by 30 * 0.0166 = 0.498, not 0.5. At this tolerance an exact
  // sixtieth per minute would fail.
  EXPECT_NEAR(hands.hour, 1.498f, 1e-5f);
  EXPECT_FLOAT_EQ(hands.minute, 30.0f);
  EXPECT_FLOAT_EQ(hands.second, 0.0f);
  EXPECT_FLOAT_EQ(ClockHands(12 * 3600 * 1000LL).hour, 12.0f) << "noon stays 12";
  EXPECT_FLOAT_EQ(ClockHands((86400 + 5) * 1000LL).second, 5.0f) << "the day wraps";
  EXPECT_EQ(AoaIndexer(14.0f), 3);
  // The boundary value 11.5 itself belongs to the middle state.
  EXPECT_EQ(AoaIndexer(11.5f), 2);
  EXPECT_EQ(AoaIndexer(11.49f), 1);
  EXPECT_NEAR(TurnRate(3.0f), 0.4f, 1e-6f);
  // The rate is held at 5 either way before scaling, so -20 reads the same as -5. The scale is the
  // one that turns 3 into 0.4.
  EXPECT_NEAR(TurnRate(-20.0f), -5.0f / 3.0f * 0.4f, 1e-6f);
  EXPECT_FLOAT_EQ(BankRatio(30.0f, 200.0f), 1.0f);
  EXPECT_FLOAT_EQ(BankRatio(-80.0f, 100.0f), -3.0f);
  EXPECT_FLOAT_EQ(BankRatio(20.0f, 0.0f), 0.0f) << "standing still on the ground";
}

TEST(CockpitCurves, SABoxAltitudeFormsAndSources) {
  EXPECT_EQ(SABoxAltitudeLine(12345), "ALT: 12,345 ft");
  // Below a thousand the number is padded with zeros to three digits, while the airspeed line pads
  // with spaces and rounds to the nearest knot.
  EXPECT_EQ(SABoxAltitudeLine(45), "ALT: 045 ft");
  EXPECT_EQ(SABoxAltitudeLine(1005), "ALT: 1,005 ft");
  EXPECT_EQ(SABoxAirspeedLine(249.6f), "AIRSPD: 250 kts");
  EXPECT_EQ(SABoxAirspeedLine(5.0f), "AIRSPD:   5 kts");
  // Heights are passed as z, which points down, so negative values are above zero: first the
  // aircraft, then the ground below it. The fourth argument picks the source: 0 radar, 1
  // barometric, 2 automatic. Radar height is the difference, 12345 - 500 = 11845.
  EXPECT_EQ(SABoxAltitude(-12345.0f, -500.0f, false, 1, 0.0f), 12345) << "barometric";
  EXPECT_EQ(SABoxAltitude(-12345.0f, -500.0f, false, 0, 0.0f), 11845) << "radar";
  EXPECT_EQ(SABoxAltitude(-1000.0f, -500.0f, false, 2, 0.0f), 500) << "automatic near the ground: radar";
  EXPECT_EQ(SABoxAltitude(-3000.0f, -500.0f, false, 2, 0.0f), 3000) << "automatic high up: barometric";
  // The last argument is also positive downwards, so -10 is a climb. Height above ground is 1800 -
  // 500 = 1300; the barometric source would have given 1800.
  EXPECT_EQ(SABoxAltitude(-1800.0f, -500.0f, false, 2, -10.0f), 1300) << "climbing below 1500 ft: radar";
  EXPECT_EQ(SABoxAltitude(-12345.0f, -500.0f, true, 0, 0.0f), 1000000) << "a failed radar altimeter";
}

TEST(CockpitCurves, GearLightsOfMissingLegsAndTheirStates) {
  // Slots 129 to 131 stand for legs 0 to 2, and -1 is returned when the leg index is not below the
  // number of legs.
  EXPECT_EQ(GearLightLeg(129, 3), 0);
  EXPECT_EQ(GearLightLeg(130, 3), 1);
  EXPECT_EQ(GearLightLeg(131, 3), 2);
  EXPECT_EQ(GearLightLeg(130, 1), -1) << "a type of one leg has no second";
  EXPECT_EQ(GearLightLeg(131, 2), -1);
  EXPECT_EQ(GearLightLeg(129, 0), -1);
  const float down = 90.0f * 0.01745329f;
  // The leg's angle comes in radians but its full travel in degrees. The result is 1 for down, 0
  // for up and 2 for anything between.
  EXPECT_EQ(GearLegLight(0, down, 90.0f, false), 1);
  EXPECT_EQ(GearLegLight(0, 0.0f, 90.0f, false), 0);
  EXPECT_EQ(GearLegLight(0, 0.5f, 90.0f, false), 2);
  EXPECT_EQ(GearLegLight(0, 0.5f, 90.0f, true), 0) << "in transit dark with realistic avionics";
  // The damage bit wins over the angle: the same fully lowered leg gave 1 above.
  EXPECT_EQ(GearLegLight(0x2, down, 90.0f, false), 2) << "damaged";
  // The results combine two facts: 2 is added when the handle is down and 1 when the lamp is lit.
  // A handle down with the gear halfway is therefore 3, and down with the gear fully out is 2.
  EXPECT_EQ(GearHandleLight(1.0f, 1.0f, false), 2);
  EXPECT_EQ(GearHandleLight(1.0f, 0.5f, false), 3);
  EXPECT_EQ(GearHandleLight(0.0f, 0.0f, false), 0);
  EXPECT_EQ(GearHandleLight(0.0f, 0.0f, true), 1);
  EXPECT_EQ(GearHandleLightPowered(1.0f, 1.0f, false, false, 0), 2) << "main power off";
  EXPECT_EQ(GearHandleLightPowered(1.0f, 1.0f, true, false, 2), 3);
  EXPECT_EQ(GearHandleLightPowered(0.0f, 0.0f, false, true, 2), 1);
  // Only the power state differs from the case before, and the lamp goes from 1 to 0.
  EXPECT_EQ(GearHandleLightPowered(0.0f, 0.0f, false, true, 0), 0);
}

TEST(CockpitCurves, TheHsiDeviationBarStopsAtTwoDots) {
  struct Case {
    float deviation, offset;
  };
  // Beyond a quarter turn the deviation is measured from the reciprocal and keeps its sign: -175
  // is 5 degrees short of -180, so it gives -0.24, the size of a 5 degree deviation. A mere clamp
  // would give -0.48.
  for (const Case c : {Case{0.0f, 0.0f}, Case{5.0f, 0.24f}, Case{-2.5f, -0.12f}, Case{10.0f, 0.48f}, Case{11.0f, 0.48f},
                       Case{-40.0f, -0.48f}, Case{170.0f, 0.48f}, Case{-175.0f, -0.24f}}) {
    EXPECT_NEAR(CPHSI::DeviationOffset(c.deviation, 10.0f, 5.0f), c.offset, 1e-6f) << c.deviation;
  }
  EXPECT_NEAR(CPHSI::CardAngle(0.0f), 6.2831855f, 1e-5f);
  EXPECT_NEAR(CPHSI::CardAngle(300.0f), CPHSI::CardAngle(-60.0f), 1e-5f) << "past 360 wraps";
}

TEST(CockpitSwitchState, TheCautionSequenceShowsTwoThenThreeAfterACaution) {
  CockpitSwitches s;
  // One word is fed per step. The sequence holds at 1 while the word is 1, then runs 2, 3 and back
  // to 0 on the zeros that follow.
  const int words[] = {0, 1, 1, 0, 0, 0, 0};
  const int shown[] = {0, 1, 1, 2, 3, 0, 0};
  for (size_t i = 0; i < std::size(words); ++i) {
    s.StepCautionSequence(words[i]);
    EXPECT_EQ(s.GetCautionSequence(), shown[i]) << i;
  }
  s.RequestExtinguish();
  s.StepCautionSequence(0);
  EXPECT_EQ(s.GetCautionSequence(), 3) << "an extinguish with no caution standing";
  // The step uses up the request, so the next one returns to 0 instead of showing 3 again.
  EXPECT_EQ(s.extinguishRequest, 0);
  s.StepCautionSequence(0);
  EXPECT_EQ(s.GetCautionSequence(), 0);
  s.cautionSequence = 1;
  s.StepCautionSequence(7);
  EXPECT_EQ(s.GetCautionSequence(), 0) << "another word ends the caution";
}

TEST(CockpitSwitchState, RadioChannelEjectHandleAndClear) {
  CockpitSwitches s;
  // The channel runs from 0 to 7 and wraps, so nine steps end on 1.
  for (int i = 0; i < 9; ++i) s.StepRadioChannel();
  EXPECT_EQ(s.radioChannel, 1);
  s.SetEjectHandle(1);
  EXPECT_EQ(s.GetEjectHandle(), 1);
  s.SetMfdPress(0, 3, 1);
  EXPECT_EQ(s.MfdPress(0, 3), 0) << "no player vehicle of his own";
  s.Clear();
  EXPECT_EQ(s.radioChannel, 0);
  EXPECT_EQ(s.GetEjectHandle(), 0);
}

// Hands out pointers to its own members, so a test can set or read the same state the callbacks
// use. It must outlive the instruments built on it.
class CallbackHost : public TestCockpitHost {
 public:
  HsiData* HostHsi() override { return &hsi; }
  CockpitSwitches* HostSwitches() override { return &switches; }
  CockpitClockHands* HostClockHands() override { return &hands; }
  HsiData hsi;
  CockpitSwitches switches;
  CockpitClockHands hands;
};

class CockpitCallbacks : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    aircraft_ = Airborne(0);
    MakePlayer(aircraft_);
    // The flight block and the game clock are globals that the tests overwrite, so both are saved
    // here and put back in TearDown.
    savedBlock_ = gSharedFlightBlock;
    savedTime_ = vuxGameTime.load();
  }
  void TearDown() override {
    vuxGameTime.store(savedTime_);
    gSharedFlightBlock = savedBlock_;
    // The driver is global too, and would otherwise carry this test's aircraft into the next one.
    SimDriver.SetPlayerEntity(nullptr);
    SetRealisticAvionics(false);
    AircraftTest::TearDown();
  }
  std::unique_ptr<CPLight> Light(int slot, int initial = 0) {
    CPLightRecord r;
    // Four state rectangles, so every state from 0 to 3 that the tests expect has an image.
    r.states = {{0, 16, 0, 32}, {0, 16, 32, 64}, {0, 16, 64, 96}, {0, 16, 96, 128}};
    CPObjectInit init = InstrumentInit(host_, {0, 15, 0, 31});
    init.callbackSlot = slot;
    auto light = std::make_unique<CPLight>(init, r, false);
    // Set after construction so that the starting state is the caller's, whatever the constructor
    // chose.
    light->state = initial;
    return light;
  }
  // Builds a new light for each call, so nothing carries over in the light itself; what persists
  // between calls lives in the host, the aircraft or the globals. A distinctive initial value
  // shows whether the callback wrote the state at all.
  int Shown(int slot, int initial = 0) {
    auto light = Light(slot, initial);
    light->Exec(aircraft_);
    return light->state;
  }
  AircraftClass* aircraft_ = nullptr;
  CallbackHost host_;
  SharedFlightBlock savedBlock_{};
  VU_TIME savedTime_ = 0;
};

TEST_F(CockpitCallbacks, TheTableHas151RowsWithTheEmptyOnesEmpty) {
  for (const int slot : {54, 57, 74, 75, 76, 79, 115, 116, 117, 118, 142, 150}) {
    EXPECT_EQ(CPObjectCallbacks(slot).exec, nullptr) << slot;
  }
  for (int slot = 0; slot < kCPCallbackSlots; ++slot) {
    const CPCallbackRow row = CPObjectCallbacks(slot);
    EXPECT_EQ(row.second, nullptr) << slot;
    EXPECT_EQ(row.third != nullptr, slot == 9 || slot == 10) << slot;
  }
  // Slots outside the table on either side yield an empty row, so callers can look up any number
  // and test exec for null.
  EXPECT_EQ(CPObjectCallbacks(151).exec, nullptr);
  EXPECT_EQ(CPObjectCallbacks(-1).exec, nullptr);
}

TEST_F(CockpitCallbacks, LightsOfTheirWorkedCases) {
  EXPECT_EQ(Shown(114), 1) << "always lit";
  EXPECT_EQ(Shown(54, 2), 2) << "an empty slot keeps its initial state";
  gSharedFlightBlock.alpha = 14.0f;
  EXPECT_EQ(Shown(6), 3);
  gSharedFlightBlock.alpha = 11.5f;
  EXPECT_EQ(Shown(6), 2);
  EXPECT_EQ(Shown(15), 0);
  gSharedFlightBlock.alpha = 5.0f;
  EXPECT_EQ(Shown(6), 1);
  EXPECT_EQ(Shown(15), 1);
  EXPECT_EQ(Shown(62), 0);
  aircraft_->mFaults->SetFault(SimFaults::flcs, 1, 1, 0);
  EXPECT_EQ(Shown(62), 1) << "fault 12";
  aircraft_->rfSwitch = AircraftClass::kRFSilent;
  EXPECT_EQ(Shown(101), 1);
  SimDriver.SetPlayerEntity(nullptr);
  // The fault is still set, so a callback that ran its normal course would give 1. Getting 2 back
  // proves that it left the light alone.
  EXPECT_EQ(Shown(62, 2), 2) << "without a player vehicle the light keeps its state";
}

TEST_F(CockpitCallbacks, TheMasterCautionLightStepsItsSequenceEachUpdate) {
  // One light is kept through the whole test, and each Exec advances the sequence by one step. An
  // extra update between the checks would shift the expected states.
  auto light = Light(18);
  aircraft_->mFaults->SetMasterCaution(true);
  light->Exec(aircraft_);
  EXPECT_EQ(light->state, 1);
  aircraft_->mFaults->SetMasterCaution(false);
  light->Exec(aircraft_);
  EXPECT_EQ(light->state, 2);
  light->Exec(aircraft_);
  EXPECT_EQ(light->state, 3);
  light->Exec(aircraft_);
  EXPECT_EQ(light->state, 0);
}

TEST_F(CockpitCallbacks, TheRefuelStateFallsBackThreeSecondsAfterDisconnect) {
  // The clock must be set before the refuel state, because the three seconds are counted from this
  // time.
  vuxGameTime.store(100000);
  host_.switches.SetRefuelState(3);
  EXPECT_EQ(Shown(8), 1);
  vuxGameTime.store(103000);
  // Called for its side effect: the callback is what checks the elapsed time. At exactly 3000 ms
  // the state must stay, and one millisecond later it falls to 0.
  Shown(7);
  EXPECT_EQ(host_.switches.refuelState, 3) << "not more than 3000 ms yet";
  vuxGameTime.store(103001);
  EXPECT_EQ(Shown(7), 0) << "no refuelling light lit";
  EXPECT_EQ(host_.switches.refuelState, 0);
  EXPECT_EQ(Shown(8), 0);
}

TEST_F(CockpitCallbacks, GearLightsOfALegTheTypeLacksStayDark) {
  AirframeClass& af = *aircraft_->theAirframe;
  const int legs = af.NumGear();
  // With no legs the loop below would expect every light dark and never test a lit one.
  ASSERT_GT(legs, 0);
  // Puts each leg at its full travel, converted from degrees to radians, so that every leg present
  // counts as down.
  for (int g = 0; g < legs; ++g) aircraft_->SetDOFValue(19 + g, af.GearValue(g, 3) * 0.01745329f);
  for (int slot = 129; slot <= 131; ++slot) {
    // Starting from 3 means that both 0 and 1 must have been written by the callback. With two
    // legs, slots 129 and 130 light and 131 is dark.
    EXPECT_EQ(Shown(slot, 3), slot - 129 < legs ? 1 : 0) << slot << " of " << legs << " legs";
  }
}

TEST_F(CockpitCallbacks, CountersShowTheHsiWindowsAndTheCountermeasures) {
  CPDigitsRecord r;
  r.values = {{0, 9, 0, 7}, {0, 9, 8, 15}};
  r.dests = {{0, 9, 0, 7}, {0, 9, 8, 15}};
  CPObjectInit init = InstrumentInit(host_, {0, 9, 0, 15});
  init.callbackSlot = 77;
  CPDigits distance(init, r);
  host_.hsi.SetValue(HsiData::kDistanceToBeacon, 12.5f);
  distance.Exec(aircraft_);
  EXPECT_EQ(distance.shownValue, 12) << "the half stays and the counter drops it";
  init.callbackSlot = 78;
  CPDigits course(init, r);
  host_.hsi.SetValue(HsiData::kDesiredCourse, 340.0f);
  course.Exec(aircraft_);
  // The record has only two digit positions, yet shownValue keeps the whole 340.
  EXPECT_EQ(course.shownValue, 340);
  init.callbackSlot = 56;
  CPDigits flares(init, r);
  aircraft_->counterMeasureStation[0].count = 17;
  flares.Exec(aircraft_);
  EXPECT_EQ(flares.shownValue, 17);
}

}  // namespace
}  // namespace simtest
