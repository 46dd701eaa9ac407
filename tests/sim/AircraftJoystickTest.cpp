// A joystick flies the sample fighter: a virtual device of the window system (and, where the
// kernel offers it, a uinput device made by Debian's python3-evdev) reaches the airframe's
// commands through the poll, the control update and the aircraft's controls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "AircraftTestSupport.h"
#include "ExternalTool.h"
#include "platform/desktop/InputDevices.h"
#include "platform/desktop/Joystick.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/Input.h"
#include "sim/input/SimInputs.h"

namespace simtest {
namespace {

constexpr int16_t kFullBack = -32768;

class JoystickFlightTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    FreeAeroData();
    aero_.MountSampleFighter();
    LoadAeroData();
    ASSERT_EQ(AeroDataSetCount(), 1);
    SimDriverClass::SetFrameTiming(20, 1);
    platform::SetInputFocus(true);
    gKeyboardControls = KeyboardControlState{};
  }
  void TearDown() override {
    ExitDirectInput();
    UserInputs = SimInputsClass{};
    gKeyboardControls = KeyboardControlState{};
    AircraftTest::TearDown();
  }
  AircraftClass* Player() {
    AircraftClass* a = Airborne(0);
    MakePlayer(a);
    a->SetAutopilot(AircraftClass::kAPOff);
    // Fuelled, with the flameout of the empty tanks it was made with cleared, and running.
    a->theAirframe->AddFuel(4000.0f);
    a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
    a->HotStart();
    return a;
  }
  // One sim frame: the devices polled, the inputs blended, the controls and the flight model run.
  void Frame(AircraftClass* a) {
    now_ += 20;
    SimInputPoll(now_);
    UserInputsControlUpdate();
    a->ControlsExec();
    a->theAirframe->Exec();
  }
  void Fly(AircraftClass* a, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 50.0f); ++frame) Frame(a);
  }
  uint32_t now_ = 1000;
};

TEST_F(JoystickFlightTest, AVirtualStickAndThrottleFlyTheSampleFighter) {
  platform::VirtualJoystick stick("Test Stick", 0x1111, 0x0001, 8, 12, 2);
  ASSERT_TRUE(stick.Attached());
  ASSERT_EQ(InitDirectInput(nullptr), 1);
  ASSERT_TRUE(UserInputs.IsJoystickAxis(InputAxis::pitch));
  ASSERT_TRUE(UserInputs.IsJoystickAxis(InputAxis::throttle));
  AircraftClass* a = Player();
  AirframeClass& af = *a->theAirframe;

  // The throttle pushed to full afterburner, the stick centred: the fighter speeds up.
  stick.SetAxis(2, kFullBack);
  Frame(a);
  EXPECT_FLOAT_EQ(UserInputs.throttle, 1.5f);
  EXPECT_FLOAT_EQ(af.throtl, 1.5f);
  EXPECT_FLOAT_EQ(af.pstick, 0.0f);
  const float speed = af.vt;
  Fly(a, 5.0f);
  EXPECT_GT(af.vt, speed + 20.0f);

  // The stick pulled half way: the command follows past the dead band and the nose comes up.
  stick.SetAxis(1, 16384);
  Frame(a);
  EXPECT_NEAR(UserInputs.pstick, (16384.0f / 32767.0f - 0.05f) * 1.05f, 0.01f);
  EXPECT_NEAR(af.pstick, UserInputs.pstick, 1e-6f);
  const float theta = af.theta;
  Fly(a, 2.0f);
  EXPECT_GT(af.theta, theta + 0.05f);

  // The throttle keys take over until the axis moves again.
  gKeyboardControls.throttleKeys = true;
  gKeyboardControls.throttle = 0.2f;
  Frame(a);
  EXPECT_FLOAT_EQ(af.throtl, 0.2f);
  stick.SetAxis(2, 0);
  Frame(a);
  Frame(a);
  EXPECT_FALSE(gKeyboardControls.throttleKeys);
  EXPECT_GT(af.throtl, 0.5f);
}

// The same through the kernel's uinput: a Python peer makes an absolute-axis device and moves
// its axes; the window system finds it as any joystick.
TEST_F(JoystickFlightTest, AUinputJoystickFliesTheSampleFighter) {
  struct stat info {};
  if (stat("/dev/uinput", &info) != 0) GTEST_SKIP() << "no /dev/uinput on this machine: the uinput joystick is not tried";
  if (testsupport::RunTool("/usr/bin/python3 -c 'import evdev' 2>&1; echo rc=$?").find("rc=0") == std::string::npos) {
    GTEST_SKIP() << "python3-evdev is not installed: the uinput joystick is not tried";
  }
  const std::string script = std::string(UINPUT_JOYSTICK);
  // The peer holds the stick pulled and the throttle forward for a few seconds.
  const std::string command = "/usr/bin/python3 '" + script + "' 6 &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  bool found = false;
  for (int attempt = 0; attempt < 50 && !found; ++attempt) {
    ExitDirectInput();
    usleep(100000);
    found = InitDirectInput(nullptr) == 1 && gInputDevices.joystickCount > 0;
  }
  if (!found) GTEST_SKIP() << "the uinput joystick did not reach the window system (no access to its device node?)";
  AircraftClass* a = Player();
  AirframeClass& af = *a->theAirframe;
  const float theta = af.theta;
  Fly(a, 3.0f);
  EXPECT_GT(af.pstick, 0.1f);
  EXPECT_GT(af.throtl, 1.0f);
  EXPECT_GT(af.theta, theta);
}

}  // namespace
}  // namespace simtest
