#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "VuTestLibrary.h"

namespace {

// A theater of 100000 ft, one key per 50 ft (keys 0..2000), 100 rows of 20 keys.
constexpr float kHalf = 50000.0f;
constexpr float kScale = 50.0f;

class VuGridTreeTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    grid_ = std::make_unique<VuGridTree>("ProxList", &filter_, 100, kHalf, kHalf, false);
    grid_->Register();
  }
  void TearDown() override {
    grid_->Unregister();
    grid_.reset();
    VuLibraryTest::TearDown();
  }
  VuEntity* At(double x, double y) {
    auto* entity = new VuEntity(kPlainType);
    entity->SetPosition(x, y, 0.0);
    EXPECT_EQ(vuDatabase->Insert(entity), 1);
    return entity;
  }
  std::set<VuEntity*> Query(float x, float y, float radius) {
    std::set<VuEntity*> found;
    VuGridIterator it(grid_.get(), y, x, radius);
    for (VuEntity* e = it.GetFirst(); e != nullptr; e = it.GetNext()) {
      EXPECT_TRUE(found.insert(e).second) << "met twice";
    }
    return found;
  }

  TestGridFilter filter_{kScale};
  std::unique_ptr<VuGridTree> grid_;
};

TEST_F(VuGridTreeTest, KeysAndRows) {
  EXPECT_EQ(grid_->LowestKey(), 0u);
  EXPECT_EQ(grid_->HighestKey(), 2000u);
  EXPECT_EQ(grid_->KeysPerRow(), 20u);
  struct Case {
    VU_KEY key;
    int row;
  } const cases[] = {{0, 0}, {19, 0}, {20, 1}, {1999, 99}, {2000, 99}, {5000, 99}, {0xFFFFFFFF, 99}};
  for (const Case& c : cases) EXPECT_EQ(grid_->RowIndexFor(c.key), c.row) << c.key;
}

TEST_F(VuGridTreeTest, WrappingRowsFormATorus) {
  TestGridFilter filter(kScale);
  // Centre 60000 ft, half-size 50000 ft: keys 200..2200.
  VuGridTree torus("torus", &filter, 100, 60000.0f, kHalf, true);
  EXPECT_EQ(torus.LowestKey(), 200u);
  EXPECT_EQ(torus.RowIndexFor(200 - 20), 99);  // one row-width below the lowest: the last row
  EXPECT_EQ(torus.RowIndexFor(2200 + 5), 0);
  VuGridTree flat("flat", &filter, 100, 60000.0f, kHalf, false);
  EXPECT_EQ(flat.RowIndexFor(200 - 20), 0);  // without wrapping: the first row
  EXPECT_EQ(flat.RowIndexFor(2200 + 5), 99);
}

TEST_F(VuGridTreeTest, RadiusQueriesMatchABruteForceScan) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> where(0.0, 100000.0);
  std::vector<VuEntity*> entities;
  for (int i = 0; i < 2000; ++i) entities.push_back(At(where(random), where(random)));
  // A few share positions, and so keys and nodes.
  for (int i = 0; i < 50; ++i) entities.push_back(At(entities[i]->XPos(), entities[i]->YPos()));
  EXPECT_EQ(grid_->Count(), 2050);

  std::uniform_real_distribution<float> radius(0.0f, 9000.0f);
  for (int q = 0; q < 200; ++q) {
    const float x = static_cast<float>(where(random));
    const float y = static_cast<float>(where(random));
    const float r = q % 10 == 0 ? 0.0f : radius(random);
    std::set<VuEntity*> within;
    for (VuEntity* e : entities) {
      if (std::hypot(e->XPos() - x, e->YPos() - y) <= r) within.insert(e);
    }
    std::set<VuEntity*> found = Query(x, y, r);
    std::set<VuEntity*> foundWithin;
    for (VuEntity* e : found) {
      if (std::hypot(e->XPos() - x, e->YPos() - y) <= r) foundWithin.insert(e);
    }
    ASSERT_EQ(foundWithin, within) << "query " << q << " at " << x << "," << y << " r " << r;
    // The grid visits only nearby cells: nothing it yields lies far outside the square.
    for (VuEntity* e : found) {
      EXPECT_LE(std::fabs(e->XPos() - x), r + 2 * kScale + 1);
      EXPECT_LE(std::fabs(e->YPos() - y), r + 20 * kScale + 2 * kScale + 1);
    }
  }
}

TEST_F(VuGridTreeTest, AnEntityAtThePointIsFoundWithASmallOrZeroRadius) {
  VuEntity* entity = At(12345.0, 6789.0);
  At(30000.0, 30000.0);
  for (float radius : {0.0f, 1.0f, 5.0f}) {
    const std::set<VuEntity*> found = Query(12345.0f, 6789.0f, radius);
    EXPECT_EQ(found.count(entity), 1u) << radius;
    EXPECT_EQ(found.size(), 1u) << radius;
  }
}

TEST_F(VuGridTreeTest, QueriesFollowMoves) {
  std::mt19937 random(9);
  std::uniform_real_distribution<double> where(0.0, 100000.0);
  std::vector<VuEntity*> entities;
  for (int i = 0; i < 500; ++i) entities.push_back(At(where(random), where(random)));
  for (int round = 0; round < 5; ++round) {
    for (VuEntity* e : entities) {
      if (random() % 2 == 0) e->SetPosition(where(random), where(random), 0.0);
    }
    ASSERT_EQ(grid_->Count(), 500);
    for (int q = 0; q < 20; ++q) {
      const float x = static_cast<float>(where(random));
      const float y = static_cast<float>(where(random));
      const float r = 12000.0f;
      std::set<VuEntity*> found = Query(x, y, r);
      for (VuEntity* e : entities) {
        if (std::hypot(e->XPos() - x, e->YPos() - y) <= r) {
          ASSERT_EQ(found.count(e), 1u);
        }
      }
    }
  }
  EXPECT_EQ(vuCollectionManager->GarbageCollect() >= 0, true);
}

TEST_F(VuGridTreeTest, MoveThatChangesNoKeyLeavesTheEntityWhereItIs) {
  VuEntity* entity = At(1000.0, 1000.0);
  const VuRBNode* before = grid_->RowFor(filter_.CoarseKey(1000.0f))->LowerBound(filter_.FineKey(1000.0f));
  entity->SetPosition(1010.0, 1020.0, 0.0);  // same 50 ft keys
  const VuRBNode* after = grid_->RowFor(filter_.CoarseKey(1000.0f))->LowerBound(filter_.FineKey(1000.0f));
  EXPECT_EQ(before, after);
  EXPECT_EQ(grid_->Find(entity), entity);
  EXPECT_EQ(vuCollectionManager->TreeKillQueueLength(), 0);
}

TEST_F(VuGridTreeTest, MovingASharedNodesEntityMovesOnlyItsEntry) {
  VuEntity* a = At(1000.0, 1000.0);
  VuEntity* b = At(1001.0, 1001.0);  // same keys: same node
  VuRedBlackTree* row = grid_->RowFor(filter_.CoarseKey(1000.0f));
  const VuRBNode* shared = row->LowerBound(filter_.FineKey(1000.0f));
  ASSERT_EQ(shared->head->entity, a);
  ASSERT_EQ(shared->head->next->entity, b);

  b->SetPosition(1500.0, 1001.0, 0.0);  // same row, another column key
  EXPECT_EQ(row->LowerBound(filter_.FineKey(1000.0f)), shared);
  EXPECT_EQ(shared->head->entity, a);
  EXPECT_EQ(shared->head->next, &vuTailNode);
  EXPECT_EQ(grid_->Find(b), b);
  EXPECT_EQ(row->Count(), 2);

  a->SetPosition(90000.0, 90000.0, 0.0);  // alone now: the whole node moves to another row
  EXPECT_EQ(grid_->Find(a), a);
  EXPECT_EQ(row->Count(), 1);
  EXPECT_EQ(grid_->Count(), 2);
  EXPECT_EQ(Query(90000.0f, 90000.0f, 100.0f).count(a), 1u);
}

TEST_F(VuGridTreeTest, MovingOntoAnOccupiedKeyJoinsThatNode) {
  VuEntity* a = At(1000.0, 1000.0);
  VuEntity* b = At(5000.0, 1000.0);
  a->SetPosition(5001.0, 1001.0, 0.0);
  VuRedBlackTree* row = grid_->RowFor(filter_.CoarseKey(1000.0f));
  const VuRBNode* node = row->LowerBound(filter_.FineKey(5000.0f));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->head->entity, b);
  EXPECT_EQ(node->head->next->entity, a);
  EXPECT_EQ(row->Count(), 2);
  EXPECT_GE(row->CheckedBlackHeight(), 0);
  EXPECT_EQ(vuCollectionManager->TreeKillQueueLength(), 1);  // a's emptied node
}

TEST_F(VuGridTreeTest, ResumingFilesEntitiesThatMovedMeanwhileAnew) {
  VuEntity* entity = At(1000.0, 1000.0);
  VuEntity* still = At(2000.0, 2000.0);
  grid_->SuspendUpdates();
  entity->SetPosition(80000.0, 70000.0, 0.0);
  EXPECT_EQ(Query(80000.0f, 70000.0f, 500.0f).count(entity), 0u);  // not applied while suspended
  grid_->ResumeUpdates();
  EXPECT_EQ(Query(80000.0f, 70000.0f, 500.0f).count(entity), 1u);
  EXPECT_EQ(Query(1000.0f, 1000.0f, 500.0f).count(entity), 0u);
  EXPECT_EQ(Query(2000.0f, 2000.0f, 500.0f).count(still), 1u);
  EXPECT_EQ(grid_->Count(), 2);
}

TEST_F(VuGridTreeTest, SuspendedGridStillRemovesEntitiesThatMovedMeanwhile) {
  bool destroyed = false;
  auto* entity = new ProbeEntity(kPlainType, &destroyed);
  entity->SetPosition(1000.0, 1000.0, 0.0);
  ASSERT_EQ(vuDatabase->Insert(entity), 1);
  grid_->SuspendUpdates();
  entity->SetPosition(80000.0, 80000.0, 0.0);  // not applied to the grid
  vuDatabase->Remove(entity);
  EXPECT_EQ(grid_->Count(), 0);  // found where it was filed
  grid_->ResumeUpdates();
  vuCollectionManager->GarbageCollect();
  EXPECT_TRUE(destroyed);
}

// A removed entry waits in its node until the garbage collection: every look-up, count, walk and
// move passes over it, an entity removed and inserted again meanwhile is held once, and the
// collection then empties the rows.
TEST_F(VuGridTreeTest, EntriesRemovedBeforeTheCollectionAreNeverMet) {
  VuEntity* a = At(1000.0, 1000.0);
  VuEntity* b = At(1001.0, 1001.0);  // a's node
  VuEntity* c = At(30000.0, 30000.0);
  const VU_KEY row = filter_.CoarseKey(1000.0f), column = filter_.FineKey(1000.0f);
  const auto walked = [this] {
    std::multiset<VuEntity*> seen;
    VuGridWalkIterator walk(grid_.get());
    for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) seen.insert(e);
    return seen;
  };

  ASSERT_EQ(grid_->Remove(a), 1);
  EXPECT_EQ(grid_->Remove(a), 0);
  EXPECT_EQ(grid_->Count(), 2);
  EXPECT_EQ(grid_->Find(a), nullptr);
  EXPECT_EQ(grid_->Find(row, column), b);  // behind a's entry
  EXPECT_EQ(Query(1000.0f, 1000.0f, 100.0f), std::set<VuEntity*>{b});
  EXPECT_EQ(walked(), (std::multiset<VuEntity*>{b, c}));

  ASSERT_EQ(grid_->Remove(b), 1);  // the node holds removed entries only
  EXPECT_EQ(grid_->Find(row, column), nullptr);
  EXPECT_TRUE(Query(1000.0f, 1000.0f, 100.0f).empty());

  ASSERT_EQ(grid_->Insert(a), 1);  // again, before the collection
  EXPECT_EQ(grid_->Find(a), a);
  EXPECT_EQ(grid_->Find(row, column), a);
  EXPECT_EQ(walked(), (std::multiset<VuEntity*>{a, c}));
  a->SetPosition(60000.0, 60000.0, 0.0);
  EXPECT_EQ(Query(60000.0f, 60000.0f, 100.0f), std::set<VuEntity*>{a});
  EXPECT_TRUE(Query(1000.0f, 1000.0f, 100.0f).empty());
  EXPECT_EQ(grid_->Find(a), a);
  ASSERT_EQ(grid_->Remove(a), 1);
  EXPECT_EQ(grid_->Remove(a), 0);

  ASSERT_EQ(grid_->Remove(c), 1);
  EXPECT_TRUE(grid_->IsEmpty());
  EXPECT_EQ(grid_->Count(), 0);
  EXPECT_TRUE(walked().empty());
  EXPECT_EQ(vuCollectionManager->TreeKillQueueLength(), 0);

  vuCollectionManager->GarbageCollect();
  for (int i = 0; i < grid_->RowCount(); ++i) {
    EXPECT_EQ(grid_->Row(i)->First(), nullptr) << i;
    EXPECT_EQ(grid_->Row(i)->CheckedBlackHeight(), 0) << i;
  }
  EXPECT_EQ(vuCollectionManager->ListKillQueueLength(), 0);
  EXPECT_EQ(vuCollectionManager->TreeKillQueueLength(), 0);
  ASSERT_EQ(grid_->Insert(b), 1);
  EXPECT_EQ(Query(1000.0f, 1000.0f, 100.0f), std::set<VuEntity*>{b});
}

// An iterator standing on an entry that is removed and collected walks on to the next one.
TEST_F(VuGridTreeTest, AWalkGoesOnFromAnEntryCollectedUnderIt) {
  VuEntity* first = At(1000.0, 1000.0);
  VuEntity* middle = At(2000.0, 1000.0);
  VuEntity* last = At(3000.0, 1000.0);
  VuGridWalkIterator walk(grid_.get());
  ASSERT_EQ(walk.GetFirst(), first);
  ASSERT_EQ(walk.GetNext(), middle);
  ASSERT_EQ(grid_->Remove(middle), 1);
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(walk.GetNext(), last);
  EXPECT_EQ(walk.GetNext(), nullptr);
  EXPECT_EQ(grid_->Count(), 2);
  EXPECT_GE(grid_->RowFor(filter_.CoarseKey(1000.0f))->CheckedBlackHeight(), 0);
}

// A purge takes removed entries out of their nodes too: the collection after it finds nothing
// left to unlink.
TEST_F(VuGridTreeTest, PurgeAfterRemovalsLeavesNothingForTheCollection) {
  for (const bool all : {true, false}) {
    SCOPED_TRACE(all);
    VuEntity* a = At(1000.0, 1000.0);
    VuEntity* b = At(1001.0, 1001.0);
    VuEntity* c = At(5000.0, 5000.0);
    ASSERT_EQ(grid_->Remove(a), 1);
    ASSERT_EQ(grid_->Remove(c), 1);
    EXPECT_EQ(grid_->Purge(all), 1);  // b
    EXPECT_EQ(grid_->Count(), 0);
    EXPECT_TRUE(grid_->IsEmpty());
    vuCollectionManager->GarbageCollect();
    EXPECT_EQ(vuCollectionManager->ListKillQueueLength(), 0);
    EXPECT_EQ(vuCollectionManager->TreeKillQueueLength(), 0);
    ASSERT_EQ(grid_->Insert(b), 1);
    EXPECT_EQ(grid_->Count(), 1);
    grid_->Purge(true);
    vuCollectionManager->GarbageCollect();
  }
}

TEST_F(VuGridTreeTest, WalkIteratorVisitsEveryRow) {
  std::set<VuEntity*> all;
  for (int i = 0; i < 50; ++i) all.insert(At(i * 1999.0, i * 1997.0));
  VuGridWalkIterator walk(grid_.get());
  std::set<VuEntity*> seen;
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) seen.insert(e);
  EXPECT_EQ(seen, all);
  EXPECT_FALSE(grid_->IsEmpty());
  grid_->Purge(true);
  EXPECT_TRUE(grid_->IsEmpty());
  EXPECT_EQ(walk.GetFirst(), nullptr);
}

// Long random runs of insertions (of entities the grid holds already too), moves (some while
// updates are suspended), removals and collections against a plain model: what the grid holds,
// what a radius query meets, and every row's red-black rules and links.
TEST_F(VuGridTreeTest, TheGridFollowsAPlainModelThroughLongRandomRuns) {
  std::mt19937 random(41);
  std::uniform_real_distribution<double> where(0.0, 99000.0);
  std::vector<VuEntity*> pool;
  for (int i = 0; i < 120; ++i) pool.push_back(At(where(random), where(random)));
  std::multiset<VuEntity*> held(pool.begin(), pool.end());
  bool suspended = false;
  for (int step = 0; step < 3000; ++step) {
    VuEntity* entity = pool[random() % pool.size()];
    const uint32_t what = random() % 100;
    if (what < 45) {
      // Somewhere else, often onto the keys of another entity. (A move takes one entry of an
      // entity held twice along, and leaves the other: only entities held once move here.)
      if (held.count(entity) > 1) continue;
      VuEntity* near = pool[random() % pool.size()];
      const double x = random() % 2 == 0 ? near->XPos() + 1.0 : where(random);
      entity->SetPosition(x, random() % 2 == 0 ? near->YPos() : where(random), 0.0);
    } else if (what < 70) {
      const int removed = grid_->Remove(entity);
      ASSERT_EQ(removed, held.count(entity) > 0 ? 1 : 0) << "step " << step;
      if (removed == 1) held.erase(held.find(entity));
    } else if (what < 90) {
      ASSERT_EQ(grid_->Insert(entity), 1);
      held.insert(entity);
    } else if (what < 95) {
      vuCollectionManager->GarbageCollect();
    } else if (suspended) {
      grid_->ResumeUpdates();
      suspended = false;
    } else {
      grid_->SuspendUpdates();
      suspended = true;
    }
    ASSERT_EQ(grid_->Count(), static_cast<int>(held.size())) << "step " << step;
    if (step % 100 == 0 || step == 2999) {
      for (int row = 0; row < grid_->RowCount(); ++row) ASSERT_GE(grid_->Row(row)->CheckedBlackHeight(), 0) << row;
      if (!suspended) {
        // An entity held twice is met twice.
        const float x = static_cast<float>(where(random)), y = static_cast<float>(where(random));
        std::multiset<VuEntity*> found;
        VuGridIterator it(grid_.get(), y, x, 9000.0f);
        for (VuEntity* e = it.GetFirst(); e != nullptr; e = it.GetNext()) found.insert(e);
        for (VuEntity* e : held) {
          if (std::hypot(e->XPos() - x, e->YPos() - y) < 9000.0) {
            EXPECT_EQ(found.count(e), held.count(e)) << "step " << step;
          }
        }
      }
    }
  }
  if (suspended) grid_->ResumeUpdates();
  grid_->Purge(true);
  EXPECT_EQ(grid_->Count(), 0);
}

TEST_F(VuGridTreeTest, FindByKeys) {
  VuEntity* entity = At(2500.0, 7500.0);
  EXPECT_EQ(grid_->Find(filter_.CoarseKey(7500.0f), filter_.FineKey(2500.0f)), entity);
  EXPECT_EQ(grid_->Find(filter_.CoarseKey(7500.0f), filter_.FineKey(2600.0f)), nullptr);
  EXPECT_EQ(grid_->Find(entity->Id()), entity);
}

// What is worked out from a grid's contents holds while its stamp stays: every way the members or
// their places change gives a stamp no grid of the process had before; looking changes nothing.
TEST_F(VuGridTreeTest, TheChangeStampMovesWithEveryChangeOfMembersOrPlaces) {
  std::set<uint64_t> seen = {grid_->ChangeStamp()};
  EXPECT_NE(grid_->ChangeStamp(), 0u);
  VuEntity* entity = nullptr;
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"insert", [&] { entity = At(1000.0, 1000.0); }},
      {"move", [&] { entity->SetPosition(30000.0, 20000.0, 0.0); }},
      {"move while suspended", [&] {
         grid_->SuspendUpdates();
         entity->SetPosition(40000.0, 20000.0, 0.0);
       }},
      {"resume", [&] { grid_->ResumeUpdates(); }},
      {"remove", [&] { vuDatabase->Remove(entity); }},
      {"purge", [&] { grid_->Purge(true); }},
  };
  for (const auto& c : changes) {
    c.change();
    const uint64_t stamp = grid_->ChangeStamp();
    EXPECT_TRUE(seen.insert(stamp).second) << c.what;
    Query(1000.0f, 1000.0f, 5000.0f);
    grid_->Count();
    EXPECT_EQ(grid_->ChangeStamp(), stamp) << "looking after " << c.what;
  }
  VuGridTree other("Other", &filter_, 10, kHalf, kHalf, false);
  EXPECT_TRUE(seen.insert(other.ChangeStamp()).second) << "a new grid";
}

}  // namespace
