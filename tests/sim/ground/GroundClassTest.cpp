// The ground vehicle: its start values (hit points, the first leg's speed, the flags), the frame on
// the owning machine (think, move, the radar's reports by skill), the smoke, the explosion and
// wreck made once, the turret at rest, and the dust of a moving vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "GroundTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/teams/Team.h"
#include "campaign/map/WayPoint.h"
#include "platform/Rand.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimTarget.h"
#include "sim/ground/GroundClass.h"
#include "sim/ground/GroundTowedObject.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kExplosion = 54, kWreckFire = 66, kGroundFire = 104, kSmoke = 92, kDust = 79;
enum GroundTestClass : int { radarUnit = vehicleTestEnd, ship, towedLoad, alternateTowedLoad, groundTestEnd };
constexpr int kTowedModel = 117, kAlternateTowedModel = 118;

// A campaign unit of an air-defence battalion's classification (subtype 1) whose radar the test
// sets; also the target the radar sees.
class RadarUnit : public CampBaseClass {
 public:
  explicit RadarUnit(uint16_t type) : CampBaseClass(type) {}
  void Wake() override {}
  void Sleep() override {}
  int GetRadarMode() const override { return radarMode; }
  int radarMode = 1;
};

class GroundClassTest : public GroundTest {
 protected:
  void SetUp() override {
    GroundTest::SetUp();
    gClassTables.entries.push_back(gamelayer::MakeEntry(radarUnit, {3, 6, 1, 1, 1}));
    gClassTables.entries.push_back(gamelayer::MakeEntry(ship, {4, 7, 1, 1, 1}));
    gClassTables.entries[static_cast<size_t>(ship)].dataType = ClassDataKind::vehicle;
    gClassTables.entries[static_cast<size_t>(ship)].dataPtr = &gClassTables.vehicles[2];
    gClassTables.entries.push_back(gamelayer::MakeEntry(towedLoad, {3, 5, 1, 1, 1}));
    gClassTables.entries.push_back(gamelayer::MakeEntry(alternateTowedLoad, {3, 5, 1, 1, 2}));
    gClassTables.entries[static_cast<size_t>(towedLoad)].visType[0] = kTowedModel;
    gClassTables.entries[static_cast<size_t>(alternateTowedLoad)].visType[0] = kAlternateTowedModel;
    SimDriver.motionOn = 1;
    saved_ = CurrentSimVehicleFactories();
    RegisterGroundFactory();
  }
  void TearDown() override {
    SetSimVehicleFactories(saved_);
    GroundTest::TearDown();
  }

  SimInitData StartData(float x, float y, float heading = 0.0f) const {
    SimInitData data;
    data.kind = SimInitData::vehicle;
    data.entityType = TypeOf(tank);
    data.x = x, data.y = y;
    data.heading = heading;
    data.shortValue = 2;
    return data;
  }
  // A tank made by the sim object factory from the data, in the database and awake.
  GroundClass* Make(const SimInitData& data) {
    auto* vehicle = dynamic_cast<GroundClass*>(CreateSimVehicle(&data));
    EXPECT_NE(vehicle, nullptr);
    if (vehicle == nullptr) return nullptr;
    vehicle->SetCountry(1);
    EXPECT_EQ(vuDatabase->SilentInsert(vehicle), 1);
    vehicle->Wake();
    return vehicle;
  }
  SimVehicleFactories saved_;
  static WayPointClass* Waypoint(float x, float y, uint32_t arrival) {
    auto* point = new WayPointClass;
    point->SetLocation(x, y, 0.0f);
    point->SetWPArrive(arrival);
    return point;
  }
};

TEST_F(GroundClassTest, TheFactoryMakesGroundVehiclesWithTheirTimers) {
  GroundClass* tank = Make(StartData(100.0f, 200.0f, 0.5f));
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(tank->AI(), nullptr);
  EXPECT_EQ(tank->thinkInterval, 2000u);
  EXPECT_EQ(tank->planInterval, 6000u);
  EXPECT_NE(tank->gndFlags & GroundClass::kReady, 0u);
  EXPECT_NE(tank->gndFlags & GroundClass::kHasRadar, 0u);  // the tank's class has a radar type
  EXPECT_EQ(tank->gndFlags & GroundClass::kSeaDomain, 0u);
  EXPECT_TRUE(tank->OnGround());
  EXPECT_FLOAT_EQ(tank->Yaw(), 0.5f);
  EXPECT_EQ(tank->AI()->moveMode, 15);
  EXPECT_EQ(tank->AI()->skill, 2);
  EXPECT_EQ(tank->AI()->formation, 4);  // no campaign unit
  EXPECT_NE(tank->GetSMS(), nullptr);
}

TEST_F(GroundClassTest, AClassWithoutHitPointsGetsAHundred) {
  gClassTables.vehicles[2].HitPoints = 0;
  GroundClass* tank = Make(StartData(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(tank->MaxStrength(), 100.0f);
  gClassTables.vehicles[2].HitPoints = 300;
  EXPECT_FLOAT_EQ(Make(StartData(0.0f, 0.0f))->MaxStrength(), 300.0f);
}

// The first leg's speed is its distance over the time to the current waypoint's arrival; an
// arrival less than a second away, or already past, starts the vehicle standing.
TEST_F(GroundClassTest, TheFirstLegsSpeedComesFromTheArrivalTime) {
  struct Case {
    int64_t arrivalFromNow;
    float speed;
  };
  for (const Case& c : {Case{10000, 100.0f}, Case{999, 0.0f}, Case{0, 0.0f}, Case{-5000, 0.0f}}) {
    SimInitData data = StartData(0.0f, 0.0f);
    const auto now = static_cast<int64_t>(gSimElapsedMs.load());
    WayPointClass* first = Waypoint(0.0f, 0.0f, static_cast<uint32_t>(now - 60000));
    first->SetNextWP(Waypoint(0.0f, 1000.0f, static_cast<uint32_t>(now + c.arrivalFromNow)));
    data.waypoints = first;
    data.waypointsToSkip = 1;
    GroundClass* tank = Make(data);
    ASSERT_EQ(tank->AI()->canMove, 1);
    EXPECT_FLOAT_EQ(tank->Yaw(), kPi / 2.0f) << c.arrivalFromNow;
    EXPECT_NEAR(tank->GetVt(), c.speed, 1e-3) << c.arrivalFromNow;
    EXPECT_NEAR(tank->GetKias(), c.speed * 0.592474f, 1e-3) << c.arrivalFromNow;
    EXPECT_NEAR(tank->YDelta(), c.speed, 1e-3) << c.arrivalFromNow;
    EXPECT_NEAR(tank->XDelta(), 0.0f, 1e-3) << c.arrivalFromNow;
    EXPECT_EQ(tank->curWaypoint, first->GetNextWP());
  }
}

// A vehicle the campaign placed on a site point stands there holding its heading, waypoints or
// not; its next frames leave it where it is, facing as it was placed.
TEST_F(GroundClassTest, AVehicleOnASitePointStandsHoldingItsHeading) {
  SimInitData data = StartData(500.0f, 700.0f, 1.0f);
  const auto now = gSimElapsedMs.load();
  WayPointClass* first = Waypoint(500.0f, 700.0f, now - 60000);
  first->SetNextWP(Waypoint(500.0f, 20000.0f, now + 60000));
  data.waypoints = first;
  data.waypointsToSkip = 1;
  data.sitePoint = 3;
  GroundClass* launcher = Make(data);
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->AI()->canMove, 0);
  EXPECT_NE(launcher->AI()->moveFlags & GroundAIClass::kHoldHeading, 0);
  EXPECT_FLOAT_EQ(launcher->GetVt(), 0.0f);
  EXPECT_EQ(launcher->curWaypoint, nullptr);
  launcher->AI()->desiredX = 20000.0f;
  launcher->AI()->cruiseSpeed = 30.0f;
  Frames(launcher, 200);
  EXPECT_NEAR(launcher->XPos(), 500.0, 1e-3);
  EXPECT_NEAR(launcher->YPos(), 700.0, 1e-3);
  EXPECT_FLOAT_EQ(launcher->Yaw(), 1.0f);

  data.sitePoint = 0;
  data.waypoints = Waypoint(500.0f, 700.0f, now - 60000);
  data.waypoints->SetNextWP(Waypoint(500.0f, 20000.0f, now + 60000));
  EXPECT_EQ(Make(data)->AI()->canMove, 1) << "off the site points it drives its route";
}

// The explosion: once, with a wreck and its fires half the time, the explosion lower without one.
TEST_F(GroundClassTest, TheExplosionAndWreckAreMadeOnce) {
  ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(tank)];
  entry.visType[3] = 555;
  bool sawWreck = false, sawPlain = false;
  for (uint32_t seed = 1; seed < 40 && !(sawWreck && sawPlain); ++seed) {
    GroundClass* vehicle = Make(StartData(0.0f, 0.0f));
    gSoundLog = SoundLog{};
    platform::Srand(seed);
    vehicle->SetExploding(true);
    Frames(vehicle, 1);
    Frames(vehicle, 3);  // dead now: nothing more
    EXPECT_TRUE(vehicle->IsDead());
    ASSERT_EQ(gSoundLog.CountEffect(kExplosion), 1);
    const bool wreck = gSoundLog.CountEffect(kWreckFire) == 1;
    EXPECT_EQ(gSoundLog.CountEffect(kGroundFire), wreck ? 1 : 0);
    for (const SimSfxRequest& effect : gSoundLog.effects) {
      if (effect.kind == kExplosion) {
        EXPECT_FLOAT_EQ(effect.z, wreck ? -20.0f : -30.0f);
        EXPECT_FLOAT_EQ(effect.timeToLive, 1.5f);
      }
      if (effect.kind == kWreckFire) {
        EXPECT_EQ(effect.model, 555);
        EXPECT_GE(effect.timeToLive, 15.0f);
        EXPECT_LE(effect.timeToLive, 75.0f);
      }
    }
    (wreck ? sawWreck : sawPlain) = true;
  }
  EXPECT_TRUE(sawWreck);
  EXPECT_TRUE(sawPlain);
}

// Below half strength the vehicle smokes, more often the faster it goes; at full strength never.
TEST_F(GroundClassTest, ADamagedVehicleSmokes) {
  GroundClass* vehicle = Make(StartData(0.0f, 0.0f));
  Frames(vehicle, 100);
  EXPECT_EQ(gSoundLog.CountEffect(kSmoke), 0);
  vehicle->SetStrength(vehicle->MaxStrength() * 0.4f, vehicle->MaxStrength());
  Frames(vehicle, 100);  // 5 s standing: one puff every 1.5 s
  EXPECT_GE(gSoundLog.CountEffect(kSmoke), 3);
  EXPECT_LE(gSoundLog.CountEffect(kSmoke), 4);
  for (const SimSfxRequest& effect : gSoundLog.effects) {
    if (effect.kind != kSmoke) continue;
    EXPECT_FLOAT_EQ(effect.z, -10.0f);
    EXPECT_FLOAT_EQ(effect.timeToLive, 3.5f);
    EXPECT_FLOAT_EQ(effect.scale, 4.5f);
    EXPECT_LE(std::fabs(effect.dx), 20.0f);
  }
}

// Without a target the turret comes back to rest: elevation at 15 degrees a second (to 60 degrees
// on a turret vehicle, else 0), azimuth to 0 at 30 degrees a second.
TEST_F(GroundClassTest, TheTurretReturnsToRestAtItsRates) {
  GroundClass* vehicle = Make(StartData(0.0f, 0.0f));
  ASSERT_GE(vehicle->DOFCount(), 3);
  const float degree = kPi / 180.0f;
  vehicle->SetDOF(0, 90.0f * degree);
  vehicle->SetDOF(1, 30.0f * degree);
  Frames(vehicle, 20);  // 1 s
  EXPECT_NEAR(vehicle->GetDOFValue(0), 60.0f * degree, 1e-3);
  EXPECT_NEAR(vehicle->GetDOFValue(1), 15.0f * degree, 1e-3);
  EXPECT_FLOAT_EQ(vehicle->GetDOFValue(2), vehicle->GetDOFValue(1));
  Frames(vehicle, 60);
  EXPECT_NEAR(vehicle->GetDOFValue(0), 0.0f, 1e-4);
  EXPECT_NEAR(vehicle->GetDOFValue(1), 0.0f, 1e-4);
  // A turret vehicle rests at 60 degrees; from -170 degrees the azimuth turns back the short way.
  vehicle->gndFlags |= GroundClass::kTurret;
  vehicle->SetDOF(0, -170.0f * degree);
  Frames(vehicle, 20);
  EXPECT_NEAR(vehicle->GetDOFValue(1), 15.0f * degree, 1e-3);
  EXPECT_NEAR(vehicle->GetDOFValue(0), -140.0f * degree, 1e-3);
  Frames(vehicle, 100);
  EXPECT_NEAR(vehicle->GetDOFValue(1), 60.0f * degree, 1e-3);
}

// The radar sweeps every 5 - skill seconds; a radar vehicle of an air-defence battalion reports its
// target to the campaign (spotted) only above skill 2.
TEST_F(GroundClassTest, OnlyASkilledRadarVehicleReportsItsTarget) {
  for (int skill : {1, 2, 3, 4}) {
    auto* unit = new RadarUnit(TypeOf(radarUnit));
    auto* target = new RadarUnit(TypeOf(radarUnit));
    ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
    ASSERT_EQ(vuDatabase->SilentInsert(target), 1);
    SimInitData data = StartData(0.0f, 0.0f);
    data.shortValue = static_cast<int16_t>(skill);
    data.campaignUnit = unit;
    GroundClass* vehicle = Make(data);
    vehicle->SetTarget(new SimTargetEntry(target));
    const uint32_t start = gSimElapsedMs.load();
    Frames(vehicle, 1);
    EXPECT_EQ(vehicle->nextRadarTime, start + 50 + 5000u - 1000u * static_cast<uint32_t>(skill)) << skill;
    EXPECT_EQ(target->GetSpotted() != 0, skill > 2) << skill;
    vehicle->ClearTarget();
  }
}

// The vehicle keeps to the terrain under it as it drives.
TEST_F(GroundClassTest, ItDrivesOnTheGround) {
  gHookLog.ground = -400.0f;
  GroundClass* vehicle = Make(StartData(0.0f, 0.0f));
  vehicle->AI()->desiredX = 5000.0f;
  vehicle->AI()->cruiseSpeed = 30.0f;
  Frames(vehicle, 20);
  EXPECT_FLOAT_EQ(static_cast<float>(vehicle->ZPos()), -400.0f);
  gHookLog.ground = -650.0f;
  Frames(vehicle, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(vehicle->ZPos()), -650.0f);
  EXPECT_GT(vehicle->XPos(), 20.0);
}

// While the unit's radar acquires (5) or guides (6) its leader is parked; then it drives again.
TEST_F(GroundClassTest, TheLeaderHoldsWhileItsUnitsRadarAcquiresOrGuides) {
  auto* unit = new RadarUnit(TypeOf(radarUnit));
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  SimInitData data = StartData(0.0f, 0.0f);
  data.campaignUnit = unit;
  GroundClass* vehicle = Make(data);
  GroundAIClass& ai = *vehicle->AI();
  const int canMove = ai.canMove;
  ASSERT_NE(canMove, 0);
  ai.desiredX = 5000.0f;
  ai.cruiseSpeed = 30.0f;
  for (int state : {5, 6}) {
    unit->radarMode = state;
    Frames(vehicle, 2);
    EXPECT_EQ(ai.canMove, 0) << state;
    EXPECT_EQ(ai.canMoveSaved, canMove) << state;
    EXPECT_EQ(vehicle->XDelta(), 0.0f) << state;
  }
  unit->radarMode = 4;
  Frames(vehicle, 40);
  EXPECT_EQ(ai.canMove, canMove);
  EXPECT_EQ(ai.canMoveSaved, -1);
  EXPECT_GT(vehicle->XDelta(), 0.0f);
}

// A moving battalion vehicle raises dust and plays its class's engine sound; standing, neither.
TEST_F(GroundClassTest, AMovingVehicleRaisesDust) {
  gClassTables.vehicles[2].EngineSound = 33;
  GroundClass* vehicle = Make(StartData(0.0f, 0.0f));
  GroundAIClass& ai = *vehicle->AI();
  Frames(vehicle, 40);
  EXPECT_EQ(gSoundLog.CountEffect(kDust), 0);
  EXPECT_FALSE(gSoundLog.Played(33, 33));
  ai.desiredX = 20000.0f;
  ai.cruiseSpeed = 30.0f;
  Frames(vehicle, 400);
  EXPECT_GT(vehicle->XPos(), 500.0);
  EXPECT_GT(gSoundLog.CountEffect(kDust), 10);
  EXPECT_TRUE(gSoundLog.Played(33, 33));
  for (const SimSfxRequest& effect : gSoundLog.effects) {
    if (effect.kind != kDust) continue;
    EXPECT_FLOAT_EQ(effect.dz, -20.0f);
    EXPECT_FLOAT_EQ(effect.scale, 8.5f);
  }
}

// A sea vehicle is flagged so, and under way it leaves a wake instead of dust.
TEST_F(GroundClassTest, AShipUnderWayLeavesAWake) {
  SimInitData data = StartData(0.0f, 0.0f);
  data.entityType = TypeOf(ship);
  GroundClass* frigate = Make(data);
  ASSERT_NE(frigate, nullptr);
  EXPECT_NE(frigate->gndFlags & GroundClass::kSeaDomain, 0u);
  frigate->AI()->desiredX = 20000.0f;
  frigate->AI()->cruiseSpeed = 30.0f;
  Frames(frigate, 400);
  int wakes = 0;
  for (const SimSfxRequest& effect : gSoundLog.effects) {
    EXPECT_NE(effect.scale, 8.5f);  // no dust at sea
    if (effect.kind == kDust && effect.scale == 5.5f) ++wakes;
  }
  EXPECT_GT(wakes, 10);
  EXPECT_EQ(Make(StartData(0.0f, 0.0f))->gndFlags & GroundClass::kSeaDomain, 0u);
}

// A hit marks the vehicle's last-hit time; a hit from the air marks its unit leader's too.
TEST_F(GroundClassTest, AHitMarksTheVehicleAndFromTheAirItsLeader) {
  auto* unit = new RadarUnit(TypeOf(radarUnit));
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  unit->SetComponentList(new VuLinkedList("components"));
  SimInitData data = StartData(0.0f, 0.0f);
  data.campaignUnit = unit;
  GroundClass* leader = Make(data);
  unit->GetComponentList()->Insert(leader);
  data.indexInSlot = 1;
  GroundClass* follower = Make(data);
  unit->GetComponentList()->Insert(follower);
  ASSERT_EQ(follower->AI()->battalionLead, leader->AI());
  KindVehicle* tank = NewTank(500.0f, 0.0f);
  tank->SetFlag(SimFlag::onGround);
  KindVehicle* fighter = NewVehicle(Kind::aircraft);

  gSimElapsedMs += 1000;
  follower->ApplyDamage(*Damage(follower, tank, PenetrationDam, 1.0f, 0.0f));
  EXPECT_EQ(follower->lastHitTime, gSimElapsedMs.load());
  EXPECT_EQ(leader->lastHitTime, 0u);
  gSimElapsedMs += 1000;
  follower->ApplyDamage(*Damage(follower, fighter, PenetrationDam, 1.0f, 0.0f));
  EXPECT_EQ(follower->lastHitTime, gSimElapsedMs.load());
  EXPECT_EQ(leader->lastHitTime, gSimElapsedMs.load());
  unit->GetComponentList()->Remove(leader);
  unit->GetComponentList()->Remove(follower);
}

// The debug labels g_nShowDebugLabels selects: strength and campaign id (bit 24), the radar's
// state and target (bit 2).
TEST_F(GroundClassTest, TheDebugLabels) {
  GroundClass* vehicle = Make(StartData(0.0f, 0.0f));
  struct Case {
    int mask;
    const char* label;
  };
  for (const Case& c : {Case{1 << 24, ", 100.0 CampID: 0"}, Case{1 << 2, " Detect OFF Not Emitting  0.00 (No target)"}}) {
    g_nShowDebugLabels = c.mask;
    Frames(vehicle, 1);
    EXPECT_STREQ(DrawableOf(vehicle)->Label(), c.label) << c.mask;
  }
  g_nShowDebugLabels = 0;
}

// Without debug labels a standing vehicle's label is blanked and a moving one's shown again, by
// the label mode's threshold on its speed fraction.
TEST_F(GroundClassTest, TheLabelFollowsTheMotion) {
  GroundClass* vehicle = Make(StartData(0.0f, 0.0f));
  GroundAIClass& ai = *vehicle->AI();
  DrawableOf(vehicle)->SetLabel("Tank");
  ai.labelMode = 0x2;  // shown above half speed
  Frames(vehicle, 1);
  EXPECT_STREQ(DrawableOf(vehicle)->Label(), "");
  ai.desiredX = 20000.0f;
  ai.cruiseSpeed = 30.0f;  // 0.82 of the tank's top speed
  Frames(vehicle, 100);
  EXPECT_STREQ(DrawableOf(vehicle)->Label(), "Tank");
  ai.labelMode = 0;  // shown above 1.1: never while driving
  Frames(vehicle, 1);
  EXPECT_STREQ(DrawableOf(vehicle)->Label(), "");
  ai.labelMode = 15;  // left alone
  DrawableOf(vehicle)->SetLabel("Kept");
  Frames(vehicle, 1);
  EXPECT_STREQ(DrawableOf(vehicle)->Label(), "Kept");
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// What the display was asked for the towed load.
struct TowedModel {
  int visualId = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f, heading = 0.0f;
  int places = 0;
  bool removed = false;
  SimBaseClass* vehicle = nullptr;
  InertSimDrawable model;
};
std::vector<std::unique_ptr<TowedModel>> gTowedModels;

TowedModel* TowedOf(SimDrawable* model) {
  for (auto& made : gTowedModels) {
    if (&made->model == model) return made.get();
  }
  return nullptr;
}

class GroundTowedObjectTest : public GroundClassTest {
 protected:
  void SetUp() override {
    GroundClassTest::SetUp();
    savedHooks_ = CurrentGroundTowedObjectHooks();
    GroundTowedObjectHooks hooks;
    hooks.make = [](SimBaseClass* vehicle, int visualId, const float at[3], float heading) -> SimDrawable* {
      auto made = std::make_unique<TowedModel>();
      made->visualId = visualId, made->vehicle = vehicle;
      made->x = at[0], made->y = at[1], made->z = at[2], made->heading = heading;
      gTowedModels.push_back(std::move(made));
      return &gTowedModels.back()->model;
    };
    hooks.place = [](SimBaseClass*, SimDrawable* model, const float at[3], float heading) {
      TowedModel* towed = TowedOf(model);
      towed->x = at[0], towed->y = at[1], towed->z = at[2], towed->heading = heading;
      ++towed->places;
    };
    hooks.remove = [](SimDrawable* model) { TowedOf(model)->removed = true; };
    SetGroundTowedObjectHooks(hooks);
    gClassTables.vehicles[2].FlagsWord = 0x8000;
    savedTeam_ = TeamInfo[1];
  }
  void TearDown() override {
    TeamInfo[1] = savedTeam_;
    SetGroundTowedObjectHooks(savedHooks_);
    GroundClassTest::TearDown();
    gTowedModels.clear();
  }
  GroundTowedObjectHooks savedHooks_;
  TeamClass* savedTeam_ = nullptr;
};

// A vehicle whose class flags say it tows gets its load when it wakes, of the class of its team's
// equipment set, 20 ft behind it facing the other way.
TEST_F(GroundTowedObjectTest, AWakingVehicleMakesItsLoadBehindItByItsTeamsEquipment) {
  struct Case {
    int equipment;  // -1: no team record
    int model;
  };
  for (const Case& c : {Case{-1, kTowedModel}, Case{0, kTowedModel}, Case{3, kAlternateTowedModel},
                        Case{4, kTowedModel}, Case{5, kAlternateTowedModel}}) {
    SCOPED_TRACE(c.equipment);
    TeamClass team(0, 1);
    team.Data().equipment = static_cast<uint8_t>(std::max(c.equipment, 0));
    TeamInfo[1] = c.equipment >= 0 ? &team : nullptr;
    gTowedModels.clear();
    GroundClass* tank = Make(StartData(1000.0f, 2000.0f, kPi / 2.0f));
    ASSERT_NE(tank, nullptr);
    EXPECT_NE(tank->gndFlags & GroundClass::kTowed, 0u);
    ASSERT_EQ(gTowedModels.size(), 1u);
    const TowedModel& towed = *gTowedModels.front();
    EXPECT_EQ(tank->towedObject, &towed.model);
    EXPECT_EQ(towed.visualId, c.model);
    EXPECT_EQ(towed.vehicle, tank);
    EXPECT_NEAR(towed.x, 1000.0f, 1e-3f);
    EXPECT_NEAR(towed.y, 1980.0f, 1e-3f);
    EXPECT_NEAR(towed.heading, -kPi / 2.0f, 1e-5f);
    tank->Sleep();
  }
  TeamInfo[1] = savedTeam_;
  gTowedModels.clear();
  gClassTables.vehicles[2].FlagsWord = 0;
  GroundClass* plain = Make(StartData(0.0f, 0.0f));
  EXPECT_EQ(plain->gndFlags & GroundClass::kTowed, 0u);
  EXPECT_EQ(plain->towedObject, nullptr);
  EXPECT_TRUE(gTowedModels.empty());
}

// Standing, the load is set down 40 ft north of the vehicle facing its way (switch 0 = 1); driving,
// it follows 20 ft behind facing backwards (switch 0 = 2); asleep, it leaves the display.
TEST_F(GroundTowedObjectTest, TheLoadStandsBesideTheVehicleFollowsItDrivingAndLeavesWithIt) {
  const float heading = kPi / 6.0f;
  GroundClass* tank = Make(StartData(500.0f, 700.0f, heading));
  ASSERT_EQ(gTowedModels.size(), 1u);
  TowedModel& towed = *gTowedModels.front();
  Frames(tank, 2);
  EXPECT_EQ(towed.places, 2);
  EXPECT_NEAR(towed.x, tank->XPos() + 40.0, 1e-3);
  EXPECT_NEAR(towed.y, tank->YPos(), 1e-3);
  EXPECT_FLOAT_EQ(towed.z, 0.0f);
  EXPECT_NEAR(towed.heading, tank->Yaw(), 1e-5f);
  EXPECT_EQ(tank->GetSwitch(0), 1u);

  tank->AI()->desiredX = 20000.0f;
  tank->AI()->desiredY = 700.0f;
  tank->AI()->cruiseSpeed = 30.0f;
  Frames(tank, 100);
  ASSERT_GT(std::hypot(tank->XDelta(), tank->YDelta()), std::sqrt(300.0f));
  const float yaw = tank->Yaw();
  EXPECT_NEAR(towed.x, tank->XPos() - 20.0 * std::cos(yaw), 1e-2);
  EXPECT_NEAR(towed.y, tank->YPos() - 20.0 * std::sin(yaw), 1e-2);
  EXPECT_NEAR(std::fabs(std::remainder(towed.heading - yaw, 2.0f * kPi)), kPi, 1e-4f);
  EXPECT_EQ(tank->GetSwitch(0), 2u);

  EXPECT_FALSE(towed.removed);
  tank->Sleep();
  EXPECT_TRUE(towed.removed);
  EXPECT_EQ(tank->towedObject, nullptr);
}

}  // namespace
}  // namespace simtest
