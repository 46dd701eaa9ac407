#pragma once
// The 3D device of the video layer: renders with the display's OpenGL context into a surface,
// its render target, with the depth buffer that an attached Z-buffer surface stands for.
//
// Rendering happens on the GPU side of the target (VideoSurface.h): the CPU copy is read back
// only when someone locks or blits the target. Render states are kept by number; the drawing
// itself (the shader family for the fixed-function stages, primitives) is built on this object.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Rect.h"
#include "platform/VideoFormat.h"

namespace platform::video {

class Display;
class Surface;

namespace RenderState {
enum : uint32_t { zEnable = 7, count = 256 };
}
namespace ClearFlags {
enum : uint32_t { target = 0x1, zBuffer = 0x2 };
}

class Device3D {
 public:
  // A device on `target` (a surface of the display with the 3D-device capability).
  static std::unique_ptr<Device3D> Create(std::shared_ptr<Display> display, std::shared_ptr<Surface> target,
                                          Result* result);
  ~Device3D();
  Device3D(const Device3D&) = delete;
  Device3D& operator=(const Device3D&) = delete;

  Result SetRenderTarget(std::shared_ptr<Surface> target);
  const std::shared_ptr<Surface>& RenderTarget() const { return target_; }
  Result SetRenderState(uint32_t state, uint32_t value);
  uint32_t GetRenderState(uint32_t state) const { return state < RenderState::count ? states_[state] : 0; }
  // Stage 0 to 7; none clears the stage.
  Result SetTexture(int stage, std::shared_ptr<Surface> texture);
  const std::shared_ptr<Surface>& Texture(int stage) const { return textures_[static_cast<size_t>(stage & 7)]; }
  // Clears the target (colour 0xAARRGGBB) and its depth buffer (z from 0 to 1) within `rect`
  // (the whole target when none).
  Result Clear(const Rect* rect, uint32_t flags, uint32_t color, float z);

 private:
  Device3D() = default;
  static Result CheckTarget(const Surface& target);

  std::shared_ptr<Display> display_;
  std::shared_ptr<Surface> target_;
  std::array<uint32_t, RenderState::count> states_{};
  std::array<std::shared_ptr<Surface>, 8> textures_;
};

}  // namespace platform::video
