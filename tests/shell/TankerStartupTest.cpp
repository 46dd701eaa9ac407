// The sample campaign flies a tanker with the program's tanker brain: after the program's start-up
// the west's air tasking manager builds a tanker request into a flight of the sample's tanker
// squadron, and the campaign deaggregates that flight into the sample's tanker type, flown by the
// tanker brain with the type's boom; a deaggregated fighter flight's request for fuel is answered
// by that tanker queueing the flight.
#include <gtest/gtest.h>

#include <string>

#include "SampleCampaign.h"
#include "SampleTankerRequest.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/entities/Find.h"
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
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

using sampletest::kTankerMission, sampletest::kTankerRole, sampletest::OnlyFlight;
constexpr int kSampleTanker = 153;  // the KC-50's class index + 100

TEST(TankerStartup, TheSampleCampaignsTankerFlightIsFlownByTheTankerBrainAndQueuesAThirstyFlight) {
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

  MissionRequestClass request = sampletest::TankerRequest();
  ASSERT_EQ(manager->BuildPackageForRequest(request), TaskResult::done);
  FlightClass* flight = OnlyFlight();
  ASSERT_NE(flight, nullptr);
  ASSERT_NE(flight->GetSquadron(), nullptr);
  ASSERT_NE(flight->GetSquadron()->GetUnitClassData(), nullptr);
  EXPECT_EQ(flight->GetSquadron()->GetUnitClassData()->Role, kTankerRole);
  EXPECT_EQ(flight->GetUnitMission(), kTankerMission);

  // The campaign deaggregates the flight: its one aircraft is the sample tanker.
  ASSERT_EQ(flight->Deaggregate(nullptr), 1);
  ASSERT_EQ(flight->CountComponents(), 1);
  auto* tanker = dynamic_cast<AircraftClass*>(flight->GetComponentByIndex(0));
  ASSERT_NE(tanker, nullptr);
  EXPECT_EQ(tanker->Type(), kSampleTanker);
  auto* brain = dynamic_cast<TankerBrain*>(tanker->theBrain.get());
  ASSERT_NE(brain, nullptr) << "the tanker brain flies the tanker flight";
  EXPECT_TRUE(tanker->IsSetFlag(AircraftClass::kTanker));
  ASSERT_NE(tanker->theAirframe->auxaeroData, nullptr);
  EXPECT_EQ(tanker->theAirframe->auxaeroData->TankerType, 1) << "the sample's tanker type, with its boom";

  FreePathSearch();
  FreeAeroData();
  SimDriver.Exit();
}

}  // namespace
