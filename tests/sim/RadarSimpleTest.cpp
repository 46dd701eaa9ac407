// The AI and ground vehicles' radar: what its air-search walk marks in each target entry, the lock
// it keeps and tells, the emission values it publishes, its modes and ranges, and chaff taking
// its lock (seeded draws against the capture chance).
#include <gtest/gtest.h>

#include <string>

#include "RadarTestSupport.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/RadarGroundTrack.h"
#include "sim/sensors/RadarSimple.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace simtest {
namespace {

constexpr int kRadar = SimSensor::kRadar;

class RadarSimpleTest : public RadarTest {
 protected:
  void SetUp() override {
    RadarTest::SetUp();
    gSimElapsedMs = 100000;
  }
  // A target ahead at the range, its entry's geometry filled as the sim would.
  SimTargetEntry* Ahead(float range, float ata = 0.0f) {
    RadarTarget* target = NewTarget(range, 0.0, -10000.0);
    target->speed = 500.0f;
    target->SetDelta(-500.0f, 0.0f, 0.0f);
    SimTargetEntry* entry = EntryOn(target);
    SimTargetLocalData& ld = *entry->LocalData();
    ld.range = range;
    ld.ata = ata;
    return entry;
  }
};

struct MarkCase {
  const char* what;
  int mode;
  float ata;
  bool onGround, jamming, slowAbeam, terrainClear;
  uint32_t sinceUpdate;  // ms since the entry's last radar update
  int lockState;
  bool timesRefreshed;
};

TEST_F(RadarSimpleTest, TheAirSearchWalkMarksEachEntryBySeenHeldOrLost) {
  const MarkCase cases[] = {
      {"solid return in the scan", 18, 0.0f, false, false, false, true, 10000, 3, true},
      {"outside the scan", 18, 1.2f, false, false, false, true, 10000, 0, false},
      {"parked aircraft in air search", 18, 0.0f, true, false, false, true, 10000, 0, false},
      {"airborne target held in a ground mode", 14, 0.0f, false, false, false, true, 10000, 0, false},
      {"notched, within the coast time", 18, 0.0f, false, false, true, true, 3000, 1, false},
      {"notched, past the coast time", 18, 0.0f, false, false, true, true, 5000, 0, false},
      {"jammer with a weak return", 18, 0.0f, false, true, true, true, 60000, 1, true},
      {"hidden by terrain, coasting", 18, 0.0f, false, true, false, false, 1000, 1, false},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    RadarSimpleClass radar(1, platform_);
    radar.radarFlags = 0;
    radar.mode = c.mode;
    SetTerrainLOS(c.terrainClear);
    SimTargetEntry* entry = Ahead(50000.0f, c.ata);
    auto* target = static_cast<RadarTarget*>(entry->BaseData());
    if (c.onGround) target->SetFlag(SimFlag::onGround);
    if (c.jamming) target->SetFlag(SimFlag::ecmOn);
    if (c.slowAbeam) {
      target->speed = 50.0f;
      target->SetDelta(0.0f, 50.0f, 0.0f);
      entry->LocalData()->ataFrom = 1.5707963f;
      if (c.jamming) gClassTables.radars[1].JammingFactor = 0.01f;
    }
    const uint32_t before = gSimElapsedMs - c.sinceUpdate;
    entry->LocalData()->sensorTime[kRadar] = before;
    entry->LocalData()->sensorState[kRadar] = 3;
    MakeList({entry});
    // Outside air search the walk starts at the lock.
    if (c.mode != 18) radar.SetDesiredTarget(entry);
    radar.Exec(entry);
    EXPECT_EQ(entry->LocalData()->sensorState[kRadar], c.lockState);
    EXPECT_EQ(entry->LocalData()->sensorTime[kRadar] == gSimElapsedMs, c.timesRefreshed);
    gClassTables.radars[1].JammingFactor = 0.25f;
  }
}

TEST_F(RadarSimpleTest, OnlyTargetsOfATeamAtWarWithThePlatformsAreMarked) {
  RadarSimpleClass radar(1, platform_);
  SimTargetEntry* entry = Ahead(50000.0f);
  // Without the campaign's country table both stand on team 0.
  TeamClass* saved = TeamInfo[0];
  TeamClass own(TypeOf(fighter), 0);
  TeamInfo[0] = &own;
  MakeList({entry});
  for (const int relation : {3, 4}) {
    own.StoreRelation(0, static_cast<int16_t>(relation));
    radar.Exec(entry);
    EXPECT_EQ(entry->LocalData()->sensorState[kRadar], relation > 3 ? 3 : 0) << relation;
  }
  TeamInfo[0] = saved;
}

TEST_F(RadarSimpleTest, TheFirstFrameBacksTheUpdateTimeByTheTimeToLock) {
  RadarDataTable.sets[1].TimeToLock = 1500;
  RadarSimpleClass radar(1, platform_);
  SetTerrainLOS(false);  // a coasting return: only the first-frame time is written
  SimTargetEntry* entry = Ahead(50000.0f);
  entry->LocalData()->sensorTime[kRadar] = gSimElapsedMs - 100;
  MakeList({entry});
  radar.Exec(entry);
  EXPECT_EQ(entry->LocalData()->sensorTime[kRadar], gSimElapsedMs - 1501u);
  EXPECT_EQ(radar.radarFlags & RadarClass::kFirstFrame, 0u);
}

TEST_F(RadarSimpleTest, AHeldLockIsToldEveryTwoSecondsAndDroppedWhenItLeavesTheScan) {
  RadarSimpleClass radar(1, platform_);
  radar.SetAIMode(0);
  SimTargetEntry* entry = Ahead(40000.0f);
  MakeList({entry});
  radar.SetDesiredTarget(entry);
  const uint32_t start = GameSendStatisticsNow().messages;
  radar.lastTargetLockSend = 0;
  const struct {
    uint32_t at;
    uint32_t sent;
  } frames[] = {{100000, 1}, {101000, 1}, {102001, 1}, {103000, 1}, {104002, 1}};
  // The first lock message goes out; then nothing new until 2 s have passed (the entry keeps its
  // last event, so a repeat of the same lock is not sent again at all).
  for (const auto& f : frames) {
    gSimElapsedMs = f.at;
    EXPECT_EQ(radar.Exec(entry), entry);
    EXPECT_EQ(GameSendStatisticsNow().messages - start, f.sent) << f.at;
  }
  EXPECT_EQ(radar.lastTargetLockSend, 104002u);
  EXPECT_EQ(entry->LocalData()->lastTrackEvent, RadarClass::kLock);
  // Published: the search values with the tracking emission state's cycle time.
  EXPECT_FLOAT_EQ(platform_->GetRdrRange(), 100000.0f);
  EXPECT_FLOAT_EQ(platform_->GetRdrAzHalf(), 1.0471975f);
  EXPECT_FLOAT_EQ(platform_->GetRadarCycleTime(), 0.5f);

  entry->LocalData()->ata = 1.3f;
  gSimElapsedMs = 105000;
  EXPECT_EQ(radar.Exec(entry), nullptr);
  EXPECT_EQ(radar.CurrentTarget(), nullptr);
  EXPECT_EQ(entry->LocalData()->sensorState[kRadar], 0);
  EXPECT_FLOAT_EQ(radar.SeekerAz(), 0.0f);
  EXPECT_FLOAT_EQ(platform_->GetRadarCycleTime(), 6.0f);
}

// What the AI pilot's BVR fight asks of a radar: whether it holds a track with data, and the scan
// limit of its type's data record (0 for a type without one).
TEST_F(RadarSimpleTest, ItTellsTheBvrFightItsTrackAndItsDataRecordsScanLimit) {
  RadarSimpleClass radar(1, platform_);
  ASSERT_NE(radar.ClassData(), nullptr);
  EXPECT_GT(radar.DataAzimuthLimit(), 0.0f);
  EXPECT_FLOAT_EQ(radar.DataAzimuthLimit(), radar.ClassData()->ScanHalfAngle);
  RadarSimpleClass unknown(30000, platform_);
  EXPECT_EQ(unknown.ClassData(), nullptr);
  EXPECT_EQ(unknown.DataAzimuthLimit(), 0.0f);

  radar.SetAIMode(0);
  SimTargetEntry* entry = Ahead(40000.0f);
  MakeList({entry});
  EXPECT_FALSE(radar.IsTrackingWithData());
  radar.SetDesiredTarget(entry);
  EXPECT_EQ(radar.Exec(entry), entry);
  EXPECT_TRUE(radar.IsTrackingWithData());
  entry->LocalData()->ata = 1.3f;
  gSimElapsedMs = gSimElapsedMs.load() + 1000;
  EXPECT_EQ(radar.Exec(entry), nullptr);
  EXPECT_FALSE(radar.IsTrackingWithData());
}

TEST_F(RadarSimpleTest, NotEmittingOrParkedItHoldsNothing) {
  for (const bool parked : {false, true}) {
    RadarSimpleClass radar(1, platform_);
    SimTargetEntry* entry = Ahead(40000.0f);
    MakeList({entry});
    radar.SetDesiredTarget(entry);
    ASSERT_EQ(radar.CurrentTarget(), entry);
    if (parked) {
      platform_->SetFlag(SimFlag::onGround);
    } else {
      radar.isEmitting = 0;
    }
    EXPECT_EQ(radar.Exec(entry), nullptr) << parked;
    // A parked aircraft's radar refuses new locks, and keeps none from the walk either.
    EXPECT_EQ(entry->LocalData()->sensorState[kRadar], 0) << parked;
    platform_->UnSetFlag(SimFlag::onGround);
    radar.SetDesiredTarget(nullptr);
  }
}

TEST_F(RadarSimpleTest, ModesSetTheEmissionValuesAndRangeStepsHalveOrDouble) {
  RadarSimpleClass radar(1, platform_);
  EXPECT_FLOAT_EQ(platform_->GetRdrRange(), 0.0f);
  EXPECT_FLOAT_EQ(platform_->GetRadarCycleTime(), 6.0f);
  const struct {
    int mode, emissionState;
    float range, half, cycle;
    int agMode;
  } steps[] = {
      {14, 3, 0.0f, 0.0f, 6.0f, 14},            // leaving air search: silent beam
      {16, 3, 0.0f, 0.0f, 6.0f, 16},            // between ground modes: nothing changes
      {18, 1, 100000.0f, 1.0471975f, 3.0f, 0},  // back to search, emission state 1
      {20, 4, 100000.0f, 1.0471975f, 9999.0f, 20},
      {18, 0, 100000.0f, 1.0471975f, 0.5f, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.mode);
    radar.emissionState = s.emissionState;
    radar.SetMode(s.mode);
    EXPECT_EQ(radar.GetRadarMode(), s.mode);
    EXPECT_EQ(radar.GetAGMode(), s.agMode);
    EXPECT_FLOAT_EQ(platform_->GetRdrRange(), s.range);
    EXPECT_FLOAT_EQ(platform_->GetRdrAzHalf(), s.half);
    EXPECT_FLOAT_EQ(platform_->GetRadarCycleTime(), s.cycle);
  }
  radar.RangeStep(0);
  EXPECT_FLOAT_EQ(radar.GetRange(), 10.0f);
  radar.RangeStep(1);
  radar.RangeStep(1);
  EXPECT_FLOAT_EQ(radar.GetRange(), 40.0f);
  EXPECT_FLOAT_EQ(radar.rangeFeet, 40.0f * 6076.2109375f);
}

TEST_F(RadarSimpleTest, TheGroundTrackRadarHoldsOnlyGroundTargetsAndNarrowsItsBeamOnThem) {
  RadarGroundTrackClass radar(1, platform_);
  EXPECT_EQ(radar.GetRadarMode(), 14);
  SimTargetEntry* air = Ahead(30000.0f);
  radar.SetDesiredTarget(air);
  EXPECT_EQ(radar.CurrentTarget(), nullptr);
  SimTargetEntry* ground = Ahead(30000.0f);
  static_cast<RadarTarget*>(ground->BaseData())->SetFlag(SimFlag::onGround);
  static_cast<RadarTarget*>(ground->BaseData())->mover = false;
  ground->LocalData()->az = 0.1f;
  ground->LocalData()->el = -0.2f;
  radar.SetDesiredTarget(ground);
  ASSERT_EQ(radar.CurrentTarget(), ground);
  // A return of 0 (a parked object) coasts on the update time.
  ground->LocalData()->sensorTime[kRadar] = gSimElapsedMs - 1000;
  EXPECT_EQ(radar.Exec(nullptr), ground);
  EXPECT_FLOAT_EQ(platform_->GetRdrAzHalf(), 1.5f * kDeg);
  EXPECT_FLOAT_EQ(platform_->GetRadarCycleTime(), 0.0f);
  EXPECT_FLOAT_EQ(platform_->GetRdrAzCenter(), 0.1f);
  EXPECT_FLOAT_EQ(platform_->GetRdrElCenter(), -0.2f);
  EXPECT_EQ(ground->LocalData()->sensorTime[kRadar], gSimElapsedMs.load());
  // Past the coast time it lets go.
  gSimElapsedMs += 4001;
  EXPECT_EQ(radar.Exec(nullptr), nullptr);
  EXPECT_FLOAT_EQ(platform_->GetRadarCycleTime(), 3.0f);
  EXPECT_FLOAT_EQ(platform_->GetRdrAzHalf(), 0.0f);
}

struct ChaffCase {
  const char* what;
  float range;
  double bundleY;  // the bundle's offset across the nose, feet
  double expected;
};

TEST_F(RadarSimpleTest, ANewChaffBundleTakesTheLockAtTheChanceOfItsRange) {
  gClassTables.radars[1].ChaffChance = 1.0f;
  const ChaffCase cases[] = {
      {"5000 ft", 5000.0f, 0.0, 0.5},
      {"beyond 30000 ft", 35000.0f, 0.0, 0.1},
      {"outside the scan cone", 5000.0f, 9000.0, 0.0},
  };
  platform::Srand(12345);
  for (const ChaffCase& c : cases) {
    SCOPED_TRACE(c.what);
    RadarSimpleClass radar(1, platform_);
    SimTargetEntry* entry = Ahead(c.range);
    auto* target = static_cast<RadarTarget*>(entry->BaseData());
    RadarTarget* bundles[2] = {NewTarget(c.range - 100.0, c.bundleY, -10000.0), NewTarget(c.range - 100.0, c.bundleY, -10000.0)};
    MakeList({entry});
    constexpr int kDraws = 20000;
    int captured = 0;
    for (int i = 0; i < kDraws; ++i) {
      radar.SetDesiredTarget(entry);
      target->SetNewestChaff(bundles[i % 2]->Id());
      SimTargetEntry* lock = radar.Exec(entry);
      ASSERT_NE(lock, nullptr);
      if (lock->BaseData() == bundles[i % 2]) ++captured;
      EXPECT_EQ(radar.LastChaffId(), bundles[i % 2]->Id());
    }
    EXPECT_NEAR(static_cast<double>(captured) / kDraws, c.expected, 0.01);
  }
}

TEST_F(RadarSimpleTest, AChaffIdNotInTheDatabaseIsWeighedAgainLater) {
  RadarSimpleClass radar(1, platform_);
  SimTargetEntry* entry = Ahead(5000.0f);
  MakeList({entry});
  radar.SetDesiredTarget(entry);
  auto* target = static_cast<RadarTarget*>(entry->BaseData());
  target->SetNewestChaff(VU_ID(0x7777, 0x1));
  radar.Exec(entry);
  EXPECT_EQ(radar.LastChaffId(), vuNullId);
  EXPECT_EQ(radar.CurrentTarget(), entry);
}

}  // namespace
}  // namespace simtest
