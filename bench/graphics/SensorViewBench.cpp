// One sensor-view frame (the FLIR and targeting pod's green picture) of the sample theater
// (calix-mkdata's, textured) at 256 x 256 on the machine's OpenGL (llvmpipe headless): over the
// airbase looking east-north-east across the river valley, as the out-the-window benchmark
// looks. Against it, the plain OpenGL program replaying the triangles the same frame hands the
// device (captured once through a device that only records). BM_SensorViewFrame's vs_plain is
// its time per frame over the plain program's (BM_SensorViewPlainGlReference, run first in the
// same process: the median of its repetitions); the goal is 2 or less.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "CapturingDevice.h"
#include "HeadlessDisplay.h"
#include "NullDevice.h"
#include "PlainGlProgram.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/sensorviews/RenderSensorView.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TerrainTextures.h"
#include "platform/video/GlContext.h"
#include "platform/video/VideoGpu.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr int kWidth = 256, kHeight = 256;
// The display opens in a mode the device offers; the picture is drawn into a 256 x 256 target.
constexpr int kDisplayWidth = 640, kDisplayHeight = 480;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kFov = 60.0f * kDegree;

struct Scene {
  Scene() : window(OpenHeadlessDisplay(device, kDisplayWidth, kDisplayHeight)) {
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
    for (int i = 0; i < 2; ++i) {
      view.Update(x, y, z);
      TheLoader.WaitForIdle();
    }
    renderer.Setup(&target, &view);
    renderer.SetColor(0xFF00FF00u);
    renderer.SetFOV(kFov);
    const float yaw = 70.0f * kDegree, pitch = -6.0f * kDegree;
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const float m[3][3] = {{cp * cy, -sy, sp * cy}, {cp * sy, cy, sp * sy}, {-sp, 0.0f, cp}};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) rotation[i][j] = m[i][j];
    }
  }
  void Draw(RenderOTW& r) const {
    r.StartFrame();
    r.ClearFrame(1 | 2);
    r.DrawScene(nullptr, rotation);
    r.FinishFrame();
  }
  void Frame() {
    Draw(renderer);
    platform::video::GlContext::Scope scope(*device.Context()->DirectDraw()->Gl());
    glFinish();
  }

  DisplayDevice device;
  HeadlessWindow window;
  ImageBuffer target;
  RViewPoint view;
  RenderSensorView renderer;
  float rotation[3][3] = {};
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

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

void BM_SensorViewPlainGlReference(benchmark::State& state) {
  Scene& scene = TheScene();
  CapturedFrame frame = CaptureFrame<RenderSensorView>(scene.target, scene.view, kFov, kWidth, kHeight,
                                                       scene.renderer.Context().Device(),
                                                       [&scene](RenderOTW& renderer) { scene.Draw(renderer); });
  const auto start = std::chrono::steady_clock::now();
  DrawCapturedFrames(state, scene.device, scene.target, std::move(frame), kWidth, kHeight);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PlainSecondsPerFrame().push_back(seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}
BENCHMARK(BM_SensorViewPlainGlReference)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same frame through a device that draws nothing: the renderer's own work on the CPU.
void BM_SensorViewSubmitOnly(benchmark::State& state) {
  Scene& scene = TheScene();
  NullDevice device(kWidth, kHeight);
  DrawOnDevice<RenderSensorView>(device, scene.target, scene.view, kFov, [&](RenderOTW& renderer) {
    for (auto _ : state) scene.Draw(renderer);
  });
}
BENCHMARK(BM_SensorViewSubmitOnly)->Unit(benchmark::kMillisecond);

void BM_SensorViewFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) scene.Frame();
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (const double plain = PlainMedian(); plain > 0.0) state.counters["vs_plain"] = seconds / n / plain;
  state.counters["squares"] = static_cast<double>(scene.renderer.TerrainSquaresDrawn());
}
BENCHMARK(BM_SensorViewFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
