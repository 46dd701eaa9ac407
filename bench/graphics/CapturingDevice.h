#pragma once
// A device that draws nothing and records every triangle the context hands it, as device
// vertices in runs of their states: the benchmarks give them to the plain OpenGL program
// (PlainGlProgram.h), which replays the same draws.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "HeadlessDisplay.h"
#include "NullDevice.h"
#include "PlainGlProgram.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/otw/RenderOTW.h"

// Records every triangle the context hands the device, as device vertices, in runs of the states
// the plain program can draw them with: the bound texture, its filter, modulation by the vertex
// colour, and alpha (test or blend). States and state blocks go to the display's own device (the
// context's blocks were made there), which is asked what holds at each draw.
class CapturingDevice : public NullDevice {
 public:
  CapturingDevice(uint32_t width, uint32_t height, platform::video::RenderDevice* states)
      : NullDevice(width, height), states_(states) {}

  Result SetRenderState(uint32_t state, uint32_t value) override { return states_->SetRenderState(state, value); }
  uint32_t GetRenderState(uint32_t state) const override { return states_->GetRenderState(state); }
  Result SetTextureStageState(int stage, uint32_t state, uint32_t value) override {
    return states_->SetTextureStageState(stage, state, value);
  }
  uint32_t GetTextureStageState(int stage, uint32_t state) const override {
    return states_->GetTextureStageState(stage, state);
  }
  Result SetTexture(int stage, std::shared_ptr<platform::video::Surface> texture) override {
    if (stage == 0) {
      if (texture != nullptr && std::find(textures.begin(), textures.end(), texture) == textures.end()) {
        textures.push_back(texture);
      }
      texture_ = texture.get();
    }
    return Result::ok;
  }
  Result BeginStateBlock() override { return states_->BeginStateBlock(); }
  Result EndStateBlock(uint32_t* handle) override { return states_->EndStateBlock(handle); }
  Result ApplyStateBlock(uint32_t handle) override { return states_->ApplyStateBlock(handle); }
  Result DeleteStateBlock(uint32_t handle) override { return states_->DeleteStateBlock(handle); }
  Result DrawPrimitiveVB(uint32_t type, const platform::video::VertexBuffer& buffer, uint32_t first,
                         uint32_t count) override {
    std::vector<uint32_t> indices(count);
    for (uint32_t i = 0; i < count; ++i) indices[i] = first + i;
    Triangles(type, buffer, indices);
    return Result::ok;
  }
  Result DrawIndexedPrimitiveVB(uint32_t type, const platform::video::VertexBuffer& buffer, uint32_t first,
                                uint32_t, const uint16_t* list, uint32_t count) override {
    std::vector<uint32_t> indices(count);
    for (uint32_t i = 0; i < count; ++i) indices[i] = first + list[i];
    Triangles(type, buffer, indices);
    return Result::ok;
  }

  std::vector<ContextQLR::TLVertex> vertices;
  std::vector<PlainGlProgram::Run> runs;
  std::vector<std::shared_ptr<platform::video::Surface>> textures;  // every texture a run names

 private:
  // The run the next triangles belong to: the last one when the states are the same.
  void Extend(int added) {
    namespace V = platform::video;
    const auto stage = [this](uint32_t state) { return states_->GetTextureStageState(0, state); };
    const auto render = [this](uint32_t state) { return states_->GetRenderState(state); };
    const uint32_t op = stage(V::StageState::colorOp);
    const uint32_t selected = stage(op == V::TextureOp::selectArg2 ? V::StageState::colorArg2 : V::StageState::colorArg1);
    // Drawn with the vertex colour alone: the white texel, modulated.
    const bool untextured = texture_ == nullptr || op == V::TextureOp::disable ||
                            ((op == V::TextureOp::selectArg1 || op == V::TextureOp::selectArg2) &&
                             (selected & V::TextureArg::selectMask) == V::TextureArg::diffuse);
    PlainGlProgram::Run run{static_cast<int>(vertices.size()) - added, added, untextured || op == V::TextureOp::modulate,
                            render(V::RenderState::alphaTestEnable) != 0 || render(V::RenderState::alphaBlendEnable) != 0,
                            stage(V::StageState::magFilter) != V::MagFilter::point, untextured ? nullptr : texture_};
    if (!runs.empty()) {
      PlainGlProgram::Run& last = runs.back();
      if (last.modulate == run.modulate && last.alphaTest == run.alphaTest && last.linear == run.linear &&
          last.texture == run.texture && last.first + last.count == run.first) {
        last.count += added;
        return;
      }
    }
    runs.push_back(run);
  }
  void Triangles(uint32_t type, const platform::video::VertexBuffer& buffer, const std::vector<uint32_t>& at) {
    const auto vertex = [&](uint32_t i) {
      ContextQLR::TLVertex v{};
      std::memcpy(&v, buffer.Data() + static_cast<size_t>(i) * sizeof v, sizeof v);
      return v;
    };
    namespace P = platform::video::Primitive;
    const size_t before = vertices.size();
    for (size_t k = 2; k < at.size(); ++k) {
      if (type == P::triangleList && k % 3 != 2) continue;
      const uint32_t a = type == P::triangleFan ? at[0] : at[k - 2];
      for (const uint32_t i : {a, at[k - 1], at[k]}) vertices.push_back(vertex(i));
    }
    if (vertices.size() > before) Extend(static_cast<int>(vertices.size() - before));
  }

  platform::video::RenderDevice* states_;
  platform::video::Surface* texture_ = nullptr;
};

// `draw`(renderer) with a renderer of its own (of the kind asked for) on `device`, set up on the
// target and the viewpoint with the field of view.
template <class Renderer = RenderOTW, class Draw>
void DrawOnDevice(platform::video::RenderDevice& device, ImageBuffer& target, RViewPoint& view, float fov, Draw draw) {
  Renderer renderer;
  renderer.Context().SetDevice(&device);
  renderer.Setup(&target, &view);
  renderer.SetFOV(fov);
  draw(renderer);
  renderer.Cleanup();
}

// Each iteration draws a frame with `draw` and waits until the GPU has finished it.
template <class Draw>
void TimeFramesOnGpu(benchmark::State& state, DisplayDevice& device, Draw draw) {
  for (auto _ : state) {
    draw();
    platform::video::GlContext::Scope scope(*device.Context()->DirectDraw()->Gl());
    glFinish();
  }
}

// One frame's triangles, in runs of their states, and the textures the runs name.
struct CapturedFrame {
  std::vector<ContextQLR::TLVertex> vertices;
  std::vector<PlainGlProgram::Run> runs;
  std::vector<std::shared_ptr<platform::video::Surface>> textures;
};

// The frame that `draw`(renderer) draws; the context's states and state blocks go to `states`,
// the display's own device.
template <class Renderer = RenderOTW, class Draw>
CapturedFrame CaptureFrame(ImageBuffer& target, RViewPoint& view, float fov, int width, int height,
                           platform::video::RenderDevice* states, Draw draw) {
  CapturingDevice capture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), states);
  DrawOnDevice<Renderer>(capture, target, view, fov, draw);
  return CapturedFrame{std::move(capture.vertices), std::move(capture.runs), std::move(capture.textures)};
}

// The plain program replaying the frame, each iteration of the benchmark: the same triangles in
// the same order, each run with the texture, filter, modulation and alpha the frame drew it with
// (an untextured run samples a white texel); the floor the renderers' own work and state changes
// are measured against.
inline void DrawCapturedFrames(benchmark::State& state, DisplayDevice& device, ImageBuffer& target, CapturedFrame frame,
                               int width, int height) {
  TextureHandle white;
  MakeWhiteTexture(device, white);
  const int count = static_cast<int>(frame.vertices.size());
  PlainGlProgram program(device.Context()->DirectDraw()->Gl(), std::move(frame.vertices), width, height);
  for (auto _ : state) program.Frame(target, white, frame.runs, 0.7f, 0.75f, 0.8f);
  state.counters["triangles"] = count / 3;
  state.counters["runs"] = static_cast<double>(frame.runs.size());
  state.counters["textures"] = static_cast<double>(frame.textures.size());
}
