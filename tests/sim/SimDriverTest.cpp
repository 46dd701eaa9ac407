// The sim driver: the frame and its sub-steps, what a cycle steps and what it leaves, remote
// objects on the ground and under the ceiling, the exit requests, the hat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimCoreFixture.h"
#include "platform/Event.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SimInitData.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuHashTable.h"

namespace simtest {
namespace {

TEST(SimFrameTiming, MajorAndMinorFramesFromTheGameTimeStep) {
  struct Case {
    uint32_t deltaMs;
    float major;
    int minorCount;
    float minor;
  };
  const Case cases[] = {
      {5, 0.01f, 1, 0.01f},      {10, 0.01f, 1, 0.01f},    {50, 0.05f, 1, 0.05f},    {51, 0.051f, 2, 0.0255f},
      {100, 0.1f, 2, 0.05f},     {400, 0.4f, 8, 0.05f},    {5000, 5.0f, 100, 0.05f}, {6400, 6.4f, 100, 0.064f},
  };
  for (const Case& c : cases) {
    const SimFrameTiming timing = FrameTimingFor(c.deltaMs);
    EXPECT_FLOAT_EQ(timing.majorSec, c.major) << c.deltaMs;
    EXPECT_EQ(timing.minorCount, c.minorCount) << c.deltaMs;
    EXPECT_FLOAT_EQ(timing.minorSec, c.minor) << c.deltaMs;
  }
  SimDriverClass::SetFrameTiming(66, 1);
  EXPECT_FLOAT_EQ(gMajorFrameSec, 0.066f);
  EXPECT_FLOAT_EQ(gMinorFrameRate, 1.0f / 0.066f);
}

class SimDriverTest : public SimCoreTest {
 protected:
  void SetUp() override {
    SimCoreTest::SetUp();
    vuxGameTime = 100000;
    SimDriver.lastCycleTime = vuxGameTime;
    gTimeCompression = 1;
    gSimElapsedMs = 0;
  }
  void TearDown() override {
    gTimeCompression = 0;
    SimCoreTest::TearDown();
  }

  // A mover of this machine with its master driver, awake.
  TestMover* AwakeLocalMover() {
    TestMover* mover = NewMover(TypeOf(tank));
    SimInitData data;
    data.campaignUnit = nullptr;
    mover->Init(&data);
    SimDriver.WakeObject(mover);
    return mover;
  }
};

TEST_F(SimDriverTest, ObjectsEnterTheListsThroughTheAddsAndLeaveWithTheDatabase) {
  TestMover* mover = NewMover(TypeOf(tank));
  auto* feature = new SimBaseClass(TypeOf(building));
  ASSERT_EQ(vuDatabase->SilentInsert(feature), 1);
  const VuScopedReference holdMover(mover), holdFeature(feature);
  // The database's own insertion fills none of the lists but the objects' without a campaign link.
  for (VuFilteredHashTable* list : {SimDriver.SimDobj, SimDriver.SimDcomb, SimDriver.SimDfeature, SimDriver.SimDcombf}) {
    EXPECT_EQ(list->Find(mover->Id()), nullptr);
    EXPECT_EQ(list->Find(feature->Id()), nullptr);
  }
  EXPECT_NE(SimDriver.SimDobjwncp->Find(mover->Id()), nullptr);
  SimDriver.AddMover(mover);
  SimDriver.AddFeature(feature);
  EXPECT_NE(SimDriver.SimDobj->Find(mover->Id()), nullptr);
  EXPECT_NE(SimDriver.SimDcomb->Find(mover->Id()), nullptr);
  EXPECT_EQ(SimDriver.SimDfeature->Find(mover->Id()), nullptr);
  EXPECT_NE(SimDriver.SimDfeature->Find(feature->Id()), nullptr);
  EXPECT_NE(SimDriver.SimDcombf->Find(feature->Id()), nullptr);
  EXPECT_NE(SimDriver.SimDobjwncp->Find(feature->Id()), nullptr);
  EXPECT_EQ(SimDriver.SimDcomb->Find(feature->Id()), nullptr);

  SimDriver.RemoveMover(mover);
  EXPECT_EQ(SimDriver.SimDobj->Find(mover->Id()), nullptr);
  EXPECT_EQ(SimDriver.SimDcomb->Find(mover->Id()), nullptr);
  // Leaving the database takes an object out of every list it is in.
  ASSERT_EQ(vuDatabase->Remove(feature), 1);
  EXPECT_EQ(SimDriver.SimDfeature->Find(feature->Id()), nullptr);
  EXPECT_EQ(SimDriver.SimDcombf->Find(feature->Id()), nullptr);
  EXPECT_EQ(SimDriver.SimDobjwncp->Find(feature->Id()), nullptr);
}

TEST_F(SimDriverTest, ShortStepsWaitAndTimeThatGoesBackStartsAgain) {
  TestMover* mover = AwakeLocalMover();
  vuxGameTime += 9;
  SimDriver.Cycle();
  EXPECT_FALSE(gSimCycleRan.load());
  EXPECT_EQ(SimDriver.lastCycleTime, 100000u);
  EXPECT_EQ(mover->steps, 0);
  vuxGameTime += 9;
  SimDriver.Cycle();
  EXPECT_TRUE(gSimCycleRan.load());
  EXPECT_FLOAT_EQ(gMajorFrameSec, 0.018f);
  EXPECT_EQ(SimDriver.lastCycleTime, 100018u);
  EXPECT_EQ(gSimElapsedMs.load(), 18u);
  EXPECT_EQ(mover->steps, 1);

  vuxGameTime = 500;
  SimDriver.Cycle();
  EXPECT_EQ(SimDriver.lastCycleTime, 500u);
  EXPECT_EQ(SimDriver.lastDelta, 0u);
  EXPECT_FALSE(gSimCycleRan.load());
}

// A game loaded while the sim did not step sets the clock hours ahead: entering the sim counts
// from there, not in one frame of hours.
TEST_F(SimDriverTest, EnteringTheSimCountsFromTheGameTimeItFinds) {
  TestMover* mover = AwakeLocalMover();
  vuxGameTime = 43200000;
  SimDriver.EnterSim();
  SimDriver.Cycle();
  EXPECT_EQ(SimDriver.lastCycleTime, 43200000u);
  EXPECT_EQ(mover->steps, 0);
  vuxGameTime += 50;
  SimDriver.Cycle();
  EXPECT_FLOAT_EQ(gMajorFrameSec, 0.05f);
  EXPECT_EQ(mover->steps, 1);
  SimDriver.ExitSim();
  gSimActive = false;
}

TEST_F(SimDriverTest, EveryAwakeObjectsDriverRunsOncePerCycle) {
  TestMover* first = AwakeLocalMover();
  TestMover* second = AwakeLocalMover();
  TestMover* held = AwakeLocalMover();
  held->SetEntityFlag(LocalFlag::driverHeld);
  TestMover* asleep = AwakeLocalMover();
  asleep->Sleep();
  for (int cycle = 1; cycle <= 3; ++cycle) {
    vuxGameTime += 50;
    SimDriver.Cycle();
    EXPECT_EQ(first->steps, cycle);
    EXPECT_EQ(second->steps, cycle);
  }
  EXPECT_EQ(held->steps, 0);
  EXPECT_EQ(asleep->steps, 0);
  EXPECT_EQ(gSimFrameCount.load() >= 3u, true);
}

// A step that puts another object to sleep or takes it out of the database, after the pass took
// its list: the other is not stepped in that pass (whichever of the two the walk meets first acts).
TEST_F(SimDriverTest, AnObjectAnEarlierStepOfThePassPutToSleepOrRemovedIsNotStepped) {
  struct Case {
    const char* name;
    void (*act)(TestMover& other);
  };
  const Case cases[] = {
      {"put to sleep", [](TestMover& other) { other.Sleep(); }},
      {"removed from the database", [](TestMover& other) { vuDatabase->Remove(&other); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMover* one = AwakeLocalMover();
    TestMover* two = AwakeLocalMover();
    const VuScopedReference holdOne(one), holdTwo(two);
    const auto actOnOther = [&](TestMover& self) {
      TestMover& other = &self == one ? *two : *one;
      if (other.steps == 0) c.act(other);
    };
    one->onStep = actOnOther;
    two->onStep = actOnOther;
    vuxGameTime += 50;
    SimDriver.Cycle();
    EXPECT_EQ(one->steps + two->steps, 1);
    one->onStep = nullptr;
    two->onStep = nullptr;
    for (TestMover* mover : {one, two}) {
      if (mover->IsAwake()) mover->Sleep();
      if (mover->VuState() == VU_MEM_ACTIVE) vuDatabase->Remove(mover);
    }
  }
}

TEST_F(SimDriverTest, PausedCyclesStepNothingButServeTheExitRequests) {
  TestMover* mover = AwakeLocalMover();
  gTimeCompression = 0;
  vuxGameTime += 1000;
  SimExitDoneEvent().Reset();
  DisplayExitDoneEvent().Reset();
  SimDriver.exitSimRequest = 1;
  SimDriver.exitDisplayRequest = 1;
  SimDriver.Cycle();
  EXPECT_EQ(mover->steps, 0);
  EXPECT_EQ(SimDriver.exitSimRequest.load(), 0);
  EXPECT_EQ(SimDriver.exitDisplayRequest.load(), 0);
  EXPECT_TRUE(SimExitDoneEvent().Wait(0));
  EXPECT_TRUE(DisplayExitDoneEvent().Wait(0));
  EXPECT_TRUE(gHookLog.Saw("display exit"));
  EXPECT_TRUE(gHookLog.Saw("stop sounds"));
}

TEST_F(SimDriverTest, RemoteObjectsStayOnTheGroundAndUnderTheCeiling) {
  gHookLog.ground = -100.0f;  // the terrain 100 ft up
  struct Case {
    double z;
    bool snaps;
    float clearance;
    double expected;
  };
  const Case cases[] = {
      {-50.0, false, 0.0f, -100.0},     // below the ground: lifted
      {-101.0, false, 0.0f, -101.0},    // above it: left
      {-101.0, true, 0.0f, -100.0},     // on its take-off waypoint, slow: put down
      {-100.0, true, 5.0f, -105.0},     // its gear leg keeps it above the ground
      {-250000.0, false, 0.0f, -200000.0},
  };
  for (const Case& c : cases) {
    TestMover* mover = NewMover(TypeOf(tank), false);
    mover->SetPosition(0.0, 0.0, c.z);
    mover->snaps = c.snaps;
    mover->clearance = c.clearance;
    mover->SetupRemoteDriver();
    SimDriver.WakeObject(mover);
    vuxGameTime += 50;
    SimDriver.Cycle();
    EXPECT_DOUBLE_EQ(mover->ZPos(), c.expected) << c.z;
    mover->Sleep();
  }
}

TEST_F(SimDriverTest, ThePovHatPansTheViewOrStepsThePanel) {
  struct Case {
    int mode, hat;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {3, -1, {"stopTilt", "stopPan"}}, {3, 0, {"stopPan", "up"}},        {4, 4500, {"right", "up"}},
      {5, 9000, {"stopTilt", "right"}}, {6, 13500, {"right", "down"}},    {7, 18000, {"stopPan", "down"}},
      {14, 22500, {"down", "left"}},    {3, 27000, {"stopTilt", "left"}}, {3, 31500, {"left", "up"}},
      {3, 34000, {"stopPan", "up"}},    {3, 2249, {"stopPan", "up"}},     {3, 2250, {"right", "up"}},
      {3, 36000, {}},                   {2, 9000, {"panel 9000"}},        {2, 33800, {"panel 0"}},
      {2, -1, {}},                      {1, 0, {}},                       {8, 9000, {}},
  };
  for (const Case& c : cases) {
    gHookLog.calls.clear();
    gHookLog.viewMode = c.mode;
    SimDriver.HandlePOV(c.hat);
    EXPECT_EQ(gHookLog.calls, c.calls) << "mode " << c.mode << " hat " << c.hat;
  }
}

TEST_F(SimDriverTest, PauseTogglesAndTheSimClockTakesTheGameTime) {
  gSimElapsedMs = 5;
  SimDriver.motionOn = 0;
  SimDriver.TogglePause();
  EXPECT_EQ(gTimeCompression.load(), 0);
  EXPECT_EQ(SimDriver.motionOn.load(), 1);
  EXPECT_EQ(gSimElapsedMs.load(), vuxGameTime.load());
  SimDriver.TogglePause();
  EXPECT_EQ(gTimeCompression.load(), 1);
}

// A campaign flight of a team, the campaign object of the sim's aircraft.
class TeamFlight : public VortanEntity {
 public:
  explicit TeamFlight(uint8_t team) : VortanEntity(gamelayer::flight + 100), team_(team) {
    SetEntityKind(EntityKind::campaign);
  }
  void Wake() override {}
  void Sleep() override {}
  bool IsFlight() const override { return true; }
  uint8_t GetTeam() const override { return team_; }

 private:
  uint8_t team_;
};

// The dogfight's questions of the sim: the teams whose flights still have a living aircraft
// there (not a dead one, not a vehicle that is no aircraft, not an aircraft without a flight),
// and a round's start, where this machine's living objects die and another machine's stay.
TEST_F(SimDriverTest, TheTeamsInTheSimAreThoseOfLivingFlightAircraftAndARoundKillsOnlyLocalObjects) {
  std::vector<VuScopedReference> flights;
  const struct {
    int team;
    bool airplane, dead, local, flight;
  } objects[] = {{1, true, false, true, true},  {3, true, false, false, true}, {2, true, true, true, true},
                 {4, false, false, true, true}, {5, true, false, true, false}};
  std::vector<TestMover*> movers;
  for (const auto& o : objects) {
    TestMover* mover = NewMover(TypeOf(fighter), o.local);
    mover->airplane = o.airplane;
    if (o.flight) {
      auto* flight = new TeamFlight(static_cast<uint8_t>(o.team));
      flights.emplace_back(flight);
      mover->SetCampaignObject(flight);
    }
    SimDriver.WakeObject(mover);
    ASSERT_NE(SimDriver.SimDobj->Find(mover->Id()), nullptr);
    if (o.dead) mover->SetDead(true);
    movers.push_back(mover);
  }
  bool teams[8] = {};
  SimDriver.MarkTeamsWithAircraft(teams, 8);
  const bool expected[8] = {false, true, false, true, false, false, false, false};
  for (int t = 0; t < 8; ++t) EXPECT_EQ(teams[t], expected[t]) << "team " << t;
  bool few[2] = {};
  SimDriver.MarkTeamsWithAircraft(few, 2);  // team 3 lies beyond the array
  EXPECT_TRUE(few[1]);

  SimDriver.KillLocalObjects();
  for (size_t i = 0; i < movers.size(); ++i) {
    EXPECT_EQ(movers[i]->IsDead(), objects[i].local || objects[i].dead) << i;
  }
  for (TestMover* mover : movers) mover->SetCampaignObject(nullptr);
}

}  // namespace
}  // namespace simtest
