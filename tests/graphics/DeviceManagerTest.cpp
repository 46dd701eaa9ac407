// The drivers, devices and modes of this machine, and the device context's choices.
#include "DisplayFixture.h"
#include "graphics/device/DXContext.h"
#include "platform/video/VideoDisplay.h"

namespace {

using DeviceManagerTest = DisplayFixture;

// Makes a driver record by hand with just the two identifiers set, so the windowed-mode rules can
// be tested for cards this machine doesn't have.
DeviceManager::DDDriverInfo Driver(uint32_t vendor, uint32_t device) {
  DeviceManager::DDDriverInfo driver(kNullGuid, "test", "display");
  driver.identifier.vendorId = vendor;
  driver.identifier.deviceId = device;
  return driver;
}

}  // namespace

TEST_F(DeviceManagerTest, TheMachineHasOnePrimaryOpenGLDriverWithItsModes) {
  ASSERT_EQ(TheDeviceManager.DriverCount(), 1);
  EXPECT_EQ(TheDeviceManager.FindPrimaryDriver(), 0);
  const DeviceManager::DDDriverInfo* driver = TheDeviceManager.GetDriver(0);
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(driver->guid.IsNull());
  EXPECT_STREQ(TheDeviceManager.GetDriverName(0), driver->description.c_str());
  EXPECT_EQ(TheDeviceManager.GetDriver(1), nullptr);
  // Indexes are checked at both ends: a negative one gives null just as one past the last does.
  EXPECT_EQ(TheDeviceManager.GetDriver(-1), nullptr);
  EXPECT_EQ(TheDeviceManager.GetDriverName(1), nullptr);
  ASSERT_EQ(driver->DeviceCount(), 1);
  EXPECT_NE(TheDeviceManager.GetDeviceName(0, 0), nullptr);
  EXPECT_EQ(TheDeviceManager.GetDeviceName(0, 1), nullptr);
  // Mesa's llvmpipe is a software renderer: its device is the RGB device.
  EXPECT_FALSE(driver->GetDevice(0)->IsHardware());
  EXPECT_EQ(driver->FindRGBDevice(), 0);
  EXPECT_TRUE(driver->CanRenderWindowed());
  for (const int depth : {8, 16, 32}) EXPECT_GE(driver->FindMode(1024, 768, depth), 0) << depth;
  EXPECT_GE(driver->FindMode(640, 480, 16), 0);
  // FindMode returns an index, or -1 if no mode matches exactly. The last test relies on there
  // being no 24-bit mode at this size.
  EXPECT_EQ(driver->FindMode(1024, 768, 24), -1);
  int width = 0, height = 0, depth = 0;
  const int mode = driver->FindMode(800, 600, 32);
  ASSERT_TRUE(TheDeviceManager.GetMode(0, 0, mode, &width, &height, &depth));
  // Packs the three results into one number for a single comparison: 800x600x32 gives 8,000,000 +
  // 6,000 + 4 = 8,006,004.
  EXPECT_EQ(width * 10000 + height * 10 + depth / 8, 800 * 10000 + 600 * 10 + 4);
  // ModeCount is one past the last valid index, so this is the nearest mode that must be refused.
  EXPECT_FALSE(TheDeviceManager.GetMode(0, 0, driver->ModeCount(), &width, &height, &depth));
  EXPECT_FALSE(TheDeviceManager.GetMode(1, 0, 0, &width, &height, &depth));
}

// Vendor and device decide together: device 1 is refused windowed mode under vendor 0x121A but
// allowed it under 0x10DE, and 0x121A itself is allowed it from device 3 in these cases.
TEST_F(DeviceManagerTest, WindowedSupportByVendorAndDevice) {
  const struct {
    uint32_t vendor, device;
    bool voodoo, windowed;
  } cases[] = {{0x121A, 1, true, false}, {0x121A, 2, true, false}, {0x121A, 3, true, true}, {0x10DE, 1, false, true}};
  for (const auto& c : cases) {
    const DeviceManager::DDDriverInfo driver = Driver(c.vendor, c.device);
    EXPECT_EQ(driver.IsVoodooVendor(), c.voodoo) << c.device;
    EXPECT_EQ(driver.SupportsWindowedMode(), c.windowed) << c.vendor << " " << c.device;
  }
}

TEST_F(DeviceManagerTest, DevicesAreHardwareUnlessASoftwareEmulation) {
  const struct {
    const DeviceGuid* guid;
    bool hardware;
    int kind;
  } cases[] = {{&IID_IDirect3DRGBDevice, false, 1}, {&IID_IDirect3DRefDevice, false, 1},
               {&IID_IDirect3DRampDevice, false, 1}, {&IID_IDirect3DMMXDevice, false, 1},
               {&IID_IDirect3DHALDevice, true, 2},   {&IID_IDirect3DTnLHalDevice, true, 3}};
  for (const auto& c : cases) {
    DeviceManager::D3DDeviceInfo device;
    device.description.deviceGUID = *c.guid;
    EXPECT_EQ(device.IsHardware(), c.hardware);
    EXPECT_EQ(DeviceKindOf(*c.guid), c.kind);
    // Anisotropic filtering needs both the minify and the magnify capability. The first assignment
    // gives just one, so the answer is no until the second is added.
    device.description.dpcTriCaps.textureFilterCaps = FilterCaps::minfAnisotropic;
    EXPECT_FALSE(device.CanDoAnisotropic());
    device.description.dpcTriCaps.textureFilterCaps |= FilterCaps::magfAnisotropic;
    EXPECT_TRUE(device.CanDoAnisotropic());
  }
}

// Each of the first three calls has one index out of range and the others valid, so each check is
// exercised alone. The created context starts with a count of one, which is why AddRef returns 2
// and the two releases return 1 and 0. After the last release the pointer must not be used.
TEST_F(DeviceManagerTest, AContextIsCountedAndMissingDriversDevicesOrModesGiveNone) {
  EXPECT_EQ(TheDeviceManager.CreateContext(1, 0, 0, false, window_.get()), nullptr);
  EXPECT_EQ(TheDeviceManager.CreateContext(0, 1, 0, false, window_.get()), nullptr);
  EXPECT_EQ(TheDeviceManager.CreateContext(0, 0, 100000, false, window_.get()), nullptr);
  DXContext* context = TheDeviceManager.CreateContext(0, 0, 0, false, window_.get());
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->DeviceKind(), DXContext::kSoftware);
  EXPECT_EQ(context->CheckCooperativeLevel(), 0);
  EXPECT_EQ(context->AddRef(), 2);
  EXPECT_EQ(context->Release(), 1);
  EXPECT_EQ(context->Release(), 0);
}

TEST_F(DeviceManagerTest, ALostCooperativeLevelIsWaitedForOnceWithBackgroundProcessing) {
  // Nothing clears the loss while WaitUntilUsable runs, so it has to return after one wait, with
  // 1, instead of looping until the display comes back.
  device_.Context()->DirectDraw()->SetCooperativeLevelLost(true);
  EXPECT_EQ(device_.WaitUntilUsable(), 1);
  device_.Context()->DirectDraw()->SetCooperativeLevelLost(false);
  EXPECT_EQ(device_.WaitUntilUsable(), 0);
}

// EXPECT_EXIT runs the block in a child process, so ending the program there doesn't end the test
// run. The message is matched against what the child writes to stderr.
TEST_F(DeviceManagerTest, AResolutionThatNoModeHasEndsTheProgram) {
  EXPECT_EXIT(
      {
        DisplayDevice display;
        display.Setup(0, 0, 1024, 768, 24, false, false, window_.get(), false);
      },
      testing::ExitedWithCode(255), "Requested resolution 1024x768x24 not supported");
}
