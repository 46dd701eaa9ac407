// The player's INS over time with a fixed sim step: the alignment status and its bits, the taxi
// stop and the power reset, the position error of the entered position and the NAV drift.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AvionicsTestSupport.h"
#include "platform/Rand.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/navigation/Ins.h"
#include "sim/avionics/navigation/LatLong.h"
#include "vu/base/VuTime.h"

namespace avionicstest {
namespace {

// Drives the INS pass by pass against a simulated clock and checks what each stage leaves on the
// aircraft. The fixture parks a powered aircraft with the INS off; the tests turn the knob through
// the SetINS functions, and Run then advances vuxGameTime and calls ExecINS together. Status,
// alignment time, position error and drift are read back from the aircraft's fields. Alignment
// runs on from one Run to the next, so the order of knob, speed and power changes inside a test
// matters.
constexpr float kStep = 0.5f;
// Left out of the powered switches in SetUp, because GPS power keeps restarting the drift period
// and no drift would build up.
constexpr uint32_t kGpsPower = 16;

class InsTest : public AvionicsTest {
 protected:
  // The base SetUp runs first, since the lines after it already use the aircraft. The game clock
  // is global, so its value is kept for TearDown to put back.
  void SetUp() override {
    AvionicsTest::SetUp();
    savedClock_ = vuxGameTime.load();
    vuxGameTime = 1000000;
    aircraft->mainPower = AircraftClass::kMainPowerMain;
    aircraft->currentPower = AircraftClass::kPowerMainGen;
    aircraft->powerSwitches = AircraftClass::kAllSwitches & ~kGpsPower;
    aircraft->insFlags = ins::kOff;
    aircraft->insAlignStatus = ins::kNoStatus;
    aircraft->theAirframe->vt = 0.0f;
    OnGround(true);
  }
  void TearDown() override {
    vuxGameTime = savedClock_;
    AvionicsTest::TearDown();
  }
  void OnGround(bool on) {
    if (on) {
      aircraft->SetFlag(SimFlag::onGround);
    } else {
      aircraft->UnSetFlag(SimFlag::onGround);
    }
  }
  // Passes of the fixed step until the sim has run `seconds` more.
  void Run(float seconds) {
    // The added 0.5 rounds to the nearest pass, so a quotient a hair below a whole number doesn't
    // lose one: 11.5 s gives 23.5, cut to 23 passes.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      // The clock moves 500 ms before the pass, so clock time and the step handed to ExecINS cover
      // the same half second.
      vuxGameTime = vuxGameTime.load() + static_cast<uint32_t>(kStep * 1000.0f);
      ExecINS(*aircraft, &entry, kStep);
    }
  }
  uint32_t Bits(uint32_t mask) const { return aircraft->insFlags & mask; }

  InsEntryValues entry;

 private:
  uint32_t savedClock_ = 0;
};

TEST_F(InsTest, AGroundAlignmentCountsTheStatusDown) {
  EXPECT_EQ(SetINSNorm(*aircraft), ins::kLatitudeRow);
  EXPECT_EQ(Bits(ins::kKnob), ins::kNorm);
  // A bit named in neither `set` nor `clear` is left unchecked at that mark, as kNavAligned is at
  // 60 s.
  struct Mark {
    float at;  // seconds since the knob turned
    int status;
    uint32_t set, clear;
  };
  const uint32_t all = ins::kStatus90 | ins::kStatus79 | ins::kAligned | ins::kNavAligned;
  // The first two and last two marks stand one pass apart, to pin the switch to 90 at 12 s and to
  // 10 at 480 s. From 70 on, ten points take 65 s: 90 + 65 = 155 s for 60, four more steps make
  // 415 s for 20, and one more makes 480 s.
  const std::vector<Mark> marks = {
      {11.5f, 99, 0, all},
      {12.0f, 90, ins::kStatus90, ins::kStatus79 | ins::kAligned | ins::kNavAligned},
      {60.0f, 79, ins::kStatus90 | ins::kStatus79, ins::kAligned},
      {90.0f, 70, ins::kStatus90 | ins::kStatus79, ins::kAligned},
      {155.0f, 60, 0, ins::kAligned},
      {415.0f, 20, 0, ins::kAligned},
      {479.5f, 20, 0, ins::kAligned | ins::kNavAligned},
      {480.0f, 10, ins::kStatus90 | ins::kStatus79 | ins::kAligned, ins::kNavAligned},
  };
  float elapsed = 0.0f;
  for (const Mark& m : marks) {
    // Marks are absolute times while Run takes a duration, so just the difference is run.
    Run(m.at - elapsed);
    elapsed = m.at;
    EXPECT_EQ(aircraft->insAlignStatus, m.status) << m.at;
    EXPECT_EQ(Bits(m.set), m.set) << m.at;
    EXPECT_EQ(Bits(m.clear), 0u) << m.at;
    EXPECT_EQ(aircraft->insReady, m.status <= 70 ? 1 : 0) << m.at;
  }
  // NAV with the completed alignment lights the flight path marker's bit.
  SetINSNav(*aircraft, &entry);
  Run(kStep);
  EXPECT_EQ(Bits(ins::kNavAligned | ins::kPosition | ins::kAttitude),
            ins::kNavAligned | ins::kPosition | ins::kAttitude);
}

// 60 s in flight does the work of 480 s on the ground. One pass earlier, 59.5 x 8 = 476 s still
// falls short, so the status is 20.
TEST_F(InsTest, AnInFlightAlignmentIsEightTimesFasterAndRefusedOnTheGround) {
  EXPECT_EQ(SetINSInFlt(*aircraft), -1);
  EXPECT_EQ(Bits(ins::kKnob), ins::kOff);
  OnGround(false);
  EXPECT_EQ(SetINSInFlt(*aircraft), ins::kHeadingRow);
  EXPECT_EQ(Bits(ins::kKnob), ins::kInFlight);
  Run(59.5f);
  EXPECT_EQ(aircraft->insAlignStatus, 20);
  Run(0.5f);
  EXPECT_EQ(aircraft->insAlignStatus, 10);
  EXPECT_NE(Bits(ins::kAligned), 0u);
}

TEST_F(InsTest, TaxiingStopsTheAlignmentUntilThePowerResetsIt) {
  SetINSNorm(*aircraft);
  Run(30.0f);
  EXPECT_EQ(aircraft->insAlignStatus, 90);
  // A single pass at this speed is enough to set the disturbed flag, and stopping again doesn't
  // clear it.
  aircraft->theAirframe->vt = 60.0f;
  Run(kStep);
  EXPECT_EQ(aircraft->insAlignDisturbed, 1);
  aircraft->theAirframe->vt = 0.0f;
  Run(120.0f);
  // Exactly 30 s shows that the taxiing pass itself added nothing either. Undisturbed, 150 s would
  // have brought the status to 70.
  EXPECT_FLOAT_EQ(aircraft->insAlignment, 30.0f) << "stopped";
  EXPECT_EQ(aircraft->insAlignStatus, 90);
  // The knob stays in NORM throughout, so restoring the power is all it takes to start a new
  // alignment from zero.
  aircraft->mainPower = AircraftClass::kMainPowerOff;
  Run(kStep);
  EXPECT_EQ(aircraft->insAlignStatus, ins::kNoStatus);
  EXPECT_EQ(aircraft->insAlignDisturbed, 0);
  EXPECT_EQ(aircraft->insAwaitingPosition, 1);
  aircraft->mainPower = AircraftClass::kMainPowerMain;
  Run(kStep);  // aligning again
  Run(12.0f);
  EXPECT_EQ(aircraft->insAlignStatus, 90);
}

TEST_F(InsTest, TheEnteredPositionLeavesItsErrorOnEnteringNav) {
  float latitude = 0.0f, longitude = 0.0f;
  FeetToLatLong(static_cast<float>(aircraft->XPos()), static_cast<float>(aircraft->YPos()), &latitude, &longitude);
  // FeetToLatLong gives radians and the entry holds degrees, hence the factor 57.29578.
  entry.enteredLatitude = latitude * 57.29578f;
  entry.enteredLongitude = longitude * 57.29578f;
  entry.altitudeError = 250.0f;
  SetINSNav(*aircraft, &entry);
  EXPECT_NEAR(aircraft->insPositionError[0], 0.0f, 1.0f);
  EXPECT_NEAR(aircraft->insPositionError[1], 0.0f, 1.0f);
  EXPECT_EQ(aircraft->insPositionError[2], 250.0f);

  InsEntryValues off;
  // A tenth of a degree of latitude is about 36457 ft, and it shows up on the X axis alone.
  off.enteredLatitude = latitude * 57.29578f + 0.1f;
  off.enteredLongitude = longitude * 57.29578f;
  SetINSNav(*aircraft, &off);
  EXPECT_NEAR(aircraft->insPositionError[0], 36457.0f, 2.0f);
  EXPECT_NEAR(aircraft->insPositionError[1], 0.0f, 1.0f);
  // Taken once: NAV again with nothing new typed adds nothing.
  SetINSNav(*aircraft, &off);
  EXPECT_NEAR(aircraft->insPositionError[0], 36457.0f, 2.0f);
}

TEST_F(InsTest, AnHourInNavDriftsOneMilePerAxisWithSeededSigns) {
  // Status 10 is set by hand to skip the 480 s alignment; at that status the drift is one nautical
  // mile an hour.
  aircraft->insAlignStatus = 10;
  aircraft->insReady = 1;
  SetINSNav(*aircraft, &entry);
  const uint32_t seed = 4711;
  // Seeded right before the run, so that the first draw of the first pass is also the first one of
  // the loop below.
  platform::Srand(seed);
  Run(3600.0f);
  // Two draws every 300 s from the first pass on: the last pair decides.
  uint32_t state = seed;
  int directions[2] = {};
  for (int draw = 0; draw < 24; ++draw) {
    // Repeats the generator's step in wrapping 32-bit arithmetic. Even draws give axis 0 and odd
    // ones axis 1; remainders 0 to 5 of 11 mean -1, 6 to 10 mean 1. An hour has 12 periods, so 24
    // draws.
    state = state * 214013u + 2531011u;
    directions[draw % 2] = static_cast<int>((state >> 16) & 0x7fff) % 11 < 6 ? -1 : 1;
  }
  EXPECT_NEAR(aircraft->insNavMinutes, 60.0f, 1e-3f);
  EXPECT_NEAR(aircraft->insDrift[0], directions[0] * 6076.2f, 0.5f);
  EXPECT_NEAR(aircraft->insDrift[1], directions[1] * 6076.2f, 0.5f);
  // With the GPS powered the drift period restarts on every pass.
  aircraft->powerSwitches |= kGpsPower;
  // One 0.5 s step is worth about 0.84 ft of drift, which is why the limit is 1 ft.
  Run(60.0f);
  EXPECT_LT(std::fabs(aircraft->insDrift[0]), 1.0f);
  // Leaving NAV zeroes the drift.
  aircraft->powerSwitches &= ~kGpsPower;
  // Ten minutes come to roughly 1013 ft whichever sign was drawn, well over the limit.
  Run(600.0f);
  EXPECT_GT(std::fabs(aircraft->insDrift[0]), 100.0f);
  SetINSNorm(*aircraft);
  Run(kStep);
  EXPECT_EQ(aircraft->insDrift[0], 0.0f);
  EXPECT_EQ(aircraft->insDrift[1], 0.0f);
}

TEST_F(InsTest, BelowStatusTenTheDriftGrowsWithTheStatus) {
  struct Case {
    int status;
    float feet;  // after 60 minutes
  };
  // (h + h / 60 x (10 - (100 - s) / 10)) nautical miles, the bracket in whole numbers.
  for (const Case& c : {Case{20, 6076.21f * (1.0f + 2.0f / 60.0f)}, Case{90, 6076.21f * (1.0f + 9.0f / 60.0f)},
                        Case{79, 6076.21f * (1.0f + 8.0f / 60.0f)}}) {
    // The status enters by integer division: for 79, (100 - 79) / 10 is 2, so the bracket is 8 and
    // not 7.9.
    aircraft->insAlignStatus = c.status;
    aircraft->insFlags = ins::kNav;
    // The clock stands at 1000000, so this wraps below zero; unsigned subtraction from the clock
    // still yields 3600000 ms, one hour.
    aircraft->insAlignStart = vuxGameTime.load() - 3600000u;
    aircraft->insDirectionTimer = 1000.0f;
    aircraft->insDriftDirection[0] = aircraft->insDriftDirection[1] = 1;
    // With a step of zero the drift has to come from the clock difference, and its positive sign
    // from the directions set above.
    ExecINS(*aircraft, &entry, 0.0f);
    EXPECT_NEAR(aircraft->insDrift[0], c.feet, 0.5f) << c.status;
  }
}

}  // namespace
}  // namespace avionicstest
