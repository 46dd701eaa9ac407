#pragma once
// The display device the graphics benchmarks draw on: opened headless (SDL's dummy driver, an
// EGL surfaceless OpenGL context) in a window of its own, windowed at 16 bits.
#include <cstdlib>
#include <memory>

#include <cstring>

#include "graphics/device/DXContext.h"
#include "graphics/device/DeviceManager.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/TextureHandle.h"
#include "platform/desktop/GameWindow.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

// The display's window, which closes the device on it first, as the program does: the device's
// cleanup still reaches the window.
struct CloseDeviceFirst {
  DisplayDevice* device = nullptr;
  void operator()(platform::Window* window) const {
    if (device != nullptr) device->Cleanup();
    delete window;
  }
};
using HeadlessWindow = std::unique_ptr<platform::Window, CloseDeviceFirst>;

inline HeadlessWindow OpenHeadlessDisplay(DisplayDevice& device, int width, int height) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  platform::SetMainThread();
  TheDeviceManager.Setup();
  platform::WindowOptions options;
  options.x = options.y = 0;
  options.clientWidth = width;
  options.clientHeight = height;
  auto window = platform::Window::Create(options, nullptr);
  device.Setup(0, 0, width, height, 16, false, false, window.get(), true);
  return HeadlessWindow(window.release(), CloseDeviceFirst{&device});
}

// The frame the benchmarks draw into: a 32-bit render target in system memory, of the given size.
inline void SetupRenderTarget(DisplayDevice& device, ImageBuffer& target, int width, int height) {
  ImageBuffer::SetupRecord record;
  record.device = &device;
  record.width = width;
  record.height = height;
  record.kind = ImageBuffer::kSystemRender;
  record.format = &platform::video::kFormatX888;
  target.Setup(record);
}

// A 32-bit square texture of the display, each texel (ARGB) from `texel(x, y)`.
template <class Texel>
void MakeTexture(DisplayDevice& device, TextureHandle& texture, int side, Texel texel) {
  platform::video::SurfaceRequest request;
  request.caps = platform::video::Caps::texture;
  request.width = request.height = side;
  request.format = &platform::video::kFormat8888;
  device.Context()->DirectDraw()->CreateSurface(request, texture.surface);
  texture.width = texture.height = side;
  uint8_t* pixels = nullptr;
  texture.surface->Lock(&pixels);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const uint32_t value = texel(x, y);
      std::memcpy(pixels + y * texture.surface->Desc().pitch + 4 * x, &value, 4);
    }
  }
  texture.surface->Unlock();
}

// Colour ramps in 8-texel cells, one cell in five transparent.
inline void MakeCheckerTexture(DisplayDevice& device, TextureHandle& texture, int side) {
  MakeTexture(device, texture, side, [side](int x, int y) {
    return ((x / 8 + y / 8) % 5 == 0 ? 0x00000000u : 0xFF000000u) | static_cast<uint32_t>(x * 256 / side) << 16 |
           static_cast<uint32_t>(y * 256 / side) << 8 | 0x80;
  });
}

// What an untextured draw samples: opaque white, so the vertex colour shows through.
inline void MakeWhiteTexture(DisplayDevice& device, TextureHandle& texture) {
  MakeTexture(device, texture, 1, [](int, int) { return 0xFFFFFFFFu; });
}
