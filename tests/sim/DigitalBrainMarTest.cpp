// The minimum abort range of air targets: identified targets by their type data or their class
// byte, unidentified ones by speed and altitude from the settings, the spike terms, the own
// missile range, the sim driver's threat query answered by the brain, and the frame's refresh of
// every target entry's MAR.
#include <gtest/gtest.h>

#include "BvrTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

// Ranges in the MAR code are in feet, while the type data and the settings are in nautical miles,
// so the expectations multiply by this.
constexpr float kNm = DigitalBrain::kNm;
// The rows give speeds in knots but SetVt takes ft/s, so they are divided by this: 400 kt becomes
// about 675 ft/s.
constexpr float kKnotsPerFps = 0.592474f;

// One own flight against a bandit that belongs to a separate flight of country 2. Heights are
// negative z, so -20000 is 20,000 ft up. The tests edit the loaded aircraft data in place, so its
// original values are kept and put back.
class MarTest : public BvrTest {
 protected:
  void SetUp() override {
    BvrTest::SetUp();
    MakeFlight(2);
    // The program hands out the data as const. The cast lets a test set the type's MAR values, and
    // the copy below must be taken before the first such write.
    aux_ = const_cast<AuxAeroData*>(AeroDataSetAt(0)->auxaeroData.get());
    saved_ = *aux_;
    enemy_ = new FlightClass(flightType_, nullptr, nullptr);
    enemy_->SetOwner(2);
    // The flight goes into the database before the bandit is built, because the bandit's start
    // data names it as its campaign unit.
    ASSERT_EQ(vuDatabase->SilentInsert(enemy_), 1);
    SimInitData data = StartData(0.0f, 60000.0f, -20000.0f);
    data.campaignUnit = enemy_;
    data.country = 2;
    bandit_ = NewAircraft(1, &data);
  }
  // The data set is shared beyond this test, so the edit is undone first, ahead of the base
  // class's teardown.
  void TearDown() override {
    *aux_ = saved_;
    BvrTest::TearDown();
  }
  // The identification is stored on the flight, not on the aircraft. The bandit counts as
  // identified through its campaign unit, and only for the team of aircraft 0.
  void Identify() { enemy_->SetSpotted(Aircraft(0)->GetTeam(), 1, true); }
  // All five values are in nautical miles: a start value, one addition per altitude band and the
  // cap on the spike addition. A negative start means the type has no data.
  void TypeData(float start, float at5k, float at18k, float at28k, float spike) {
    aux_->MaxMARIdedStart = start, aux_->AddMARIded5k = at5k, aux_->AddMARIded18k = at18k;
    aux_->AddMARIded28k = at28k, aux_->AddMARIdedSpike = spike;
  }

  // Points into the loaded aircraft data, so it must be fetched again after that data is freed and
  // reloaded.
  AuxAeroData* aux_ = nullptr;
  AuxAeroData saved_;
  FlightClass* enemy_ = nullptr;
  AircraftClass* bandit_ = nullptr;
};

// The band values replace one another rather than add up: at 30,000 ft the result is 8 + 3 = 11
// nm, not 8 + 1 + 2 + 3. The spike term is the lock time in seconds divided by 3, so 60 s would
// give 20 nm but is held to 4.
TEST_F(MarTest, AnIdentifiedTargetTakesItsTypesMarByAltitudeBandAndSpikeTime) {
  Identify();
  TypeData(8.0f, 1.0f, 2.0f, 3.0f, 4.0f);
  const struct {
    float z;
    bool useSpike;
    int spikeTime;
    float wantNm;
  } rows[] = {
      {-1000.0f, false, 0, 8.0f},  {-6000.0f, false, 0, 9.0f},  {-20000.0f, false, 0, 10.0f},
      {-30000.0f, false, 0, 11.0f}, {-5000.0f, false, 0, 8.0f},  // the band starts below -5000
      {-1000.0f, true, 6, 10.0f},  // 6 s locked: 2 nm
      {-1000.0f, true, 60, 12.0f},  // at most the type's 4 nm
      {-1000.0f, false, 60, 8.0f},
  };
  for (const auto& row : rows) {
    bandit_->SetPosition(0.0, 60000.0, row.z);
    // Set even in the row that does not use it: with useSpike false, 60 s of lock must leave the
    // range at 8 nm.
    Brain(0).spikeTime = row.spikeTime;
    EXPECT_NEAR(Brain(0).CalcMAR(bandit_, row.useSpike, false), row.wantNm * kNm, 1.0f) << row.z;
  }
}

// The wanted feet are whole miles: 30381.055 is 5 nm, 72914.53 is 12 nm and 103295.586 is 17 nm.
// The spike cap here is 10 nm, so 90 s / 3 = 30 nm is cut to 10.
TEST_F(MarTest, AnIdentifiedTargetWithoutUsableTypeDataFallsBackToItsClassByte) {
  Identify();
  // The fighter's class byte is 3: at least 10 nm, then 0, 5, 12 or 17 nm more by band.
  const struct {
    float start;  // the type's MaxMARIdedStart (negative: no data)
    float z;
    int spikeTime;
    float wantFeet;
  } rows[] = {
      {-1.0f, -1000.0f, 0, 60762.11f},
      {-1.0f, -6000.0f, 0, 60762.11f + 30381.055f},
      {-1.0f, -20000.0f, 0, 60762.11f + 72914.53f},
      {-1.0f, -30000.0f, 0, 60762.11f + 103295.586f},
      {-1.0f, -1000.0f, 15, 60762.11f + 5.0f * kNm},  // spike time / 3 nm
      {-1.0f, -1000.0f, 90, 60762.11f + 60762.11f},  // at most 10 nm
      {-0.5f, -1000.0f, 0, 60762.11f},
  };
  for (const auto& row : rows) {
    // The additions are valid numbers even though the start is negative. If they were still read,
    // the 6,000 ft row would gain 1 nm instead of the class's 5.
    TypeData(row.start, 1.0f, 2.0f, 3.0f, 4.0f);
    bandit_->SetPosition(0.0, 60000.0, row.z);
    Brain(0).spikeTime = row.spikeTime;
    EXPECT_NEAR(Brain(0).CalcMAR(bandit_, row.spikeTime != 0, false), row.wantFeet, 1.0f) << row.z;
  }
}

// In miles, class 14 gives 5 at 1,000 ft and 8 at 6,000 ft, class 15 gives 10 and 13 in the two
// upper bands, class 9 stays at 5 even at 30,000 ft, and class 7 gets 10 + 17 like the fighter.
TEST_F(MarTest, AnIdentifiedFlightIsRatedByItsClassByte) {
  const struct {
    uint8_t specific;
    float z;
    float wantFeet;
  } rows[] = {
      {14, -1000.0f, 30381.055f}, {14, -6000.0f, 48609.69f}, {15, -20000.0f, 60762.11f}, {15, -30000.0f, 78990.74f},
      {9, -30000.0f, 30381.055f}, {1, -1000.0f, 60762.11f},  {7, -30000.0f, 60762.11f + 103295.586f},
  };
  for (const auto& row : rows) {
    // The target here is the flight itself, not an aircraft. The class byte comes from the type
    // given at construction, so each row needs a new flight, which must also be placed and spotted
    // on its own.
    auto* flight = new FlightClass(NewClassType({2, 6, 1, 1, row.specific}), nullptr, nullptr);
    flight->SetOwner(2);
    ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
    flight->SetPosition(0.0, 60000.0, row.z);
    flight->SetSpotted(Aircraft(0)->GetTeam(), 1, true);
    EXPECT_NEAR(Brain(0).CalcMAR(flight, false, false), row.wantFeet, 1.0f) << int{row.specific} << " " << row.z;
  }
}

TEST_F(MarTest, TheSampleFightersDataRateAnIdentifiedFighterAndTheSettingsTheOthers) {
  *aux_ = saved_;
  // The file and the list naming it must be written before the remount, and the old data freed
  // before the load, or the brain would rate the bandit by the previous set.
  aero_.Write("lightfighter.dat", aerotest::AeroFolder::SampleAcdataText("lightfighter.dat"));
  aero_.Write("actypes.lst", "1\nlightfighter\n");
  FreeAeroData();
  aero_.Mount();  // the folder's listing again, with the new file
  LoadAeroData();
  ASSERT_EQ(AeroDataSetCount(), 1);
  // Freeing the data ended the set the old pointer led into. Pointer and saved copy are both taken
  // again, since TearDown writes one through the other.
  aux_ = const_cast<AuxAeroData*>(AeroDataSetAt(0)->auxaeroData.get());
  saved_ = *aux_;
  // A negative start would send the identified case to the class byte, and the last expectation
  // would then test the wrong rule.
  ASSERT_GE(aux_->MaxMARIdedStart, 0.0f) << "the sample fighter has no MAR of its own";
  bandit_->SetPosition(0.0, 60000.0, -20000.0);
  bandit_->SetVt(400.0f / kKnotsPerFps);
  // Asked before and after Identify with position and speed unchanged, so the switch from the
  // settings to the type data comes from the identification alone.
  const float unidentified = Brain(0).CalcMAR(bandit_, false, false);
  EXPECT_NEAR(unidentified, (g_fMaxMARNoIdA + g_fMinMARNoId18kA) * kNm, 1.0f);
  Identify();
  EXPECT_NEAR(Brain(0).CalcMAR(bandit_, false, false), (aux_->MaxMARIdedStart + aux_->AddMARIded18k) * kNm, 1.0f);
}

TEST_F(MarTest, AnUnidentifiedTargetTakesTheSettingsBySpeedAndAltitude) {
  TypeData(8.0f, 1.0f, 2.0f, 3.0f, 4.0f);  // never read for a target not identified
  // The A and B settings have a floor of 5 nm (30381.055 ft); the C setting, for slow and low
  // targets, is expected without one. The altitude additions come on top of the floored value.
  const float a = std::max(g_fMaxMARNoIdA * kNm, 30381.055f), b = std::max(g_fMaxMARNoIdB * kNm, 30381.055f);
  const struct {
    float knots;
    float z;
    int spikeTime;
    float wantFeet;
  } rows[] = {
      {400.0f, -1000.0f, 0, a},
      {400.0f, -6000.0f, 0, a + g_fMinMARNoId5kA * kNm},
      {200.0f, -12000.0f, 0, a + g_fMinMARNoId5kA * kNm},  // high enough for the A settings
      {200.0f, -20000.0f, 0, a + g_fMinMARNoId18kA * kNm},
      {200.0f, -30000.0f, 0, a + g_fMinMARNoId28kA * kNm},
      {280.0f, -1000.0f, 0, b},
      {280.0f, -6000.0f, 0, b + g_fMinMARNoId5kB * kNm},
      {200.0f, -6000.0f, 0, g_fMinMARNoIdC * kNm},
      {200.0f, -6000.0f, 12, g_fMinMARNoIdC * kNm + 4.0f * kNm},
      {200.0f, -6000.0f, 600, (g_fMinMARNoIdC + g_fAddMARSpiked) * kNm},
  };
  // Both speed and height pick the group: 200 kt takes C at 6,000 ft but A from the 12,000 ft row
  // up, while 280 kt takes B. A 12 s lock adds 4 nm, and 600 s is cut to g_fAddMARSpiked.
  for (const auto& row : rows) {
    bandit_->SetPosition(0.0, 60000.0, row.z);
    bandit_->SetVt(row.knots / kKnotsPerFps);
    Brain(0).spikeTime = row.spikeTime;
    EXPECT_NEAR(Brain(0).CalcMAR(bandit_, row.spikeTime != 0, false), row.wantFeet, 1.0f)
        << row.knots << " kt " << row.z;
  }
}

TEST_F(MarTest, StoringRefreshesTheOwnMissileRangeAndWritesTheTargetsMarAndDor) {
  BvrBrain& brain = Brain(0);
  Target(brain, bandit_, 60000.0f);
  const struct {
    float weaponRMax;
    float minTgtMar;
    int aim120;
    float aim120Range;
    float wantOwn;
  } rows[] = {
      {6000.0f, -1.0f, 0, 0.0f, 6000.0f},          // short weapons: no class floor
      {20000.0f, -1.0f, 0, 0.0f, 133676.64f},      // the fighter's class byte 3: at least 22 nm
      {20000.0f, 15.0f, 0, 0.0f, 15.0f * kNm},     // the type's floor wins over the class
      {20000.0f, 2.0f, 0, 0.0f, 20000.0f},
      {6000.0f, -1.0f, 1, 200000.0f, 200000.0f},   // carried AIM-120s reach further
      {6000.0f, -1.0f, 0, 200000.0f, 6000.0f},     // only while carried
  };
  // The rows share one brain, so the own range has to be able to shrink again: the last row must
  // return from 200,000 to 6,000 ft. A floor only raises it: 2 nm is about 12,152 ft, so 20,000
  // stays.
  for (const auto& row : rows) {
    brain.weaponRMax = row.weaponRMax;
    aux_->MinTGTMAR = row.minTgtMar;
    brain.numAim120 = row.aim120;
    brain.maxAim120Range = row.aim120Range;
    // A null target means the brain's current target entry, and the last argument asks for the
    // results to be stored.
    const float mar = brain.CalcMAR(nullptr, false, true);
    EXPECT_NEAR(brain.ownMissileRange, row.wantOwn, 1.0f) << row.weaponRMax << " " << row.minTgtMar;
    EXPECT_FLOAT_EQ(brain.targetMAR, mar);
    EXPECT_NEAR(brain.targetDOR, mar + g_fAddDOR * kNm, 1.0f);
  }
  // With neither an argument nor a current target the answer is 0, and the stored MAR must keep
  // its old value rather than be overwritten with that 0.
  brain.targetEntry = nullptr;
  brain.targetMAR = 5.0f;
  EXPECT_EQ(brain.CalcMAR(nullptr, true, true), 0.0f);
  EXPECT_EQ(brain.targetMAR, 5.0f);
}

TEST_F(MarTest, TheThreatQueryAndTheFramesRefreshRateTargetsByTheBrain) {
  Identify();
  TypeData(8.0f, 1.0f, 2.0f, 3.0f, 4.0f);
  bandit_->SetPosition(0.0, 60000.0, -1000.0);
  // The hooks are global. The brain's are added to a copy of the present set, and the original set
  // is put back before the frame part of the test.
  SimHooks saved = CurrentSimHooks();
  SimHooks hooks = saved;
  AddBrainSimHooks(hooks);
  SetSimHooks(hooks);
  EXPECT_NEAR(simhook::MinimumAbortRange(Aircraft(0), bandit_), 8.0f * kNm, 1.0f);
  EXPECT_EQ(simhook::MinimumAbortRange(nullptr, bandit_), 0.0f) << "no asker, no brain to ask";
  SetSimHooks(saved);

  // The frame writes each entry's MAR into its local data.
  auto* entry = new SimTargetEntry(bandit_);
  // The test takes its own reference before the entry goes into the list and the brain's frame.
  entry->Reference();
  entries_.push_back(entry);
  Brain(0).FrameExec(entry, nullptr);
  EXPECT_NEAR(entry->LocalData()->mar, 8.0f * kNm, 1.0f);
  // Cleared so that the brain is not left pointing at an entry the test made.
  Brain(0).targetList = nullptr;
}

}  // namespace
}  // namespace simtest
