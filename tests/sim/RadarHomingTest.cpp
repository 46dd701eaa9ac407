// The radar seekers of missiles: the radar-homing seeker the missile data's seeker types give,
// following its illuminator's lock (and losing it when a player's radar leaves single-target
// track), the track messages it sends on the illuminator's behalf, and the missile's own radar
// that replaces it when the missile goes active.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MissileTestSupport.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/Irst.h"
#include "sim/sensors/Radar360.h"
#include "sim/sensors/RadarSuper.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/sensors/RadarHoming.h"
#include "sim/sensors/RadarMissile.h"
#include "sim/sensors/RadarSimple.h"
#include "sim/sensors/RwrSeeker.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace simtest {
namespace {

constexpr int kRadar = SimSensor::kRadar;
constexpr int32_t kPlayerControlled = 0x10000;

class RadarHomingTest : public MissileTest {
 protected:
  void SetUp() override {
    MissileTest::SetUp();
    RadarDataRecord record;
    record.NominalRange = 100000.0f;
    record.BeamHalfAngle = 0.05f;
    record.ScanHalfAngle = 1.0f;
    record.CoastTime = 4000;
    record.ChaffChance = 0.3f;
    // Type 0 is the test missile's own radar, type 1 the launcher's.
    gClassTables.radars.assign(2, record);
    gSimElapsedMs = 50000;
  }
  void TearDown() override {
    if (entry_ != nullptr) entry_->Release();
    gClassTables.radars.clear();
    MissileTest::TearDown();
  }
  // A launcher whose radar (the given one, or an AI radar) holds the target locked, and a
  // semi-active missile on it bound to it.
  template <class Radar = RadarSimpleClass>
  MissileClass* Engagement(int seekerType) {
    Input().seekerType = seekerType;
    Input().seekerData = 1;
    launcher_ = Flying(0.0f, 0.0f, -10000.0f, 800.0f, 0.0f, 0.0f);
    target_ = Flying(30000.0f, 0.0f, -10000.0f, -800.0f, 0.0f, 0.0f, 2);
    launcher_->SetSensorSlots(1);
    auto radar = std::make_unique<Radar>(1, launcher_);
    radar_ = radar.get();
    launcher_->SetSensor(0, std::move(radar));
    entry_ = new SimTargetEntry(target_);
    entry_->Reference();
    entry_->LocalData()->range = 30000.0f;
    entry_->LocalData()->sensorState[kRadar] = 3;
    radar_->SensorClass::SetSensorTarget(entry_);
    MissileClass* missile = NewMissile(launcher_);
    missile->SetIlluminator(launcher_);
    return missile;
  }
  RadarHomingClass* Homing(MissileClass* missile) { return dynamic_cast<RadarHomingClass*>(missile->Seeker(0)); }
  // The player's lower-level radar (no single-target track of its own) guides the semi-active
  // missile while its frame holds the lock, and no longer once it lets go.
  template <class Radar>
  void GuidesWhileItHoldsALock() {
    MissileClass* missile = Engagement<Radar>(6);
    launcher_->SetFlag(kPlayerControlled);
    SimTargetLocalData& ld = *entry_->LocalData();
    ld.sensorState[kRadar] = 0;
    ld.rdrLastHit = gSimElapsedMs.load();
    launcher_->targetList = entry_;
    CalcRelGeom(launcher_, entry_, nullptr, 1.0f);
    radar_->Exec(launcher_->targetList);
    ASSERT_EQ(radar_->CurrentTarget(), entry_);
    EXPECT_EQ(ld.sensorState[kRadar], 3);
    RadarHomingClass* homing = Homing(missile);
    ASSERT_NE(homing, nullptr);
    EXPECT_NE(homing->Exec(nullptr), nullptr);
    radar_->SetDesignate(0, 1);
    radar_->ClearSensorTarget();
    EXPECT_EQ(ld.sensorState[kRadar], 0);
    EXPECT_EQ(homing->Exec(nullptr), nullptr);
    launcher_->targetList = nullptr;
  }

  KindVehicle* launcher_ = nullptr;
  KindVehicle* target_ = nullptr;
  RadarClass* radar_ = nullptr;
  SimTargetEntry* entry_ = nullptr;
};

TEST_F(RadarHomingTest, SeekerTypesOneSixSevenAndEightGetTheRadarHomingSeeker) {
  const struct {
    int seekerType;
    bool homing;
  } cases[] = {{1, true}, {6, true}, {7, true}, {8, true}, {4, false}};
  for (const auto& c : cases) {
    Input().seekerType = c.seekerType;
    MissileClass* missile = NewMissile(Flying(0.0f, 0.0f, -5000.0f, 500.0f, 0.0f, 0.0f));
    ASSERT_NE(missile, nullptr);
    RadarHomingClass* homing = Homing(missile);
    EXPECT_EQ(homing != nullptr, c.homing) << c.seekerType;
    if (homing == nullptr) continue;
    EXPECT_EQ(homing->Type(), SimSensor::kRadarHoming);
    EXPECT_EQ(homing->sensorFamily, SensorClass::kRadarFamily);
    EXPECT_EQ(homing->lastChaffCaptureTime, gSimElapsedMs - 5000u);
  }
}

// A seeker of type 7 runs its infrared seeker on the radar's candidate and hands over to it when
// its signal reaches 1.05: a tail-on target does, a nose-on one (a tenth of the signature) not.
TEST_F(RadarHomingTest, SeekerTypeSevenHandsOverToItsInfraredSeekerAtASignalOf105) {
  gClassTables.irsts.assign(2, FiveFloatRecord{});
  const float record[5] = {30000.0f, 0.1f, 0.8f, 0.5f, 0.0f};
  for (int i = 0; i < 5; ++i) gClassTables.irsts[1].values[i] = record[i];
  Input().activeTime = 0.0f;
  for (const bool tailOn : {true, false}) {
    SCOPED_TRACE(tailOn ? "tail-on" : "nose-on");
    MissileClass* missile = Engagement(7);
    if (tailOn) entry_->LocalData()->ataFrom = 3.1415926f;
    ASSERT_EQ(missile->SeekerCount(), 2);
    SensorClass* irst = missile->Seeker(1);
    ASSERT_NE(dynamic_cast<IrstClass*>(irst), nullptr);
    missile->RunSeeker();
    EXPECT_EQ(missile->Seeker(0) == irst, tailOn);
    EXPECT_EQ(missile->isActive, tailOn ? 1 : 0);
    entry_->Release();
    entry_ = nullptr;
  }
  gClassTables.irsts.clear();
}

TEST_F(RadarHomingTest, TheSeekerFollowsItsIlluminatorsLockWhileThatLockGuides) {
  MissileClass* missile = Engagement(6);
  RadarHomingClass* homing = Homing(missile);
  ASSERT_NE(homing, nullptr);
  EXPECT_EQ(homing->Illuminator(), launcher_);
  SimTargetEntry* lock = homing->Exec(nullptr);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->BaseData(), target_);
  EXPECT_EQ(missile->Target(), lock);
  // The illuminator's lock only seeing the target: the seeker lets go.
  entry_->LocalData()->sensorState[kRadar] = 1;
  EXPECT_EQ(homing->Exec(nullptr), nullptr);
  EXPECT_EQ(homing->CurrentTarget(), nullptr);
  // Without an illuminator it holds nothing.
  entry_->LocalData()->sensorState[kRadar] = 3;
  missile->ClearIlluminator();
  EXPECT_EQ(homing->Illuminator(), nullptr);
  EXPECT_EQ(homing->Exec(nullptr), nullptr);
}

// The end of a flight frees the missile data before the last stores let their missiles go: a
// semi-active missile released then still lets its target go without reading the freed data.
TEST_F(RadarHomingTest, ASemiActiveMissileReleasedAfterTheMissileDataIsFreedLetsItsTargetGo) {
  MissileClass* missile = Engagement(6);
  missile->SetTarget(entry_);
  ASSERT_EQ(missile->Target(), entry_);
  gMissileDataTable.sets.clear();
  // The fixture's tear-down deletes the missile; the sanitizer sees any read of the freed set.
}

TEST_F(RadarHomingTest, APlayersRadarLeavingSingleTargetTrackLosesTheLockInTheSameFrame) {
  MissileClass* missile = Engagement<FireControlRadarClass>(6);
  launcher_->SetFlag(kPlayerControlled);
  auto* fcr = static_cast<FireControlRadarClass*>(radar_);
  fcr->flags |= FireControlRadarClass::kSingleTarget;
  RadarHomingClass* homing = Homing(missile);
  ASSERT_NE(homing->Exec(nullptr), nullptr);
  fcr->flags &= ~FireControlRadarClass::kSingleTarget;
  EXPECT_EQ(homing->Exec(nullptr), nullptr);
  EXPECT_EQ(homing->CurrentTarget(), nullptr);
}

TEST_F(RadarHomingTest, ThePlayersPlanRadarGuidesASemiActiveMissileWhileItHoldsALock) {
  GuidesWhileItHoldsALock<Radar360Class>();
}

TEST_F(RadarHomingTest, ThePlayersBScopeRadarGuidesASemiActiveMissileWhileItHoldsALock) {
  GuidesWhileItHoldsALock<RadarSuperClass>();
}

TEST_F(RadarHomingTest, RepeatedLaunchWarningsReachAPlayersAircraftEveryIntervalAndAnAIOnce) {
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "player target" : "AI target");
    MissileClass* missile = Engagement(6);
    if (player) target_->SetFlag(kPlayerControlled);
    RadarHomingClass* homing = Homing(missile);
    ASSERT_NE(homing->Exec(nullptr), nullptr);
    const uint32_t start = GameSendStatisticsNow().messages;
    uint32_t sentAt[] = {51000, 52001, 53000, 54002, 56003};
    for (const uint32_t at : sentAt) {
      gSimElapsedMs = at;
      homing->Exec(nullptr);
    }
    // Strictly more than 2000 ms apart: at 52001, 54002 and 56003 (the first went out at 50000).
    EXPECT_EQ(GameSendStatisticsNow().messages - start, player ? 3u : 0u);
    EXPECT_EQ(homing->lastLaunchMsgTime, 56003u);
    entry_->Release();
    entry_ = nullptr;
    gSimElapsedMs = 50000;
  }
}

TEST_F(RadarHomingTest, GoingActiveTheMissileGuidesOnItsOwnRadarAndKeepsTheLastKnownPositionWhenItLosesTrack) {
  MissileClass* missile = Engagement(6);
  ASSERT_NE(Homing(missile)->Exec(nullptr), nullptr);
  missile->GoActive();
  auto* own = dynamic_cast<RadarMissileClass*>(missile->Seeker(0));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->inTrack, 1);
  SimTargetEntry* lock = own->CurrentTarget();
  ASSERT_NE(lock, nullptr);
  lock->LocalData()->range = 30000.0f;
  lock->LocalData()->az = 0.02f;
  EXPECT_EQ(own->Exec(nullptr), lock);
  EXPECT_EQ(lock->LocalData()->sensorState[kRadar], 3);
  EXPECT_FLOAT_EQ(missile->GetRdrAzCenter(), 0.02f);
  EXPECT_FLOAT_EQ(missile->GetRdrAzHalf(), 0.05f);
  // The target leaves the scan: out of track, flying to where it was.
  target_->SetPosition(31000.0, 500.0, -10000.0);
  lock->LocalData()->ata = 1.2f;
  EXPECT_EQ(own->Exec(nullptr), nullptr);
  EXPECT_EQ(own->inTrack, 0);
  EXPECT_FLOAT_EQ(missile->targetX, 31000.0f);
  EXPECT_FLOAT_EQ(missile->targetY, 500.0f);
  EXPECT_FLOAT_EQ(missile->targetDX, -800.0f);
}

TEST_F(RadarHomingTest, AnAntiRadiationSeekerPassesItsAimPointOnceWhenTheEmitterFallsSilent) {
  gClassTables.rwrs.assign(2, RwrData{});
  gClassTables.rwrs[1] = {1.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0};
  Input().seekerType = 2;
  Input().seekerData = 1;
  KindVehicle* launcher = Flying(0.0f, 0.0f, -10000.0f, 800.0f, 0.0f, 0.0f);
  KindVehicle* site = NewVehicle(Kind::ground, 2);
  site->SetPosition(20000.0, 0.0, 0.0);
  site->SetFlag(SimFlag::onGround);
  site->SetRdrRange(100000.0f);
  MissileClass* missile = NewMissile(launcher);
  auto* seeker = dynamic_cast<RwrSeekerClass*>(missile->Seeker(0));
  ASSERT_NE(seeker, nullptr);
  EXPECT_EQ(seeker->Type(), SimSensor::kRWR);
  EXPECT_EQ(seeker->sensorFamily, SensorClass::kRadarFamily);
  EXPECT_LE(std::fabs(seeker->aimOffsetX), 20.1f);
  auto* entry = new SimTargetEntry(site);
  entry->Reference();
  entry->LocalData()->range = 20000.0f;
  entry->LocalData()->az = 0.1f;
  EXPECT_EQ(seeker->Exec(entry), entry);
  EXPECT_EQ(seeker->tracking, 1);
  EXPECT_FLOAT_EQ(seeker->SeekerAz(), 0.1f);
  // Silent: one aim point at the site plus the offsets, then none until it is heard again.
  site->SetRdrRange(0.0f);
  EXPECT_EQ(seeker->Exec(entry), nullptr);
  EXPECT_EQ(seeker->tracking, 0);
  EXPECT_FLOAT_EQ(missile->targetX, 20000.0f + seeker->aimOffsetX);
  EXPECT_FLOAT_EQ(missile->targetY, seeker->aimOffsetY);
  missile->targetX = -1.0f;
  EXPECT_EQ(seeker->Exec(entry), nullptr);
  EXPECT_FLOAT_EQ(missile->targetX, -1.0f);
  entry->Release();
  gClassTables.rwrs.clear();
}

}  // namespace
}  // namespace simtest
