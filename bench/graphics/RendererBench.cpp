// A textured, Gouraud-shaded, fogged grid of 20,000 triangles at 1024 x 768 on the machine's
// OpenGL (llvmpipe headless): the 3D renderer transforms its 101 x 101 corners and draws its
// 10,000 squares with DrawSquare each frame, against a minimal OpenGL 3.3 program drawing the same
// triangles in one vertex buffer with one shader (same texture, colours and fog). Frames per
// second of both, and the renderer's textured text in glyphs per second beside them. An MFD-like
// page of 400 lines and 60 texts drawn onto a tilted 3D panel, against the plain program drawing
// the same lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessDisplay.h"
#include "NullDevice.h"
#include "PlainGlProgram.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/device/Texture.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/PanelDisplay3D.h"
#include "graphics/render/Render3D.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kCells = 100, kCorners = kCells + 1, kTexture = 64;
constexpr int kTexturedFoggedGouraud = 44;
constexpr uint32_t kFogColour = 0xFF806040u;  // 0xAABBGGRR: red 0.25, green 0.375, blue 0.5

struct Grid {
  Grid() : window(OpenHeadlessDisplay(device, kWidth, kHeight)) {
    gPlayerOptions.TextureOption = 0;  // bilinear, as the plain program filters
    SetupRenderTarget(device, target, kWidth, kHeight);
    MakeCheckerTexture(device, texture, kTexture);
    renderer.Setup(&target);
    MakeCorners();
  }
  // A slanted sheet filling 95 % of the view at 800 to 1200 ft, its colours, texture coordinates
  // and fog by position.
  void MakeCorners() {
    const float tanH = std::tan(renderer.HalfFovH()), tanV = std::tan(renderer.HalfFovV());
    for (int j = 0; j < kCorners; ++j) {
      for (int i = 0; i < kCorners; ++i) {
        const float s = 2.0f * static_cast<float>(i) / kCells - 1.0f, t = 2.0f * static_cast<float>(j) / kCells - 1.0f;
        const double depth = 800.0 + 200.0 * (s + 1.0);
        world.push_back({depth, 0.95 * s * depth * tanH, 0.95 * t * depth * tanV});
        ClipVertex v{};
        v.r = 0.5f + 0.5f * s;
        v.g = 0.5f + 0.5f * t;
        v.b = 0.75f;
        v.a = 1.0f;
        v.u = static_cast<float>(i) / 12.5f;
        v.v = static_cast<float>(j) / 12.5f;
        v.specular = static_cast<uint32_t>(255.0f - 120.0f * (s + 1.0f)) << 24 | 0xFFFFFFu;
        looks.push_back(v);
      }
    }
    corners.resize(looks.size());
  }
  void Transform(const Render3D& with) {
    for (size_t k = 0; k < world.size(); ++k) {
      ClipVertex& v = corners[k];
      v = looks[k];
      const double p[3] = {world[k][0], world[k][1], world[k][2]};
      with.TransformPoint(p, &v);
    }
  }
  ClipVertex* Corner(int i, int j) { return &corners[static_cast<size_t>(j * kCorners + i)]; }
  void Draw(Render3D& with) {
    with.StartFrame();
    with.ClearFrame(1 | 4);
    ContextQLR& context = with.Context();
    context.SetState(14, kFogColour);
    context.RestoreState(kTexturedFoggedGouraud);
    context.SelectTexture(&texture);
    Transform(with);
    for (int j = 0; j < kCells; ++j) {
      for (int i = 0; i < kCells; ++i) {
        with.DrawSquare(Corner(i, j), Corner(i + 1, j), Corner(i + 1, j + 1), Corner(i, j + 1), Render3D::kCullNone);
      }
    }
    with.FinishFrame();
  }
  // What the context hands the device for the squares' two triangles each.
  std::vector<ContextQLR::TLVertex> DeviceVertices() {
    Transform(renderer);
    const float far = g_fZBufferFarDistance;
    std::vector<ContextQLR::TLVertex> out;
    for (int j = 0; j < kCells; ++j) {
      for (int i = 0; i < kCells; ++i) {
        const ClipVertex* quad[4] = {Corner(i, j), Corner(i + 1, j), Corner(i + 1, j + 1), Corner(i, j + 1)};
        for (const int k : {0, 1, 2, 0, 2, 3}) out.push_back(DeviceVertexOf(*quad[k], far));
      }
    }
    return out;
  }
  void Finish() {
    platform::video::GlContext::Scope scope(*device.Context()->DirectDraw()->Gl());
    glFinish();
  }

  DisplayDevice device;
  HeadlessWindow window;
  ImageBuffer target;
  TextureHandle texture;
  Render3D renderer;
  std::vector<std::array<double, 3>> world;
  std::vector<ClipVertex> looks, corners;
};

Grid& TheGrid() {
  static Grid grid;
  return grid;
}

void BM_Render3DGrid(benchmark::State& state) {
  Grid& grid = TheGrid();
  const uint64_t calls = grid.renderer.Context().DrawCalls();
  for (auto _ : state) {
    grid.Draw(grid.renderer);
    grid.Finish();
  }
  state.counters["draws"] = static_cast<double>(grid.renderer.Context().DrawCalls() - calls) /
                            static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["dropped"] = static_cast<double>(grid.renderer.DroppedPolygons());
}
BENCHMARK(BM_Render3DGrid)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same frame through a device that draws nothing: the CPU share of the transforms, the
// squares and the context.
void BM_Render3DGridSubmitOnly(benchmark::State& state) {
  Grid& grid = TheGrid();
  NullDevice device(kWidth, kHeight);
  Render3D renderer;
  renderer.Context().SetDevice(&device);
  renderer.Setup(&grid.target);
  for (auto _ : state) grid.Draw(renderer);
  renderer.Cleanup();
}
BENCHMARK(BM_Render3DGridSubmitOnly)->Unit(benchmark::kMillisecond);

void BM_PlainGlGrid(benchmark::State& state) {
  Grid& grid = TheGrid();
  PlainGlProgram program(grid.device.Context()->DirectDraw()->Gl(), grid.DeviceVertices(), kWidth, kHeight);
  const std::vector<PlainGlProgram::Run> runs = {{0, kCells * kCells * 6, true, false, true}};
  for (auto _ : state) program.Frame(grid.target, grid.texture, runs, 0.25f, 0.375f, 0.5f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainGlGrid)->UseRealTime()->Unit(benchmark::kMillisecond);

// Lines of 64 glyphs of the 8 x 6 font over the whole screen, a frame at a time.
void BM_ScreenText(benchmark::State& state) {
  Grid& grid = TheGrid();
  const std::string data = CALIX_SAMPLE_DATA;
  ResInit(nullptr);
  ResCreatePath(data.c_str(), false);
  ResAddPath((data + "/Art").c_str(), true);
  ResSetDirectory(data.c_str());
  Texture::SetupForDevice(grid.device.Context(), "textures");
  LoadDefaultFonts();
  Render2D& text = grid.renderer;
  text.SetFont(1);
  const std::string line = "HDG 270 ALT 12500 SPD 450 FUEL 7800 MACH 0.85 G 1.2 RNG 24 BRG 1";
  constexpr int kLines = 90;
  for (auto _ : state) {
    text.StartFrame();
    text.ClearFrame(1);
    text.SetColor(0xFF40FF40u);
    for (int row = 0; row < kLines; ++row) text.ScreenText(8, static_cast<float>(4 + row * 8), line.c_str());
    text.FinishFrame();
    grid.Finish();
  }
  state.counters["glyphs_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kLines * static_cast<double>(line.size()), benchmark::Counter::kIsRate);
  ReleaseFonts();
  Texture::CleanupForDevice();
  ResExit();
}
BENCHMARK(BM_ScreenText)->UseRealTime()->Unit(benchmark::kMillisecond);

// The sample installation's fonts, for the benches that draw text.
struct Fonts {
  explicit Fonts(Grid& grid) {
    const std::string data = CALIX_SAMPLE_DATA;
    ResInit(nullptr);
    ResCreatePath(data.c_str(), false);
    ResAddPath((data + "/Art").c_str(), true);
    ResSetDirectory(data.c_str());
    Texture::SetupForDevice(grid.device.Context(), "textures");
    LoadDefaultFonts();
  }
  ~Fonts() {
    ReleaseFonts();
    Texture::CleanupForDevice();
    ResExit();
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
};

constexpr int kPageLines = 400, kPageTexts = 60;

// 400 lines (a compass rose of spokes, rings of chords, a grid) and 60 labels of a page.
void DrawPage(Display2D& page, bool texts) {
  page.SetColor(0xFF00FF00u);
  for (int i = 0; i < kPageLines; ++i) {
    const float a = static_cast<float>(i) * 0.0157f * std::numbers::pi_v<float>;
    const float r0 = 0.2f + 0.002f * static_cast<float>(i % 50), r1 = r0 + 0.5f;
    page.Line(r0 * std::cos(a), r0 * std::sin(a), r1 * std::cos(a), r1 * std::sin(a));
  }
  if (!texts) return;
  for (int i = 0; i < kPageTexts; ++i) {
    const float x = -0.9f + 0.3f * static_cast<float>(i % 6), y = 0.9f - 0.18f * static_cast<float>(i / 6);
    page.TextTopLeft(x, y, i % 3 == 0 ? "HSD" : "12.5", i % 7 == 0 ? 1 : 0);
  }
}

const float kTiltedPanel[3][3] = {{9, -3, -1.0f}, {11, 0.4641f, -1.0f}, {8.4f, -3, 1.0f}};

void BM_PanelDisplay3DPage(benchmark::State& state) {
  Grid& grid = TheGrid();
  const Fonts fonts(grid);
  Render3D& target = grid.renderer;
  target.SetFont(1);
  PanelDisplay3D panel;
  panel.Setup(&target);
  panel.SetPanelCorners(kTiltedPanel);
  for (auto _ : state) {
    target.StartFrame();
    target.ClearFrame(1 | 4);
    DrawPage(panel, state.range(0) != 0);
    target.FinishFrame();
    grid.Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Argument 0: the lines alone, as the plain program draws them.
BENCHMARK(BM_PanelDisplay3DPage)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps the pixel lines a panel hands its renderer, as device vertices.
class LineCapture : public Render3D {
 public:
  void PixelLine(float px0, float py0, float px1, float py1, float, float) override {
    for (const auto& [x, y] : {std::pair{px0, py0}, std::pair{px1, py1}}) {
      ContextQLR::TLVertex v{};
      v.x = x, v.y = y, v.z = 0.0f, v.rhw = 1.0f;
      v.diffuse = 0xFF00FF00u;
      v.specular = 0xFFFFFFFFu;
      vertices.push_back(v);
    }
  }
  std::vector<ContextQLR::TLVertex> vertices;
};

void BM_PlainGlPanelLines(benchmark::State& state) {
  Grid& grid = TheGrid();
  NullDevice device(kWidth, kHeight);
  LineCapture capture;
  capture.Context().SetDevice(&device);
  capture.Setup(&grid.target);
  PanelDisplay3D panel;
  panel.Setup(&capture);
  panel.SetPanelCorners(kTiltedPanel);
  DrawPage(panel, false);
  const int count = static_cast<int>(capture.vertices.size());
  PlainGlProgram program(grid.device.Context()->DirectDraw()->Gl(), capture.vertices, kWidth, kHeight);
  capture.Cleanup();
  std::vector<PlainGlProgram::Run> runs = {{0, count, true, false, true}};
  runs[0].lines = true;
  for (auto _ : state) program.Frame(grid.target, grid.texture, runs, 0.0f, 0.0f, 0.0f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["lines"] = count / 2;
}
BENCHMARK(BM_PlainGlPanelLines)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
