// A SAM launcher engages an aircraft crossing at 10,000 feet, its own frame driving it: the unit's
// radar mode steps as the radar tracks the aircraft and turns the radar's emission on, the
// launches are spaced by the unit leader's ready time and the 3 s after it, and no missile leaves
// while the ready flag is clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GroundTestSupport.h"
#include "campaign/entities/CampBase.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundClass.h"
#include "sim/ground/GroundWeaponData.h"
#include "sim/sensors/Radar.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

enum SamRunClass : int { samSite = vehicleTestEnd, samRunEnd };
constexpr int kMissileId = 2;
constexpr float kFrame = 0.05f;

// The site's radar: it tracks what it is given while the target lies within 60,000 feet.
class FakeRadar : public RadarClass {
 public:
  explicit FakeRadar(SimMoverClass* platform) : RadarClass(0, platform) {}
  SimTargetEntry* Exec(SimTargetEntry*) override {
    if (lockedTarget != nullptr && lockedTarget->LocalData() != nullptr) {
      SimTargetLocalData& local = *lockedTarget->LocalData();
      local.sensorState[kRadar] = local.range < 60000.0f ? 2 : 0;
    }
    return lockedTarget;
  }
  void SetEmitting(int on) override { emitting = on; }
  int emitting = -1;
};

// The SAM unit: its radar steps one mode up (2 search .. 6 guide) at each choice that tracks the
// target, and falls to 0 without a track.
class SamUnit : public CampBaseClass {
 public:
  explicit SamUnit(uint16_t type) : CampBaseClass(type) {}
  void Wake() override {}
  void Sleep() override {}
  int GetRadarMode() const override { return mode; }
  int StepRadar(int tracked, int detected, float) override {
    mode = tracked != 0 && detected != 0 ? std::clamp(mode + 1, 2, 6) : 0;
    modes.push_back(mode);
    return mode;
  }
  int mode = 0;
  std::vector<int> modes;
};

class GroundSamRunTest : public GroundTest {
 protected:
  void SetUp() override {
    GroundTest::SetUp();
    gClassTables.entries.push_back(gamelayer::MakeEntry(samSite, {3, 6, 1, 8, 1}));
    SimDriver.motionOn = 1;
    saved_ = CurrentSimVehicleFactories();
    RegisterGroundFactory();
    savedFrame_ = gMajorFrameSec;
    gMajorFrameSec = kFrame;
    WeaponClassData& missile = gClassTables.weapons[kMissileId];
    missile.Index = static_cast<int16_t>(missileWeapon);
    missile.Range = 20;        // 65,600 feet
    missile.fields56[0] = 10;  // floor 320 feet
    missile.fields56[2] = 30;  // ceiling 30,000 feet
    missile.HitChance[4] = missile.HitChance[5] = 70;
    missile.FireRate = 1;
    range_.numAltBreakpoints = range_.numVelBreakpoints = range_.numAzBreakpoints = 1;
    range_.altBreakpoints = range_.velBreakpoints = range_.azBreakpoints = {0.0f};
    range_.table = {80000.0f};
  }
  void TearDown() override {
    gMajorFrameSec = savedFrame_;
    SetSimVehicleFactories(saved_);
    GroundTest::TearDown();
  }
  SimVehicleFactories saved_;
  float savedFrame_ = 0.0f;
  MissileRangeData range_;
};

TEST_F(GroundSamRunTest, TheLauncherEngagesACrossingAircraftAtItsPace) {
  auto* unit = new SamUnit(TypeOf(samSite));
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  gClassTables.vehicles[2].Weapon[0] = 0;
  gClassTables.vehicles[2].Weapon[1] = kMissileId;
  gClassTables.vehicles[2].RackMask = 0x2;
  SimInitData data;
  data.kind = SimInitData::vehicle;
  data.entityType = TypeOf(tank);
  data.shortValue = 2;
  data.campaignUnit = unit;
  auto* site = dynamic_cast<GroundClass*>(CreateSimVehicle(&data));
  ASSERT_NE(site, nullptr);
  site->SetCountry(1);
  ASSERT_EQ(vuDatabase->SilentInsert(site), 1);
  site->Wake();
  site->SetPosition(0.0, 0.0, 0.0);
  uint16_t ids[SMSBaseClass::kMaxHardpoints] = {0, kMissileId};
  uint8_t counts[SMSBaseClass::kMaxHardpoints] = {0, 4};
  auto stores = std::make_unique<SMSBaseClass>(site, ids, counts, false);
  for (SimWeapon* w = stores->Hardpoint(1)->weapons; w != nullptr; w = w->nextOnStation) {
    ASSERT_TRUE(w->IsMissile());
    static_cast<MissileClass*>(w)->rangeData = &range_;
  }
  const WeaponStation& station = *stores->Hardpoint(1);
  site->sms = std::move(stores);
  site->gndFlags |= GroundClass::kHasRadar | GroundClass::kLowAirWeapon;
  site->SetSensorSlots(1);
  site->SetSensor(0, std::make_unique<FakeRadar>(site));
  auto* radar = static_cast<FakeRadar*>(site->Sensor(0));

  KindVehicle* aircraft = NewVehicle(Kind::aircraft, 2);
  GroundAIClass& ai = *site->AI();
  ai.SetAirTarget(new SimTargetEntry(aircraft));

  std::vector<uint32_t> launches;
  const uint32_t start = gSimElapsedMs.load();
  bool launchedWhileNotReady = false;
  for (int frame = 0; frame < 2400; ++frame) {  // 120 s
    const float t = static_cast<float>(frame) * kFrame;
    Place(aircraft, 20000.0, -18000.0 + 300.0 * t, -10000.0, 1.5708f, 0.0f, 0.0f, 0.0f, 300.0f, 0.0f);
    const bool ready = (site->gndFlags & GroundClass::kReady) != 0 || static_cast<int32_t>(gSimElapsedMs.load() + 50 - site->readyTime) >= 0;
    const int before = station.weaponCount;
    Frames(site, 1);
    if (station.weaponCount < before) {
      launches.push_back(gSimElapsedMs.load());
      if (!ready) launchedWhileNotReady = true;
    }
  }
  ASSERT_GE(launches.size(), 2u) << "launches over 120 s";
  EXPECT_FALSE(launchedWhileNotReady);
  // The radar climbed through the search steps to guidance while it tracked, emitting.
  ASSERT_GE(unit->modes.size(), 5u);
  EXPECT_EQ(std::vector<int>(unit->modes.begin(), unit->modes.begin() + 5), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(radar->emitting, 1);
  // One aircraft (n = 1), the default interval of 30 s, skill 2: 50 s, then 3 s more before the
  // next may leave, and at most one rescheduled air-fire interval after that.
  const uint32_t delay = MissileReadyDelay(0, 2, 0) + 3000;
  const uint32_t slack = ai.AirFireInterval() * 3 / 2 + 100;
  for (size_t i = 1; i < launches.size(); ++i) {
    EXPECT_GE(launches[i] - launches[i - 1], delay) << i;
    EXPECT_LE(launches[i] - launches[i - 1], delay + slack) << i;
  }
  EXPECT_GE(launches.front(), start);
  ai.ClearTargets();
  site->SetTarget(nullptr);
}

}  // namespace
}  // namespace simtest
