#pragma once
// The 3D device of the video layer: draws transformed-and-lit vertices with the display's OpenGL
// context into a surface, its render target, with the depth buffer that an attached Z-buffer
// surface stands for.
//
// The device keeps the fixed-function states by number (VideoDeviceStates.h): render states,
// eight texture stages and their textures. State blocks record the state calls made between
// BeginStateBlock and EndStateBlock (the device itself is not changed while recording) and
// apply them again with one call. A draw turns the states into one program of a small shader
// family (VideoGpu.h: flat and Gouraud colour, the texture stages' operations on stage 0's
// texture, specular add, vertex fog, alpha test) and GL's blend, depth, cull and scissor state.
//
// Vertices (VertexBuffer) are 32-byte records: x, y in pixels with pixel centres on integers, z
// from 0 (near) to 1 (far), rhw (1 / view depth, which makes textures perspective-correct), a
// diffuse and a specular colour 0xAARRGGBB (the specular alpha is the vertex fog factor, 255 no
// fog), u, v. The viewport clips what is drawn; positions are always those of the whole target.
// A stage without a texture passes its current colour and alpha on where its operation would
// read the texture.
//
// Cost: a draw uploads its vertices and indices and issues one GL draw; a scene (BeginScene to
// EndScene) holds the GL context on the calling thread, so the draws between make it current
// once. Rendering happens on the GPU side of the target (VideoSurface.h): the CPU copy is read
// back only when someone locks or blits the target.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Rect.h"
#include "platform/video/VideoDeviceStates.h"
#include "platform/video/VideoFormat.h"

namespace platform::video {

class Display;
class Surface;
class GlContext;
namespace gpu {
class FixedFunction;
}

struct Viewport {
  uint32_t x = 0, y = 0, width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
  bool operator==(const Viewport&) const = default;
};

struct VertexBufferDesc {
  uint32_t caps = 0;
  uint32_t format = kTLVertexFormat;
  uint32_t vertexCount = 0;
};

// Vertices in CPU memory, written between Lock and Unlock and read by the device's draws.
class VertexBuffer {
 public:
  explicit VertexBuffer(const VertexBufferDesc& desc);
  // The whole buffer, `size` its bytes; surfaceBusy when locked already.
  Result Lock(uint32_t flags, uint8_t** data, uint32_t* size);
  Result Unlock();
  bool Locked() const { return locked_; }
  uint32_t Capacity() const { return desc_.vertexCount; }
  const VertexBufferDesc& Desc() const { return desc_; }
  const uint8_t* Data() const { return memory_.data(); }
  // The flags of the last lock, and how many locks discarded the contents.
  uint32_t LastLockFlags() const { return lastLockFlags_; }
  uint32_t DiscardCount() const { return discards_; }

 private:
  VertexBufferDesc desc_;
  std::vector<uint8_t> memory_;
  bool locked_ = false;
  uint32_t lastLockFlags_ = 0, discards_ = 0;
};

// What a rendering context asks of a 3D device. Device3D is the real one.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual Result SetRenderState(uint32_t state, uint32_t value) = 0;
  virtual uint32_t GetRenderState(uint32_t state) const = 0;
  virtual Result SetTextureStageState(int stage, uint32_t state, uint32_t value) = 0;
  virtual uint32_t GetTextureStageState(int stage, uint32_t state) const = 0;
  // Stage 0 to 7; none clears the stage.
  virtual Result SetTexture(int stage, std::shared_ptr<Surface> texture) = 0;
  virtual Surface* GetTexture(int stage) const = 0;

  virtual Result BeginStateBlock() = 0;
  virtual Result EndStateBlock(uint32_t* handle) = 0;
  virtual Result ApplyStateBlock(uint32_t handle) = 0;
  virtual Result DeleteStateBlock(uint32_t handle) = 0;
  // Whether the current states can be drawn in one pass.
  virtual Result ValidateDevice(uint32_t* passes) = 0;

  virtual Result BeginScene() = 0;
  virtual Result EndScene() = 0;
  // Clears the target (colour 0xAARRGGBB) and its depth buffer (z from 0 to 1) within `rect`,
  // clipped to the viewport (the whole viewport when none).
  virtual Result Clear(const Rect* rect, uint32_t flags, uint32_t color, float z) = 0;
  virtual Result GetViewport(Viewport* viewport) const = 0;
  // Fails (invalidParams) for a viewport that is empty or leaves the target.
  virtual Result SetViewport(const Viewport& viewport) = 0;

  virtual Result CreateVertexBuffer(const VertexBufferDesc& desc, std::unique_ptr<VertexBuffer>* made) = 0;
  virtual Result DrawPrimitiveVB(uint32_t type, const VertexBuffer& buffer, uint32_t start, uint32_t count) = 0;
  // Indices count from `start`.
  virtual Result DrawIndexedPrimitiveVB(uint32_t type, const VertexBuffer& buffer, uint32_t start, uint32_t count,
                                        const uint16_t* indices, uint32_t indexCount) = 0;
};

class Device3D final : public RenderDevice {
 public:
  // A device on `target` (a surface of the display with the 3D-device capability).
  static std::unique_ptr<Device3D> Create(std::shared_ptr<Display> display, std::shared_ptr<Surface> target,
                                          Result* result);
  ~Device3D() override;
  Device3D(const Device3D&) = delete;
  Device3D& operator=(const Device3D&) = delete;

  // Makes `target` the surface drawn on; the viewport becomes the whole target.
  Result SetRenderTarget(std::shared_ptr<Surface> target);

  // The pixel formats textures can take, in the order a search goes through them: 5-6-5,
  // 1-5-5-5, 4-4-4-4, x888, 8888 and 8-bit palettised.
  const std::vector<PixelFormat>& EnumTextureFormats() const { return textureFormats_; }
  // Stands in for boards that offer other formats (tests).
  void SetTextureFormats(std::vector<PixelFormat> formats) { textureFormats_ = std::move(formats); }
  const std::shared_ptr<Surface>& RenderTarget() const { return target_; }

  Result SetRenderState(uint32_t state, uint32_t value) override;
  uint32_t GetRenderState(uint32_t state) const override {
    return state < RenderState::count ? states_[state] : 0;
  }
  Result SetTextureStageState(int stage, uint32_t state, uint32_t value) override;
  uint32_t GetTextureStageState(int stage, uint32_t state) const override;
  Result SetTexture(int stage, std::shared_ptr<Surface> texture) override;
  Surface* GetTexture(int stage) const override;
  const std::shared_ptr<Surface>& Texture(int stage) const { return textures_[static_cast<size_t>(stage & 7)]; }

  Result BeginStateBlock() override;
  Result EndStateBlock(uint32_t* handle) override;
  Result ApplyStateBlock(uint32_t handle) override;
  Result DeleteStateBlock(uint32_t handle) override;
  Result ValidateDevice(uint32_t* passes) override;

  Result BeginScene() override;
  Result EndScene() override;
  bool InScene() const { return scene_ != nullptr; }
  Result Clear(const Rect* rect, uint32_t flags, uint32_t color, float z) override;
  Result GetViewport(Viewport* viewport) const override;
  Result SetViewport(const Viewport& viewport) override;

  Result CreateVertexBuffer(const VertexBufferDesc& desc, std::unique_ptr<VertexBuffer>* made) override;
  Result DrawPrimitiveVB(uint32_t type, const VertexBuffer& buffer, uint32_t start, uint32_t count) override;
  Result DrawIndexedPrimitiveVB(uint32_t type, const VertexBuffer& buffer, uint32_t start, uint32_t count,
                                const uint16_t* indices, uint32_t indexCount) override;

 private:
  // One recorded call of a state block.
  struct BlockEntry {
    enum Kind : uint8_t { render, stage, texture } kind = render;
    uint8_t stageNumber = 0;
    uint32_t state = 0, value = 0;
    std::shared_ptr<Surface> surface;
  };
  class SceneScope;

  Device3D();
  static Result CheckTarget(const Surface& target);
  void SetDefaultStates();
  Result Draw(uint32_t type, const VertexBuffer& buffer, uint32_t start, uint32_t count, const uint16_t* indices,
              uint32_t indexCount);

  std::shared_ptr<Display> display_;
  std::shared_ptr<Surface> target_;
  Viewport viewport_;
  std::array<uint32_t, RenderState::count> states_{};
  std::array<std::array<uint32_t, StageState::count>, kStageCount> stageStates_{};
  std::array<std::shared_ptr<Surface>, kStageCount> textures_;
  std::optional<std::vector<BlockEntry>> recording_;
  std::vector<std::optional<std::vector<BlockEntry>>> blocks_;  // handle n is entry n - 1
  std::unique_ptr<SceneScope> scene_;
  std::vector<PixelFormat> textureFormats_{kFormat565, kFormat1555, kFormat4444, kFormatX888, kFormat8888,
                                            kFormatPalette8};
  std::unique_ptr<gpu::FixedFunction> fixedFunction_;
  bool fixedFunctionFailed_ = false;
};

}  // namespace platform::video
