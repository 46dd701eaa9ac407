// The program's start-up builds the visual and infrared sensors: a MiG-29 the campaign makes
// carries the eye of its class data, which spots a fighter by daylight within its nominal range,
// neither in cloud nor beyond; the AIM-9M on the sample fighter's rail guides on the infrared seeker of the
// missile data's ICD record, tracks a MiG and is decoyed by its flares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "SampleEntities.h"
#include "TempFolder.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/environment/Weather.h"
#include "sim/sensors/Irst.h"
#include "sim/sensors/Visual.h"
#include "platform/Rand.h"
#include "sim/weapons/Decoys.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMSBase.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

using sampleentities::AirUnit;

constexpr int kSampleFighter = 117;  // the F-16C's class index + 100
constexpr int kSampleMig = 622;      // the MiG-29's
constexpr int kAim9m = 10;           // the heat missile's weapon record
constexpr uint16_t kSampleFlare = 147;

AircraftClass* Make(int type, CampBaseClass* unit, float x) {
  CampaignVehicleRecord record;
  record.unit = unit;
  record.entityType = type;
  record.country = unit->GetOwner();
  record.pilotSlot = 0;
  record.x = x;
  record.y = 0.0f;
  record.z = -15000.0f;
  record.fuel = 3000;
  auto* aircraft = dynamic_cast<AircraftClass*>(CreateCampaignVehicle(record));
  if (aircraft != nullptr) {
    aircraft->SetPosition(x, 0.0, -15000.0);
    aircraft->SetYPR(0.0f, 0.0f, 0.0f);
    aircraft->UnSetFlagNoDirty(SimFlag::onGround);
    CalcTransformMatrix(aircraft);
  }
  return aircraft;
}

TEST(EoSensorStartup, TheMigsEyeSpotsTheFighterWithinItsRangeAndTheAim9mGuidesOnItsIrst) {
  RegisterAllHooks();
  TempFolder save;
  SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  ASSERT_TRUE(sample.Ready()) << sample.Problem();
  ResCreatePath(CALIX_SAMPLE_DATA, false);
  ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
  ResSetDirectory(CALIX_SAMPLE_DATA);
  SimDriver.Init();
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  CampBaseClass* unit = AirUnit();
  ASSERT_NE(unit, nullptr);
  AircraftClass* mig = Make(kSampleMig, unit, 0.0f);
  ASSERT_NE(mig, nullptr);
  auto* eye = dynamic_cast<VisualClass*>(FindSensor(mig, SimSensor::kVisual));
  ASSERT_NE(eye, nullptr) << "the MiG's class data list an eye";
  ASSERT_NE(eye->Data(), nullptr);
  EXPECT_EQ(eye->Data()->nominalRange, 30000.0f);
  // The weather map over the theater (the campaign's, or one of four cells when it has none).
  const bool ownWeather = TheWeather == nullptr;
  if (ownWeather) CreateCampaignWeather();
  if (!TheWeather->HasMap()) {
    SetTerrainExtentSource({[] { return 4 * WeatherMapClass::kCellSize; }, [] { return 4 * WeatherMapClass::kCellSize; }});
    TheWeather->BuildMap();
  }
  const struct {
    float range;
    bool cloud;
    int state;
  } cases[] = {{20000.0f, false, 3}, {20000.0f, true, 0}, {200000.0f, false, 0}};
  for (const auto& c : cases) {
    AircraftClass* fighter = Make(kSampleFighter, unit, c.range);
    ASSERT_NE(fighter, nullptr);
    const int i = TheWeather->GetCellIndex(c.range - TheWeather->DriftX());
    const int j = TheWeather->GetCellIndex(0.0f - TheWeather->DriftY());
    // A thick cloud from 2000 ft up to 16000 ft round the fighter at 15000 ft.
    TheWeather->SetCell(i, j, c.cloud ? WeatherMapClass::Cell{0, 60} : WeatherMapClass::Cell{});
    if (c.cloud) {
      ASSERT_LT(TheWeather->GetCloudTop(i, j), -15000.0f);
    }
    auto* entry = new SimTargetEntry(fighter);
    entry->Reference();
    CalcRelGeom(mig, entry, nullptr, 1.0f);
    eye->Exec(entry);
    EXPECT_EQ(entry->LocalData()->sensorState[SimSensor::kVisual], c.state) << c.range << (c.cloud ? " in cloud" : "");
    entry->Release();
    TheWeather->SetCell(i, j, WeatherMapClass::Cell{});
    vuDatabase->Remove(fighter);
  }
  if (ownWeather) {
    FreeCampaignWeather();
    SetTerrainExtentSource({});
  }

  LoadMissileData();
  AircraftClass* fighter = Make(kSampleFighter, unit, 0.0f);
  ASSERT_NE(fighter, nullptr);
  auto* missile = dynamic_cast<MissileClass*>(CreateMissile(fighter, kAim9m, 0));
  ASSERT_NE(missile, nullptr);
  ASSERT_EQ(missile->SeekerCount(), 1);
  auto* irst = dynamic_cast<IrstClass*>(missile->Seeker(0));
  ASSERT_NE(irst, nullptr) << "the AIM-9M's seeker type is the infrared one";
  ASSERT_NE(irst->Data(), nullptr);
  EXPECT_EQ(irst->Data()->nominalRange, 30000.0f);
  EXPECT_NEAR(irst->Data()->flareChance, 0.25f, 1e-6f);

  // Fired at a MiG 10000 ft ahead, tail-on: the seeker tracks it, and the MiG's flares ahead of
  // the missile decoy it within a few releases.
  missile->SetPosition(0.0, 0.0, -15000.0);
  missile->SetYPR(0.0f, 0.0f, 0.0f);
  CalcTransformMatrix(missile);
  missile->launchState = MissileClass::InFlight;
  AircraftClass* target = Make(kSampleMig, unit, 10000.0f);
  ASSERT_NE(target, nullptr);
  auto* entry = new SimTargetEntry(target);
  entry->Reference();
  CalcRelGeom(missile, entry, nullptr, 1.0f);
  irst->SetDesiredTarget(entry);
  ASSERT_EQ(irst->Exec(entry), entry) << "the seeker tracks the MiG";
  EXPECT_GT(entry->LocalData()->irStrength, 0.75f);
  platform::Srand(4);
  int released = 0;
  std::vector<VuEntity*> flares;
  while (irst->CurrentTarget() == entry && released < 100) {
    auto* flare = new FlareClass(kSampleFlare);
    flare->SetPosition(5000.0, 0.0, -15000.0);
    ASSERT_EQ(vuDatabase->SilentInsert(flare), 1);
    flares.push_back(flare);
    target->SetNewestFlare(flare->Id());
    irst->Exec(entry);
    ++released;
  }
  EXPECT_EQ(irst->CurrentTarget(), nullptr) << "decoyed after " << released << " flares";
  EXPECT_EQ(irst->lastFlareId, flares.back()->Id());
  for (VuEntity* flare : flares) vuDatabase->Remove(flare);
  entry->Release();
  vuDatabase->Remove(target);
  VuReferenceEntity(missile);
  VuDeReferenceEntity(missile);
  vuDatabase->Remove(fighter);
  vuDatabase->Remove(mig);
  FreeMissileData();
  SimDriver.Exit();
}

}  // namespace
