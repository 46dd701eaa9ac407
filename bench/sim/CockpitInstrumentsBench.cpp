// The sample forward panel's instruments at 1024 x 768: the ADI's rotated ball (software blit)
// and the dials' needles, each against a plain unrotated Compose of the ball's rectangle from the
// template in the same run (the goal: within three times). The dials are drawn by the renderer:
// the full drawing pass holds its frame's start and finish, which the empty frame shows alone,
// and the open-frame entry shows what the dials themselves cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchCockpit.h"
#include "sim/cockpit/instruments/CPAdi.h"
#include "sim/cockpit/instruments/CPDial.h"
#include "sim/cockpit/instruments/CPLogDial.h"

namespace {

// The cockpit with its ADI and dials found, the ball turned and the needles set once.
struct Cockpit : BenchCockpit {
  Cockpit() {
    for (const auto& object : manager->Objects()) {
      if (auto* a = dynamic_cast<CPAdi*>(object.get())) adi = a;
      if (dynamic_cast<CPDial*>(object.get()) != nullptr || dynamic_cast<CPLogDial*>(object.get()) != nullptr) {
        dials.push_back(object.get());
      }
    }
    adi->UpdateAttitude(0.17f, 0.35f, CockpitVehicleState{}, false);
    for (CPObject* dial : dials) dial->Exec(nullptr);
  }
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
  state.counters["sourceWidth"] = c.adi->BallSource().Width();
  state.counters["destWidth"] = c.adi->destRect.right - c.adi->destRect.left;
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

// The dials' own drawing: the frame stays open over the loop, so the renderer's per-frame start
// and finish (the empty frame below) do not hide it; their triangles still reach the device as
// the batch fills and when the frame finishes.
void BM_DialsDrawnInAnOpenFrame(benchmark::State& state) {
  Cockpit& c = TheCockpit();
  c.renderer.StartFrame();
  c.renderer.SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  for (auto _ : state) {
    for (CPObject* dial : c.dials) dial->DisplayDraw();
    benchmark::ClobberMemory();
  }
  c.renderer.FinishFrame();
  state.counters["dials"] = static_cast<double>(c.dials.size());
}
BENCHMARK(BM_DialsDrawnInAnOpenFrame)->Unit(benchmark::kMicrosecond);

// The renderer's frame alone: what the drawing pass costs before any dial draws.
void BM_EmptyDrawingFrame(benchmark::State& state) {
  Cockpit& c = TheCockpit();
  for (auto _ : state) {
    c.renderer.StartFrame();
    c.renderer.SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
    c.renderer.FinishFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EmptyDrawingFrame)->Unit(benchmark::kMicrosecond);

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
