// Where the aircraft's control commands come from, G-LOC, damage to the controls and the
// G-effect model.
#include <gtest/gtest.h>

#include <cmath>

#include "AircraftTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/input/SimInputs.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;

class ControlsTest : public AircraftTest {
 protected:
  // The player's aircraft off the autopilot, with its hydraulics.
  AircraftClass* Player() {
    AircraftClass* a = Airborne(0);
    MakePlayer(a);
    a->SetAutopilot(AircraftClass::kAPOff);
    a->theAirframe->hydraulics = 3;
    return a;
  }
  void Inputs(float pitch, float roll, float pedal, float throttle) {
    UserInputs.pstick = pitch;
    UserInputs.rstick = roll;
    UserInputs.rudder = pedal;
    UserInputs.throttle = throttle;
  }
  void TearDown() override {
    Inputs(0, 0, 0, 0);
    UserInputs.pickleButton = UserInputs.triggerState = 0;
    AircraftTest::TearDown();
  }
};

TEST_F(ControlsTest, ADeadPilotRollsSlowlyTowardsInvertedAtIdle) {
  AircraftClass* a = Airborne();
  a->SetYPR(0.0f, 0.0f, 0.5f);
  a->SetFlag(SimFlag::ejected);
  a->ControlsExec();
  const AirframeClass& af = *a->theAirframe;
  EXPECT_FLOAT_EQ(af.pstick, 0.1f);
  EXPECT_FLOAT_EQ(af.rstick, (kPi - 0.5f) * 0.01f);
  EXPECT_FLOAT_EQ(af.ypedal, 0.0f);
  EXPECT_FLOAT_EQ(af.throtl, 0.0f);
  EXPECT_EQ(af.modelKind, AirframeClass::kFullModel);
  EXPECT_EQ(a->gunTrigger, 0);
}

TEST_F(ControlsTest, ADestroyedAircraftOnTheFullModelHasNoThrottle) {
  AircraftClass* a = Airborne();
  a->SetStrength(0.0f, 1000.0f);
  for (const int model : {AirframeClass::kFullModel, AirframeClass::kSimpleModel}) {
    a->theAirframe->modelKind = model;
    a->theAirframe->rstick = -0.3f;
    a->ControlsExec();
    const AirframeClass& af = *a->theAirframe;
    EXPECT_FLOAT_EQ(af.pstick, 0.5f);
    EXPECT_FLOAT_EQ(af.ypedal, 0.0f);
    EXPECT_FLOAT_EQ(af.throtl, model == AirframeClass::kFullModel ? 0.0f : 0.5f);
  }
}

TEST_F(ControlsTest, ThePlayerFliesOnHisInputsAndButtons) {
  AircraftClass* a = Player();
  Inputs(0.3f, -0.2f, 0.1f, 0.8f);
  UserInputs.pickleButton = 1;
  UserInputs.triggerState = 2;
  a->ControlsExec();
  const AirframeClass& af = *a->theAirframe;
  EXPECT_FLOAT_EQ(af.pstick, 0.3f);
  EXPECT_FLOAT_EQ(af.rstick, -0.2f);
  EXPECT_FLOAT_EQ(af.ypedal, 0.1f);
  EXPECT_FLOAT_EQ(af.throtl, 0.8f);
  EXPECT_TRUE(a->FCC->releaseConsent);
  EXPECT_EQ(a->gunTrigger, 1);
  // Both hydraulic systems lost: no stick or pedal.
  a->theAirframe->hydraulics = 0;
  a->ControlsExec();
  EXPECT_FLOAT_EQ(af.pstick, 0.0f);
  EXPECT_FLOAT_EQ(af.rstick, 0.0f);
  EXPECT_FLOAT_EQ(af.throtl, 0.8f);
  // A rudder failure takes the pedal.
  a->theAirframe->hydraulics = 3;
  a->mFaults->SetFault(SimFaults::isa, SimFaults::kIsaRudder, 2, 1);
  a->ControlsExec();
  EXPECT_FLOAT_EQ(af.ypedal, 0.0f);
  EXPECT_FLOAT_EQ(af.pstick, 0.3f);
}

TEST_F(ControlsTest, GLocTakesTheControlsFromThePlayerAndGivesThemBack) {
  AircraftClass* a = Player();
  AirframeClass& af = *a->theAirframe;
  Inputs(0.8f, 0.4f, 0.0f, 1.0f);
  a->gLoadEffect = 0.99f;
  a->ControlsExec();
  EXPECT_NE(a->acFlags & AircraftClass::kInGLoc, 0u);
  EXPECT_FLOAT_EQ(af.pstick, 0.8f) << "the frame G-LOC begins still flies on the inputs";
  a->gLoadEffect = 0.5f;
  a->ControlsExec();
  EXPECT_FLOAT_EQ(af.pstick, 0.8f * 0.95f);
  Inputs(0.05f, 0.0f, 0.0f, 1.0f);
  a->gLoadEffect = 0.2f;
  a->ControlsExec();
  EXPECT_FLOAT_EQ(af.pstick, (0.8f * 0.95f + 0.05f) / 2.0f) << "waking, halfway to the input";
  EXPECT_NE(a->acFlags & AircraftClass::kInGLoc, 0u);
  a->gLoadEffect = 0.05f;
  a->ControlsExec();
  EXPECT_EQ(a->acFlags & AircraftClass::kInGLoc, 0u);
}

TEST_F(ControlsTest, GLocFadesTheBrainsCommandsByTheEffect) {
  AircraftClass* a = Airborne();
  AirframeClass& af = *a->theAirframe;
  a->acFlags |= AircraftClass::kInGLoc;
  // The brain that is not built leaves its commands at 0; the blend of the current command with it:
  const struct {
    float effect, expected;
  } rows[] = {{0.8f, 0.95f}, {0.7f, 0.75f}, {0.5f, 0.5f}, {0.3f, 0.25f}};
  for (const auto& row : rows) {
    af.pstick = 1.0f;
    a->gLoadEffect = row.effect;
    a->ControlsExec();
    EXPECT_FLOAT_EQ(af.pstick, row.expected) << row.effect;
    EXPECT_FLOAT_EQ(af.throtl, 0.6f);
  }
  a->gLoadEffect = 0.1f;
  a->ControlsExec();
  EXPECT_EQ(a->acFlags & AircraftClass::kInGLoc, 0u) << "ends below 0.2";
}

TEST_F(ControlsTest, TheControlShakeOfADamagedAircraftInTheAir) {
  AircraftClass* a = Player();
  Inputs(0.0f, 0.0f, 0.0f, 0.5f);
  a->shakeMagnitude = 0.2f;
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    a->ControlsExec();
    const AirframeClass& af = *a->theAirframe;
    for (const float command : {af.pstick, af.rstick, af.ypedal}) {
      EXPECT_LE(std::fabs(command), 0.2f + 1e-6f);
      moved = moved || command != 0.0f;
    }
  }
  EXPECT_TRUE(moved);
}

TEST_F(ControlsTest, TheGEffectModel) {
  AircraftClass* player = Player();
  AirframeClass& af = *player->theAirframe;
  // 9 G for 2 s from rest: A = (9 - 5.5) x 2 x 2 = 14, far below the greyout onset.
  af.nzcgb = 9.0f;
  float e = 1.0f;
  for (int i = 0; i < 40; ++i) e = player->CalcGEffect();
  EXPECT_NEAR(player->gAccumulator, 14.0f, 1e-3f);
  EXPECT_FLOAT_EQ(e, 0.0f);
  // The player's onsets are 1.1 times the variables': full blackout at 283 x 1.1, none at 200 x 1.1
  // (the frozen sim leaves the accumulator as it is).
  SimDriver.motionOn = 0;
  player->gAccumulator = 311.3f;
  EXPECT_NEAR(player->CalcGEffect(), 1.0f, 1e-5f);
  player->gAccumulator = 220.0f;
  EXPECT_NEAR(player->CalcGEffect(), 0.0f, 1e-5f);
  player->gAccumulator = 265.65f;
  EXPECT_NEAR(player->CalcGEffect(), 0.5f, 1e-4f);
  SimDriver.motionOn = 1;
  // Exactly G0Plus: the accumulator decays.
  player->gAccumulator = 50.0f;
  af.nzcgb = g_fG0Plus;
  player->CalcGEffect();
  EXPECT_LT(player->gAccumulator, 50.0f);
  // Negative G builds redout.
  player->gAccumulator = 0.0f;
  af.nzcgb = -3.5f;
  for (int i = 0; i < 200; ++i) e = player->CalcGEffect();
  EXPECT_LT(player->gAccumulator, 0.0f);
  EXPECT_LT(e, 0.0f);
  EXPECT_GE(e, -1.0f);
  // A frozen sim leaves the accumulator alone.
  SimDriver.motionOn = 0;
  const float held = player->gAccumulator;
  player->CalcGEffect();
  EXPECT_FLOAT_EQ(player->gAccumulator, held);
  SimDriver.motionOn = 1;
  // A brain-flown pilot's tolerance is (skill + 2) / 4: skill 2 tolerates as 1.0.
  AircraftClass* ai = Airborne();
  ai->gAccumulator = 241.5f;
  ai->theAirframe->nzcgb = 6.0f;
  EXPECT_NEAR(ai->CalcGEffect(), (241.5f + 0.5f * 0.05f * 2.0f - 200.0f) / 83.0f, 1e-4f);
}

}  // namespace
}  // namespace simtest
