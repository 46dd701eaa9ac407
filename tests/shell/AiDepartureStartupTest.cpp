// A two-ship departs the sample airbase under the airbase's own tower, as the program runs them:
// the campaign's load makes the local game this machine's session is in, so the pilots' requests
// and the tower's commands travel as the game's messages, dispatched each frame by a sim-family
// message queue; the tower's pass runs every 250 ms through the hook the sim driver calls. The
// pilots are cleared to taxi, the lead to line up and its wingman waits for the runway, all on the
// tower's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "SampleEntities.h"
#include "SampleFighters.h"
#include "TempFolder.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

using sampleentities::AirUnit;
using sampleentities::FirstAirbase;

constexpr int kRunwayEnd = 1;  // runway end 9 of the sample airbase (heading 90)
constexpr int kFirstSpot = 7;  // its first parking spot
constexpr uint32_t kFrameMs = 20;
constexpr uint32_t kTowerPassMs = 250;

class AiDepartureStartup : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAllHooks();
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    // This machine's session, which the campaign's load puts in the game it makes.
    session_.Make();
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
    SimDriver.Init();
    ResSetDirectory(CALIX_SAMPLE_DATA);
    LoadAeroData();
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
    airbase_ = FirstAirbase();
    ASSERT_NE(airbase_, nullptr);
    tower_ = airbase_->GetATCBrain();
    ASSERT_NE(tower_, nullptr);
    // The game runs at normal speed, as once somebody flies.
    savedCompression_ = gTimeCompression.load();
    gTimeCompression = 1;
    VortanMessageFilter simFamily(GameMessageFamily::sim, VortanMessageFilter::kAlwaysTypes);
    pump_ = std::make_unique<VuThread>(&simFamily, 500);
  }
  void TearDown() override {
    gTimeCompression = savedCompression_;
    pump_.reset();
    for (AircraftClass* a : made_) {
      if (a->IsAwake()) a->Sleep();
      vuDatabase->Remove(a);
    }
    FreeAeroData();
    SimDriver.Exit();
  }

  // A fighter of the sample's air unit the campaign makes parked on the spot, its take-off
  // waypoint there and its route 5 nm east at 3000 ft.
  AircraftClass* Parked(int spot, int slot) {
    samplefighters::FighterStart start;
    GetPointPosition(airbase_, spot, &start.x, &start.y);
    start.slot = slot;
    start.takeoffPoint = spot;
    AircraftClass* aircraft = samplefighters::MakeFighter(airbase_, start);
    if (aircraft == nullptr) return nullptr;
    made_.push_back(aircraft);
    auto* brain = dynamic_cast<DigitalBrain*>(aircraft->theBrain.get());
    if (brain == nullptr) return nullptr;
    brain->airbaseId = airbase_->Id();
    brain->rwIndex = kRunwayEnd;
    brain->curTaxiPoint = spot;
    brain->parkingPoint = spot;
    // The checklist has its own closed loop; these two start with it done.
    brain->atcFlags |= DigitalBrain::kPreflightDone;
    // In the player's bubble the aircraft wakes: it joins the sim's object list the ground
    // searches walk.
    aircraft->Wake();
    return aircraft;
  }

  TempFolder save_;
  CampaignMachineSession session_;
  std::unique_ptr<SampleCampaign> sample_;
  ObjectiveClass* airbase_ = nullptr;
  ATCBrain* tower_ = nullptr;
  std::unique_ptr<VuThread> pump_;
  std::vector<AircraftClass*> made_;
  int32_t savedCompression_ = 0;
};

DigitalBrain* BrainOf(AircraftClass* aircraft) { return dynamic_cast<DigitalBrain*>(aircraft->theBrain.get()); }

TEST_F(AiDepartureStartup, ATwoShipIsClearedToTaxiAndTheLeadToLineUpWhileItsWingmanWaitsOnTheTowersMessages) {
  ASSERT_NE(LocalGameTarget(), nullptr) << "the campaign's load puts this machine in its game";
  // The flight's take-off is a minute away: the lead asks for taxi once its start delay is over.
  auto* flight = dynamic_cast<UnitClass*>(AirUnit());
  ASSERT_NE(flight, nullptr);
  ASSERT_NE(flight->GetFirstUnitWP(), nullptr);
  flight->GetFirstUnitWP()->SetWPDepartTime(GetCampaignTime() + 60000);
  std::array<AircraftClass*, 2> planes = {Parked(kFirstSpot, 0), Parked(kFirstSpot + 1, 1)};
  ASSERT_NE(planes[0], nullptr);
  ASSERT_NE(planes[1], nullptr);
  std::array<DigitalBrain*, 2> brains = {BrainOf(planes[0]), BrainOf(planes[1])};
  std::array<std::set<int>, 2> statuses;
  std::array<bool, 2> queued = {false, false};
  const uint32_t start = gSimElapsedMs.load();
  uint32_t nextTowerPass = start;
  const auto done = [&] {
    return brains[0]->atcStatus == AtcStatus::tTakeRunway && brains[1]->atcStatus == AtcStatus::tReqTakeRunway &&
           planes[0]->GetVt() < 1.0f && planes[1]->GetVt() < 1.0f;
  };
  for (int frame = 0; frame < 50 * 200 && !done(); ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + kFrameMs;
    if (static_cast<int32_t>(gSimElapsedMs.load() - nextTowerPass) >= 0) {
      simhook::RunAtcBrain(airbase_);
      nextTowerPass += kTowerPassMs;
    }
    for (int i = 0; i < 2; ++i) {
      planes[i]->Exec();
      pump_->Update();
      statuses[i].insert(brains[i]->atcStatus);
      ATCQueueEntry entry;
      if (tower_->CopyQueueEntry(planes[i]->Id(), &entry)) queued[i] = true;
    }
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::string seen;
    for (const int s : statuses[i]) seen += std::to_string(s) + " ";
    RecordProperty(i == 0 ? "lead_statuses" : "wing_statuses", seen);
    EXPECT_TRUE(queued[i]) << "in the tower's queue";
    EXPECT_FALSE(planes[i]->IsDead()) << "a parked aircraft on its wheels stays in the sim";
    EXPECT_EQ(statuses[i].count(AtcStatus::tTaxi), 1u) << "cleared to taxi; seen " << seen;
  }
  EXPECT_EQ(brains[0]->atcStatus, AtcStatus::tTakeRunway);
  EXPECT_EQ(brains[1]->atcStatus, AtcStatus::tReqTakeRunway) << "the wingman waits for the runway";
}

// An F-16C two-ship of the sample's fighter squadron, its take-off waypoint at the airbase a
// minute ahead and its route 5 nm east at 3000 ft: deaggregated as the campaign does it, the
// tower's reservation and the start spots booked on the way.
FlightClass* TwoShipAt(ObjectiveClass* airbase) {
  constexpr uint16_t kFlightType = 118;  // "F-16C flight"
  SquadronClass* squadron = nullptr;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr && squadron == nullptr; entity = walk.GetNext()) {
    SquadronClass* candidate = AsSquadron(entity);
    if (candidate != nullptr && candidate->GetUnitAirbase() == airbase) squadron = candidate;
  }
  if (squadron == nullptr) return nullptr;
  FlightClass* flight = NewFlight(kFlightType, nullptr, squadron);
  if (flight == nullptr) return nullptr;
  flight->SetOwner(squadron->GetOwner());
  int16_t gx = 0, gy = 0;
  airbase->GetLocation(&gx, &gy);
  flight->SetGridLocation(gx, gy);
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    const bool present = slot < 2;
    flight->SetSlotVehicles(slot, present ? 1 : 0);
    flight->SetAircraftStatus(slot, present ? FlightAircraft::present : FlightAircraft::empty);
    flight->SetRosterSlot(slot, present ? 0 : FlightClass::kNone);
    flight->SetPilot(slot, FlightClass::kNone);
  }
  flight->SetAircraftAssigned(2);
  squadron->AssignPilots(flight);
  const CampaignTime takeoffTime = GetCampaignTime() + 60000;
  auto* takeoff = new WayPointClass;
  takeoff->SetWaypoint(gx, gy, 0, 0.0f, takeoffTime, 0, samplefighters::kTakeoffAction, 0);
  takeoff->SetWPTarget(airbase->Id());
  auto* first = new WayPointClass;
  first->SetWaypoint(static_cast<int16_t>(gx + 9), gy, 3000, 0.0f, takeoffTime + 120000, 0, 0, 0);
  takeoff->SetNextWP(first);
  flight->SetWaypointList(takeoff);
  flight->SetCurrentWaypoint(takeoff);
  if (vuDatabase->SilentInsert(flight) != 1) return nullptr;
  return flight;
}

float HeadingOffRunway(const AircraftClass* aircraft) {
  constexpr float kRunwayHeading = 1.5707963f;  // end 9: east
  float e = std::fmod(aircraft->Yaw() - kRunwayHeading, 6.2831853f);
  if (e > 3.1415927f) e -= 6.2831853f;
  if (e < -3.1415927f) e += 6.2831853f;
  return std::fabs(e) * 57.29578f;
}

// The flight's own deaggregation hands back its aircraft, lead and wingman by slot, each where
// its start spot search put it. On the tower's commands both taxi out, ask for the runway, line up
// within 5 degrees of it and roll, the wingman in trail behind its lead (an AI two-ship does not
// pair), never within 20 ft of each other; both climb out and reach their first waypoint.
TEST_F(AiDepartureStartup, TheFlightsOwnTwoShipTaxisLinesUpAndBothDepartUnderTheTower) {
  ASSERT_NE(LocalGameTarget(), nullptr);
  FlightClass* flight = TwoShipAt(airbase_);
  ASSERT_NE(flight, nullptr) << "a squadron of the airbase makes the flight";
  ASSERT_EQ(flight->Deaggregate(nullptr), 1);
  std::array<AircraftClass*, 2> planes = {dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(0)),
                                          dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(1))};
  ASSERT_NE(planes[0], nullptr) << "the lead is an aircraft of the flight";
  ASSERT_NE(planes[1], nullptr) << "the wingman is an aircraft of the flight";
  std::array<DigitalBrain*, 2> brains = {BrainOf(planes[0]), BrainOf(planes[1])};
  ASSERT_NE(brains[0], nullptr);
  ASSERT_NE(brains[1], nullptr);
  // A minute before take-off the booking has the flight wait out on the taxiway, where the
  // aircraft find no room: the airbase's free spots nearest the runway take them, lead first.
  EXPECT_EQ(brains[0]->taxiPoint, kFirstSpot);
  EXPECT_EQ(brains[1]->taxiPoint, kFirstSpot + 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(planes[i]->OnGround());
    float px = 0.0f, py = 0.0f;
    GetPointPosition(airbase_, brains[i]->taxiPoint, &px, &py);
    EXPECT_LT(std::hypot(planes[i]->XPos() - px, planes[i]->YPos() - py), 1.0) << i << " stands on its start spot";
    brains[i]->airbaseId = airbase_->Id();
    brains[i]->rwIndex = kRunwayEnd;
    brains[i]->curTaxiPoint = brains[i]->taxiPoint;
    brains[i]->parkingPoint = brains[i]->taxiPoint;
    // With the take-off a minute away the pilots take the quick preflight: all on at once.
    if (!planes[i]->IsAwake()) planes[i]->Wake();
  }
  WayPointClass* firstWaypoint = flight->GetFirstUnitWP()->GetNextWP();
  ASSERT_NE(firstWaypoint, nullptr);
  float wx = 0.0f, wy = 0.0f, wz = 0.0f;
  firstWaypoint->GetLocation(&wx, &wy, &wz);
  constexpr double kAtWaypoint = 6076.1155;  // 1 nm
  std::array<std::set<int>, 2> statuses;
  std::array<float, 2> lineUp = {-1.0f, -1.0f};
  std::array<uint32_t, 2> rolled = {0, 0};
  std::array<bool, 2> liftedOff = {false, false};
  std::array<double, 2> nearestToWaypoint = {1e12, 1e12};
  float closest = 1e9f;
  uint32_t nextTowerPass = gSimElapsedMs.load();
  const auto arrived = [&] { return nearestToWaypoint[0] < kAtWaypoint && nearestToWaypoint[1] < kAtWaypoint; };
  for (int frame = 0; frame < 50 * 900 && !arrived(); ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + kFrameMs;
    if (static_cast<int32_t>(gSimElapsedMs.load() - nextTowerPass) >= 0) {
      simhook::RunAtcBrain(airbase_);
      nextTowerPass += kTowerPassMs;
    }
    for (int i = 0; i < 2; ++i) {
      planes[i]->Exec();
      pump_->Update();
      statuses[i].insert(brains[i]->atcStatus);
      if (brains[i]->atcStatus == AtcStatus::tTakeoff && rolled[i] == 0) {
        rolled[i] = gSimElapsedMs.load();
        lineUp[i] = HeadingOffRunway(planes[i]);
      }
      if (!planes[i]->OnGround()) liftedOff[i] = true;
      nearestToWaypoint[i] = std::min(nearestToWaypoint[i], std::hypot(planes[i]->XPos() - wx, planes[i]->YPos() - wy));
    }
    if (planes[0]->OnGround() && planes[1]->OnGround()) {
      closest = std::min(closest, static_cast<float>(std::hypot(planes[0]->XPos() - planes[1]->XPos(),
                                                                 planes[0]->YPos() - planes[1]->YPos())));
    }
  }
  RecordProperty("closest_ft", std::to_string(closest));
  std::array<std::string, 2> seen;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "lead" : "wingman");
    for (const int st : statuses[i]) seen[i] += std::to_string(st) + " ";
    RecordProperty(i == 0 ? "lead_statuses" : "wing_statuses", seen[i]);
    for (const int status : {AtcStatus::tTaxi, AtcStatus::tReqTakeRunway, AtcStatus::tTakeRunway, AtcStatus::tFlyOut}) {
      EXPECT_EQ(statuses[i].count(status), 1u) << status << "; it saw " << seen[i];
    }
    ASSERT_NE(rolled[i], 0u) << "cleared for take-off; it saw " << seen[i];
    EXPECT_LE(lineUp[i], 5.0f) << "lined up with the runway";
    EXPECT_TRUE(liftedOff[i]);
    EXPECT_LT(nearestToWaypoint[i], kAtWaypoint) << "reaches its first waypoint";
  }
  EXPECT_GT(rolled[1], rolled[0]) << "the wingman rolls in trail behind its lead";
  EXPECT_GE(closest, 20.0f) << "never within 20 ft of each other on the ground";
}

}  // namespace
