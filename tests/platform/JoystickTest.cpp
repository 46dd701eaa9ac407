/*
 * Drives joystick devices with virtual sticks and checks scaling, unplugging and the focus rule. A
 * stick is created first, found by its product name in the enumerated list, and opened by its
 * instance id. New values and plug changes reach the devices through JoysticksChanged, so a test
 * calls it after changing a stick and before reading the state. The joystick system is started and
 * stopped around each test.
 */
#include "platform/desktop/Joystick.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

class JoystickDeviceTest : public testing::Test {
 protected:
  JoystickDeviceTest() {
    SetInputFocus(true);
    EXPECT_TRUE(StartJoysticks());
  }
  ~JoystickDeviceTest() override { StopJoysticks(); }
  // The result points into a static list that the next call replaces, so a caller must copy what
  // it needs before calling again. Null means no stick has that name.
  static const JoystickInfo* Find(const std::string& name) {
    static std::vector<JoystickInfo> found;
    found = EnumerateJoysticks();
    for (const JoystickInfo& info : found) {
      if (info.productName == name) return &info;
    }
    return nullptr;
  }
};

TEST_F(JoystickDeviceTest, ReadsAxesInTheirRangeThroughTheDeadZoneWithButtonsAndHats) {
  VirtualJoystick stick("Range Stick", 0x3333, 1, 8, 5, 2);
  const JoystickInfo* info = Find("Range Stick");
  ASSERT_NE(info, nullptr);
  auto device = JoystickDevice::Create(info->instance, nullptr);
  ASSERT_NE(device, nullptr);
  const JoystickCapabilities caps = device->Capabilities();
  EXPECT_EQ(caps.axes, 8);
  EXPECT_EQ(caps.buttons, 5);
  EXPECT_EQ(caps.hats, 2);
  EXPECT_EQ(device->Axes()[5], AxisKind::rz);
  EXPECT_EQ(device->Axes()[7], AxisKind::slider);
  // Dead zones count in ten-thousandths of the travel: 1000 is 10%, and 3000 of 32767 is about
  // 9.2%, so axis 1 reads 0 below. 10001 is refused as more than the whole travel.
  EXPECT_TRUE(device->SetAxisDeadZone(1, 1000));
  EXPECT_TRUE(device->SetAxisRange(2, 0, 1000));
  // With eight axes the last index is 7, so 8 is refused.
  EXPECT_FALSE(device->SetAxisRange(8, 0, 1000));
  EXPECT_FALSE(device->SetAxisDeadZone(0, 10001));
  stick.SetAxis(0, 32767);
  stick.SetAxis(1, 3000);    // inside a 10% dead zone
  stick.SetAxis(2, -32768);  // the bottom of 0..1000
  // Half of the negative travel in the default range of -10000 to 10000: -16384 / 32768 * 10000 =
  // -5000.
  stick.SetAxis(3, -16384);
  stick.SetButton(4, true);
  // Hat positions are eighths of a turn and are read back in hundredths of a degree: 3 * 4500 =
  // 13500. A centred hat (-1) reads as all ones, and so does pov[2], which this two-hat stick does
  // not have.
  stick.SetHat(0, 3);
  stick.SetHat(1, -1);
  JoystickState state;
  EXPECT_EQ(device->GetState(state), InputResult::notAcquired);
  ASSERT_EQ(device->Acquire(), InputResult::ok);
  JoysticksChanged();  // brings the values in
  ASSERT_EQ(device->Poll(), InputResult::ok);
  ASSERT_EQ(device->GetState(state), InputResult::ok);
  EXPECT_EQ(state.axes[0], 10000);
  EXPECT_EQ(state.axes[1], 0);
  EXPECT_EQ(state.axes[2], 0);
  EXPECT_EQ(state.axes[3], -5000);
  EXPECT_EQ(state.buttons[4], 0x80);
  EXPECT_EQ(state.buttons[0], 0);
  EXPECT_EQ(state.pov[0], 13500u);
  EXPECT_EQ(state.pov[1], 0xFFFFFFFFu);
  EXPECT_EQ(state.pov[2], 0xFFFFFFFFu);
  stick.SetAxis(1, 32767);
  JoysticksChanged();
  ASSERT_EQ(device->GetState(state), InputResult::ok);
  EXPECT_EQ(state.axes[1], 10000) << "beyond the dead zone the axis still reaches its end";
}

TEST_F(JoystickDeviceTest, AnUnpluggedJoystickFailsAndTheListTellsOfTheChange) {
  // Uses up any change left by earlier tests, so that the true below can only come from the new
  // stick.
  JoysticksChanged();
  auto stick = std::make_unique<VirtualJoystick>("Short Lived", 0x3333, 2, 2, 1, 0);
  EXPECT_TRUE(JoysticksChanged());
  EXPECT_FALSE(JoysticksChanged());
  const JoystickInfo* info = Find("Short Lived");
  ASSERT_NE(info, nullptr);
  // Copied because the later Find replaces the list that info points into.
  const DeviceGuid id = info->instance;
  auto device = JoystickDevice::Create(id, nullptr);
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->Acquire(), InputResult::ok);
  stick->Detach();
  EXPECT_TRUE(JoysticksChanged());
  EXPECT_FALSE(device->Attached());
  // Unplugging gives failed, which sets it apart from the inputLost of a lost focus.
  EXPECT_EQ(device->Poll(), InputResult::failed);
  EXPECT_EQ(JoystickDevice::Create(id, nullptr), nullptr);
  stick = std::make_unique<VirtualJoystick>("Short Lived", 0x3333, 2, 2, 1, 0);
  const JoystickInfo* again = Find("Short Lived");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->instance, id) << "plugged in again it has the same id";
}

TEST_F(JoystickDeviceTest, TheFocusRuleHoldsForJoysticks) {
  VirtualJoystick stick("Focus Stick", 0x3333, 3, 2, 1, 0);
  auto device = JoystickDevice::Create(Find("Focus Stick")->instance, nullptr);
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->Acquire(), InputResult::ok);
  SetInputFocus(false);
  EXPECT_EQ(device->Poll(), InputResult::inputLost);
  EXPECT_EQ(device->Poll(), InputResult::notAcquired);
  EXPECT_EQ(device->Acquire(), InputResult::notAcquired);
  SetInputFocus(true);
  EXPECT_EQ(device->Acquire(), InputResult::ok);
  EXPECT_EQ(device->Poll(), InputResult::ok);
}

}  // namespace
}  // namespace platform
