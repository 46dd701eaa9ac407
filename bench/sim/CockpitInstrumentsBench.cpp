// The sample forward panel's instruments at 1024 x 768: the ADI's rotated ball (software blit)
// and the dials' needles (the drawing pass), each against a plain unrotated Compose of the ball's
// rectangle from the template in the same run (the goal: within three times).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../graphics/HeadlessDisplay.h"
#include "graphics/render/Render2D.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/instruments/CPAdi.h"
#include "sim/cockpit/instruments/CPDial.h"
#include "sim/cockpit/instruments/CPLogDial.h"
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
    manager->SetActivePanel(1100);
    manager->ActivatePendingPanel();
    for (const auto& object : manager->Objects()) {
      if (auto* a = dynamic_cast<CPAdi*>(object.get())) adi = a;
      if (dynamic_cast<CPDial*>(object.get()) != nullptr || dynamic_cast<CPLogDial*>(object.get()) != nullptr) {
        dials.push_back(object.get());
      }
    }
    adi->UpdateAttitude(0.17f, 0.35f, CockpitVehicleState{}, false);
    for (CPObject* dial : dials) dial->Exec(nullptr);
  }
  ~Cockpit() {
    manager.reset();
    renderer.Cleanup();
    display.Cleanup();
    ResExit();
  }
  Cockpit(const Cockpit&) = delete;
  Cockpit& operator=(const Cockpit&) = delete;

  DisplayDevice device;
  HeadlessWindow window;
  ImageBuffer display;
  Render2D renderer;
  std::unique_ptr<CockpitManager> manager;
  CPAdi* adi = nullptr;
  std::vector<CPObject*> dials;
};

Cockpit& TheCockpit() {
  static Cockpit cockpit;
  return cockpit;
}

void BM_AdiRotatedBall(benchmark::State& state) {
  Cockpit& c = TheCockpit();
  for (auto _ : state) {
    c.adi->DisplayBlit();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AdiRotatedBall)->Unit(benchmark::kMicrosecond);

void BM_DialsDrawingPass(benchmark::State& state) {
  Cockpit& c = TheCockpit();
  for (auto _ : state) {
    c.renderer.StartFrame();
    c.renderer.SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
    for (CPObject* dial : c.dials) dial->DisplayDraw();
    c.renderer.FinishFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DialsDrawingPass)->Unit(benchmark::kMicrosecond);

void BM_PlainComposeOfTheBallsRectangle(benchmark::State& state) {
  Cockpit& c = TheCockpit();
  const platform::Rect dest{c.adi->destRect.left, c.adi->destRect.top, c.adi->destRect.right, c.adi->destRect.bottom};
  for (auto _ : state) {
    c.display.Compose(c.adi->templateImage, c.adi->BallSource(), dest);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainComposeOfTheBallsRectangle)->Unit(benchmark::kMicrosecond);

}  // namespace
