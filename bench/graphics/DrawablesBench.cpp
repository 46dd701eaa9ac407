// The model drawables at 1024 x 768 on the machine's OpenGL (llvmpipe headless): one display list
// of 500 DrawableBSP (the sample fighter and the two buildings, labels off) drawn per frame,
// against the plain OpenGL program drawing the same triangles, captured from the context in the
// same run on the same context (goal: within 2 times). And a feature group taking 200 objects of
// its display list in through the list's range update and sort, against plain ranges, the inside
// test and std::sort over the same objects (goal: within 3 times); both pause the clock between
// frames alike. And, to show what the drawables add, the same 500 models handed to the object
// library straight, and the list drawn through a device that draws nothing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CapturingDevice.h"
#include "SampleTheaterView.h"
#include "graphics/device/Texture.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/StateStack.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TMap.h"
#include "platform/video/GlContext.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kModels = 500, kAdopted = 200;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr int kModelIds[3] = {101, 331, 351};  // fighter, building, warehouse

// The sample library and terrain, a renderer, and 500 models on a grid ahead of the camera.
struct Scene : SampleTheaterView {
  Scene() : SampleTheaterView(kWidth, kHeight, 58 * 3280.0 + 1640.0, 20 * 3280.0 + 1640.0, -700.0, [](const std::string& objects) { ObjectParent::SetupLibrary((objects + "/RudazEre").c_str()); }) {
    const float pitch = -10.0f * kDegree, cp = std::cos(pitch), sp = std::sin(pitch);
    const float m[3][3] = {{cp, 0.0f, sp}, {0.0f, 1.0f, 0.0f}, {-sp, 0.0f, cp}};  // north, looking down a little
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) rotation[i][j] = m[i][j];
    }
    for (int i = 0; i < kModels; ++i) {
      const int column = i % 25, row = i / 25;
      const float heading = 0.37f * static_cast<float>(i);
      const float c = std::cos(heading), s = std::sin(heading);
      const float rows[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
      const Tpoint at{static_cast<float>(camera[0] + 600.0 + 160.0 * row),
                      static_cast<float>(camera[1] + 140.0 * (column - 12)), -200.0f - 40.0f * (i % 3 == 0)};
      models.push_back(std::make_unique<DrawableBSP>(kModelIds[i % 3], at, Pmatrix::FromRows(rows), 1.0f));
      list.InsertObject(models.back().get());
    }
  }
  // The list drawn as the renderer draws a layer: ranges, sort, then far to near.
  void DrawList(RenderOTW& r) {
    r.StartFrame();
    r.ClearFrame(1 | 2);
    r.SetCamera(camera, rotation);
    const Tpoint viewer{static_cast<float>(camera[0]), static_cast<float>(camera[1]), static_cast<float>(camera[2])};
    list.UpdateMetrics3D(&viewer);
    list.SortByRange();
    list.ResetCursor();
    list.DrawBeyond(-1.0f, 2, &r);
    r.FinishFrame();
  }

  float rotation[3][3] = {};
  std::vector<std::unique_ptr<DrawableBSP>> models;
  DrawableList list;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_DrawableListOf500Models(benchmark::State& state) {
  Scene& scene = TheScene();
  DrawableBSP::drawLabels = false;
  TimeFramesOnGpu(state, scene.device, [&scene] { scene.DrawList(scene.renderer); });
  state.counters["models"] = kModels;
}
BENCHMARK(BM_DrawableListOf500Models)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same models handed to the object library straight, without the drawables: what the
// drawables' own work (haze, scaling, the shadow record, labels off) adds to the library's.
void BM_ObjectLibraryDirect500(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    RenderOTW& r = scene.renderer;
    r.StartFrame();
    r.ClearFrame(1 | 2);
    r.SetCamera(scene.camera, scene.rotation);
    for (const auto& m : scene.models) {
      TheStateStack.DrawObject(&m->instance, m->orientation, Dpoint{m->positionX, m->positionY, m->positionZ}, m->scale);
    }
    r.FinishFrame();
    platform::video::GlContext::Scope scope(*scene.device.Context()->DirectDraw()->Gl());
    glFinish();
  }
}
BENCHMARK(BM_ObjectLibraryDirect500)->UseRealTime()->Unit(benchmark::kMillisecond);

// The list through a device that draws nothing: the CPU's share of the frame.
void BM_DrawableListSubmitOnly(benchmark::State& state) {
  Scene& scene = TheScene();
  NullDevice device(kWidth, kHeight);
  DrawOnDevice(device, scene.target, scene.view, 60.0f * kDegree, [&](RenderOTW& renderer) {
    for (auto _ : state) scene.DrawList(renderer);
  });
}
BENCHMARK(BM_DrawableListSubmitOnly)->Unit(benchmark::kMillisecond);

// The triangles of that frame, captured once, drawn by the plain program in one run.
void BM_DrawableListPlainGlReference(benchmark::State& state) {
  Scene& scene = TheScene();
  CapturedFrame frame = CaptureFrame(scene.target, scene.view, 60.0f * kDegree, kWidth, kHeight,
                                     scene.renderer.Context().Device(), [&scene](RenderOTW& renderer) { scene.DrawList(renderer); });
  DrawCapturedFrames(state, scene.device, scene.target, std::move(frame), kWidth, kHeight);
}
BENCHMARK(BM_DrawableListPlainGlReference)->UseRealTime()->Unit(benchmark::kMillisecond);

// A drawable standing somewhere, drawing nothing.
class Standing : public DrawableObject {
 public:
  Standing() : DrawableObject(1.0f) { radius = 10.0f; }
  void Draw(RenderOTW*, int) override {}
  using DrawableObject::Draw;
};

// 200 objects standing inside the group's footprint, in range order in the group's display list,
// with the group at the list's head as a newly inserted one is.
struct Adoption {
  Adoption() : group(1.0f), objects(kAdopted) {
    flat.SetPosition(0.0, 0.0, 0.0);
    flat.radius = 1000.0f;
    group.InsertFlatObject(&flat);
    for (int i = 0; i < kAdopted; ++i) {
      objects[static_cast<size_t>(i)].SetPosition(7.0 * (i % 20) - 70.0, 9.0 * (i / 20) - 45.0, 0.0);
      list.InsertObject(&objects[static_cast<size_t>(i)]);
    }
    Reset();
  }
  // The objects handed back (the group taken out of the list and put in again at its head) and
  // the list sorted again.
  void Reset() {
    if (group.ParentList() == &list) list.RemoveObject(&group);
    list.UpdateMetricsLayered(0, &viewer, nullptr);
    list.SortByRange();
    list.InsertObject(&group);
  }
  const Tpoint viewer{-8000.0f, 300.0f, -500.0f};
  DrawableList list;
  DrawableFeatureGroup group;
  Standing flat;
  std::vector<Standing> objects;
};

// One range update and sort of the list, in which the group takes all 200.
void BM_FeatureGroupAdopting200(benchmark::State& state) {
  Adoption a;
  int adopted = 0;
  for (auto _ : state) {
    a.list.UpdateMetricsLayered(0, &a.viewer, nullptr);
    a.list.SortByRange();
    state.PauseTiming();
    adopted = 0;
    for (const DrawableObject* o = a.group.AdoptedList().Head(); o != nullptr; o = o->Next()) ++adopted;
    a.Reset();
    state.ResumeTiming();
  }
  state.counters["adopted"] = adopted;
}
BENCHMARK(BM_FeatureGroupAdopting200);

// The same: box ranges of the 201 objects, the inside test of the 200 and std::sort of the
// ranges, by hand.
void BM_FeatureGroupPlainReference(benchmark::State& state) {
  Adoption a;
  std::vector<float> ranges(kAdopted + 1);
  std::vector<int> inside(kAdopted);
  const float area = a.group.AreaRadiusSquared();
  for (auto _ : state) {
    for (int i = 0; i < kAdopted; ++i) {
      const Standing& o = a.objects[static_cast<size_t>(i)];
      const float d = std::fmax(std::fabs(a.viewer.x - o.X()), std::fabs(a.viewer.y - o.Y()));
      ranges[static_cast<size_t>(i)] = d > o.radius ? d - o.radius : 0.0f;
      const float dx = o.X() - a.group.X(), dy = o.Y() - a.group.Y();
      inside[static_cast<size_t>(i)] = dx * dx + dy * dy - o.radius < area;
    }
    ranges[kAdopted] = std::fmax(std::fabs(a.viewer.x - a.group.X()), std::fabs(a.viewer.y - a.group.Y()));
    std::sort(ranges.begin(), ranges.end(), std::greater<>());
    benchmark::DoNotOptimize(ranges.data());
    benchmark::DoNotOptimize(inside.data());
    state.PauseTiming();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FeatureGroupPlainReference);

}  // namespace
