// The fire control computer's steerpoint steps and the HUD's steerpoint solution, and its ground
// emitter list without a campaign unit, on the avionics tests' player aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "AvionicsTestSupport.h"
#include "campaign/map/WayPoint.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/EmitterEntry.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimMath.h"
#include "vu/base/VuTime.h"

namespace avionicstest {
namespace {

// Places the player's aircraft at a known point, 10000 ft up with z pointing down and the nose
// north along x, so distances to the waypoints of Route can be worked out by hand.
class SteerpointTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    aircraft->SetPosition(400000.0, 500000.0, -10000.0);
    aircraft->SetYPR(0.0f, 0.0f, 0.0f);
  }

  // A flight plan of `count` waypoints, 10 nm apart to the north.
  std::vector<WayPointClass*> Route(int count) {
    std::vector<WayPointClass*> made;
    for (int i = 0; i < count; ++i) {
      auto* w = new WayPointClass;
      // Waypoint i lies 60762 ft * (i + 1) north of the start, ten nautical miles being about
      // 60761 ft.
      w->SetLocation(400000.0f + 60762.0f * static_cast<float>(i + 1), 500000.0f, -10000.0f);
      // The plan is a chain linked from front to back; the vector returned gives the tests access
      // by index.
      if (!made.empty()) made.back()->SetNextWP(w);
      made.push_back(w);
    }
    // The aircraft is handed the front of the chain, or null for an empty plan, and the first
    // waypoint becomes the current one.
    aircraft->SetWaypoints(made.empty() ? nullptr : made.front());
    return made;
  }

  // One pass of the computer without targets, enough to take up a requested step and solve for the
  // steerpoint.
  void Pass() { fcc->Exec(nullptr, nullptr, nullptr); }
};

TEST_F(SteerpointTest, StepsWrapAroundTheFlightPlan) {
  const auto route = Route(4);
  aircraft->curWaypoint = route[3];
  // The current waypoint and its number are kept side by side, so a test that sets one sets the
  // other to match.
  fcc->steerpointNumber = 3;
  fcc->NextSteerpoint();
  EXPECT_EQ(aircraft->curWaypoint, route[0]);
  EXPECT_EQ(fcc->steerpointNumber, 0);
  EXPECT_EQ(hud->waypointNum, 0);
  // The chain links forward only, so a step back from the first waypoint has to find the last one.
  fcc->PrevSteerpoint();
  EXPECT_EQ(aircraft->curWaypoint, route[3]);
  EXPECT_EQ(fcc->steerpointNumber, 3);
  // The up-front controls carry the same number as the computer and must follow each step.
  EXPECT_EQ(avionicshook::UpFrontControls()->steerpointNumber, 3);
  fcc->NextSteerpoint();
  fcc->NextSteerpoint();
  EXPECT_EQ(aircraft->curWaypoint, route[1]);
  EXPECT_EQ(fcc->steerpointNumber, 1);
}

TEST_F(SteerpointTest, WithNoCurrentSteerpointTheStepsStartAtTheFirst) {
  const auto route = Route(3);
  aircraft->curWaypoint = nullptr;
  // Seven lies outside a plan of three. With no current waypoint the stale number must be dropped
  // and not counted on from.
  fcc->steerpointNumber = 7;
  fcc->NextSteerpoint();
  EXPECT_EQ(aircraft->curWaypoint, route[0]);
  EXPECT_EQ(fcc->steerpointNumber, 0);
  aircraft->curWaypoint = nullptr;
  fcc->steerpointNumber = 7;
  // Backwards also starts at the first waypoint; it does not wrap to the last.
  fcc->PrevSteerpoint();
  EXPECT_EQ(fcc->steerpointNumber, 0);
}

TEST_F(SteerpointTest, AnEmptyFlightPlanStaysAtNumberZero) {
  Route(0);
  fcc->NextSteerpoint();
  EXPECT_EQ(aircraft->curWaypoint, nullptr);
  EXPECT_EQ(fcc->steerpointNumber, 0);
  fcc->PrevSteerpoint();
  EXPECT_EQ(fcc->steerpointNumber, 0);
}

TEST_F(SteerpointTest, TheWaypointKeysRequestAStepForTheNextPass) {
  const auto route = Route(3);
  // A key leaves a request and the pass carries it out, then sets the request to 0 so that one
  // press makes one step.
  fcc->steerpointRequest = SimFireControl::kSteerpointNext;
  Pass();
  EXPECT_EQ(aircraft->curWaypoint, route[1]);
  EXPECT_EQ(fcc->steerpointRequest, 0);
  fcc->steerpointRequest = SimFireControl::kSteerpointPrevious;
  Pass();
  EXPECT_EQ(aircraft->curWaypoint, route[0]);
  // Another value is no request.
  fcc->steerpointRequest = 5;
  Pass();
  EXPECT_EQ(aircraft->curWaypoint, route[0]);
}

TEST_F(SteerpointTest, MarkAndBackRestoresTheThirdWaypoint) {
  // A new navigation system holds no marks from earlier tests, so the mark set here is the current
  // one.
  delete gNavigationSys;
  gNavigationSys = new NavigationSystem;
  gNavigationSys->SetMarkPoint(1, 420000.0f, 520000.0f, 0.0f, 0);
  ASSERT_NE(gNavigationSys->GetCurrentMarkWaypoint(), nullptr);
  const auto route = Route(4);
  aircraft->curWaypoint = route[2];
  fcc->steerpointNumber = 2;
  // Source 2 steers to the mark points and source 0 to the flight plan. The change takes effect in
  // the pass that follows.
  fcc->SetSteerpointSource(2);
  Pass();
  EXPECT_EQ(aircraft->curWaypoint, gNavigationSys->GetCurrentMarkWaypoint());
  // Marks are numbered from 20 on the HUD, which keeps them apart from the waypoints.
  EXPECT_EQ(hud->waypointNum, 20 + gNavigationSys->GetMarkIndex());
  fcc->SetSteerpointSource(0);
  Pass();
  // The place in the plan survives the time on the mark: number 2 is the third waypoint, as
  // numbers count from zero.
  EXPECT_EQ(aircraft->curWaypoint, route[2]);
  EXPECT_EQ(hud->waypointNum, 2);
  // The cursor's step finds nothing while another source is on.
  fcc->SetSteerpointSource(2);
  Pass();
  // The flight plan's waypoint must not replace the mark as long as the mark source is on.
  fcc->StepToSteerpoint(route[1]);
  EXPECT_EQ(aircraft->curWaypoint, gNavigationSys->GetCurrentMarkWaypoint());
}

TEST_F(SteerpointTest, TheTimeValueBySubMode) {
  const auto route = Route(1);
  // Leaves exactly 60000 ft to the waypoint, so 600 ft/s gives a flight time of 100 s.
  aircraft->SetPosition(400000.0f + 60762.0f - 60000.0f, 500000.0, -10000.0);
  aircraft->SetVt(600.0f);
  // The game clock counts milliseconds, so this is 1000 s.
  vuxGameTime.store(1000000);
  struct Row {
    int subMode;
    uint32_t arrival;
    float time;
  };
  // Time en route is 100 s and the arrival time is 1000 + 100 = 1100 s; both come from distance
  // and speed. Time to go comes from the scheduled arrival: 250 s ahead, or 0 and not -5 once it
  // has passed.
  const Row rows[] = {
      {FireControlComputer::ETE, 0, 100.0f},
      {FireControlComputer::TimeToGo, 1000000 + 250000, 250.0f},
      {FireControlComputer::TimeToGo, 1000000 - 5000, 0.0f},
      {FireControlComputer::ETA, 0, 100.0f + 1000.0f},
  };
  for (const Row& row : rows) {
    route[0]->SetWPArrive(row.arrival);
    fcc->AssignSubMode(row.subMode);
    Pass();
    EXPECT_NEAR(hud->timeToGo, row.time, 0.01f) << row.subMode;
    // Of the four rows, one has an arrival still ahead, and just that one gives a required ground
    // speed to check.
    if (row.arrival > 1000000) {
      // 60000 ft in 250 s: 240 ft/s over the ground.
      EXPECT_NEAR(hud->requiredGroundSpeed, 240.0f * 0.592474f, 0.01f);
      // The required airspeed is the calibrated speed for 240 ft/s at 10000 ft, held between 80
      // and 1700.
      EXPECT_NEAR(hud->requiredSpeed, std::clamp(CalcKIAS(240.0f, 10000.0f), 80.0f, 1700.0f), 0.01f);
    }
    EXPECT_NEAR(hud->waypointRange, 60000.0f, 0.5f);
    EXPECT_EQ(hud->waypointValid, 1);
  }
  // The scheduled time passed: the required speed is the greatest.
  const float own = -static_cast<float>(aircraft->ZPos());
  const float kias = std::clamp(CalcKIAS(1700.0f, own), 80.0f, 1700.0f);
  EXPECT_NEAR(hud->requiredSpeed, kias, 0.01f);
  // At 1 ft/s a time en route means nothing, and -1 stands for no value.
  aircraft->SetVt(1.0f);
  fcc->AssignSubMode(FireControlComputer::ETE);
  Pass();
  EXPECT_FLOAT_EQ(hud->timeToGo, -1.0f);
}

TEST_F(SteerpointTest, ASteerpointStraightAheadAndLevelIsOnTheNose) {
  const auto route = Route(1);
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  route[0]->GetLocation(&px, &py, &pz);
  // The aircraft is put at ground level under the waypoint, so an elevation of zero shows that the
  // solution aims at the ground there and not at the waypoint's stored height.
  aircraft->SetPosition(400000.0, py, simhook::GroundLevel(px, py));
  // Wings level, nose on the horizon, heading north.
  float (*rows)[3] = aircraft->DmxRows();
  for (int r = 0; r < 3; ++r) {
    // The identity matrix makes the body axes equal the world axes, so angles seen from the
    // aircraft are angles on the map.
    for (int c = 0; c < 3; ++c) rows[r][c] = r == c ? 1.0f : 0.0f;
  }
  Pass();
  EXPECT_EQ(hud->waypointValid, 1);
  EXPECT_NEAR(hud->waypointAz, 0.0f, 1e-5f);
  EXPECT_NEAR(hud->waypointEl, 0.0f, 1e-3f);
  EXPECT_NEAR(hud->bearingError, 0.0f, 1e-5f);
  // Without a steerpoint the values of the last pass may linger, so the HUD goes by the valid
  // flag.
  aircraft->curWaypoint = nullptr;
  Pass();
  EXPECT_EQ(hud->waypointValid, 0);
}

TEST_F(SteerpointTest, TakingOverTheComputerCountsTheSteerpointsNumber) {
  const auto route = Route(4);
  // The number is not set here: taking over has to find it by counting along the plan to the
  // current waypoint.
  aircraft->curWaypoint = route[2];
  fcc->SetPlayerFCC(true);
  EXPECT_EQ(fcc->playerFlag, 1);
  EXPECT_EQ(fcc->steerpointNumber, 2);
  EXPECT_EQ(hud->waypointNum, 2);
}

TEST_F(SteerpointTest, TheHudShowsTheSteerpointOfThePass) {
  SetLevel(3);
  const auto route = Route(3);
  fcc->steerpointRequest = SimFireControl::kSteerpointNext;
  Pass();
  // The step comes after the pass's solution: the next pass solves for the second waypoint, 20 nm
  // ahead.
  Pass();
  Frame();
  EXPECT_TRUE(display.HasText("020>02")) << display.Log();
  // The slant range is slightly longer than the distance on the map: 10000 ft of height over
  // 121524 ft gives about 121935 ft, or 20.07 nautical miles, shown as 20.1.
  EXPECT_TRUE(display.HasText("B020.1"));
  EXPECT_GT(hud->slantRange, hud->waypointRange);
}

TEST_F(SteerpointTest, WithoutACampaignUnitOnlyTheTargetingSensorAddsEmitters) {
  EXPECT_EQ(fcc->emitterList, nullptr);
  AircraftClass* site = Airborne(1);
  AircraftClass* other = Airborne(1);
  const int before = site->RefCount();
  fcc->AddHtsEmitter(site, 7);
  fcc->AddHtsEmitter(other, 9);
  // The newest at the head; one entry an entity.
  ASSERT_NE(fcc->emitterList, nullptr);
  EXPECT_EQ(fcc->emitterList->entity.Get(), other);
  EXPECT_EQ(fcc->emitterList->symbol, 9);
  EXPECT_EQ(fcc->emitterList->flags, EmitterEntry::kShowRing);
  // Adding a known entity again must find its entry and not grow the list, so two entries are
  // expected after three calls.
  fcc->AddHtsEmitter(site, 7);
  int entries = 0;
  for (const EmitterEntry* e = fcc->emitterList; e != nullptr; e = e->next) ++entries;
  EXPECT_EQ(entries, 2);
  // Twenty seconds on the update finds no campaign unit and leaves the list.
  gSimElapsedMs = fcc->emitterListNextUpdate + 1;
  fcc->UpdateEmitterList();
  EXPECT_NE(fcc->FindEmitter(site), nullptr);
  // The list holds references on its entities, so a listed site counts more of them than before.
  EXPECT_GT(site->RefCount(), before);
  // Clearing the list gives up those references before the fixture takes the aircraft down.
  fcc->HtsEmitters().clear();
}

TEST_F(SteerpointTest, AComputerLetsItsEmittersGoWhenItEnds) {
  AircraftClass* site = Airborne(1);
  const int before = site->RefCount();
  {
    auto computer = std::make_unique<FireControlComputer>(aircraft, 0);
    computer->AddHtsEmitter(site, 3);
    // One entry accounts for two references on its entity; both must be gone once the computer is
    // destroyed at the end of this block, or the site could never be freed.
    EXPECT_EQ(site->RefCount(), before + 2);
  }
  EXPECT_EQ(site->RefCount(), before);
}

}  // namespace
}  // namespace avionicstest
