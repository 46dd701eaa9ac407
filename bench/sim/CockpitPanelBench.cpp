// One display frame of the sample 2D cockpit's forward panel at 1024 x 768 (CockpitManager::Exec,
// DisplayBlit, DisplayDraw) against a plain memcpy of as many pixels as the panel's surfaces
// cover, in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../graphics/HeadlessDisplay.h"
#include "graphics/render/Render2D.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Cockpit {
  Cockpit() : window(OpenHeadlessDisplay(device, kWidth, kHeight)) {
    const std::string data = CALIX_SAMPLE_DATA;
    ResInit(nullptr);
    ResCreatePath(data.c_str(), false);
    ResAddPath((data + "/Art").c_str(), true);
    ResSetDirectory(data.c_str());
    gCockpitTypes = {{kWidth, kHeight, "Default", "V16A50", 1}};
    SetupRenderTarget(device, display, kWidth, kHeight);
    renderer.Setup(&display);
    manager = std::make_unique<CockpitManager>(&display, 0, 1, 1.0f, 0, 0);
    manager->SetRenderer(&renderer);
    manager->SetOwnship(reinterpret_cast<SimVehicleClass*>(&ownship));  // the plain objects never read it
    manager->SetActivePanel(1100);
    manager->ActivatePendingPanel();
    for (const CPPanel::SurfaceEntry& s : manager->GetActivePanel()->surfaces) {
      if (s.surface != nullptr) pixels += static_cast<size_t>(s.surface->Width()) * s.surface->Height();
    }
  }
  ~Cockpit() {
    manager.reset();
    renderer.Cleanup();
    display.Cleanup();
    device.Cleanup();
    ResExit();
  }
  Cockpit(const Cockpit&) = delete;
  Cockpit& operator=(const Cockpit&) = delete;

  DisplayDevice device;
  std::unique_ptr<platform::Window> window;
  ImageBuffer display;
  Render2D renderer;
  std::unique_ptr<CockpitManager> manager;
  int ownship = 0;
  size_t pixels = 0;
};

Cockpit& TheCockpit() {
  static Cockpit cockpit;
  return cockpit;
}

void BM_ForwardPanelFrame(benchmark::State& state) {
  Cockpit& c = TheCockpit();
  for (auto _ : state) {
    c.manager->Exec();
    c.manager->DisplayBlit();
    c.manager->DisplayDraw();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.pixels * 4));
}
BENCHMARK(BM_ForwardPanelFrame)->Unit(benchmark::kMicrosecond);


void BM_MemcpyOfThePanelsPixels(benchmark::State& state) {
  const size_t bytes = TheCockpit().pixels * 4;
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyOfThePanelsPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
