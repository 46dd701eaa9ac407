// The ground vehicle's gunnery: the gun matrix against scipy's rotation, the lead against numpy's
// straight-line intercept, the gun's gates (no muzzle speed, ceiling, range, shells at low
// aircraft), the fire timers after a lost target, the spacing of a unit's launches, the moving
// launcher, and the turret's panning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ExternalTool.h"
#include "GroundTestSupport.h"
#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundClass.h"
#include "sim/ground/GroundWeaponData.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kGunId = 1, kMissileId = 2;

std::vector<double> Numbers(const std::string& text) {
  std::vector<double> values;
  std::istringstream in(text);
  for (double v = 0.0; in >> v;) values.push_back(v);
  return values;
}

std::string Reference(const std::string& cases) {
  const std::string folder = ::testing::TempDir();
  // Each test process has its own file: ctest runs the gunnery tests side by side.
  const std::string path = folder + "/gunnery_cases_" + std::to_string(::getpid()) + ".txt";
  FILE* file = std::fopen(path.c_str(), "w");
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return {};
  std::fputs(cases.c_str(), file);
  std::fclose(file);
  const std::string output = testsupport::RunTool(std::string(SYSTEM_PYTHON " '" GUNNERY_REFERENCE "' < '") + path + "'");
  std::remove(path.c_str());
  return output;
}

class GroundGunneryTest : public GroundTest {
 protected:
  void SetUp() override {
    GroundTest::SetUp();
    SimDriver.motionOn = 1;
    saved_ = CurrentSimVehicleFactories();
    RegisterGroundFactory();
    savedAccuracy_ = g_fTracerAccuracyFactor, savedPanning_ = g_bFixTurratePanning, savedFrame_ = gMajorFrameSec;
    gMajorFrameSec = 0.05f;
    WeaponClassData& gunData = gClassTables.weapons[kGunId];
    gunData.Index = static_cast<int16_t>(gun);
    gunData.Flags = 0x20;     // tracers
    gunData.field45 = 0x63;   // 3328 ft/s
    gunData.Range = 10;       // 32,800 feet
    gunData.fields56[2] = 20; // ceiling 20,000 feet
    gunData.HitChance[0] = 40, gunData.HitChance[4] = 30;  // vehicles and low aircraft
    gunData.FireRate = 10;
    WeaponClassData& missileData = gClassTables.weapons[kMissileId];
    missileData.Index = static_cast<int16_t>(missileWeapon);
    missileData.Range = 10;
    missileData.fields56[2] = 0;  // a ground-attack missile
  }
  void TearDown() override {
    for (GroundClass* vehicle : vehicles_) vehicle->SetTarget(nullptr);
    for (SimTargetEntry* entry : entries_) entry->Release();
    g_fTracerAccuracyFactor = savedAccuracy_, g_bFixTurratePanning = savedPanning_, gMajorFrameSec = savedFrame_;
    SetSimVehicleFactories(saved_);
    GroundTest::TearDown();
  }

  // A tank at the origin carrying the weapon on hardpoint 0, selected.
  GroundClass* Armed(int weaponId, int count = 500) {
    SimInitData data;
    data.kind = SimInitData::vehicle;
    data.entityType = TypeOf(tank);
    data.shortValue = 2;
    auto* vehicle = dynamic_cast<GroundClass*>(CreateSimVehicle(&data));
    EXPECT_NE(vehicle, nullptr);
    vehicle->SetCountry(1);
    EXPECT_EQ(vuDatabase->SilentInsert(vehicle), 1);
    vehicle->Wake();
    vehicle->SetPosition(0.0, 0.0, 0.0);
    vehicle->SetDelta(0.0f, 0.0f, 0.0f);
    uint16_t ids[SMSBaseClass::kMaxHardpoints] = {};
    uint8_t counts[SMSBaseClass::kMaxHardpoints] = {};
    ids[0] = static_cast<uint16_t>(weaponId);
    counts[0] = static_cast<uint8_t>(count);
    gClassTables.vehicles[2].Weapon[0] = static_cast<int16_t>(weaponId);
    auto stores = std::make_unique<SMSBaseClass>(vehicle, ids, counts, false);
    stores->curHardpoint = 0;
    vehicle->sms = std::move(stores);
    vehicles_.push_back(vehicle);
    return vehicle;
  }
  GunClass* GunOf(GroundClass* vehicle) { return dynamic_cast<GunClass*>(vehicle->CurrentWeapon()); }
  // An aircraft at (x, y, z) flying at (vx, vy, vz), the vehicle's current target.
  KindVehicle* Aim(GroundClass* vehicle, float x, float y, float z, float vx = 0.0f, float vy = 0.0f, float vz = 0.0f,
                   Kind kind = Kind::aircraft) {
    KindVehicle* target = NewVehicle(kind, 2, kind == Kind::aircraft ? TypeOf(fighter) : TypeOf(tank));
    Place(target, x, y, z, 0.0f, 0.0f, 0.0f, vx, vy, vz);
    if (kind != Kind::aircraft) target->SetFlag(SimFlag::onGround);
    auto* entry = new SimTargetEntry(target);
    entry->Reference();
    entries_.push_back(entry);
    vehicle->SetTarget(entry);
    CalcGroundRelGeom(vehicle, entry);
    return target;
  }

  SimVehicleFactories saved_;
  std::vector<SimTargetEntry*> entries_;
  std::vector<GroundClass*> vehicles_;
  float savedAccuracy_ = 0.0f, savedFrame_ = 0.0f;
  bool savedPanning_ = true;
};

TEST_F(GroundGunneryTest, TheGunMatrixIsScipysRotation) {
  platform::Srand(7);
  std::string cases;
  std::vector<std::pair<float, float>> angles;
  for (int i = 0; i < 24; ++i) {
    const float a = (static_cast<float>(platform::Rand()) / 32767.0f * 2.0f - 1.0f) * kPi;
    const float e = static_cast<float>(platform::Rand()) / 32767.0f * 1.5f;
    angles.emplace_back(a, e);
    char line[96];
    std::snprintf(line, sizeof line, "matrix %.9f %.9f\n", static_cast<double>(a), static_cast<double>(e));
    cases += line;
  }
  const std::vector<double> expected = Numbers(Reference(cases));
  ASSERT_EQ(expected.size(), angles.size() * 9);
  for (size_t i = 0; i < angles.size(); ++i) {
    float m[3][3];
    GroundClass::GunMatrix(angles[i].first, angles[i].second, m);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(m[k / 3][k % 3], expected[i * 9 + static_cast<size_t>(k)], 1e-6) << i << " " << k;
  }
}

// Without spread the gun leads a crossing aircraft to where it flies in the rounds' time of
// flight, within a degree of the exact intercept.
TEST_F(GroundGunneryTest, TheGunLeadsTheTargetAsNumpysStraightLineIntercept) {
  g_fTracerAccuracyFactor = 0.0f;
  struct Case {
    float x, y, z, vx, vy, vz;
  };
  const std::vector<Case> cases = {{3000, 1000, -2000, 300, -400, 10}, {-2500, 4000, -6000, 500, 0, -20},
                                   {6000, -6000, -9000, -250, 250, 0}};
  std::string lines;
  std::vector<std::pair<float, float>> ours;
  for (const Case& c : cases) {
    GroundClass* vehicle = Armed(kGunId);
    Aim(vehicle, c.x, c.y, c.z, c.vx, c.vy, c.vz);
    vehicle->FireGun();
    const SimTargetLocalData& local = *vehicle->CurrentTarget()->LocalData();
    ours.emplace_back(local.az, local.el);
    const float muzzle = GunOf(vehicle)->initBulletVelocity;
    char line[160];
    // The aim point is taken four feet below the target: the muzzle's height on the vehicle.
    std::snprintf(line, sizeof line, "lead %f %f %f %f %f %f %f\n", c.x, c.y, c.z + 4.0f, c.vx, c.vy, c.vz,
                  static_cast<double>(muzzle));
    lines += line;
  }
  const std::vector<double> expected = Numbers(Reference(lines));
  ASSERT_EQ(expected.size(), cases.size() * 4);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_NEAR(ours[i].first, expected[i * 4], 1e-4) << i;
    EXPECT_NEAR(ours[i].second, expected[i * 4 + 1], 1e-4) << i;
    EXPECT_NEAR(ours[i].first, expected[i * 4 + 2], 0.0175) << i;
    EXPECT_NEAR(ours[i].second, expected[i * 4 + 3], 0.0175) << i;
  }
}

// The gun holds its fire at an aircraft it cannot reach, and a gun record without a muzzle speed
// never fires (its time of flight would divide by zero).
TEST_F(GroundGunneryTest, TheGunHoldsFireOutsideItsReach) {
  g_fTracerAccuracyFactor = 0.0f;
  struct Case {
    const char* what;
    int ceiling;
    float z, x;
    bool noMuzzleSpeed;
    int fires;
  };
  for (const Case& c : {Case{"within reach", 20, -3000, 2000, false, 1}, Case{"no muzzle speed", 20, -3000, 2000, true, 0},
                        Case{"no ceiling", 0, -3000, 2000, false, 0}, Case{"above the ceiling", 2, -3000, 2000, false, 0},
                        Case{"beyond the range", 20, -3000, 40000, false, 0}}) {
    gClassTables.weapons[kGunId].fields56[2] = static_cast<uint8_t>(c.ceiling);
    GroundClass* vehicle = Armed(kGunId);
    if (c.noMuzzleSpeed) GunOf(vehicle)->initBulletVelocity = 0.0f;
    Aim(vehicle, c.x, 0.0f, c.z);
    EXPECT_EQ(vehicle->FireGun(), c.fires) << c.what;
    EXPECT_EQ((vehicle->gndFlags & GroundClass::kGunFired) != 0, c.fires == 1) << c.what;
  }
}

TEST_F(GroundGunneryTest, AShellGunNeverFiresAtAnAircraftLessThan2000FeetAbove) {
  g_fTracerAccuracyFactor = 0.0f;
  gClassTables.weapons[kGunId].Flags = 0;  // shells
  struct Case {
    float height;
    int result;
  };
  for (const Case& c : {Case{1500.0f, GroundClass::kNothingFired}, Case{1995.0f, GroundClass::kNothingFired},
                        Case{2500.0f, GroundClass::kShellFired}, Case{8000.0f, GroundClass::kShellFired}}) {
    GroundClass* vehicle = Armed(kGunId);
    ASSERT_TRUE(GunOf(vehicle)->IsShellGun());
    Aim(vehicle, 3000.0f, 1000.0f, -c.height);
    gSoundLog = SoundLog{};
    const uint32_t sent = SentMessages();
    EXPECT_EQ(vehicle->Fire(), c.result) << c.height;
    const bool fired = c.result == GroundClass::kShellFired;
    EXPECT_EQ(GunOf(vehicle)->shellTarget != nullptr, fired) << c.height;
    // A shot opens a fire report (a weapon-fire message) and tells the target (a track message of
    // kind 11, which goes out about local targets too).
    EXPECT_EQ(SentMessages(), sent + (fired ? 2u : 0u)) << c.height;
    EXPECT_EQ(gSoundLog.CountEffect(103), fired ? 1 : 0) << c.height;
    GunOf(vehicle)->SetShellTarget(nullptr);
  }
}

// A vehicle that lost its target reschedules fire times long past, so that a new target is not
// shot at the moment it comes; recent times stay.
TEST_F(GroundGunneryTest, StaleFireTimesAreRescheduledWhileThereIsNoTarget) {
  GroundClass* vehicle = Armed(kGunId);
  GroundAIClass& ai = *vehicle->AI();
  gSimElapsedMs = 100000;
  const uint32_t now = gSimElapsedMs.load();
  struct Case {
    uint32_t ago;
    bool rescheduled;
  };
  for (const Case& c : {Case{5000, true}, Case{2001, true}, Case{2000, false}, Case{500, false}}) {
    ai.timers[GroundAIClass::kAirFireTime] = now - c.ago;
    ai.timers[GroundAIClass::kGroundFireTime] = now - c.ago;
    vehicle->SetTarget(nullptr);
    ai.FireControl();
    for (const auto& [timer, interval] : {std::pair{GroundAIClass::kAirFireTime, ai.AirFireInterval()},
                                          std::pair{GroundAIClass::kGroundFireTime, ai.GroundFireInterval()}}) {
      const uint32_t t = ai.timers[timer];
      if (c.rescheduled) {
        EXPECT_GE(t, now + interval / 2) << c.ago;
        EXPECT_LT(t, now + interval / 2 + interval) << c.ago;
      } else {
        EXPECT_EQ(t, now - c.ago) << c.ago;
      }
    }
  }
  // The rescheduled vehicle does not fire at a target that comes now.
  ai.timers[GroundAIClass::kAirFireTime] = now - 5000;
  ai.FireControl();
  Aim(vehicle, 3000.0f, 0.0f, -3000.0f);
  const uint32_t sent = SentMessages();
  ai.FireControl();
  EXPECT_EQ(SentMessages(), sent);
  EXPECT_EQ(vehicle->gndFlags & GroundClass::kGunFired, 0u);
}

// After a launch at a flight the unit waits (2R - R / (5 - skill)) / n before the next: two missiles
// at a flight of four are spaced by half that of one aircraft. A skill of 5 is held at 4.
TEST_F(GroundGunneryTest, LaunchesAreSpacedByTheRadarsIntervalOverTheFlight) {
  struct Case {
    uint32_t interval;
    int skill, vehicles;
    uint32_t delay;
  };
  for (const Case& c : {Case{30000, 2, 4, 25000}, Case{30000, 2, 1, 50000}, Case{12000, 0, 4, (24000 - 2400) / 2},
                        Case{0, 4, 4, 15000}, Case{30000, 5, 4, 15000}, Case{30000, -3, 8, (60000 - 6000) / 4}}) {
    EXPECT_EQ(MissileReadyDelay(c.interval, c.skill, c.vehicles), c.delay) << c.interval << " " << c.skill;
  }
}

// A land launcher on the move never launches; a ship may, and so may a land launcher standing.
TEST_F(GroundGunneryTest, AMovingLandLauncherNeverLaunches) {
  struct Case {
    bool ship;
    float speed;
    int launches;
  };
  for (const Case& c : {Case{false, 0.0f, 1}, Case{false, 5.0f, 0}, Case{true, 5.0f, 1}, Case{true, 0.0f, 1}}) {
    GroundClass* vehicle = Armed(kMissileId, 4);
    ASSERT_NE(vehicle->CurrentWeapon(), nullptr);
    ASSERT_TRUE(vehicle->CurrentWeapon()->IsMissile());
    if (c.ship) vehicle->gndFlags |= GroundClass::kSeaDomain;
    vehicle->SetDelta(c.speed, 0.0f, 0.0f);
    Aim(vehicle, 8000.0f, 2000.0f, 0.0f, 0.0f, 0.0f, 0.0f, Kind::ground);
    EXPECT_EQ(vehicle->CanFireMissile(), c.launches) << c.ship << " " << c.speed;
  }
}

// An aircraft must fly between the missile's floor and its ceiling; beyond the missile data's
// reference range the floor drops with the range, by up to a third, and without a reference range
// (0) the floor holds as it is.
TEST_F(GroundGunneryTest, TheMissilesFloorDropsBeyondItsReferenceRange) {
  gClassTables.weapons[kMissileId].fields56[2] = 30;  // ceiling 30,000 feet
  gClassTables.weapons[kMissileId].fields56[0] = 20;  // floor 640 feet
  MissileRangeData reach;
  reach.numAltBreakpoints = reach.numVelBreakpoints = reach.numAzBreakpoints = 1;
  reach.altBreakpoints = reach.velBreakpoints = reach.azBreakpoints = {0.0f};
  reach.table = {80000.0f};
  MissileAuxData aux;
  struct Case {
    bool withData;
    float referenceRange, floor, height;
    int launches;
  };
  // At 20,000 feet out: a reference range of 5,000 gives a third of the floor.
  for (const Case& c : {Case{false, 0.0f, 0.0f, 500.0f, 0}, Case{false, 0.0f, 0.0f, 800.0f, 1},
                        Case{true, 0.0f, 1000.0f, 500.0f, 0}, Case{true, 0.0f, 1000.0f, 1200.0f, 1},
                        Case{true, 5000.0f, 1000.0f, 500.0f, 1}, Case{true, 5000.0f, 1000.0f, 300.0f, 0},
                        Case{true, 40000.0f, 1000.0f, 500.0f, 0}, Case{true, 5000.0f, -1.0f, 150.0f, 0}, Case{true, 5000.0f, -1.0f, 300.0f, 1},
                        Case{true, 5000.0f, 1000.0f, 31000.0f, 0}}) {
    GroundClass* vehicle = Armed(kMissileId, 4);
    auto* missile = dynamic_cast<MissileClass*>(vehicle->CurrentWeapon());
    ASSERT_NE(missile, nullptr);
    missile->rangeData = &reach;
    aux.MinEngagementRange = c.referenceRange;
    aux.MinEngagementAlt = c.floor;
    missile->auxData = c.withData ? &aux : nullptr;
    Aim(vehicle, 20000.0f, 0.0f, -c.height);
    EXPECT_EQ(vehicle->CanFireMissile(), c.launches) << c.withData << " " << c.referenceRange << " " << c.floor << " " << c.height;
    missile->auxData = nullptr;
    missile->rangeData = nullptr;
  }
}

// The turret steps at 30 degrees a second; on reaching its aim it takes it, or, without the
// panning fix, snaps back to the hull's axis.
TEST_F(GroundGunneryTest, WithoutThePanningFixATurretReachingItsAimSnapsToZero) {
  struct Case {
    bool fix;
    float from, wanted, after;
  };
  const float step = 0.52359873f * 0.05f;
  for (const Case& c : {Case{true, 0.40f, 0.41f, 0.41f}, Case{false, 0.40f, 0.41f, 0.0f},
                        Case{true, 0.0f, 1.0f, step}, Case{false, 0.0f, 1.0f, step},
                        Case{false, 0.0f, -1.0f, -step}}) {
    g_bFixTurratePanning = c.fix;
    GroundClass* vehicle = Armed(kGunId);
    vehicle->gndFlags |= GroundClass::kTurret;
    Aim(vehicle, 3000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, Kind::ground);
    vehicle->SetDOF(0, c.from);
    vehicle->turretAzimuthCommand = c.wanted;
    vehicle->turretElevationCommand = 0.2f;
    vehicle->AimTurret();
    EXPECT_NEAR(vehicle->GetDOFValue(0), c.after, 1e-5) << c.fix << " " << c.wanted;
  }
}

// The vehicle's own frame runs the gunnery: its think step takes the unit leader's air target and
// its fire step, the air-fire time being due, fires the gun at it.
TEST_F(GroundGunneryTest, TheVehiclesFrameChoosesTheAirTargetAndFiresAtIt) {
  g_fTracerAccuracyFactor = 0.0f;
  GroundClass* vehicle = Armed(kGunId);
  ASSERT_NE(vehicle->Drawable(), nullptr);
  vehicle->SetCampaignObject(NewUnit());
  vehicle->gndFlags |= GroundClass::kLowAirWeapon;
  KindVehicle* aircraft = NewVehicle(Kind::aircraft, 2);
  Place(aircraft, 3000.0, 500.0, -3000.0, 0.0f, 0.0f, 0.0f, 0.0f, 300.0f, 0.0f);
  GroundAIClass& ai = *vehicle->AI();
  ai.SetAirTarget(new SimTargetEntry(aircraft));
  ai.timers[GroundAIClass::kAirFireTime] = gSimElapsedMs.load();
  const uint32_t sent = SentMessages();
  Frames(vehicle, 1);
  ASSERT_NE(vehicle->CurrentTarget(), nullptr);
  EXPECT_EQ(vehicle->CurrentTarget()->BaseData(), aircraft);
  EXPECT_NE(vehicle->gndFlags & GroundClass::kGunFired, 0u);
  EXPECT_EQ(SentMessages(), sent + 1);  // the burst's weapon-fire message
  // Tracers come again within I/40 + I/20 of the air interval.
  const uint32_t interval = ai.AirFireInterval();
  EXPECT_LE(ai.timers[GroundAIClass::kAirFireTime], gSimElapsedMs.load() + interval / 40 + interval / 20);
  ai.ClearTargets();
}

}  // namespace
}  // namespace simtest
