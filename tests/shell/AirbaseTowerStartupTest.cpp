// The program's start-up gives every airbase of the sample campaign its tower, and a flight that
// starts on the ground at the sample airbase stands on its take-off and parking points; the ILS
// takes its runway from the tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SampleCampaign.h"
#include "TempFolder.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/avionics/navigation/NavigationHooks.h"
#include "sim/avionics/navigation/TacanList.h"
#include "vortlib/classtable/ClassData.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

std::vector<ObjectiveClass*> Airbases() {
  std::vector<ObjectiveClass*> airbases;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* objective = dynamic_cast<ObjectiveClass*>(entity);
    if (objective != nullptr && objective->GetType() == ObjectiveType::airbase) airbases.push_back(objective);
  }
  return airbases;
}

// A flight-sized unit standing at the airbase: any campaign unit the tower can look at.
CampBaseClass* SomeUnit() {
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<CampBaseClass*>(entity);
    if (unit != nullptr && unit->IsUnit()) return unit;
  }
  return nullptr;
}

TEST(AirbaseTowerStartup, TheSampleAirbasesGetTowersAndGroundStartsStandOnTheirPoints) {
  RegisterAllHooks();
  TempFolder save;
  SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  ASSERT_TRUE(sample.Ready()) << sample.Problem();
  // The sim's data files are found as the program's start finds them (the brain's formations, the
  // missile data), under the installation's sim folder.
  ResCreatePath(CALIX_SAMPLE_DATA, false);
  ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
  LogCapture log("atc");
  TheLogFile.Configure("atc all");  // as "-log atc=all" asks
  SimDriver.Init();  // as the sim loop's threads start, before any game
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  const std::vector<ObjectiveClass*> airbases = Airbases();
  ASSERT_FALSE(airbases.empty());
  int stationLines = 0;
  for (ObjectiveClass* airbase : airbases) {
    ATCBrain* brain = airbase->GetATCBrain();
    ASSERT_NE(brain, nullptr) << "airbase " << airbase->GetCampID();
    EXPECT_EQ(brain->GetRunwayCount(), 1);
    EXPECT_EQ(brain->CountOpenRunways(), 1);
    EXPECT_EQ(log.Count("ATCBrain: tower of objective " + std::to_string(airbase->GetCampID()) + " made"), 1);
    // The call number is the airbase's ATC value in the sample's stations file, 0 without a line.
    int atcValue = 0;
    const bool listed = gTacanList != nullptr && gTacanList->GetAtcValue(static_cast<uint16_t>(airbase->GetCampID()), &atcValue);
    EXPECT_EQ(brain->GetCallNumber(), listed ? atcValue : 0);
    stationLines += listed ? 1 : 0;
  }
  EXPECT_GE(stationLines, 1) << "the sample airbase has a station line";
  // The sim driver's 250 ms pass runs the tower of every airbase in its list.
  EXPECT_EQ(SimDriver.SimDatc->Count(), static_cast<int>(airbases.size()));
  ATCBrain* firstTower = airbases.front()->GetATCBrain();
  const VU_ID vanished(0x7777, 1);
  ASSERT_NE(firstTower->AddToQueue(vanished, AtcStatus::tTaxi, firstTower->GetRunway(0).endA, gSimElapsedMs.load()), nullptr);
  simhook::RunAtcBrain(airbases.front());
  EXPECT_EQ(firstTower->FindQueueEntry(vanished), nullptr) << "the pass ran: the entry of an aircraft that is gone is dropped";
  ObjectiveClass* airbase = airbases.front();
  EXPECT_EQ(AirbaseUsableRunways(airbase), 1);
  CampBaseClass* flight = SomeUnit();
  ASSERT_NE(flight, nullptr);
  const int point = TakeoffQueuePoint(airbase, flight);
  ASSERT_GT(point, 0);
  EXPECT_EQ(GetPointType(point), PointType::takeoff);
  // Slots 0 and 1 on the take-off point (the runway is too narrow for pairs), 2 and 3 on the
  // stops after it; each faces its reference point, on the ground.
  float px = 0, py = 0;
  GetPointPosition(airbase, point, &px, &py);
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    CampaignVehicleRecord record;
    ASSERT_TRUE(PlaceOnGround(airbase, flight, point, slot, &record));
    if (slot <= 1) {
      EXPECT_FLOAT_EQ(record.x, px);
      EXPECT_FLOAT_EQ(record.y, py);
      // Lined up along the runway end the take-off point belongs to.
      const PointHeader* end = GetPointHeader(FindPointHeaderOfPoint(point, airbase->GetObjectiveClassData()->FirstPointHeader));
      ASSERT_NE(end, nullptr);
      const float along = static_cast<float>(end->heading) * 3.14159265f / 180.0f;
      EXPECT_NEAR(std::cos(record.heading), std::cos(along), 1e-4f);
      EXPECT_NEAR(std::sin(record.heading), std::sin(along), 1e-4f);
    } else {
      EXPECT_GT(std::hypot(record.x - px, record.y - py), 100.0f) << "off the runway";
    }
    EXPECT_NE(airbase->GetATCBrain()->FindRunwayAt(record.x, record.y) != 0, slot > 1) << "on the runway or off it";
  }
  // The ILS asks the tower which runway to fly to and where its other end is.
  const ATCBrain* tower = airbase->GetATCBrain();
  const int runway = navigationhook::FindBestRunway(airbase, flight, 1);
  EXPECT_NE(runway, 0);
  EXPECT_EQ(runway, tower->FindBestRunway(flight, true));
  EXPECT_NE(navigationhook::GetOppositeRunway(airbase, runway), 0);
  EXPECT_EQ(navigationhook::GetOppositeRunway(airbase, runway), tower->GetOppositeRunway(runway));
  EXPECT_NE(navigationhook::GetOppositeRunway(airbase, runway), runway);
  SimDriver.Exit();
}

}  // namespace
