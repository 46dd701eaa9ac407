// The sample theater arms its ground units: the armour battalion's tanks carry a gun that reaches
// low aircraft, the SAM battalion's launchers three missiles with their floor and ceiling, and the
// SAM radar's data set gives the battery's launch interval and loft angles.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

const VehicleClassData* VehicleNamed(const ClassTables& tables, const std::string& name) {
  for (const VehicleClassData& vehicle : tables.vehicles) {
    if (name == vehicle.Name()) return &vehicle;
  }
  return nullptr;
}

TEST(GroundSampleWeapons, TheArmourAndTheSamBatteryCarryTheirWeapons) {
  gFolders.data = CALIX_SAMPLE_DATA;
  gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
  gFolders.campaignSave = std::string(CALIX_SAMPLE_DATA) + "\\Campaign\\Save";
  ResInit(nullptr);
  ClassTables tables;
  ClassTablesProblem problem;
  ASSERT_TRUE(ReadClassTables("Vortan4", tables, &problem)) << problem.message << ": " << problem.detail;
  ResExit();
  gFolders = ProgramFolders{};

  const VehicleClassData* tank = VehicleNamed(tables, "M1A1");
  const VehicleClassData* launcher = VehicleNamed(tables, "SA-6 launcher");
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(launcher, nullptr);
  ASSERT_GT(tank->Weapon[0], 0);
  const WeaponClassData& gun = tables.weapons.at(static_cast<size_t>(tank->Weapon[0]));
  EXPECT_EQ(gun.Flags & 0x20, 0x20);  // tracers
  EXPECT_GT(gun.Range, 0);
  EXPECT_GT(gun.HitChance[0], 0);  // vehicles
  EXPECT_GT(gun.HitChance[4], 0);  // low aircraft
  EXPECT_GT(gun.fields56[2], 0);   // a ceiling
  EXPECT_GT(gun.field45, 0);       // a muzzle speed
  EXPECT_GT(tank->Weapons[0], 0);

  ASSERT_GT(launcher->Weapon[1], 0);
  EXPECT_EQ(launcher->Weapons[1], 3);
  const WeaponClassData& missile = tables.weapons.at(static_cast<size_t>(launcher->Weapon[1]));
  EXPECT_GT(missile.Range, 0);
  EXPECT_GT(missile.HitChance[4], 0);
  EXPECT_GT(missile.fields56[2], missile.fields56[0] * 32 / 1000);  // the ceiling above the floor
  EXPECT_GT(missile.fields56[0], 0);

  std::ifstream sam(std::string(CALIX_SAMPLE_DATA) + "/sim/radar/sam.dat");
  ASSERT_TRUE(sam.good());
  std::stringstream text;
  text << sam.rdbuf();
  EXPECT_NE(text.str().find("AirFireRate 20000"), std::string::npos);
  EXPECT_NE(text.str().find("Elevationbumpamounta 10"), std::string::npos);
  EXPECT_NE(text.str().find("Elevationbumpamountb 5"), std::string::npos);
}

}  // namespace
