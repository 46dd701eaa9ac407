// One out-the-window frame of the sample theater (calix-mkdata's, textured) at 1024 x 768 on the
// machine's OpenGL (llvmpipe headless): over the airbase looking east-north-east across the river
// valley towards the hills at clear noon. Milliseconds per frame, split by the terrain pass into
// ring planning, strip transforms and drawing (with the ground objects and the context's work),
// and the terrain squares drawn per frame; against it, the plain OpenGL program replaying the draws
// this frame hands the device, with their textures and sampling (captured once through a device
// that only records).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <cstring>
#include <string>
#include <vector>

#include "HeadlessDisplay.h"
#include "NullDevice.h"
#include "PlainGlProgram.h"
#include "graphics/device/Texture.h"
#include "platform/video/GlContext.h"
#include "platform/video/VideoGpu.h"
#include "platform/video/VideoSurface.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TerrainTextures.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

struct Scene {
  Scene() : window(OpenHeadlessDisplay(device, kWidth, kHeight)) {
    const std::string data = CALIX_SAMPLE_DATA;
    const std::string textures = data + "/terrdata/korea/texture", objects = data + "/terrdata/objects";
    ResInit(nullptr);
    ResCreatePath(textures.c_str(), false);
    ResAttach(textures.c_str(), (textures + "/Texture.zip").c_str(), false);
    ResAddPath(objects.c_str(), false);
    Texture::SetupForDevice(device.Context(), objects.c_str());
    TheTimeManager.Setup(2004, 135);
    if (gTerrainTextures.Setup(device.Context(), textures.c_str()) != 1) std::abort();
    if (gFarTextures.Setup(device.Context(), (textures + "/").c_str()) != 1) std::abort();
    if (TheMap.Setup((data + "/terrdata/korea/terrain").c_str()) != 5) std::abort();
    SetupRenderTarget(device, target, kWidth, kHeight);
    const double x = 58 * 3280.0 + 1640.0, y = 20 * 3280.0 + 1640.0, z = -1800.0;
    view.Setup(60.0f * 3279.98f, 0, 4, 0.0f, true);
    view.Update(x, y, z);
    TheLoader.WaitForIdle();
    view.Update(x, y, z);
    TheLoader.WaitForIdle();
    renderer.Setup(&target, &view);
    renderer.SetFOV(60.0f * kDegree);
    const float yaw = 70.0f * kDegree, pitch = -6.0f * kDegree;
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const float m[3][3] = {{cp * cy, -sy, sp * cy}, {cp * sy, cy, sp * sy}, {-sp, 0.0f, cp}};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) rotation[i][j] = m[i][j];
    }
  }
  void Frame() {
    renderer.StartFrame();
    renderer.ClearFrame(1 | 2);
    renderer.DrawScene(nullptr, rotation);
    renderer.FinishFrame();
    platform::video::GlContext::Scope scope(*device.Context()->DirectDraw()->Gl());
    glFinish();
  }

  DisplayDevice device;
  std::unique_ptr<platform::Window> window;
  ImageBuffer target;
  RViewPoint view;
  RenderOTW renderer;
  float rotation[3][3] = {};
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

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

// The same frame through a device that draws nothing: what the renderer, the terrain pass and
// the context cost on the CPU alone.
void BM_OTWSampleFrameSubmitOnly(benchmark::State& state) {
  Scene& scene = TheScene();
  NullDevice device(kWidth, kHeight);
  RenderOTW renderer;
  renderer.Context().SetDevice(&device);
  renderer.Setup(&scene.target, &scene.view);
  renderer.SetFOV(60.0f * kDegree);
  for (auto _ : state) {
    renderer.StartFrame();
    renderer.ClearFrame(1 | 2);
    renderer.DrawScene(nullptr, scene.rotation);
    renderer.FinishFrame();
  }
  renderer.Cleanup();
}
BENCHMARK(BM_OTWSampleFrameSubmitOnly)->Unit(benchmark::kMillisecond);

// The plain program replaying the frame's draws: the same triangles in the same order, each run
// with the texture, filter, modulation and alpha the frame drew it with (an untextured run samples
// a white texel); the floor that the renderer's own work and its state changes are measured
// against.
void BM_OTWPlainGlReference(benchmark::State& state) {
  Scene& scene = TheScene();
  CapturingDevice capture(kWidth, kHeight, scene.renderer.Context().Device());
  {
    RenderOTW renderer;
    renderer.Context().SetDevice(&capture);
    renderer.Setup(&scene.target, &scene.view);
    renderer.SetFOV(60.0f * kDegree);
    renderer.StartFrame();
    renderer.ClearFrame(1 | 2);
    renderer.DrawScene(nullptr, scene.rotation);
    renderer.FinishFrame();
    renderer.Cleanup();
  }
  TextureHandle white;
  MakeWhiteTexture(scene.device, white);
  const int count = static_cast<int>(capture.vertices.size());
  const std::vector<PlainGlProgram::Run> runs = std::move(capture.runs);
  const std::vector<std::shared_ptr<platform::video::Surface>> textures = std::move(capture.textures);
  PlainGlProgram program(scene.device.Context()->DirectDraw()->Gl(), std::move(capture.vertices), kWidth, kHeight);
  for (auto _ : state) program.Frame(scene.target, white, runs, 0.7f, 0.75f, 0.8f);
  state.counters["triangles"] = count / 3;
  state.counters["runs"] = static_cast<double>(runs.size());
  state.counters["textures"] = static_cast<double>(textures.size());
}
BENCHMARK(BM_OTWPlainGlReference)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OTWSampleFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  double planning = 0.0, transforms = 0.0, drawing = 0.0;
  for (auto _ : state) {
    scene.Frame();
    const RenderOTW::PassTimes& t = scene.renderer.LastPassTimes();
    planning += t.planning;
    transforms += t.transforms;
    drawing += t.drawing;
  }
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["planning_ms"] = 1000.0 * planning / n;
  state.counters["transforms_ms"] = 1000.0 * transforms / n;
  state.counters["drawing_ms"] = 1000.0 * drawing / n;
  state.counters["squares"] = static_cast<double>(scene.renderer.TerrainSquaresDrawn());
}
BENCHMARK(BM_OTWSampleFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
