// The display configuration's mode messages and the display device they open.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "graphics/device/DisplayDevice.h"
#include "platform/desktop/GameWindow.h"

using namespace platform;

namespace {

// Recording is handed over as a plain function, so what it sees goes into these file-scope
// variables; SetUp empties the list and the pointer before each test.
std::vector<WindowMessage> gReceived;
DisplayConfig* gConfig = nullptr;
std::thread::id gHandlerThread;

// Records the mode messages; with a configuration set, handles them as the game window does.
intptr_t Recording(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message != GameFlow::kEnterDisplayMode && message != GameFlow::kLeaveDisplayMode) return 0;
  gReceived.push_back(WindowMessage{window, message, wParam, lParam});
  gHandlerThread = std::this_thread::get_id();
  if (gConfig == nullptr) return 0;
  if (message == GameFlow::kEnterDisplayMode) {
    // The mode travels in wParam; lParam packs the device number in its low 16 bits and the driver
    // number above them, so 0x20003 unpacks to device 3, driver 2.
    gConfig->OnEnterMode(static_cast<int>(wParam), static_cast<int>(lParam & 0xffff), static_cast<int>(lParam >> 16));
  } else {
    gConfig->OnLeaveMode();
  }
  return 0;
}

class DisplayConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The thread running the test becomes the main thread, where the last test expects the handler
    // to run.
    SetMainThread();
    gReceived.clear();
    gConfig = nullptr;
    config_.fullScreen = 0;
  }
  void TearDown() override {
    // gConfig is still set here, so a mode message arriving during the clean-up would still reach
    // config_.
    config_.Cleanup();
    gConfig = nullptr;
  }
  DisplayConfig config_;
};

}  // namespace

TEST_F(DisplayConfigTest, ModeMessagesCarryTheModeAndTheDeviceAndDriverNumbers) {
  // gConfig stays null, so the messages are only recorded and the handler opens no device.
  config_.Setup(Recording);
  config_.EnterMode(5, 0, 1);
  config_.EnterMode(1, 3, 2);
  config_.LeaveMode();
  ASSERT_EQ(gReceived.size(), 3u);
  EXPECT_EQ(gReceived[0].message, GameFlow::kEnterDisplayMode);
  EXPECT_EQ(gReceived[0].wParam, 5u);
  // Device 0 and driver 1: 1 << 16 | 0.
  EXPECT_EQ(gReceived[0].lParam, 0x10000);
  EXPECT_EQ(gReceived[1].wParam, 1u);
  EXPECT_EQ(gReceived[1].lParam, 0x20003);
  EXPECT_EQ(gReceived[2].message, GameFlow::kLeaveDisplayMode);
}

TEST_F(DisplayConfigTest, EachModeOpensTheDisplayInItsSizeAndResizesTheWindow) {
  gConfig = &config_;
  config_.Setup(Recording);
  for (int mode = 0; mode < DisplayConfig::kModeCount; ++mode) {
    config_.EnterMode(mode, 0, 0);
    ASSERT_NE(config_.Device(), nullptr) << mode;
    const ImageBuffer& image = config_.Device()->Image();
    EXPECT_EQ(image.Width(), config_.widths[mode]) << mode;
    EXPECT_EQ(image.Height(), config_.heights[mode]) << mode;
    EXPECT_EQ(image.BitsPerPixel(), 16u) << mode;
    EXPECT_EQ(config_.Window()->ClientRect().Width(), config_.widths[mode]) << mode;
    EXPECT_EQ(config_.Window()->ClientRect().Height(), config_.heights[mode]) << mode;
    config_.LeaveMode();
    EXPECT_EQ(config_.Device(), nullptr) << mode;
  }
}

TEST_F(DisplayConfigTest, AnyThreadMaySwitchAndWaitsWhileTheMainThreadOpensTheDevice) {
  gConfig = &config_;
  config_.Setup(Recording);
  std::atomic<bool> done{false};
  // A plain bool is enough, since it is read only after join.
  bool openWhenReturned = false;
  std::thread asker([&] {
    config_.EnterMode(2, 0, 0);
    openWhenReturned = config_.Device() != nullptr;
    config_.LeaveMode();
    done = true;
    // The loop below may be blocked in GetMessage when done turns true; this message wakes it to
    // look again, so it must follow the store.
    PostMessage(config_.Window(), WM_NULL);
  });
  // Messages are dispatched here before the join: EnterMode on the other thread waits for the
  // handler on this one, so joining first would deadlock.
  WindowMessage message;
  while (!done && GetMessage(message)) DispatchMessage(message);
  asker.join();
  EXPECT_TRUE(openWhenReturned);
  EXPECT_EQ(gHandlerThread, std::this_thread::get_id());
  EXPECT_EQ(config_.Device(), nullptr);
}
