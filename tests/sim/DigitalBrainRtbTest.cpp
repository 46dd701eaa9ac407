// The fuel-state calls and the return-to-base check: the four calls once each in order as the
// fuel drains, the return requested at the first full check after bingo, the check switched off,
// the divert by damage, bingo held by an air target, an empty tank deciding nothing, and the
// waypoint the return takes up on a route with the airbase behind and beside the aircraft.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CloseInTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

class RtbBrain : public CloseInBrain {
 public:
  using CloseInBrain::CloseInBrain;
  using DigitalBrain::AirbaseCheck;
  void AddModeSeen() {}
};

class RtbTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    savedCheck_ = g_nAirbaseCheck;
    g_nAirbaseCheck = 30;
    input_[2] = 8000.0f;  // internal fuel capacity: joker 4000, bingo 2000, fumes 1000
    input_[7] = 9.0f;
    input_[8] = 1.3f;
    aircraft_->theAirframe->inputData = input_.data();
    aux_.jokerFactor = 2.0f, aux_.bingoFactor = 4.0f, aux_.fumesFactor = 8.0f;
    aux_.BingoReturnDistance = 20.0f;
    brain_->targetEntry = brain_->lastTarget = nullptr;
    brain_->targetData = nullptr;
    aircraft_->theBrain = std::make_unique<RtbBrain>(aircraft_, aircraft_->theAirframe.get());
    brain_ = static_cast<CloseInBrain*>(aircraft_->theBrain.get());
    aircraft_->SetPosition(100000.0f, 100000.0f, -20000.0f);
    aircraft_->SetStrength(1.0f, 1.0f);
    aircraft_->theAirframe->fuel = 8000.0f;
  }
  void TearDown() override {
    brain_->targetEntry = brain_->lastTarget = nullptr;
    g_nAirbaseCheck = savedCheck_;
    CloseInTest::TearDown();
  }
  RtbBrain* Brain() { return static_cast<RtbBrain*>(brain_); }
  // One frame of the check, 30 s after the last; the mode it asked for.
  int Check() {
    gSimElapsedMs = gSimElapsedMs.load() + 30000;
    brain_->nextMode = NoMode;
    Brain()->AirbaseCheck();
    return brain_->nextMode;
  }
  std::vector<uint32_t> Sent() const {
    std::vector<uint32_t> commands;
    for (const auto& s : brain_->sent) commands.push_back(s.command);
    return commands;
  }

  std::array<float, 40> input_{};
  int savedCheck_ = 30;
};

TEST_F(RtbTest, DrainedStepwiseTheFourCallsGoOutOnceInOrderAndBingoTurnsForHome) {
  NewAirbase(500000.0f, 100000.0f, 1);  // 400,000 ft: beyond the 20 nm bingo return
  const struct {
    float fuel;
    std::vector<uint32_t> sent;
    bool rtb;
  } steps[] = {
      {6000.0f, {}, false},
      {3900.0f, {51}, false},
      {3000.0f, {51}, false},
      {1900.0f, {51, 52}, true},
      {1500.0f, {51, 52}, true},
      {900.0f, {51, 52, 53}, false},  // fumes: the divert
      {0.0f, {51, 52, 53, 54}, false},
      {0.0f, {51, 52, 53, 54}, false},
  };
  for (const auto& step : steps) {
    aircraft_->theAirframe->fuel = step.fuel;
    const int mode = Check();
    EXPECT_EQ(Sent(), step.sent) << step.fuel;
    if (step.rtb) {
      EXPECT_EQ(mode, RTBMode) << step.fuel;
    }
  }
  EXPECT_EQ(brain_->rtbState, 2u);
  EXPECT_EQ(brain_->atcFlags & 0x3C000u, 0x3C000u);
  ASSERT_FALSE(brain_->radio.empty());
  EXPECT_EQ(brain_->radio.front().call, 97);
  EXPECT_EQ(brain_->radio.front().delayMs, 500);
}

TEST_F(RtbTest, StrengthBelowHalfDivertsAndHalfDoesNot) {
  TestAirbase* airbase = NewAirbase(150000.0f, 100000.0f, 1);
  aircraft_->SetStrength(0.5f, 1.0f);
  EXPECT_EQ(Check(), NoMode);
  EXPECT_EQ(brain_->rtbState, 0u);
  aircraft_->SetStrength(0.49f, 1.0f);
  EXPECT_EQ(Check(), LandingMode);
  EXPECT_EQ(brain_->rtbState, 2u);
  EXPECT_EQ(brain_->airbaseId, airbase->Id());
  EXPECT_NE(brain_->moreFlags & 0x10u, 0u);
  ASSERT_EQ(brain_->radio.size(), 1u);
  EXPECT_EQ(brain_->radio[0].call, 14);
  EXPECT_EQ(brain_->radio[0].delayMs, 500);
  // Kept every frame from now on, without waiting for the next full check.
  brain_->nextMode = NoMode;
  Brain()->AirbaseCheck();
  EXPECT_EQ(brain_->nextMode, LandingMode);
}

TEST_F(RtbTest, NothingIsDecidedWithAnAirTargetAtBingoOrWithAnEmptyTank) {
  NewAirbase(500000.0f, 100000.0f, 1);
  brain_->atcFlags |= DigitalBrain::kJoker;
  aircraft_->theAirframe->fuel = 1900.0f;
  brain_->targetEntry = entry_;
  brain_->targetData = entry_->LocalData();
  EXPECT_EQ(Check(), NoMode);
  EXPECT_EQ(brain_->rtbState, 0u);
  brain_->targetEntry = nullptr;
  brain_->targetData = nullptr;
  aircraft_->theAirframe->fuel = 0.0f;
  aircraft_->SetStrength(0.3f, 1.0f);
  EXPECT_EQ(Check(), NoMode);
  EXPECT_EQ(brain_->rtbState, 0u);
}

TEST_F(RtbTest, WithTheCheckOffTheModeChoiceNeverRunsIt) {
  g_nAirbaseCheck = 0;
  NewAirbase(150000.0f, 100000.0f, 1);
  aircraft_->SetStrength(0.3f, 1.0f);
  aircraft_->theAirframe->flags |= AirframeClass::InAir;
  gSimElapsedMs = gSimElapsedMs.load() + 30000;
  brain_->CheckModes();
  EXPECT_EQ(brain_->rtbState, 0u);
}

TEST_F(RtbTest, TheDivertTakesUpTheRouteWaypointOnTheWayToTheAirbase) {
  using waypointrules::kLandAction;
  const struct {
    const char* name;
    float ax, ay;
    int chosen;  // index of the route's waypoint that becomes current
  } rows[] = {
      // The airbase behind, the return leg's waypoint on the straight line home.
      {"behind", 300000.0f, 100000.0f, 1},
      // The airbase beside: every route waypoint is a detour, the landing waypoint is taken.
      {"beside", 100000.0f, 300000.0f, 2},
  };
  TestAirbase* airbase = NewAirbase(100000.0f, 100000.0f, 1);
  for (const auto& row : rows) {
    WayPointClass* out = Waypoint(400000.0f, 100000.0f, -20000.0f, 0, 0);
    WayPointClass* back = Waypoint(200000.0f, 100000.0f, -20000.0f, 0, 0);
    WayPointClass* land = Waypoint(100000.0f, 100000.0f, 0.0f, 0, 0, kLandAction);
    out->SetNextWP(back);
    back->SetNextWP(land);
    WayPointClass* route[] = {out, back, land};
    WayPointClass* saved = aircraft_->firstWaypoint;
    aircraft_->firstWaypoint = out;
    aircraft_->curWaypoint = out;
    aircraft_->SetPosition(row.ax, row.ay, -20000.0f);
    aircraft_->SetStrength(0.3f, 1.0f);
    brain_->rtbState = 0;
    brain_->groundAttackPhase = 3;
    Check();
    EXPECT_EQ(brain_->airbaseId, airbase->Id());
    EXPECT_EQ(aircraft_->curWaypoint, route[row.chosen]) << row.name;
    EXPECT_EQ(brain_->groundAttackPhase, 0) << row.name;
    aircraft_->firstWaypoint = saved;
    aircraft_->curWaypoint = nullptr;
    delete out;
    delete back;
    delete land;
  }
}

}  // namespace
}  // namespace simtest
