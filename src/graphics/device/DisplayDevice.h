#pragma once
// The display as the program draws on it: a device context for a chosen driver, device and
// resolution, the output window (the caller's, or one of its own), and the embedded image
// buffer whose surfaces are the screen, its back surface the 3D render target.
#include <cstdint>
#include <memory>

#include "graphics/device/ImageBuffer.h"

namespace platform {
class Window;
}
class DXContext;

class DisplayDevice {
 public:
  DisplayDevice();
  ~DisplayDevice();
  DisplayDevice(const DisplayDevice&) = delete;
  DisplayDevice& operator=(const DisplayDevice&) = delete;

  // Ends the program when the resolution is not one of the driver's modes or nothing can be
  // drawn on; returns without a context when no context can be opened.
  void Setup(int driver, int device, int width, int height, int depth, bool fullScreen, bool ignored,
             platform::Window* window, bool drawIntoBackBuffer);
  void Cleanup();

  DXContext* Context() const { return context_; }
  ImageBuffer& Image() { return image_; }
  const ImageBuffer& Image() const { return image_; }
  platform::Window* Window() const { return window_; }
  int DriverNumber() const { return driver_; }

  uint32_t GetMaxTextureWidth() const;
  uint32_t GetMaxTextureHeight() const;
  // 0 when the device can be used; 1 when it was lost (see DXContext::CheckCooperativeLevel).
  int WaitUntilUsable();
  bool IsHardware() const;
  // The red, green and blue masks of the display surface (0 without one).
  void GetColorMasks(uint32_t* red, uint32_t* green, uint32_t* blue) const;

 private:
  DXContext* context_ = nullptr;
  platform::Window* window_ = nullptr;
  std::unique_ptr<platform::Window> ownWindow_;
  ImageBuffer image_;
  int driver_ = -1;
};
