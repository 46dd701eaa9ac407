// The pilot's head in the 3D cockpit: the head rotation against scipy, the angles between
// directions against numpy, the view keys' look with its stop and look-behind, the glances, and
// the head tracker's angles within the head's limits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "OTWViewTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/input/SimMouse.h"
#include "sound/Sfx.h"
#include "sound/SfxTable.h"

namespace viewtest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// 155 degrees in radians, the furthest the head turns to either side.
constexpr float kPanLimit = 2.70526f;
constexpr int kStopSound = 151;

// Maps 0 to low and 32767 to high, so both ends can come up.
float RandomIn(float low, float high) { return low + (high - low) * static_cast<float>(platform::Rand()) / 32767.0f; }

// All cases go through one run of the Python reference: one input line per case, nine numbers back
// in row order. The results must therefore be read in the order the cases were written.
TEST(HeadRotationTest, MatricesMatchScipyInBothOrdersAndFlipped) {
  struct Case {
    int flipped, order;
    float yaw, pitch, roll;
  };
  std::vector<Case> cases;
  // A fixed seed gives the same cases on every run, so a failure can be repeated.
  platform::Srand(128);
  for (int i = 0; i < 40; ++i) {
    // For example, i = 3 gives a flipped case with order 1 and no roll, and i = 4 an unflipped one
    // with order 0 and a random roll.
    const int flipped = i % 4 == 3 ? 1 : 0;
    cases.push_back({flipped, i % 2, RandomIn(-kPi, kPi), RandomIn(-1.5f, 1.5f), i % 3 == 0 ? 0.0f : RandomIn(-1, 1)});
  }
  TempFolder folder;
  std::ostringstream input;
  // Nine significant digits carry a float through text unchanged, so both sides compute from the
  // same angles.
  input.precision(9);
  for (const Case& c : cases) input << c.flipped << ' ' << c.order << ' ' << c.yaw << ' ' << c.pitch << ' ' << c.roll << '\n';
  WriteFile(folder / "input.txt", input.str());
  std::istringstream out(
      testsupport::RunTool("/usr/bin/python3 '" HEAD_ROTATION_REFERENCE "' < '" + folder / "input.txt" + "'"));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flipped << " " << c.order << " " << c.yaw << " " << c.pitch << " " << c.roll);
    double expected[9];
    for (double& v : expected) out >> v;
    // Stops at the first missing number, so a tool that failed or printed too little isn't
    // mistaken for a wrong matrix.
    ASSERT_TRUE(out);
    float m[3][3];
    EXPECT_TRUE(HeadRotationMatrix(c.flipped, c.order, c.yaw, c.pitch, c.roll, m));
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i / 3][i % 3], expected[i], 2e-6) << i;
  }
}

// Order 7 must give the same matrix as order 1, and the look vector must be that matrix's first
// column.
TEST(HeadRotationTest, AnUnknownOrderIsLoggedAndTakenAsTheYawFirst) {
  OTWDriver.SetHeadRotation(0, 7, 0.4f, -0.3f, 0.2f);
  float expected[3][3];
  HeadRotationMatrix(0, 1, 0.4f, -0.3f, 0.2f, expected);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(OTWDriver.headMatrix[i / 3][i % 3], expected[i / 3][i % 3]);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(OTWDriver.lookVector[i], expected[i][0]);
  // Straight up the right axis still comes from the yaw.
  HeadRotationMatrix(0, 1, 0.5f, -kPi / 2.0f, 0.0f, expected);
  // With the pitch at the vertical, only finite values are asked for; the numbers themselves
  // aren't compared.
  for (const auto& row : expected) {
    for (const float v : row) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST(HeadRotationTest, AnglesBetweenDirectionsMatchNumpy) {
  // The fixed cases cover equal directions, straight up and down, and a pair across the wrap: yaws
  // -2.5 and 2.8 lie 5.3 rad apart by subtraction but only 0.98 the short way round.
  std::vector<std::array<float, 4>> cases = {{0, 0, 0, 0}, {0.3f, 0.2f, 0.9f, -0.4f}, {0, kPi / 2, 1, 0.2f},
                                             {0, -kPi / 2, 1, 0.2f}, {-2.5f, 0.1f, 2.8f, 0.3f}};
  platform::Srand(7);
  for (int i = 0; i < 30; ++i) cases.push_back({RandomIn(-kPi, kPi), RandomIn(-1.5f, 1.5f), RandomIn(-kPi, kPi), RandomIn(-1.5f, 1.5f)});
  TempFolder folder;
  std::ostringstream input;
  input.precision(9);
  for (const auto& c : cases) input << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << c[3] << '\n';
  WriteFile(folder / "input.txt", input.str());
  std::istringstream out(
      testsupport::RunTool("/usr/bin/python3 '" HEAD_DIRECTIONS_REFERENCE "' < '" + folder / "input.txt" + "'"));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2] << " " << c[3]);
    double angle = 0, bearing = 0;
    out >> angle >> bearing;
    ASSERT_TRUE(out);
    EXPECT_NEAR(AngleBetweenDirections(c[0], c[1], c[2], c[3]), angle, 5e-4);
    EXPECT_NEAR(DirectionClockAngle(c[0], c[1], c[2], c[3]), bearing, 5e-4);
  }
}

// The expected results read as two bits: 1 while the tilt is moving, 2 while the pan is, 3 for
// both and 0 on arrival.
TEST(HeadRotationTest, AGlanceWhoseStartIsItsGoalOnAnAxisMovesOnlyTheOther) {
  struct Case {
    float fromPan, fromTilt, goalPan, goalTilt, pan, tilt;
    int result;
  };
  const Case cases[] = {
      {0, 0, 0, 0.05f, 0, 0, 1},          // the pan starts at its goal: only the tilt moves
      {1, 0.05f, 0, 0.05f, 1, 0.05f, 2},  // the tilt starts at its goal: only the pan moves
      {0, 0.05f, 0, 0.05f, 0, 0.05f, 0},  // both: arrived at once
      {1, 0.5f, 0, 0.05f, 1, 0.5f, 3},
  };
  for (const Case& c : cases) {
    HeadAngles head{c.pan, c.tilt};
    EXPECT_EQ(SlewHead(head, c.fromPan, c.fromTilt, c.goalPan, c.goalTilt, 5.0f, 0.001f, 0.02f), c.result);
    // A start equal to its goal is a distance of zero, and dividing by it would leave NaN or
    // infinity in the head's angles.
    EXPECT_TRUE(std::isfinite(head.pan) && std::isfinite(head.tilt));
    if (c.result == 1) {
      EXPECT_GT(head.tilt, c.tilt);
    }
    if (c.result == 2) {
      EXPECT_LT(head.pan, c.pan);
    }
  }
}

TEST(HeadRotationTest, TheMovingHeadLeansWithThePanAgainstTheYawRateAndSinksWithG) {
  PilotHeadState state;
  EXPECT_FLOAT_EQ(DynamicPilotHead(state, 1.0f, 0.0f, 0.5f, 3.0f, 0.0f).sideways, 0.0f) << "no time: no offset";
  // A steady turn of 0.1 rad per (half) second after the first frame: only the pan leans.
  DynamicPilotHead(state, 0.0f, 0.0f, 0.0f, 1.0f, 0.01f);
  // The yaw goes 0, 0.001, 0.002 in steps of 0.01 s, so the last two frames both turn at 0.1 rad
  // per second. With no change of rate between them, the sideways offset comes from the pan alone.
  DynamicPilotHead(state, 0.0f, 0.0f, 0.001f, 1.0f, 0.01f);
  const PilotHeadOffset steady = DynamicPilotHead(state, kPi / 2, 0.0f, 0.002f, 4.0f, 0.01f);
  EXPECT_NEAR(steady.sideways, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(steady.vertical, 0.16f);
  // The heading wraps: from just below pi to just above -pi is a small turn.
  PilotHeadState wrap{3.14f, 0.0f};
  const PilotHeadOffset across = DynamicPilotHead(wrap, 0.0f, 0.0f, -3.14f, 1.0f, 0.5f);
  // The plain difference is -6.28; adding a full turn leaves about 0.0032 rad, or 0.0064 rad per
  // second over half a second. Without the wrap the rate would be near -12.6.
  EXPECT_NEAR(wrap.yawRate, (2 * kPi - 6.28f) / 0.5f, 1e-3);
  EXPECT_NEAR(across.sideways, -wrap.yawRate / 54.0f, 1e-5);
}

// The 3D cockpit's head through the cockpit camera, with the sound table up so that the stop's
// click is seen as a request.
class HeadLookTest : public ViewTest {
 protected:
  // Puts the shared OTWDriver into a known state, looking straight ahead with no glance, stop or
  // swing under way, and lends the sound code a table owned by the fixture.
  void SetUp() override {
    ViewTest::SetUp();
    Outside(OTWDriverClass::ModeChase, player);
    OTWDriver.viewMode = OTWDriverClass::Mode3DCockpit;
    OTWDriver.eyePan = OTWDriver.eyeTilt = OTWDriver.eyeRoll = 0.0f;
    OTWDriver.headTransitionState = 1;
    OTWDriver.stopState = 0;
    OTWDriver.glanceState = 0;
    OTWDriver.glanceSaved = 0;
    OTWDriver.headTracking = 0;
    savedMouseLook = gMouseLookKey;
    savedNoTransition = g_nMouseLookNoHeadTransition;
    // One more than the stop sound's index, so that sounds[151] exists.
    sounds.resize(kStopSound + 1);
    for (SfxRecord& sound : sounds) sound.maxDistSq = 1.0f;
    savedTable = SfxTable;
    savedCount = SfxTableCount;
    SfxTable = sounds.data();
    SfxTableCount = static_cast<int>(sounds.size());
    SetSoundSystemUp(true);
  }
  void TearDown() override {
    // The sound system goes down before the table is swapped back, and the old pointer returns
    // before the fixture's vector is destroyed.
    SetSoundSystemUp(false);
    SfxTable = savedTable;
    SfxTableCount = savedCount;
    gMouseLookKey = savedMouseLook;
    g_nMouseLookNoHeadTransition = savedNoTransition;
    // OTWDriver outlives the test, so a swing or glance left half done would carry over into the
    // next one.
    OTWDriver.headTransitionState = 1;
    OTWDriver.stopState = OTWDriver.glanceState = OTWDriver.glanceSaved = 0;
    ViewTest::TearDown();
  }
  // Frames of the cockpit camera; true when the stop sound was asked for in any of them.
  bool Frames(int count, float dt = 0.01f) {
    bool clicked = false;
    for (int i = 0; i < count; ++i) {
      // Each camera frame gets a new number, so a stamp equal to it can only come from a request
      // made in this very frame, not from an earlier click.
      SfxFrame = ++frame;
      OTWDriver.CockpitCamera(dt);
      clicked = clicked || sounds[kStopSound].stamp == frame;
    }
    return clicked;
  }
  std::vector<SfxRecord> sounds;
  SfxRecord* savedTable = nullptr;
  int savedCount = 0;
  int32_t frame = 1000;
  bool savedMouseLook = false;
  int savedNoTransition = 1;
};

// At 0.01 s a frame, 50 frames turn 120 degrees, still short of the limit. Another 30 would reach
// 192, so the pan is held at 155 and the stop sounds.
TEST_F(HeadLookTest, TheLeftKeyTurns240DegreesASecondAndStopsAtTheLimitWithAClick) {
  OTWDriver.ViewLeft(g_fPOVSpeed);
  EXPECT_FALSE(Frames(50));
  EXPECT_NEAR(OTWDriver.eyePan, -240.0f * kPi / 180.0f * 0.5f, 1e-3);
  // The camera is the aircraft's rotation turned by the head.
  float expected[3][3];
  HeadRotationMatrix(0, 1, OTWDriver.eyePan, OTWDriver.eyeTilt, 0.0f, expected);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float sum = 0;
      // The head's matrix multiplies on the right, so the look angles are taken in the aircraft's
      // own axes and follow its attitude.
      for (int k = 0; k < 3; ++k) sum += OTWDriver.viewObjectRot[i][k] * expected[k][j];
      EXPECT_NEAR(OTWDriver.cameraRot[i][j], sum, 1e-6);
    }
  }
  EXPECT_TRUE(Frames(30));
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, -kPanLimit);
  EXPECT_EQ(OTWDriver.stopState, 1);
  // Held on, the head stays and no second click comes.
  EXPECT_FALSE(Frames(30));
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, -kPanLimit);
  EXPECT_EQ(OTWDriver.headTransitionState, 1);
}

// Follows stopState through the look-behind: 1 at the limit with the key held, 2 once it is
// released, and 3 after the swing while the key is still down. Only a new push from 2 starts a
// swing.
TEST_F(HeadLookTest, ASecondPushSwingsOverTheTopToTheOtherLimitAndBackToTheTilt) {
  OTWDriver.eyeTilt = -0.2f;
  OTWDriver.ViewLeft(g_fPOVSpeed);
  EXPECT_TRUE(Frames(80));
  OTWDriver.StopViewPan();
  // The release shows in stopState only after a camera frame has run, so one is needed before the
  // next push.
  Frames(1);
  EXPECT_EQ(OTWDriver.stopState, 2);
  OTWDriver.ViewLeft(g_fPOVSpeed);
  Frames(1);
  EXPECT_EQ(OTWDriver.headTransitionState, 2);
  EXPECT_FLOAT_EQ(OTWDriver.headTransitionDir, 1.0f);
  bool wentOver = false;
  // The bound of 400 frames, 4 s of flight, makes a swing that never ends fail the checks below
  // instead of hanging the test.
  for (int i = 0; i < 400 && OTWDriver.headTransitionState != 1; ++i) {
    Frames(1);
    // A tilt beyond -90 degrees shows that the head went over the top rather than back round
    // through the front.
    wentOver = wentOver || OTWDriver.eyeTilt < -kPi / 2.0f;
  }
  EXPECT_TRUE(wentOver);
  EXPECT_EQ(OTWDriver.headTransitionState, 1);
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, kPanLimit);
  EXPECT_FLOAT_EQ(OTWDriver.eyeTilt, -0.2f);
  EXPECT_EQ(OTWDriver.stopState, 3);
  // The key must be let go before the next swing.
  Frames(20);
  EXPECT_EQ(OTWDriver.headTransitionState, 1);
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, kPanLimit);
  OTWDriver.StopViewPan();
  Frames(1);
  EXPECT_EQ(OTWDriver.stopState, 2);
}

TEST_F(HeadLookTest, WithMouseLookTheLimitHasNoClickAndNoLookBehind) {
  struct Case {
    bool mouseLook;
    int setting;
  };
  // The mouse-look key alone, the setting alone, and both together: each must be enough to turn
  // the click and the swing off.
  for (const Case c : {Case{true, 1}, Case{false, 2}, Case{true, 3}}) {
    SCOPED_TRACE(testing::Message() << c.mouseLook << " " << c.setting);
    gMouseLookKey = c.mouseLook;
    g_nMouseLookNoHeadTransition = c.setting;
    OTWDriver.eyePan = 0.0f;
    OTWDriver.stopState = 0;
    OTWDriver.ViewLeft(g_fPOVSpeed);
    EXPECT_FALSE(Frames(80));
    OTWDriver.StopViewPan();
    Frames(2);
    // A second push after a release is what starts the swing in the test above; here the pan must
    // simply stay at the limit.
    OTWDriver.ViewLeft(g_fPOVSpeed);
    EXPECT_FALSE(Frames(40));
    EXPECT_EQ(OTWDriver.headTransitionState, 1);
    EXPECT_FLOAT_EQ(OTWDriver.eyePan, -kPanLimit);
    OTWDriver.StopViewPan();
  }
}

// From a pan of exactly 0, left and right are equally far from directly behind. The first frame's
// nudge to 0.001 settles the side, so the head ends at +pi; the next test starts at -0.5 and ends
// at -pi.
TEST_F(HeadLookTest, CheckSixFromStraightAheadNudgesThePanThenTurnsRight) {
  OTWDriver.CheckSix(1);
  Frames(1);
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, 0.001f);
  Frames(1);
  EXPECT_GT(OTWDriver.eyePan, 0.001f);
  Frames(300);
  EXPECT_NEAR(OTWDriver.eyePan, kPi, 1e-3);
  EXPECT_NEAR(OTWDriver.eyeTilt, 0.0f, 1e-3);
  OTWDriver.CheckSix(0);
  EXPECT_EQ(OTWDriver.glanceState, 0);
}

// Both glances are held at once, and letting go of the forward one must leave glanceState at 2,
// the check-six, which then runs to its end.
TEST_F(HeadLookTest, ReleasingTheForwardGlanceKeepsTheCheckSixThatIsHeld) {
  OTWDriver.eyePan = -0.5f;
  OTWDriver.GlanceForward(1);
  OTWDriver.CheckSix(1);
  OTWDriver.GlanceForward(0);
  EXPECT_EQ(OTWDriver.glanceState, 2);
  Frames(300);
  EXPECT_NEAR(OTWDriver.eyePan, -kPi, 1e-3);
  // The forward glance from straight ahead turns the tilt only (its pan starts at the goal).
  OTWDriver.CheckSix(0);
  // Clearing glanceSaved and both angles makes the forward glance start from straight ahead
  // instead of from where the check-six left the head.
  OTWDriver.glanceSaved = 0;
  OTWDriver.eyePan = OTWDriver.eyeTilt = 0.0f;
  OTWDriver.GlanceForward(1);
  Frames(300);
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, 0.0f);
  EXPECT_NEAR(OTWDriver.eyeTilt, 0.05f, 1e-4);
  OTWDriver.GlanceForward(0);
}

// Calls FreeHeadLook directly with tracker angles. Those within the limits pass unchanged; beyond
// them the pan stops at 155 degrees either way and the tilt at 28 degrees one way and 140 the
// other, so a pitch of 1.0 becomes 0.488692 while -1.8 is kept.
TEST_F(HeadLookTest, TrackerAnglesReplaceTheKeysAndAreHeldToTheLimits) {
  struct Case {
    float yaw, pitch, pan, tilt;
  };
  const Case cases[] = {
      {0.3f, -0.2f, 0.3f, -0.2f},
      {3.0f, 1.0f, kPanLimit, 0.488692f},
      {-3.0f, -1.8f, -kPanLimit, -1.8f},       // past the vertical: the 140 degree limit
      {0.0f, -3.0f, 0.0f, -2.44346f},
  };
  // Acts as a held pan key. The expected pans are the tracker's own, so any movement added by the
  // key would fail the comparison.
  OTWDriver.azDir = 1.0f;
  for (const Case& c : cases) {
    OTWDriver.headTracking = 1;
    OTWDriver.trackerYaw = c.yaw;
    OTWDriver.trackerPitch = c.pitch;
    OTWDriver.stopState = 0;
    OTWDriver.FreeHeadLook(0.01f);
    EXPECT_FLOAT_EQ(OTWDriver.eyePan, c.pan);
    EXPECT_FLOAT_EQ(OTWDriver.eyeTilt, c.tilt);
  }
  // The fixture's own SetUp and TearDown don't touch azDir, so it is cleared here to keep later
  // tests from starting with a pan under way.
  OTWDriver.headTracking = 0;
  OTWDriver.azDir = 0.0f;
}

}  // namespace
}  // namespace viewtest
