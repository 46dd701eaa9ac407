#pragma once
// A device that draws nothing and records every triangle the context hands it, as device
// vertices: the benchmarks give them to the plain OpenGL program (PlainGlProgram.h).
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "HeadlessDisplay.h"
#include "NullDevice.h"
#include "PlainGlProgram.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/otw/RenderOTW.h"

class CapturingDevice : public NullDevice {
 public:
  using NullDevice::NullDevice;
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

 private:
  void Triangles(uint32_t type, const platform::video::VertexBuffer& buffer, const std::vector<uint32_t>& at) {
    const auto vertex = [&](uint32_t i) {
      ContextQLR::TLVertex v{};
      std::memcpy(&v, buffer.Data() + static_cast<size_t>(i) * sizeof v, sizeof v);
      return v;
    };
    namespace P = platform::video::Primitive;
    for (size_t k = 2; k < at.size(); ++k) {
      if (type == P::triangleList && k % 3 != 2) continue;
      const uint32_t a = type == P::triangleFan ? at[0] : at[k - 2];
      for (const uint32_t i : {a, at[k - 1], at[k]}) vertices.push_back(vertex(i));
    }
  }
};


// `draw`(renderer) with a renderer of its own on `device`, set up on the target and the viewpoint
// with the field of view.
template <class Draw>
void DrawOnDevice(platform::video::RenderDevice& device, ImageBuffer& target, RViewPoint& view, float fov, Draw draw) {
  RenderOTW renderer;
  renderer.Context().SetDevice(&device);
  renderer.Setup(&target, &view);
  renderer.SetFOV(fov);
  draw(renderer);
  renderer.Cleanup();
}

// The triangles of one frame that `draw`(renderer) draws.
template <class Draw>
std::vector<ContextQLR::TLVertex> CaptureFrame(ImageBuffer& target, RViewPoint& view, float fov, int width, int height,
                                               Draw draw) {
  CapturingDevice capture(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  DrawOnDevice(capture, target, view, fov, draw);
  return std::move(capture.vertices);
}

// The plain program drawing those triangles in one run with a checker texture, each iteration
// of the benchmark: the floor the renderers' own work and state changes are measured against.
inline void DrawCapturedFrames(benchmark::State& state, DisplayDevice& device, ImageBuffer& target,
                               std::vector<ContextQLR::TLVertex> vertices, int width, int height, bool linear) {
  TextureHandle texture;
  MakeCheckerTexture(device, texture, 64);
  const int count = static_cast<int>(vertices.size());
  PlainGlProgram program(device.Context()->DirectDraw()->Gl(), std::move(vertices), width, height);
  const std::vector<PlainGlProgram::Run> runs = {{0, count, true, false, linear}};
  for (auto _ : state) program.Frame(target, texture, runs, 0.7f, 0.75f, 0.8f);
  state.counters["triangles"] = count / 3;
}
