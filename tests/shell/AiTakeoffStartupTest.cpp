// The program's start-up has its pilots depart under the airbase's own tower: a pilot at the
// hold-short point of the sample airbase asks whether it is next only while the tower finds the
// runway clear, one found on the runway after a time jump lines up again in the tower's queue,
// one that has lifted off heads for the tower's climb-out point, the tower's commands set the
// pilot's departure and approach, and a copy of an aircraft another machine flies follows the
// statuses that machine reports.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "SampleEntities.h"
#include "SampleFighters.h"
#include "TempFolder.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

using sampleentities::FirstAirbase;

// Runway end 9 of the sample airbase (heading 90): its take-off point and its hold-short point.
constexpr int kRunwayEnd = 1, kTakeoffPoint = 2, kHoldShortPoint = 3;
constexpr float kRunwayHeading = 90.0f * 3.14159265f / 180.0f;

// A fighter the campaign makes standing on the airbase's point, facing down runway end 9, flown
// by the program's brain under that airbase's tower.
AircraftClass* FighterAt(ObjectiveClass* airbase, int point, int slot) {
  samplefighters::FighterStart start;
  GetPointPosition(airbase, point, &start.x, &start.y);
  start.heading = kRunwayHeading;
  start.slot = slot;
  start.takeoffPoint = point;
  AircraftClass* aircraft = samplefighters::MakeFighter(airbase, start);
  if (aircraft == nullptr) return nullptr;
  auto* brain = dynamic_cast<DigitalBrain*>(aircraft->theBrain.get());
  if (brain == nullptr) return nullptr;
  brain->airbaseId = airbase->Id();
  brain->rwIndex = kRunwayEnd;
  brain->curTaxiPoint = point;
  brain->atcFlags |= DigitalBrain::kPreflightDone;
  return aircraft;
}

DigitalBrain* BrainOf(AircraftClass* aircraft) { return dynamic_cast<DigitalBrain*>(aircraft->theBrain.get()); }

// For its life this machine is another one: the aircraft made here are flown elsewhere.
class AsAnotherMachine {
 public:
  AsAnotherMachine() : saved_(vuLocalSession) { vuLocalSession.creator = saved_.creator + 1; }
  ~AsAnotherMachine() { vuLocalSession = saved_; }
  AsAnotherMachine(const AsAnotherMachine&) = delete;
  AsAnotherMachine& operator=(const AsAnotherMachine&) = delete;

 private:
  VU_ID saved_;
};

class AiTakeoffStartup : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAllHooks();
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
    SimDriver.Init();
    ResSetDirectory(CALIX_SAMPLE_DATA);
    LoadAeroData();  // the fighter's airframe, with its fuel
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
    airbase_ = FirstAirbase();
    ASSERT_NE(airbase_, nullptr);
    tower_ = airbase_->GetATCBrain();
    ASSERT_NE(tower_, nullptr);
  }
  void TearDown() override {
    for (AircraftClass* a : made_) vuDatabase->Remove(a);
    FreeAeroData();
    SimDriver.Exit();
  }
  AircraftClass* Fighter(int point, int slot) {
    AircraftClass* a = FighterAt(airbase_, point, slot);
    if (a != nullptr) made_.push_back(a);
    return a;
  }

  TempFolder save_;
  std::unique_ptr<SampleCampaign> sample_;
  ObjectiveClass* airbase_ = nullptr;
  ATCBrain* tower_ = nullptr;
  std::vector<AircraftClass*> made_;
};

// Lined up at the take-off point of a 3000 ft runway, less than 3000 ft of it lies ahead: the
// aircraft goes back to that point and its tower entry lines up again, one it had or a new one.
TEST_F(AiTakeoffStartup, AnAircraftFoundOnTheRunwayAfterATimeJumpLinesUpAgainInTheTowersQueue) {
  for (const bool queued : {true, false}) {
    SCOPED_TRACE(queued);
    AircraftClass* a = Fighter(kTakeoffPoint, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->OnGround());
    DigitalBrain* brain = BrainOf(a);
    brain->atcStatus = AtcStatus::tTakeoff;
    if (queued) ASSERT_NE(tower_->AddToQueue(a->Id(), AtcStatus::tTakeoff, kRunwayEnd, gSimElapsedMs.load()), nullptr);
    brain->ResetTaxiState();
    EXPECT_EQ(brain->atcStatus, AtcStatus::tTakeRunway);
    EXPECT_EQ(brain->curTaxiPoint, kTakeoffPoint);
    ATCQueueEntry entry;
    ASSERT_TRUE(tower_->CopyQueueEntry(a->Id(), &entry));
    EXPECT_EQ(entry.status, AtcStatus::tTakeRunway);
    EXPECT_EQ(entry.runwayEnd, kRunwayEnd);
    tower_->RemoveFromQueue(a->Id(), 0);
  }
}

// At the hold-short point while another aircraft lines up, the pilot does not ask; once that one
// has gone from the runway's queue it asks whether it is next.
TEST_F(AiTakeoffStartup, APilotAtTheHoldShortPointAsksForTheRunwayOnlyOnceTheTowerFindsItClear) {
  AircraftClass* lined = Fighter(kTakeoffPoint, 0);
  AircraftClass* holding = Fighter(kHoldShortPoint, 1);
  ASSERT_NE(lined, nullptr);
  ASSERT_NE(holding, nullptr);
  DigitalBrain* brain = BrainOf(holding);
  brain->atcStatus = AtcStatus::tReqTakeRunway;
  ASSERT_NE(tower_->AddToQueue(lined->Id(), AtcStatus::tTakeRunway, kRunwayEnd, gSimElapsedMs.load()), nullptr);
  ASSERT_NE(tower_->AddToQueue(holding->Id(), AtcStatus::tReqTakeRunway, kRunwayEnd, gSimElapsedMs.load() + 15000), nullptr);
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      gSimElapsedMs = gSimElapsedMs.load() + 50;
      brain->FrameExec(nullptr, nullptr);
    }
  };
  frames(40);
  EXPECT_EQ(brain->atcStatus, AtcStatus::tReqTakeRunway);
  EXPECT_EQ(brain->amINextTime, 0u) << "another lines up";
  tower_->RemoveFromQueue(lined->Id(), 0);
  frames(40);
  EXPECT_NE(brain->amINextTime, 0u) << "the runway is clear";
}

// Climbing through 200 ft after lift-off, the pilot heads for the tower's first climb-out point,
// a mile out on the departure heading.
TEST_F(AiTakeoffStartup, AfterLiftOffThePilotClimbsOutToTheTowersFirstClimbOutPoint) {
  // Still on its take-off waypoint, which keeps the mode choice in the take-off mode.
  samplefighters::FighterStart start;
  GetPointPosition(airbase_, kTakeoffPoint, &start.x, &start.y);
  start.y += 3000.0f;
  start.z = -1000.0f;
  start.heading = kRunwayHeading;
  AircraftClass* a = samplefighters::MakeFighter(airbase_, start);
  ASSERT_NE(a, nullptr);
  made_.push_back(a);
  // Lifted off: 1000 ft up.
  a->theAirframe->flags |= AirframeClass::InAir;
  a->UnSetFlagNoDirty(SimFlag::onGround);
  a->SetPosition(a->XPos(), a->YPos(), -1000.0);
  ASSERT_FALSE(a->OnGround());
  DigitalBrain* brain = BrainOf(a);
  brain->airbaseId = airbase_->Id();
  brain->rwIndex = kRunwayEnd;
  brain->curMode = brain->lastMode = TakeoffMode;
  brain->atcStatus = AtcStatus::tFlyOut;
  brain->atcFlags |= DigitalBrain::kPreflightDone;
  brain->takeoffPhase = 1;
  brain->FrameExec(nullptr, nullptr);
  ASSERT_EQ(brain->takeoffPhase, 2);
  float x = 0, y = 0, z = 0;
  tower_->FindClimbOutPt(a, 1, &x, &y, &z);
  EXPECT_NEAR(brain->trackX, x, 1.0f);
  EXPECT_NEAR(brain->trackY, y, 1.0f);
  EXPECT_NEAR(std::hypot(x - static_cast<float>(a->XPos()), y - static_cast<float>(a->YPos())), 6076.2f, 1.0f)
      << "a mile out on the departure heading";
}

// The tower's commands, as the command message hands them on, reach the program's pilot: each
// sets the status of the departure with the runway slot it carries; cleared for take-off, the
// pilot lines up free to roll; the answers set its runway and hold-short words; the release
// clears its tower state.
TEST_F(AiTakeoffStartup, TheTowersCommandsSetThePilotsDepartureStatusAndSlot) {
  AircraftClass* a = Fighter(kTakeoffPoint, 0);
  ASSERT_NE(a, nullptr);
  DigitalBrain* brain = BrainOf(a);
  const struct {
    int command, status;
    bool mayRoll;
  } rows[] = {{18, AtcStatus::tTaxi, false},          {29, AtcStatus::tGiveWayToTaxiing, false},
              {19, AtcStatus::tReqTakeRunway, false}, {20, AtcStatus::tHoldShort, false},
              {21, AtcStatus::tTakeRunway, false},    {22, AtcStatus::tTakeRunway, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    brain->atcFlags &= ~DigitalBrain::kMayRoll;
    brain->rwIndex = 0;
    controllerhooks::BrainCommand(a, airbase_, row.command, 90000, kRunwayEnd);
    EXPECT_EQ(brain->atcStatus, row.status);
    EXPECT_EQ(brain->rwIndex, kRunwayEnd);
    EXPECT_EQ(brain->rwTime, 90000u);
    EXPECT_EQ((brain->atcFlags & DigitalBrain::kMayRoll) != 0, row.mayRoll);
  }
  // Already rolling, a repeated clearance leaves the roll alone.
  brain->atcStatus = AtcStatus::tTakeoff;
  controllerhooks::BrainCommand(a, airbase_, 22, 90000, kRunwayEnd);
  EXPECT_EQ(brain->atcStatus, AtcStatus::tTakeoff);
  brain->atcStatus = AtcStatus::tTakeRunway;
  // The answers that set no status: nobody else asks for the runway; hold short for a lander, and
  // no longer.
  controllerhooks::BrainCommand(a, airbase_, 26, 90000, kRunwayEnd);
  EXPECT_NE(brain->moreFlags & DigitalBrain::kTakeRunwayAnswer, 0u);
  controllerhooks::BrainCommand(a, airbase_, 27, 90000, kRunwayEnd);
  EXPECT_NE(brain->moreFlags & DigitalBrain::kHoldShortOrder, 0u);
  controllerhooks::BrainCommand(a, airbase_, 28, 90000, kRunwayEnd);
  EXPECT_EQ(brain->moreFlags & DigitalBrain::kHoldShortOrder, 0u);
  EXPECT_EQ(brain->atcStatus, AtcStatus::tTakeRunway);
  controllerhooks::BrainCommand(a, airbase_, 24, 0, 0);
  EXPECT_EQ(brain->atcStatus, AtcStatus::noATC);
  EXPECT_EQ(brain->curTaxiPoint, 0);
  EXPECT_EQ(brain->atcFlags & DigitalBrain::kOnGround, 0u);
}

// The tower's landing commands, as the command message hands them on, reach the program's pilot
// of an aircraft in the air: each sets the approach status and the point it steers to; cleared to
// land sets the pilot's cleared bit; landed puts it on its wheels.
TEST_F(AiTakeoffStartup, TheTowersLandingCommandsSetThePilotsApproachStatusAndPoint) {
  AircraftClass* a = Fighter(kTakeoffPoint, 0);
  ASSERT_NE(a, nullptr);
  a->theAirframe->flags |= AirframeClass::InAir;
  a->UnSetFlagNoDirty(SimFlag::onGround);
  a->SetPosition(a->XPos() + 6000.0, a->YPos() + 30000.0, -3000.0);
  DigitalBrain* brain = BrainOf(a);
  brain->atcFlags &= ~DigitalBrain::kOnGround;
  float runwayX = 0.0f, runwayY = 0.0f;
  const int runwayPoint = GetPointHeaderFirstPoint(kRunwayEnd);
  GetPointPosition(airbase_, runwayPoint, &runwayX, &runwayY);
  // The emergency's statuses are set alone: the pilot keeps its point.
  const struct {
    int command, status;
    bool steers, onRunwayPoint;
  } rows[] = {{0, AtcStatus::lToStackPt, true, false}, {1, AtcStatus::lAtStackPt, true, false},
              {2, AtcStatus::lTakingPosition, true, false}, {5, AtcStatus::lAborted, true, false},
              {7, AtcStatus::lToBase, true, false}, {8, AtcStatus::lToFinal, true, false},
              {9, AtcStatus::lOnFinal, true, true}, {14, AtcStatus::lEmergencyToFinal, false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    brain->atcStatus = AtcStatus::lReqClearance;
    brain->SetTrackPoint(static_cast<float>(a->XPos()), static_cast<float>(a->YPos()), -3000.0f);
    controllerhooks::BrainCommand(a, airbase_, row.command, 120000, kRunwayEnd);
    EXPECT_EQ(brain->atcStatus, row.status);
    EXPECT_EQ(brain->rwIndex, kRunwayEnd);
    EXPECT_EQ(brain->rwTime, 120000u);
    const double moved = std::hypot(brain->trackX - a->XPos(), brain->trackY - a->YPos());
    EXPECT_EQ(moved > 1000.0, row.steers) << "a point of the pattern, not where the aircraft is";
    if (row.onRunwayPoint) {
      EXPECT_NEAR(brain->trackX, runwayX, 1.0f);
      EXPECT_NEAR(brain->trackY, runwayY, 1.0f);
      EXPECT_EQ(brain->curTaxiPoint, runwayPoint);
    }
  }
  // Holding: where the aircraft is.
  controllerhooks::BrainCommand(a, airbase_, 4, 120000, kRunwayEnd);
  EXPECT_EQ(brain->atcStatus, AtcStatus::lHolding);
  EXPECT_NEAR(brain->trackX, a->XPos(), 1.0);
  EXPECT_NEAR(brain->trackY, a->YPos(), 1.0);
  brain->atcStatus = AtcStatus::lOnFinal;
  controllerhooks::BrainCommand(a, airbase_, 10, 120000, kRunwayEnd);
  EXPECT_EQ(brain->atcStatus, AtcStatus::lOnFinal);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kClearedToLand, 0u);
  controllerhooks::BrainCommand(a, airbase_, 11, 120000, kRunwayEnd);
  EXPECT_EQ(brain->atcStatus, AtcStatus::lLanded);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kOnGround, 0u);
  EXPECT_EQ(brain->atcFlags & DigitalBrain::kInAir, 0u);
}

// A status the aircraft's pilot reported to the tower, as the status message hands it on: the
// pilot's own machine has it already and leaves its pilot alone (a roll is not sent back to its
// line-up); a copy of an aircraft another machine flies takes the status and its point.
TEST_F(AiTakeoffStartup, AReportedStatusMovesOnlyACopyOfAnAircraftFlownByAnotherMachine) {
  AircraftClass* a = Fighter(kTakeoffPoint, 0);
  ASSERT_NE(a, nullptr);
  DigitalBrain* brain = BrainOf(a);
  float takeoffX = 0.0f, takeoffY = 0.0f;
  GetPointPosition(airbase_, kTakeoffPoint, &takeoffX, &takeoffY);
  tower_->FindTakeoffPt(ATCBrain::FlightOf(a), 0, kRunwayEnd, &takeoffX, &takeoffY);
  const struct {
    const char* name;
    int before, reported, after;
    bool remote, onTakeoffPoint;
  } rows[] = {{"own roll", AtcStatus::tTakeoff, AtcStatus::tTakeoff, AtcStatus::tTakeoff, false, false},
              {"own taxi", AtcStatus::tTaxi, AtcStatus::tHoldShort, AtcStatus::tTaxi, false, false},
              {"remote roll", AtcStatus::tTakeoff, AtcStatus::tTakeoff, AtcStatus::tTakeRunway, true, true},
              {"remote hold short", AtcStatus::tTaxi, AtcStatus::tHoldShort, AtcStatus::tHoldShort, true, false},
              {"remote give way", AtcStatus::tTaxi, AtcStatus::tGiveWayToParked, AtcStatus::tTaxi, true, false},
              {"remote emergency stop", AtcStatus::tTaxi, AtcStatus::tEmerStop, AtcStatus::tEmerStop, true, false},
              {"remote departed", AtcStatus::tTakeRunway, AtcStatus::tFlyOut, AtcStatus::noATC, true, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    brain->atcStatus = row.before;
    brain->curTaxiPoint = kTakeoffPoint;
    brain->atcFlags |= DigitalBrain::kClearedOntoRunway;
    brain->SetTrackPoint(0.0f, 0.0f, 0.0f);
    {
      std::unique_ptr<AsAnotherMachine> elsewhere;
      if (row.remote) elsewhere = std::make_unique<AsAnotherMachine>();
      ASSERT_EQ(a->IsLocal(), !row.remote);
      controllerhooks::BrainStatusChange(a, airbase_, row.reported);
    }
    EXPECT_EQ(brain->atcStatus, row.after);
    if (row.onTakeoffPoint) {
      EXPECT_NEAR(brain->trackX, takeoffX, 1.0f);
      EXPECT_NEAR(brain->trackY, takeoffY, 1.0f);
    }
    if (row.remote && row.reported == AtcStatus::tHoldShort) {
      EXPECT_EQ(brain->atcFlags & DigitalBrain::kClearedOntoRunway, 0u);
    }
  }
}

}  // namespace
