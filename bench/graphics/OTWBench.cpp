// One out-the-window frame of the sample theater (calix-mkdata's, textured) at 1024 x 768 on the
// machine's OpenGL (llvmpipe headless): over the airbase looking east-north-east across the river
// valley towards the hills at clear noon. Milliseconds per frame, split by the terrain pass into
// ring planning, strip transforms and drawing (with the ground objects and the context's work),
// and the terrain squares drawn per frame; against it, the plain OpenGL program replaying the draws
// this frame hands the device, with their textures and sampling (captured once through a device
// that only records). BM_OTWSampleFrame's vs_plain is its time per frame over the plain program's
// (BM_OTWPlainGlReference, run first in the same process: the median of its repetitions).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <cstring>
#include <string>
#include <vector>

#include "CapturingDevice.h"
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
  HeadlessWindow window;
  ImageBuffer target;
  RViewPoint view;
  RenderOTW renderer;
  float rotation[3][3] = {};
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The plain program's seconds per frame, one a repetition of BM_OTWPlainGlReference (run first),
// for the frame's ratio to their median.
std::vector<double>& PlainSecondsPerFrame() {
  static std::vector<double> seconds;
  return seconds;
}

double PlainMedian() {
  std::vector<double> sorted = PlainSecondsPerFrame();
  if (sorted.empty()) return 0.0;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

// The same frame through a device that draws nothing: what the renderer, the terrain pass and
// the context cost on the CPU alone.
void BM_OTWSampleFrameSubmitOnly(benchmark::State& state) {
  Scene& scene = TheScene();
  NullDevice device(kWidth, kHeight);
  DrawOnDevice(device, scene.target, scene.view, 60.0f * kDegree, [&](RenderOTW& renderer) {
    for (auto _ : state) {
      renderer.StartFrame();
      renderer.ClearFrame(1 | 2);
      renderer.DrawScene(nullptr, scene.rotation);
      renderer.FinishFrame();
    }
  });
}
BENCHMARK(BM_OTWSampleFrameSubmitOnly)->Unit(benchmark::kMillisecond);

// The plain program replaying the frame's draws (CapturingDevice.h).
void BM_OTWPlainGlReference(benchmark::State& state) {
  Scene& scene = TheScene();
  CapturedFrame frame = CaptureFrame(scene.target, scene.view, 60.0f * kDegree, kWidth, kHeight,
                                     scene.renderer.Context().Device(), [&scene](RenderOTW& renderer) {
        renderer.StartFrame();
        renderer.ClearFrame(1 | 2);
        renderer.DrawScene(nullptr, scene.rotation);
        renderer.FinishFrame();
      });
  const auto start = std::chrono::steady_clock::now();
  DrawCapturedFrames(state, scene.device, scene.target, std::move(frame), kWidth, kHeight);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PlainSecondsPerFrame().push_back(seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}
BENCHMARK(BM_OTWPlainGlReference)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OTWSampleFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  double planning = 0.0, transforms = 0.0, drawing = 0.0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    scene.Frame();
    const RenderOTW::PassTimes& t = scene.renderer.LastPassTimes();
    planning += t.planning;
    transforms += t.transforms;
    drawing += t.drawing;
  }
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (const double plain = PlainMedian(); plain > 0.0) state.counters["vs_plain"] = seconds / n / plain;
  state.counters["planning_ms"] = 1000.0 * planning / n;
  state.counters["transforms_ms"] = 1000.0 * transforms / n;
  state.counters["drawing_ms"] = 1000.0 * drawing / n;
  state.counters["squares"] = static_cast<double>(scene.renderer.TerrainSquaresDrawn());
}
BENCHMARK(BM_OTWSampleFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
