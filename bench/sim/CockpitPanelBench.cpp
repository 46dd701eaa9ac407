// One display frame of the sample 2D cockpit's forward panel at 1024 x 768 (CockpitManager::Exec,
// DisplayBlit, DisplayDraw) against a plain memcpy of as many pixels as the panel's surfaces
// cover, in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchCockpit.h"

namespace {

// The cockpit and the pixels its forward panel's surfaces cover.
struct Cockpit : BenchCockpit {
  Cockpit() {
    for (const CPPanel::SurfaceEntry& s : manager->GetActivePanel()->surfaces) {
      if (s.surface != nullptr) pixels += static_cast<size_t>(s.surface->Width()) * s.surface->Height();
    }
  }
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
