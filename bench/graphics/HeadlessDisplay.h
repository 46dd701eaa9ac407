#pragma once
// The display device the graphics benchmarks draw on: opened headless (SDL's dummy driver, an
// EGL surfaceless OpenGL context) in a window of its own, windowed at 16 bits.
#include <cstdlib>
#include <memory>

#include "graphics/device/DeviceManager.h"
#include "graphics/device/DisplayDevice.h"
#include "platform/GameWindow.h"

inline std::unique_ptr<platform::Window> OpenHeadlessDisplay(DisplayDevice& device, int width, int height) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  platform::SetMainThread();
  TheDeviceManager.Setup();
  platform::WindowOptions options;
  options.x = options.y = 0;
  options.clientWidth = width;
  options.clientHeight = height;
  auto window = platform::Window::Create(options, nullptr);
  device.Setup(0, 0, width, height, 16, false, false, window.get(), true);
  return window;
}
