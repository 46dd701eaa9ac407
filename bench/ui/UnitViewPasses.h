#pragma once
// The two loops the unit view benchmarks time over whatever campaign world is loaded: the
// manager's pass with nothing changed and every view wanted, and the plain walk of the same
// entity list making one look-up per entity in a table of the same kind.
#include <benchmark/benchmark.h>

#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "ui/resources/C_Hash.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "vu/core/VuHashTable.h"

namespace unitviewbench {

inline constexpr uint32_t kAllViews = C_UnitViewEntry::kFlightListView | C_UnitViewEntry::kMapIconView |
                                      C_UnitViewEntry::kAirTaskingView | C_UnitViewEntry::kOrderOfBattleView;

inline void RefreshUnchanged(benchmark::State& state) {
  C_UnitViewManager manager;
  manager.SetWantedViews(kAllViews);
  manager.SetViewingTeam(1);
  manager.Refresh();
  for (auto _ : state) manager.Refresh();
  state.counters["entries"] = static_cast<double>(manager.EntryCount());
}

inline void PlainEntityWalk(benchmark::State& state) {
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

}  // namespace unitviewbench
