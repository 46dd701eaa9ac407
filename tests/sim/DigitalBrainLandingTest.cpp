// The landing mode on a real aircraft with a stand-in tower: the hostile-territory fallback, the
// clearance requests by flight position and distance, the final approach's schedule speed and
// touchdown, the roll-out's slide past an aircraft on the turn-off, the shutdown at the spot and
// the checks on the points the airbase hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LandingTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/teams/Team.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"

namespace simtest {
namespace {

constexpr float kNm = 6076.211f;

TEST_F(LandingTest, BeyondTheLandingRangeOverHostileGroundTheBrainOnlyFollowsItsWaypoints) {
  // Country 2 is at war with country 1 (relation 4).
  TeamClass* saved = TeamInfo[2];
  TeamClass hostile(NewClassType({1, 3, 1}), 2);
  hostile.StoreRelation(1, 4);
  TeamInfo[2] = &hostile;
  struct Row {
    float range;
    int owner;
    int status;
  } rows[] = {{31.0f * kNm, 2, AtcStatus::noATC},          // hostile ground beyond 30 nm: the route
              {31.0f * kNm, 1, AtcStatus::lIngressing},    // friendly ground: the tower is called
              {29.0f * kNm, 2, AtcStatus::lReqClearance}};  // within range: the landing goes on
  for (const Row& row : rows) {
    AircraftClass* a = Plane(-row.range, 0.0f, -5000.0f, 400.0f, false);
    a->SetCountry(1);
    a->curWaypoint = nullptr;
    LandingBrain* brain = BrainFor(a);
    brain->airbaseRange = row.range;
    brain->territoryOwner = row.owner;
    brain->Land();
    EXPECT_EQ(brain->atcStatus, row.status) << row.range << " " << row.owner;
    EXPECT_EQ(brain->sent.empty(), row.status == AtcStatus::noATC) << row.range << " " << row.owner;
  }
  TeamInfo[2] = saved;
}

TEST_F(LandingTest, WithoutATowerTheFlightRegistersItsLandingAtTheLandingWaypoint) {
  AircraftClass* a = Plane(100.0f, 0.0f, -500.0f, 300.0f, false);
  WayPointClass* landing = Waypoint(0.0f, 0.0f, -500.0f, 0, 0, 7);
  a->curWaypoint = landing;
  LandingBrain* brain = BrainFor(a);
  brain->tower = false;
  brain->SetTrackPoint(0.0f, 0.0f, -500.0f);
  brain->Land();
  EXPECT_EQ(brain->landings, 1);
  brain->SetTrackPoint(5000.0f, 0.0f, -500.0f);
  brain->Land();
  EXPECT_EQ(brain->landings, 1);
  a->curWaypoint = nullptr;
  delete landing;
}

TEST_F(LandingTest, StatusZeroAsksForClearanceCloseInThroughTheLeadAndReportsIngressFarOut) {
  struct Row {
    int position;
    float distance;
    int status;
    std::vector<int> sent;
  } rows[] = {{0, 170000.0f, AtcStatus::lReqClearance, {AtcStatus::lReqClearance}},
              {1, 170000.0f, AtcStatus::lReqClearance, {}},
              {0, 180000.0f, AtcStatus::lIngressing, {AtcStatus::lIngressing}},
              {1, 180000.0f, AtcStatus::lIngressing, {AtcStatus::lIngressing}}};
  for (const Row& row : rows) {
    LandingBrain* brain = BrainFor(Plane(-row.distance, 0.0f, -5000.0f, 400.0f, false));
    brain->flightPosition = row.position;
    brain->Land();
    EXPECT_EQ(brain->atcStatus, row.status) << row.position << " " << row.distance;
    EXPECT_EQ(brain->sent, row.sent) << row.position << " " << row.distance;
    EXPECT_EQ(brain->waitTimer, gSimElapsedMs.load() + 30000u);
    EXPECT_EQ(brain->trackX, brain->finalX);
  }
}

TEST_F(LandingTest, AnEmergencyRequestIsRepeatedAsAPlainOneEveryNinetySecondsCloseInAndOnlyTimedFarOut) {
  const VU_TIME now = gSimElapsedMs.load();
  struct Row {
    float distance;
    std::vector<int> sent;
    int status;
    VU_TIME wait;
  } rows[] = {{100000.0f, {AtcStatus::lReqClearance}, AtcStatus::lReqClearance, now + 90000},
              {110000.0f, {}, AtcStatus::lReqEmerClearance, now + 45000}};
  for (const Row& row : rows) {
    LandingBrain* brain = BrainFor(Plane(-row.distance, 0.0f, -5000.0f, 400.0f, false));
    brain->atcStatus = AtcStatus::lReqEmerClearance;
    brain->waitTimer = now - 1;
    brain->Land();
    EXPECT_EQ(brain->sent, row.sent) << row.distance;
    EXPECT_EQ(brain->atcStatus, row.status) << row.distance;
    EXPECT_EQ(brain->waitTimer, row.wait) << row.distance;
    EXPECT_EQ(brain->rwIndex, 1);
    EXPECT_EQ(brain->Self()->theAirframe->gearHandle, -1.0f);
  }
}

TEST_F(LandingTest, TheFinalScheduleSpeedStaysWithinItsBandWhateverTheRunwayTime) {
  LandingBrain* brain = BrainFor(Plane(-20000.0f, 0.0f, -1000.0f, 200.0f, false));
  const AirframeClass* af = brain->Self()->theAirframe.get();
  const float va = af->CalcTrueAirspeedKnots(af->minVcas) * DigitalBrain::kKnotInFps;
  struct Row {
    float distance, seconds, want;
  } rows[] = {
      {45.0f * va, 60.0f, 0.8f * va * (3.0f / 33.6f + 1.0f)},  // 3 Va surplus over the 42 Va expected
      {100.0f * va, 60.0f, 1.2f * va},  // far out: the surplus never passes 1.2 Va
      {30.0f * va, 0.0f, 1.2f * va},    // the runway time is now: nothing expected, the cap
      {30.0f * va, -40.0f, 1.2f * va},  // already past: the cap, not a huge time
      {10.0f * va, 0.0f, 0.6f * va},    // close in at the runway time: the floor
      {10.0f * va, 60.0f, std::clamp(std::min(0.8f * va, 200.0f), 0.6f * va, 1.2f * va)},  // no faster than flown
  };
  for (const Row& row : rows) {
    EXPECT_NEAR(brain->FinalScheduleSpeed(row.distance, row.seconds), row.want, 0.01f)
        << row.distance / va << " Va, " << row.seconds << " s";
  }
  // The seconds to the runway time are taken signed: a time already past stays negative.
  brain->rwTime = gSimElapsedMs.load() - 40000;
  EXPECT_FLOAT_EQ(brain->SecondsToRunwayTime(), -40.0f);
}

TEST_F(LandingTest, OnFinalTheBrainFliesTheGlidePathFlaresLowAndReportsTheTouchdown) {
  AircraftClass* a = Plane(-20000.0f, 0.0f, -1000.0f, 250.0f, false);
  LandingBrain* brain = BrainFor(a);
  brain->atcStatus = AtcStatus::lOnFinal;
  brain->rwIndex = 1;
  brain->rwTime = gSimElapsedMs.load() + 200000;
  brain->Land();
  // The threshold is 19,000 ft ahead: the track point is 0.8 of that beyond it on a 3 degree path.
  EXPECT_NEAR(brain->trackX, -1000.0f + 0.8f * 19000.0f, 1.0f);
  EXPECT_NEAR(brain->trackZ, -19000.0f * 0.05240778f, 1.0f);
  EXPECT_EQ(a->theAirframe->speedBrakeCmd, 1.0f);
  EXPECT_GE(brain->desiredSpeed, 0.0f);

  a->SetPosition(-1200.0, 0.0, -40.0);
  brain->Land();
  EXPECT_FLOAT_EQ(brain->pStick, DigitalBrain::kFlareStick);
  EXPECT_FLOAT_EQ(brain->trackX, 1000.0f);  // the point down the runway

  OnGround(a, true);
  a->SetPosition(-900.0, 0.0, 0.0);
  brain->Land();
  EXPECT_EQ(brain->atcStatus, AtcStatus::lLanded);
  EXPECT_EQ(brain->sent.back(), AtcStatus::lLanded);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kLandedBit, 0u);
  EXPECT_EQ(brain->curTaxiPoint, kRunwayEndPt);
  EXPECT_EQ(brain->taxiHeader, 1);
}

TEST_F(LandingTest, AnAircraftStandingOnTheTurnOffPointSlidesTheTrackPointFiftyFeetBeyondIt) {
  AircraftClass* a = Plane(800.0f, 0.0f, 0.0f, 60.0f, true);
  LandingBrain* brain = BrainFor(a);
  brain->atcStatus = AtcStatus::lLanded;
  brain->rwIndex = brain->taxiHeader = 1;
  brain->curTaxiPoint = kRunwayEndPt;
  brain->parkingPoint = kSpotPt;
  brain->SetTrackPoint(1000.0f, 0.0f, 0.0f);
  AircraftClass* standing = Plane(1000.0f, 0.0f, 0.0f, 0.0f, true);
  brain->atPoint = standing;
  brain->Land();
  EXPECT_NEAR(brain->trackX, 1050.0f, 0.01f);
  EXPECT_NEAR(brain->trackY, 0.0f, 0.01f);
  // Standing on the track point itself, the slide goes along the aircraft's heading, never towards
  // a direction of no length.
  brain->SetTrackPoint(800.0f, 0.0f, 0.0f);
  brain->OffsetTrackPoint(50.0f, 1);
  EXPECT_NEAR(brain->trackX, 850.0f, 0.01f);
  EXPECT_FALSE(std::isnan(brain->trackY));
}

TEST_F(LandingTest, AtTheSpotTheAircraftShutsDownAndLeavesAtOnceWithoutAReagTime) {
  struct Row {
    int reag;
    int landings;
  } rows[] = {{0, 1}, {7, 0}};
  for (const Row& row : rows) {
    g_nReagTimer = row.reag;
    AircraftClass* a = Plane(600.0f, 450.0f, 0.0f, 0.0f, true);
    a->theAirframe->flags |= AirframeClass::ComputerFlown;
    LandingBrain* brain = BrainFor(a);
    brain->atcStatus = AtcStatus::lTaxiOff;
    brain->rwIndex = 1;
    brain->curTaxiPoint = brain->parkingPoint = kSpotPt;
    brain->SetTrackPoint(600.0f, 450.0f, 0.0f);
    brain->Land();
    EXPECT_EQ(brain->landings, row.landings) << row.reag;
    EXPECT_EQ(a->theAirframe->canopyOpen, 1) << row.reag;
    EXPECT_EQ(a->theAirframe->wingsFolded, 1) << row.reag;
    EXPECT_TRUE(a->theAirframe->IsSet(AirframeClass::EngineOff)) << row.reag;
    EXPECT_EQ(brain->parking.size(), static_cast<size_t>(row.landings)) << row.reag;
    if (row.landings == 1) { EXPECT_EQ(brain->parking[0].kind, 4u); }
    EXPECT_EQ(brain->waitTimer, gSimElapsedMs.load() + static_cast<VU_TIME>(row.reag) * 60000u) << row.reag;
  }
}

TEST_F(LandingTest, TheTowerReachesTheBrainAsItsPilotAndAPointOutsideTheAirbaseIsRefused) {
  AircraftClass* a = Plane(0.0f, 0.0f, 0.0f, 0.0f, true);
  LandingBrain* brain = BrainFor(a);
  AtcPilot* pilot = AtcPilotOf(a);
  ASSERT_EQ(pilot, brain);
  struct Row {
    int point, kept;
  } rows[] = {{kSpotPt, kSpotPt}, {99, 0}, {-3, 0}, {0, 0}};
  for (const Row& row : rows) {
    pilot->SetParkingPoint(kTaxiPt);
    pilot->SetParkingPoint(row.point);
    EXPECT_EQ(brain->parkingPoint, row.kept) << row.point;
  }
  pilot->SetCurrentTaxiPoint(kTaxiPt);
  pilot->SetCurrentTaxiPoint(400);
  EXPECT_EQ(brain->curTaxiPoint, kTaxiPt);
  pilot->SetRunway(1, 1234);
  EXPECT_EQ(brain->rwIndex, 1);
  EXPECT_EQ(brain->rwTime, 1234u);
  pilot->SetRunway(7, 1234);  // a header the airbase does not have
  EXPECT_EQ(brain->rwIndex, 0);
  pilot->SetATCStatus(AtcStatus::lHolding);
  EXPECT_EQ(brain->atcStatus, AtcStatus::lHolding);
}

TEST_F(LandingTest, TheApproachLawBrakesAndCutsTheThrottleForALargeOverspeedAndIntegratesOtherwise) {
  AircraftClass* a = Plane(-20000.0f, 0.0f, -3000.0f, 300.0f, false);
  LandingBrain* brain = BrainFor(a);
  AirframeClass* af = a->theAirframe.get();
  af->qsom = 1.0f, af->cnalpha = 2.0f, af->vtDot = 0.0f;
  af->groundZ = -2900.0f;  // 100 ft up: no alpha floor on the speed
  brain->SetTrackPoint(0.0f, 0.0f, -3000.0f);
  brain->approachIntegrator = 0.5f;
  brain->ApproachControl(150.0f);  // 150 ft/s under the speed: throttle to 0, brake out
  EXPECT_EQ(brain->throtl, 0.0f);
  EXPECT_EQ(af->speedBrakeCmd, 1.0f);
  EXPECT_EQ(brain->approachIntegrator, 0.0f);
  const float flown = brain->ApproachControl(310.0f);
  EXPECT_GE(flown, 310.0f);
  EXPECT_GT(brain->throtl, 0.0f);
  EXPECT_LE(brain->throtl, 0.99f);
  EXPECT_LE(std::fabs(brain->rStick), 0.15f);
  EXPECT_GE(brain->pStick, -0.3f);
  EXPECT_LE(brain->pStick, 0.2f);
  // Little lift left (qsom x cnalpha below 1.55): at least 20 ft/s more is asked for.
  af->qsom = 0.5f;
  EXPECT_FLOAT_EQ(brain->ApproachControl(250.0f), 320.0f);
}

}  // namespace
}  // namespace simtest
