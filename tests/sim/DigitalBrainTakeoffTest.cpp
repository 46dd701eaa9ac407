// The departure on the test airbase: the cold-start checklist's entries and pauses, the preflight
// decision on the campaign clock, the lead's wait for its take-off time, the start point a
// take-off time gives, a blocker passed once patience runs out, and the climb-out's margin over
// rising ground.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "LandingTestSupport.h"
#include "LogCapture.h"
#include "app/GlobalSettings.h"
#include "app/Rules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"

namespace simtest {
namespace {

class TakeoffBrain : public LandingBrain {
 public:
  using LandingBrain::LandingBrain;
  using DigitalBrain::TakeOff;
  uint32_t clock = 0;
  uint32_t firstWaypoint = 0;
  int quickPreflights = 0;
  uint32_t TakeoffClock() override { return clock; }
  uint32_t FirstWaypointTime() override { return firstWaypoint; }
  void QuickPreflight() override { ++quickPreflights; }
  void ResetCockpitButtons() override {}
  bool IsNight() override { return night; }
  bool TowerPairTakeoff() override { return pairAllowed; }
  bool CleanForPairTakeoff(AircraftClass*) override { return clean; }
  AircraftClass* FlightMember(int slot) const override {
    return slot >= 0 && slot < 4 ? members[static_cast<size_t>(slot)] : nullptr;
  }
  bool night = false;
  bool pairAllowed = false;
  bool clean = true;
  std::array<AircraftClass*, 4> members{};
};

class TakeoffTest : public LandingTest {
 protected:
  void SetUp() override {
    LandingTest::SetUp();
    self_ = Plane(600.0f, 450.0f, 0.0f, 0.0f, true);
    auto brain = std::make_unique<TakeoffBrain>(self_, self_->theAirframe.get());
    brain_ = brain.get();
    brain_->airbaseId = airbase_->Id();
    brain_->curMode = brain_->lastMode = TakeoffMode;
    brain_->rwIndex = 1;
    brain_->taxiHeader = 1;
    brain_->curTaxiPoint = kSpotPt;
    brain_->parkingPoint = kSpotPt;
    self_->theBrain = std::move(brain);
  }
  AirframeClass* Af() const { return self_->theAirframe.get(); }
  // Runs checklist calls until it reports done or the calls run out; the sim clock steps 1 s a call.
  int RunChecklist(int calls) {
    for (int i = 0; i < calls; ++i) {
      gSimElapsedMs = gSimElapsedMs.load() + 1000;
      if (brain_->PreFlight() == 1) return i;
    }
    return -1;
  }
  AircraftClass* self_ = nullptr;
  TakeoffBrain* brain_ = nullptr;
};

TEST_F(TakeoffTest, TheChecklistHoldsFortyEntriesWhosePausesAddUpTo537Seconds) {
  ASSERT_EQ(DigitalBrain::PreflightTable.size(), 40u);
  const int sum = std::accumulate(DigitalBrain::PreflightTable.begin(), DigitalBrain::PreflightTable.end(), 0,
                                  [](int s, const DigitalBrain::PreflightEntry& e) { return s + e.delaySeconds; });
  EXPECT_EQ(sum, 537);
  EXPECT_EQ(brain_->PreflightTime(), 537u);
  EXPECT_EQ(brain_->preflightTotal, 537u);
  EXPECT_EQ(DigitalBrain::PreflightTable[5].check, &DigitalBrain::EngineStartCheck);
  EXPECT_EQ(DigitalBrain::PreflightTable[30].delaySeconds, 485);
}

TEST_F(TakeoffTest, AClosedCanopyPassesTheFirstEntryWithoutItsPauseAnOpenOneIsClosedAndPauses) {
  struct Row {
    uint8_t canopyOpen;
    bool pauses;
  } rows[] = {{0, false}, {1, true}};
  for (const Row& row : rows) {
    brain_->preflightStep = 0;
    brain_->preflightTime = 0;
    Af()->canopyOpen = row.canopyOpen;
    EXPECT_EQ(brain_->PreFlight(), 0);
    EXPECT_EQ(brain_->preflightStep, 1);
    EXPECT_EQ(Af()->canopyOpen, 0);
    EXPECT_EQ(brain_->preflightTime, row.pauses ? gSimElapsedMs.load() + 1000 : 0u) << int(row.canopyOpen);
  }
}

TEST_F(TakeoffTest, MainPowerTakesTwoPausesBeforeTheChecklistMovesOn) {
  brain_->preflightStep = 4;
  self_->mainPower = AircraftClass::kMainPowerOff;
  EXPECT_EQ(brain_->PreFlight(), 0);
  EXPECT_EQ(self_->mainPower, AircraftClass::kMainPowerBattery);
  EXPECT_EQ(brain_->preflightStep, 4);
  EXPECT_EQ(brain_->PreFlight(), 0);  // still paused
  EXPECT_EQ(self_->mainPower, AircraftClass::kMainPowerBattery);
  gSimElapsedMs = gSimElapsedMs.load() + 1000;
  EXPECT_EQ(brain_->PreFlight(), 0);
  EXPECT_EQ(self_->mainPower, AircraftClass::kMainPowerMain);
  EXPECT_EQ(brain_->preflightStep, 4);
  gSimElapsedMs = gSimElapsedMs.load() + 1000;
  EXPECT_EQ(brain_->PreFlight(), 0);
  EXPECT_EQ(brain_->preflightStep, 5);
}

TEST_F(TakeoffTest, TheEngineEntryStartsTheJetFuelStarterLightsOffAboveOneFifthAndHoldsUntilPointSixNine) {
  brain_->preflightStep = 5;
  Af()->flags |= AirframeClass::EngineOff;
  Af()->flags &= ~AirframeClass::JfsRunning;
  Af()->rpm = 0.0f;
  struct Row {
    float rpm;
    bool engineOff;
    int step;
  } rows[] = {{0.0f, true, 5}, {0.25f, false, 5}, {0.6f, false, 5}, {0.69f, false, 5}, {0.7f, false, 6}};
  for (const Row& row : rows) {
    Af()->rpm = row.rpm;
    brain_->PreFlight();
    EXPECT_EQ(Af()->IsSet(AirframeClass::EngineOff), row.engineOff) << row.rpm;
    EXPECT_EQ(brain_->preflightStep, row.step) << row.rpm;
  }
  EXPECT_EQ(Af()->throtl, 0.0f);
}

TEST_F(TakeoffTest, AnEntryOfAnUnknownKindIsReportedAndSkipped) {
  LogCapture log;
  bool acted = true;
  EXPECT_TRUE(brain_->RunPreflightEntry({99, 0, 5, nullptr}, &acted));
  EXPECT_FALSE(acted);
  EXPECT_GE(log.Count("Bad Preflight Table"), 1);
}

TEST_F(TakeoffTest, AWarmAircraftRunsTheWholeChecklistInItsPausesAndEndsReadyToTaxi) {
  Af()->canopyOpen = 1;
  Af()->wingsFolded = 1;
  Af()->fuelSwitches |= AirframeClass::kMasterFuelOff;
  Af()->flags &= ~AirframeClass::NoseSteering;
  self_->radarAltState = 0;
  self_->powerSwitches = 0;
  self_->exteriorLights = 0;
  self_->mainPower = AircraftClass::kMainPowerOff;
  Af()->flags |= AirframeClass::EngineOff;
  Af()->rpm = 0.75f;  // spooled up at once: the engine entry only lights off and passes
  const int calls = RunChecklist(700);
  ASSERT_GT(calls, 0) << brain_->preflightStep << " rpm " << Af()->rpm;
  EXPECT_NEAR(calls, 537, 6);  // the pauses, less those of entries with nothing to do
  EXPECT_EQ(brain_->preflightStep, 0);
  EXPECT_EQ(self_->mainPower, AircraftClass::kMainPowerMain);
  EXPECT_EQ(self_->powerSwitches & 0xFFFFu, 0xFFFFu);
  EXPECT_TRUE(Af()->IsSet(AirframeClass::NoseSteering));
  EXPECT_EQ(self_->seatArmed, 1);
  EXPECT_EQ(self_->exteriorLights & 0xBu, 0xBu);
}

TEST_F(TakeoffTest, ThePreflightDecisionTakesSignedDifferencesOnTheCampaignClock) {
  using C = DigitalBrain::PreflightChoice;
  struct Row {
    uint32_t now, takeoff;
    C choice;
  } rows[] = {
      {0, 100000, C::kQuick},                 // earlier than the checklist's length: must not wrap
      {10000000, 10000000 + 500000, C::kQuick},
      {10000000, 10000000 + 600000, C::kChecklist},
      {10000000, 10000000 + 1500000, C::kChecklist},
      {10000000, 10000000 + 1500001, C::kWait},
      {10000000, 9000000, C::kQuick},         // already past
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DigitalBrain::ChoosePreflight(row.now, row.takeoff, 537), row.choice) << row.now << " " << row.takeoff;
  }
}

TEST_F(TakeoffTest, ATakeoffTimeNearerThanTheChecklistTakesTheQuickPreflightInTheModesFrame) {
  brain_->clock = 50000000;
  brain_->firstWaypoint = brain_->clock + 300000;
  brain_->TakeOff();
  EXPECT_EQ(brain_->quickPreflights, 1);
  EXPECT_NE(brain_->atcFlags & DigitalBrain::kPreflightDone, 0u);
  EXPECT_EQ(brain_->preflightStep, 0);
}

TEST_F(TakeoffTest, SlotZeroAsksForTaxiNoEarlierThan75SecondsBeforeItsTime) {
  brain_->atcFlags |= DigitalBrain::kPreflightDone;
  brain_->firstWaypoint = 80000000;
  struct Row {
    uint32_t before;
    int status;
    size_t sent;
  } rows[] = {{80000, AtcStatus::noATC, 0}, {75000, AtcStatus::tReqTaxi, 1}};
  for (const Row& row : rows) {
    brain_->clock = brain_->firstWaypoint - row.before;
    brain_->TakeOff();
    EXPECT_EQ(brain_->atcStatus, row.status) << row.before;
    EXPECT_EQ(brain_->sent.size(), row.sent) << row.before;
  }
  EXPECT_EQ(brain_->sent.back(), AtcStatus::tReqTaxi);
}

TEST_F(TakeoffTest, NoAirbaseOrNoTowerLeavesTheFrameAlone) {
  brain_->tower = false;
  brain_->atcFlags |= DigitalBrain::kPreflightDone;
  brain_->TakeOff();
  EXPECT_EQ(brain_->atcStatus, AtcStatus::noATC);
  EXPECT_TRUE(brain_->sent.empty());
}

TEST_F(TakeoffTest, AnAircraftWithoutFuelOnTheWheelsReleasesItsSpotAndLeaves) {
  Af()->fuel = 0.0f;
  brain_->TakeOff();
  ASSERT_EQ(brain_->parking.size(), 1u);
  EXPECT_EQ(brain_->parking[0].kind, 4u);
  EXPECT_EQ(brain_->parking[0].point, kSpotPt);
  EXPECT_EQ(brain_->landings, 1);
}

TEST_F(TakeoffTest, TheStartPointWalksOneStopPointPer15SecondsAndStopsAtACriticalTaxiPoint) {
  // Runway end, three stop points (the second a critical one) and a spot.
  gClassTables.points[kTaxiPt].type = PointType::criticalTaxi;
  gClassTables.points[kTakeRunwayPt].type = PointType::taxi;
  brain_->clock = 1000000;
  struct Row {
    uint32_t ahead;
    int point;
  } rows[] = {{0, kTouchdownPt}, {15000, kTakeRunwayPt}, {100000, kTaxiPt}, {10000000, kTaxiPt}};
  for (const Row& row : rows) {
    EXPECT_EQ(brain_->FindStartPointByTime(brain_->clock + row.ahead), row.point) << row.ahead;
  }
  EXPECT_EQ(brain_->FindStartPointByTime(brain_->clock - 20000), kTouchdownPt);
}

// The sample airbase's runway end 9 (header 1): runway point 1, take-off 2, hold short 3, taxi
// points 4 and 5, the critical taxi point 6 and four spots 7..10 for a four-ship.
TEST_F(TakeoffTest, OnTheSampleAirbaseTheStartPointStopsAtTheCriticalTaxiPointBeforeFourSpots) {
  const ProgramFolders saved = gFolders;
  gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
  ClassTables sample;
  ClassTablesProblem problem;
  ASSERT_TRUE(ReadClassTables("Vortan4", sample, &problem)) << problem.message << ": " << problem.detail;
  gFolders = saved;
  gClassTables.pointHeaders = sample.pointHeaders;
  gClassTables.points = sample.points;
  int spots = 0;
  for (int p = GetPointHeaderFirstPoint(1); p != 0; p = GetNextPoint(p, 0)) {
    const int type = GetPointType(p);
    spots += type == PointType::smallPark || type == PointType::largePark ? 1 : 0;
  }
  EXPECT_GE(spots, 4);
  brain_->clock = 2000000;
  struct Row {
    uint32_t ahead;
    int type;
  } rows[] = {{0, PointType::runway}, {15000, PointType::taxi}, {100000, PointType::criticalTaxi},
              {10000000, PointType::criticalTaxi}};
  for (const Row& row : rows) {
    const int point = brain_->FindStartPointByTime(brain_->clock + row.ahead);
    EXPECT_EQ(GetPointType(point), row.type) << row.ahead;
    EXPECT_EQ(FindPointHeaderOfPoint(point, 1), 1) << row.ahead;
  }
}

TEST_F(TakeoffTest, ABlockerStandingLongerThanThePatienceIsPassedBySideSteps) {
  const int32_t saved = gRules[0].AiPatience;
  gRules[0].AiPatience = 120000;
  AircraftClass* other = Plane(800.0f, 300.0f, 0.0f, 0.0f, true);
  brain_->atcStatus = AtcStatus::tTaxi;
  brain_->curTaxiPoint = kTaxiPt;
  brain_->SetTrackPoint(800.0f, 300.0f, 0.0f);
  brain_->waitTimer = gSimElapsedMs.load();
  brain_->pointChangeTime = gSimElapsedMs.load();
  brain_->DealWithBlocker(other, airbase_);
  EXPECT_FLOAT_EQ(brain_->trackX, 800.0f);
  EXPECT_FLOAT_EQ(brain_->trackY, 300.0f);
  EXPECT_EQ(brain_->desiredSpeed, 0.0f);
  gSimElapsedMs = gSimElapsedMs.load() + 121000;
  brain_->DealWithBlocker(other, airbase_);
  const float moved = std::hypot(brain_->trackX - 800.0f, brain_->trackY - 300.0f);
  EXPECT_NEAR(moved, 10.0f, 1e-3f);
  EXPECT_GT(brain_->desiredSpeed, 0.0f);
  gRules[0].AiPatience = saved;
}

// A blocker whose lead gives way behind this aircraft is waited for however long it stands; with
// that lead giving way ahead, patience runs out and the aircraft steps around.
TEST_F(TakeoffTest, ABlockerWhoseLeadGivesWayBehindIsWaitedForPastThePatience) {
  const int32_t saved = gRules[0].AiPatience;
  gRules[0].AiPatience = 120000;
  const struct {
    float leadX;
    bool stepsAround;
  } rows[] = {{300.0f, false}, {1200.0f, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.leadX);
    AircraftClass* lead = Plane(row.leadX, 450.0f, 0.0f, 0.0f, true);
    auto leads = std::make_unique<TakeoffBrain>(lead, lead->theAirframe.get());
    leads->atcStatus = AtcStatus::tGiveWayToParked;
    lead->theBrain = std::move(leads);
    AircraftClass* other = Plane(800.0f, 300.0f, 0.0f, 0.0f, true);
    auto blocking = std::make_unique<TakeoffBrain>(other, other->theAirframe.get());
    blocking->SetLead(lead);
    other->theBrain = std::move(blocking);
    brain_->atcStatus = AtcStatus::tTaxi;
    brain_->curTaxiPoint = kTaxiPt;
    brain_->SetTrackPoint(800.0f, 300.0f, 0.0f);
    brain_->waitTimer = gSimElapsedMs.load();
    brain_->pointChangeTime = gSimElapsedMs.load();
    gSimElapsedMs = gSimElapsedMs.load() + 121000;
    brain_->DealWithBlocker(other, airbase_);
    const float moved = std::hypot(brain_->trackX - 800.0f, brain_->trackY - 300.0f);
    EXPECT_EQ(moved > 1.0f, row.stepsAround);
  }
  gRules[0].AiPatience = saved;
}

// Out of patience, the aircraft steps around a blocker only when one stands on its next position
// itself or the blocker is not due on the runway after it; a wingman only when behind its element
// partner. Otherwise it waits.
TEST_F(TakeoffTest, OnlyABlockerOnTheNextPositionOrDueNoLaterIsSteppedAroundAndByAWingmanBehindItsPartner) {
  const int32_t saved = gRules[0].AiPatience;
  gRules[0].AiPatience = 120000;
  const struct {
    const char* name;
    uint32_t blockerRunwayTime;
    bool onNextPosition;
    int slot;
    float partnerX;  // the element partner's place along the aircraft's heading (north)
    bool stepsAround;
  } rows[] = {{"later, nobody on the next position", 900000, false, 0, 0.0f, false},
              {"later, standing on the next position", 900000, true, 0, 0.0f, true},
              {"due before", 300000, false, 0, 0.0f, true},
              {"due at the same time", 600000, false, 0, 0.0f, true},
              {"wingman behind its partner", 300000, true, 1, 1200.0f, true},
              {"wingman ahead of its partner", 300000, true, 1, 100.0f, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    AircraftClass* other = Plane(800.0f, 300.0f, 0.0f, 0.0f, true);
    auto blocking = std::make_unique<TakeoffBrain>(other, other->theAirframe.get());
    blocking->rwTime = row.blockerRunwayTime;
    other->theBrain = std::move(blocking);
    AircraftClass* partner = Plane(row.partnerX, 450.0f, 0.0f, 0.0f, true);
    brain_->members = {partner, self_, nullptr, nullptr};
    brain_->SetLead(row.slot == 0 ? self_ : partner);
    brain_->flightPosition = row.slot;
    brain_->rwTime = 600000;
    brain_->atPoint = row.onNextPosition ? other : nullptr;
    brain_->atcStatus = AtcStatus::tTaxi;
    brain_->curTaxiPoint = kTaxiPt;
    brain_->SetTrackPoint(800.0f, 300.0f, 0.0f);
    brain_->waitTimer = gSimElapsedMs.load();
    brain_->pointChangeTime = gSimElapsedMs.load();
    gSimElapsedMs = gSimElapsedMs.load() + 121000;
    brain_->DealWithBlocker(other, airbase_);
    const float moved = std::hypot(brain_->trackX - 800.0f, brain_->trackY - 300.0f);
    EXPECT_EQ(moved > 1.0f, row.stepsAround);
  }
  brain_->flightPosition = 0;
  brain_->SetLead(self_);
  gRules[0].AiPatience = saved;
}

// Leaving its spot, a wingman does not take the stop point its lead is taxiing to: it waits on
// its spot until the lead has gone past that point.
TEST_F(TakeoffTest, AWingmanLeavingItsSpotWaitsUntilItsLeadHasGonePastTheStopPointItWouldTake) {
  AircraftClass* lead = Plane(600.0f, 300.0f, 0.0f, 20.0f, true);
  auto leads = std::make_unique<TakeoffBrain>(lead, lead->theAirframe.get());
  TakeoffBrain* leadBrain = leads.get();
  leadBrain->atcStatus = AtcStatus::tTaxi;
  lead->theBrain = std::move(leads);
  brain_->members = {lead, self_, nullptr, nullptr};
  brain_->SetLead(lead);
  brain_->flightPosition = 1;
  brain_->atcStatus = AtcStatus::tTaxi;
  const struct {
    int leadPoint;
    bool moves;
  } rows[] = {{kTaxiPt, false}, {kTakeRunwayPt, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.leadPoint);
    leadBrain->curTaxiPoint = row.leadPoint;
    brain_->curTaxiPoint = kLastSpotPt;
    brain_->ChooseNextPoint(airbase_);
    EXPECT_EQ(brain_->curTaxiPoint != kLastSpotPt, row.moves);
    EXPECT_GT(brain_->curTaxiPoint, row.leadPoint) << "never onto the lead's point or beyond it";
  }
  brain_->flightPosition = 0;
  brain_->SetLead(self_);
}

// Held short by the tower, a taxiing aircraft queues behind a blocker on the way to the hold-short
// point however long it stands; without the order it steps around once out of patience.
TEST_F(TakeoffTest, HeldShortATaxiingAircraftQueuesBehindABlockerInsteadOfSteppingAround) {
  const int32_t saved = gRules[0].AiPatience;
  gRules[0].AiPatience = 120000;
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held);
    AircraftClass* other = Plane(800.0f, 300.0f, 0.0f, 0.0f, true);
    brain_->atPoint = other;
    brain_->atcStatus = AtcStatus::tTaxi;
    brain_->moreFlags = held ? (brain_->moreFlags | DigitalBrain::kHoldShortOrder)
                             : (brain_->moreFlags & ~DigitalBrain::kHoldShortOrder);
    brain_->curTaxiPoint = kTaxiPt;
    brain_->SetTrackPoint(800.0f, 300.0f, 0.0f);
    brain_->waitTimer = gSimElapsedMs.load();
    brain_->pointChangeTime = gSimElapsedMs.load();
    gSimElapsedMs = gSimElapsedMs.load() + 121000;
    brain_->DealWithBlocker(other, airbase_);
    const float moved = std::hypot(brain_->trackX - 800.0f, brain_->trackY - 300.0f);
    EXPECT_EQ(moved > 1.0f, !held);
  }
  gRules[0].AiPatience = saved;
}

// An aircraft parked in the way, outside the tower's care, is not waited for when its flight
// leaves more than four minutes after this one: the taxi goes on to the point at once.
TEST_F(TakeoffTest, ATaxiingAircraftDoesNotWaitForOneParkedInTheWayThatLeavesMuchLater) {
  const int32_t saved = gRules[0].AiPatience;
  gRules[0].AiPatience = 120000;
  struct Row {
    uint32_t later;
    bool goesOn;
  } rows[] = {{240000, false}, {240001, true}, {3600000, true}};
  for (const Row& row : rows) {
    AircraftClass* other = Plane(800.0f, 300.0f, 0.0f, 0.0f, true);
    auto parked = std::make_unique<TakeoffBrain>(other, other->theAirframe.get());
    parked->firstWaypoint = 5000000 + row.later;
    other->theBrain = std::move(parked);
    brain_->firstWaypoint = 5000000;
    brain_->atcStatus = AtcStatus::tTaxi;
    brain_->curTaxiPoint = kTaxiPt;
    brain_->SetTrackPoint(810.0f, 310.0f, 0.0f);
    brain_->waitTimer = gSimElapsedMs.load();
    brain_->pointChangeTime = gSimElapsedMs.load();
    brain_->DealWithBlocker(other, airbase_);
    EXPECT_EQ(brain_->desiredSpeed > 0.0f, row.goesOn) << row.later;
    if (row.goesOn) {
      EXPECT_FLOAT_EQ(brain_->trackX, 800.0f) << row.later;
      EXPECT_FLOAT_EQ(brain_->trackY, 300.0f) << row.later;
    }
  }
  gRules[0].AiPatience = saved;
}

TEST_F(TakeoffTest, AskingForTheRunwayTheLeadSendsAmINextThenTheTakeoffRequestTenSecondsLater) {
  self_->SetPosition(800.0, 300.0, 0.0);
  brain_->atcFlags |= DigitalBrain::kPreflightDone;
  brain_->atcStatus = AtcStatus::tReqTakeRunway;
  brain_->curTaxiPoint = kTaxiPt;
  brain_->clock = 1000000;
  brain_->firstWaypoint = 1000000;
  brain_->TakeOff();
  ASSERT_EQ(brain_->sent, std::vector<int>{AtcStatus::mAmINext});
  gSimElapsedMs = gSimElapsedMs.load() + 5000;
  brain_->TakeOff();
  EXPECT_EQ(brain_->sent.size(), 1u);
  gSimElapsedMs = gSimElapsedMs.load() + 5000;
  brain_->TakeOff();
  EXPECT_EQ(brain_->sent, (std::vector<int>{AtcStatus::mAmINext, AtcStatus::tReqTakeoff}));
  EXPECT_NE(brain_->atcFlags & DigitalBrain::kTakeoffAsked, 0u);
  EXPECT_EQ(brain_->desiredSpeed, 0.0f);
  // Unanswered for 10 s, the request may be made again.
  gSimElapsedMs = gSimElapsedMs.load() + 10000;
  brain_->TakeOff();
  EXPECT_EQ(brain_->atcFlags & DigitalBrain::kTakeoffAsked, 0u);
}

// Stopped by the tower with its track point on the runway, the aircraft steps 20 ft to the
// runway's right and repeats the status each time its wait runs out.
TEST_F(TakeoffTest, AnEmergencyStopOnTheRunwayStepsTwentyFeetOffItAndRepeatsTheStatus) {
  self_->SetPosition(1000.0, 0.0, 0.0);
  brain_->atcFlags |= DigitalBrain::kPreflightDone;
  brain_->atcStatus = AtcStatus::tEmerStop;
  brain_->curTaxiPoint = kRunwayEndPt;
  brain_->waitTimer = gSimElapsedMs.load();
  brain_->TakeOff();
  EXPECT_EQ(brain_->sent, std::vector<int>{AtcStatus::tEmerStop});
  EXPECT_NEAR(std::hypot(brain_->trackX - 1000.0f, brain_->trackY), 20.0f, 0.5f);
  EXPECT_FLOAT_EQ(brain_->desiredSpeed, 20.0f);
  brain_->TakeOff();
  EXPECT_EQ(brain_->sent.size(), 1u) << "not again before its wait has run out";
}

// The airbase's hold-short order, the first time it is seen: the runway clearance and the holding
// mark are taken back and status 30 goes out once; the aircraft stands at its point while the
// airbase has not yet let it go on (bit 19 clear).
TEST_F(TakeoffTest, AHoldShortOrderTakesBackTheClearanceOnceAndHoldsAtThePoint) {
  self_->SetPosition(800.0, 300.0, 0.0);
  brain_->atcFlags |= DigitalBrain::kPreflightDone | DigitalBrain::kClearedOntoRunway | DigitalBrain::kHoldingShort;
  brain_->atcStatus = AtcStatus::tHoldShort;
  brain_->curTaxiPoint = kTaxiPt;
  brain_->moreFlags |= DigitalBrain::kHoldShortOrder;
  for (int frame = 0; frame < 3; ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    brain_->TakeOff();
  }
  EXPECT_EQ(brain_->sent, std::vector<int>{AtcStatus::tHoldShort});
  EXPECT_EQ(brain_->atcFlags & (DigitalBrain::kClearedOntoRunway | DigitalBrain::kHoldingShort), 0u);
  EXPECT_EQ(brain_->curTaxiPoint, kTaxiPt);
  EXPECT_EQ(brain_->desiredSpeed, 0.0f);
}

TEST_F(TakeoffTest, BelowSevenTenthsStrengthTheAircraftTaxisBackOutwardFromTheHoldShortPoint) {
  self_->SetPosition(1000.0, 150.0, 0.0);
  self_->SetStrength(50.0f, 100.0f);
  ASSERT_LT(self_->StrengthRatio(), 0.7f);
  brain_->atcFlags |= DigitalBrain::kPreflightDone;
  brain_->atcStatus = AtcStatus::tReqTakeRunway;
  brain_->curTaxiPoint = kTakeRunwayPt;
  brain_->TakeOff();
  EXPECT_EQ(brain_->atcStatus, AtcStatus::lTaxiOff);
  EXPECT_EQ(brain_->sent, std::vector<int>{AtcStatus::noATC});
  EXPECT_EQ(brain_->curTaxiPoint, kTaxiPt);
  // 120 ft to the right of the way out to the taxi point at (800, 300).
  const float d = std::hypot(brain_->trackX - 800.0f, brain_->trackY - 300.0f);
  EXPECT_NEAR(d, 120.0f, 0.5f);
  brain_->TakeOff();
  EXPECT_EQ(brain_->sent.size(), 1u);
}

// The wingman (slot 1) stands lined up beside its lead (slot 0), which has started its roll.
TEST_F(TakeoffTest, AWingmanRollsWithItsLeadByDayWithCleanStoresAndAfterItAtNight) {
  AircraftClass* lead = Plane(600.0f, 400.0f, 0.0f, 10.0f, true);
  lead->theAirframe->flags |= AirframeClass::OnRunway;
  lead->SetPowerOutput(1.0f);
  Af()->flags |= AirframeClass::OnRunway;
  brain_->flightPosition = 1;
  brain_->members = {lead, self_, nullptr, nullptr};
  brain_->atcFlags |= DigitalBrain::kMayRoll;
  // The line-up's wait (5 s) keeps the one that may not pair standing after the lead rolls.
  struct Row {
    bool night, pairAllowed, clean, waited;
    bool ready;
  } rows[] = {
      {false, true, true, false, true},    // by day, a wide runway, no heavy stores: together
      {true, true, true, false, false},    // at night: not with the lead ...
      {true, true, true, true, true},      // ... but once its own wait has passed
      {false, false, true, false, false},  // the runway too narrow for pairs
      {false, true, false, false, false},  // heavy stores
  };
  for (const Row& row : rows) {
    brain_->night = row.night;
    brain_->pairAllowed = row.pairAllowed;
    brain_->clean = row.clean;
    brain_->waitTimer = row.waited ? gSimElapsedMs.load() : gSimElapsedMs.load() + 5000;
    EXPECT_EQ(brain_->ReadyForTakeoff(), row.ready) << row.night << row.pairAllowed << row.clean << row.waited;
  }
  brain_->atcFlags &= ~DigitalBrain::kMayRoll;
  brain_->night = false;
  lead->SetVt(10.0f);
  EXPECT_FALSE(brain_->ReadyForTakeoff());
}

// A taxiing wingman whose lead has lifted off waits slot x 3 s, then, as its element's last
// member on the ground, stops holding for the one ahead; with a member behind it still on the
// ground it keeps holding.
TEST_F(TakeoffTest, AWingmanLeftTaxiingBehindItsAirborneLeadStopsHoldingForItAfterItsSlotsWait) {
  AircraftClass* lead = Plane(3000.0f, 0.0f, -300.0f, 250.0f, false);
  AircraftClass* behind = Plane(700.0f, 450.0f, 0.0f, 0.0f, true);
  for (const bool last : {true, false}) {
    SCOPED_TRACE(last);
    brain_->atcFlags |= DigitalBrain::kPreflightDone;
    brain_->atcStatus = AtcStatus::tTaxi;
    brain_->flightPosition = 1;
    brain_->members = {lead, self_, last ? nullptr : behind, nullptr};
    brain_->partnerWaitTime = 0;
    brain_->leaderHoldWord = false;
    brain_->moreFlags &= ~DigitalBrain::kElementWaitDone;
    brain_->TakeOff();
    EXPECT_EQ(brain_->partnerWaitTime, gSimElapsedMs.load() + 3000);
    gSimElapsedMs = gSimElapsedMs.load() + 2900;
    brain_->TakeOff();
    EXPECT_FALSE(brain_->leaderHoldWord);
    gSimElapsedMs = gSimElapsedMs.load() + 100;
    brain_->TakeOff();
    EXPECT_EQ(brain_->leaderHoldWord, last);
    EXPECT_NE(brain_->moreFlags & DigitalBrain::kElementWaitDone, 0u) << "runs once";
  }
}

TEST_F(TakeoffTest, TheClimbOutKeepsTrackZMoreThan500FeetOverRisingGroundTwoSecondsAhead) {
  struct Row {
    float z, g1, g2;
  } rows[] = {{-100.0f, 0.0f, -300.0f}, {-300.0f, -200.0f, -400.0f}, {-50.0f, 0.0f, 0.0f}, {-450.0f, 0.0f, -100.0f}};
  for (const Row& row : rows) {
    self_->SetPosition(0.0f, 0.0f, row.z);
    Af()->groundZ = row.g1;
    brain_->trackZ = row.z;
    brain_->ClimbOutAltitude(row.g1, row.g2);
    EXPECT_LT(brain_->trackZ, row.g2 - 500.0f) << row.z << " " << row.g1 << " " << row.g2;
    EXPECT_LT(brain_->trackZ, row.g1 - 500.0f);
  }
}

}  // namespace
}  // namespace simtest
