// A frame of 50,000 small textured, fogged triangles in 20 state runs at 1024 x 768, drawn by a
// rendering context on the machine's OpenGL (llvmpipe headless), against a minimal hand-written
// GL program that draws the same vertices in the same states into the same target: their frame
// times give the context's overhead. Also the CPU time per triangle of the submission alone.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "HeadlessDisplay.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "NullDevice.h"
#include "PlainGlProgram.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/GlContext.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoGpu.h"
#include "platform/video/VideoSurface.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kTriangles = 50000, kRuns = 20, kTexture = 64;
// Four opaque and alpha-tested states of textured, fogged drawing: modulated bilinear,
// modulated keyed, plain bilinear, plain keyed.
constexpr int kStates[4] = {37, 39, 33, 35};
struct RunSetup {
  bool modulate, alphaTest, linear;
};
constexpr RunSetup kRunSetups[4] = {{true, false, true}, {true, true, false}, {false, false, true}, {false, true, false}};

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct World {
  World() : window(OpenHeadlessDisplay(device, kWidth, kHeight)) {
    // Bilinear, as the hand-written program filters: no anisotropy from the player's options.
    gPlayerOptions.TextureOption = 0;
    SetupRenderTarget(device, target, kWidth, kHeight);
    MakeCheckerTexture(device, texture, kTexture);
    MakeTriangles();
  }
  void MakeTriangles() {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> x(0, kWidth - 12), y(0, kHeight - 12), depth(100, 20000), unit(0, 1);
    vertices.resize(static_cast<size_t>(kTriangles) * 3);
    for (int t = 0; t < kTriangles; ++t) {
      const float x0 = x(random), y0 = y(random), d = depth(random);
      const float corner[3][2] = {{0, 0}, {11, 1}, {2, 10}};
      for (int k = 0; k < 3; ++k) {
        ContextQLR::VertexRecord& v = vertices[static_cast<size_t>(t * 3 + k)];
        v = ContextQLR::VertexRecord{x0 + corner[k][0], y0 + corner[k][1], d, 0, unit(random), unit(random), unit(random),
                                     1, corner[k][0] / 11, corner[k][1] / 10, d * 0.001f,
                                     static_cast<uint32_t>(unit(random) * 255) << 24 | 0xFFFFFF};
      }
    }
    for (const auto& v : vertices) pointers.push_back(&v);
  }

  DisplayDevice device;
  HeadlessWindow window;
  ImageBuffer target;
  TextureHandle texture;
  std::vector<ContextQLR::VertexRecord> vertices;
  std::vector<const ContextQLR::VertexRecord*> pointers;
};

World& TheWorld() {
  static World world;
  return world;
}

void Finish(World& world) {
  platform::video::GlContext::Scope scope(*world.device.Context()->DirectDraw()->Gl());
  glFinish();
}

void DrawWithContext(World& world, ContextQLR& context) {
  context.StartFrame();
  context.Clear(1);
  constexpr int perRun = kTriangles / kRuns;
  for (int run = 0; run < kRuns; ++run) {
    context.RestoreState(kStates[run % 4]);
    context.SelectTexture(&world.texture);
    for (int t = run * perRun; t < (run + 1) * perRun; ++t) {
      context.DrawVertexList(platform::video::Primitive::triangleList, 6, 3, &world.pointers[static_cast<size_t>(t) * 3]);
    }
  }
  context.FinishFrame();
}

void BM_ContextFrame(benchmark::State& state) {
  World& world = TheWorld();
  ContextQLR context;
  context.Setup(&world.target, world.device.Context());
  context.SetScissorRect(0, 0, kWidth, kHeight);
  context.SetState(14, 0xFF806040);
  double cpu = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    DrawWithContext(world, context);
    cpu += ThreadSeconds() - start;
    Finish(world);
  }
  state.counters["cpu_ns_per_triangle"] = cpu * 1e9 / static_cast<double>(state.iterations()) / kTriangles;
  state.counters["draws"] = static_cast<double>(context.DrawCalls()) / static_cast<double>(state.iterations() + 1);
  context.Cleanup();
}
BENCHMARK(BM_ContextFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SubmitOnly(benchmark::State& state) {
  World& world = TheWorld();
  NullDevice device(kWidth, kHeight);
  ContextQLR context;
  context.SetDevice(&device);
  context.Setup(&world.target, world.device.Context());
  context.SetScissorRect(0, 0, kWidth, kHeight);
  for (auto _ : state) DrawWithContext(world, context);
  state.counters["ns_per_triangle"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTriangles,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  context.Cleanup();
}
BENCHMARK(BM_SubmitOnly)->Unit(benchmark::kMillisecond);

// The same vertices converted once into the device's format (what the context writes for each of
// the renderers' vertices), uploaded each frame and drawn in twenty calls by a program written for
// exactly these states.
std::vector<ContextQLR::TLVertex> DeviceVertices(const World& world) {
  std::vector<ContextQLR::TLVertex> converted;
  const float far = 5000.0f;
  for (const auto& v : world.vertices) {
    converted.push_back(DeviceVertexOf(v, far));
  }
  return converted;
}

void BM_HandWrittenFrame(benchmark::State& state) {
  World& world = TheWorld();
  PlainGlProgram program(world.device.Context()->DirectDraw()->Gl(), DeviceVertices(world), kWidth, kHeight);
  std::vector<PlainGlProgram::Run> runs;
  constexpr int perRun = kTriangles / kRuns;
  for (int run = 0; run < kRuns; ++run) {
    const RunSetup& setup = kRunSetups[run % 4];
    runs.push_back({run * perRun * 3, perRun * 3, setup.modulate, setup.alphaTest, setup.linear});
  }
  for (auto _ : state) program.Frame(world.target, world.texture, runs, 0.25f, 0.375f, 0.5f);
}
BENCHMARK(BM_HandWrittenFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
