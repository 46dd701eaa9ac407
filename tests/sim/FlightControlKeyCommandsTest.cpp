// The flight control key commands through the real key dispatch, bound by the sample key file:
// the keyboard's control state they leave and what they do to the player's airframe.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AircraftTestSupport.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/AircraftKeyCommands.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/input/Input.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/KeyMap.h"
#include "sim/input/ScanCodes.h"
#include "sim/input/SimInputs.h"

namespace simtest {

// The sim flag of the vehicle the player flies (the game manager sets it when he takes it).
constexpr int32_t kPlayerControl = 0x10000;
// Key events carry the modifiers and the down bit in one value: with kDown the key was pressed,
// without it released.
constexpr int kShift = KeyState::shift, kCtrl = KeyState::ctrl, kAlt = KeyState::alt, kDown = KeyState::down;

// Key presses through the dispatch, bound by the sample installation's key file.
class SampleKeysTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedFolders_ = gFolders;
    gFolders.data = CALIX_SAMPLE_DATA;
    // Bindings are global, so the map is emptied first and the tests see the sample file's keys
    // alone.
    TheKeyMap.Clear();
    LoadKeyFile("keystrokes");
    RegisterAirframeKeyCommands();
    // The keyboard state and the inputs outlive a test. Without this a throttle taken over by one
    // test would still be held in the next.
    gKeyboardControls = KeyboardControlState{};
    UserInputs = SimInputsClass{};
    savedRealistic_ = IsRealisticAvionics();
    SetRealisticAvionics(true);
  }
  void TearDown() override {
    TheKeyMap.Clear();
    gKeyboardControls = KeyboardControlState{};
    UserInputs = SimInputsClass{};
    gFolders = savedFolders_;
    // The setting is restored for tests of other fixtures, as it is shared by the whole program.
    SetRealisticAvionics(savedRealistic_);
    AircraftTest::TearDown();
  }
  // The player's aircraft, under his control, with both hydraulic systems.
  AircraftClass* Flying() {
    AircraftClass* a = Airborne(0);
    MakePlayer(a);
    // Most airframe commands ask for this flag, so being the player's aircraft is not enough for
    // them.
    a->SetFlagNoDirty(kPlayerControl);
    // Gear and speed brake commands are refused without hydraulics, so both systems are given and
    // a test takes away what it needs.
    a->theAirframe->hydraulics = AirframeClass::kHydraulicA | AirframeClass::kHydraulicB;
    return a;
  }
  // A full stroke, pressed and released with the same modifiers. It suits commands that act on the
  // press; a held rate is already back at zero on return, so tests of rates send the two events
  // themselves.
  static void Press(int key, int modifiers = 0) {
    DispatchKeyEvent(key, modifiers | kDown);
    DispatchKeyEvent(key, modifiers);
  }
  ProgramFolders savedFolders_;
  bool savedRealistic_ = true;
};

namespace {

TEST_F(SampleKeysTest, StickAndRudderKeysHoldTheirRatesEvenWithoutAnAircraft) {
  struct Case {
    int key, modifiers;
    // A member pointer names the rate the key drives, so one loop can check all eight keys.
    float KeyboardControlState::*rate;
    float held;
  };
  const Case cases[] = {
      {Scan::down, 0, &KeyboardControlState::pitchRate, 2.0f},  {Scan::up, 0, &KeyboardControlState::pitchRate, -2.0f},
      {Scan::right, 0, &KeyboardControlState::rollRate, 6.0f},  {Scan::left, 0, &KeyboardControlState::rollRate, -6.0f},
      {Scan::z, 0, &KeyboardControlState::rudderRate, 2.0f},    {Scan::x, 0, &KeyboardControlState::rudderRate, -2.0f},
      {Scan::equals, 0, &KeyboardControlState::throttleStep, 0.03f},
      {Scan::minus, 0, &KeyboardControlState::throttleStep, -0.03f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    DispatchKeyEvent(c.key, c.modifiers | kDown);
    // The rate lasts as long as the key is down. No aircraft exists in this test, so the keys must
    // write the state without asking for one.
    EXPECT_FLOAT_EQ(gKeyboardControls.*c.rate, c.held);
    DispatchKeyEvent(c.key, c.modifiers);
    EXPECT_EQ(gKeyboardControls.*c.rate, 0.0f);
  }
  // Unlike the rates, this mark stays after the release: the keyboard keeps the throttle.
  EXPECT_TRUE(gKeyboardControls.throttleKeys) << "the throttle keys take the throttle over";
}

TEST_F(SampleKeysTest, ThrottleKeysSeedFromTheThrottleAndStepCoarsely) {
  Flying();
  struct Case {
    const char* name;
    float current;  // the throttle of the control update
    bool keysOn;    // the keyboard already has the throttle, at the current value
    int key, modifiers;
    float after;
  };
  // Below 1.00 a step is a quarter, from 1.00 on a hundredth: 0.80 goes to 1.05 but 1.00 to 1.01.
  // Going down, 1.00 gives 0.99 and 0.60 gives 0.35. The last three rows set a fixed value
  // whatever the throttle was.
  const Case cases[] = {
      {"a quarter up from 0.80", 0.80f, false, Scan::equals, kCtrl, 1.05f},
      {"a hundredth up from 1.00", 1.00f, false, Scan::equals, kCtrl, 1.01f},
      {"a hundredth down from 1.00", 1.00f, false, Scan::minus, kCtrl, 0.99f},
      {"a quarter down from 0.60", 0.60f, false, Scan::minus, kCtrl, 0.35f},
      {"the keyboard's own value once seeded", 0.2f, true, Scan::equals, kCtrl, 0.45f},
      {"full afterburner", 0.3f, false, Scan::equals, kAlt, 1.5f},
      {"afterburner on does not copy the throttle", 0.3f, false, Scan::equals, kShift, 1.01f},
      {"idle does not copy the throttle", 0.9f, false, Scan::minus, kShift, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gKeyboardControls = KeyboardControlState{};
    // Stands in for a throttle that must be ignored once the keyboard has its own value: from 0.2
    // the step gives 0.45, while starting from 0.7 would give 0.95.
    UserInputs.throttle = 0.7f;
    if (c.keysOn) {
      gKeyboardControls.throttleKeys = true;
      gKeyboardControls.throttle = c.current;
    } else {
      UserInputs.throttle = c.current;
    }
    Press(c.key, c.modifiers);
    EXPECT_NEAR(gKeyboardControls.throttle, c.after, 1e-6f);
    // All of these keys take the throttle over, including those that do not read its current
    // value.
    EXPECT_TRUE(gKeyboardControls.throttleKeys);
  }
}

TEST_F(SampleKeysTest, TrimKeysFollowTheDisconnectSwitchAndTheTrimAxes) {
  AircraftClass* a = Flying();
  DispatchKeyEvent(Scan::down, kCtrl | kDown);  // trim nose up, no trim axis
  // Nose up is the negative direction. Without a trim axis the key acts like a stick key, a rate
  // while held and zero on release.
  EXPECT_FLOAT_EQ(gKeyboardControls.pitchTrimRate, -0.25f);
  DispatchKeyEvent(Scan::down, kCtrl);
  EXPECT_EQ(gKeyboardControls.pitchTrimRate, 0.0f);
  DispatchKeyEvent(Scan::z, kCtrl | kDown);
  EXPECT_FLOAT_EQ(gKeyboardControls.yawTrimRate, -0.25f);
  DispatchKeyEvent(Scan::z, kCtrl);

  // With a pitch trim axis a press nudges the rate and the release keeps it.
  UserInputs.Binding(InputAxis::pitchTrim) = AxisBinding{2, 6, 0};
  // The binding alone is not enough; the axis it names must also be marked as present.
  UserInputs.Record(2, 6)->present = 1;
  Press(Scan::down, kCtrl);
  Press(Scan::down, kCtrl);
  // Each press adds -0.05, so two give -0.1, and the release leaves the rate standing.
  EXPECT_FLOAT_EQ(gKeyboardControls.pitchTrimRate, -0.1f);

  // The disconnect switch cuts the trim keys off with realistic avionics only.
  gKeyboardControls.yawTrimRate = 0.0f;
  a->trimApDisconnect = 1;
  DispatchKeyEvent(Scan::x, kCtrl | kDown);
  EXPECT_EQ(gKeyboardControls.yawTrimRate, 0.0f);
  SetRealisticAvionics(false);
  // The switch is still on here, but simple avionics do not heed it and the key works again.
  DispatchKeyEvent(Scan::x, kCtrl | kDown);
  EXPECT_FLOAT_EQ(gKeyboardControls.yawTrimRate, 0.25f);
  SetRealisticAvionics(true);

  // The one-shot nose-up step of realistic avionics, used by one control update.
  Press(Scan::down, kAlt);
  // The switch is still on here as well, so it does not stop this step.
  EXPECT_FLOAT_EQ(gKeyboardControls.pitchTrimStep, 0.5f);

  // Reset trim clears the keyboard and the trims.
  UserInputs.rollTrim = 0.3f;
  // One press clears both sides: the trims in the inputs and the rates of the keyboard, here still
  // 0.25 from the yaw key above.
  Press(Scan::t, kCtrl);
  EXPECT_EQ(UserInputs.rollTrim, 0.0f);
  EXPECT_EQ(gKeyboardControls.yawTrimRate, 0.0f);
}

TEST_F(SampleKeysTest, TheGearHandleIsRefusedInTheAirWithoutHydraulicsOrWithAFault) {
  AircraftClass* a = Flying();
  AirframeClass& af = *a->theAirframe;
  struct Case {
    const char* name;
    bool inAir;
    uint8_t hydraulics;
    bool fault, alternate;
    int key, modifiers;
    float before, after;
  };
  // Handle values are 1 for down and -1 for up. A refused command leaves the handle where it was,
  // so before and after are equal in those rows.
  constexpr uint8_t kBoth = AirframeClass::kHydraulicA | AirframeClass::kHydraulicB;
  const Case cases[] = {
      {"gear up in the air", true, kBoth, false, false, Scan::g, kShift, 1.0f, -1.0f},
      {"gear up in the air without system B", true, AirframeClass::kHydraulicA, false, false, Scan::g, kShift, 1.0f, 1.0f},
      {"gear up on the ground without system B", false, 0, false, false, Scan::g, kShift, 1.0f, -1.0f},
      {"gear toggle in the air with a gear fault", true, kBoth, true, false, Scan::g, 0, 1.0f, 1.0f},
      {"gear toggle after the alternate gear", true, kBoth, false, true, Scan::g, 0, 1.0f, 1.0f},
      {"gear toggle down", true, kBoth, false, false, Scan::g, 0, -1.0f, 1.0f},
      {"gear down when down", true, kBoth, false, false, Scan::g, kCtrl, 1.0f, 1.0f},
      {"gear down when up", true, kBoth, false, false, Scan::g, kCtrl, -1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the air the handle needs hydraulic system B; on the ground it moves without any, which is
    // why the flag is set for each row.
    if (c.inAir) {
      af.flags |= AirframeClass::InAir;
    } else {
      af.flags &= ~AirframeClass::InAir;
    }
    af.hydraulics = c.hydraulics;
    // The fault is cleared before each row, as it would otherwise stay set for the rows after the
    // one with the gear fault.
    a->mFaults->ClearFault(SimFaults::gear, 0xFFFFFFFF);
    if (c.fault) a->mFaults->SetFault(SimFaults::gear, SimFaults::kGearFailed, 1, 0);
    af.altGearDeployed = c.alternate ? 1 : 0;
    af.gearHandle = c.before;
    Press(c.key, c.modifiers);
    EXPECT_EQ(af.gearHandle, c.after);
  }
  a->mFaults->ClearFault(SimFaults::gear, 0xFFFFFFFF);
  af.gearHandle = -1.0f;
  // The alternate gear lowers the handle and marks itself as deployed, the state in which the
  // toggle was refused in the table above.
  Press(Scan::g, kAlt);
  EXPECT_EQ(af.gearHandle, 1.0f);
  EXPECT_EQ(af.altGearDeployed, 1);
}

TEST_F(SampleKeysTest, SpeedBrakesFlapsChuteHookCanopyAndFuelDump) {
  AircraftClass* a = Flying();
  AirframeClass& af = *a->theAirframe;
  af.flags |= AirframeClass::InAir;

  // The speed brake toggle needs hydraulic system A.
  af.speedBrake = 0.0f;
  Press(Scan::b);
  EXPECT_EQ(af.speedBrakeCmd, 1.0f);
  // With the brake half out a toggle would command it in, so a command still at 1 shows that the
  // key was refused for lack of system A.
  af.speedBrake = 0.5f;
  af.hydraulics = AirframeClass::kHydraulicB;
  Press(Scan::b);
  EXPECT_EQ(af.speedBrakeCmd, 1.0f);
  af.hydraulics = AirframeClass::kHydraulicA | AirframeClass::kHydraulicB;

  // Flaps to the type's maximum and back.
  Press(Scan::v, kShift);
  // The full angle comes from the aircraft type's data and is not a constant of the command.
  EXPECT_EQ(af.tefCmd, af.auxaeroData->tefMaxAngle);
  Press(Scan::v, kCtrl);
  EXPECT_EQ(af.tefCmd, 0.0f);

  // The hook goes down and up with its status bit.
  Press(Scan::h, kShift);
  // The same key moves the hook both ways; the status bit tells which way it goes next, and bit
  // and command must change together.
  EXPECT_TRUE(af.IsSet(AirframeClass::TailHookDown));
  EXPECT_EQ(af.hookCmd, 1.0f);
  Press(Scan::h, kShift);
  EXPECT_FALSE(af.IsSet(AirframeClass::TailHookDown));
  EXPECT_EQ(af.hookCmd, -1.0f);

  // In the air an open canopy closes but a closed one never opens.
  af.canopyOpen = 1;
  Press(Scan::c, kCtrl);
  EXPECT_EQ(af.canopyOpen, 0);
  Press(Scan::c, kCtrl);
  EXPECT_EQ(af.canopyOpen, 0);

  // 600 lb of fuel dump 100, not 40.
  af.AddFuel(-af.fuel);
  af.externalFuel = 0.0f;
  af.AddFuel(600.0f);
  Press(Scan::u, kShift);
  EXPECT_NEAR(af.fuel, 500.0f, 0.01f);
}

TEST_F(SampleKeysTest, TheDragChuteDeploysThenJettisonsOnlyWhereTheTypeHasOne) {
  AircraftClass* a = Flying();
  AirframeClass& af = *a->theAirframe;
  ASSERT_NE(af.auxaeroData, nullptr);
  // The type's data are shared and read-only, so the test works on a local copy and points the
  // airframe at it.
  AuxAeroData withChute = *af.auxaeroData;
  withChute.dragChuteCd = 0.0f;
  const AuxAeroData* typeData = af.auxaeroData;
  af.auxaeroData = &withChute;
  af.dragChute = 0;
  Press(Scan::c, kShift);
  EXPECT_EQ(af.dragChute, 0) << "no chute on this type";
  withChute.dragChuteCd = 0.3f;
  Press(Scan::c, kShift);
  // The states go from 0, stowed, to 1, deployed, to 4, jettisoned. A further press leaves 4 as it
  // is, as a chute that has gone cannot come back.
  EXPECT_EQ(af.dragChute, 1);
  Press(Scan::c, kShift);
  EXPECT_EQ(af.dragChute, 4);
  Press(Scan::c, kShift);
  EXPECT_EQ(af.dragChute, 4);
  // The airframe must let go of the local copy before it goes out of scope, or the teardown could
  // read freed stack memory.
  af.auxaeroData = typeData;
}

TEST_F(SampleKeysTest, AirframeCommandsNeedThePlayersControl) {
  AircraftClass* a = Flying();
  // The aircraft is still the player's, but he no longer has control of it.
  a->UnSetFlag(kPlayerControl);
  a->theAirframe->gearHandle = 1.0f;
  // On the ground the toggle needs no hydraulics, so the missing control is the one reason left
  // for the handle to stay.
  a->theAirframe->flags &= ~AirframeClass::InAir;
  Press(Scan::g);
  EXPECT_EQ(a->theAirframe->gearHandle, 1.0f);
  Press(Scan::equals, kShift);
  EXPECT_FALSE(gKeyboardControls.throttleKeys) << "afterburner on is the player's aircraft's";
}

}  // namespace
}  // namespace simtest
