// Joysticks driven through virtual devices of the window system: what the test sets on them
// reaches UserInputs, the key map's commands and the view hooks through the frame's poll.
#include "sim/input/JoystickDevices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "app/CommandLine.h"
#include "platform/desktop/Joystick.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/Input.h"
#include "sim/input/KeyMap.h"

namespace {

// Runs the joystick code from virtual hardware to its visible results. A test plugs in devices,
// calls Start to assign them slots and roles, moves axes, buttons or hats, and calls Poll with a
// time in milliseconds; nothing set on a device shows in UserInputs, the command calls or the hook
// log before that poll. Joysticks take device numbers from 2 up, after the keyboard at 1, so
// joysticks[0] is device 2. Tests of saved roles start twice, because a device's id is first known
// after a start.
constexpr int kDown = KeyState::down;
// The range is lopsided by one, yet both ends must arrive as a full 10000 and -10000 after
// scaling.
constexpr int16_t kFull = 32767, kFullBack = -32768;

class JoystickTest : public InputTest {
 protected:
  // A poll fails without input focus, so the fixture claims it before a test starts.
  JoystickTest() { platform::SetInputFocus(true); }
  // The body runs before the members are destroyed, so the input system lets go of the joysticks
  // while stick_ and throttle_ still exist. The smoothing switch is global and would otherwise
  // leak into the next test.
  ~JoystickTest() override {
    ExitDirectInput();
    gCommandLine.noInputSmoothing = false;
  }
  // A stick (device 2 when it is plugged in first) and a throttle quadrant.
  void PlugInStickAndThrottle() {
    // The last three numbers are axes, buttons and hats. The stick must be created first, as the
    // tests count on it being device 2 and the quadrant device 3.
    stick_ = std::make_unique<platform::VirtualJoystick>("Test Stick", 0x1111, 0x0001, 8, 12, 2);
    throttle_ = std::make_unique<platform::VirtualJoystick>("Test Throttle", 0x1111, 0x0002, 3, 4, 0);
    ASSERT_TRUE(stick_->Attached());
    ASSERT_TRUE(throttle_->Attached());
  }
  // ASSERT macros return from the function they stand in, so a helper using them has to return
  // void.
  void Start() { ASSERT_EQ(InitDirectInput(nullptr), 1); }
  static void Poll(uint32_t now) { SimInputPoll(now); }
  std::unique_ptr<platform::VirtualJoystick> stick_, throttle_;
};

TEST_F(JoystickTest, StartUpMakesEveryJoystickADeviceWithItsAxes) {
  PlugInStickAndThrottle();
  Start();
  ASSERT_EQ(gInputDevices.joystickCount, 2);
  EXPECT_EQ(gInputDevices.joysticks[0].productName, "Test Stick");
  EXPECT_EQ(gInputDevices.joysticks[1].productName, "Test Throttle");
  EXPECT_EQ(gInputDevices.joysticks[0].caps.buttons, 12);
  EXPECT_EQ(gInputDevices.joysticks[0].caps.hats, 2);
  EXPECT_EQ(gInputDevices.joysticks[1].caps.hats, 1) << "a device without hats reads one";
  EXPECT_FALSE(DeviceGuidTable[2].IsZero());
  EXPECT_FALSE(DeviceGuidTable[2] == DeviceGuidTable[3]);
  EXPECT_EQ(DeviceGuidTable[1], platform::kSystemKeyboardGuid);
  // A device has eight axis records whatever its hardware; the quadrant fills three and the other
  // five must read as not present.
  for (int axis = 0; axis < 8; ++axis) {
    EXPECT_EQ(UserInputs.Record(2, axis)->present, 1) << axis;
    EXPECT_EQ(UserInputs.Record(3, axis)->present, axis < 3 ? 1 : 0) << axis;
  }
  EXPECT_TRUE(UserInputs.IsJoystickAxis(InputAxis::pitch));
  EXPECT_FALSE(UserInputs.IsJoystickAxis(InputAxis::cursorX)) << "cursor X has no joystick by default";
}

TEST_F(JoystickTest, WithoutJoysticksTheRolesHaveNone) {
  Start();
  EXPECT_EQ(gInputDevices.joystickCount, 0);
  EXPECT_FALSE(UserInputs.IsJoystickAxis(InputAxis::pitch));
  // Nothing to check here beyond the poll getting through with no device to read.
  Poll(1000);
}

TEST_F(JoystickTest, ThePollReadsAxesThroughTheirDeadZoneButtonsAndHats) {
  PlugInStickAndThrottle();
  Start();
  stick_->SetAxis(0, kFull);
  stick_->SetAxis(1, kFullBack);
  // 300 of 32767 is about 0.9%, just under the dead zone, so the record reads exactly 0.
  stick_->SetAxis(5, 300);  // inside the 1% dead zone
  stick_->SetButton(3, true);
  stick_->SetHat(1, 2);
  // One poll is enough for full deflection: from rest at 0 the change is 10000, which the spike
  // filter lets pass.
  Poll(1000);
  EXPECT_EQ(UserInputs.Record(2, 0)->raw, 10000);
  EXPECT_EQ(UserInputs.Record(2, 1)->raw, -10000);
  EXPECT_EQ(UserInputs.Record(2, 5)->raw, 0);
  EXPECT_EQ(UserInputs.GetButtonState(3, 2), 0x80);
  EXPECT_EQ(UserInputs.GetButtonState(2, 2), 0);
  // Direction 2 is a quarter turn, reported in hundredths of a degree; a centred hat reads -1.
  EXPECT_EQ(UserInputs.GetHatValue(1, 2), 9000);
  EXPECT_EQ(UserInputs.GetHatValue(0, 2), -1);
  EXPECT_FLOAT_EQ(UserInputs.GetAxisValue(InputAxis::roll), 1.0f);
  EXPECT_FLOAT_EQ(UserInputs.GetAxisValue(InputAxis::pitch), -1.0f);
  stick_->SetButton(3, false);
  // The second poll moves the old state into the previous one, which is how a release can be told
  // from a button that was never down.
  Poll(1100);
  EXPECT_EQ(UserInputs.GetButtonState(3, 2), 0);
  EXPECT_EQ(UserInputs.GetPreviousButtonState(3, 2), 0x80);
}

TEST_F(JoystickTest, AHeldButtonFiresAtOnceThenEveryTwoHundredMillisecondsAndOnceUp) {
  PlugInStickAndThrottle();
  Start();
  // The arguments are button, command, cockpit button id and device; with -1 the command gets a
  // null button.
  TheKeyMap.SetButtonBinding(3, &Command<1>, -1, 2);
  TheKeyMap.SetButtonBinding(1, &Command<2>, 1200, 3);
  stick_->SetButton(3, true);
  throttle_->SetButton(1, true);
  // The repeat needs more than 200 ms: the buttons fire at 1000, not at 1200 when exactly 200 have
  // passed, but at 1201. At 1300 only 99 ms have gone by since then.
  for (uint32_t now : {1000u, 1100u, 1200u, 1201u, 1300u}) Poll(now);
  stick_->SetButton(3, false);
  throttle_->SetButton(1, false);
  Poll(1350);
  Poll(1400);
  // Within a poll device 2 comes before device 3. The release is sent once at 1350, and 1400 adds
  // nothing.
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{1, 1, kDown, nullptr},
                                               {2, 1, kDown, TestButton(1200)},
                                               {1, 1, kDown, nullptr},
                                               {2, 1, kDown, TestButton(1200)},
                                               {1, 1, 0, nullptr},
                                               {2, 1, 0, nullptr}}));
  // The cockpit button is pressed on both firings but not on the release, and the binding without
  // an id leaves no entry.
  EXPECT_EQ(Hooks().log, (std::vector<std::string>{"press 1200 0", "press 1200 0"}));
}

TEST_F(JoystickTest, HatsFireByDirectionAndUnboundOnesPanTheView) {
  PlugInStickAndThrottle();
  Start();
  // The arguments are hat, direction, command, cockpit button id and device.
  TheKeyMap.SetPOVBinding(1, 0, &Command<3>, -1, 2);
  TheKeyMap.SetPOVBinding(1, 1, &Command<4>, -1, 2);
  stick_->SetHat(1, 0);
  Poll(1000);
  stick_->SetHat(1, 1);
  Poll(1050);  // the roll lets go of forward; the new direction waits for its repeat time
  // 201 ms after forward fired at 1000: the repeat time belongs to the hat and is not restarted by
  // the change of direction.
  Poll(1201);
  stick_->SetHat(1, -1);
  Poll(1300);
  Poll(1400);
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{
                         {3, 1, kDown, nullptr}, {3, 1, 0, nullptr}, {4, 1, kDown, nullptr}, {4, 1, 0, nullptr}}));
  // Hat 0 has no binding, so it pans the view with the same timing: at 2000, not at 2100, again at
  // 2201, and then a single -1 when let go.
  stick_->SetHat(0, 2);
  Poll(2000);
  Poll(2100);
  Poll(2201);
  stick_->SetHat(0, -1);
  Poll(2300);
  EXPECT_EQ(Hooks().log, (std::vector<std::string>{"pov 9000", "pov 9000", "pov -1"}));
}

// Sectors are 4500 wide and centred on their direction, so direction 0 reaches 2250 to either side
// of forward. The cases sit on both sides of the borders: 2249 is still 0, 2250 is 1, and 33750
// wraps round to 0.
TEST(HatDirection, CountsClockwiseFromForwardInEighths) {
  const struct {
    int32_t value;
    int direction;
  } cases[] = {{0, 0},     {2249, 0},  {2250, 1},  {6749, 1},  {6750, 2},  {9000, 2},  {29249, 6},
               {29250, 7}, {33749, 7}, {33750, 0}, {35999, 0}, {13500, 3}, {18000, 4}, {27000, 6}};
  for (const auto& c : cases) EXPECT_EQ(HatDirection(c.value), c.direction) << c.value;
}

// Raw 0 is full forward and 15000 is idle. With a detent at 6000 the numbers fit a flat band at
// 1.0 of 5% on either side: 10725 is half way from 6450 to 15000 and gives 0.5, while 2850 is half
// way from 5700 to 0 and gives 1.25. A detent of 0 means no afterburner range, and the whole
// travel runs straight from 0 to 1.
TEST(ThrottleMapping, GivesIdleMilitaryAndFullAfterburnerAroundTheDetent) {
  const struct {
    int32_t raw, detent;
    float throttle;
  } cases[] = {
      {6000, 6000, 1.0f}, {0, 6000, 1.5f}, {15000, 6000, 0.0f}, {2850, 6000, 1.25f}, {6450, 6000, 1.0f},
      {10725, 6000, 0.5f}, {7500, 0, 0.5f}, {0, 0, 1.0f}, {15000, 0, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(ThrottleMapping(c.raw, c.detent), c.throttle, 1e-5) << c.raw << " " << c.detent;
  // The axis range of -10000 to 10000 maps onto 0 to 15000, so the centre lands on 7500; the
  // second argument turns the axis round.
  EXPECT_EQ(ThrottleRawValue(-10000, false), 0);
  EXPECT_EQ(ThrottleRawValue(10000, false), 15000);
  EXPECT_EQ(ThrottleRawValue(0, false), 7500);
  EXPECT_EQ(ThrottleRawValue(10000, true), 0);
}

TEST(SpikeFilter, HoldsBackAJumpForOneFrame) {
  int32_t kept = -10000;
  // The filter returns the old value and moves `kept` half way, from -10000 to 0. The same reading
  // on the next frame is then a change of 10000 and passes, so a real movement is late by one
  // frame.
  EXPECT_EQ(SpikeFilter(10000, kept, 0.1f), -10000);
  EXPECT_EQ(kept, 0);
  EXPECT_EQ(SpikeFilter(10000, kept, 0.1f), 10000);
  EXPECT_EQ(kept, 10000);
  kept = -10000;
  EXPECT_EQ(SpikeFilter(10000, kept, 0.04f), 10000) << "frames under 0.05 s pass everything";
  kept = 0;
  EXPECT_EQ(SpikeFilter(-10000, kept, 0.1f), -10000) << "a change of 10000 is no spike";
  kept = 0;
  // A longer frame tolerates less: 6000 is held back at 0.2 s although 10000 passed at 0.1 s.
  EXPECT_EQ(SpikeFilter(6000, kept, 0.2f), 0);
  EXPECT_EQ(kept, 3000);
}

TEST_F(JoystickTest, TheSpikeFilterActsInThePollUnlessSmoothingIsOff) {
  PlugInStickAndThrottle();
  Start();
  stick_->SetAxis(0, kFullBack);
  Poll(1000);
  Poll(1100);
  // End to end is a change of 20000, twice what passes at this frame time, so the poll at 1200
  // still shows the old end.
  stick_->SetAxis(0, kFull);
  Poll(1200);
  EXPECT_EQ(UserInputs.Record(2, 0)->raw, -10000);
  Poll(1300);
  EXPECT_EQ(UserInputs.Record(2, 0)->raw, 10000);
  gCommandLine.noInputSmoothing = true;
  stick_->SetAxis(0, kFullBack);
  Poll(1400);
  EXPECT_EQ(UserInputs.Record(2, 0)->raw, -10000);
}

TEST_F(JoystickTest, TheThrottleAxisMapsThroughItsDetentAndWaitsOutTheThrottleKeys) {
  PlugInStickAndThrottle();
  Hooks().hasSavedSetup = true;
  ControllerSetup& saved = Hooks().savedSetup;
  Start();
  // The ids exist only after the first start, so the roles are filled in now and taken up by the
  // second one.
  saved.roles[0] = DeviceGuidTable[3];  // the throttle role on the quadrant's axis 2
  saved.axes[0] = 2;
  ExitDirectInput();
  Start();
  ASSERT_EQ(UserInputs.Binding(InputAxis::throttle).device, 3);
  // For the throttle the centre value holds the afterburner detent, on the raw scale of 0 to
  // 15000.
  UserInputs.SetAxisCentre(InputAxis::throttle, 6000);
  throttle_->SetAxis(2, kFullBack);
  Poll(1000);
  EXPECT_EQ(UserInputs.GetAxisRaw(InputAxis::throttle), 0);
  EXPECT_FLOAT_EQ(UserInputs.GetAxisValue(InputAxis::throttle), 1.5f);
  gKeyboardControls.throttleKeys = true;
  throttle_->SetAxis(2, -32768 + 1300);  // -9599: 401 from where it was
  Poll(1100);
  EXPECT_FLOAT_EQ(UserInputs.GetAxisValue(InputAxis::throttle), 1.5f) << "small moves leave the keys in charge";
  EXPECT_TRUE(gKeyboardControls.throttleKeys);
  // A move of this size hands the throttle back to the axis; its middle is 7500 on the raw scale.
  throttle_->SetAxis(2, 0);
  Poll(1200);
  Poll(1300);
  EXPECT_FALSE(gKeyboardControls.throttleKeys);
  EXPECT_EQ(UserInputs.GetAxisRaw(InputAxis::throttle), 7500);
}

TEST_F(JoystickTest, RolesComeFromTheSavedSetUpAndGoBackIntoIt) {
  PlugInStickAndThrottle();
  Start();
  // Saved roles name devices by id and not by slot, so the ids are copied before the shutdown.
  const platform::DeviceGuid stick = DeviceGuidTable[2], quadrant = DeviceGuidTable[3];
  ExitDirectInput();
  Hooks().hasSavedSetup = true;
  ControllerSetup& saved = Hooks().savedSetup;
  // The `stick` entry covers pitch and roll together; the roles array holds the remaining axes.
  saved.stick = quadrant;
  saved.roles[0] = stick;  // throttle
  saved.axes[0] = 6;
  saved.reverse[0] = 1;
  saved.roles[1] = kNoDeviceGuid;  // cursor X: none
  saved.roles[3] = quadrant;       // rudder
  saved.axes[3] = 1;
  Start();
  EXPECT_EQ(UserInputs.Binding(InputAxis::pitch).device, 3);
  EXPECT_EQ(UserInputs.Binding(InputAxis::roll).device, 3);
  EXPECT_EQ(UserInputs.Binding(InputAxis::pitch).axis, 1) << "the stick keeps its own axes";
  const AxisBinding throttle = UserInputs.Binding(InputAxis::throttle);
  EXPECT_EQ(throttle.device, 2);
  EXPECT_EQ(throttle.axis, 6);
  EXPECT_EQ(throttle.reverse, 1);
  EXPECT_EQ(UserInputs.Binding(InputAxis::rudder).device, 3);
  EXPECT_EQ(UserInputs.Binding(InputAxis::rudder).axis, 1);
  // A role saved with no device ends up on the keyboard, device 1, and goes back into the set-up
  // as no device.
  EXPECT_EQ(UserInputs.Binding(InputAxis::cursorX).device, 1);
  const ControllerSetup current = CurrentControllerSetup();
  EXPECT_EQ(current.stick, quadrant);
  EXPECT_EQ(current.roles[0], stick);
  EXPECT_EQ(current.axes[0], 6);
  EXPECT_EQ(current.reverse[0], 1);
  EXPECT_EQ(current.roles[1], kNoDeviceGuid);
  EXPECT_EQ(current.roles[3], quadrant);
}

TEST_F(JoystickTest, AnUnpluggedJoystickIsDroppedAndTakesItsRolesBackWhenPluggedInAgain) {
  PlugInStickAndThrottle();
  Hooks().hasSavedSetup = true;
  Start();
  const platform::DeviceGuid quadrant = DeviceGuidTable[3];
  // Pitch and roll are put on the quadrant so that pulling it out takes a role, a held button and
  // a deflected axis with it.
  Hooks().savedSetup.stick = quadrant;
  ExitDirectInput();
  Start();
  ASSERT_EQ(UserInputs.Binding(InputAxis::pitch).device, 3);
  TheKeyMap.SetButtonBinding(0, &Command<1>, -1, 3);
  throttle_->SetButton(0, true);
  throttle_->SetAxis(1, kFull);
  Poll(1000);
  EXPECT_TRUE(UserInputs.IsJoystickAxis(InputAxis::pitch));

  throttle_->Detach();
  // The loss is noticed by the poll. The slot stays reserved with a null device, which lets the
  // same joystick return to number 3 later.
  Poll(1100);
  EXPECT_EQ(gInputDevices.joysticks[1].device, nullptr);
  EXPECT_EQ(UserInputs.Binding(InputAxis::pitch).device, 1) << "the stick's role falls back to the keyboard";
  EXPECT_EQ(UserInputs.Binding(InputAxis::roll).device, 1);
  EXPECT_FALSE(UserInputs.IsJoystickAxis(InputAxis::pitch));
  EXPECT_EQ(UserInputs.Record(3, 1)->raw, 0);
  EXPECT_EQ(Calls(), (std::vector<CommandCall>{{1, 1, kDown, nullptr}, {1, 1, 0, nullptr}}))
      << "its held button is let go";
  Poll(1200);

  // The same name and numbers give the same id, and by that id the saved roles find the joystick
  // again.
  throttle_ = std::make_unique<platform::VirtualJoystick>("Test Throttle", 0x1111, 0x0002, 3, 4, 0);
  throttle_->SetAxis(1, kFullBack);
  Poll(1300);
  Poll(1400);
  EXPECT_EQ(gInputDevices.joystickCount, 2) << "it takes its old slot";
  EXPECT_EQ(DeviceGuidTable[3], quadrant);
  EXPECT_EQ(UserInputs.Binding(InputAxis::pitch).device, 3);
  EXPECT_EQ(UserInputs.Binding(InputAxis::roll).device, 3);
  EXPECT_TRUE(UserInputs.IsJoystickAxis(InputAxis::pitch));
  EXPECT_EQ(UserInputs.Record(3, 1)->raw, -10000);

  platform::VirtualJoystick pedals("Test Pedals", 0x1111, 0x0003, 3, 0, 0);
  Poll(1500);
  EXPECT_EQ(gInputDevices.joystickCount, 3) << "a new joystick takes the next slot";
  EXPECT_EQ(gInputDevices.joysticks[2].productName, "Test Pedals");
}

TEST_F(JoystickTest, AnAbsentJoystickKeepsItsSavedRoleWhenTheSetUpIsSaved) {
  PlugInStickAndThrottle();
  Start();
  const platform::DeviceGuid quadrant = DeviceGuidTable[3];
  ExitDirectInput();
  Hooks().hasSavedSetup = true;
  ControllerSetup& saved = Hooks().savedSetup;
  saved.roles[0] = quadrant;  // the throttle on the quadrant's axis 2, reversed
  saved.axes[0] = 2;
  saved.reverse[0] = 1;
  Start();
  ASSERT_EQ(UserInputs.Binding(InputAxis::throttle).device, 3);
  // What is saved must stay the player's choice even while another device stands in, or saving
  // during an absence would lose it. The three calls below cover unplugging in flight, a start
  // without the quadrant and a start with no joystick at all.
  const auto expectSavedThrottle = [&](const char* when) {
    const ControllerSetup current = CurrentControllerSetup();
    EXPECT_EQ(current.roles[0], quadrant) << when;
    EXPECT_EQ(current.axes[0], 2) << when;
    EXPECT_EQ(current.reverse[0], 1) << when;
  };

  throttle_->Detach();
  Poll(1000);
  ASSERT_EQ(UserInputs.Binding(InputAxis::throttle).device, 1);
  expectSavedThrottle("unplugged");

  ExitDirectInput();
  Start();
  ASSERT_EQ(UserInputs.Binding(InputAxis::throttle).device, 2) << "the stick plays the throttle meanwhile";
  expectSavedThrottle("absent at start-up");

  stick_.reset();
  ExitDirectInput();
  Start();
  ASSERT_EQ(gInputDevices.joystickCount, 0);
  expectSavedThrottle("without any joystick");
}

// Name and product numbers are identical here, so the id needs something more to tell the two
// apart; saved roles could not be matched otherwise.
TEST_F(JoystickTest, TwoJoysticksOfOneProductGetTheirOwnIds) {
  platform::VirtualJoystick left("Twin", 0x2222, 0x0001, 2, 2, 0), right("Twin", 0x2222, 0x0001, 2, 2, 0);
  Start();
  ASSERT_EQ(gInputDevices.joystickCount, 2);
  EXPECT_FALSE(DeviceGuidTable[2] == DeviceGuidTable[3]);
}

TEST_F(JoystickTest, CentringTakesTheCurrentPositionAsZeroAndWritesTheCalibration) {
  // The calibration file goes into this folder, so it has to exist before the poll writes it.
  std::filesystem::create_directories(folder_ / "config");
  PlugInStickAndThrottle();
  Start();
  stick_->SetAxis(1, 16384);
  stick_->SetAxis(0, kFull);
  // A request just raises a flag. The next poll does the centring with the values it reads, then
  // clears the flag and writes the file.
  RequestCentreStick();
  RequestCentreCursorX();  // cursor X has no joystick: no request
  EXPECT_FALSE(gJoystickCalibration.centreCursorX);
  Poll(1000);
  const int32_t pitch = UserInputs.GetAxisRaw(InputAxis::pitch);
  // Half deflection loses a little to the 1% dead zone, so it comes out slightly below 5000. The
  // stored centre is its negative, and the two add up to zero.
  EXPECT_GT(pitch, 4900);
  EXPECT_EQ(UserInputs.GetAxisCentre(InputAxis::pitch), -pitch);
  EXPECT_EQ(UserInputs.GetAxisCentre(InputAxis::roll), 0) << "an axis at its end keeps no offset";
  EXPECT_FALSE(gJoystickCalibration.centreStick);
  Poll(1100);
  EXPECT_FLOAT_EQ(UserInputs.GetAxisValue(InputAxis::pitch), 0.0f);
  EXPECT_EQ(std::filesystem::file_size(folder_ / "config/joystick.cal"), 6144u);

  stick_->SetAxis(2, 0);
  RequestThrottleDetent();
  Poll(1200);
  EXPECT_EQ(UserInputs.GetAxisCentre(InputAxis::throttle), 7500);

  // A fresh object holds none of the values in UserInputs, so what it shows must have come from
  // the file, including the detent set after the first write.
  SimInputsClass reread;
  ASSERT_TRUE(reread.ReadCalibration(CalibrationFilePath()));
  EXPECT_EQ(reread.Record(2, 1)->centre, -pitch);
  EXPECT_EQ(reread.Record(2, 2)->centre, 7500);
}

TEST_F(JoystickTest, WithoutACalibrationFileThrottleAxesGetTheDefaultDetent) {
  PlugInStickAndThrottle();
  Start();
  // By default the stick's axis 2 is the throttle and gets the detent; the quadrant's axis 2 has
  // no throttle role and stays at 0.
  EXPECT_EQ(UserInputs.Record(2, 2)->centre, 3000) << "the throttle's axis";
  EXPECT_EQ(UserInputs.Record(2, 5)->centre, 0) << "the rudder's axis rests at its centre";
  EXPECT_EQ(UserInputs.Record(3, 2)->centre, 0);
}

TEST_F(JoystickTest, DetectionFindsTheFirstAxisMovedFarEnough) {
  PlugInStickAndThrottle();
  Start();
  gJoystickCalibration.device = 2;
  // The calibration numbers its roles differently from the saved set-up, where the rudder is entry
  // 3.
  gJoystickCalibration.role = 2;  // rudder
  StartJoystickCalibration();
  ASSERT_TRUE(gJoystickCalibration.calibrating);
  // The span has to exceed 5000, so this one leaves the detection running and 5001 below ends it.
  CaptureCalibrationAxis(5000, 3);  // with the axis at 0 each frame: a span of exactly 5000
  Poll(1000);
  EXPECT_TRUE(gJoystickCalibration.calibrating);
  CaptureCalibrationAxis(5001, 3);
  stick_->SetAxis(4, kFull);  // moved further, but after axis 3 in the order
  Poll(1100);
  EXPECT_FALSE(gJoystickCalibration.calibrating);
  EXPECT_EQ(UserInputs.Binding(InputAxis::rudder).axis, 3);
  EXPECT_EQ(Hooks().log, std::vector<std::string>{"detected 2 3"});

  // An unknown device number must not leave the detection waiting for an axis that can never move.
  gJoystickCalibration.device = 9;  // no such joystick
  StartJoystickCalibration();
  EXPECT_FALSE(gJoystickCalibration.calibrating);
}

TEST_F(JoystickTest, APollThatFailsReleasesButtonsCentresAxesAndKeepsTheThrottle) {
  PlugInStickAndThrottle();
  Start();
  stick_->SetAxis(0, kFull);
  stick_->SetAxis(2, kFull);
  stick_->SetButton(1, true);
  stick_->SetHat(0, 4);
  Poll(1000);
  Poll(1100);
  // Kept for comparison: when the poll fails the other axes fall to their centre, but the throttle
  // holds its last value so that the engine setting doesn't jump.
  const int32_t throttle = UserInputs.GetAxisRaw(InputAxis::throttle);
  // Taking the focus away makes the poll fail while the devices stay plugged in and deflected.
  platform::SetInputFocus(false);
  Poll(1200);
  EXPECT_EQ(UserInputs.Record(2, 0)->raw, 0);
  EXPECT_EQ(UserInputs.GetAxisRaw(InputAxis::throttle), throttle);
  EXPECT_EQ(UserInputs.GetButtonState(1, 2), 0);
  EXPECT_EQ(UserInputs.GetHatValue(0, 2), -1);
  platform::SetInputFocus(true);
  Poll(1300);
  Poll(1400);
  EXPECT_EQ(UserInputs.Record(2, 0)->raw, 10000) << "the next poll takes the device back";
  EXPECT_EQ(UserInputs.GetButtonState(1, 2), 0x80);
}

}  // namespace
