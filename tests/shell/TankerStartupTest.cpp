// The sample campaign flies a tanker with the program's tanker brain: after the program's start-up
// the west's air tasking manager builds a tanker request into a flight of the sample's tanker
// squadron, and the aircraft the campaign makes for that flight is the sample's tanker type,
// flown by the tanker brain with the type's boom.
#include <gtest/gtest.h>

#include <string>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/UnitTactics.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/ai/support/TankerBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kTankerMission = 28, kTankerRole = 14;
constexpr int kSampleTanker = 153;  // the KC-50's class index + 100

FlightClass* OnlyFlight() {
  FlightClass* found = nullptr;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* flight = dynamic_cast<FlightClass*>(entity); flight != nullptr && !flight->IsDead()) found = flight;
  }
  return found;
}

CampaignVehicleRecord RecordOf(CampBaseClass* unit, int type, float x, float y) {
  CampaignVehicleRecord record;
  record.unit = unit;
  record.entityType = static_cast<uint16_t>(type);
  record.country = unit->GetOwner();
  record.pilotSlot = 0;
  record.x = x, record.y = y, record.z = -22500.0f;
  record.fuel = 3000;
  return record;
}

TEST(TankerStartup, TheSampleCampaignsTankerFlightIsFlownByTheTankerBrain) {
  RegisterAllHooks();
  TempFolder save;
  SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  ASSERT_TRUE(sample.Ready()) << sample.Problem();
  ResCreatePath(CALIX_SAMPLE_DATA, false);
  ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
  SimDriver.Init();
  ResSetDirectory(CALIX_SAMPLE_DATA);
  LoadAeroData();
  ASSERT_EQ(AeroDataSetCount(), 2) << "the sample's fighter and tanker";
  ReadCampAIInputs("Vortan4");
  ASSERT_TRUE(ReadTacticsTable("Vortan4"));
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  CreatePathSearch();
  TheCampaign.RebuildGridMap(1);
  TheCampaign.SetCurrentTime(8 * kCampaignHour);
  auto* manager = dynamic_cast<AirTaskingManagerClass*>(GetTeamObject(1)->AirManager);
  ASSERT_NE(manager, nullptr);
  BuildTeamAirLists();
  manager->DoCalculations();

  MissionRequestClass request;
  request.mission = kTankerMission;
  request.team = 1;
  request.enemyTeam = 2;
  request.gridX = 34, request.gridY = 58;  // behind the west's front
  request.timeOnTarget = 11 * 3600000;
  request.priority = 255;
  ASSERT_EQ(manager->BuildPackageForRequest(request), TaskResult::done);
  FlightClass* flight = OnlyFlight();
  ASSERT_NE(flight, nullptr);
  ASSERT_NE(flight->GetSquadron(), nullptr);
  ASSERT_NE(flight->GetSquadron()->GetUnitClassData(), nullptr);
  EXPECT_EQ(flight->GetSquadron()->GetUnitClassData()->Role, kTankerRole);
  EXPECT_EQ(flight->GetUnitMission(), kTankerMission);

  auto* tanker = dynamic_cast<AircraftClass*>(CreateCampaignVehicle(RecordOf(flight, kSampleTanker, 0.0f, 0.0f)));
  ASSERT_NE(tanker, nullptr);
  auto* brain = dynamic_cast<TankerBrain*>(tanker->theBrain.get());
  ASSERT_NE(brain, nullptr) << "the tanker brain flies the tanker flight";
  EXPECT_TRUE(tanker->IsSetFlag(AircraftClass::kTanker));
  ASSERT_NE(tanker->theAirframe->auxaeroData, nullptr);
  EXPECT_EQ(tanker->theAirframe->auxaeroData->TankerType, 1) << "the sample's tanker type, with its boom";

  vuDatabase->Remove(tanker);
  FreePathSearch();
  FreeAeroData();
  SimDriver.Exit();
}

}  // namespace
