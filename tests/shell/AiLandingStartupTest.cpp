// The program's start-up makes its AI pilots the airbases' pilots: an aircraft the campaign makes
// at the sample airbase flies the program's brain, and the airbase's answer to a parking request
// (the campaign's parking hook, as the objective message hands it on) reaches that brain, which
// keeps a spot of its airbase and refuses a point outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "SampleEntities.h"
#include "TempFolder.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

using sampleentities::AirUnit;
using sampleentities::FirstAirbase;

constexpr int kSampleFighter = 117;  // the F-16C's class index + 100

// The first parking spot of the airbase's point data.
int FirstSpot(ObjectiveClass* airbase) {
  int spot = 0;
  ForEachPointHeader(airbase->GetObjectiveClassData()->FirstPointHeader, [&](int header) {
    const PointHeader* h = GetPointHeader(header);
    for (int p = h->first; spot == 0 && p <= h->first + h->lastOffset; ++p) {
      const int type = GetPointType(p);
      if (type == PointType::smallPark || type == PointType::largePark) spot = p;
    }
  });
  return spot;
}

TEST(AiLandingStartup, TheAirbasesParkingAnswerReachesTheProgramsPilotWhichKeepsOnlyItsAirbasesSpots) {
  RegisterAllHooks();
  TempFolder save;
  SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  ASSERT_TRUE(sample.Ready()) << sample.Problem();
  ResCreatePath(CALIX_SAMPLE_DATA, false);
  ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
  SimDriver.Init();
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  ObjectiveClass* airbase = FirstAirbase();
  ASSERT_NE(airbase, nullptr);
  CampaignVehicleRecord record;
  record.unit = AirUnit();
  ASSERT_NE(record.unit, nullptr);
  record.entityType = kSampleFighter;
  record.country = airbase->GetOwner();
  record.pilotSlot = 0;
  record.x = static_cast<float>(airbase->XPos()) - 30000.0f;
  record.y = static_cast<float>(airbase->YPos());
  record.z = -3000.0f;
  record.fuel = 3000;
  auto* aircraft = dynamic_cast<AircraftClass*>(CreateCampaignVehicle(record));
  ASSERT_NE(aircraft, nullptr);
  auto* brain = dynamic_cast<DigitalBrain*>(aircraft->theBrain.get());
  ASSERT_NE(brain, nullptr) << "the program's brain flies the aircraft";
  brain->airbaseId = airbase->Id();  // the airbase it lands at
  const int spot = FirstSpot(airbase);
  ASSERT_GT(spot, 0);
  KeepParkingPoint(aircraft, spot);
  EXPECT_EQ(brain->parkingPoint, spot);
  KeepParkingPoint(aircraft, 30000);  // beyond the point data
  EXPECT_EQ(brain->parkingPoint, 0);
  vuDatabase->Remove(aircraft);
  SimDriver.Exit();
}

}  // namespace
