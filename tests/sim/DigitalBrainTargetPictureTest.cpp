// The target picture: the threat and target times against a Python transcription of their rules,
// the rules' edge cases, the rate of the target's ATA on a paused frame, how long a pilot of each
// skill remembers an unseen object, and the spotting and intercept request of a detected flight.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "PictureTestSupport.h"
#include "TempFolder.h"

namespace simtest {
namespace {

// Checks the timing functions on bare numbers first, then the picture that DigitalBrain builds
// from an aircraft's target list. The fixture tests share one path: put an enemy in the list of
// the aircraft in slot 0, write sensor times or states into the entry's local data, run the
// update, and read the result through PictureOf. What is seen, forgotten or rebuilt depends on
// simulation time in milliseconds, so a test that moves the clock does so before the update it
// examines. The last test enters through FrameExec instead, to show that the frame itself reaches
// the update.
constexpr float kNm = DigitalBrain::kNm;
constexpr float kNever = DigitalBrain::kNeverSeconds;

TEST(TargetTimesTest, ThreatAndTargetTimesMatchTheirPythonTranscription) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> range(0.0f, 40.0f * kNm), mar(-1.0f * kNm, 15.0f * kNm),
      speed(-300.0f, 1500.0f), angle(0.0f, 3.14159f);
  std::ostringstream cases;
  for (int i = 0; i < 600; ++i) {
    // Every tenth case has a MAR of exactly 0, 60 of the 600, because a random draw would hardly
    // ever hit the no-MAR rule. Those cases draw one number less, so changing this condition
    // shifts all the later cases too.
    const float r = range(random), m = i % 10 == 0 ? 0.0f : mar(random), own = speed(random), obj = speed(random);
    const float ata = angle(random), ataFrom = angle(random);
    const bool noAngle = i % 3 == 0;
    char line[256];
    // Nine significant digits bring a float back exactly, so the script works on the same inputs
    // and the comparison measures the formulas, not the printing.
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %d %.9g %.9g\n", r, m, own, obj, ata, ataFrom,
                  noAngle ? 1 : 0, AirThreatTime(r, m, own, obj, ata, ataFrom, noAngle),
                  AirTargetTime(r, own, obj, ata, ataFrom, noAngle));
    cases << line;
  }
  TempFolder folder;
  WriteFile(folder / "cases.txt", cases.str());
  const std::string command = SYSTEM_PYTHON " '" TARGET_PICTURE_REFERENCE "' '" + (folder / "cases.txt") + "'";
  std::istringstream result(testsupport::RunTool(command));
  // If the tool prints nothing, these keep 1.0 and miss the limits below. If it prints other text,
  // the failed read can store 0 in the first, but count then stays 0 and fails the test.
  double worst = 1.0, relative = 1.0;
  int count = 0;
  result >> worst >> relative >> count;
  EXPECT_EQ(count, 600);
  // Within 1e-4 s where the times matter; the long ones (tiny closures) to single precision.
  EXPECT_LT(worst, 1e-4);
  EXPECT_LT(relative, 1e-4);
}

TEST(TargetTimesTest, TheThreatTimesEdgeCases) {
  // With both angles 0 the closure is the sum of the two speeds. At 5.5 nm with a 5 nm MAR the
  // run-in is 0.5 nm at 1200 ft/s, about 2.5 s, plus the MAR at 2500 ft/s, about 12.2 s. The
  // run-in beyond the limit is 1 nm at 200 ft/s, about 30.4 s.
  const struct {
    const char* what;
    float range, mar, own, obj, ata, ataFrom;
    float want;
  } rows[] = {
      {"12 nm with MAR 1 nm: beyond MAR + 2 m", 12.0f * kNm, 1.0f * kNm, 600.0f, 600.0f, 0.0f, 0.0f, kNever},
      {"inside the MAR", 4.0f * kNm, 5.0f * kNm, 600.0f, 600.0f, 0.0f, 0.0f, 4.0f * kNm / 2500.0f},
      {"outside the MAR, not closing", 6.0f * kNm, 5.0f * kNm, 300.0f, -400.0f, 0.0f, 0.0f, kNever},
      {"outside the MAR, closure exactly 0", 6.0f * kNm, 5.0f * kNm, 300.0f, -300.0f, 0.0f, 0.0f, kNever},
      {"run-in beyond 30 s", 6.0f * kNm, 5.0f * kNm, 100.0f, 100.0f, 0.0f, 0.0f, kNever},
      {"within MAR + m", 5.5f * kNm, 5.0f * kNm, 600.0f, 600.0f, 0.0f, 0.0f,
       0.5f * kNm / 1200.0f + 5.0f * kNm / 2500.0f},
      {"beyond MAR + m: doubled", 10.5f * kNm, 5.0f * kNm, 1000.0f, 1100.0f, 0.0f, 0.0f,
       2.0f * (5.5f * kNm / 2100.0f + 5.0f * kNm / 2500.0f)},
      {"no MAR", 3.0f * kNm, 0.0f, 600.0f, 600.0f, 0.0f, 0.0f, kNever},
  };
  for (const auto& row : rows) {
    EXPECT_NEAR(AirThreatTime(row.range, row.mar, row.own, row.obj, row.ata, row.ataFrom, true), row.want, 1e-3f)
        << row.what;
  }
  // The target time: the last 10 nm at 2500 ft/s, a receding target never.
  EXPECT_NEAR(AirTargetTime(20.0f * kNm, 500.0f, 500.0f, 0.0f, 0.0f, true), 10.0f * kNm / 1000.0f + 24.304844f, 1e-3f);
  // An ataFrom of 180 degrees turns the target's speed against the closure: 100 - 500 = -400 ft/s.
  EXPECT_EQ(AirTargetTime(20.0f * kNm, 100.0f, 500.0f, 0.0f, 3.14159f, true), kNever);
  // The second argument changes the speed assumed: 10000 ft in 4 s is 2500 ft/s, in 5 s 2000 ft/s.
  EXPECT_NEAR(MissileThreatTime(10000.0f, 3), 4.0f, 1e-6f);
  EXPECT_NEAR(MissileThreatTime(10000.0f, 2), 5.0f, 1e-6f);
}

TEST_F(PictureTest, APausedFrameKeepsTheRateOfTheTargetsAta) {
  MakeFlight(1, 1);
  AircraftClass* enemy = Enemy(5.0f * kNm);
  PictureBrain& brain = Brain(0);
  brain.SetTarget(Listed(0, enemy, 100000));
  brain.targetEntry->LocalData()->ata = 0.2f;
  // The angle differs from the previous one by 0.1, so a rate computed over a frame of 0 s would
  // divide by zero instead of leaving 0.5.
  brain.previousAta = 0.1f;
  gMajorFrameSec = 0.0f;
  brain.ataDot = 0.5f;
  // The qualified call runs DigitalBrain's own update, whatever the test brain overrides.
  brain.DigitalBrain::UpdateTargetPicture();
  EXPECT_EQ(brain.ataDot, 0.5f);
  gMajorFrameSec = 0.02f;
  // Taken from the entry's present angle, since the update before may have changed it. A step of
  // 0.01 rad in 0.02 s gives 0.5 rad/s, and the tolerance of 0.05 allows 0.001 rad of drift.
  brain.previousAta = brain.targetEntry->LocalData()->ata - 0.01f;
  brain.DigitalBrain::UpdateTargetPicture();
  EXPECT_NEAR(brain.ataDot, 0.5f, 0.05f);
}

TEST_F(PictureTest, APilotRemembersAnUnseenObjectSixSecondsPerSkillLevel) {
  MakeFlight(1, 1);
  AircraftClass* enemy = Enemy(5.0f * kNm);
  // The limit is (skill + 1) * 6 s, so 6, 18 and 30 s for skills 0, 2 and 4; the rows lie one
  // second to either side of each.
  const struct {
    int skill;
    uint32_t unseenMs;
    bool known;
  } rows[] = {{0, 5000, true}, {0, 7000, false}, {2, 17000, true}, {2, 19000, false}, {4, 29000, true},
              {4, 31000, false}};
  Listed(0, enemy);
  for (const auto& row : rows) {
    PictureBrain& brain = Brain(0);
    brain.skillLevel = row.skill;
    Aircraft(0)->targetList->LocalData()->sensorTime[SimSensor::kVisual] = 200000 - row.unseenMs;
    At(200000);
    brain.DigitalBrain::UpdateTargetPicture();
    const DigitalBrain::PictureEntry* picture = brain.PictureOf(enemy);
    ASSERT_NE(picture, nullptr);
    // Forgetting clears only the known flag: the entry stays in the picture and keeps its kind.
    EXPECT_EQ(picture->known, row.known) << row.skill << " " << row.unseenMs;
    EXPECT_EQ(picture->kind, 1);
  }
}

TEST_F(PictureTest, AKnownHostileFighterGetsItsTimesFromTheGeometry) {
  MakeFlight(1, 1);
  AircraftClass* enemy = Enemy(8.0f * kNm, nullptr, 400.0f);
  PictureBrain& brain = Brain(0);
  brain.mar = 7.5f * kNm;
  SimTargetEntry* entry = Listed(0, enemy, 100000);
  brain.DigitalBrain::UpdateTargetPicture();
  const DigitalBrain::PictureEntry* picture = brain.PictureOf(enemy);
  ASSERT_NE(picture, nullptr);
  const SimTargetLocalData& data = *entry->LocalData();
  EXPECT_NEAR(data.range, 8.0f * kNm, 5.0f);
  EXPECT_EQ(data.mar, 7.5f * kNm);
  EXPECT_NEAR(picture->threatTime, AirThreatTime(data.range, data.mar, 600.0f, 400.0f, data.ata, data.ataFrom, false),
              1e-3f);
  // At 8 nm the whole way is flown at 2500 ft/s, about 19.4 s. The angle off the nose adds its
  // degrees divided by 15.9, so 0.1 rad would add about 0.36 s.
  EXPECT_NEAR(picture->targetTime, data.range / 2500.0f + data.ata * 57.29578f / 15.9f, 1e-3f);
  // Turned away and not pointed at us for longer than the timeout: no threat.
  Face(enemy, 0.0f);
  At(100000 + 11000);
  // Seen again at the new time, so that the threat ends because the enemy is turned away and not
  // because the pilot has forgotten him.
  entry->LocalData()->sensorTime[SimSensor::kVisual] = 111000;
  brain.DigitalBrain::UpdateTargetPicture();
  EXPECT_EQ(brain.PictureOf(enemy)->threatTime, kNever);
}

TEST_F(PictureTest, ADetectedEnemyFlightIsSpottedIdentifiedAndReportedForInterceptOnce) {
  MakeFlight(1, 1);
  FlightClass* enemies = EnemyFlight();
  AircraftClass* enemy = Enemy(20.0f * kNm, enemies);
  PictureBrain& brain = Brain(0);
  SimTargetEntry* entry = Listed(0, enemy, 100000);
  entry->LocalData()->sensorState[SimSensor::kVisual] = 1;
  const uint8_t team = Aircraft(0)->GetTeam();
  EXPECT_FALSE(enemies->IsSpottedBy(team));
  brain.DigitalBrain::UpdateTargetPicture();
  EXPECT_TRUE(enemies->IsSpottedBy(team));
  EXPECT_TRUE(enemies->IsIdentifiedBy(team));
  // A second update with the same detection must not add a second request.
  brain.DigitalBrain::UpdateTargetPicture();
  EXPECT_EQ(brain.intercepts, std::vector<VU_ID>{enemies->Id()});
  // Below the lowest skill for ground control nothing is reported.
  FlightClass* others = EnemyFlight();
  SimTargetEntry* second = Listed(0, Enemy(25.0f * kNm, others), 100000);
  second->LocalData()->sensorState[SimSensor::kVisual] = 1;
  brain.skillLevel = 1;
  brain.DigitalBrain::UpdateTargetPicture();
  EXPECT_FALSE(others->IsSpottedBy(team));
  EXPECT_EQ(brain.intercepts.size(), 1u);
}

TEST_F(PictureTest, TheRebuildMergesTheCampaignTargetsObjectsAndRunsTheChecks) {
  MakeFlight(1, 1);
  FlightClass* enemies = EnemyFlight();
  AircraftClass* first = Enemy(20.0f * kNm, enemies);
  AircraftClass* second = Enemy(21.0f * kNm, enemies);
  enemies->GetComponentList()->Insert(first);
  enemies->GetComponentList()->Insert(second);
  flight_->SetTarget(enemies);
  PictureBrain& brain = Brain(0);
  brain.pictureRebuildTime = 0;
  brain.missionClass = 0;
  EXPECT_EQ(brain.CampaignTarget(), enemies);
  EXPECT_EQ(enemies->CountComponents(), 2);
  // Asleep, the aircraft keeps no picture: its list was released for the last time.
  brain.DigitalBrain::UpdateTargetPicture();
  EXPECT_EQ(Aircraft(0)->targetList, nullptr);
  EXPECT_EQ(brain.fuelChecks, 0);
  Aircraft(0)->Wake();
  // Due at once again, whatever the update during sleep left here.
  brain.pictureRebuildTime = 0;
  brain.DigitalBrain::UpdateTargetPicture();
  int listed = 0;
  for (SimTargetEntry* e = Aircraft(0)->targetList; e != nullptr; e = e->next) {
    // Counting matches leaves the list's order open, yet an object merged twice would push the
    // count above 2.
    listed += e->BaseData() == first || e->BaseData() == second ? 1 : 0;
  }
  EXPECT_EQ(listed, 2);
  EXPECT_EQ(brain.fuelChecks, 1);
  EXPECT_EQ(brain.ipChecks, 1);
  // Not again before the rebuild time; a dead object goes at the next rebuild.
  brain.DigitalBrain::UpdateTargetPicture();
  EXPECT_EQ(brain.fuelChecks, 1);
  first->SetFlagNoDirty(SimFlag::dead);
  At(102000);
  brain.DigitalBrain::UpdateTargetPicture();
  for (SimTargetEntry* e = Aircraft(0)->targetList; e != nullptr; e = e->next) EXPECT_NE(e->BaseData(), first);
  EXPECT_EQ(brain.PictureOf(first), nullptr);
  // Asleep, the aircraft lets go of its target entries, which would otherwise go on holding the
  // enemy objects.
  Aircraft(0)->Sleep();
}

// The brain every aircraft gets runs the picture first in its frame.
TEST_F(PictureTest, TheAircraftsOwnBrainBuildsItsPictureInItsFrame) {
  flight_ = NewFlight(1);
  AircraftClass* a = Member(flight_, 0, 0.0f, 0.0f, -20000.0f);
  members_[0] = a;
  auto* brain = dynamic_cast<DigitalBrain*>(a->theBrain.get());
  ASSERT_NE(brain, nullptr);
  AircraftClass* enemy = Enemy(10.0f * kNm);
  Listed(0, enemy, 100000);
  // Far beyond the times used here, so no rebuild falls due and the entry put in by hand is what
  // the frame works on.
  brain->pictureRebuildTime = 0x40000000u;
  brain->FrameExec(a->targetList, nullptr);
  const DigitalBrain::PictureEntry* picture = brain->PictureOf(enemy);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->known);
  EXPECT_EQ(picture->kind, 1);
}

}  // namespace
}  // namespace simtest
