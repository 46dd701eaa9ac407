// The unit view manager's pass with nothing changed over the sample theater (its objectives,
// squadrons and ground units), every view wanted, against a plain walk of the same entity list
// doing one look-up per entity in a table of the same kind; goal within 4x of the plain walk.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSample.h"
#include "UnitViewPasses.h"
#include "campaign/Campaign.h"
#include "vortlib/entities/GameTypes.h"

namespace {

// The sample's first save loaded once.
bool Loaded() {
  static const bool loaded = [] {
    static const std::string folder = FreshBenchFolder("calix_unit_view_manager_bench");
    BenchSample(folder);
    return TheCampaign.LoadScenarioData(GameType::campaign, "Save0") == 1;
  }();
  return loaded;
}

void BM_SampleUnitViewRefresh(benchmark::State& state) {
  if (!Loaded()) {
    state.SkipWithError("the sample did not load");
    return;
  }
  unitviewbench::RefreshUnchanged(state);
}
BENCHMARK(BM_SampleUnitViewRefresh)->Unit(benchmark::kMicrosecond);

void BM_SamplePlainEntityWalk(benchmark::State& state) {
  if (!Loaded()) {
    state.SkipWithError("the sample did not load");
    return;
  }
  unitviewbench::PlainEntityWalk(state);
}
BENCHMARK(BM_SamplePlainEntityWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
