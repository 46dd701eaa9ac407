// The guns engagement: its check's limit angles, the speeds it closes at, the gun tracking's fire
// request and its faults (no solution against a target that outruns the bullets, the pull at no
// roll error), the Lufbery trace, the bursts of the side and tail guns, and the pipper angles
// against an independent bullet path worked out with numpy and scipy.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "CloseInTestSupport.h"
#include "DebugCapture.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.01745329f;

class GunsTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    // The aircraft's own 350 knots enter the closing speeds worked out in the table further down.
    Fly(-10000.0f, 0.0f, 350.0f);
    bandit_->SetKias(400.0f);
    brain_->missionClass = 0;
    brain_->airEngage = false;
    gMajorFrameSec = 0.02f;
  }
  // One tracking frame aimed at the pipper of the last frame, offset by the angles (degrees).
  float TrackAtPipper(float azOffset, float elOffset) {
    // The angles come from the brain's last tracking call, so a test has to run GunsTrack once
    // before this helper means anything.
    Data().az = brain_->lastPipperAz + azOffset * kDeg;
    Data().el = brain_->lastPipperEl + elOffset * kDeg;
    // Cleared each frame so that a fire bit seen afterwards was set by this call and not an
    // earlier one.
    brain_->flags = 0;
    return brain_->GunsTrack(400.0f);
  }
};

TEST_F(GunsTest, TheGunsEngagementIsRequestedWithinItsLimitAngleAndKeptWithinAQuarterMore) {
  // The rows bracket a limit of 15 degrees, or 35 once cleared to engage. Staying in the mode
  // allows a quarter more: 35 x 1.25 = 43.75 accepts 43 and refuses 44, and 15 x 1.25 = 18.75
  // accepts 18. The gun bit is needed to start but not to continue, and 3,500 ft already ends a
  // running engagement.
  const struct {
    int mode;
    bool cleared, gunBit, rounds;
    float range, ataDegrees;
    bool requested;
  } rows[] = {
      {WVREngageMode, false, true, true, 3000.0f, 14.0f, true},   {WVREngageMode, false, true, true, 3000.0f, 16.0f, false},
      {WVREngageMode, true, true, true, 3000.0f, 34.0f, true},    {WVREngageMode, true, true, true, 3000.0f, 36.0f, false},
      {RTBMode, true, true, true, 3000.0f, 16.0f, false},         {WVREngageMode, true, true, true, 3600.0f, 5.0f, false},
      {WVREngageMode, true, false, true, 3000.0f, 5.0f, false},   {WVREngageMode, true, true, false, 3000.0f, 5.0f, false},
      {GunsEngageMode, true, false, true, 3400.0f, 43.0f, true},  {GunsEngageMode, true, true, true, 3400.0f, 44.0f, false},
      {GunsEngageMode, true, true, true, 3500.0f, 5.0f, false},   {GunsEngageMode, false, true, true, 3000.0f, 18.0f, true},
  };
  for (const auto& row : rows) {
    brain_->curMode = row.mode;
    brain_->engageOrder = row.cleared ? 1 : 0;
    brain_->atcFlags = row.gunBit ? DigitalBrain::kHasGun : 0u;
    stores_->rounds = row.rounds;
    Geometry(row.range, row.ataDegrees * kDeg);
    // The check is judged by what it writes here, so the request of the row before must go.
    brain_->nextMode = NoMode;
    brain_->GunsEngageCheck();
    EXPECT_EQ(brain_->nextMode == GunsEngageMode, row.requested) << row.mode << " " << row.ataDegrees;
  }
}

TEST_F(GunsTest, TheGunsEngagementClosesAtItsSpeedAndHoldsTheReferenceWhenTheTargetPointsAtIt) {
  // In the last row 300 ft/s of closing is 177.7422 knots. The gain is (1100 - 5 x 177.7422) / 20,
  // about 10.6, and the closing speed comes off, so the command is 350 + 10.6 - 177.7, about 183
  // knots. With no closing the gain is 1100 / 20 = 55, giving 405.
  const struct {
    float range, ataFromDegrees, rangeDot, knots;
  } rows[] = {
      {1500.0f, 30.0f, -200.0f, 400.0f},  // pointing at the aircraft: the reference speed
      {2500.0f, 150.0f, 0.0f, 405.0f},    // behind, closing slowly: own speed plus the gain
      {2500.0f, 150.0f, -300.0f, 350.0f + (1100.0f - 5.0f * 177.7422f) / 20.0f - 177.7422f},
  };
  for (const auto& row : rows) {
    Geometry(row.range, 0.0f, row.ataFromDegrees * kDeg);
    Data().rangeDot = row.rangeDot;
    // Rows must start without gun tracking, which the call before may have switched on.
    brain_->gunTracking = 0;
    brain_->speeds.clear();
    brain_->GunsEngage();
    EXPECT_NEAR(brain_->LastKnots(), row.knots, 0.05f) << row.range << " " << row.ataFromDegrees;
  }
}

TEST_F(GunsTest, ASettledPipperSetsTheFireRequestAndAnErrorAboveItEndsTheTracking) {
  Geometry(1500.0f, 0.02f, 2.5f);
  Data().rangeDot = -100.0f;
  brain_->trackFilter[0] = 0.0f;
  // This first call is only there to work out the pipper angles that the next one aims at.
  brain_->GunsTrack(400.0f);
  const float startError = TrackAtPipper(0.0f, 0.0f);
  EXPECT_LT(startError, 1e-3f);
  ASSERT_EQ(brain_->gunTracking, 1) << "tracking starts on the pipper";
  // Half a degree to the side and below the pipper is still inside the tolerance for firing.
  TrackAtPipper(0.5f, -0.5f);
  EXPECT_NE(brain_->flags & SimBrain::kGunFire, 0u);
  EXPECT_EQ(brain_->gunTracking, 1);
  // The aim stays exact here, so the swing of the target's track alone ends the tracking.
  brain_->trackFilter[0] = 0.02f;
  TrackAtPipper(0.0f, 0.0f);
  EXPECT_EQ(brain_->gunTracking, 0) << "the target's track still swinging";
  brain_->trackFilter[0] = 0.0f;
  TrackAtPipper(0.0f, 0.0f);
  // Two frames on the pipper bring the tracking back, which the last case needs so that it can be
  // seen to end.
  TrackAtPipper(0.0f, 0.0f);
  ASSERT_EQ(brain_->gunTracking, 1);
  // The error is 0.7 degrees, all of it upwards, and one such frame both withholds the fire
  // request and drops the tracking.
  TrackAtPipper(0.0f, 0.7f);
  EXPECT_EQ(brain_->flags & SimBrain::kGunFire, 0u) << "the target above the pipper";
  EXPECT_EQ(brain_->gunTracking, 0);
}

TEST_F(GunsTest, ATargetOpeningFasterThanTheBulletsGivesNoSolutionAndTheLeadPointIsFlown) {
  Geometry(1500.0f, 0.02f, 2.5f);
  // The sum is the divisor of the bullet's flight time. At -1,100 ft/s the time would be negative,
  // which the brain must treat as no solution.
  Data().rangeDot = 5000.0f;  // 600 + 3300 - 5000 < 0
  bandit_->SetPosition(1500.0f, 0.0f, -10000.0f);
  // Tracking is on and the track point at zero beforehand, so the values read below must have been
  // written by this call.
  brain_->gunTracking = 1;
  brain_->trackX = brain_->trackY = 0.0f;
  const float error = brain_->GunsTrack(400.0f);
  // 180 degrees stands for no solution, an error too large for any aim to count as settled.
  EXPECT_EQ(error, 180.0f);
  EXPECT_EQ(brain_->flags & SimBrain::kGunFire, 0u);
  EXPECT_EQ(brain_->gunTracking, 0);
  EXPECT_NEAR(brain_->trackX, 1500.0f, 1.0f) << "the lead point";
  EXPECT_TRUE(std::isfinite(brain_->pStick));
}

TEST_F(GunsTest, TheAimLawPullsInFullWithNoRollErrorAndShareItBeyond25Degrees) {
  Geometry(1500.0f, 0.0f, 2.5f);
  // Offsets from a point 1,500 ft ahead, y to the right and z down. A point 200 ft above, or dead
  // ahead, needs no roll and gets the pull. One 400 ft to the right lies 90 degrees away in roll,
  // so the brain must roll first.
  const struct {
    float y, z;
    float share;
  } rows[] = {{0.0f, -200.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {400.0f, 0.0f, 0.0f}};
  for (const auto& row : rows) {
    // The row's z is added to the aircraft's own -10,000, so 0 means level with it.
    brain_->SetTrackPoint(1500.0f, row.y, -10000.0f + row.z);
    brain_->pStick = brain_->rStick = 0.0f;
    const float a = brain_->AimAtPoint(7.0f);
    EXPECT_TRUE(std::isfinite(a));
    EXPECT_TRUE(std::isfinite(brain_->pStick));
    if (row.share == 1.0f) {
      EXPECT_NEAR(brain_->rStick, 0.0f, 1e-6f) << row.z;
      EXPECT_GT(brain_->pStick, 0.0f) << row.z;
    } else {
      EXPECT_GT(brain_->rStick, 0.0f) << "rolls towards the point";
    }
  }
}

TEST_F(GunsTest, AGunsFightTurningInACircleLogsTheLufberyTrace) {
  // Each aircraft is roughly abeam of the other's nose and the range is steady: two aircraft
  // chasing round one circle.
  Geometry(1500.0f, 90.0f * kDeg, 100.0f * kDeg);
  Data().rangeDot = 0.0f;
  // Has to exist before the first call, or that call's output would not be captured.
  DebugCapture debug;
  brain_->GunsEngage();
  EXPECT_EQ(debug.Text().find("Luffberry"), std::string::npos);
  // The first call logs nothing; the trace is expected only after the clock has moved on to 110
  // seconds with the circle unchanged.
  At(110000);
  brain_->GunsEngage();
  EXPECT_NE(debug.Text().find(DigitalBrain::kLufberyTrace), std::string::npos);
}

TEST_F(GunsTest, TheSideAndTailGunsFireInBurstsOfHalfASecondEveryTwoSeconds) {
  bandit_->SetPosition(-3000.0f, 0.0f, -10000.0f);
  // Bursts fill the first 500 ms of each 2,000: 10,400 leaves 400 and fires, 10,600 leaves 600 and
  // does not, 12,100 leaves 100. The remaining rows share that open time, so their azimuth,
  // elevation or range alone decides.
  const struct {
    uint32_t ms;
    float range, azDegrees, elDegrees;
    bool fires;
  } rows[] = {
      {10400, 3000.0f, 178.0f, 0.0f, true},    {10600, 3000.0f, 178.0f, 0.0f, false},
      {12100, 3000.0f, -160.0f, 10.0f, true},  {12100, 3000.0f, 140.0f, 0.0f, false},
      {12100, 3000.0f, 178.0f, 40.0f, false},  {12100, 13000.0f, 178.0f, 0.0f, false},
      {12100, 3000.0f, 0.0f, 0.0f, false},
  };
  for (const auto& row : rows) {
    At(row.ms);
    Geometry(row.range);
    Data().az = row.azDegrees * kDeg;
    Data().el = row.elDegrees * kDeg;
    brain_->FireGuns();
    EXPECT_EQ(brain_->gunFiring, row.fires) << row.ms << " " << row.azDegrees << " " << row.elDegrees;
  }
}

TEST_F(GunsTest, ThePipperAnglesMatchAnIndependentBulletPath) {
  // A fixed seed gives the same sequence of attitudes, speeds and ranges on each run.
  std::mt19937 random(41);
  std::uniform_real_distribution<float> angle(-3.1f, 3.1f), half(-1.4f, 1.4f), speed(-900.0f, 900.0f),
      range(300.0f, 4000.0f), rate(-400.0f, 400.0f);
  std::ostringstream cases;
  for (int i = 0; i < 120; ++i) {
    const float yaw = angle(random), pitch = half(random), roll = angle(random);
    const float dx = speed(random), dy = speed(random), dz = speed(random) / 3.0f;
    aircraft_->SetYPR(yaw, pitch, roll);
    // The rotation matrix is not refreshed by SetYPR alone. It must be rebuilt before tracking, or
    // the pipper would be worked out for the previous attitude.
    CalcTransformMatrix(aircraft_);
    aircraft_->SetDelta(dx, dy, dz);
    // The airframe's speed has to equal the length of the velocity vector, because it goes into
    // the flight time while the components go to the reference separately.
    const float vt = std::sqrt(dx * dx + dy * dy + dz * dz);
    aircraft_->theAirframe->vt = vt;
    Geometry(range(random));
    Data().rangeDot = rate(random);
    brain_->GunsTrack(400.0f);
    // The flight time the brain should use, with the range capped at 2,000 ft. At 4,000 ft range,
    // 600 ft/s own speed, 3,300 muzzle speed and -100 range rate it is 2000 / 4000 = 0.5 s. A
    // change to the brain's formula must be made here too.
    const float t = std::fmin(Data().range, 2000.0f) / (vt + brain_->muzzle - Data().rangeDot);
    char line[320];
    // Nine significant digits are enough to carry a float through text without loss, so the
    // reference works on the same inputs.
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", yaw, pitch, roll, dx, dy,
                  dz, brain_->muzzle, t, brain_->lastPipperAz, brain_->lastPipperEl);
    cases << line;
  }
  TempFolder folder;
  WriteFile(folder / "cases.txt", cases.str());
  std::istringstream result(
      testsupport::RunTool(SYSTEM_PYTHON " '" GUN_TRACK_REFERENCE "' '" + (folder / "cases.txt") + "'"));
  double worst = 1.0;
  int count = 0;
  // Output that is not a number would set worst to 0 and pass the limit, but count then stays 0,
  // so the count of 120 must be checked as well.
  result >> worst >> count;
  EXPECT_EQ(count, 120);
  EXPECT_LT(worst, 1e-4);
}

}  // namespace
}  // namespace simtest
