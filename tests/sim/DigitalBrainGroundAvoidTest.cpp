// The terrain look-ahead in both forms and the pull-up: the bank allowed by the clearance (held
// inside acos's domain), the check at a standstill, the stick near the ground with and without
// the type's stick limit, the hold after the second form clears, and a closed loop over a ridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CloseInTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/SimInputs.h"

namespace simtest {
namespace {

// Height of the flat ground as a z coordinate, and z points down, so ground 500 ft above sea level
// would be -500. The hooks read it at every call, so a test could move the ground after SetUp.
float gTerrainZ = 0.0f;

// Lifts the check and the pull-up into public access so the tests can call each one alone, without
// running a whole brain frame. It adds no state.
class GroundBrain : public CloseInBrain {
 public:
  using CloseInBrain::CloseInBrain;
  using DigitalBrain::GroundCollisionCheck;
  using DigitalBrain::PullUp;
};

class GroundAvoidTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    // The hooks are global. The whole set is saved first and a changed copy installed, so TearDown
    // can put back the entries this fixture does not touch as well.
    savedHooks_ = CurrentSimHooks();
    SimHooks hooks = savedHooks_;
    hooks.groundLevel = [](float, float) { return gTerrainZ; };
    // The two hooks use opposite signs: ground level is a z, negative upwards, while the minimum
    // altitude is a height, positive upwards. Ground at z 0 gives a minimum of 1,000 ft.
    hooks.minimumEnrouteAltitude = [](float, float) { return -gTerrainZ + 1000.0f; };
    SetSimHooks(hooks);
    gTerrainZ = 0.0f;
    savedOther_ = g_bOtherGroundCheck;
    savedPullupTime_ = g_fPullupTime;
    // The old brain's target pointers are emptied before the next line destroys it. The same entry
    // goes to the new brain once brain_ points at it.
    brain_->targetEntry = brain_->lastTarget = nullptr;
    // This assignment destroys the brain the base fixture made, so brain_ dangles until the next
    // line sets it again.
    aircraft_->theBrain = std::make_unique<GroundBrain>(aircraft_, aircraft_->theAirframe.get());
    brain_ = static_cast<CloseInBrain*>(aircraft_->theBrain.get());
    brain_->targetEntry = brain_->lastTarget = entry_;
    // The brain and the airframe both get a 7 g limit, the upper bound that the pull-up test
    // checks for.
    brain_->maxGs = 7.0f;
    brain_->curMode = BVREngageMode;
    aircraft_->theAirframe->curMaxGs = 7.0f;
    aux_.startGroundAvoidCheck = 3000.0f;
    aux_.limitPstick = 0;
  }
  void TearDown() override {
    g_bOtherGroundCheck = savedOther_;
    g_fPullupTime = savedPullupTime_;
    SetSimHooks(savedHooks_);
    CloseInTest::TearDown();
  }
  // The downcast holds only because SetUp put a GroundBrain in the aircraft; brain_ itself has the
  // base type.
  GroundBrain* Brain() { return static_cast<GroundBrain*>(brain_); }
  // Level or diving at the height above flat ground, 600 ft/s north.
  void At(float height, float diveDegrees = 0.0f) {
    // Height becomes a negative z. Fly comes first because the lines below replace the level
    // attitude and velocity with those of the dive.
    Fly(-height, 0.0f, 400.0f, 600.0f);
    const float dive = diveDegrees * 0.01745329f;
    aircraft_->SetYPR(0.0f, -dive, 0.0f);
    // Positive z speed is a descent. At 20 degrees the 600 ft/s split into about 564 north and 205
    // down.
    aircraft_->SetDelta(600.0f * std::cos(dive), 0.0f, 600.0f * std::sin(dive));
    // The flight path angle is kept in step with the velocity by hand: a dive is negative here, as
    // the pitch is.
    aircraft_->theAirframe->gmma = -dive;
  }

  SimHooks savedHooks_;
  bool savedOther_ = false;
  float savedPullupTime_ = 0.2f;
};

TEST_F(GroundAvoidTest, ThePullupBankFollowsTheClearanceAndStaysANumber) {
  // No clearance, or less than none, gives 45 degrees, half the radius gives 60, and the full
  // radius gives 120. Beyond the radius the ratio would leave the range acos accepts, so the bank
  // must stay at 120.
  const struct {
    float clearance, radius, bank;
  } rows[] = {
      {-10.0f, 3000.0f, 45.0f},
      {0.0f, 3000.0f, 45.0f},
      {1500.0f, 3000.0f, 60.0f},
      {3000.0f, 3000.0f, 120.0f},
      {9000.0f, 3000.0f, 120.0f},  // beyond the radius: held, not NaN
  };
  for (const auto& row : rows) {
    const float bank = DigitalBrain::PullupBankFor(row.clearance, row.radius);
    EXPECT_FALSE(std::isnan(bank));
    EXPECT_NEAR(bank, row.bank, 0.01f) << row.clearance;
  }
}

TEST_F(GroundAvoidTest, TheDefaultCheckPullsUpDivingAtTheGroundAndNotHigh) {
  g_bOtherGroundCheck = false;
  At(700.0f, 20.0f);
  Brain()->GroundCollisionCheck();
  EXPECT_EQ(brain_->pullupFlag, 1);
  EXPECT_GE(brain_->pullupBank, 0.0f);
  // The pull lies between a floor of 2 g and the 7 g that SetUp allows.
  EXPECT_GE(brain_->pullupGs, 2.0f);
  EXPECT_LE(brain_->pullupGs, 7.0f);
  EXPECT_EQ(brain_->pullupEndTime, gSimElapsedMs.load() + 200u);
  // The flag is still 1 from the dive, so the 0 expected below shows that the check itself lowers
  // it, not just that it fails to raise it.
  At(25000.0f);
  Brain()->GroundCollisionCheck();
  EXPECT_EQ(brain_->pullupFlag, 0);
}

TEST_F(GroundAvoidTest, AStandstillClearsThePullupAndComputesNothing) {
  g_bOtherGroundCheck = false;
  At(200.0f, 30.0f);
  // Must follow At, which sets the aircraft flying at 600 ft/s. The attitude stays a steep dive
  // close to the ground, so only the speed can explain a cleared pull-up.
  aircraft_->theAirframe->vt = 0.05f;
  // Raised beforehand so that a check which returned without touching the flag would fail.
  brain_->pullupFlag = 1;
  Brain()->GroundCollisionCheck();
  EXPECT_EQ(brain_->pullupFlag, 0);
  EXPECT_FALSE(std::isnan(brain_->pullupBank));
}

TEST_F(GroundAvoidTest, TheDefaultPullupStickNearTheGround) {
  g_bOtherGroundCheck = false;
  // Without the limit the stick is full at each height tried. With it the stick is full up to 375
  // ft and then falls by 1 per 750 ft: 800 ft is 425 ft above that, so 1 - 425/750 is about 0.43.
  const struct {
    int limit;
    float height, stick;
  } rows[] = {
      {0, 200.0f, 1.0f},  {0, 800.0f, 1.0f},    {0, 3000.0f, 1.0f},
      {1, 200.0f, 1.0f},  {1, 375.0f, 1.0f},    {1, 800.0f, 1.0f - 425.0f / 750.0f},
  };
  for (const auto& row : rows) {
    aux_.limitPstick = row.limit;
    At(row.height);
    // The flag and bank are set by hand, so PullUp is tested apart from the check that normally
    // supplies them.
    brain_->pullupFlag = 1;
    brain_->pullupBank = 45.0f;
    brain_->pStick = 0.0f;
    Brain()->PullUp();
    EXPECT_NEAR(brain_->pStick, row.stick, 1e-4f) << row.limit << " " << row.height;
  }
}

TEST_F(GroundAvoidTest, TheSecondFormHoldsThePullupAfterItClears) {
  g_bOtherGroundCheck = true;
  // The hold is given in seconds and the end time in milliseconds, hence the 200 expected below.
  g_fPullupTime = 0.2f;
  const VU_TIME start = gSimElapsedMs.load();
  At(900.0f, 20.0f);
  Brain()->GroundCollisionCheck();
  ASSERT_EQ(brain_->pullupFlag, 1);
  EXPECT_EQ(brain_->pullupEndTime, start + 200u);
  // The flight path passes 10 degrees: the check clears, the pull-up goes on for the hold.
  aircraft_->theAirframe->gmma = 0.2f;
  Brain()->GroundCollisionCheck();
  EXPECT_EQ(brain_->pullupFlag, 0);
  // The flag and the hold are separate: once the flag is down, the hold alone keeps the pull-up
  // going.
  EXPECT_EQ(brain_->pullupHold, 1);
  gSimElapsedMs = start + 150;
  Brain()->PullUp();
  EXPECT_EQ(brain_->pullupHold, 1) << "still pulling 150 ms on";
  // The end time itself counts as over: at 150 ms the pull goes on, at exactly 200 ms it stops and
  // the end time returns to 0.
  gSimElapsedMs = start + 200;
  Brain()->PullUp();
  EXPECT_EQ(brain_->pullupHold, 0);
  EXPECT_EQ(brain_->pullupEndTime, 0u);
}

TEST_F(GroundAvoidTest, NoPullupForThePlayersAircraftWithItsAutopilotOff) {
  SimDriver.SetPlayerEntity(aircraft_);
  aircraft_->autopilotType = AircraftClass::kAPOff;
  aux_.limitPstick = 0;
  At(300.0f);
  // A value other than zero, so that a PullUp which wrote either 0 or a full pull would be
  // noticed.
  brain_->pStick = 0.25f;
  Brain()->PullUp();
  EXPECT_EQ(brain_->pStick, 0.25f);
  // The driver is global and would otherwise still name this aircraft as the player's in later
  // tests.
  SimDriver.SetPlayerEntity(nullptr);
}

// A ridge 2,000 ft high across the track, 30,000 ft north of the start.
float Ridge(float x, float) {
  // A bell shape, 2,000 ft at the crest and about 736 ft at 6,000 ft either side. At the start d
  // is -5 and the ground is practically flat. It passes 500 ft some 7,000 ft before the crest, so
  // a level hold at 500 ft would fly into it.
  const float d = (x - 30000.0f) / 6000.0f;
  return -2000.0f * std::exp(-d * d);
}

// The program's terrain check and pull-up over a level hold at 500 ft: the check runs each frame,
// the pull-up flies while it is raised or held, the hold otherwise.
class TerrainRunner : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  void Actions() override { GroundCollisionCheck(); }
  void UpdateTargetPicture() override {}
  float CalculateMAR(SimTargetEntry*) override { return 0.0f; }
  void RunMode() override {
    // The hold has to be tested too, since the second form lowers the flag while the pull-up still
    // has time to run.
    if (pullupFlag != 0 || pullupHold != 0) {
      PullUp();
      ++pullupFrames;
      return;
    }
    ResetManeuverLimits();
    // Heading north, straight at the ridge, with the 500 ft given as a negative z.
    HoldAltitudeAndHeading(0.0f, -500.0f);
    MachHold(450.0f, self->GetKias(), 0);
  }
  int pullupFrames = 0;
};

class TerrainRunTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    FlySampleFighterAtFiftyHertz();
    savedHooks_ = CurrentSimHooks();
    SimHooks hooks = savedHooks_;
    hooks.groundLevel = &Ridge;
    // Unlike the flat-ground fixture this adds no margin: the minimum altitude is the ridge's own
    // height.
    hooks.minimumEnrouteAltitude = [](float x, float y) { return -Ridge(x, y); };
    SetSimHooks(hooks);
    savedOther_ = g_bOtherGroundCheck;
  }
  void TearDown() override {
    g_bOtherGroundCheck = savedOther_;
    SetSimHooks(savedHooks_);
    DigitalBrainTest::TearDown();
  }
  SimHooks savedHooks_;
  bool savedOther_ = false;
};

TEST_F(TerrainRunTest, AnAiFighterLevelAt500FeetPullsUpOverTheRidgeAndClearsPastIt) {
  // Each form flies its own new aircraft from the same start, so the second pass inherits nothing
  // from the first but the running clock.
  for (const bool other : {false, true}) {
    g_bOtherGroundCheck = other;
    const SimInitData data = StartData(0.0f, 0.0f, -500.0f);
    AircraftClass* a = NewAircraft(1, &data);
    a->SetCountry(1);
    a->theAirframe->AddFuel(4000.0f);
    a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
    a->HotStart();
    auto owned = std::make_unique<TerrainRunner>(a, a->theAirframe.get());
    // The raw pointer is taken before ownership moves to the aircraft. It stays good until the
    // reset at the end of the pass.
    TerrainRunner* brain = owned.get();
    brain->curMode = brain->lastMode = BVREngageMode;
    brain->maxGs = 7.0f;
    brain->refSpeed = 450.0f;
    a->theBrain = std::move(owned);
    float lowest = 1.0e9f;
    // 3,000 frames of 20 ms make one minute of flight, in step with the fifty hertz set in SetUp.
    for (int frame = 0; frame < 50 * 60; ++frame) {
      gSimElapsedMs = gSimElapsedMs.load() + 20;
      a->Exec();
      // Ground z minus aircraft z is the height above ground: over the crest at z -2,500 it is
      // -2,000 + 2,500 = 500 ft.
      lowest = std::min(lowest, static_cast<float>(Ridge(static_cast<float>(a->XPos()), 0.0f) - a->ZPos()));
    }
    // 45,000 ft is 15,000 past the crest, where the ridge is under 4 ft high. Without this, an
    // aircraft that never reached the ridge could pass the clearance test.
    EXPECT_GT(a->XPos(), 45000.0) << "past the ridge";
    EXPECT_GT(brain->pullupFrames, 0) << other;
    EXPECT_GE(lowest, 100.0f) << other;
    EXPECT_EQ(brain->pullupFlag, 0) << other;
    RecordProperty(other ? "lowestSecondForm" : "lowestDefaultForm", std::to_string(lowest));
    a->theBrain.reset();
  }
}

// The player's terrain-following autopilot on the sample fighter (which carries the system) holds
// its height over the same ridge.
TEST_F(TerrainRunTest, ThePlayersTerrainFollowingClearsTheRidge) {
  const SimInitData data = StartData(0.0f, 0.0f, -500.0f);
  AircraftClass* a = NewAircraft(1, &data);
  a->SetCountry(1);
  a->theAirframe->AddFuel(4000.0f);
  a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
  a->HotStart();
  a->theBrain = std::make_unique<DigitalBrain>(a, a->theAirframe.get());
  auto* brain = static_cast<DigitalBrain*>(a->theBrain.get());
  brain->refSpeed = 450.0f;
  // The aircraft is made the player's before the autopilot is chosen, because this run tests the
  // player's mode and not an AI pilot's.
  MakePlayer(a);
  a->SetAutopilot(AircraftClass::kTerrainFollowing);
  // Stops here if the mode was not accepted, since the flight below would then say nothing about
  // terrain following.
  ASSERT_EQ(a->autopilotType, AircraftClass::kTerrainFollowing);
  // The throttle input is global, so it is put back to zero after the run.
  UserInputs.throttle = 1.0f;
  float lowest = 1.0e9f;
  for (int frame = 0; frame < 50 * 60; ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    a->Exec();
    lowest = std::min(lowest, static_cast<float>(Ridge(static_cast<float>(a->XPos()), 0.0f) - a->ZPos()));
  }
  UserInputs.throttle = 0.0f;
  // The mode must still be on after the minute, so the clearance was not flown with the autopilot
  // dropped out.
  EXPECT_EQ(a->autopilotType, AircraftClass::kTerrainFollowing);
  EXPECT_GT(a->XPos(), 45000.0) << "past the ridge";
  EXPECT_GE(lowest, 100.0f);
  RecordProperty("lowestTerrainFollowing", std::to_string(lowest));
  SimDriver.SetPlayerEntity(nullptr);
  a->theBrain.reset();
}

}  // namespace
}  // namespace simtest
