// The menus' periodic refresh of the comms lists (RefreshCommsLists, every menu tick while online)
// with 50 games and 200 sessions in a database of 10,000 entities, against a bare walk of the same
// database in the same run: the refresh looks at the game entities only, so it should stay within a
// small factor of the walk.
#include <benchmark/benchmark.h>

#include "../vu/VuBenchLibrary.h"
#include "GameEntityFixture.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kGames = 50;
constexpr int kSessions = 200;
constexpr int kEntities = 10000;

// The database of the benchmark: games of the three listed types, sessions spread over them, and
// plain entities for the rest.
class CommsDatabase {
 public:
  CommsDatabase() : library_(10529) {
    VuxSetClassEntryHook(GameTestClassEntry);
    auto* local = new BenchSession(0x0A000001);
    vuLocalSessionEntity = local;
    vuDatabase->SilentInsert(local);
    const int types[] = {GameType::dogfight, GameType::tacticalEngagement, GameType::campaign};
    std::vector<VuGameEntity*> games;
    for (int i = 0; i < kGames; ++i) {
      auto* game = new VortanGameEntity(0, "bench");
      game->SetGameType(types[i % 3]);
      vuDatabase->SilentInsert(game);
      games.push_back(game);
    }
    for (int i = 0; i < kSessions; ++i) {
      auto* session = new BenchSession(0x0B000000u + static_cast<uint32_t>(i));
      vuDatabase->SilentInsert(session);
      session->EnterGameQuietly(games[static_cast<size_t>(i % kGames)]);
    }
    const int rest = kEntities - kGames - kSessions - 1;
    for (VuEntity* entity : library_.MakeEntities(rest, 7)) vuDatabase->SilentInsert(entity);
    comms_.CommsUp(1);
    gCommsMgr = &comms_;
  }
  ~CommsDatabase() {
    gCommsMgr = nullptr;
    vuLocalSessionEntity = nullptr;
    VuxSetClassEntryHook(nullptr);
  }

 private:
  BenchLibrary library_;
  UIComms comms_;
};

void RefreshCommsListsOnline(benchmark::State& state) {
  CommsDatabase database;
  for (auto _ : state) RefreshCommsLists();
}
BENCHMARK(RefreshCommsListsOnline)->Unit(benchmark::kMicrosecond);

void BareDatabaseWalk(benchmark::State& state) {
  CommsDatabase database;
  for (auto _ : state) {
    int count = 0;
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) ++count;
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BareDatabaseWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
