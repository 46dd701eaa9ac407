// The player's autopilots flown by the brain: the laws the aircraft asks for mapped onto them,
// the switch autopilot's limits and gains, the HSI heading, the hold's short-way yaw, and the PID
// step against scipy's response of the same difference equation.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CloseInTestSupport.h"
#include "ExternalTool.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/input/SimInputs.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.01745329f;

// Replaces the HSI's selected heading with a plain field, so a test can set the heading without an
// instrument.
class AutopilotBrain : public CloseInBrain {
 public:
  using CloseInBrain::CloseInBrain;
  float HsiSelectedHeading() override { return hsi; }
  float hsi = 0.0f;
};

class AutopilotTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    brain_->targetEntry = brain_->lastTarget = nullptr;
    brain_->targetData = nullptr;
    // The assignment destroys the brain that CloseInTest made, which leaves brain_ dangling until
    // the next line points it at the new one. Nothing may use brain_ in between.
    aircraft_->theBrain = std::make_unique<AutopilotBrain>(aircraft_, aircraft_->theAirframe.get());
    brain_ = static_cast<CloseInBrain*>(aircraft_->theBrain.get());
    brain_->refSpeed = 400.0f;
    Fly(-20000.0f, 0.0f, 400.0f, 600.0f);
    aircraft_->theAirframe->mach = 0.8f;
  }
  // The cast holds because SetUp installed an AutopilotBrain; a test that swaps the brain must not
  // call this.
  AutopilotBrain* Brain() { return static_cast<AutopilotBrain*>(brain_); }
};

TEST_F(AutopilotTest, TheProgramsBrainFliesThePlayersAutopilots) {
  std::unique_ptr<SimBrain> brain = vehiclehook::MakeBrain(aircraft_, SimBrain::kDigital);
  ASSERT_NE(brain, nullptr);
  EXPECT_TRUE(brain->FliesThePlayersAutopilot());
}

TEST_F(AutopilotTest, TheSwitchAutopilotDropsOutBeyondItsLimits) {
  const struct {
    float bank, pitch, mach, altitude;
    bool out;
  } rows[] = {
      {60.0f, 0.0f, 0.8f, 20000.0f, false},  {60.3f, 0.0f, 0.8f, 20000.0f, true},
      {0.0f, -60.3f, 0.8f, 20000.0f, true},  {0.0f, 0.0f, 0.95f, 20000.0f, false},
      {0.0f, 0.0f, 0.96f, 20000.0f, true},   {0.0f, 0.0f, 0.8f, 40000.0f, false},
      {0.0f, 0.0f, 0.8f, 40100.0f, true},
  };
  // Each limit is tried just inside and just outside: 60 degrees of bank holds and 60.3 drops out,
  // Mach 0.95 holds and 0.96 does not, 40000 ft holds and 40100 does not. The negative pitch row
  // shows that the limit works nose down as well.
  for (const auto& row : rows) {
    aircraft_->SetPosition(0.0f, 0.0f, -row.altitude);
    aircraft_->SetYPR(0.0f, row.pitch * kDeg, row.bank * kDeg);
    aircraft_->theAirframe->mach = row.mach;
    // Type and switches are set again for each row, because dropping out clears them and the next
    // row would start with the autopilot already off.
    aircraft_->autopilotType = AircraftClass::kAltitudeHold;
    aircraft_->apSwitches = 0x1 | 0x10;
    brain_->AutopilotLaw(SimBrain::kPitchRollHold, 0.6f);
    EXPECT_EQ(aircraft_->autopilotType == AircraftClass::kAPOff, row.out) << row.bank << " " << row.mach << " " << row.altitude;
    // Only the two lowest bits are tested; the 0x10 set above is outside the mask.
    EXPECT_EQ((aircraft_->apSwitches & 0x3u) == 0, row.out);
  }
}

TEST_F(AutopilotTest, TheAltitudeHoldsGainGrowsWithTheError) {
  const struct {
    float error, gain;
  } rows[] = {{40.0f, 0.005f}, {-49.0f, 0.005f}, {80.0f, 0.01f}, {-99.0f, 0.01f}, {100.0f, 0.015f}, {900.0f, 0.015f}};
  // The gain depends on the size of the error and not its sign: 0.005 at 49 ft, 0.01 from 80 to 99
  // ft and 0.015 from 100 ft up.
  for (const auto& row : rows) EXPECT_EQ(DigitalBrain::ApAltitudeGain(row.error), row.gain) << row.error;
  aircraft_->SetDelta(600.0f, 0.0f, 0.0f);
  // SetUp flies at 20000 ft, so the error is 80 ft, and with the gain of 0.01 the pitch command is
  // 0.8. The velocity set above has no vertical part.
  brain_->altitudeHold = 20080.0f;
  aircraft_->apSwitches = 0x1;
  brain_->AutopilotLaw(SimBrain::kPitchRollHold, 0.6f);
  EXPECT_NEAR(brain_->apPitchCommand, 0.8f, 1e-3f);
  EXPECT_EQ(brain_->throtl, 0.6f) << "the pilot keeps the throttle";
}

TEST_F(AutopilotTest, HeadingSelectReadsAnHsiHeadingOf0As360) {
  const struct {
    float hsi, heading, error;
  } rows[] = {{0.0f, 350.0f, 10.0f}, {0.0f, 10.0f, -10.0f}, {90.0f, 80.0f, 10.0f}, {270.0f, 10.0f, -100.0f}};
  // With the HSI at 0 and the aircraft on 350 the error is 360 - 350 = 10. On 10 it is 350, which
  // wraps to -10, and 270 against 10 gives 260, which wraps to -100.
  for (const auto& row : rows) {
    Brain()->hsi = row.hsi;
    aircraft_->SetYPR(WrapPi(row.heading * kDeg), 0.0f, 0.0f);
    aircraft_->apSwitches = 0x1 | 0x10;
    brain_->AutopilotLaw(SimBrain::kPitchRollHold, 0.5f);
    EXPECT_NEAR(brain_->headingErrorDeg, row.error, 1e-3f) << row.hsi << " " << row.heading;
    EXPECT_EQ(brain_->rStick > 0.0f, row.error > 0.0f) << "rolls toward the heading";
  }
}

TEST_F(AutopilotTest, TheHoldYawsTheShortWayAndNotWithoutAReferenceSpeed) {
  const struct {
    float hold, heading, refSpeed;
    float yaw;  // the yaw command's value: speed x error x 2.864789 / reference speed
  } rows[] = {
      {179.0f, -179.0f, 400.0f, 600.0f * -2.0f * kDeg * 2.864789f / 400.0f},
      {-179.0f, 179.0f, 400.0f, 600.0f * 2.0f * kDeg * 2.864789f / 400.0f},
      {10.0f, 0.0f, 400.0f, 600.0f * 10.0f * kDeg * 2.864789f / 400.0f},
      {10.0f, 0.0f, 0.0f, 0.0f},
  };
  // Holding 179 while heading -179 is a difference of 358 degrees, flown as -2. That gives a yaw
  // of -0.15 and a pedal of about 0.086. A reference speed of zero must give no yaw, not a
  // division by zero.
  for (const auto& row : rows) {
    brain_->refSpeed = row.refSpeed;
    brain_->holdHeading = row.hold * kDeg;
    brain_->holdAltitude = 20000.0f;
    aircraft_->SetYPR(row.heading * kDeg, 0.0f, 0.0f);
    // Cleared so that the row expecting zero cannot pass or fail on the pedal left by the row
    // before.
    brain_->yPedal = 0.0f;
    brain_->AutopilotLaw(SimBrain::kAltitudeHeadingHold, 0.7f);
    EXPECT_NEAR(brain_->yPedal, -0.5729578f * row.yaw, 1e-4f) << row.hold << " " << row.heading;
    EXPECT_EQ(brain_->throtl, 0.7f);
  }
}

TEST_F(AutopilotTest, ThePidStepMatchesScipysResponse) {
  const float kp = 0.5f, ki = 0.2f, kd = 0.39f, dt = 0.02f;
  const struct {
    const char* name;
    std::vector<float> input;
  } signals[] = {
      {"step", std::vector<float>(50, 1.0f)},
      {"ramp", [] {
         std::vector<float> ramp;
         for (int i = 0; i < 50; ++i) ramp.push_back(0.05f * static_cast<float>(i));
         return ramp;
       }()},
  };
  for (const auto& s : signals) {
    std::ostringstream lines;
    // Nine significant digits carry a float through text unchanged, so both sides work on the same
    // input.
    lines.precision(9);
    for (float u : s.input) lines << u << '\n';
    const std::string command = std::string(SYSTEM_PYTHON " '" PID_REFERENCE "' ") + std::to_string(kp) + " " +
                                std::to_string(ki) + " " + std::to_string(kd) + " " + std::to_string(dt) +
                                " <<'EOF'\n" + lines.str() + "EOF\n";
    std::istringstream theirs(testsupport::RunTool(command));
    // The step keeps no state of its own. These two values carry the last input and the integral
    // from call to call, so they start at zero for each signal and are not reset inside the loop.
    float last = 0.0f, integral = 0.0f;
    for (size_t i = 0; i < s.input.size(); ++i) {
      // The limits are far beyond any output here, so clamping cannot hide a difference from the
      // reference.
      const float ours = DigitalBrain::PidStep(s.input[i], kp, ki, kd, dt, &last, &integral, 1.0e6f, -1.0e6f, false);
      double expected = 0.0;
      ASSERT_TRUE(theirs >> expected) << s.name << " " << i;
      // The tolerance is absolute near zero and grows with the expected value, since the ramp's
      // output keeps rising.
      EXPECT_NEAR(ours, expected, 1e-3 * (1.0 + std::fabs(expected))) << s.name << " " << i;
    }
  }
}

TEST_F(AutopilotTest, ThePidStepLimitsClampsItsIntegralAndHasNoRateOnAPausedFrame) {
  float last = 0.0f, integral = 0.0f;
  // The proportional part alone is 10, so the output stops at 2 and the integral is set to 2 - 10
  // = -8.
  EXPECT_EQ(DigitalBrain::PidStep(10.0f, 1.0f, 1.0f, 0.0f, 0.1f, &last, &integral, 2.0f, -2.0f, true), 2.0f);
  EXPECT_NEAR(integral, 2.0f - 10.0f, 1e-5f) << "set back so that the output is the limit";
  last = 1.0f, integral = 0.0f;
  // With a time step of zero the rate (3 - 1) / 0 has to be left out, which leaves 0.5 x 3 = 1.5.
  // The last input is still updated, so the next frame measures its rate from 3.
  const float paused = DigitalBrain::PidStep(3.0f, 0.5f, 0.0f, 0.4f, 0.0f, &last, &integral, 10.0f, -10.0f, false);
  EXPECT_FALSE(std::isnan(paused));
  EXPECT_FLOAT_EQ(paused, 1.5f);
  EXPECT_EQ(last, 3.0f);
}

TEST_F(AutopilotTest, TheCombatAutopilotFliesTheRouteFromItsFirstWaypoint) {
  WayPointClass* first = Waypoint(60000.0f, 0.0f, -20000.0f, 0, 0);
  WayPointClass* saved = aircraft_->firstWaypoint;
  aircraft_->firstWaypoint = first;
  aircraft_->curWaypoint = nullptr;
  brain_->curMode = BVREngageMode;
  brain_->AutopilotLaw(SimBrain::kWaypointSteering, 0.0f);
  EXPECT_EQ(aircraft_->curWaypoint, first) << "taken up at the route's start";
  EXPECT_EQ(aircraft_->theAirframe->modelKind, AirframeClass::kSimpleModel);
  brain_->AutopilotLaw(SimBrain::kWaypointSteering, 0.0f);
  EXPECT_EQ(brain_->curMode, WaypointMode);
  EXPECT_EQ(brain_->lastMode, BVREngageMode);
  // The aircraft lets go of the waypoint before it is deleted, otherwise its route pointers would
  // dangle during the teardown.
  aircraft_->firstWaypoint = saved;
  aircraft_->curWaypoint = nullptr;
  delete first;
}

TEST_F(AutopilotTest, TerrainFollowingInItsManualStateHandsThePilotsInputsThrough) {
  // The hooks are shared by the whole program, so one is replaced in a copy and the saved set is
  // put back at the end.
  SimVehicleHooks saved = CurrentSimVehicleHooks();
  SimVehicleHooks hooks = saved;
  hooks.tfrMode = [] { return 3; };
  SetSimVehicleHooks(hooks);
  // Four different values, so an axis handed to the wrong control would show.
  UserInputs.pstick = 0.25f, UserInputs.rstick = -0.5f, UserInputs.rudder = 0.125f, UserInputs.throttle = 0.75f;
  brain_->AutopilotLaw(SimBrain::kTerrainFollowing, 0.0f);
  EXPECT_EQ(brain_->pStick, 0.25f);
  EXPECT_EQ(brain_->rStick, -0.5f);
  EXPECT_EQ(brain_->yPedal, 0.125f);
  EXPECT_EQ(brain_->throtl, 0.75f);
  // The inputs are global, and values left here would fly the aircraft of a later test.
  UserInputs.pstick = UserInputs.rstick = UserInputs.rudder = UserInputs.throttle = 0.0f;
  SetSimVehicleHooks(saved);
}

}  // namespace
}  // namespace simtest
