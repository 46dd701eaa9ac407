#pragma once
// The display drivers of this machine, their 3D devices and display modes, listed once at
// start-up, and the opening of a device context on one of them.
//
// This machine's display is one OpenGL driver (the primary display driver, null GUID) with one
// 3D device: the software (RGB) device when Mesa renders in software, a hardware (HAL) device
// otherwise. Its modes are the window sizes the video layer offers (the fixed list and what
// SDL reports on a display), each in 8, 16 and 32 bits. Queries are cheap look-ups; Setup
// probes the OpenGL implementation once.
#include <string>
#include <vector>

#include "graphics/device/DeviceRecords.h"
#include "platform/video/VideoFormat.h"

namespace platform {
class Window;
}
namespace platform::video {
struct AdapterInfo;
}
class DXContext;

class DeviceManager {
 public:
  struct D3DDeviceInfo {
    D3DDeviceDesc description;
    std::string name, descriptionText;
    bool IsHardware() const;
    bool CanDoAnisotropic() const;
  };

  class DDDriverInfo {
   public:
    DDDriverInfo(const DeviceGuid& guid, std::string description, std::string name);
    // Fills the devices, modes, identifier and capabilities from the driver.
    void EnumD3DDrivers();

    const D3DDeviceInfo* GetDevice(int m) const;
    const char* GetDeviceName(int m) const;
    const platform::video::DisplayMode* GetMode(int k) const;
    int DeviceCount() const { return static_cast<int>(devices.size()); }
    int ModeCount() const { return static_cast<int>(modes.size()); }
    int FindMode(int width, int height, int depth) const;
    int FindRGBDevice() const;
    bool CanRenderWindowed() const;
    bool IsVoodooVendor() const;
    bool SupportsWindowedMode() const;

    DeviceGuid guid;
    std::string name, description;
    DriverCaps caps;
    std::vector<D3DDeviceInfo> devices;
    std::vector<platform::video::DisplayMode> modes;
    DeviceIdentifier identifier;
  };

  void Setup();
  void Cleanup();
  bool IsSetUp() const { return setUp_; }

  int DriverCount() const { return static_cast<int>(drivers_.size()); }
  const DDDriverInfo* GetDriver(int n) const;
  const char* GetDriverName(int n) const;
  int FindPrimaryDriver() const;
  const char* GetDeviceName(int n, int m) const;
  bool GetMode(int n, int ignored, int m, int* width, int* height, int* depth) const;
  // A new context (count 1) on driver n's device m in mode k, or none.
  DXContext* CreateContext(int n, int m, int k, bool fullScreen, platform::Window* window) const;

  // Tests give the manager drivers of their own.
  void SetDriversForTest(std::vector<DDDriverInfo> drivers);

 private:
  std::vector<DDDriverInfo> drivers_;
  bool setUp_ = false;
};

// The program's device manager.
extern DeviceManager TheDeviceManager;

// This machine's OpenGL as a 3D device of the given identifier, and as a display driver.
D3DDeviceDesc DescribeOpenGLDevice(const DeviceGuid& device);
DriverCaps DescribeOpenGLDriver(const platform::video::AdapterInfo& adapter);
DeviceIdentifier IdentifyOpenGLDriver(const platform::video::AdapterInfo& adapter);
