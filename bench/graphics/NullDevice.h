/*
 * Answers every device call at once with success, so a context can run its whole submission path
 * with no GPU work behind it. Only the size, fixed at construction, and a count of state blocks
 * are kept; states, textures and viewports that are set are dropped. CapturingDevice derives from
 * it and overrides the state and draw calls.
 */
#pragma once
// A device that takes the calls and draws nothing: what the rendering context (and what draws
// through it) costs on the CPU alone.
#include <cstdint>
#include <memory>

#include "platform/video/VideoDevice3D.h"

class NullDevice : public platform::video::RenderDevice {
 public:
  NullDevice(uint32_t width, uint32_t height) : width_(width), height_(height) {}

  using Result = platform::video::Result;
  Result SetRenderState(uint32_t, uint32_t) override { return Result::ok; }
  // Reads 0 whatever was set before, so code that depends on reading states back needs an
  // override, as in CapturingDevice.
  uint32_t GetRenderState(uint32_t) const override { return 0; }
  Result SetTextureStageState(int, uint32_t, uint32_t) override { return Result::ok; }
  uint32_t GetTextureStageState(int, uint32_t) const override { return 0; }
  // The reference passed in ends with the call, so the device keeps no texture alive.
  Result SetTexture(int, std::shared_ptr<platform::video::Surface>) override { return Result::ok; }
  platform::video::Surface* GetTexture(int) const override { return nullptr; }
  Result BeginStateBlock() override { return Result::ok; }
  // Counts up before storing: the first block gets 1, the second 2. Deleting a block doesn't free
  // its number for reuse.
  Result EndStateBlock(uint32_t* handle) override {
    *handle = ++blocks_;
    return Result::ok;
  }
  Result ApplyStateBlock(uint32_t) override { return Result::ok; }
  Result DeleteStateBlock(uint32_t) override { return Result::ok; }
  Result ValidateDevice(uint32_t* passes) override {
    *passes = 1;
    return Result::ok;
  }
  Result BeginScene() override { return Result::ok; }
  Result EndScene() override { return Result::ok; }
  Result Clear(const platform::Rect*, uint32_t, uint32_t, float) override { return Result::ok; }
  Result GetViewport(platform::video::Viewport* viewport) const override {
    *viewport = platform::video::Viewport{0, 0, width_, height_, 0, 1};
    return Result::ok;
  }
  Result SetViewport(const platform::video::Viewport&) override { return Result::ok; }
  // A real buffer, owned by the caller, since vertices are still written on the CPU.
  Result CreateVertexBuffer(const platform::video::VertexBufferDesc& desc,
                            std::unique_ptr<platform::video::VertexBuffer>* made) override {
    *made = std::make_unique<platform::video::VertexBuffer>(desc);
    return Result::ok;
  }
  Result DrawPrimitiveVB(uint32_t, const platform::video::VertexBuffer&, uint32_t, uint32_t) override {
    return Result::ok;
  }
  Result DrawIndexedPrimitiveVB(uint32_t, const platform::video::VertexBuffer&, uint32_t, uint32_t, const uint16_t*,
                                uint32_t) override {
    return Result::ok;
  }

 private:
  uint32_t width_, height_;
  uint32_t blocks_ = 0;
};

