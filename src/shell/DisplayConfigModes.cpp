// The display configuration's device half: the display drivers listed at start, the display
// device opened and closed by the mode messages, and the clean-up at shut-down.
#include <memory>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/device/DeviceManager.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/objects/ObjectDatabase.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TheaterMap.h"
#include "platform/Time.h"
#include "sim/core/Weather.h"

namespace {

// The vendor whose drivers the menus keep off their hardware device.
constexpr uint32_t kAvoidedVendor = 0x121A;

}  // namespace

void DisplayConfig::Setup(platform::WindowProcedure procedure) {
  GraphicsStartup();
  platform::WindowOptions options;
  options.title = std::string(kProductName) + " 3D Output";
  options.x = 40;
  options.y = 40;
  options.clientWidth = widths[0];
  options.clientHeight = heights[0];
  options.fullScreen = fullScreen != 0;
  if (fullScreen != 0) windowX = windowY = 0;
  window_ = platform::Window::Create(options, procedure);
  if (!window_) ErrorExit("Failed to construct main window", __LINE__, "dispcfg", kBuildDate);
  window_->Show();
  window_->SetFocus();
  device_ = std::make_shared<DisplayDevice>();
  TheDeviceManager.Setup();
  LogPrint(LogCat::graphics, LogLevel::notice, "DisplayConfig::Setup - %d display driver(s), %s\n",
           TheDeviceManager.DriverCount(),
           TheDeviceManager.DriverCount() > 0 ? TheDeviceManager.GetDeviceName(0, 0) : "no device");
}

void DisplayConfig::OnEnterMode(int mode, int device, int driver) {
  if (mode < 0 || mode >= kModeCount || device_ == nullptr) return;
  if (deviceOpen_) OnLeaveMode();
  currentMode = mode;
  if (window_) window_->SetClientSize(widths[mode], heights[mode], windowX, windowY);

  if (const DeviceManager::DDDriverInfo* info = TheDeviceManager.GetDriver(driver)) {
    if (mode != kSimMode && (g_bForceSoftwareGUI || info->identifier.vendorId == kAvoidedVendor ||
                             (info->caps.caps & DriverCapsBits::accelerated3D) == 0)) {
      const int preferred = TheDeviceManager.FindPrimaryDriver();
      const DeviceManager::DDDriverInfo* primary = TheDeviceManager.GetDriver(preferred);
      const int software = primary != nullptr ? primary->FindRGBDevice() : -1;
      if (software >= 0) {
        driver = preferred;
        device = software;
      }
    }
    // A driver that cannot draw into a window would clear the player's windowed-display option;
    // this machine's only driver always can.
  }
  LogPrint(LogCat::graphics, LogLevel::notice, "DisplayConfig::EnterMode - mode %d: %dx%dx%d %s, driver %d, device %d\n",
           mode, widths[mode], heights[mode], depths[mode], fullScreen != 0 ? "full screen" : "windowed", driver, device);
  device_->Setup(driver, device, widths[mode], heights[mode], depths[mode], fullScreen != 0, flags[mode] != 0,
                 window_.get(), mode == kSimMode);
  deviceOpen_ = device_->Context() != nullptr;
  if (!deviceOpen_) LogPrint(LogCat::graphics, LogLevel::warn, "DisplayConfig::EnterMode - no display device\n");
  if (window_) window_->SetForeground();
  // In flight the keyboard is read from the game window: it takes the input focus.
  if (window_ && mode == kSimMode) window_->SetFocus();
  platform::Sleep(0);
}

void DisplayConfig::OnLeaveMode() {
  if (device_ == nullptr || !deviceOpen_) return;
  LogPrint(LogCat::graphics, LogLevel::notice, "DisplayConfig::LeaveMode - mode %d\n", currentMode);
  device_->Cleanup();
  deviceOpen_ = false;
}

void DisplayConfig::Cleanup() {
  OnLeaveMode();
  TheDeviceManager.Cleanup();
  GraphicsCancelLoads();
  TimeOfDayCleanup();
  WeatherMapFreeMap();
  ObjectDatabaseCleanup();
  TheaterMapCleanup();
  GraphicsShutdown();
  // No art archive is mounted for the display, so none is detached here.
  device_.reset();
  window_.reset();
}
