// The leader's air target: the mission rules, the 249.75 start of an unfinished strike, a lost
// target kept for the disappeared timer, the hand-over to the flight's members (each taking its
// element of the unit) and the ECM switched by a spike.
#include <gtest/gtest.h>

#include "BvrTestSupport.h"
#include "PictureTestSupport.h"
#include "app/ConfigVars.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;
enum : int { kBarcap = 1, kTarcap = 4, kSweep = 7, kIntercept = 9, kEscort = 10, kStrike = 15, kAwacs = 26 };

class AirTargetTest : public PictureTest {
 protected:
  // One test changes this global setting, so it is saved here and put back in TearDown to keep the
  // change from reaching later tests.
  void SetUp() override {
    PictureTest::SetUp();
    savedHotNose_ = g_fHotNoseAngle;
  }
  void TearDown() override {
    g_fHotNoseAngle = savedHotNose_;
    PictureTest::TearDown();
  }
  // The lead's frame of the picture and the choice.
  void Frame(PictureBrain& brain) {
    // The picture comes first because the choice is made from it. The qualified names call
    // DigitalBrain's own versions directly, whatever PictureBrain overrides.
    brain.DigitalBrain::UpdateTargetPicture();
    brain.DigitalBrain::ChooseAirTarget();
  }
  // Gives null when there is no target, so the tests can compare the result with an aircraft
  // without checking the entry first.
  static VuEntity* TargetOf(const PictureBrain& brain) {
    return brain.targetEntry != nullptr ? brain.targetEntry->BaseData() : nullptr;
  }
  float savedHotNose_ = 0.0f;
};

TEST_F(AirTargetTest, EachMissionTakesTheTargetsItsRulesAllow) {
  MakeFlight(1, kBarcap);
  FlightClass* enemies = EnemyFlight();
  AircraftClass* enemy = Enemy(5.0f * kNm, enemies);
  SimTargetEntry* entry = Listed(0, enemy);
  entry->LocalData()->sensorState[SimSensor::kVisual] = 1;
  const struct {
    const char* what;
    int mission, missionClass;
    bool complete, enemyIsCampaignTarget, chosen;
  } rows[] = {
      {"barcap", kBarcap, 1, false, false, true},
      {"sweep", kSweep, 1, false, false, true},
      {"tarcap: an asset without MAR is dropped, no other target", kTarcap, 1, false, false, false},
      {"intercept: only its own target", kIntercept, 1, false, false, false},
      {"intercept of this flight", kIntercept, 1, false, true, true},
      {"escort: threats only", kEscort, 1, false, false, false},
      {"awacs", kAwacs, 2, false, false, false},
      {"strike under way", kStrike, 0, false, false, false},
      {"strike done", kStrike, 0, true, false, true},
  };
  PictureBrain& brain = Brain(0);
  for (const auto& row : rows) {
    // Without this a target chosen for one mission could carry over into the next row.
    brain.ClearTarget();
    brain.missionType = row.mission, brain.missionClass = row.missionClass, brain.missionComplete = row.complete;
    // The campaign target is the enemy's whole flight, not the aircraft. Only the second intercept
    // row sets it, and that alone turns the refusal of the row before into a choice.
    flight_->SetTarget(row.enemyIsCampaignTarget ? enemies : nullptr);
    Frame(brain);
    EXPECT_EQ(TargetOf(brain) == enemy, row.chosen) << row.what;
  }
}

TEST_F(AirTargetTest, AnUnfinishedStrikeTakesAThreatOnlyBelow249_75Seconds) {
  g_fHotNoseAngle = 0.0f;
  MakeFlight(1, kStrike);
  PictureBrain& brain = Brain(0);
  // This and the engage range lie beyond both tested distances, so the time to the threat is left
  // to decide the rows.
  brain.mar = 700000.0f;
  brain.engageRange = 200.0f * kNm;
  const struct {
    float range;
    bool complete, chosen;
  } rows[] = {{600000.0f, false, true}, {630000.0f, false, false}, {630000.0f, true, true}};
  // At 2500 ft/s, 600000 ft is 240 s, under the 249.75 s limit, while 630000 ft is 252 s and is
  // refused. The last row repeats 630000 ft with the strike complete, where the limit no longer
  // applies.
  for (const auto& row : rows) {
    AircraftClass* enemy = Enemy(row.range);
    SimTargetEntry* entry = Listed(0, enemy);
    entry->LocalData()->sensorState[SimSensor::kVisual] = 1;
    brain.ClearTarget();
    brain.missionComplete = row.complete;
    Frame(brain);
    EXPECT_NEAR(brain.PictureOf(enemy)->threatTime, entry->LocalData()->range / 2500.0f, 0.01f) << row.range;
    EXPECT_EQ(TargetOf(brain) == enemy, row.chosen) << row.range << " " << row.complete;
    // Each row lists a new enemy, so the old entry has to go or the next choice would have two
    // candidates.
    RemoveTargetFromList(&Aircraft(0)->targetList, entry);
  }
}

TEST_F(AirTargetTest, ALostTargetStaysForTheDisappearedTimer) {
  MakeFlight(1, kBarcap);
  PictureBrain& brain = Brain(0);
  brain.skillLevel = 0;
  AircraftClass* enemy = Enemy(5.0f * kNm);
  SimTargetEntry* entry = Listed(0, enemy, 100000);
  entry->LocalData()->sensorState[SimSensor::kVisual] = 1;
  Frame(brain);
  ASSERT_EQ(TargetOf(brain), enemy);
  // The entry stays on the target list and only its sighting ends, so what follows shows the
  // brain's memory and not a missing entry.
  entry->LocalData()->sensorState[SimSensor::kVisual] = 0;
  const uint32_t lost = 100000 + 6001;
  // The rows depend on their order, since the brain carries its timer from one to the next. The
  // frame at 106001 ms finds the target lost and keeps it, 119 s later it is still held, and at
  // 120 s it is dropped.
  for (const auto& [at, kept] : {std::pair{lost, true}, {lost + 119000, true}, {lost + 120000, false}}) {
    At(at);
    Frame(brain);
    EXPECT_EQ(TargetOf(brain) == enemy, kept) << at - lost;
  }
}

TEST_F(AirTargetTest, TheLeaderHandsTheNearerEnemyFlightToItsWingmanWhoTakesItsOwnElement) {
  MakeFlight(2, kBarcap);
  FlightClass* near = EnemyFlight();
  FlightClass* far = EnemyFlight();
  AircraftClass* lead = Enemy(30.0f * kNm, near);
  AircraftClass* wing = Enemy(31.0f * kNm, near);
  AircraftClass* other = Enemy(40.0f * kNm, far);
  // The order of insertion sets the component index: lead becomes 0 and wing becomes 1, which is
  // what decides who takes whom below.
  near->GetComponentList()->Insert(lead);
  near->GetComponentList()->Insert(wing);
  far->GetComponentList()->Insert(other);
  // All three are put on the leader's list only, so the wingman's target can come only through the
  // order.
  for (AircraftClass* enemy : {lead, wing, other}) Listed(0, enemy)->LocalData()->sensorState[SimSensor::kVisual] = 1;
  // Wide enough to take in the farther flight at 40 nm too, so that flight is passed over for
  // being farther and not for being out of range.
  Brain(0).engageRange = 45.0f * kNm;
  Frame(Brain(0));
  ASSERT_NE(Brain(0).targetEntry, nullptr);
  EXPECT_EQ(TargetOf(Brain(0)), near->GetComponentByIndex(0));
  // The order names the flight, not an aircraft. SetTargetFromOrder then resolves it to the
  // element matching the wingman's own place and narrows the order to that aircraft's id.
  EXPECT_EQ(Brain(1).orderTargetId, near->Id());
  Brain(1).DigitalBrain::SetTargetFromOrder();
  EXPECT_EQ(TargetOf(Brain(1)), near->GetComponentByIndex(1));
  EXPECT_EQ(Brain(1).orderTargetId, near->GetComponentByIndex(1)->Id());
}

// A two-ship against an enemy two-ship entering from 40 nm at 1000 ft/s closure, seen by the radar
// inside 25 nm: nothing is chosen until it is known, then the leader holds the enemy's first
// element (its slot's) and the wingman, ordered by the hand-over, the second.
TEST_F(AirTargetTest, ATwoShipMeetsAFlightEnteringFrom40Miles) {
  MakeFlight(2, kBarcap);
  FlightClass* enemies = EnemyFlight();
  AircraftClass* first = Enemy(40.0f * kNm, enemies);
  AircraftClass* second = Enemy(40.5f * kNm, enemies);
  enemies->GetComponentList()->Insert(first);
  enemies->GetComponentList()->Insert(second);
  SimTargetEntry* entries[] = {Listed(0, first), Listed(0, second)};
  Brain(0).engageRange = 45.0f * kNm;
  bool seen = false;
  // At 1000 ft a pass the enemy needs about 91 s to come from 40 nm to 25 nm and about 170 s to
  // reach 12 nm, so 200 s cover the whole approach.
  for (uint32_t second_ = 0; second_ <= 200; ++second_) {
    At(100000 + second_ * 1000);
    for (AircraftClass* enemy : {first, second}) {
      enemy->SetPosition(enemy->XPos() - 1000.0, 0.0, -20000.0);
    }
    for (SimTargetEntry* entry : entries) {
      // A range of zero counts as not in range, so an entry without a distance is not taken for a
      // radar contact.
      const bool inRange = entry->LocalData()->range > 0.0f && entry->LocalData()->range < 25.0f * kNm;
      entry->LocalData()->sensorState[SimSensor::kRadar] = inRange ? 1 : 0;
      // The contact time is renewed on each pass in range, so the sighting does not grow old while
      // the radar still holds the enemy.
      if (inRange) entry->LocalData()->sensorTime[SimSensor::kRadar] = gSimElapsedMs.load();
    }
    Frame(Brain(0));
    // Must follow the leader's frame, which is where the wingman's order is written.
    Brain(1).DigitalBrain::SetTargetFromOrder();
    const bool known = Brain(0).PictureOf(first) != nullptr && Brain(0).PictureOf(first)->known;
    if (!known) {
      EXPECT_EQ(Brain(0).targetEntry, nullptr) << second_;
      continue;
    }
    // Guards against an empty pass: if the enemy never became known, the loop would check no
    // choice at all and still succeed.
    seen = true;
    ASSERT_NE(Brain(0).targetEntry, nullptr) << second_;
    EXPECT_EQ(TargetOf(Brain(0)), enemies->GetComponentByIndex(0)) << second_;
    EXPECT_EQ(TargetOf(Brain(1)), enemies->GetComponentByIndex(1)) << second_;
    if (Brain(0).targetEntry->LocalData()->range < 12.0f * kNm) break;
  }
  EXPECT_TRUE(seen);
}

TEST_F(AirTargetTest, ASpikeSwitchesTheEcmOnForAMinute) {
  MakeFlight(1, kBarcap);
  PictureBrain& brain = Brain(0);
  brain.ecm = true;
  auto rwr = std::make_unique<FakeRwr>();
  // AddSensor takes over the ownership, so this plain pointer is kept to change the emitter
  // afterwards.
  FakeRwr* receiver = rwr.get();
  Aircraft(0)->AddSensor(std::move(rwr));
  receiver->emitter = Enemy(20.0f * kNm);
  brain.DigitalBrain::ChooseAirTarget();
  EXPECT_TRUE(Aircraft(0)->IsECMOn());
  // The timer holds the moment of switching off, not a duration. The ECM is still on at 159000 and
  // goes off when the clock reaches 160000, and the timer returns to zero.
  EXPECT_EQ(brain.ecmTimer, 160000u);
  // The spike ends before the clock moves, so from here the timer alone keeps the ECM on.
  receiver->emitter = nullptr;
  At(159000);
  brain.DigitalBrain::ChooseAirTarget();
  EXPECT_TRUE(Aircraft(0)->IsECMOn());
  At(160000);
  brain.DigitalBrain::ChooseAirTarget();
  EXPECT_FALSE(Aircraft(0)->IsECMOn());
  EXPECT_EQ(brain.ecmTimer, 0u);
  // Without ECM aboard nothing switches.
  brain.ecm = false;
  receiver->emitter = Enemy(20.0f * kNm);
  brain.DigitalBrain::ChooseAirTarget();
  EXPECT_FALSE(Aircraft(0)->IsECMOn());
}

}  // namespace
}  // namespace simtest
