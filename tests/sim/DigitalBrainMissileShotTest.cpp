// The AI's missile shot on a fake clock, against a fire control computer, stores and radar whose
// answers the test sets: the readable-object checks, the launch window and its range factor, the
// range hold of radar missiles, the long-range wait, the seeker limits, the radar lock rules and
// the time of the next shot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "BvrTestSupport.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;

// The range limits and the target word are plain fields that a test changes between shots, and
// SetShotTarget keeps the entry it was given, so a test can see which target the brain handed
// over.
class FakeFcc : public SimFireControl {
 public:
  using SimFireControl::SimFireControl;
  float MissileRMax() const override { return rMax; }
  float MissileRMin() const override { return rMin; }
  int MissileTargetWord() const override { return word; }
  void SetShotTarget(SimTargetEntry* entry) override { target = entry; }
  float rMax = 60000.0f, rMin = 3000.0f;
  int word = 1;
  SimTargetEntry* target = nullptr;
};

class FakeStores : public SimStores {
 public:
  using SimStores::SimStores;
  MissileSeeker SeekerOf(const SimBaseClass* missile) const override {
    asked = missile;
    return seeker;
  }
  void SetMissileTarget(SimBaseClass*, SimTargetEntry* entry) override { target = entry; }
  float EstimateTimeOfFlight(float, float, float, float, float) const override { return tof; }
  // In order: whether the missile has a readable sensor list, its first sensor type, its homing
  // type, and the gimbal limit in radians. With a limit of 1.0 the angles in the tests read
  // directly as fractions of the gimbal.
  MissileSeeker seeker{true, 0, 0, 1.0f};
  float tof = 20.0f;
  SimTargetEntry* target = nullptr;
  // SeekerOf is const, so the record of which missile it was asked about has to be mutable.
  mutable const SimBaseClass* asked = nullptr;
};

class LockRadar : public SimSensor {
 public:
  int Type() const override { return kRadar; }
  void ClearSensorTarget() override {}
  SimTargetEntry* LockedTarget() const override { return locked; }
  // Each request is logged in full, so a test can check both that the radar was asked once and
  // what it was asked for.
  void DesireTarget(SimTargetEntry* entry, int state, int mode) override { desired.push_back({entry, state, mode}); }
  bool HasCapability() const override { return capable; }
  struct Desire {
    SimTargetEntry* target;
    int state, mode;
  };
  SimTargetEntry* locked = nullptr;
  bool capable = false;
  std::vector<Desire> desired;
};

class ShotTest : public BvrTest {
 public:  // the row table's setters reach the fakes
  void SetUp() override {
    BvrTest::SetUp();
    MakeFlight(1);
    own_ = Aircraft(0);
    bandit_ = Bandit(20000.0f, 0.0f, -20000.0f);
    missile_ = Bandit(0.0f, 100.0f, -20000.0f);
    // The aircraft owns both fakes; fcc_ and stores_ are borrowed pointers into it and hold good
    // as long as own_ keeps these objects.
    own_->FCC = std::make_unique<FakeFcc>(own_, 0);
    own_->Sms = std::make_unique<FakeStores>(own_);
    fcc_ = static_cast<FakeFcc*>(own_->FCC.get());
    stores_ = static_cast<FakeStores*>(own_->Sms.get());
    entry_ = Target(Brain(0), bandit_, 20000.0f, 0.1f, 0.5f);
    BvrBrain& brain = Brain(0);
    brain.curMissile = missile_;
    brain.curMode = MissileEngageMode;
    brain.skillLevel = 2;
    brain.flightPosition = 0;
    // The modulo keeps the index inside the team table whatever team number the aircraft reports.
    team_ = own_->GetTeam() % kNumTeams;
    // TeamInfo is global, so the entry found here is kept aside and TearDown puts it back after
    // deleting the test's own team. Without that, later tests would find a deleted object.
    savedTeam_ = TeamInfo[team_];
    TeamInfo[team_] = new TeamClass(0, static_cast<uint8_t>(team_));
    // Zero chances rule out follow-up shots unless a test asks for them, so the time of the next
    // shot depends on the flight time alone.
    Chances(0.0f, 0.0f);
    // A fixed seed gives the same random draws in each run.
    platform::Srand(91);
  }
  void TearDown() override {
    delete TeamInfo[team_];
    TeamInfo[team_] = savedTeam_;
    Brain(0).curMissile = nullptr;
    BvrTest::TearDown();
  }
  void Chances(float first, float second) {
    TeamInfo[team_]->DoctrineChances[0] = first;
    TeamInfo[team_]->DoctrineChances[1] = second;
  }
  // One decision at the time; whether it fired (the release bit, cleared before).
  bool ShotAt(VU_TIME ms) {
    At(ms);
    // The release bit is cleared before the decision because it would otherwise still be set from
    // an earlier shot and a refusal would read as a launch.
    Brain(0).flags &= ~SimBrain::kRelease;
    Brain(0).MissileShot();
    return (Brain(0).flags & SimBrain::kRelease) != 0;
  }
  SimTargetLocalData& Data() { return *entry_->LocalData(); }
  // Ownership moves to the aircraft with AddSensor; the returned pointer is borrowed, for changing
  // the radar's answers afterwards.
  LockRadar* GiveLockRadar() {
    auto radar = std::make_unique<LockRadar>();
    LockRadar* raw = radar.get();
    own_->AddSensor(std::move(radar));
    return raw;
  }

  AircraftClass *own_ = nullptr, *bandit_ = nullptr, *missile_ = nullptr;
  FakeFcc* fcc_ = nullptr;
  FakeStores* stores_ = nullptr;
  SimTargetEntry* entry_ = nullptr;
  int team_ = 0;
  TeamClass* savedTeam_ = nullptr;
};

TEST_F(ShotTest, TheRangeFactorAndTheLaunchWindow) {
  BvrBrain& brain = Brain(0);
  const struct {
    int skill, position;
    // The four rows fit 1.11 - 0.03 * skill - 0.05 * position: skill 3 in position 1 gives 1.11 -
    // 0.09 - 0.05 = 0.97. A better pilot and a later position both wait for a shorter range.
    float factor;
  } factors[] = {{4, 3, 0.84f}, {0, 0, 1.11f}, {2, 0, 1.05f}, {3, 1, 0.97f}};
  for (const auto& row : factors) {
    brain.skillLevel = row.skill, brain.flightPosition = row.position;
    EXPECT_NEAR(brain.ShotRangeFactor(), row.factor, 1e-6f) << row.skill << " " << row.position;
  }
  brain.skillLevel = 2, brain.flightPosition = 0;
  fcc_->rMin = 3000.0f, fcc_->rMax = 20000.0f;
  // For skill 2 in the lead this is 1.01 * 3000 = 3030 ft to 1.05 * 20000 = 21000 ft, and both
  // ends still allow the shot. The rows step one float value outside each end, so the limits must
  // be computed here in float as well; a rounded literal could land on the wrong side.
  const float nearest = 1.01f * fcc_->rMin, farthest = brain.ShotRangeFactor() * fcc_->rMax;
  const struct {
    float range;
    bool shot;
  } rows[] = {
      {nearest, true},
      {std::nextafter(nearest, 0.0f), false},
      {farthest, true},
      {std::nextafter(farthest, 1e9f), false},
      {10000.0f, true},
  };
  VU_TIME t = 1000000;
  for (const auto& row : rows) {
    Data().range = row.range;
    // A launch moves missileShotTime forward, so it is set back to keep the rows independent.
    brain.missileShotTime = 0;
    EXPECT_EQ(ShotAt(t += 100000), row.shot) << row.range;
  }
  // A shot gives the same entry to the fire control and to the stores, and the seeker data was
  // asked for the brain's own missile.
  EXPECT_EQ(fcc_->target, entry_);
  EXPECT_EQ(stores_->target, entry_);
  EXPECT_EQ(stores_->asked, missile_);
}

TEST_F(ShotTest, NoShotWithoutItsObjectsOrStateOrOutsideTheSeekerLimits) {
  BvrBrain& brain = Brain(0);
  AircraftClass* other = Bandit(0.0f, 200.0f, -20000.0f);
  const struct {
    const char* name;
    // These are plain function pointers, so the lambdas capture nothing and get the fixture, the
    // brain and a second aircraft as arguments.
    void (*set)(ShotTest&, BvrBrain&, AircraftClass*);
    bool shot;
    // Each row starts with missileShotHeld at 7. If it is still 7 afterwards, the decision ended
    // before touching the field; 0 means that it got past the time and object checks and was
    // settled by a later rule.
    int held;
  } rows[] = {
      {"all set", [](ShotTest&, BvrBrain&, AircraftClass*) {}, true, 0},
      {"before the shot time", [](ShotTest&, BvrBrain& b, AircraftClass*) { b.missileShotTime = gSimElapsedMs.load() + 200000; }, false, 7},
      {"no missile", [](ShotTest&, BvrBrain& b, AircraftClass*) { b.curMissile = nullptr; }, false, 7},
      {"no target", [](ShotTest&, BvrBrain& b, AircraftClass*) { b.targetEntry = nullptr; }, false, 7},
      {"no sensor list", [](ShotTest& s, BvrBrain&, AircraftClass*) { s.stores_->seeker.valid = false; }, false, 7},
      {"not engaging", [](ShotTest&, BvrBrain& b, AircraftClass*) { b.curMode = WVREngageMode; }, false, 0},
      {"an engage order", [](ShotTest&, BvrBrain& b, AircraftClass*) { b.curMode = WVREngageMode, b.engageOrder = 1; },
       true, 0},
      {"no solution", [](ShotTest& s, BvrBrain&, AircraftClass*) { s.fcc_->word = 0; }, false, 0},
      {"one missile in the air", [](ShotTest& s, BvrBrain&, AircraftClass*) { s.bandit_->SetIncomingMissile(s.missile_); },
       true, 0},
      {"two missiles in the air",
       [](ShotTest& s, BvrBrain&, AircraftClass* o) {
         // Two different missiles are registered on the target. The row before has one and still
         // allows the shot, so the limit is reached at the second.
         s.bandit_->SetIncomingMissile(s.missile_);
         s.bandit_->SetIncomingMissile(o);
       },
       false, 0},
      {"beyond 0.9 of the gimbal", [](ShotTest& s, BvrBrain&, AircraftClass*) { s.Data().ata = 0.91f; }, false, 0},
      {"beyond 0.7 and opening", [](ShotTest& s, BvrBrain&, AircraftClass*) { s.Data().ata = 0.8f, s.Data().ataDot = 0.01f; },
       false, 0},
      {"beyond 0.7 and closing", [](ShotTest& s, BvrBrain&, AircraftClass*) { s.Data().ata = 0.8f, s.Data().ataDot = -0.01f; },
       true, 0},
      {"radar missile without guidance",
       [](ShotTest& s, BvrBrain&, AircraftClass*) { s.stores_->seeker.firstSensorType = SimSensor::kRadarHoming; }, false,
       0},
      {"radar missile guided",
       [](ShotTest& s, BvrBrain&, AircraftClass*) {
         // State 3 in the radar slot is what counts as guidance; the row before leaves the state
         // at its default and is refused.
         s.stores_->seeker.firstSensorType = SimSensor::kRadar;
         s.Data().sensorState[SimSensor::kRadar] = 3;
       },
       true, 0},
  };
  VU_TIME t = 2000000;
  for (const auto& row : rows) {
    brain.missileShotTime = 0, brain.missileShotHeld = 7, brain.curMode = MissileEngageMode, brain.engageOrder = 0;
    brain.curMissile = missile_, brain.targetEntry = entry_;
    stores_->seeker = {true, 0, 0, 1.0f};
    fcc_->word = 1;
    // A fresh data block also clears the angle rate and the sensor states, which some setters
    // change; a leftover state 3 would pass for guidance in a later row.
    Data() = SimTargetLocalData{};
    Data().range = 20000.0f, Data().ata = 0.1f, Data().ataFrom = 0.5f;
    bandit_->SetIncomingMissile(nullptr, true);
    // The setter runs after the defaults, so it overrides them, and before the clock moves. That
    // is why the second row adds 200000 ms: the clock reads 2100000, the shot time becomes
    // 2300000, and the decision at 2200000 is still too early.
    row.set(*this, brain, other);
    const bool shot = ShotAt(t += 100000);
    EXPECT_EQ(shot, row.shot) << row.name;
    EXPECT_EQ(brain.missileShotHeld, row.held) << row.name;
  }
  bandit_->SetIncomingMissile(nullptr, true);
}

TEST_F(ShotTest, ARadarMissileIsHeldForRangeUnlessTheTargetOutrangesItByEnough) {
  BvrBrain& brain = Brain(0);
  stores_->seeker = {true, SimSensor::kRadar, 0, 1.0f};
  // The launch window reaches 1.05 * 50000 = 52500 ft, so both 40000 and 45000 ft are inside it
  // and a refusal comes from the hold.
  fcc_->rMax = 50000.0f;
  brain.longRangeMissiles = 2;  // skill 2: e = 1 / 2.001
  const struct {
    float range, ataFrom, mar;
    // The hold and the shot are opposites here: a held row must not fire and must set
    // missileShotHeld to 1. An aspect of 2.0 rad is past the beam at about 1.57, where a MAR of
    // 45000 no longer lifts the hold.
    bool held;
  } rows[] = {
      {45000.0f, 0.5f, 20000.0f, true},    // beyond (1.3 - e) f Rmax = 42013 ft
      {40000.0f, 0.5f, 20000.0f, false},
      {45000.0f, 0.5f, 45000.0f, false},   // the target's MAR too close to Rmax: no hold
      {45000.0f, 2.0f, 45000.0f, true},    // from behind the beam the range test alone holds
      {40000.0f, 2.0f, 45000.0f, false},
  };
  VU_TIME t = 3000000;
  for (const auto& row : rows) {
    brain.missileShotTime = 0, brain.shotWaitStart = 0;
    Data().range = row.range, Data().ataFrom = row.ataFrom, Data().mar = row.mar;
    // The missile's first sensor is the radar, so without this state the guidance rule would
    // refuse the shot and hide the hold.
    Data().sensorState[SimSensor::kRadar] = 3;
    EXPECT_EQ(ShotAt(t += 100000), !row.held) << row.range << " " << row.ataFrom << " " << row.mar;
    EXPECT_EQ(brain.missileShotHeld, row.held ? 1 : 0);
  }
  // A target without a MAR gets one first.
  brain.missileShotTime = 0;
  // A negative MAR means that none has been worked out. Whether the shot goes is left open here;
  // the row checks that the decision filled the value in.
  Data().range = 45000.0f, Data().ataFrom = 0.5f, Data().mar = -1.0f;
  ShotAt(t += 100000);
  EXPECT_GE(Data().mar, 0.0f);
}

TEST_F(ShotTest, AtTwelveMilesTheFirstShotWaitsFourSecondsThenGoesWhileAboveTen) {
  BvrBrain& brain = Brain(0);
  // A window of 1.05 * 100000 ft reaches past 12 nm, about 72,900 ft, so the refusals below come
  // from the wait and not from the range.
  fcc_->rMax = 100000.0f;
  Data().range = 12.0f * kNm;
  EXPECT_FALSE(ShotAt(4000000));
  // The first refused decision stores its own time as the start of the wait: 3999 ms later is
  // still too early, and exactly 4000 ms is enough.
  EXPECT_EQ(brain.shotWaitStart, 4000000u);
  EXPECT_FALSE(ShotAt(4003999));
  Data().range = 10.5f * kNm;
  EXPECT_TRUE(ShotAt(4004000));
  // Below 11 nm with no wait started the shot goes at once; below 10 nm the wait is forgotten.
  brain.missileShotTime = 0, brain.shotWaitStart = 0;
  EXPECT_TRUE(ShotAt(4100000));
  // The wait looks one second old at 4100000, but at 9 nm it no longer matters: the shot goes and
  // the start is reset to 0.
  brain.missileShotTime = 0, brain.shotWaitStart = 4099000;
  Data().range = 9.0f * kNm;
  EXPECT_TRUE(ShotAt(4200000));
  EXPECT_EQ(brain.shotWaitStart, 0u);
}

TEST_F(ShotTest, TheRadarIsReadiedForTheHomingTypesThatNeedIt) {
  BvrBrain& brain = Brain(0);
  LockRadar* radar = GiveLockRadar();
  // The radar reports this entry as locked, and entry_ is pointed at it so that the fixture and
  // the radar speak of the same target.
  SimTargetEntry* locked = Target(brain, bandit_, 20000.0f, 0.1f, 0.5f);
  entry_ = locked;
  const struct {
    int homing;
    bool radar, lock, capable;
    int modeBefore;
    // Type 6 fires on a lock alone, without one it is refused and the radar is left as it was.
    // Type 2 fires without any radar lock. Types 1, 7 and 8 also depend on the radar mode, and a
    // wrong mode readies the radar in place of a shot.
    bool shot;
    int modeAfter;
    // The cycle time is preset to -1, so -1 means untouched. A readied radar gets mode 2 and 3.0 s
    // if it has the capability, otherwise mode 0 and 0.5 s.
    float cycle;
  } rows[] = {
      {6, true, true, false, 0, true, 0, -1.0f},    {7, true, true, false, 2, false, 0, 0.5f},
      {6, true, false, false, 0, false, 0, -1.0f},  {6, false, true, false, 0, false, 0, -1.0f},
      {1, true, true, false, 2, true, 2, -1.0f},    {8, true, true, true, 3, false, 2, 3.0f},
      {1, true, true, false, 4, false, 0, 0.5f},    {1, true, true, true, -1, false, 2, 3.0f},
      {2, false, false, false, 4, true, 4, -1.0f},
  };
  VU_TIME t = 5000000;
  for (const auto& row : rows) {
    brain.missileShotTime = 0, brain.moreFlags = 0;
    brain.radarState = row.modeBefore;
    stores_->seeker = {true, 0, row.homing, 1.0f};
    radar->locked = row.radar ? locked : nullptr;
    radar->capable = row.capable;
    radar->desired.clear();
    locked->LocalData()->sensorState[SimSensor::kRadar] = row.lock ? 3 : 1;
    own_->SetRadarCycleTime(-1.0f);
    if (!row.radar) radar->locked = nullptr;
    t += 100000;
    EXPECT_EQ(ShotAt(t), row.shot) << row.homing << " " << row.modeBefore;
    EXPECT_EQ(brain.radarState, row.modeAfter) << row.homing;
    EXPECT_EQ(own_->GetRadarCycleTime(), row.cycle) << row.homing;
    const bool readied = row.cycle > 0.0f;
    EXPECT_EQ((brain.moreFlags & DigitalBrain::kRadarOff) != 0, readied) << row.homing;
    ASSERT_EQ(radar->desired.size(), readied ? 1u : 0u) << row.homing;
    if (readied) {
      EXPECT_EQ(radar->desired[0].target, locked);
      EXPECT_EQ(radar->desired[0].state, 3);
      EXPECT_EQ(radar->desired[0].mode, row.modeAfter);
      // Readying costs one second: the next decision is put off to t + 1000.
      EXPECT_EQ(brain.missileShotTime, t + 1000);
    }
  }
}

TEST_F(ShotTest, AFollowUpComesFourSecondsLaterAndTheNextAfterTheFlightTimeAndTenMore) {
  BvrBrain& brain = Brain(0);
  stores_->seeker = {true, 0, 2, 1.0f};  // homing type 2: the team's first chance
  Chances(100.0f, 0.0f);
  EXPECT_TRUE(ShotAt(6000000));
  // With the chance at 100 the first shot is followed up after 4000 ms, whatever the time of
  // flight, and the flag marks that the next launch is the second of the pair. That launch clears
  // the flag again, so pairs do not chain.
  EXPECT_EQ(brain.missileShotTime, 6004000u);
  EXPECT_NE(brain.atcFlags & DigitalBrain::kFollowUpShot, 0u);
  EXPECT_FALSE(ShotAt(6003999));
  EXPECT_TRUE(ShotAt(6004000));
  EXPECT_EQ(brain.missileShotTime, 6004000u + 30000u) << "20 s of flight + 5 + 5";
  EXPECT_EQ(brain.atcFlags & DigitalBrain::kFollowUpShot, 0u);
  EXPECT_EQ(brain.shotWaitStart, 0u);
  // Without the follow-up chance every shot waits its time of flight; one that cannot be estimated
  // counts as none, a huge one as an hour.
  Chances(0.0f, 0.0f);
  const struct {
    float tof;
    // The margin on top of the flight time grows and then levels off: 7.5 s for no flight time,
    // 8.5 s for 2 s, and 10 s for 20 s. The value 1e30 is limited to 3600 s and gives 3610000 ms,
    // which keeps the conversion to whole milliseconds in range; infinity counts as no estimate.
    VU_TIME wait;
  } rows[] = {{20.0f, 30000},
              {2.0f, 10500},
              {-1.0f, 7500},
              {std::numeric_limits<float>::quiet_NaN(), 7500},
              {std::numeric_limits<float>::infinity(), 7500},
              {1e30f, 3610000}};
  VU_TIME t = 7000000;
  for (const auto& row : rows) {
    stores_->tof = row.tof;
    brain.missileShotTime = 0;
    t += 100000;
    EXPECT_TRUE(ShotAt(t));
    EXPECT_EQ(brain.missileShotTime, t + row.wait) << row.tof;
  }
}

}  // namespace
}  // namespace simtest
