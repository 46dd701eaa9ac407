// The digital brain on a real aircraft of the aircraft tests' world: construction, the frame's
// order and clamps, the radar management over a fake radar, the wingman's target calls.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BrainTestSupport.h"
#include "sim/core/base/SimTarget.h"

namespace simtest {
namespace {

TEST_F(DigitalBrainTest, TheAircraftGetsADigitalBrainThatStartsInWaypointModeInTheAir) {
  AircraftClass* aircraft = Airborne();
  auto* brain = dynamic_cast<DigitalBrain*>(aircraft->theBrain.get());
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->curMode, WaypointMode);
  EXPECT_EQ(brain->lastMode, WaypointMode);
  EXPECT_EQ(brain->nextMode, NoMode);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kInAir, 0u);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kFixedWvrRange, 0u);
  for (const auto& record : brain->flightRecord) EXPECT_EQ(record.curMode, NoMode);
  // A lone aircraft leads itself.
  EXPECT_EQ(brain->flightLead, aircraft);
  EXPECT_EQ(brain->flightPosition, 0);
  EXPECT_EQ(brain->FourFloatSecond(), 0.0f);
  EXPECT_EQ(brain->fourFloat[0], 999.0f);
}

TEST_F(DigitalBrainTest, OnTheGroundTheBrainStartsInTakeoffMode) {
  AircraftClass* aircraft = Airborne();
  aircraft->SetFlag(SimFlag::onGround);
  auto brain = BrainOf(aircraft);
  EXPECT_EQ(brain->curMode, TakeoffMode);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kOnGround, 0u);
  EXPECT_EQ(brain->UseSimpleFlightModel(), 1);
  aircraft->UnSetFlag(SimFlag::onGround);
}

TEST_F(DigitalBrainTest, TheFrameClampsItsOutputs) {
  AircraftClass* aircraft = Airborne();
  auto brain = BrainOf(aircraft);
  aircraft->theAirframe->maxGs = 2.0f;
  const struct {
    float p, r, throttle;
    int pullup;
    float wantP, wantR, wantThrottle;
  } rows[] = {
      {0.5f, 0.95f, 2.0f, 0, 0.0f, 0.95f, 1.5f},
      {0.5f, 0.95f, -0.2f, 1, 0.5f, 0.95f, 0.0f},
      {3.0f, -3.0f, 1.0f, 1, 1.0f, -1.0f, 1.0f},
      {-3.0f, 0.5f, 0.7f, 0, -1.0f, 0.5f, 0.7f},
  };
  for (const auto& row : rows) {
    brain->nextP = row.p, brain->nextR = row.r, brain->nextThrottle = row.throttle;
    brain->pullupWord = row.pullup;
    brain->FrameExec(nullptr, nullptr);
    EXPECT_FLOAT_EQ(brain->pStick, row.wantP);
    EXPECT_FLOAT_EQ(brain->rStick, row.wantR);
    EXPECT_FLOAT_EQ(brain->throtl, row.wantThrottle);
  }
  EXPECT_FLOAT_EQ(brain->maxGs, 2.5f);
}

TEST_F(DigitalBrainTest, AnAsleepBrainStopsAfterThinking) {
  AircraftClass* aircraft = Airborne();
  auto brain = BrainOf(aircraft);
  brain->Sleep();
  brain->nextThrottle = 2.0f;
  brain->FrameExec(nullptr, nullptr);
  brain->FrameExec(nullptr, nullptr);
  EXPECT_EQ(brain->calls.size(), 2u);
  EXPECT_EQ(brain->runs, 0);
}

TEST_F(DigitalBrainTest, ATargetChangeResetsTheFiltersAndComputesTheAbortRanges) {
  AircraftClass* aircraft = Airborne();
  AircraftClass* other = Airborne();
  auto brain = BrainOf(aircraft);
  auto* entry = new SimTargetEntry(other);
  entry->Reference();
  brain->trackFilter[0] = brain->trackFilter[1] = 3.0f;
  brain->nextTargetUpdate = 0xFFFFFFF0u;  // the interval has not passed; the change alone counts
  brain->BaseBrain::SetTarget(entry);
  brain->FrameExec(entry, entry);
  EXPECT_EQ(brain->lastTarget, entry);
  EXPECT_FLOAT_EQ(brain->trackFilter[0], 10.0f);
  EXPECT_FLOAT_EQ(brain->trackFilter[1], 10.0f);
  EXPECT_FLOAT_EQ(entry->LocalData()->mar, 1234.0f);
  brain.reset();
  entry->Release();
}

TEST_F(DigitalBrainTest, TheCountdownStopsAtZero) {
  AircraftClass* aircraft = Airborne();
  auto brain = BrainOf(aircraft);
  brain->countdownWord = 0x5 | 0x1;  // 4 ms left, running
  brain->FrameExec(nullptr, nullptr);
  EXPECT_EQ(brain->countdownWord, 0u);
}

TEST_F(DigitalBrainTest, TheRadarStateFollowsSkillRangeAndAspect) {
  AircraftClass* aircraft = Airborne();
  AircraftClass* other = Airborne();
  other->SetCountry(2);
  auto* radar = new FakeRadar;
  aircraft->AddSensor(std::unique_ptr<SimSensor>(radar));
  auto brain = BrainOf(aircraft);
  auto* entry = new SimTargetEntry(other);
  entry->Reference();
  brain->BaseBrain::SetTarget(entry);
  const struct {
    int skill;
    float rangeNm, ataFrom, ata;
    bool capable;
    int state;
    float sweep;
  } rows[] = {
      {2, 5.0f, 1.0f, 0.5f, false, 0, 0.5f},    // close in: track
      {2, 5.0f, 0.2f, 0.5f, false, 3, 6.0f},    // nose-on to us: by the missile range (none)
      {3, 30.0f, 2.5f, 1.0f, true, 4, 9999.0f},  // behind an unaware target: silent
      {1, 30.0f, 1.0f, 1.0f, true, 3, 6.0f},     // far beyond the missile: search
  };
  for (const auto& row : rows) {
    brain->skillLevel = row.skill;
    radar->capable = row.capable;
    entry->LocalData()->range = row.rangeNm * DigitalBrain::kNm;
    entry->LocalData()->ataFrom = row.ataFrom;
    entry->LocalData()->ata = row.ata;
    brain->radarState = -1;
    brain->ManageRadar();
    ASSERT_FALSE(radar->states.empty());
    EXPECT_EQ(radar->states.back(), row.state) << row.skill << " " << row.rangeNm;
    EXPECT_FLOAT_EQ(radar->sweeps.back(), row.sweep);
  }
  // With the radar management off nothing is told.
  const size_t told = radar->states.size();
  brain->moreFlags |= DigitalBrain::kRadarOff;
  brain->radarState = -1;
  brain->ManageRadar();
  EXPECT_EQ(radar->states.size(), told);
  brain.reset();
  entry->Release();
}

TEST_F(DigitalBrainTest, ClockPositionsAndHeightBands) {
  const float kRad = 0.01745329f;
  EXPECT_EQ(ClockPosition(0.0f), 0);
  EXPECT_EQ(ClockPosition(185.0f * kRad), 6);
  EXPECT_EQ(ClockPosition(359.6f * kRad), 0);
  EXPECT_EQ(ClockPosition(-90.0f * kRad), 9);
  EXPECT_EQ(HeightBand(200.0f), 1);
  EXPECT_EQ(HeightBand(-250.0f), 1);
  EXPECT_EQ(HeightBand(800.0f), 2);
  EXPECT_EQ(HeightBand(1500.0f), 3);
  EXPECT_EQ(HeightBand(-500.0f), 0);
}

TEST_F(DigitalBrainTest, TheLandingInjectionNeverGoesBelow500FeetOverTheGround) {
  // On the 3 degree path over flat ground: 0.0524 ft per foot out.
  EXPECT_NEAR(InjectionAltitude(-100.0f, 10000.0f, -100.0f), -100.0f - 524.0778f, 1e-2f);
  // Rising ground under the aircraft lifts it to 500 ft above that ground.
  EXPECT_FLOAT_EQ(InjectionAltitude(-100.0f, 10000.0f, -400.0f), -900.0f);
}

TEST_F(DigitalBrainTest, HoldValuesAndTrackAltitude) {
  AircraftClass* aircraft = Airborne();
  auto brain = BrainOf(aircraft);
  brain->SetHoldValues(-5000.0f, 1.0f, 2.0f);
  EXPECT_FALSE(brain->HoldExpired());
  brain->ResetHoldValues();
  EXPECT_FLOAT_EQ(brain->holdAlt, 999.0f);
  brain->skillLevel = 3;
  brain->SetTrackAltitude(-2000.0f);
  EXPECT_FLOAT_EQ(brain->trackZ, static_cast<float>(aircraft->ZPos()));  // never above the aircraft's z
  brain->SetTrackAltitude(-20000.0f);
  EXPECT_FLOAT_EQ(brain->trackZ, -24000.0f);
  brain->SetOCAPrimary(1, 7);
  EXPECT_EQ(brain->ocaPrimary[1], 7);
  EXPECT_EQ(brain->ocaToggle[1], 1);
  brain->SetOCASecondary(1, 3);
  EXPECT_EQ(brain->ocaToggle[1], 0);
}

TEST_F(DigitalBrainTest, EntityLabelsAreBounded) {
  char text[8];
  FormatEntityName(nullptr, text, sizeof text);
  EXPECT_STREQ(text, "NULL ob");
  AircraftClass* aircraft = Airborne();
  char longer[64];
  FormatEntityName(aircraft, longer, sizeof longer);
  EXPECT_NE(std::string(longer).find("object"), std::string::npos);
}

}  // namespace
}  // namespace simtest
