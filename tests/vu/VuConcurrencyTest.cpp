// One thread walks the database, a list and a grid while another inserts, moves and removes
// entities and a third collects the garbage. Built with -DCALIX_TSAN=ON this shows the walks and
// look-ups free of data races; in every build it shows them free of use after free.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "VuTestLibrary.h"

namespace {

class VuConcurrencyTest : public VuLibraryTest {};

TEST_F(VuConcurrencyTest, WalksAndLookUpsRaceWithInsertsRemovalsAndCollection) {
  VuLinkedList list("list");
  list.Register();
  TestGridFilter filter(100.0f);
  VuGridTree grid("grid", &filter, 20, 50000.0f, 50000.0f, false);
  grid.Register();

  constexpr int kRounds = 1500;
  std::atomic<bool> mutatorDone{false};
  std::atomic<bool> walkerDone{false};
  std::atomic<uint32_t> lastNumber{VU_FIRST_ENTITY_ID};
  const int before = vuDatabase->Count();
  size_t liveAtEnd = 0;
  int foundTotal = 0;

  std::thread mutator([&] {
    std::mt19937 random(3);
    std::vector<VuEntity*> live;
    for (int round = 0; round < kRounds; ++round) {
      auto* entity = new VuEntity(kPlainType);
      entity->SetPosition(random() % 100000, random() % 100000, 0.0);
      vuDatabase->Insert(entity);
      lastNumber.store(entity->Id().num);
      live.push_back(entity);
      if (live.size() > 40) {
        const size_t pick = random() % live.size();
        live[pick]->SetPosition(random() % 100000, random() % 100000, 0.0);
        vuDatabase->Remove(live[pick]);
        live.erase(live.begin() + static_cast<long>(pick));
      }
    }
    liveAtEnd = live.size();
    mutatorDone.store(true);
  });

  std::thread walker([&] {
    std::mt19937 random(4);
    int walks = 0;
    while (!mutatorDone.load() || walks < 50) {
      // Whatever a walk or a look-up hands out is a whole entity: its id is a real one, and the
      // entity a held reference names is the one asked for.
      int broken = 0, found = 0;
      {
        VuDatabaseIterator all;
        for (VuEntity* e = all.GetFirst(); e != nullptr; e = all.GetNext()) broken += e->Id().num == 0;
      }
      {
        VuListIterator walk(&list);
        for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) broken += e->Id().num == 0;
      }
      {
        VuGridIterator near(&grid, random() % 100000, random() % 100000, 20000.0f);
        for (VuEntity* e = near.GetFirst(); e != nullptr; e = near.GetNext()) broken += e->Id().num == 0;
      }
      for (int i = 0; i < 20; ++i) {
        const uint32_t number = VU_FIRST_ENTITY_ID + random() % (lastNumber.load() - VU_FIRST_ENTITY_ID + 1);
        // A bare look-up, as most callers make it; then one whose result is used, referenced
        // before anyone may remove and collect it.
        if (VuEntity* bare = vuDatabase->Find(VU_ID{number, kLocalAddress}); bare != nullptr) {
          broken += bare->Id().num != number;
        }
        if (VuEntity* listed = list.Find(VU_ID{number, kLocalAddress}); listed != nullptr) {
          broken += listed->Id().num != number;
        }
        VuScopedReference held;
        {
          VuScopedLock lock;
          held.Reset(vuDatabase->Find(VU_ID{number, kLocalAddress}));
        }
        if (held.Get() != nullptr) {
          ++found;
          broken += held.Get()->Id().num != number;
        }
      }
      EXPECT_EQ(broken, 0) << "walk " << walks;
      foundTotal += found;
      ++walks;
    }
    walkerDone.store(true);
  });

  while (!mutatorDone.load() || !walkerDone.load()) {
    vuCollectionManager->GarbageCollect();
    std::this_thread::yield();
  }
  mutator.join();
  walker.join();
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(vuCollectionManager->ListKillQueueLength(), 0);
  // Every entity the mutator kept is in the database and in both collections, and no other.
  EXPECT_EQ(vuDatabase->Count(), before + static_cast<int>(liveAtEnd));
  // The look-ups found live entities along the way (the numbers asked for stay in the live range).
  EXPECT_GT(foundTotal, 0);
  EXPECT_EQ(list.Count(), vuDatabase->Count());
  EXPECT_EQ(grid.Count(), vuDatabase->Count());
  list.Unregister();
  grid.Unregister();
}

}  // namespace
