// The fire control computer's air-to-ground solutions: the store's fall against an independent
// scipy integration, the faults of the fall (a target out of reach, a start under the ground), the
// CCIP pipper limit and designation under the limited line, the CCIP release consent, the loft
// phases, the moving-target lead, and the laser mode (no pod, the laser's ceiling and timing, the
// pod slews and their boresight limit).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/avionics/BombFall.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/LaserPod.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponStation.h"

namespace avionicstest {
namespace {

using F = FireControlComputer;
// Feet per second in one knot: 350 kt is about 590.7 ft/s. The solutions work in feet and seconds,
// so a speed in knots passes through this first.
constexpr float kKnots = 1.6878099f;
constexpr float kDeg = 0.01745329f;

// Writes the mode pair straight into the computer, so none of the entry steps of SetMasterMode and
// SetSubMode run: no fallback to another sub-mode and no weapon selection. A test gets exactly the
// pair it names.
class ModeComputer : public FireControlComputer {
 public:
  explicit ModeComputer(SimVehicleClass* owner) : FireControlComputer(owner, 0) {}
  void Modes(int master, int sub) {
    masterMode_ = master;
    subMode_ = sub;
  }
};

// Stores with one bomb station whose loading data the test sets (flags, drag, ejection).
class BombStores : public SMSClass {
 public:
  // The raw pointer in data is taken before the station moves into hardpoints. Moving the
  // unique_ptr leaves the station at its address, and from then on hardpoints owns it.
  explicit BombStores(SimVehicleClass* owner) : SMSClass(owner, kNoIds, kNoCounts) {
    auto station = std::make_unique<DetailedWeaponStation>();
    data = station->GetWeaponData();
    data->weaponClass = F::wcBomb;
    hardpoints.push_back(std::move(station));
    // Both values come from the vector after the push, so the new station is the current one
    // whatever the base constructor left there.
    numHardpoints = static_cast<int32_t>(hardpoints.size());
    curHardpoint = numHardpoints - 1;
    armingDelay = 0.0f;
  }
  // Does not look at curHardpoint: a test that sets it to -1 still has a current weapon by this
  // answer.
  bool HasCurrentWeapon() const override { return true; }
  int CurWeaponClass() const override { return F::wcBomb; }
  StationWeaponData* data = nullptr;

 private:
  // Static, because the base constructor is handed these tables before any non-static member of
  // this class exists.
  static constexpr uint16_t kNoIds[SMSBaseClass::kMaxHardpoints] = {};
  static constexpr uint8_t kNoCounts[SMSBaseClass::kMaxHardpoints] = {};
};

// The computer under test is the fixture's own. The tests write its public fields, run a frame or
// a single solution, and read the fields back.
class FireControlBombingTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    computer = std::make_unique<ModeComputer>(aircraft);
    auto own = std::make_unique<BombStores>(aircraft);
    // Kept as a plain pointer for the tests; the aircraft takes ownership on the next line, and
    // the computer only borrows the stores.
    stores = own.get();
    aircraft->Sms = std::move(own);
    computer->SetSms(stores);
    computer->SetPlayer(true);
  }
  // The axis values are shared by the whole program, so a slew left on would reach the next test.
  // The computer lets go of the stores and is destroyed before the base class takes down its part,
  // because it was built on the aircraft pointer.
  void TearDown() override {
    UserInputs.SetAxisValue(InputAxis::cursorX, 0.0f);
    UserInputs.SetAxisValue(InputAxis::cursorY, 0.0f);
    computer->SetSms(nullptr);
    computer.reset();
    AvionicsTest::TearDown();
  }
  // One frame with null for all three arguments, so what the computer works on is what the test
  // has put in its fields.
  void Run() { computer->Exec(nullptr, nullptr, nullptr); }
  // The flight state with the body matrix and the speed the solution reads.
  void FlyAt(float gammaDegrees, float pitchDegrees, float kias, float altitude) {
    // Fly must come first: the matrix is built from the yaw, pitch and roll it leaves. Flight path
    // and pitch are separate, so the nose can point away from the velocity. The speed is converted
    // from knots with no correction for altitude.
    Fly(gammaDegrees, pitchDegrees, 0.0f, 0.0f, kias, altitude);
    BuildRotationMatrix(aircraft->Yaw(), aircraft->Pitch(), aircraft->Roll(), aircraft->DmxRows());
    aircraft->SetVt(kias * kKnots);
  }

  std::unique_ptr<ModeComputer> computer;
  BombStores* stores = nullptr;
};

// Sea level everywhere. Z grows downwards, so 10000 ft of height is z = -10000 and the store lands
// when z reaches 0.
float FlatGround(float, float) { return 0.0f; }

// Three speeds, three flight path angles and two drags give 18 falls. Each is solved twice here,
// numerically and by the analytic way, and once by the external script; the numeric result is held
// against the script and the analytic one against the numeric.
TEST(BombFallTest, TheFallMatchesAnIndependentIntegration) {
  struct Case {
    float knots, gammaDegrees, drag;
  };
  std::vector<Case> cases;
  for (const float knots : {300.0f, 600.0f, 900.0f}) {
    for (const float gamma : {-30.0f, 0.0f, 30.0f}) {
      for (const float drag : {0.0f, 1.0f}) cases.push_back({knots, gamma, drag});
    }
  }
  std::ostringstream text;
  std::vector<BombFallResult> numeric, analytic;
  const float heading = 30.0f * kDeg;
  for (const Case& c : cases) {
    BombFallInput in;
    const float v = c.knots * kKnots, gamma = c.gammaDegrees * kDeg;
    in.x = 1000.0f;
    in.y = -2000.0f;
    in.z = -10000.0f;
    // The horizontal part of the speed is split by the heading, and a climb gives a negative vz.
    // At 300 kt and +30 degrees, v is 506.3 ft/s, vz is -253.2, and the 438.5 ft/s left over the
    // ground become 379.8 in x and 219.3 in y.
    in.vx = v * std::cos(gamma) * std::cos(heading);
    in.vy = v * std::cos(gamma) * std::sin(heading);
    in.vz = -v * std::sin(gamma);
    in.drag = c.drag;
    // A drag of 1 goes with half the gravity. The halved value is also what the script is given,
    // so both sides integrate the same fall.
    in.gravity = c.drag >= 1.0f ? kBombGravity * 0.5f : kBombGravity;
    in.numericOnly = true;
    numeric.push_back(PredictBombFall(in, FlatGround));
    in.numericOnly = false;
    analytic.push_back(PredictBombFall(in, FlatGround));
    char line[256];
    std::snprintf(line, sizeof line, "%.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f 0\n", in.x, in.y, in.z, in.vx, in.vy, in.vz,
                  in.gravity, in.drag);
    // One line for each case in the order of the vector; the answers carry no name and are matched
    // to the cases by position alone.
    text << line;
  }
  TempFolder folder;
  const std::string input = folder / "falls.txt";
  testsupport::WriteText(input, text.str());
  std::istringstream out(testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + BOMB_FALL_REFERENCE + " " + input));
  for (size_t i = 0; i < cases.size(); ++i) {
    float x = 0.0f, y = 0.0f, t = 0.0f;
    // An assertion, not an expectation: if the tool fails or prints too few lines, the zeros left
    // in x, y and t would be compared for this case and the ones after it.
    ASSERT_TRUE(out >> x >> y >> t) << i;
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.knots << " kt, " << c.gammaDegrees << " deg, drag " << c.drag);
    EXPECT_NEAR(numeric[i].x, x, 2.0f);
    EXPECT_NEAR(numeric[i].y, y, 2.0f);
    EXPECT_NEAR(numeric[i].time, t, 0.05f);
    EXPECT_FALSE(numeric[i].timedOut);
    // The bounds add up: an analytic impact may be 1 ft from the numeric one, which may be 2 ft
    // from the reference, so at most 3 ft on each axis.
    EXPECT_NEAR(analytic[i].x, numeric[i].x, 1.0f);
    EXPECT_NEAR(analytic[i].y, numeric[i].y, 1.0f);
    EXPECT_NEAR(analytic[i].time, numeric[i].time, 0.05f);
  }
}

// The store starts 1000 ft up while the terrain is 5000 ft high, so it is already 4000 ft under
// the surface. The result is the point after the first second, 500 ft/s times 1 s = 500 ft, with z
// put on the terrain.
TEST(BombFallTest, AStartUnderTheGroundGivesTheFirstSecondsPointAndNoDivision) {
  BombFallInput in;
  in.z = -1000.0f;
  in.vx = 500.0f;
  const BombFallResult out = PredictBombFall(in, [](float, float) { return -5000.0f; });
  EXPECT_TRUE(std::isfinite(out.x));
  EXPECT_FLOAT_EQ(out.x, 500.0f);
  EXPECT_FLOAT_EQ(out.time, 1.0f);
  EXPECT_FLOAT_EQ(out.z, -5000.0f);
}

// The ground lies 1e9 ft below, which even a fall at full gravity without drag would need about
// 7900 s to reach. The result has to say that it timed out and give the limit as its time.
TEST(BombFallTest, AFallThatNeverMeetsTheGroundTimesOut) {
  BombFallInput in;
  in.z = -1000.0f;
  const BombFallResult out = PredictBombFall(in, [](float, float) { return 1e9f; });
  EXPECT_TRUE(out.timedOut);
  EXPECT_NEAR(out.time, kBombFallLimit, 0.06f);
}

// Above a ceiling that bounds the terrain the fall takes its steps at once: the impact, time and
// time-out are those of the same fall testing the terrain at every step.
TEST(BombFallTest, StepsAboveABoundingCeilingGiveTheStepByStepFall) {
  struct Case {
    const char* name;
    float z, vx, vz, drag, gravity;
  };
  // The vx column is the whole horizontal speed and a positive vz points down, so the dive has 300
  // and the loft -600. The last case starts at 3800 ft, already under the 4000 ft ceiling but
  // still above the highest hill.
  const Case cases[] = {
      {"level", -20000.0f, 1000.0f, 0.0f, 0.0f, kBombGravity},
      {"dive", -15000.0f, 800.0f, 300.0f, 0.0f, kBombGravity},
      {"loft", -6000.0f, 700.0f, -600.0f, 0.0f, kBombGravity},
      {"drag stops the store", -20000.0f, 100.0f, 0.0f, 1.0f, kBombGravity / 2.0f},
      {"high drag", -12000.0f, 900.0f, 50.0f, 1.0f, kBombGravity / 2.0f},
      {"no gravity", -9000.0f, 500.0f, 200.0f, 0.0f, 0.0f},
      {"too high to land in time", -300000.0f, 600.0f, 0.0f, 0.0f, kBombGravity},
      {"released under the ceiling", -3800.0f, 600.0f, 0.0f, 0.0f, kBombGravity},
  };
  // Rolling ground between 3000 and 3500 feet high, all of it under the ceiling at 4000.
  const TerrainHeight hills = [](float x, float y) { return -3250.0f + 250.0f * std::sin(x / 900.0f + y / 700.0f); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BombFallInput in;
    in.x = 5000.0f;
    in.y = 7000.0f;
    in.z = c.z;
    // The factors 0.8 and 0.6 turn the track without changing the speed: 1000 ft/s becomes 800 and
    // 600, whose length is 1000 again. The fall then crosses the hills in both axes.
    in.vx = c.vx * 0.8f;
    in.vy = c.vx * 0.6f;
    in.vz = c.vz;
    in.drag = c.drag;
    in.gravity = c.gravity;
    in.ceiling = -4000.0f;
    // Run while ceilingBounds has not been set by the test, this is the yardstick that the faster
    // fall is compared with.
    const BombFallResult every = PredictBombFall(in, hills);
    // Promises that no terrain rises above the ceiling. It holds here because the hills reach 3500
    // ft at most; with higher ground, steps taken without a query could pass through it.
    in.ceilingBounds = true;
    int queries = 0;
    // The wrapper returns the same heights as hills and only counts how often the fall asks for
    // one.
    const BombFallResult bounded = PredictBombFall(in, [&](float x, float y) {
      ++queries;
      return hills(x, y);
    });
    EXPECT_NEAR(bounded.x, every.x, 0.05f);
    EXPECT_NEAR(bounded.y, every.y, 0.05f);
    EXPECT_NEAR(bounded.z, every.z, 0.05f);
    EXPECT_NEAR(bounded.time, every.time, 1e-3f);
    EXPECT_EQ(bounded.timedOut, every.timedOut);
    // Counted just for falls that land and start more than 5000 ft above the ceiling, that is z
    // below -9000. The case without gravity starts at exactly -9000, so the strict comparison
    // leaves it out, as it does the loft and the release under the ceiling.
    if (c.z < in.ceiling - 5000.0f && !every.timedOut) EXPECT_LT(queries, 200) << "no query above the ceiling";
  }
}

// A high-drag gravity factor of 0 leaves the store falling at the speed it has after the first
// second: the jump to the ceiling is that straight fall (it divided 0 by 0 before), and lands
// where the whole fall integrated lands.
TEST(BombFallTest, WithoutGravityTheJumpFallsStraight) {
  // The ceiling at 2000 ft leaves 8000 ft of fall for the jump. The second run has the same input
  // with numericOnly set, so the two differ only in how they get down.
  BombFallInput in;
  in.z = -10000.0f;
  in.vx = 600.0f;
  in.vz = 500.0f;
  in.gravity = 0.0f;
  in.ceiling = -2000.0f;
  in.numericOnly = false;
  const BombFallResult jumped = PredictBombFall(in, FlatGround);
  in.numericOnly = true;
  const BombFallResult stepped = PredictBombFall(in, FlatGround);
  // The first second still has full gravity. With 32.177 ft/s² the store drops 516.1 ft in it and
  // leaves it at 532.2 ft/s; the other 9483.9 ft take 17.82 s at that constant speed, so t is
  // 18.82 s and x about 11290 ft.
  const float t = 1.0f + (10000.0f - 500.0f - kBombGravity / 2.0f) / (500.0f + kBombGravity);
  EXPECT_NEAR(jumped.time, t, 0.01f);
  EXPECT_NEAR(jumped.x, 600.0f * t, 1.0f);
  EXPECT_NEAR(jumped.x, stepped.x, 1.0f);
  EXPECT_NEAR(jumped.time, stepped.time, 0.01f);
  EXPECT_FALSE(jumped.timedOut);
}

// The target height of 6000 ft is the level the store has to meet. From 1000 ft, 300 kt at 1
// degree of climb is only 8.8 ft/s upwards, worth little more than a foot of height, so there is
// no crossing. The impact stays at the aircraft's own position with a time of exactly 0.
TEST_F(FireControlBombingTest, ATargetAboveTheClimbingAircraftLeavesTheImpactUnderIt) {
  stores->curHardpoint = -1;
  FlyAt(1.0f, 1.0f, 300.0f, 1000.0f);
  computer->Modes(F::AirGroundBomb, F::CCRP);
  computer->preDesignate = false;
  computer->targetZ = -6000.0f;
  computer->PredictImpact();
  EXPECT_FLOAT_EQ(computer->groundImpactX, static_cast<float>(aircraft->XPos()));
  EXPECT_FLOAT_EQ(computer->groundImpactY, static_cast<float>(aircraft->YPos()));
  EXPECT_EQ(computer->impactTime, 0.0f);
}

// The same flight is solved twice, first with the station's data as it was built and then with a
// drag factor of 1, which must take longer to fall.
TEST_F(FireControlBombingTest, AHighDragStoreFallsWithTheReducedGravity) {
  FlyAt(0.0f, 0.0f, 400.0f, 5000.0f);
  computer->Modes(F::AirGroundBomb, F::CCIP);
  computer->PredictImpact();
  const float slick = computer->impactTime;
  stores->data->dragFactor = 1.0f;
  computer->PredictImpact();
  // 16 ft fall in the first second at full gravity; the rest under half of it.
  const float rest = 5000.0f - 16.0885f;
  // The positive root of 16.0885/2 t² + 32.177 t = rest, where 32.177 ft/s is the downward speed
  // after the first second. With rest at 4983.9 ft, t is about 22.97 s and the whole fall 23.97 s,
  // against about 17.6 s under full gravity.
  const float t = (-32.177f + std::sqrt(32.177f * 32.177f + 2.0f * 16.0885f * rest)) / 16.0885f;
  EXPECT_NEAR(computer->impactTime, 1.0f + t, 0.01f);
  EXPECT_GT(computer->impactTime, slick);
}

// The length is the count times the spacing: 3 x 100 = 300 ft, so the impact moves 150 ft. The
// velocity (300, 400) has the direction (0.6, 0.8), which makes the shift 90 ft in x and 120 ft in
// y.
TEST_F(FireControlBombingTest, ARippleMovesTheImpactHalfItsLengthAlongTheTrack) {
  FlyAt(0.0f, 0.0f, 400.0f, 5000.0f);
  aircraft->SetDelta(300.0f, 400.0f, 0.0f);
  computer->Modes(F::AirGroundBomb, F::CCIP);
  computer->PredictImpact();
  const float x = computer->groundImpactX, y = computer->groundImpactY;
  // Set only after the single-bomb impact has been saved, since the shift is measured from that
  // point.
  stores->rippleCount = 3;
  stores->rippleSpacing = 100;
  computer->PredictImpact();
  EXPECT_NEAR(computer->groundImpactX - x, 150.0f * 0.6f, 0.05f);
  EXPECT_NEAR(computer->groundImpactY - y, 150.0f * 0.8f, 0.05f);
}

// The pipper may sit from 13 degrees below the nose to 3 degrees above it, in radians -0.2269 and
// 0.0524. A pipper outside is put on the nearer limit and pipperInHud becomes 0.
TEST_F(FireControlBombingTest, TheCcipPipperIsHeldOnTheHudAndDesignatesUnderTheLimitedLine) {
  computer->Modes(F::AirGroundBomb, F::CCIP);
  struct Row {
    float pitchDegrees;
    float limitedEl;  // 0: not limited
  };
  // Level at 350 kt and 10000 ft a store without drag lands about 14700 ft ahead, some 34 degrees
  // down. With the nose level that is below the lower limit; with the nose 30 degrees down it is
  // about 4 degrees under the nose and inside; with the nose 50 degrees down it is about 16
  // degrees above it and held at the upper limit.
  for (const Row row : {Row{0.0f, -0.22689277f}, Row{-30.0f, 0.0f}, Row{-50.0f, 0.05235987f}}) {
    SCOPED_TRACE(row.pitchDegrees);
    FlyAt(0.0f, row.pitchDegrees, 350.0f, 10000.0f);
    computer->preDesignate = true;
    computer->bombPickle = false;
    Run();
    EXPECT_LE(computer->pipperEl, 0.05235988f);
    EXPECT_GE(computer->pipperEl, -0.22689278f);
    if (row.limitedEl != 0.0f) {
      EXPECT_EQ(computer->pipperInHud, 0);
      EXPECT_FLOAT_EQ(computer->pipperEl, row.limitedEl);
    } else {
      EXPECT_EQ(computer->pipperInHud, 1);
    }
  }
  // Level at 10000 ft the limited line 13 degrees down meets the sea-level ground 43300 ft ahead;
  // the pickle designates that point, not the impact.
  FlyAt(0.0f, 0.0f, 350.0f, 10000.0f);
  computer->preDesignate = true;
  computer->bombPickle = true;
  Run();
  EXPECT_FALSE(computer->preDesignate);
  EXPECT_NEAR(computer->targetX - static_cast<float>(aircraft->XPos()), 10000.0f / std::tan(0.22689277f), 250.0f);
  EXPECT_NEAR(computer->targetY, static_cast<float>(aircraft->YPos()), 1.0f);
  // Inside the HUD the impact itself becomes the target.
  FlyAt(0.0f, -30.0f, 350.0f, 10000.0f);
  // Only preDesignate is put back, so that the frame can designate a second time; the test does
  // not set the pickle again.
  computer->preDesignate = true;
  Run();
  EXPECT_FALSE(computer->preDesignate);
  EXPECT_NEAR(computer->targetX, computer->groundImpactX, 1.0f);
}

// The time to release is the distance from impact to target divided by the speed. Consent comes
// when it is under 0.1 s, or when it has grown since the last frame with the release already
// close.
TEST_F(FireControlBombingTest, TheCcipConsentComesBelowATenthOrWhenTheTimeGrowsAgain) {
  computer->Modes(F::AirGroundBomb, F::CCIP);
  FlyAt(0.0f, 0.0f, 350.0f, 5000.0f);
  const float v = aircraft->GetVt();
  computer->preDesignate = true;
  computer->PredictImpact();
  // With the impact of this flight known, a target t seconds further on lies t times v beyond it:
  // 0.35 s at 590.7 ft/s is about 207 ft.
  const float impactX = computer->groundImpactX;
  struct Row {
    float previous, t;
    bool consent;
  };
  // From 0.3 to 0.35 the release point has just been passed, so the bomb goes. From 0.5 to 0.6 the
  // time grows too, but too far out to count; from 0.3 to 0.2 it is still shrinking; 2 s is simply
  // too early.
  const Row rows[] = {{0.0f, 0.05f, true}, {0.3f, 0.35f, true}, {0.5f, 0.6f, false}, {0.3f, 0.2f, false},
                      {0.0f, 2.0f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.previous << " -> " << row.t);
    // The whole release state is put back for each row, because consent and the drop flag from one
    // row would otherwise decide the next.
    computer->preDesignate = false;
    computer->bombPickle = true;
    computer->postDrop = false;
    computer->releaseConsent = false;
    // Plays the part of the last frame: the computer compares its new time with the one still
    // stored in this field.
    computer->timeToRelease = row.previous;
    computer->targetX = impactX + row.t * v;
    computer->targetY = static_cast<float>(aircraft->YPos());
    computer->targetZ = 0.0f;
    Run();
    EXPECT_EQ(computer->releaseConsent, row.consent);
    // Consent also sets the time to 0; without it the field keeps the new time, ready for the
    // comparison in the next frame.
    EXPECT_NEAR(computer->timeToRelease, row.consent ? 0.0f : row.t, 0.02f);
  }
  // Standing still there is no time to release and no consent.
  aircraft->SetDelta(0.0f, 0.0f, 0.0f);
  aircraft->SetVt(0.0f);
  computer->releaseConsent = false;
  computer->preDesignate = false;
  computer->timeToRelease = 0.0f;
  Run();
  EXPECT_FALSE(computer->releaseConsent);
  EXPECT_EQ(computer->timeToRelease, 0.0f);
}

// The loft range is measured first and the targets are then placed by it, so the rows hold for
// whatever range the solution gives at this speed and height.
TEST_F(FireControlBombingTest, TheLoftPhasesFollowTheTimeToTheLoftRange) {
  stores->data->flags = 0x1;
  computer->Modes(F::AirGroundBomb, F::CCRP);
  FlyAt(0.0f, 0.0f, 500.0f, 1000.0f);
  const float v = aircraft->GetVt();
  const auto ox = static_cast<float>(aircraft->XPos()), oy = static_cast<float>(aircraft->YPos());
  computer->preDesignate = false;
  aircraft->curWaypoint = nullptr;
  computer->targetX = ox + 200000.0f;
  computer->targetY = oy;
  computer->targetZ = 0.0f;
  computer->PredictImpact();
  computer->loftPhase = 0;
  // The loft range does not depend on the target's distance.
  Run();
  const float loft = computer->loftRange;
  ASSERT_GT(loft, 0.0f);
  EXPECT_EQ(computer->loftMaxRange, 60762.11f);
  struct Row {
    float t;
    int phase;
  };
  // At 500 kt, or 843.9 ft/s, the row with 5 s puts the target about 4220 ft beyond the loft
  // range. A negative time means that the target is already nearer than that range.
  for (const Row row : {Row{12.0f, 0}, Row{5.0f, 1}, Row{1.0f, 2}, Row{-1.0f, 3}, Row{-3.0f, 4}}) {
    SCOPED_TRACE(row.t);
    // Each row starts again from phase 0, so a single frame has to be able to run through several
    // phases, up to 4 in the last row.
    computer->loftPhase = 0;
    computer->targetX = ox + loft + row.t * v;
    Run();
    EXPECT_EQ(computer->loftPhase, row.phase);
    // The time is compared just for the rows with 5 s and 1 s; the others lie outside the span
    // from 0 to 10 s.
    if (row.t >= 0.0f && row.t < 10.0f) {
      EXPECT_NEAR(computer->timeToRelease, row.t, 0.01f);
    }
  }
  // Far below the target the loft cannot reach it: too far, no consent.
  FlyAt(0.0f, 0.0f, 200.0f, 100.0f);
  // The target is now 60000 ft up and the aircraft at 100 ft with 337.6 ft/s, which even straight
  // up would gain only about 1770 ft. Being 10 ft away horizontally must not bring a consent.
  computer->targetZ = -60000.0f;
  computer->bombPickle = true;
  computer->releaseConsent = false;
  computer->loftPhase = 0;
  computer->targetX = static_cast<float>(aircraft->XPos()) + 10.0f;
  Run();
  EXPECT_FALSE(computer->releaseConsent);
}

// The lead is the target's velocity times the time the aircraft needs to reach it, with both
// factors capped.
TEST_F(FireControlBombingTest, TheMovingTargetLeadIsCappedAtThirtySecondsAndEightyFeetPerSecond) {
  FlyAt(0.0f, 0.0f, 350.0f, 5000.0f);
  AircraftClass* target = Airborne(1);
  target->SetFlag(SimFlag::onGround);
  // The entry is counted by references. The test holds one of its own, so the entry outlives
  // whatever the computer does with it.
  auto* entry = new SimTargetEntry(target);
  entry->Reference();
  struct Row {
    float ahead, vx, vy;
    int valid;
    float offsetX, offsetY;
  };
  const float own = aircraft->GetVt();
  // At 590.7 ft/s, 30000 ft take 50.8 s, cut to 30, and 100 ft/s are cut to 80, giving 2400 ft. In
  // the second row 10000 ft take 16.9 s, which at 50 ft/s is about 846 ft with neither cap
  // reached. A target standing still has no valid lead.
  const Row rows[] = {
      {30000.0f, 100.0f, 0.0f, 1, 30.0f * 80.0f, 0.0f},
      {10000.0f, 0.0f, 50.0f, 1, 0.0f, 10000.0f / own * 50.0f},
      {10000.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ahead);
    target->SetPosition(aircraft->XPos() + row.ahead, aircraft->YPos(), 0.0);
    target->SetDelta(row.vx, row.vy, 0.0f);
    computer->SetTarget(entry);
    computer->ComputeLead();
    EXPECT_EQ(computer->leadValid, row.valid);
    EXPECT_NEAR(computer->leadOffset[0], row.offsetX, 1.0f);
    EXPECT_NEAR(computer->leadOffset[1], row.offsetY, 1.0f);
  }
  // The computer drops the target first; the test's own reference goes last.
  computer->SetTarget(nullptr);
  entry->Release();
}

// The slant range decides, not the height. From 1000 ft a 20 degree line meets the ground after
// 2924 ft, well in range; from 9000 ft the slant range is longer than the height and so over 8000
// ft.
TEST_F(FireControlBombingTest, StrafeIsInRangeBelowEightThousandFeetOfSlantRange) {
  computer->Modes(F::Gun, F::STRAF);
  for (const float altitude : {1000.0f, 9000.0f}) {
    FlyAt(-20.0f, -20.0f, 400.0f, altitude);
    Run();
    EXPECT_EQ(computer->inRange, computer->impactToTarget < 8000.0f) << altitude;
    EXPECT_EQ(computer->timeToRelease, 0.0f);
    EXPECT_GT(computer->impactToTarget, altitude) << "the slant range to the impact";
  }
}

// The latch remembers that this press has already released. Consent comes in the first frame of
// the press, holding the pickle gives nothing more, and letting go clears the latch for the next
// press.
TEST_F(FireControlBombingTest, ManualReleaseConsentsOnThePickleEdgeOnly) {
  computer->Modes(F::AirGroundBomb, F::MAN);
  computer->bombPickle = true;
  Run();
  EXPECT_TRUE(computer->releaseConsent);
  EXPECT_EQ(computer->manualReleaseLatch, 1);
  computer->releaseConsent = false;
  Run();
  EXPECT_FALSE(computer->releaseConsent) << "held: no second release";
  computer->bombPickle = false;
  computer->postDrop = true;
  Run();
  EXPECT_EQ(computer->manualReleaseLatch, 0);
  EXPECT_FALSE(computer->postDrop) << "cleared with the pickle";
}

// The two flags start at the opposite of what is expected, so the frame itself has to write them.
// The station holds a bomb, which leaves the rocket solution without a store and the impact marked
// as timed out.
TEST_F(FireControlBombingTest, RocketsWithoutThePickleStayPreDesignatedWithoutConsent) {
  computer->Modes(F::AirGroundBomb, F::RCKT);
  computer->preDesignate = false;
  computer->releaseConsent = true;
  computer->bombPickle = false;
  Run();
  EXPECT_TRUE(computer->preDesignate);
  EXPECT_FALSE(computer->releaseConsent);
  EXPECT_EQ(computer->impactTimedOut, 1) << "no rocket: no impact";
}

TEST_F(FireControlBombingTest, TheDiveTossBoxSitsOnTheMarkerAndProjectsToTheGroundOnThePickle) {
  computer->Modes(F::AirGroundBomb, F::DTOSS);
  // Flight path and pitch are both -30 degrees, so the velocity lies along the nose and the box
  // belongs at zero in both angles.
  FlyAt(-30.0f, -30.0f, 450.0f, 8000.0f);
  computer->preDesignate = true;
  Run();
  EXPECT_NEAR(computer->targetAz, 0.0f, 1e-4f);
  EXPECT_NEAR(computer->targetEl, 0.0f, 1e-3f) << "along the velocity, the body's nose";
  EXPECT_EQ(computer->timeToRelease, 0.0f);
  computer->bombPickle = true;
  Run();
  EXPECT_FALSE(computer->preDesignate);
  // 30 degrees down from 8000 ft: the ground 13856 ft ahead.
  EXPECT_NEAR(computer->targetX - static_cast<float>(aircraft->XPos()), 8000.0f / std::tan(30.0f * kDeg), 250.0f);
  // Dropping the track takes the mode back to before the designation and clears the slew, which is
  // given a value here so that the clearing shows.
  computer->dropTrackCmd = true;
  computer->dtosSlewAz = 0.1f;
  computer->bombPickle = false;
  Run();
  EXPECT_TRUE(computer->preDesignate);
  EXPECT_EQ(computer->dtosSlewAz, 0.0f);
}

class LaserModeTest : public FireControlBombingTest {
 protected:
  void SetUp() override {
    FireControlBombingTest::SetUp();
    SetLevel(3);
    computer->Modes(F::AirGroundLaser, F::SLAVE);
  }
  // Hands the pod to the aircraft, which owns it from then on, and switches it on. A test without
  // this call flies without a pod.
  LaserPodClass* GivePod() {
    auto own = std::make_unique<LaserPodClass>(5, aircraft);
    LaserPodClass* pod = own.get();
    aircraft->AddSensor(std::move(own));
    pod->SetPower(1);
    return pod;
  }
};

// The fields are set beforehand so that a write would show: inRange and postDrop must be cleared,
// while the odd time of 123 s must survive, which shows that no bomb solution ran.
TEST_F(LaserModeTest, WithoutAPodTheModeOnlyClearsInRange) {
  computer->inRange = true;
  computer->impactTime = 123.0f;
  computer->postDrop = true;
  computer->bombPickle = false;
  Run();
  EXPECT_FALSE(computer->inRange);
  EXPECT_FALSE(computer->postDrop);
  EXPECT_EQ(computer->impactTime, 123.0f);
  EXPECT_FALSE(computer->releaseConsent);
}

TEST_F(LaserModeTest, WithNoSlavePointTheWarningIsLoggedOnceAndTheOldPointStays) {
  GivePod();
  FlyAt(0.0f, 0.0f, 350.0f, 10000.0f);
  aircraft->curWaypoint = nullptr;
  computer->podTargetX = 12345.0f;
  // The capture starts after the setup, so it holds what the five frames log. A message in each
  // frame would count 5.
  const LogCapture log;
  for (int frame = 0; frame < 5; ++frame) Run();
  EXPECT_EQ(log.Count("Warning:  Junk data for slave mode"), 1) << log.Text();
  EXPECT_EQ(log.Count("Lgbfcc"), 1);
  EXPECT_EQ(computer->podTargetX, 12345.0f);
  EXPECT_FALSE(computer->inRange);
}

// The first frame has a point but no command and must leave the mode undesignated. The second has
// the command and does everything at once: designates, points the pod and changes the sensor of
// interest.
TEST_F(LaserModeTest, TheDesignateEdgeDesignatesTheSlavedPointAndHandsThePodTheSensorOfInterest) {
  LaserPodClass* pod = GivePod();
  FlyAt(0.0f, 0.0f, 350.0f, 10000.0f);
  aircraft->curWaypoint = nullptr;
  computer->podTargetX = static_cast<float>(aircraft->XPos()) + 20000.0f;
  computer->podTargetY = static_cast<float>(aircraft->YPos());
  computer->podTargetZ = 0.0f;
  Run();
  EXPECT_TRUE(computer->preDesignate);
  EXPECT_FALSE(computer->inRange);
  computer->designateCmd = true;
  Run();
  EXPECT_FALSE(computer->preDesignate);
  EXPECT_TRUE(computer->inRange);
  EXPECT_EQ(aircraft->sensorOfInterest, SimVehicleClass::kWeaponSOI);
  EXPECT_FLOAT_EQ(pod->lookAtX, computer->podTargetX);
  // The world look angles of the point 20000 ft ahead and 10000 ft below.
  EXPECT_NEAR(computer->podAz, 0.0f, 1e-4f);
  EXPECT_NEAR(computer->podEl, -std::atan2(10000.0f, 20000.0f), 1e-4f);
  // This is the distance over the ground. The slant range to the same point would be about 22361
  // ft.
  EXPECT_NEAR(computer->podTargetRange, 20000.0f, 1.0f);
  // The bomb solution runs against the aim point.
  EXPECT_FLOAT_EQ(computer->targetX, computer->podTargetX);
}

// The firing flag starts at 1, so the frame at 25000 ft has to switch a burning laser off. The
// request stays set, and 1000 ft lower it takes effect with no new press.
TEST_F(LaserModeTest, AtTwentyFiveThousandFeetTheLaserNeverFires) {
  GivePod();
  FlyAt(0.0f, 0.0f, 350.0f, 25000.0f);
  computer->laserFire = 1;
  computer->laserFiring = 1;
  Run();
  EXPECT_EQ(computer->laserFiring, 0);
  FlyAt(0.0f, 0.0f, 350.0f, 24000.0f);
  Run();
  EXPECT_EQ(computer->laserFiring, 1);
  EXPECT_EQ(computer->laserManualFired, 1);
}

// A bomb 12 s from impact is still too early for the laser and one at 5 s lights it. From half a
// second to impact the laser burns on for 4.5 s and then disarms itself.
TEST_F(LaserModeTest, TheLaserHoldsFourAndAHalfSecondsFromHalfASecondToImpact) {
  GivePod();
  FlyAt(0.0f, 0.0f, 350.0f, 15000.0f);
  computer->laserArm = 1;
  computer->laserArmedByBomb = 1;
  computer->bombTimeToImpact = 12.0f;
  Run();
  EXPECT_EQ(computer->laserFiring, 0) << "before the laser-start time";
  EXPECT_EQ(computer->laserOnTime, 8);
  computer->bombTimeToImpact = 5.0f;
  Run();
  EXPECT_EQ(computer->laserFiring, 1);
  computer->bombTimeToImpact = 0.5f;
  const float savedStep = gMajorFrameSec;
  // With half-second frames the 4.5 s are nine steps: after the eighth, 4 s have passed and the
  // laser still fires, and the ninth ends it. The step is a global, so it is saved before and put
  // back after the loop.
  gMajorFrameSec = 0.5f;
  for (int frame = 1; frame <= 8; ++frame) {
    Run();
    EXPECT_EQ(computer->laserFiring, 1) << frame;
  }
  Run();
  EXPECT_EQ(computer->laserFiring, 0);
  EXPECT_EQ(computer->laserArmedByBomb, 0);
  gMajorFrameSec = savedStep;
  // The inhibit wins over a manual request to fire.
  computer->laserInhibit = true;
  computer->laserFire = 1;
  Run();
  EXPECT_EQ(computer->laserFiring, 0);
}

TEST_F(LaserModeTest, TheSlewIsFourTimesSlowerByTheFieldOfView) {
  LaserPodClass* pod = GivePod();
  FlyAt(0.0f, 0.0f, 350.0f, 10000.0f);
  const auto ox = static_cast<float>(aircraft->XPos()), oy = static_cast<float>(aircraft->YPos());
  // Measures how far one frame of half cursor deflection moves the aim point over the ground.
  // Every value that a slew changes is set again first, so the four measurements start from the
  // same place.
  auto step = [&](bool fixes, float fov) {
    g_bLgbFixes = fixes;
    pod->fov = fov;
    pod->tracking = 0;
    computer->preDesignate = false;
    computer->podTargetX = ox + 20000.0f;
    computer->podTargetY = oy;
    computer->podTargetZ = 0.0f;
    computer->podAz = 0.0f;
    // The angle that belongs to the point set above, -0.4636 rad, so the slew starts from a line
    // of sight that agrees with the position.
    computer->podEl = std::atan2(10000.0f, 20000.0f) * -1.0f;
    UserInputs.SetAxisValue(InputAxis::cursorX, 0.5f);
    Run();
    UserInputs.SetAxisValue(InputAxis::cursorX, 0.0f);
    return std::hypot(computer->podTargetX - (ox + 20000.0f), computer->podTargetY - oy);
  };
  const float narrow = 0.03f, wide = 0.1f;
  const float onNarrow = step(true, narrow), onWide = step(true, wide);
  EXPECT_GT(onWide, 0.0f);
  // The flag turns the relation round: with it the narrow field moves a quarter as far as the wide
  // one, without it four times as far.
  EXPECT_NEAR(onNarrow * 4.0f, onWide, onWide * 1e-3f);
  const float offNarrow = step(false, narrow), offWide = step(false, wide);
  EXPECT_GT(offNarrow, 0.0f);
  EXPECT_NEAR(offWide * 4.0f, offNarrow, offNarrow * 0.05f);
  // The flag is a global, so the test leaves it on for the ones that follow.
  g_bLgbFixes = true;
}

TEST_F(LaserModeTest, SlewingBeyondTwoHundredTenThousandFeetReturnsToBoresight) {
  LaserPodClass* pod = GivePod();
  FlyAt(0.0f, 0.0f, 350.0f, 10000.0f);
  g_bLgbFixes = true;
  pod->fov = 0.1f;
  computer->preDesignate = false;
  // Starts 1000 ft inside the limit. From 10000 ft up the line of sight is so flat here that
  // raising it by about 0.00023 rad moves the point past 210000 ft, so one frame of full cursor is
  // enough.
  computer->podTargetX = static_cast<float>(aircraft->XPos()) + 209000.0f;
  computer->podTargetY = static_cast<float>(aircraft->YPos());
  computer->podTargetZ = 0.0f;
  UserInputs.SetAxisValue(InputAxis::cursorY, 1.0f);
  Run();
  EXPECT_TRUE(computer->preDesignate);
  EXPECT_EQ(computer->podAz, 0.0f);
  EXPECT_EQ(aircraft->sensorOfInterest, SimVehicleClass::kRadarSOI);
}

}  // namespace
}  // namespace avionicstest
