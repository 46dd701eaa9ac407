// The out-the-window aids: the landing help's phases, gates and score, the debug overlays' texts,
// colours and sphere, the target box's place, the eye-fly camera (its orientation checked with
// scipy, its key and its flight through the player's world), the position entry through the
// entry line's own keys, and the screenshot's name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "campaign/units/base/UnitTactics.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverDebugOverlays.h"
#include "sim/cockpit/OTWDriverEyeFly.h"
#include "sim/cockpit/OTWDriverLandingHelp.h"
#include "sim/cockpit/OTWDriverTargetBox.h"
#include "sim/cockpit/ViewKeyCommands.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/KeyEntryLine.h"
#include "sim/input/ScanCodes.h"
#include "sim/input/SimInputs.h"
#include "vortlib/entities/LocalSession.h"

namespace {

using namespace landinghelp;

// --- Landing help ---

Inputs OnFinal(float ias, bool gear) {
  // The base case is state 14 with the touchdown point 30000 ft off; each test changes the fields
  // it is about. The printed range comes from touchdownRange, not finalRange: 30000 ft is 4.94
  // nautical miles, shown as "4.9", while 40000 ft would read 6.6.
  Inputs in;
  in.landingState = 14;
  in.gearDown = gear;
  in.ias = ias;
  in.heightAboveGround = 1500.0f;
  in.finalRange = 40000.0f;
  in.touchdownRange = 30000.0f;
  in.alphaSpeed = 250.0f;
  in.minimumSpeed = 200.0f;
  in.landingSpeed = 220.0f;
  in.actualSpeed = 250.0f;
  // The warnings blink with this clock: at 512 they are lit and at 0 they are dark, so a test that
  // looks for a warning needs a lit value here.
  in.clock = 512;
  return in;
}

// The whole string must match, so a range or percentage that differs in one digit counts as
// absent.
bool HasText(const Frame& frame, const std::string& text) {
  for (const Text& t : frame.texts) {
    if (t.text == text) return true;
  }
  return false;
}

// Each case checks both texts, so a frame that showed the two warnings together would fail. An
// indicated speed of exactly 300 still asks for the gear and 320 asks for less speed, which puts
// the change above 300. Gear down or a dark clock gives neither text.
TEST(LandingHelpTest, TheGearWarningBlinksByTheIndicatedSpeed) {
  struct Case {
    float ias;
    bool gear;
    uint32_t clock;
    const char* shown;  // null: no warning
  };
  const Case cases[] = {
      {250.0f, false, 512, "--Lower Gear--"},   {320.0f, false, 512, "--Reduce speed--"},
      {300.0f, false, 512, "--Lower Gear--"},   {250.0f, false, 0, nullptr},
      {250.0f, true, 512, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ias);
    // Phase can add gates to the score it is given, so each case starts with an empty one.
    Score score;
    Inputs in = OnFinal(c.ias, c.gear);
    in.clock = c.clock;
    const Frame frame = Phase(in, score);
    EXPECT_EQ(HasText(frame, "--Lower Gear--"), c.shown != nullptr && std::string(c.shown) == "--Lower Gear--");
    EXPECT_EQ(HasText(frame, "--Reduce speed--"), c.shown != nullptr && std::string(c.shown) == "--Reduce speed--");
  }
}

TEST(LandingHelpTest, ThePhasesShowTheirTexts) {
  Score score;
  Inputs in = OnFinal(180.0f, true);
  EXPECT_TRUE(HasText(Phase(in, score), "--Final Approach - Range 4.9--"));
  in.landingState = 13;
  EXPECT_TRUE(HasText(Phase(in, score), "--Base leg--"));
  in.landingState = 9;
  const Frame vectoring = Phase(in, score);
  EXPECT_TRUE(HasText(vectoring, "--Vectoring to circuit--"));
  // While vectoring, the wanted speed is the aircraft's own 250, which leaves no speed error to
  // show. On the flare below it is the landing speed, 220.
  EXPECT_FLOAT_EQ(vectoring.wantedSpeed, in.actualSpeed);
  in = OnFinal(140.0f, true);
  in.heightAboveGround = 50.0f;
  in.touchdownRange = 1000.0f;
  const Frame flare = Phase(in, score);
  EXPECT_TRUE(HasText(flare, "--Flare out--"));
  EXPECT_FLOAT_EQ(flare.wantedSpeed, in.landingSpeed);
}

// The loop makes 80 passes, from 39990 ft down to 490 ft in steps of 500, each with the height
// exactly on the glide slope for that distance.
TEST(LandingHelpTest, APerfectApproachScoresOneHundredEverywhere) {
  Score score;
  Inputs in = OnFinal(150.0f, true);
  for (float g = in.finalRange - 10.0f; g > 0.0f; g -= 500.0f) {
    in.touchdownRange = g;
    in.heightAboveGround = g * kGlideSlope;
    // Phase runs twice at each distance. The first run only tells the wanted speed there, and its
    // gates go into a score that is thrown away; the second run counts with the actual speed set
    // to that value. With one shared score, the probe's gates would be counted at the speed of the
    // step before.
    Score probeScore;
    in.actualSpeed = Phase(in, probeScore).wantedSpeed;  // flown at the wanted speed
    Phase(in, score);
  }
  // These two lower limits give the equalities below their meaning: with no gates at all, 0 == 0
  // would pass as well.
  EXPECT_GT(score.gatesFlown, 10.0f);
  EXPECT_GT(score.gatesCounted, 10.0f);
  EXPECT_EQ(score.gatesOnPath, score.gatesFlown);
  EXPECT_EQ(score.gatesOnSpeed, score.gatesCounted);
  const std::vector<Text> texts = ScoreTexts(score, 1.0f);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], (Text{0.79f, "--Position 100% Speed 100% Touchdown 100%--"}));
  EXPECT_EQ(texts[1], (Text{0.76f, "--Overall Rating 100%--"}));
}

// With no gates flown, the shares would be 0 divided by 0, and the texts must show 0% instead. The
// touchdown score is a fraction, 0.5 for 50%, and the overall rating is the mean of the three: (0
// + 0 + 50) / 3 = 16.7, shown as 17%.
TEST(LandingHelpTest, AScoreWithoutGatesShowsZeroPercentNotANumberError) {
  const std::vector<Text> texts = ScoreTexts(Score{}, 0.5f);
  EXPECT_EQ(texts[0].text, "--Position 0% Speed 0% Touchdown 50%--");
  EXPECT_EQ(texts[1].text, "--Overall Rating 17%--");
}

// The usual formula divides by the final range less the margin, here 5000 - 6261.32 = -1261.32.
// That would make the tolerance negative, and no path error, however small, could lie within it.
// The tolerance must therefore stay positive on a short final, and a gate flown with an error of
// 10 must count as on the path.
TEST(LandingHelpTest, AShortFinalStillCountsGatesOnThePath) {
  // The final point 5000 ft out, inside the 6261.32 ft margin.
  EXPECT_GT(PathTolerance(3000.0f, 5000.0f), 0.0f);
  Score score;
  Inputs in = OnFinal(150.0f, true);
  in.finalRange = 5000.0f;
  in.touchdownRange = 4000.0f;
  in.pathError = 10.0f;
  Phase(in, score);
  EXPECT_EQ(score.gatesFlown, 1.0f);
  EXPECT_EQ(score.gatesOnPath, 1.0f);
  // A long final keeps the given tolerance: G / (R - 6261.32) x 400.
  EXPECT_NEAR(PathTolerance(20000.0f, 40000.0f), 20000.0f / (40000.0f - 6261.32f) * 400.0f, 1e-3f);
}

// States 13 and 14 leave the score and the touchdown value as they are and return false; state 12
// clears both through their references and returns true. The rating text is checked at the end
// because it is built from both, so a leftover in either one would show there.
TEST(LandingHelpTest, VectoringAgainClearsTheScore) {
  Score score{12.0f, 10.0f, 9.0f, 11.0f};
  float touchdown = 0.9f;
  EXPECT_FALSE(ClearOnVectoring(13, score, touchdown)) << "the base leg keeps it";
  EXPECT_FALSE(ClearOnVectoring(14, score, touchdown));
  EXPECT_EQ(score.gatesFlown, 12.0f);
  EXPECT_TRUE(ClearOnVectoring(12, score, touchdown));
  EXPECT_EQ(score.gatesFlown, 0.0f);
  EXPECT_EQ(score.gatesOnSpeed, 0.0f);
  EXPECT_EQ(touchdown, 0.0f);
  EXPECT_EQ(ScoreTexts(score, touchdown)[1].text, "--Overall Rating 0%--");
}

// Red stands for a first argument above the second, blue for one below. Against 200, the colour
// reaches its full 255 at a difference of 20: 5 gives 63.75, cut to 63, and 10 gives 127.5, cut to
// 127, while 22 is held at 255. A difference of 1 would give 12 by the same rule but shows black,
// so small errors are ignored.
TEST(LandingHelpTest, GateColoursFollowTheSpeedError) {
  EXPECT_EQ(GateColour(222.0f, 200.0f), (Colour{255, 0, 0}));
  EXPECT_EQ(GateColour(190.0f, 200.0f), (Colour{0, 0, 127}));
  EXPECT_EQ(GateColour(201.0f, 200.0f), (Colour{0, 0, 0}));
  EXPECT_EQ(GateColour(205.0f, 200.0f), (Colour{63, 0, 0}));
}

// The first gate stands half a spacing out, 303.81 of 607.62 ft, and the far gates are five times
// as wide apart, 3038.1 ft. With the margin of 6261.32 ft, the last gate of a 40000 ft final may
// stand at most 33738.68 ft out.
TEST(LandingHelpTest, GatesRunAlongFinalUpToTheMargin) {
  const float r = 40000.0f;
  const std::vector<Gate> gates = FinalGates(r);
  ASSERT_FALSE(gates.empty());
  EXPECT_NEAR(gates[0].distance, 303.81f, 1e-3f);
  EXPECT_NEAR(gates[0].width, 200.0f * 1822.86f / r, 1e-3f) << "the nearest gates at the fixed scale";
  EXPECT_NEAR(gates[1].distance - gates[0].distance, 607.62f, 1e-2f);
  EXPECT_NEAR(gates.back().distance - gates[gates.size() - 2].distance, 3038.1f, 1e-2f);
  EXPECT_LE(gates.back().distance, r - kFinalMargin);
  for (const Gate& gate : gates) {
    // Size grows with distance from the second gate on, which stands at 303.81 + 607.62 = 911.43
    // ft; its height is 100 x 911.43 / 40000 = 2.28. The nearest gate is left out here, as it is
    // drawn at a fixed scale.
    if (gate.distance >= 911.43f) EXPECT_NEAR(gate.height, 100.0f * gate.distance / r, 1e-3f);
    EXPECT_NEAR(gate.top, gate.distance * kGlideSlope + 10.0f, 1e-3f);
  }
  // Sizes are divided by the final range, so a range of 0 has to give an empty list.
  EXPECT_TRUE(FinalGates(0.0f).empty());
}

// --- Debug overlays and target box ---

TEST(DebugOverlayTest, AirTacticsAboveTwelveAreInvalid) {
  EXPECT_EQ(debugoverlay::AirTacticText(13), " ATACTIC_INVALID");
  EXPECT_EQ(debugoverlay::AirTacticText(-1), " ATACTIC_INVALID");
  // The text starts with a space, as the sensor names do, so it can follow another text without a
  // separator.
  EXPECT_EQ(debugoverlay::AirTacticText(2), std::string(" ") + TacticName(2));
}

// State 2 counts without a look at its time, which is why sensorTime[1] is left unset. State 1
// counts only if the sighting is recent.
TEST(DebugOverlayTest, SensorNamesCountTrackingAndRecentSightings) {
  SimTargetLocalData data;
  data.sensorState[1] = 2;  // the radar tracks now
  data.sensorState[2] = 1;  // the warning receiver saw it 11 s ago (within 12 s)
  data.sensorTime[2] = 1000;
  data.sensorState[3] = 1;  // the eyes saw it 13 s ago
  // The subtraction wraps to 4294966296, a time 1000 ms before the clock's zero. In unsigned
  // 32-bit arithmetic, 12000 minus that value is 13000, just over the limit of 12000.
  data.sensorTime[3] = 0 - 1000u;
  EXPECT_EQ(debugoverlay::SensorNames(data, 12000), " Rdr RWR");
  EXPECT_EQ(debugoverlay::SensorNames(SimTargetLocalData{}, 12000), "");
}

TEST(DebugOverlayTest, TargetLinesAreColouredByRelation) {
  using debugoverlay::TargetLine;
  EXPECT_EQ(debugoverlay::TargetLineStyle(true, 5, 0), (TargetLine{0xff00ffffu, 0.0f}));
  EXPECT_EQ(debugoverlay::TargetLineStyle(false, 4, 0), (TargetLine{0xff0000ffu, -20.0f}));
  EXPECT_EQ(debugoverlay::TargetLineStyle(false, 1, 4), (TargetLine{0xff99ffffu, 20.0f}));
  EXPECT_EQ(debugoverlay::TargetLineStyle(false, 3, 1), (TargetLine{0xffff0000u, 20.0f}));
  EXPECT_EQ(debugoverlay::WaypointLineColour(true, 5, 4), 0xff00b0ffu);
  EXPECT_EQ(debugoverlay::WaypointLineColour(false, 4, 4), 0xff9980ffu);
  // This line and the next differ only in the last argument, 4 against 0, and give different
  // colours, so that argument must not be dropped or swapped with the one before it.
  EXPECT_EQ(debugoverlay::WaypointLineColour(false, 2, 4), 0xff70d0ffu);
  EXPECT_EQ(debugoverlay::WaypointLineColour(false, 2, 0), 0xffff9999u);
}

// Drawing needs both the debug switch and bit 128 of the lock-line setting. Both are globals
// shared with other tests, so they are saved here and put back at the end.
TEST(DebugOverlayTest, TheLockSphereIsBuiltOnceAndKept) {
  const bool savedDebug = g_bActivateDebugStuff;
  const int savedLines = g_nShowLockLines;
  g_bActivateDebugStuff = true;
  g_nShowLockLines = 128;
  OTWDriverClass driver;
  driver.DrawLockLines();
  ASSERT_EQ(driver.lockSphereState, 2);
  // The sphere has 36 latitudes of 72 longitudes, 5 degrees apart, with three floats for each
  // point. The size is asserted because the checks below read straight from the vector by index.
  ASSERT_EQ(driver.lockSphere.size(), static_cast<size_t>(36 * 72 * 3));
  const float* first = driver.lockSphere.data();
  driver.DrawLockLines();
  EXPECT_EQ(driver.lockSphere.data(), first) << "allocated once";
  // Latitude 90, longitude 90: (100, 0, 0); latitude 0: the pole.
  const float* p = &driver.lockSphere[3 * (18 * 72 + 18)];
  EXPECT_NEAR(p[0], 100.0f, 1e-3f);
  EXPECT_NEAR(p[1], 0.0f, 1e-3f);
  EXPECT_NEAR(p[2], 0.0f, 1e-3f);
  EXPECT_NEAR(driver.lockSphere[2], 100.0f, 1e-3f);
  g_nShowLockLines = 0;
  // A new driver is needed here, since the first one already holds a built sphere and would stay
  // in state 2.
  OTWDriverClass off;
  off.DrawLockLines();
  EXPECT_EQ(off.lockSphereState, 0) << "nothing without the bit";
  g_bActivateDebugStuff = savedDebug;
  g_nShowLockLines = savedLines;
}

// Half the box is twice the size argument, 4 for size 2 and 6 for size 3, and the same amount is
// kept free at the edges. A box too near an edge is moved and not cut: x = 1 would give -3 to 5
// and becomes 4 to 12, still 8 wide.
TEST(TargetBoxTest, TheBoxIsKeptInsideTheViewport) {
  const float l = 0.0f, t = 0.0f, r = 800.0f, b = 600.0f;
  EXPECT_EQ(PlaceTargetBox(400.0f, 300.0f, 2, l, t, r, b), (TargetBoxRect{396.0f, 296.0f, 404.0f, 304.0f}));
  EXPECT_EQ(PlaceTargetBox(1.0f, 300.0f, 2, l, t, r, b), (TargetBoxRect{4.0f, 296.0f, 12.0f, 304.0f}));
  EXPECT_EQ(PlaceTargetBox(799.0f, 599.0f, 2, l, t, r, b), (TargetBoxRect{788.0f, 588.0f, 796.0f, 596.0f}));
  EXPECT_EQ(PlaceTargetBox(400.0f, 2.0f, 3, l, t, r, b), (TargetBoxRect{394.0f, 6.0f, 406.0f, 18.0f}));
}

// --- Eye-fly ---

TEST(EyeFlyMathTest, QuaternionAndMatrixAgreeWithScipy) {
  // The last row has a yaw of 4.0, beyond pi, so the conversion must also cope with an angle
  // outside the usual half turn to each side.
  const float angles[][3] = {{0.0f, 0.0f, 0.0f}, {0.3f, 0.2f, 0.1f}, {2.5f, -0.7f, 1.2f}, {-1.4f, 1.1f, -2.9f},
                             {4.0f, 0.05f, 0.5f}};
  std::ostringstream input;
  for (const auto& a : angles) {
    const eyefly::Quat q = eyefly::FromYawPitchRoll(a[0], a[1], a[2]);
    float m[3][3];
    eyefly::RotationOf(q, m);
    // Each line carries 16 numbers in a fixed order that the reference script relies on: yaw,
    // pitch, roll, the four quaternion parts, then the matrix row by row.
    input << a[0] << " " << a[1] << " " << a[2] << " " << q.q0 << " " << q.q1 << " " << q.q2 << " " << q.q3;
    for (const auto& row : m) {
      for (float v : row) input << " " << v;
    }
    input << "\n";
  }
  // A quaternion turned by a few steps of body rates, normalised.
  eyefly::Quat q = eyefly::FromYawPitchRoll(0.4f, 0.1f, 0.0f);
  for (int i = 0; i < 50; ++i) q = eyefly::Integrate(q, 0.01f, -0.02f, 0.03f);
  // Adding rates step by step lets the quaternion's length drift unless it is normalised; after 50
  // steps the squared length must still be 1.
  EXPECT_NEAR(q.q0 * q.q0 + q.q1 * q.q1 + q.q2 * q.q2 + q.q3 * q.q3, 1.0f, 1e-5f);
  float m[3][3];
  eyefly::RotationOf(q, m);
  float yaw = 0, pitch = 0, roll = 0;
  eyefly::YawPitchRollOf(m, &yaw, &pitch, &roll);
  // The matrix on this line comes from the integrated quaternion, but the angles were read back
  // out of that matrix. If scipy's matrix for those angles agrees, YawPitchRollOf is right too.
  // The quaternion is rebuilt from the angles so that the line has the same form as the others.
  const eyefly::Quat back = eyefly::FromYawPitchRoll(yaw, pitch, roll);
  input << yaw << " " << pitch << " " << roll << " " << back.q0 << " " << back.q1 << " " << back.q2 << " " << back.q3;
  for (const auto& row : m) {
    for (float v : row) input << " " << v;
  }
  input << "\n";

  const TempFolder folder;
  const std::string file = folder.Path() + "/angles.txt";
  FILE* out = std::fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fputs(input.str().c_str(), out);
  // Closing writes out the buffered text, so it must come before the tool reads the file.
  std::fclose(out);
  std::istringstream result(testsupport::RunTool("/usr/bin/python3 '" EYE_FLY_REFERENCE "' < '" + file + "'"));
  int lines = 0;
  double quatError = 0, matrixError = 0, eulerError = 0;
  while (result >> quatError >> matrixError >> eulerError) {
    SCOPED_TRACE(lines);
    EXPECT_LT(quatError, 1e-5);
    EXPECT_LT(matrixError, 1e-5);
    EXPECT_LT(eulerError, 1e-5) << "the integrated camera's yaw, pitch and roll give its matrix back";
    ++lines;
  }
  // Five rows of angles and the integrated one make six. The loop above ends at the first triple
  // it cannot read, so without this count a script that failed to run would pass unnoticed.
  EXPECT_EQ(lines, 6) << "scipy answered every line";
}

// The dead band is 0.05, and what lies beyond it is stretched by 1 / 0.95 = 1.0526, so full
// deflection still gives the full rate: -0.55 becomes -0.5 x 1.0526 = -0.526. The speed is the
// square of the throttle's share of 1.5, with the share held at 0.99999: 0.75 gives 0.5 squared,
// 0.25, the same as having no throttle axis. The last flag turns the sign.
TEST(EyeFlyMathTest, AxesPassTheDeadBandAndTheThrottleSetsTheSpeed) {
  EXPECT_FLOAT_EQ(eyefly::AxisRate(0.04f, 1.0f), 0.0f);
  EXPECT_NEAR(eyefly::AxisRate(1.0f, 0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(eyefly::AxisRate(-0.55f, 1.0f), -0.5f * 1.0526316f, 1e-6f);
  EXPECT_FLOAT_EQ(eyefly::Speed(false, 0.0f, false), 0.25f);
  EXPECT_FLOAT_EQ(eyefly::Speed(false, 0.0f, true), -0.25f);
  EXPECT_NEAR(eyefly::Speed(true, 1.5f, false), 0.99999f * 0.99999f, 1e-5f);
  EXPECT_NEAR(eyefly::Speed(true, 0.75f, true), -0.25f, 1e-4f);
}

constexpr int32_t kPlayerControl = 0x10000;

// The fixture adds a second aircraft of the player's type that serves as the camera. OTWDriver,
// UserInputs, the command line and the entry line are globals, so whatever a test changes in them
// must be undone in TearDown.
class EyeFlyTest : public avionicstest::AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    savedInputs_ = UserInputs;
    savedEyeFly_ = gCommandLine.eyeFlyEnabled;
    RegisterViewKeyCommands();
    aircraft->SetFlagNoDirty(kPlayerControl);
    SetLocalFlyState(3);
    eye_ = std::make_unique<AircraftClass>(0, aircraft->Type());
    OTWDriver.eyeFlyEntity = eye_.get();
    OTWDriver.SetViewObject(aircraft);
  }
  void TearDown() override {
    OTWDriver.eyeFly = 0;
    OTWDriver.enterPosition = 0;
    // The driver holds a plain pointer to the camera entity and another to the viewed aircraft.
    // Both are cleared before eye_ is reset and before the base fixture is torn down, so the
    // global driver never points at a deleted object.
    OTWDriver.eyeFlyEntity = nullptr;
    OTWDriver.previousViewObject = nullptr;
    OTWDriver.SetViewObject(nullptr);
    PendingKeyCombo = kNoKeyCombo;
    TheKeyEntryLine.ClearEntryLine();
    SetLocalFlyState(0);
    gCommandLine.eyeFlyEnabled = savedEyeFly_;
    UserInputs = savedInputs_;
    eye_.reset();
    AvionicsTest::TearDown();
  }
  // The command is looked up by name and called at once, so it must have been registered first,
  // which SetUp does.
  static void Key(int state = KeyState::down) { FindKeyCommand("OTWToggleEyeFly")(0, state, nullptr); }
  // A joystick on device 2 with roll, pitch and rudder axes centred and no throttle axis.
  static void Joystick() {
    for (InputAxis axis : {InputAxis::roll, InputAxis::pitch, InputAxis::rudder}) {
      UserInputs.Binding(axis) = AxisBinding{2, static_cast<int32_t>(axis == InputAxis::roll ? 0 : axis == InputAxis::pitch ? 1 : 2), 0};
      // The record is found through the axis number in the binding, so the binding has to be
      // written before this line.
      UserInputs.Record(2, UserInputs.Binding(axis).axis)->present = 1;
      UserInputs.SetAxisValue(axis, 0.0f);
    }
    // An axis number of -1 means that nothing is bound. The flight test below uses the same value
    // to take the roll axis away.
    UserInputs.Binding(InputAxis::throttle) = AxisBinding{1, -1, 0};
  }
  std::unique_ptr<AircraftClass> eye_;
  SimInputsClass savedInputs_;
  bool savedEyeFly_ = false;
};

TEST_F(EyeFlyTest, TheKeyDoesNothingWithoutTheSwitch) {
  gCommandLine.eyeFlyEnabled = false;
  Key();
  EXPECT_EQ(OTWDriver.eyeFly, 0);
  EXPECT_EQ(OTWDriver.viewObject, aircraft);

  gCommandLine.eyeFlyEnabled = true;
  // The attitude is set before the key is pressed because switching on copies it into the camera's
  // quaternion, so the view starts where the aircraft was looking.
  aircraft->SetYPR(0.5f, 0.1f, -0.2f);
  Key();
  ASSERT_EQ(OTWDriver.eyeFly, 1);
  EXPECT_EQ(OTWDriver.viewObject, nullptr);
  EXPECT_EQ(OTWDriver.previousViewObject, aircraft);
  const eyefly::Quat q = eyefly::FromYawPitchRoll(0.5f, 0.1f, -0.2f);
  EXPECT_FLOAT_EQ(OTWDriver.eyeFlyQuat[0], q.q0);
  EXPECT_FLOAT_EQ(OTWDriver.eyeFlyQuat[3], q.q3);
  Key();
  EXPECT_EQ(OTWDriver.eyeFly, 0);
  EXPECT_EQ(OTWDriver.viewObject, aircraft) << "the previous view object comes back";
}

TEST_F(EyeFlyTest, WithoutAThrottleAxisTheCameraFliesAt5000FeetASecond) {
  Joystick();
  // The flight is tested without pressing the key, so the quaternion is set by hand; 1, 0, 0, 0 is
  // no rotation: level and facing north.
  OTWDriver.eyeFlyQuat[0] = 1.0f;
  OTWDriver.eyeFlyQuat[1] = OTWDriver.eyeFlyQuat[2] = OTWDriver.eyeFlyQuat[3] = 0.0f;
  eye_->SetPosition(1000.0, 2000.0, -5000.0);
  OTWDriver.EyeFlyCamera(0.5f);
  EXPECT_NEAR(eye_->XPos(), 1000.0 + 2500.0, 1e-3) << "north along the view";
  EXPECT_NEAR(eye_->YPos(), 2000.0, 1e-3);
  // The focus point is taken before the camera moves, so it lags one frame behind: the entity is
  // already at 3500 while the focus is still at 1000.
  EXPECT_NEAR(OTWDriver.focusPoint[0], 1000.0, 1e-3) << "the focus at the camera's place of the frame";

  UserInputs.SetButtonState(1, 2, SimInputsClass::kPressed);
  OTWDriver.EyeFlyCamera(1.0f);
  EXPECT_NEAR(eye_->XPos(), 3500.0 - 5000.0, 1e-3) << "button 1 flies backwards";

  // Without a joystick the camera holds still.
  UserInputs.Binding(InputAxis::roll) = AxisBinding{1, -1, 0};
  OTWDriver.EyeFlyCamera(1.0f);
  EXPECT_NEAR(eye_->XPos(), -1500.0, 1e-3);
}

// Three calls separate the two conditions. Airborne with a score of 0 keeps the help, on the
// ground with 0.8 keeps it, and only both together, on the ground and 0, switch it off.
TEST_F(EyeFlyTest, TheLandingHelpIsClearedAfterALandingWithoutScore) {
  AirframeClass& af = *aircraft->theAirframe;
  OTWDriver.landingHelp = 1;
  OTWDriver.touchdownScore = 0.0f;
  af.flags |= AirframeClass::InAir;
  OTWDriver.ShowLandingHelp();
  EXPECT_EQ(OTWDriver.landingHelp, 1) << "airborne without an airbase's tower: the help stays enabled";
  af.flags &= ~AirframeClass::InAir;
  OTWDriver.touchdownScore = 0.8f;
  OTWDriver.ShowLandingHelp();
  EXPECT_EQ(OTWDriver.landingHelp, 1) << "a score to show";
  OTWDriver.touchdownScore = 0.0f;
  OTWDriver.ShowLandingHelp();
  EXPECT_EQ(OTWDriver.landingHelp, 0) << "landed without a score";
}

// --- Position entry ---

void TypeNumber(const char* text) {
  // The prefilled text is removed with one backspace per character. Its length is read once at the
  // start, so the shrinking text does not end the loop early.
  for (size_t i = std::strlen(TheKeyEntryLine.Text()); i > 0; --i) TheKeyEntryLine.NumericEntryKey(Scan::backspace);
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '0') {
      TheKeyEntryLine.NumericEntryKey(Scan::key0);
    } else if (*c == '-') {
      TheKeyEntryLine.NumericEntryKey(Scan::minus);
    } else if (*c == '.') {
      TheKeyEntryLine.NumericEntryKey(Scan::period);
    } else {
      // The scan codes of 1 to 9 run from 2 to 10, so '7' gives 8; 0 comes after 9 and needs its
      // own branch. Any other character would end up here with a wrong code, so the text may hold
      // only digits, '-' and '.'.
      TheKeyEntryLine.NumericEntryKey(2 + (*c - '1'));
    }
  }
  TheKeyEntryLine.NumericEntryKey(Scan::enter);
}

// EnterPositionText works as a step: each call takes the value closed with enter, if there is one,
// and prefills the next field. Four calls therefore cover X, Y, Z and the final move. A grid unit
// is 3279.98 ft, so 100 becomes 327998 ft, while Z is taken in feet, negative upwards.
TEST_F(EyeFlyTest, TypedCoordinatesMoveTheCamera) {
  eye_->SetPosition(3279.98 * 12.5, 3279.98 * 40.25, -2000.0);
  OTWDriver.StartEnterPosition();
  EXPECT_EQ(OTWDriver.enterPosition, 1);
  OTWDriver.EnterPositionText();
  EXPECT_STREQ(TheKeyEntryLine.Text(), "12.50") << "X prefilled in grid units";
  // The five spaces match the five characters of "12.50", which puts the cursor right behind the
  // text.
  EXPECT_EQ(OTWDriver.PositionCursorLine(), "     +");
  TypeNumber("100");
  OTWDriver.EnterPositionText();
  EXPECT_STREQ(TheKeyEntryLine.Text(), "40.25") << "Y prefilled";
  TypeNumber("-.-");  // no number: the prefilled Y stays
  OTWDriver.EnterPositionText();
  EXPECT_STREQ(TheKeyEntryLine.Text(), "-2000.00") << "Z prefilled in feet";
  TypeNumber("-7500");
  OTWDriver.EnterPositionText();
  EXPECT_EQ(OTWDriver.enterPosition, 0);
  EXPECT_NEAR(eye_->XPos(), 327998.0, 1e-3);
  EXPECT_NEAR(eye_->YPos(), 3279.98 * 40.25, 1e-3);
  EXPECT_NEAR(eye_->ZPos(), -7500.0, 1e-3);
}

// The whole text must be used up, apart from spaces around it: "1.2.3" starts with a number but
// leaves ".3" over. "1e999" is well formed, but too large for a double, and is refused as well.
TEST(PositionEntryTest, OnlyWholeNumbersParse) {
  struct Case {
    const char* text;
    bool parses;
    double value;
  };
  const Case cases[] = {{"100", true, 100.0}, {"-12.5", true, -12.5}, {" 7 ", true, 7.0}, {"", false, 0.0},
                        {"-", false, 0.0},    {"1.2.3", false, 0.0},  {"1e999", false, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -1.0;
    EXPECT_EQ(OTWDriverClass::ParsePositionValue(c.text, &value), c.parses);
    if (c.parses) EXPECT_DOUBLE_EQ(value, c.value);
  }
}

// --- Screenshot, version, sound ---

TEST(ScreenshotNameTest, TheLocalTimeNamesThePictureInTheSimulationFolder) {
  const ProgramFolders saved = gFolders;
  gFolders.pictures = "/data/Pictures";
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 107 and 2 mean March 2007. The -1 in
  // tm_isdst lets mktime work out daylight saving itself; a fixed value could shift the hour in
  // some time zones.
  local.tm_year = 107;
  local.tm_mon = 2;
  local.tm_mday = 3;
  local.tm_hour = 14;
  local.tm_min = 5;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  EXPECT_EQ(OTWDriverClass::ScreenShotName(std::mktime(&local)), "/data/Pictures\\Simulation\\2007-03-03_14_05_09");
  gFolders = saved;
}

TEST(DebugPagesTest, VersionTextsAndTheSoundFactor) {
  EXPECT_EQ(OTWDriverClass::VersionText(1), "1.10");
  EXPECT_EQ(OTWDriverClass::VersionText(2), "1.10.1c");
  EXPECT_EQ(OTWDriverClass::GetSoundFactor(1.0f, -2.0f, 3.0f, 0.0f, 100.0f, -50.0f), 1.0f);
}

}  // namespace
