// The start and the frame run of the effects with a driven sim clock: end times, emission times,
// the aimed shell, bounces, the end handler's explosions and the angle routines.
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "SfxTestSupport.h"
#include "graphics/sprites/DrawableTrail.h"
#include "platform/Rand.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/sfx/SfxAngles.h"

namespace {

// Runs effects against a sim clock the test sets, from Start through Exec to EndEffect. Start
// turns the lifetime into an end time and prepares an aimed shell, Exec moves the effect and
// handles the ground, and EndEffect queues what the effect leaves behind. Cases that queue an
// effect give it to the driver and advance it with Frame; the others hold it on the stack and call
// one step directly. The angle routines are plain functions and are tested without the fixture.
class SfxExecTest : public SfxTest {};

// Height is negative upward: this point is 300 ft above the ground at z 0.
constexpr float kAt[3] = {1000.0f, 2000.0f, -300.0f};

TEST_F(SfxExecTest, LifetimeEndsAtTheFirstFrameOfTheNextWholeSecond) {
  SetSfxClockForTest(10900);
  // The end time is 10.9 + 0.5 = 11.4 s, but whole seconds are compared. The effect therefore goes
  // at 11.0, after a tenth of a second, and not at 11.4.
  QueueSfx(new SfxClass(72, kAt, 0.5f, 5.0f));
  Frame(10900);
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 1u);
  Frame(10990);
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 1u);
  Frame(11000);
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 0u);
  EXPECT_EQ(SfxLive(), 0);
}

TEST_F(SfxExecTest, CountDrivenEffectFirstEmitsAtTheNextWholeSecond) {
  SetSfxClockForTest(10300);
  auto* chain = new SfxClass(42, kAt, 10, 0.1f);
  QueueSfx(chain);
  // The emission is due at 10.3 s, yet the count must hold through 10.9 because the clock is still
  // in the same whole second.
  for (unsigned ms = 10300; ms < 11000; ms += 100) {
    Frame(ms);
    ASSERT_EQ(chain->count, 10) << ms;
  }
  Frame(11000);
  EXPECT_EQ(chain->count, 9);
  EXPECT_GE(chain->nextTime, 11.0f);
  // The next time is the current one plus a random share of up to twice the 0.1 s interval.
  EXPECT_LE(chain->nextTime, 11.2f);
}

TEST_F(SfxExecTest, AimedShellLaunchesAtTheElevationOfItsDoubledFlight) {
  const float v[3] = {100.0f, 0.0f, 10.0f};
  SfxClass shell(36, sfxflag::kAimedShell | sfxflag::kMove, kAt, v, 150.0f, 1.0f);
  shell.Start();
  // The asked 150 s doubles to 300, which would need a sine of 300 x 32.177 / 8000 = 1.21. The
  // sine is held at 0.8, so the flight is 8000 x 0.8 / 32.177 = 198.9 s, added to the clock's 10.
  EXPECT_FLOAT_EQ(shell.timeToLive, 198.89986f + 10.0f);
  EXPECT_NEAR(shell.vel[0], 60.0f, 1e-3);
  // With a sine of 0.8 the cosine is 0.6: the given velocity is scaled by 0.6 and 4000 x 0.8 =
  // 3200 ft a second of climb is added.
  EXPECT_NEAR(shell.vel[2], 0.6f * 10.0f - 3200.0f, 1e-2);
  // A negative lifetime launches flat instead of giving no number.
  SfxClass flat(36, sfxflag::kAimedShell | sfxflag::kMove, kAt, v, -4.0f, 1.0f);
  flat.Start();
  EXPECT_FLOAT_EQ(flat.vel[0], 100.0f);
  EXPECT_FLOAT_EQ(flat.vel[2], 10.0f);
}

TEST_F(SfxExecTest, ShellTimeOfFlightMatchesTheClosedForm) {
  // Up at 4000 ft/s with sine s, back to the launch height after 2 x 4000 s / g.
  const float v[3] = {1.0f, 0.0f, 0.0f};
  // 40 s doubles to 80, a sine of 0.32, well under the 0.8 cap, so the closed form applies
  // unchanged.
  SfxClass shell(36, sfxflag::kAimedShell | sfxflag::kMove | sfxflag::kNoGroundTest, kAt, v, 40.0f, 1.0f);
  shell.Start();
  const float s = -shell.vel[2] / 4000.0f;
  EXPECT_NEAR(2.0f * 4000.0f * s / 32.177f, 80.0f, 1e-2);
  float z = 0.0f, vz = shell.vel[2], t = 0.0f;
  const float dt = 0.01f;
  // The shell starts at height zero, so the first second is run unconditionally; otherwise the
  // loop would end before its first step.
  while (t < 1.0f || z < 0.0f) {
    vz += 32.177f * dt;
    z += vz * dt;
    t += dt;
  }
  EXPECT_NEAR(t, 80.0f, 0.05f);
}

// Velocity going into the ground, velocity expected after it, and whether kMove survives the
// bounce.
struct BounceCase {
  float vx, vy, vz;
  float rx, ry, rz;
  bool keepsMoving;
};

TEST_F(SfxExecTest, BounceKeepsThreeTenthsAndStopsBelowTenFeetASecond) {
  // Three tenths of 10, 5 and 30 are 3, 1.5 and 9, with the vertical part reversed. A rebound of 9
  // ft a second clears kMove, one of 12 keeps it. The reduced velocity stays in the effect either
  // way.
  const BounceCase cases[] = {{10.0f, 5.0f, 30.0f, 3.0f, 1.5f, -9.0f, false},
                              {10.0f, 5.0f, 40.0f, 3.0f, 1.5f, -12.0f, true}};
  for (const BounceCase& c : cases) {
    // z of 1 is just below the ground, so the first Exec already finds contact.
    const float at[3] = {1000.0f, 2000.0f, 1.0f}, v[3] = {c.vx, c.vy, c.vz};
    SfxClass piece(62, sfxflag::kMove | sfxflag::kBounceSoft, at, v, 5.0f, 1.0f);
    piece.Start();
    // With no frame time the piece does not travel, so the changes checked below come from the
    // bounce alone. It also lifts the piece by 5 ft, from 1 to -4.
    sfxFrameTime = 0.0f;
    ASSERT_EQ(piece.Exec(), 1);
    EXPECT_NEAR(piece.vel[0], c.rx, 1e-5);
    EXPECT_NEAR(piece.vel[1], c.ry, 1e-5);
    EXPECT_NEAR(piece.vel[2], c.rz, 1e-5);
    EXPECT_FLOAT_EQ(piece.pos[2], -4.0f);
    EXPECT_EQ((piece.flags & sfxflag::kMove) != 0, c.keepsMoving);
  }
}

TEST_F(SfxExecTest, ExplodingEffectSplashesOnWaterAndBlastsOnLand) {
  {
    SfxClass bomb(17, sfxflag::kMove | sfxflag::kExplode, kAt, kAt, 5.0f, 1.0f);
    // The last argument is the ground type: 1 is water here, 4 in the runs below is land.
    bomb.EndEffect(1, 0.0f, 1);
    EXPECT_EQ(QueuedOfType(39).size(), 1u);
    ASSERT_GE(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0], 107);
    EXPECT_GE(Sounds()[1], 28);
    EXPECT_LE(Sounds()[1], 32);
  }
  OTWDriver.ClearSfxLists();
  int impacts = 0, blasts = 0;
  platform::Srand(99);
  constexpr int kRuns = 6000;
  for (int i = 0; i < kRuns; ++i) {
    SfxClass bomb(17, sfxflag::kMove | sfxflag::kExplode, kAt, kAt, 5.0f, 1.0f);
    bomb.EndEffect(1, 0.0f, 4);
    impacts += static_cast<int>(QueuedOfType(45).size());
    blasts += static_cast<int>(QueuedOfType(38).size());
    // Clearing after each bomb makes the sizes above belong to one run; otherwise earlier children
    // would be counted again and the sum would exceed the number of runs.
    OTWDriver.ClearSfxLists();
  }
  EXPECT_EQ(impacts + blasts, kRuns);
  // One in six, within four standard deviations (about 29 each).
  EXPECT_NEAR(impacts, kRuns / 6, 116);
}

TEST_F(SfxExecTest, TracerExpiringFarAwayMakesAPuffScaledByRange) {
  const float v[3] = {100.0f, 0.0f, 0.0f};
  SfxClass tracer(36, sfxflag::kMove | sfxflag::kExplode, kAt, v, 1.0f, 1.0f);
  tracer.range = 100000.0f;
  // A first argument of 0 ends the tracer in the air instead of on the ground. The puff's scale of
  // 200 is a five-hundredth of the range.
  tracer.EndEffect(0, 0.0f, 4);
  const auto puffs = QueuedOfType(72);
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_FLOAT_EQ(puffs[0]->scale, 200.0f);
  EXPECT_FLOAT_EQ(puffs[0]->timeToLive, 1.5f);
  EXPECT_GE(Sounds().back(), 43);
  EXPECT_LE(Sounds().back(), 47);
}

TEST_F(SfxExecTest, EndHandsTheTrailToAThirtySecondFade) {
  const float v[3] = {0.0f, 0.0f, 10.0f};
  SfxClass piece(52, sfxflag::kMove, kAt, v, 5.0f, 1.0f);
  // The pointer is kept first because EndEffect empties the member. The trail must have a single
  // owner: if the piece still held it, both effects would delete it.
  DrawableTrail* trail = piece.trail;
  ASSERT_NE(trail, nullptr);
  piece.EndEffect(0, 0.0f, 4);
  EXPECT_EQ(piece.trail, nullptr);
  const auto fades = QueuedOfType(25);
  ASSERT_EQ(fades.size(), 1u);
  EXPECT_EQ(fades[0]->trail, trail);
  EXPECT_FLOAT_EQ(fades[0]->timeToLive, 30.0f);
}

TEST_F(SfxExecTest, GravityWithDragFollowsTheFrameLaw) {
  const float v[3] = {400.0f, -60.0f, -300.0f};
  // From 20000 ft, climbing at first, the piece cannot reach the ground in 10 s, so no bounce
  // disturbs the comparison.
  const float at[3] = {1000.0f, 2000.0f, -20000.0f};
  auto* piece = new SfxClass(62, sfxflag::kMove | sfxflag::kGravity, at, v, 60.0f, 1.0f);
  QueueSfx(piece);
  constexpr int kFrames = 200;  // 10 s at 20 frames a second
  // The clock step of 50 ms and the frame time of 0.05 s are passed separately and have to agree.
  for (int i = 0; i < kFrames; ++i) Frame(10000 + 50 * static_cast<unsigned>(i), 0.05f);
  // The same law in numpy's single precision, frame by frame.
  std::istringstream reference(testsupport::RunTool(std::string(SYSTEM_PYTHON " '" SFX_BALLISTICS_REFERENCE "'") +
                                                    " 1000 2000 -20000 400 -60 -300 0.05 " + std::to_string(kFrames)));
  double x = 0.0, y = 0.0, z = 0.0;
  // The test stops here if the tool printed nothing usable, instead of comparing against zeros.
  ASSERT_TRUE(reference >> x >> y >> z);
  EXPECT_NEAR(piece->pos[0], x, 1e-3);
  EXPECT_NEAR(piece->pos[1], y, 1e-3);
  // At this height neighbouring single-precision values lie about 0.002 apart, so the tolerance in
  // effect asks for the same number, not a close one.
  EXPECT_NEAR(piece->pos[2], z, 1e-3);
}

TEST_F(SfxExecTest, GravityWithDragMatchesScipysIntegrationOfTheSameSteps) {
  const float v[3] = {400.0f, -60.0f, -300.0f};
  // The lower start leaves finer single-precision steps than 20000 ft would, which suits a
  // comparison with double precision.
  const float at[3] = {100.0f, 200.0f, -2000.0f};
  auto* piece = new SfxClass(62, sfxflag::kMove | sfxflag::kGravity, at, v, 60.0f, 1.0f);
  QueueSfx(piece);
  constexpr int kFrames = 200;
  for (int i = 0; i < kFrames; ++i) Frame(10000 + 50 * static_cast<unsigned>(i), 0.05f);
  // solve_ivp in double precision: the single-precision run keeps within a centimetre.
  std::istringstream reference(testsupport::RunTool(std::string(SYSTEM_PYTHON " '" SFX_BALLISTICS_IVP "'") +
                                                    " 100 200 -2000 400 -60 -300 0.05 " + std::to_string(kFrames)));
  double x = 0.0, y = 0.0, z = 0.0;
  ASSERT_TRUE(reference >> x >> y >> z);
  EXPECT_NEAR(piece->pos[0], x, 1e-2);
  EXPECT_NEAR(piece->pos[1], y, 1e-2);
  EXPECT_NEAR(piece->pos[2], z, 1e-2);
}

TEST_F(SfxExecTest, StartRecordsStationaryAndMovingEffects) {
  // Static, so that the lambda below can reach it without a capture; it is cleared because it
  // would keep records from an earlier run.
  static std::vector<SimRecordedEffect> records;
  records.clear();
  // Starting from the current hooks keeps those the test does not set. They are global, so the
  // three set here are taken out again before the checks.
  SimHooks hooks = CurrentSimHooks();
  hooks.recording = [] { return true; };
  hooks.recordingTimeOffset = [] { return 100.0f; };
  hooks.recordEffect = [](const SimRecordedEffect& record) { records.push_back(record); };
  SetSimHooks(hooks);
  const float v[3] = {1.0f, 2.0f, 3.0f};
  SfxClass still(72, kAt, 1.5f, 4.0f);
  SfxClass moving(62, sfxflag::kMove | sfxflag::kGravity, kAt, v, 2.0f, 3.0f);
  SfxClass counted(42, kAt, 3, 0.3f);
  still.Start();
  moving.Start();
  counted.Start();
  hooks.recording = nullptr;
  hooks.recordingTimeOffset = nullptr;
  hooks.recordEffect = nullptr;
  SetSimHooks(hooks);
  ASSERT_EQ(records.size(), 2u) << "a count-driven effect writes nothing";
  EXPECT_FALSE(records[0].moving);
  EXPECT_EQ(records[0].type, 72);
  // The record's time is the clock's 10 s plus the recording offset of 100 s.
  EXPECT_FLOAT_EQ(records[0].time, 110.0f);
  EXPECT_FLOAT_EQ(records[0].timeToLive, 1.5f) << "the lifetime before it becomes an end time";
  EXPECT_TRUE(records[1].moving);
  EXPECT_EQ(records[1].flags, 3);
  EXPECT_EQ(records[1].id, -1);
  EXPECT_FLOAT_EQ(records[1].vz, 3.0f);
}

TEST_F(SfxExecTest, DestroyedCameraTargetIsForgotten) {
  auto* wreck = new SfxClass(72, kAt, 1.0f, 1.0f);
  sfxCameraTarget = wreck;
  delete wreck;
  // The destructor has to clear the global pointer, or the camera would go on following freed
  // memory.
  EXPECT_EQ(sfxCameraTarget, nullptr);
}

TEST_F(SfxExecTest, TumblingWreckBouncesWithDustAndComesToRest) {
  auto* hull = new SimBaseClass(0);
  hull->SetPosition(1000.0, 2000.0, -60.0);
  hull->SetDelta(30.0f, 10.0f, 20.0f);
  hull->SetRotationRates(0.5f, 1.0f, 2.0f);
  const float offset[3] = {0.0f, 0.0f, 0.0f};
  auto* wreck = new SfxClass(3, sfxflag::kTumbling | sfxflag::kMove, hull, 120.0f, 1.0f, offset, 0.0f, 0.0f);
  QueueSfx(wreck);
  bool bounced = false;
  int dust = 0;
  unsigned ms = 10000;
  // The wreck's life of 120 s outlasts the loop's 90, so the pointer is still valid in the checks
  // after it.
  for (; ms < 100000 && (wreck->flags & sfxflag::kMove) != 0 && (wreck->flags & sfxflag::kLying) == 0; ms += 50) {
    Frame(ms, 0.05f);
    // Each frame takes in the children queued by the one before, so what is queued now is this
    // frame's dust and is counted once.
    dust += static_cast<int>(QueuedOfType(50).size());
    bounced = bounced || (wreck->flags & sfxflag::kBounced) != 0;
  }
  EXPECT_TRUE(bounced);
  EXPECT_EQ(dust, 1) << "the first bounce raises one dust blast";
  EXPECT_LT(ms, 100000u) << "it settles well before its end";
  EXPECT_LE(wreck->pos[2], 0.0f);
  EXPECT_GE(wreck->pos[2], -5.0f);
  EXPECT_EQ(SfxOfType(3), 1);
}

TEST(SfxAngles, WrapAngleTakesWholeTurnsOff) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Angles from -2 pi to pi pass unchanged, so -4 stays while 4 becomes -2.283. Seven loses one
  // turn and gives 0.717. NaN and infinity have no turn to take off and give 0.
  const std::pair<float, float> cases[] = {{7.0f, 0.7168147f}, {-4.0f, -4.0f}, {4.0f, 4.0f - 6.2831855f},
                                           {-7.0f, -0.7168147f}, {nan, 0.0f},
                                           {std::numeric_limits<float>::infinity(), 0.0f}};
  for (const auto& [angle, wrapped] : cases) EXPECT_NEAR(SfxWrapAngle(angle), wrapped, 1e-5) << angle;
  // A huge angle ends inside the range instead of looping for ever.
  const float huge = SfxWrapAngle(1e30f);
  EXPECT_GE(huge, -6.2831855f);
  EXPECT_LE(huge, 3.1415927f);
}

TEST(SfxAngles, TurnTowardMovesByTheRateUntilWithinTolerance) {
  float a = 0.0f;
  EXPECT_EQ(SfxTurnAngleToward(&a, 1.0f, 0.5f, 0.05f), 0);
  EXPECT_FLOAT_EQ(a, 0.5f);
  a = 0.98f;
  // 0.98 is within 0.05 of the target: the result says it has arrived, and the angle stays where
  // it is instead of snapping to 1.
  EXPECT_EQ(SfxTurnAngleToward(&a, 1.0f, 0.5f, 0.05f), 1);
  EXPECT_FLOAT_EQ(a, 0.98f);
}

TEST(SfxAngles, MatricesRoundTripThroughEulerAngles) {
  float m[3][3];
  SfxPitchRollMatrix(0.3f, -0.2f, m);
  // Yaw starts at 1 so that the zero expected below proves it was written.
  float yaw = 1.0f, pitch = 0.0f, roll = 0.0f;
  SfxMatrixToEuler(m, &yaw, &pitch, &roll);
  EXPECT_NEAR(pitch, 0.3f, 1e-5);
  EXPECT_NEAR(roll, -0.2f, 1e-5);
  EXPECT_NEAR(yaw, 0.0f, 1e-5);
  // A normal pointing straight up, since up is negative z; aligning to flat ground must leave
  // nothing but the heading of 0.5.
  const float flat[3] = {0.0f, 0.0f, -1.0f};
  SfxGroundAlignMatrix(flat, 0.5f, m);
  SfxMatrixToEuler(m, &yaw, &pitch, &roll);
  EXPECT_NEAR(yaw, 0.5f, 1e-5);
  EXPECT_NEAR(pitch, 0.0f, 1e-5);
  EXPECT_NEAR(roll, 0.0f, 1e-5);
  const float v[3] = {1.0f, 0.0f, 0.0f};
  float out[3];
  SfxRotateVector(out, v, m);
  // The x axis turned by 0.5 points along cos 0.5 and sin 0.5, about 0.878 and 0.479, which fixes
  // the direction of rotation as well as its size.
  EXPECT_NEAR(out[0], std::cos(0.5f), 1e-5);
  EXPECT_NEAR(out[1], std::sin(0.5f), 1e-5);
  float both[3][3];
  float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  SfxMatrixMultiply(both, m, identity);
  EXPECT_FLOAT_EQ(both[0][1], m[0][1]);
}

}  // namespace
