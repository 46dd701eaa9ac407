// A two-ship departs the sample airbase under the airbase's own tower, as the program runs them:
// the campaign's load makes the local game this machine's session is in, so the pilots' requests
// and the tower's commands travel as the game's messages, dispatched each frame by a sim-family
// message queue; the tower's pass runs every 250 ms through the hook the sim driver calls. The
// pilots are cleared to taxi, the lead to line up and its wingman waits for the runway, all on the
// tower's commands.
#include <gtest/gtest.h>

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

}  // namespace
