// Database removals as the registered collections see them: whatever reads a collection after a
// removal (look-ups, counts, walks, radius queries, another thread) finds the entity gone, and
// each collection's filter is asked at the moment of the removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "VuTestLibrary.h"
#include "vu/core/VuTreeIterator.h"

namespace {

// An entity whose removal callback clears its `kept` mark, as a game entity's callback may
// change what a filter looks at.
class KeptEntity : public VuEntity {
 public:
  KeptEntity() : VuEntity(kPlainType) {}
  int RemovalCallback() override {
    kept = false;
    return 1;
  }
  bool kept = true;
};

// Takes kept entities only; the removal test asks the same.
class KeptFilter : public VuFilter {
 public:
  int Compare(VuEntity*, VuEntity*) override { return 0; }
  bool Test(VuEntity* entity) override { return static_cast<KeptEntity*>(entity)->kept; }
  bool RemoveTest(VuEntity* entity) override { return Test(entity); }
  VuFilter* Copy() override { return new KeptFilter(*this); }
};

class KeptGridFilter : public TestGridFilter {
 public:
  KeptGridFilter() : TestGridFilter(10.0f) {}
  bool Test(VuEntity* entity) override { return static_cast<KeptEntity*>(entity)->kept; }
  bool RemoveTest(VuEntity* entity) override { return Test(entity); }
  VuFilter* Copy() override { return new KeptGridFilter(*this); }
};

// Takes the entities of even number.
class EvenFilter : public VuFilter {
 public:
  int Compare(VuEntity*, VuEntity*) override { return 0; }
  bool Test(VuEntity* entity) override { return entity->Id().num % 2 == 0; }
  VuFilter* Copy() override { return new EvenFilter(*this); }
};

std::set<VuEntity*> HashWalk(VuHashTable* table) {
  std::set<VuEntity*> met;
  VuHashIterator walk(table);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) met.insert(e);
  return met;
}

std::set<VuEntity*> GridWalk(VuGridTree* grid) {
  std::set<VuEntity*> met;
  VuGridWalkIterator walk(grid);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) met.insert(e);
  return met;
}

std::set<VuEntity*> ListWalk(VuLinkedList* list) {
  std::set<VuEntity*> met;
  VuListIterator walk(list);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) met.insert(e);
  return met;
}

class VuDatabaseRemovalTest : public VuLibraryTest {};

TEST_F(VuDatabaseRemovalTest, EachFilterIsAskedWhenTheEntityIsRemoved) {
  KeptFilter filter;
  KeptGridFilter gridFilter;
  VuFilteredHashTable table("kept", &filter, 31);
  VuFilteredList list("kept", &filter);
  VuGridTree grid("kept", &gridFilter, 8, 500.0f, 500.0f, false);
  for (VuCollection* collection : std::initializer_list<VuCollection*>{&table, &list, &grid}) collection->Register();
  auto* entity = new KeptEntity;
  entity->SetPosition(100.0, 200.0, 0.0);
  ASSERT_EQ(vuDatabase->Insert(entity), 1);
  ASSERT_EQ(table.Count(), 1);
  ASSERT_EQ(list.Count(), 1);
  ASSERT_EQ(grid.Count(), 1);
  const VU_ID id = entity->Id();
  ASSERT_EQ(vuDatabase->Remove(entity), 1);
  // The callback cleared the mark the filters ask for after they let the entity go.
  EXPECT_FALSE(entity->kept);
  EXPECT_EQ(table.Find(id), nullptr);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(grid.Count(), 0);
  EXPECT_TRUE(HashWalk(&table).empty());
  EXPECT_TRUE(GridWalk(&grid).empty());
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(vuCollectionManager->ListKillQueueLength(), 0);
  for (VuCollection* collection : std::initializer_list<VuCollection*>{&table, &list, &grid}) collection->Unregister();
}

// Random insertions, removals (more at a time than a batch holds), re-insertions of removed
// entities, moves and garbage collections, every collection read after each step the way the
// program reads them, against a plain model.
TEST_F(VuDatabaseRemovalTest, RegisteredCollectionsFollowTheDatabaseThroughLongRandomRuns) {
  EvenFilter even;
  TestGridFilter gridFilter(10.0f);
  VuHashTable all("all", 7);
  VuFilteredHashTable evens("evens", &even, 13);
  VuGridTree grid("grid", &gridFilter, 8, 500.0f, 500.0f, false);
  VuFilteredList evenList("evens", &even);
  std::vector<VuCollection*> collections = {&all, &evens, &grid, &evenList};
  for (VuCollection* collection : collections) collection->Register();

  std::vector<VuEntity*> pool;  // each with a reference of the test's, so removed ones stay
  std::set<VuEntity*> live;
  uint32_t state = 777;
  auto next = [&state](uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  };
  auto evensOf = [](const std::set<VuEntity*>& entities) {
    std::set<VuEntity*> kept;
    for (VuEntity* e : entities) {
      if (e->Id().num % 2 == 0) kept.insert(e);
    }
    return kept;
  };
  for (int step = 0; step < 4000; ++step) {
    const uint32_t what = next(100);
    if (what < 30 || live.empty()) {
      auto* entity = new ProbeEntity(kPlainType);
      entity->SetPosition(next(1000), next(1000), 0.0);
      VuReferenceEntity(entity);
      pool.push_back(entity);
      ASSERT_EQ(vuDatabase->Insert(entity), 1);
      live.insert(entity);
    } else if (what < 75) {
      // A run of removals, sometimes longer than a batch.
      const uint32_t run = what < 72 ? 1 + next(4) : 40 + next(60);
      for (uint32_t i = 0; i < run && !live.empty(); ++i) {
        auto at = live.begin();
        std::advance(at, next(static_cast<uint32_t>(live.size())));
        VuEntity* entity = *at;
        ASSERT_EQ(vuDatabase->Remove(entity), 1);
        live.erase(at);
      }
    } else if (what < 85) {
      VuEntity* entity = pool[next(static_cast<uint32_t>(pool.size()))];
      if (live.count(entity) == 0) {
        ASSERT_EQ(vuDatabase->Insert(entity), 1);
        live.insert(entity);
      }
    } else if (what < 95) {
      if (VuEntity* entity = pool[next(static_cast<uint32_t>(pool.size()))]; live.count(entity) != 0) {
        entity->SetPosition(next(1000), next(1000), 0.0);
      }
    } else {
      vuCollectionManager->GarbageCollect();
    }
    // Reads of every kind, in a changing order, see exactly the live entities.
    const std::set<VuEntity*> liveEvens = evensOf(live);
    VuEntity* probe = pool[next(static_cast<uint32_t>(pool.size()))];
    const bool probeLive = live.count(probe) != 0;
    switch (step % 4) {
      case 0:
        ASSERT_EQ(all.Find(probe->Id()), probeLive ? probe : nullptr);
        ASSERT_EQ(evens.Count(), static_cast<int>(liveEvens.size()));
        break;
      case 1:
        ASSERT_EQ(grid.Find(probe), probeLive ? probe : nullptr);
        ASSERT_EQ(all.Count(), static_cast<int>(live.size()));
        break;
      case 2:
        ASSERT_EQ(HashWalk(&evens), liveEvens);
        ASSERT_EQ(grid.Count(), static_cast<int>(live.size()));
        break;
      default:
        ASSERT_EQ(GridWalk(&grid), live);
        ASSERT_EQ(evens.Find(probe->Id()), probeLive && probe->Id().num % 2 == 0 ? probe : nullptr);
        break;
    }
    if (step % 97 == 0) {
      ASSERT_EQ(HashWalk(&all), live);
      ASSERT_EQ(ListWalk(&evenList), liveEvens);
    }
  }
  for (VuCollection* collection : collections) collection->Unregister();
  for (VuEntity* entity : pool) {
    if (live.count(entity) != 0) vuDatabase->Remove(entity);
  }
  vuCollectionManager->GarbageCollect();
  for (VuEntity* entity : pool) VuDeReferenceEntity(entity);
}

// A collection that leaves (unregistered, or destroyed) right after a removal has let the entity
// go first; nothing of it is left to the garbage collection.
TEST_F(VuDatabaseRemovalTest, ACollectionThatLeavesAfterARemovalHasLetTheEntityGo) {
  TestGridFilter gridFilter(10.0f);
  VuHashTable table("t", 31);
  table.Register();
  auto grid = std::make_unique<VuGridTree>("g", &gridFilter, 8, 500.0f, 500.0f, false);
  grid->Register();
  VuEntity* entity = Insert();
  VuEntity* other = Insert();
  ASSERT_EQ(table.Count(), 2);
  ASSERT_EQ(vuDatabase->Remove(entity), 1);
  ASSERT_EQ(vuDatabase->Remove(other), 1);
  table.Unregister();
  EXPECT_EQ(table.Find(entity->Id()), nullptr);
  EXPECT_EQ(table.Count(), 0);
  grid.reset();  // destroyed with the removals just made
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(vuCollectionManager->ListKillQueueLength(), 0);
  EXPECT_EQ(vuCollectionManager->TreeKillQueueLength(), 0);
}

// Another thread's look-up (which takes no lock) after a removal does not find the entity.
TEST_F(VuDatabaseRemovalTest, AnotherThreadsLookUpAfterARemovalMissesTheEntity) {
  EvenFilter even;
  VuFilteredHashTable evens("evens", &even, 31);
  evens.Register();
  std::vector<VuEntity*> entities;
  while (entities.size() < 20) {
    VuEntity* entity = Insert();
    if (entity->Id().num % 2 == 0) entities.push_back(entity);
  }
  for (VuEntity* entity : entities) ASSERT_EQ(vuDatabase->Remove(entity), 1);
  int found = -1;
  std::thread reader([&] {
    found = 0;
    for (VuEntity* entity : entities) found += evens.Find(entity->Id()) != nullptr ? 1 : 0;
  });
  reader.join();
  EXPECT_EQ(found, 0);
  evens.Unregister();
}

}  // namespace
