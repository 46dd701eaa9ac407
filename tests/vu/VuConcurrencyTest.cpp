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
    mutatorDone.store(true);
  });

  std::thread walker([&] {
    std::mt19937 random(4);
    int walks = 0;
    while (!mutatorDone.load() || walks < 50) {
      int seen = 0;
      {
        VuDatabaseIterator all;
        for (VuEntity* e = all.GetFirst(); e != nullptr; e = all.GetNext()) seen += e->Id().num != 0;
      }
      {
        VuListIterator walk(&list);
        for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) seen += e->Id().num != 0;
      }
      {
        VuGridIterator near(&grid, random() % 100000, random() % 100000, 20000.0f);
        for (VuEntity* e = near.GetFirst(); e != nullptr; e = near.GetNext()) seen += e->Id().num != 0;
      }
      for (int i = 0; i < 20; ++i) {
        const uint32_t number = VU_FIRST_ENTITY_ID + random() % (lastNumber.load() - VU_FIRST_ENTITY_ID + 1);
        // A bare look-up, as most callers make it; then one whose result is used, referenced
        // before anyone may remove and collect it.
        seen += vuDatabase->Find(VU_ID{number, kLocalAddress}) != nullptr;
        seen += list.Find(VU_ID{number, kLocalAddress}) != nullptr;
        VuScopedReference held;
        {
          VuScopedLock lock;
          held.Reset(vuDatabase->Find(VU_ID{number, kLocalAddress}));
        }
        if (held.Get() != nullptr) seen += held.Get()->Id().num == number;
      }
      EXPECT_GE(seen, 0);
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
  EXPECT_EQ(list.Count(), vuDatabase->Count());
  EXPECT_EQ(grid.Count(), vuDatabase->Count());
  list.Unregister();
  grid.Unregister();
}

}  // namespace
