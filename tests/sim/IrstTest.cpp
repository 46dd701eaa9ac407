// The infrared sensor: its record, the flare decoy (range table, strength weighting, one weighing
// per flare, the cone), the aspect-weighted signature, what an aircraft's sensor sees in either
// avionics mode, the signal strength and the sun, and the missile seekers built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "EoSensorTestSupport.h"
#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Irst.h"
#include "sim/sensors/Visual.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

class IrstTest : public EoSensorTest {
 protected:
  // A flare object at a position, in the database, released by the target.
  VuEntity* Flare(HotTarget* target, float x, float y, float z) {
    HotTarget* flare = Target(x, y, z);
    flare->ir = 0.0f;
    target->SetNewestFlare(flare->Id());
    return flare;
  }
};

TEST_F(IrstTest, TheRecordIsClampedToTheTableAndAnEmptyTableLeavesTheSensorBlind) {
  KindVehicle* platform = Platform(0, 0, -10000);
  const struct {
    int index;
    float nominalRange;
  } cases[] = {{-3, 0.0f}, {1, 30000.0f}, {40, 30000.0f}};
  for (const auto& c : cases) {
    IrstClass irst(c.index, platform);
    ASSERT_NE(irst.Data(), nullptr) << c.index;
    EXPECT_EQ(irst.Data()->nominalRange, c.nominalRange) << c.index;
    EXPECT_EQ(irst.Type(), SimSensor::kIRST);
    EXPECT_EQ(irst.sensorFamily, SensorClass::kIrstFamily);
  }
  gClassTables.irsts.clear();
  IrstClass blind(0, platform);
  EXPECT_EQ(blind.Data(), nullptr);
  HotTarget* target = Target(3000, 0, -10000);
  SimTargetEntry* entry = EntryOn(target, 3000.0f);
  blind.SetDesiredTarget(entry);
  EXPECT_EQ(blind.CanSeeObject(entry), 0);
  EXPECT_EQ(blind.CanDetectObject(entry), 0);
  EXPECT_EQ(blind.Exec(nullptr), nullptr);
}

TEST_F(IrstTest, TheDecoyChanceFollowsTheRangeTableAndTheTargetsStrength) {
  KindVehicle* platform = Platform(0, 0, -10000);
  HotTarget* target = Target(10000, 0, -10000);
  Flare(target, 500, 0, -10000);
  IrstClass irst(1, platform);
  const struct {
    float range, strength, chance;
  } cases[] = {
      {300.0f, 0.5f, 0.0f},           // inside the 451 ft floor
      {40000.0f, 0.5f, 0.0f},         // beyond 38000 ft
      {10000.0f, 0.5f, 0.2f / 0.5f},  // the flat part: flareChance / strength
      {10000.0f, 0.1f, 0.2f / 0.3f},  // a weak signal weighs as 0.3
      {10000.0f, 1.5f, 0.2f / 1.5f * 0.5f},  // a strong one halves the chance
      {2475.5f, 1.0f, 0.2f * 0.5f},   // half way up the ramp
      {27250.0f, 1.0f, 0.2f * 0.5f},  // half way down
  };
  platform::Srand(12345);
  for (const auto& c : cases) {
    SimTargetEntry* entry = EntryOn(target, c.range);
    int decoyed = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
      irst.lastFlareId = VU_ID();
      irst.SetSensorTarget(entry);
      entry->LocalData()->irStrength = c.strength;
      if (irst.CheckFlare(entry) != entry) ++decoyed;
    }
    EXPECT_NEAR(static_cast<double>(decoyed) / kDraws, c.chance, 0.01) << c.range << " ft, strength " << c.strength;
  }
}

TEST_F(IrstTest, AFlareIsWeighedOnceAndOneTheDatabaseLacksIsWeighedAgain) {
  KindVehicle* platform = Platform(0, 0, -10000);
  HotTarget* target = Target(10000, 0, -10000);
  VuEntity* flare = Flare(target, 500, 0, -10000);
  IrstClass irst(1, platform);
  SimTargetEntry* entry = EntryOn(target, 300.0f);  // range factor 0: never decoyed
  irst.SetSensorTarget(entry);
  EXPECT_EQ(irst.CheckFlare(entry), entry);
  EXPECT_EQ(irst.lastFlareId, flare->Id());
  // Certain decoy now, but the same flare: nothing happens.
  gClassTables.irsts[1].values[4] = 100.0f;
  IrstClass sure(1, platform);
  sure.lastFlareId = flare->Id();
  entry->LocalData()->range = 10000.0f;
  EXPECT_EQ(sure.CheckFlare(entry), entry);
  // A flare id the database does not know is not stored.
  const VU_ID unknown(flare->Id().creator, flare->Id().num + 999);
  target->SetNewestFlare(unknown);
  EXPECT_EQ(sure.CheckFlare(entry), entry);
  EXPECT_EQ(sure.lastFlareId, flare->Id());
  // The null id is stored without a draw.
  target->SetNewestFlare(VU_ID());
  EXPECT_EQ(sure.CheckFlare(entry), entry);
  EXPECT_EQ(sure.lastFlareId, VU_ID());
}

TEST_F(IrstTest, AFlareInsideThirtyDegreesOfTheNoseOrAtTheSeekerTakesTheLockAndBreaksIt) {
  KindVehicle* platform = Platform(0, 0, -10000);
  gClassTables.irsts[1].values[4] = 100.0f;
  const struct {
    const char* where;
    float x, y;
    bool decoyed;
  } cases[] = {
      {"ahead", 5000.0f, 0.0f, true},
      {"25 degrees off", 5000.0f, 2331.5f, true},
      {"35 degrees off", 5000.0f, 3501.0f, false},
      {"behind", -5000.0f, 0.0f, false},
      {"at the seeker", 0.0f, 0.0f, true},
  };
  for (const auto& c : cases) {
    HotTarget* target = Target(10000, 0, -10000);
    VuEntity* flare = Flare(target, c.x, c.y, -10000);
    IrstClass irst(1, platform);
    SimTargetEntry* entry = EntryOn(target, 10000.0f);
    irst.SetSensorTarget(entry);
    entry->LocalData()->irStrength = 1.0f;
    SimTargetEntry* result = irst.CheckFlare(entry);
    EXPECT_EQ(result != entry, c.decoyed) << c.where;
    if (result != entry) {
      EXPECT_EQ(result->BaseData(), flare);
      EXPECT_EQ(result->LocalData()->irStrength, 20.0f);
      EXPECT_EQ(irst.CurrentTarget(), result);
      // The flare has no signature and no geometry: the next frame drops it.
      EXPECT_EQ(irst.Exec(nullptr), nullptr) << c.where;
    }
  }
}

TEST_F(IrstTest, TheSignatureIsATenthNoseOnAllFromTheTailAndAllOnTheGround) {
  const struct {
    Kind kind;
    float ataFrom, factor;
  } cases[] = {
      {Kind::aircraft, 0.0f, 0.1f},
      {Kind::aircraft, 3.1415926f, 1.0f},
      {Kind::aircraft, 1.5707963f, 0.65f},
      {Kind::ground, 0.0f, 1.0f},
      {Kind::ground, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    HotTarget* target = Target(10000, 0, c.kind == Kind::ground ? 0 : -10000, c.kind);
    if (c.kind == Kind::ground) target->SetFlag(SimFlag::onGround);
    target->ir = 2.0f;
    SimTargetEntry* entry = EntryOn(target, 10000.0f, 0.0f, c.ataFrom);
    EXPECT_NEAR(GetIRSignature(entry), 2.0f * c.factor, 1e-5f) << c.ataFrom;
  }
}

TEST_F(IrstTest, AnAircraftsSensorKeepsOnlyTheLockItHasAndSeesNothingWithRealisticAvionics) {
  KindVehicle* platform = Platform(0, 0, -10000);
  SunAt(false);
  HotTarget* target = Target(5000, 0, -10000);
  target->ir = 10.0f;
  SimTargetEntry* locked = EntryOn(target, 5000.0f, 0.2f);
  SimTargetEntry* other = EntryOn(Target(5000, 100, -10000), 5000.0f, 0.2f);
  IrstClass irst(1, platform);
  EXPECT_EQ(irst.CanSeeObject(other), 0);
  irst.SetDesiredTarget(locked);
  EXPECT_EQ(locked->LocalData()->irStrength, 0.0f);
  EXPECT_EQ(irst.CanSeeObject(locked), 1);
  // Without a lock it takes none from its list.
  IrstClass idle(1, platform);
  EXPECT_EQ(idle.Exec(List({other})), nullptr);
  // Strong and close: the lock holds and is marked for the IRST.
  ASSERT_EQ(irst.Exec(nullptr), locked);
  EXPECT_EQ(locked->LocalData()->sensorState[SimSensor::kIRST], 3);
  EXPECT_EQ(locked->LocalData()->sensorTime[SimSensor::kIRST], gSimElapsedMs.load());
  // Beyond the gimbal it goes.
  locked->LocalData()->ata = 1.0f;
  EXPECT_EQ(irst.Exec(nullptr), nullptr);
  // With realistic avionics the aircraft's IRST sees nothing at all.
  SetRealisticAvionics(true);
  locked->LocalData()->ata = 0.2f;
  irst.SetDesiredTarget(locked);
  EXPECT_EQ(irst.CanSeeObject(locked), 0);
  EXPECT_EQ(irst.Exec(nullptr), nullptr);
}

TEST_F(IrstTest, TheStrengthStaysWithinZeroAndTwoAndNeedsTheLineOfSight) {
  KindVehicle* platform = Platform(0, 0, -10000);
  SunAt(false);
  IrstClass irst(1, platform);
  const struct {
    float ir, range;
    bool clear;
    float strength;
  } cases[] = {
      {100.0f, 1000.0f, true, 2.0f},     // far above: held at 2
      {1.0f, 30000.0f, true, 1.0f},      // a signature of 1 at nominal range
      {1.0f, 30000.0f, false, 0.0f},     // behind terrain
      {0.0f, 100.0f, true, 0.0f},        // nothing to see
  };
  for (const auto& c : cases) {
    SetTerrainClear(c.clear);
    HotTarget* target = Target(c.range, 0, -10000);
    target->ir = c.ir;
    SimTargetEntry* entry = EntryOn(target, c.range);
    irst.CanDetectObject(entry);
    EXPECT_NEAR(entry->LocalData()->irStrength, c.strength, 1e-5f) << c.ir << " at " << c.range;
  }
}

// Targets placed around the light: the sun factor and the strength against a numpy computation.
TEST_F(IrstTest, NearTheSunTheStrengthIsAtLeastTheSunFactorAndAMissileLooksIntoTheLight) {
  float light[3];
  TheTimeOfDay.GetLightDirection(light);
  ASSERT_GT(TheTimeOfDay.GetSunPitch(), 0);
  KindVehicle* platform = Platform(0, 0, -10000);
  IrstClass irst(1, platform);
  const std::string rows = testing::TempDir() + "irst_sun.csv";
  std::ofstream out(rows);
  out.precision(9);
  platform::RandSequence random(7);
  auto unit = [&] { return static_cast<float>(random.Next()) / 32767.0f; };
  for (int i = 0; i < 200; ++i) {
    // Within about 30 degrees of the light, at 2000 to 40000 ft.
    const float range = 2000.0f + 38000.0f * unit();
    float d[3] = {light[0] + 0.5f * (unit() - 0.5f), light[1] + 0.5f * (unit() - 0.5f), light[2] + 0.5f * (unit() - 0.5f)};
    const float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    HotTarget* target = Target(range * d[0] / n, range * d[1] / n, -10000 + range * d[2] / n);
    target->ir = unit();
    SimTargetEntry* entry = EntryOn(target, range);
    const float g = irst.GetSunFactor(entry);
    const int detected = irst.CanDetectObject(entry);
    EXPECT_GE(entry->LocalData()->irStrength, g);
    if (g > 0.5f) {
      EXPECT_EQ(detected, 0);
    }
    out << light[0] << ',' << light[1] << ',' << light[2] << ",0,0,-10000," << target->XPos() << ',' << target->YPos()
        << ',' << target->ZPos() << ',' << range << ',' << g << '\n';
  }
  out.close();
  const std::string command = std::string(SYSTEM_PYTHON) + " " + EO_SENSOR_REFERENCE + " sun " + rows;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  // At night the sun factor is 0.
  SunAt(false);
  EXPECT_EQ(irst.GetSunFactor(EntryOn(Target(light[0] * 5000, light[1] * 5000, -10000 + light[2] * 5000), 5000.0f)), 0.0f);
}

TEST_F(IrstTest, AMissileSeekerLookingIntoTheSunFliesTowardTheLight) {
  Input().seekerType = 0;
  Input().seekerData = 1;
  KindVehicle* launcher = Flying(0, 0, -10000, 800, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  ASSERT_NE(missile, nullptr);
  auto* irst = dynamic_cast<IrstClass*>(missile->Seeker(0));
  ASSERT_NE(irst, nullptr);
  float light[3];
  TheTimeOfDay.GetLightDirection(light);
  HotTarget* target = Target(light[0] * 8000, light[1] * 8000, -10000 + light[2] * 8000);
  SimTargetEntry* entry = EntryOn(target, 8000.0f);
  EXPECT_EQ(irst->CanDetectObject(entry), 0);
  EXPECT_NEAR(missile->targetX, missile->XPos() + 1.0e6 * light[0], 1.0);
  EXPECT_NEAR(missile->targetY, missile->YPos() + 1.0e6 * light[1], 1.0);
  EXPECT_NEAR(missile->targetZ, missile->ZPos() + 1.0e6 * light[2], 1.0);
}

TEST_F(IrstTest, MissileSeekerTypesGetTheirInfraredAndVisualSeekers) {
  const struct {
    int seekerType;
    int count, firstType, secondType;
  } cases[] = {{0, 1, SimSensor::kIRST, -1}, {3, 1, SimSensor::kVisual, -1},
               {7, 2, SimSensor::kRadarHoming, SimSensor::kIRST}, {8, 2, SimSensor::kRadarHoming, SimSensor::kIRST}};
  for (const auto& c : cases) {
    Input().seekerType = c.seekerType;
    Input().seekerData = 1;
    MissileClass* missile = NewMissile(Flying(0, 0, -5000, 500, 0, 0));
    ASSERT_NE(missile, nullptr);
    ASSERT_EQ(missile->SeekerCount(), c.count) << c.seekerType;
    EXPECT_EQ(missile->Seeker(0)->Type(), c.firstType) << c.seekerType;
    if (c.count > 1) {
      EXPECT_EQ(missile->Seeker(1)->Type(), c.secondType) << c.seekerType;
    }
  }
}

TEST_F(IrstTest, GoingActiveASevenHandsOverToItsInfraredSeekerAndKeepsIt) {
  Input().seekerType = 7;
  Input().seekerData = 1;
  MissileClass* missile = NewMissile(Flying(0, 0, -5000, 500, 0, 0));
  ASSERT_NE(missile, nullptr);
  ASSERT_EQ(missile->SeekerCount(), 2);
  SensorClass* irst = missile->Seeker(1);
  missile->GoActive();
  ASSERT_EQ(missile->SeekerCount(), 1);
  EXPECT_EQ(missile->Seeker(0), irst);
  // A second call finds the hand-over made: the infrared seeker stays.
  missile->GoActive();
  ASSERT_EQ(missile->SeekerCount(), 1);
  EXPECT_EQ(missile->Seeker(0), irst);
}

TEST_F(IrstTest, AFreeFlyingSeekerReacquiresTheFirstAirborneTargetItSeesAndDetects) {
  SunAt(false);
  SetRealisticAvionics(true);
  Input().seekerType = 0;
  Input().seekerData = 1;
  KindVehicle* launcher = Flying(0, 0, -10000, 800, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  ASSERT_NE(missile, nullptr);
  auto* irst = dynamic_cast<IrstClass*>(missile->Seeker(0));
  ASSERT_NE(irst, nullptr);
  HotTarget* ground = Target(3000, 0, 0, Kind::ground);
  ground->SetFlag(SimFlag::onGround);
  ground->ir = 50.0f;
  HotTarget* air = Target(3000, 10, -10000);
  air->ir = 50.0f;
  SimTargetEntry* list = List({EntryOn(ground, 3000.0f), EntryOn(air, 3000.0f)});
  missile->isCaged = 0;
  missile->isSlave = 1;
  // On the rail it takes nothing.
  EXPECT_EQ(irst->Exec(list), nullptr);
  missile->launchState = MissileClass::InFlight;
  SimTargetEntry* lock = irst->Exec(list);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->BaseData(), air);
  EXPECT_EQ(missile->isSlave, 0);
  EXPECT_EQ(irst->tracking, 1);
  // A second seeker never re-acquires.
  IrstClass second(1, missile);
  EXPECT_EQ(second.Exec(list), nullptr);
}

// A missile flying without a target looks over the sim's objects itself: its seeker takes the
// hot aircraft ahead among them, never the launcher it left.
TEST_F(IrstTest, AMissileWithoutATargetTakesTheAircraftItsSeekerFindsAmongTheSimsObjects) {
  SunAt(false);
  SetRealisticAvionics(true);
  Input().seekerType = 0;
  Input().seekerData = 1;
  KindVehicle* launcher = Flying(-200, 0, -10000, 800, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  ASSERT_NE(missile, nullptr);
  missile->SetPosition(0.0, 0.0, -10000.0);
  missile->x = missile->y = 0.0f;
  missile->z = -10000.0f;
  HotTarget* air = Target(3000, 10, -10000);
  air->ir = 50.0f;
  for (VuEntity* object : {static_cast<VuEntity*>(launcher), static_cast<VuEntity*>(air)}) {
    SimDriver.AddMover(static_cast<SimMoverClass*>(object));
  }
  missile->isCaged = 0;
  missile->isSlave = 1;
  missile->launchState = MissileClass::InFlight;
  ASSERT_EQ(missile->Target(), nullptr);
  missile->RunSeeker();
  ASSERT_NE(missile->Target(), nullptr) << "the seeker found one";
  EXPECT_EQ(missile->Target()->BaseData(), air);
  SimDriver.RemoveMover(air);
  SimDriver.RemoveMover(launcher);
}

}  // namespace
}  // namespace simtest
