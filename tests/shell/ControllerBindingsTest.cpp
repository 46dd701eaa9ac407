// The controller set-up travels between the player options' bytes and the input side.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "app/PlayerOptions.h"
#include "shell/SubsystemHooks.h"
#include "sim/input/ControllerSetup.h"

namespace {

// Turns sixteen stored bytes into a device id and back, then fills a controller set-up from the
// global player options.
TEST(ControllerBindings, ADeviceIdKeepsItsStoredByteOrder) {
  const uint8_t stored[16] = {0x78, 0x56, 0x34, 0x12, 0xcd, 0xab, 0x01, 0xef, 1, 2, 3, 4, 5, 6, 7, 8};
  const platform::DeviceGuid guid = DeviceGuidFromBytes(stored);
  // The first three fields are stored low byte first, so 78 56 34 12 reads as 0x12345678; data4
  // keeps its bytes in order.
  EXPECT_EQ(guid.data1, 0x12345678u);
  EXPECT_EQ(guid.data2, 0xabcd);
  EXPECT_EQ(guid.data3, 0xef01);
  EXPECT_EQ(guid.data4[7], 8);
  uint8_t written[16] = {};
  DeviceGuidToBytes(guid, written);
  EXPECT_EQ(0, std::memcmp(written, stored, sizeof stored));
}

TEST(ControllerBindings, TheSavedSetUpComesFromThePlayerOptions) {
  const PlayerOptionsClass saved = gPlayerOptions;
  gPlayerOptions.JoystickId[0] = 7;
  // One index, 3, runs through ids, axes and flags; differing values expose a mix-up.
  gPlayerOptions.DeviceIds[3][0] = 9;
  gPlayerOptions.DeviceAxis[3] = 6;
  gPlayerOptions.DeviceAxisFlags[3] = 1;
  ControllerSetup setup;
  ASSERT_TRUE(SavedControllerSetup(setup));
  // Holds only while bytes 1 to 3 of the id are zero.
  EXPECT_EQ(setup.stick.data1, 7u);
  EXPECT_EQ(setup.roles[3].data1, 9u);
  EXPECT_EQ(setup.axes[3], 6);
  EXPECT_EQ(setup.reverse[3], 1);
  gPlayerOptions = saved;
}

}  // namespace
