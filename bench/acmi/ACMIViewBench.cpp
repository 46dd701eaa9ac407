// One frame of the tape viewer's view (the tape's step and the camera, then the scene drawn) on
// the headless display for a tape of 100 aircraft over the sample terrain, against the
// out-the-window renderer drawing the same camera and models on a viewpoint of its own without a
// tape, in the same run. The goal: the view within 1.5 times the plain renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "GameClassTable.h"
#include "SampleTheaterView.h"
#include "TapeBuilder.h"
#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/objects/ObjectParent.h"
#include "platform/video/GlContext.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kEntities = 100, kFighter = 101;
constexpr float kLength = 120.0f, kSpeed = 100.0f, kPitch = -0.17f;
constexpr float kRange = 20.0f * 3279.98f;

// Entity i's place at time 0, on a grid ahead of the camera (entity 0 is the camera object).
Tpoint Place(const double camera[3], int i) {
  if (i == 0) return Tpoint{static_cast<float>(camera[0]), static_cast<float>(camera[1]), static_cast<float>(camera[2])};
  const int column = i % 10, row = i / 10;
  return Tpoint{static_cast<float>(camera[0] + 800.0 + 200.0 * row), static_cast<float>(camera[1] + 180.0 * (column - 5)),
                -250.0f - 40.0f * static_cast<float>(i % 3)};
}

struct Scene : SampleTheaterView {
  Scene()
      : SampleTheaterView(kWidth, kHeight, 58 * 3280.0 + 1640.0, 20 * 3280.0 + 1640.0, -700.0,
                          [](const std::string& objects) { ObjectParent::SetupLibrary((objects + "/RudazEre").c_str()); }) {
    // The tape's renderer reads the cockpit fonts from the art folder.
    ResAddPath((data + "/Art").c_str(), true);
    ResSetDirectory(data.c_str());
    std::filesystem::current_path(data);
    gamelayer::BuildClassTable();
    for (uint16_t& visual : gClassTables.entries[gamelayer::aircraft].visType) visual = kFighter;
    RegisterEntityLibraryHooks();
    InitVU();
    folder = std::filesystem::temp_directory_path() / ("calix-view-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    gFolders.acmibin = folder.string();
    acmitest::TapeBuilder tape;
    for (int i = 0; i < kEntities; ++i) {
      acmitest::TapeEntity e;
      e.uid = i, e.type = gamelayer::aircraft + 100, e.flags = kTapeAircraft;
      const Tpoint at = Place(camera, i);
      for (float t = 0.0f; t <= kLength; t += 1.0f) {
        // The camera object holds its place, so both frames see the same viewpoint and terrain.
        const float speed = i == 0 ? 0.0f : kSpeed;
        e.positions.push_back({t, at.x + speed * t, at.y, at.z, 0.0f, i == 0 ? kPitch : 0.0f, 0.0f});
      }
      tape.entities.push_back(e);
    }
    tape.Write((folder / "bench.vhs").string());
    // The plain renderer's models: the same aircraft where the tape has them at its start.
    float m[3][3];
    BuildRotationMatrix(0.0f, 0.0f, 0.0f, m);
    for (int i = 1; i < kEntities; ++i) {
      models.push_back(std::make_unique<DrawableBSP>(kFighter, Place(camera, i), m, 1.0f));
      view.InsertObject(models.back().get());
    }
    // The camera of the cockpit mode on entity 0: its place and attitude, as columns.
    float rows[3][3];
    BuildRotationMatrix(0.0f, kPitch, 0.0f, rows);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) rotation[i][j] = rows[j][i];
    }
    gPlayerOptions.ViewDistance = kRange / (0.75f * 3279.98f);
    gPlayerOptions.TerrainLevelBias = 0;
    // The options file's defaults for what the view takes from the player's options.
    gPlayerOptions.ObjectDetail = 2.0f;
    gPlayerOptions.TextureLevel = 4;
    gPlayerOptions.TextureOption = 1;
  }
  ~Scene() {
    for (auto& model : models) {
      if (model->InDisplayList()) view.RemoveObject(model.get());
    }
    std::filesystem::remove_all(folder);
  }
  void Finish() {
    platform::video::GlContext::Scope scope(*device.Context()->DirectDraw()->Gl());
    glFinish();
  }

  std::filesystem::path folder;
  std::vector<std::unique_ptr<DrawableBSP>> models;
  float rotation[3][3] = {};
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_ACMIViewFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  ACMIView view;
  const int area[4] = {0, 0, kWidth, kHeight};
  view.Setup(&scene.target, area);
  if (view.InitACMIFile("bench.vhs", false) == 0 || view.Renderer() == nullptr) {
    state.SkipWithError("the tape or the renderer did not set up");
    return;
  }
  view.Renderer()->SetFOV(60.0f * std::numbers::pi_v<float> / 180.0f);
  view.SetCameraMode(ACMIView::kCockpit);
  // Argument 0: without the aircraft's name labels, which the plain renderer does not draw.
  ACMIView::SetLabels(state.range(0) != 0);
  view.Tape()->Play();
  for (auto _ : state) {
    view.Update();
    TheLoader.WaitForIdle();
    view.Draw();
    scene.Finish();
    if (view.Tape()->Now() >= kLength - 1.0f) view.Tape()->SeekFraction(0.0f);
  }
  state.counters["entities"] = kEntities;
  ACMIView::SetLabels(true);
}

void BM_PlainRendererFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  const double none[3] = {0, 0, 0};
  for (auto _ : state) {
    scene.view.Update(scene.camera[0], scene.camera[1], scene.camera[2]);
    TheLoader.WaitForIdle();
    scene.renderer.StartFrame();
    scene.renderer.Context().StartAlphaBatch();
    scene.renderer.DrawScene(none, scene.rotation);
    scene.renderer.Context().FlushAlphaBatch();
    scene.renderer.DrawFogOverlay();
    scene.renderer.FinishFrame();
    scene.Finish();
  }
  state.counters["entities"] = kEntities;
}

}  // namespace

BENCHMARK(BM_ACMIViewFrame)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRendererFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
