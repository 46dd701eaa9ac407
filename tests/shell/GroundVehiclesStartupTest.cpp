// The sample campaign's battalions and task force turned into sim vehicles as the program's start-up wires it: the
// factory makes ground vehicles with their AI records, one unit leader following the campaign
// unit, the others placed in its tactic's formation around it, and the leader drives its unit; the
// vehicles carry the sample's weapons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/units/base/Unit.h"
#include "shell/SubsystemHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundClass.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

std::vector<UnitClass*> LiveBattalions() {
  std::vector<UnitClass*> found;
  VuListIterator walk(AllUnitList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit != nullptr && !unit->IsDead() && (unit->IsBattalion() || unit->IsTaskForce()) && unit->IsAggregate()) {
      found.push_back(unit);
    }
  }
  return found;
}

std::vector<GroundClass*> VehiclesOf(UnitClass* unit) {
  std::vector<GroundClass*> vehicles;
  if (unit->GetComponentList() == nullptr) return vehicles;
  VuListIterator walk(unit->GetComponentList());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* vehicle = dynamic_cast<GroundClass*>(entity)) vehicles.push_back(vehicle);
  }
  return vehicles;
}

class GroundVehiclesStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllHooks();
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    session_.Make();
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  }
  void TearDown() override { sample_.reset(); }

  TempFolder save_;
  CampaignMachineSession session_;
  std::unique_ptr<SampleCampaign> sample_;
};

TEST_F(GroundVehiclesStartupTest, DeaggregatedBattalionsAndTaskForcesDriveInFormation) {
  const std::vector<UnitClass*> battalions = LiveBattalions();
  ASSERT_FALSE(battalions.empty());
  int driven = 0, ships = 0;
  for (UnitClass* unit : battalions) {
    SCOPED_TRACE(unit->GetCampID());
    ASSERT_EQ(unit->Deaggregate(nullptr), 1);
    const std::vector<GroundClass*> vehicles = VehiclesOf(unit);
    ASSERT_GE(vehicles.size(), 2u);
    const GroundAIClass* leader = vehicles.front()->AI();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->battalionLead, leader);
    EXPECT_NE(leader->campUnit, nullptr);
    // A campaign's battalion follows its unit; a task force's ships their own route.
    EXPECT_EQ(leader->canMove, unit->IsTaskForce() ? 1 : 2);
    EXPECT_GT(leader->maxSpeed, 0.0f);
    EXPECT_EQ((vehicles.front()->gndFlags & GroundClass::kSeaDomain) != 0, unit->IsTaskForce());
    if (unit->IsTaskForce()) ++ships;
    int apart = 0;
    for (size_t i = 1; i < vehicles.size(); ++i) {
      const GroundAIClass* ai = vehicles[i]->AI();
      ASSERT_NE(ai, nullptr);
      EXPECT_EQ(ai->battalionLead, leader) << i;
      EXPECT_GE(ai->formation, 0);
      EXPECT_LE(ai->formation, 6);
      const double d = std::hypot(vehicles[i]->XPos() - vehicles.front()->XPos(), vehicles[i]->YPos() - vehicles.front()->YPos());
      if (d > 50.0) ++apart;
      EXPECT_LT(d, 30000.0) << i;
    }
    // Placed on site points or in formation: not all in one spot.
    EXPECT_GT(apart, 0);

    // The leader's route step tells the unit where it is; its move turns its point into motion.
    GroundAIClass* lead = vehicles.front()->AI();
    lead->Formation();
    EXPECT_NE(lead->moveFlags & GroundAIClass::kRouteStepRan, 0);
    lead->desiredX = static_cast<float>(vehicles.front()->XPos()) + 3000.0f;
    lead->Move(0.05f);
    if (std::hypot(vehicles.front()->XDelta(), vehicles.front()->YDelta()) > 0.0f) ++driven;
  }
  EXPECT_GT(driven, 0);
  EXPECT_GT(ships, 0);
}

// The start-up's stores hang the sample's weapons on the vehicles: the tanks' gun, the SA-6
// launchers' missiles; the vehicles know what they can fire at, and their target choice and fire
// step run on the campaign's own units.
TEST_F(GroundVehiclesStartupTest, TheArmourAndTheSamBatteryCarryTheirWeapons) {
  int tanks = 0, launchers = 0;
  for (UnitClass* unit : LiveBattalions()) {
    SCOPED_TRACE(unit->GetCampID());
    ASSERT_EQ(unit->Deaggregate(nullptr), 1);
    for (GroundClass* vehicle : VehiclesOf(unit)) {
      const std::string name = vehicle->VehicleData() != nullptr ? vehicle->VehicleData()->Name() : "";
      auto* stores = dynamic_cast<SMSBaseClass*>(vehicle->sms.get());
      ASSERT_NE(stores, nullptr) << name;
      if (name == "M1A1") {
        ++tanks;
        WeaponStation* station = stores->Hardpoint(0);
        ASSERT_NE(station, nullptr);
        auto* gun = dynamic_cast<GunClass*>(station->weapons);
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(gun->IsTracerGun());
        EXPECT_GT(gun->initBulletVelocity, 0.0f);
        EXPECT_NE(vehicle->gndFlags & GroundClass::kGroundWeapon, 0u);
        EXPECT_NE(vehicle->gndFlags & GroundClass::kLowAirWeapon, 0u);
      } else if (name == "SA-6 launcher") {
        ++launchers;
        WeaponStation* station = stores->Hardpoint(1);
        ASSERT_NE(station, nullptr);
        EXPECT_EQ(station->weaponCount, 3);
        EXPECT_NE(dynamic_cast<MissileClass*>(station->weapons), nullptr);
        EXPECT_NE(vehicle->gndFlags & GroundClass::kLowAirWeapon, 0u);
      }
      vehicle->AI()->ChooseTargets();
      vehicle->AI()->FireControl();
    }
  }
  EXPECT_GT(tanks, 0);
  EXPECT_GT(launchers, 0);
}

}  // namespace
