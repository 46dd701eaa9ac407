#pragma once
// One opened display device: the display object of the video layer (cooperative level, mode,
// surfaces, OpenGL context) and, once a render target is set, its 3D device, with the driver's
// capabilities. Reference counted: every rendering context and the texture code hold a
// reference; the last Release restores the display and destroys the context.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/device/DeviceRecords.h"

namespace platform {
class Window;
}
namespace platform::video {
class Device3D;
class Display;
class Surface;
}  // namespace platform::video

class DXContext {
 public:
  enum DeviceKind : int { kSoftware = 1, kHardware = 2, kHardwareTnL = 3 };

  DXContext();
  DXContext(const DXContext&) = delete;
  DXContext& operator=(const DXContext&) = delete;

  bool Init(platform::Window* window, int width, int height, int depth, bool fullScreen);
  // 0 when the cooperative level is held; 1 after waiting (or yielding once with background
  // processing on).
  int CheckCooperativeLevel();
  void AttachDepthBuffer(platform::video::Surface& surface);
  // True when the target was set or changed.
  bool SetRenderTarget(const std::shared_ptr<platform::video::Surface>& surface);
  std::vector<uint32_t> EnumZBufferFormats() const;

  int AddRef() { return ++refCount_; }
  int Release();

  const std::shared_ptr<platform::video::Display>& DirectDraw() const { return directDraw_; }
  platform::video::Device3D* Device() const { return device_.get(); }
  int DeviceKind() const { return deviceKind_; }
  bool FullScreen() const { return fullScreen_; }
  platform::Window* WindowHandle() const { return window_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const DriverCaps& Caps() const { return driverCaps_; }
  const DeviceIdentifier& Identifier() const { return identifier_; }
  // What the driver says it is (tests stand in for other boards with it).
  void SetIdentifier(const DeviceIdentifier& identifier) { identifier_ = identifier; }

  DeviceGuid guidDriver, guidDevice;
  // The 3D device's description, filled when the device is created.
  std::unique_ptr<D3DDeviceDesc> m_pD3DHWDeviceDesc;

 private:
  ~DXContext();
  void Cleanup();
  bool CreateDevice(const std::shared_ptr<platform::video::Surface>& surface);
  bool MoveRenderTarget(const std::shared_ptr<platform::video::Surface>& surface);

  std::shared_ptr<platform::video::Display> directDraw_;
  std::unique_ptr<platform::video::Device3D> device_;
  bool fullScreen_ = false;
  platform::Window* window_ = nullptr;
  int width_ = 0, height_ = 0;
  int deviceKind_ = kSoftware;
  DriverCaps driverCaps_;
  DeviceIdentifier identifier_;
  int refCount_ = 1;
};

// The device kind a 3D device identifier stands for.
int DeviceKindOf(const DeviceGuid& device);
