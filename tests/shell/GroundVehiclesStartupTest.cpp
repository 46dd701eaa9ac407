// The sample campaign's battalions and task force turned into sim vehicles as the program's start-up wires it: the
// factory makes ground vehicles with their AI records, one unit leader following the campaign
// unit, the others placed in its tactic's formation around it, and the leader drives its unit; the
// vehicles carry the sample's weapons. Once the campaign has started, the west's forward armour
// battalion drives its ordered way over the bridge and stops in the river at a broken span; the
// east's SAM battalion stands on its site, reports what its radar holds and keeps its orders when
// hit, where the infantry halts. The tanks tow their trailers, of their team's equipment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignCycle.h"
#include "campaign/CampaignThread.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/CampPath.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitTactics.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/GroundUnit.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/terrain/TMap.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundClass.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuDatabase.h"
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

// The sample's places (tools/mkdata): the road's row, the bridge's cell, the river's cells there.
constexpr GridIndex kRoadRow = 64, kBridgeX = 37, kRiverWest = 36, kRiverEast = 38;
constexpr uint8_t kWest = 1, kEast = 2;
constexpr int kFrameMs = 50;

UnitClass* Unit(bool (*pick)(UnitClass*)) {
  VuListIterator walk(AllUnitList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit != nullptr && !unit->IsDead() && pick(unit)) return unit;
  }
  return nullptr;
}

std::string ClassName(const UnitClass& unit) {
  return unit.GetUnitClassData() != nullptr ? unit.GetUnitClassData()->NameText : "";
}

GridIndex CellX(const GroundClass& vehicle) { return FeetToGrid(static_cast<float>(vehicle.YPos())); }
GridIndex CellY(const GroundClass& vehicle) { return FeetToGrid(static_cast<float>(vehicle.XPos())); }

class GroundVehiclesStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllHooks();
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    session_.Make();
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
    folder_ = std::filesystem::current_path();
    std::filesystem::current_path(CALIX_SAMPLE_DATA);
    SimDriver.Init();
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  }
  void TearDown() override {
    if (entered_) {
      VuDatabaseIterator walk;
      for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
        if (auto* object = dynamic_cast<SimBaseClass*>(entity); object != nullptr && object->IsAwake()) object->Sleep();
      }
      OTWDriver.RunDeferredListChanges();
      gSimActive = false;
      FreePathSearch();
    }
    SimDriver.Exit();
    sample_.reset();
    std::filesystem::current_path(folder_);
  }
  // What the program's start-up has made by the time the campaign runs (its theater's AI inputs and
  // tactics, the path search), the campaign's first pass, and the sim entered so that the woken
  // vehicles have their models.
  void StartCampaignAndSim() {
    ReadCampAIInputs("Vortan4");
    ASSERT_TRUE(ReadTacticsTable("Vortan4"));
    CreatePathSearch();
    ResetCampaignCycles();
    CampaignCycle(true);
    SimDriver.EnterSim();
    entered_ = true;
    SimDriver.motionOn = 1;
  }
  // The campaign's clock and passes, minute by minute, until the battalion stands at or past the
  // column (or the time is up).
  void RunCampaignUntil(UnitClass* unit, GridIndex column, int minutes) {
    for (int m = 0; m < minutes; ++m) {
      GridIndex x = 0, y = 0;
      unit->GetLocation(&x, &y);
      if (x >= column) return;
      TheCampaign.SetCurrentTime(TheCampaign.CurrentTime.load() + kCampaignMinute);
      CampaignCycle(false);
      UpdateRealUnits();
    }
  }
  // Sim frames of the vehicles on the owning machine, the campaign's clock following and its units'
  // updates running every second.
  void Frames(const std::vector<GroundClass*>& vehicles, int frames, const std::function<bool()>& done = nullptr) {
    for (int frame = 0; frame < frames; ++frame) {
      gSimElapsedMs += kFrameMs;
      TheCampaign.SetCurrentTime(TheCampaign.CurrentTime.load() + kFrameMs);
      for (GroundClass* vehicle : vehicles) vehicle->Exec();
      if (frame % (1000 / kFrameMs) == 0) UpdateRealUnits();
      if (done && done()) return;
    }
  }

  std::filesystem::path folder_;
  bool entered_ = false;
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
    // A campaign's battalion follows its unit, a task force's ships their own route; a battalion on
    // its site's points stands there.
    const bool onSite = (unit->GetUnitFlags() & UnitFlag::onSitePoints) != 0;
    EXPECT_EQ(leader->canMove, unit->IsTaskForce() ? 1 : onSite ? 0 : 2);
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

// The campaign's start keeps the west's forward armour battalion on its ordered way: east along
// the road over the bridge to the river's far bank. Deaggregated at the river's edge, its
// vehicles drive that way: the leader crosses the river's cells on the bridge and the unit's cell
// follows it to the far bank.
TEST_F(GroundVehiclesStartupTest, TheArmourDrivesOverTheBridge) {
  UnitClass* armour = Unit([](UnitClass* u) { return u->IsBattalion() && u->GetOwner() == kWest && u->GetUnitOrders() == GroundOrders::secure; });
  ASSERT_NE(armour, nullptr);
  StartCampaignAndSim();
  ASSERT_EQ(armour->GetUnitOrders(), GroundOrders::secure) << "kept through the campaign's first pass";
  RunCampaignUntil(armour, kRiverWest - 2, 120);
  // The campaign path it steps along, cell by cell from where it stands.
  auto* battalion = dynamic_cast<BattalionClass*>(armour);
  ASSERT_NE(battalion, nullptr);
  CampPath path = battalion->Path();
  GridIndex px = 0, py = 0;
  armour->GetLocation(&px, &py);
  bool overTheBridge = false;
  for (int step = path.GetNextStep(); step < 8; path.Advance(), step = path.GetNextStep()) {
    static constexpr int kDx[] = {0, 1, 1, 1, 0, -1, -1, -1}, kDy[] = {1, 1, 0, -1, -1, -1, 0, 1};
    px = static_cast<GridIndex>(px + kDx[step]), py = static_cast<GridIndex>(py + kDy[step]);
    overTheBridge = overTheBridge || (px == kBridgeX && py == kRoadRow);
  }
  EXPECT_TRUE(overTheBridge) << "its route runs over the bridge";
  GridIndex ux = 0, uy = 0;
  armour->GetLocation(&ux, &uy);
  ASSERT_EQ(uy, kRoadRow);
  ASSERT_LT(ux, kRiverWest);

  ASSERT_EQ(armour->Deaggregate(nullptr), 1);
  const std::vector<GroundClass*> vehicles = VehiclesOf(armour);
  ASSERT_GE(vehicles.size(), 2u);
  GroundClass* lead = vehicles.front();
  ASSERT_NE(lead->Drawable(), nullptr);
  ASSERT_EQ(lead->AI()->canMove, 2);
  bool onTheRiver = false;
  Frames(vehicles, 20 * 60 * 15, [&] {
    const GridIndex x = CellX(*lead);
    if (x >= kRiverWest && x <= kRiverEast && GetGroundCover(x, CellY(*lead)) == 0) onTheRiver = true;
    armour->GetLocation(&ux, &uy);
    return ux > kRiverEast + 1;
  });
  EXPECT_TRUE(onTheRiver) << "the leader crossed on the river's cells";
  EXPECT_GT(ux, kRiverEast + 1) << "the unit reached the far bank with its leader";
  EXPECT_EQ(uy, kRoadRow);
  EXPECT_LE(std::abs(CellX(*lead) - ux), 1);
  EXPECT_NE(lead->AI()->canMove, 0);
}

// A destroyed span of the bridge stops the battalion on the river's first cell.
TEST_F(GroundVehiclesStartupTest, TheArmourStopsInTheRiverAtABrokenSpan) {
  UnitClass* armour = Unit([](UnitClass* u) { return u->IsBattalion() && u->GetOwner() == kWest && u->GetUnitOrders() == GroundOrders::secure; });
  ASSERT_NE(armour, nullptr);
  auto* bridge = dynamic_cast<ObjectiveClass*>(GetObjectiveAt(kBridgeX, kRoadRow));
  ASSERT_NE(bridge, nullptr);
  ASSERT_GE(bridge->GetFeatureCount(), 1);
  StartCampaignAndSim();
  RunCampaignUntil(armour, kRiverWest - 2, 120);
  ASSERT_EQ(armour->Deaggregate(nullptr), 1);
  const std::vector<GroundClass*> vehicles = VehiclesOf(armour);
  GroundClass* lead = vehicles.front();
  bridge->SetFeatureStatus(bridge->GetFeatureCount() - 1, 3);
  Frames(vehicles, 20 * 60 * 15, [&] { return lead->AI()->canMove == 0; });
  EXPECT_EQ(lead->AI()->canMove, 0) << "stopped";
  EXPECT_EQ(GetGroundCover(CellX(*lead), CellY(*lead)), 0) << "on the water";
  EXPECT_LE(CellX(*lead), kRiverEast);
  const double x = lead->XPos(), y = lead->YPos();
  Frames(vehicles, 20 * 30);
  EXPECT_NEAR(lead->XPos(), x, 1.0);
  EXPECT_NEAR(lead->YPos(), y, 1.0);
}

// The east's SAM battalion, an air-defence battalion of the sample, stands on its site's points
// holding its heading; its radar vehicle reports the aircraft its radar holds to its team, and hit,
// it keeps its orders, where the west's infantry platoon (a battalion of another kind) halts.
TEST_F(GroundVehiclesStartupTest, TheSamBatteryStandsReportsItsRadarTargetAndKeepsItsOrdersWhenHit) {
  UnitClass* sam = Unit([](UnitClass* u) { return u->IsBattalion() && u->GetOwner() == kEast && ClassName(*u) == "SAM battalion"; });
  ASSERT_NE(sam, nullptr);
  UnitClass* target = Unit([](UnitClass* u) { return u->IsFlight() && u->GetOwner() == kWest; });
  ASSERT_NE(target, nullptr);
  ASSERT_FALSE(target->IsSpottedBy(sam->GetTeam()));
  StartCampaignAndSim();
  ASSERT_EQ(sam->Deaggregate(nullptr), 1);
  std::vector<GroundClass*> vehicles = VehiclesOf(sam);
  ASSERT_GE(vehicles.size(), 2u);
  GroundClass* lead = vehicles.front();
  for (GroundClass* vehicle : vehicles) {
    EXPECT_EQ(vehicle->AI()->canMove, 0);
    EXPECT_NE(vehicle->AI()->moveFlags & GroundAIClass::kHoldHeading, 0);
  }
  auto radar = std::find_if(vehicles.begin(), vehicles.end(), [](GroundClass* v) { return (v->gndFlags & GroundClass::kHasRadar) != 0; });
  ASSERT_NE(radar, vehicles.end());
  (*radar)->AI()->skill = 3;
  (*radar)->SetTarget(new SimTargetEntry(target));
  (*radar)->nextRadarTime = gSimElapsedMs.load();
  Frames(vehicles, 1);
  EXPECT_TRUE(target->IsSpottedBy(sam->GetTeam())) << "reported to its team";
  (*radar)->ClearTarget();

  const double x = lead->XPos(), y = lead->YPos();
  lead->AI()->order = 2;
  lead->lastHitTime = gSimElapsedMs.load();
  Frames(vehicles, 20 * 10);
  EXPECT_EQ(lead->AI()->order, 2) << "an air-defence battalion keeps its orders";
  EXPECT_NEAR(lead->XPos(), x, 1.0);
  EXPECT_NEAR(lead->YPos(), y, 1.0);

  UnitClass* infantry = Unit([](UnitClass* u) { return u->IsBattalion() && ClassName(*u) == "Infantry platoon"; });
  ASSERT_NE(infantry, nullptr);
  ASSERT_EQ(infantry->Deaggregate(nullptr), 1);
  vehicles = VehiclesOf(infantry);
  ASSERT_FALSE(vehicles.empty());
  GroundClass* squad = vehicles.front();
  squad->AI()->order = 2;
  squad->lastHitTime = gSimElapsedMs.load();
  Frames(vehicles, 1);
  EXPECT_EQ(squad->AI()->order, 0) << "halted while under fire";
  EXPECT_EQ(squad->AI()->savedOrder, 2);
}

// The sample's tanks tow their ammunition trailers: each tank's trailer is a ground-following
// model in the display lists, of its team's equipment set (the east's alternate sand, the west's
// olive), standing 40 ft north of a standing tank and 20 ft behind a driving one, facing back.
TEST_F(GroundVehiclesStartupTest, TheTanksTowTheirTrailersBehindThem) {
  constexpr int kOliveTrailer = 117, kSandTrailer = 118;
  UnitClass* west = Unit([](UnitClass* u) { return u->IsBattalion() && u->GetOwner() == kWest && u->GetUnitOrders() == GroundOrders::secure; });
  UnitClass* east = Unit([](UnitClass* u) { return u->IsBattalion() && u->GetOwner() == kEast && ClassName(*u) == "Armor battalion"; });
  ASSERT_NE(west, nullptr);
  ASSERT_NE(east, nullptr);
  StartCampaignAndSim();
  ASSERT_EQ(west->Deaggregate(nullptr), 1);
  ASSERT_EQ(east->Deaggregate(nullptr), 1);
  std::vector<GroundClass*> tanks = VehiclesOf(west);
  const size_t westTanks = tanks.size();
  for (GroundClass* tank : VehiclesOf(east)) tanks.push_back(tank);
  ASSERT_GT(westTanks, 0u);
  ASSERT_GT(tanks.size(), westTanks);
  for (size_t i = 0; i < tanks.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(tanks[i]->gndFlags & GroundClass::kTowed, 0u);
    auto* trailer = dynamic_cast<DrawableGroundVehicle*>(tanks[i]->towedObject);
    ASSERT_NE(trailer, nullptr);
    const auto* own = dynamic_cast<const DrawableObject*>(tanks[i]->Drawable());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(trailer->InDisplayList(), own->InDisplayList()) << "listed where the tank's own model is";
    EXPECT_FLOAT_EQ(trailer->Scale(), own->Scale());
    EXPECT_EQ(trailer->GetID(), i < westTanks ? kOliveTrailer : kSandTrailer);
  }
  GroundClass* lead = tanks.front();
  const auto moving = [](const GroundClass* tank) { return std::hypot(tank->XDelta(), tank->YDelta()) > std::sqrt(300.0f); };
  Frames(tanks, 1);
  for (GroundClass* tank : tanks) {
    if (moving(tank)) continue;
    const auto* trailer = dynamic_cast<DrawableGroundVehicle*>(tank->towedObject);
    EXPECT_NEAR(trailer->X(), tank->XPos() + 40.0, 1e-2);
    EXPECT_NEAR(trailer->Y(), tank->YPos(), 1e-2);
    EXPECT_NEAR(trailer->Heading(), tank->Yaw(), 1e-5f);
  }
  Frames(tanks, 20 * 60 * 5, [&] { return moving(lead); });
  ASSERT_TRUE(moving(lead)) << "the west's armour drives off";
  const auto* trailer = dynamic_cast<DrawableGroundVehicle*>(lead->towedObject);
  const float yaw = lead->Yaw();
  EXPECT_NEAR(trailer->X(), lead->XPos() - 20.0 * std::cos(yaw), 1e-2);
  EXPECT_NEAR(trailer->Y(), lead->YPos() - 20.0 * std::sin(yaw), 1e-2);
  EXPECT_NEAR(std::fabs(std::remainder(trailer->Heading() - yaw, 2.0f * 3.14159265f)), 3.14159265f, 1e-4f) << "facing back";
}

}  // namespace
