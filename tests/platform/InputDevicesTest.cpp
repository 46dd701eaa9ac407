/*
 * Feeds key and mouse events by hand into the desktop input layer and checks what acquired devices
 * hand back. Events enter through the Deliver functions, wait in a device's own buffer while it is
 * acquired, and leave through Read. Input focus and key state are shared by the whole process, so
 * the fixture resets both. Losing the focus takes acquisition away, and a device must be acquired
 * again once the focus is back.
 */
#include "platform/desktop/InputDevices.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Event.h"

namespace platform {
namespace {

class InputDevicesTest : public testing::Test {
 protected:
  InputDevicesTest() { SetInputFocus(true); }
  ~InputDevicesTest() override {
    SetInputFocus(true);
    // Key state outlives a test, so each scan code is released here. The counter is an int because
    // a uint8_t would wrap at 255 and the loop would never end.
    for (int key = 0; key < 256; ++key) DeliverKeyboardEvent(static_cast<uint8_t>(key), false);
  }
};

TEST_F(InputDevicesTest, AKeyboardBuffersWhileAcquiredUpToItsSize) {
  auto keyboard = KeyboardDevice::Create(nullptr, false, 4);
  Event data;
  keyboard->SetEventNotification(&data);
  DeliverKeyboardEvent(30, true);  // not acquired yet: not buffered
  EXPECT_FALSE(data.Wait(0));
  ASSERT_EQ(keyboard->Acquire(), InputResult::ok);
  // Six presses, 40 to 45, meet a buffer of four: 40 to 43 stay. The first Read takes 40, 41 and
  // 42, and the second finds only 43.
  for (uint8_t key = 40; key < 46; ++key) DeliverKeyboardEvent(key, true);
  EXPECT_TRUE(data.Wait(0));
  std::vector<KeyboardEvent> events;
  ASSERT_EQ(keyboard->Read(events, 3), InputResult::ok);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].scanCode, 40);
  EXPECT_TRUE(events[0].down);
  ASSERT_EQ(keyboard->Read(events, 256), InputResult::ok);
  ASSERT_EQ(events.size(), 1u) << "the buffer keeps four events; later ones are lost";
  EXPECT_EQ(events[0].scanCode, 43);
  // The state does not depend on the buffer: key 45 came too late to be buffered but still reads
  // as down.
  uint8_t keys[256];
  ASSERT_EQ(keyboard->GetState(keys), InputResult::ok);
  EXPECT_EQ(keys[30], 0x80) << "the state knows keys pressed before the device was acquired";
  EXPECT_EQ(keys[45], 0x80);
  EXPECT_EQ(keys[46], 0);
}

TEST_F(InputDevicesTest, LosingTheFocusTakesDevicesAwayAndTellsTheirNextRead) {
  auto keyboard = KeyboardDevice::Create(nullptr, false, 16);
  auto mouse = MouseDevice::Create(nullptr, false, 16);
  ASSERT_EQ(keyboard->Acquire(), InputResult::ok);
  ASSERT_EQ(mouse->Acquire(), InputResult::ok);
  DeliverKeyboardEvent(2, true);
  // The loss counter runs on across tests, so only its growth is compared.
  const uint32_t losses = InputFocusLosses();
  SetInputFocus(false);
  EXPECT_EQ(InputFocusLosses(), losses + 1);
  EXPECT_FALSE(keyboard->Acquired());
  std::vector<KeyboardEvent> keys;
  // A loss is reported once, by the first Read after it; the next one just says the device is not
  // acquired.
  EXPECT_EQ(keyboard->Read(keys, 16), InputResult::inputLost);
  EXPECT_EQ(keyboard->Read(keys, 16), InputResult::notAcquired);
  std::vector<MouseEvent> moves;
  EXPECT_EQ(mouse->Read(moves, 16), InputResult::inputLost);
  EXPECT_EQ(keyboard->Acquire(), InputResult::notAcquired);
  SetInputFocus(true);
  ASSERT_EQ(keyboard->Acquire(), InputResult::ok);
  ASSERT_EQ(keyboard->Read(keys, 16), InputResult::ok);
  EXPECT_TRUE(keys.empty()) << "what was buffered before the loss is gone";
}

TEST_F(InputDevicesTest, TheMouseBuffersMotionWheelAndButtons) {
  auto mouse = MouseDevice::Create(nullptr, false, 16);
  ASSERT_EQ(mouse->Acquire(), InputResult::ok);
  DeliverMouseMotion(5, 0);
  DeliverMouseMotion(-2, 7);
  DeliverMouseWheel(-120);
  DeliverMouseButton(1, true);
  DeliverMouseButton(1, false);
  DeliverMouseButton(9, true);  // no such button
  std::vector<MouseEvent> events;
  ASSERT_EQ(mouse->Read(events, 16), InputResult::ok);
  // Each pair is an object offset and its data. A motion gives one event per axis that moved, so
  // (5, 0) gives one and (-2, 7) gives two; button 1 is 12 + 1 = 13.
  const std::vector<std::pair<int, int>> expected = {{0, 5}, {0, -2}, {4, 7}, {8, -120}, {13, 0x80}, {13, 0}};
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].object, expected[i].first) << i;
    EXPECT_EQ(events[i].data, expected[i].second) << i;
  }
}

TEST_F(InputDevicesTest, WindowSystemKeysBecomeScanCodes) {
  // The window system's key numbers are the USB usage codes.
  const struct {
    // Numbers without a scan code, negative or far too large ones included, give 0.
    int usb;
    uint8_t scanCode;
  } keys[] = {{4, 30},    {41, 1},    {30, 2},    {39, 11},  {40, 28},  {44, 57},  {58, 59},  {69, 88},
              {88, 156},  {89, 79},   {98, 82},   {224, 29}, {225, 42}, {228, 157}, {229, 54}, {230, 184},
              {82, 200},  {80, 203},  {76, 211},  {70, 183}, {53, 41},  {0, 0},    {-1, 0},   {100000, 0}};
  for (const auto& k : keys) EXPECT_EQ(ScanCodeOfSdlKey(k.usb), k.scanCode) << k.usb;
}

}  // namespace
}  // namespace platform
