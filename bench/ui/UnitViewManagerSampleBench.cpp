// The unit view manager's pass with nothing changed over the sample theater (its objectives,
// squadrons and ground units), every view wanted, against a plain walk of the same entity list
// doing one look-up per entity in a table of the same kind; goal within 4x of the plain walk.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSample.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "ui/resources/C_Hash.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/core/VuHashTable.h"

namespace {

constexpr uint32_t kAllViews = C_UnitViewEntry::kFlightListView | C_UnitViewEntry::kMapIconView |
                               C_UnitViewEntry::kAirTaskingView | C_UnitViewEntry::kOrderOfBattleView;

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
  C_UnitViewManager manager;
  manager.SetWantedViews(kAllViews);
  manager.SetViewingTeam(1);
  manager.Refresh();
  for (auto _ : state) manager.Refresh();
  state.counters["entries"] = static_cast<double>(manager.EntryCount());
}
BENCHMARK(BM_SampleUnitViewRefresh)->Unit(benchmark::kMicrosecond);

void BM_SamplePlainEntityWalk(benchmark::State& state) {
  if (!Loaded()) {
    state.SkipWithError("the sample did not load");
    return;
  }
  C_Hash table;
  table.Setup(C_UnitViewManager::kBuckets);
  static int marker = 0;
  ForEachCampEntityInHash(AllCampList, [&](CampBaseClass* entity) { table.Add(entity->GetCampID(), &marker); });
  for (auto _ : state) {
    int found = 0;
    ForEachCampEntityInHash(AllCampList, [&](CampBaseClass* entity) {
      if (!entity->IsDead() && table.Find(entity->GetCampID()) != nullptr) ++found;
    });
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SamplePlainEntityWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
