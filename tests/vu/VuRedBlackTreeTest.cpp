/*
 * Checks the red-black tree that keeps entities sorted by a key, which is taken from the x
 * position in most tests and from the id when no filter is set. Contents are compared through the
 * iterator, through the nodes' next links and, for random changes, against a multimap that
 * receives the same operations. CheckedBlackHeight walks the structure and gives a negative number
 * when a rule is broken. Removed nodes go to the collection manager's kill queue and are freed by
 * GarbageCollect, but not while an iterator still stands on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "VuTestLibrary.h"

namespace {

// Keys from the entity's x position.
class XKeyFilter : public VuKeyFilter {
 public:
  // The key is read from the current position, and Remove looks an entity up by it, so an entity
  // must not move while it is in a tree. The cast drops fractions; the tests use whole numbers.
  VU_KEY Key(VuEntity* entity) override { return static_cast<VU_KEY>(entity->XPos()); }
  bool Test(VuEntity*) override { return true; }
  VuFilter* Copy() override { return new XKeyFilter(*this); }
};

class VuRedBlackTreeTest : public VuLibraryTest {
 protected:
  // The entity goes into the database but not into a tree; its position, and with it the key, is
  // set before the caller inserts it there.
  VuEntity* AtKey(VU_KEY key) {
    VuEntity* entity = Insert();
    entity->SetPosition(key, 0, 0);
    return entity;
  }
  std::vector<VuEntity*> Walk(VuRedBlackTree& tree) {
    std::vector<VuEntity*> seen;
    VuRBIterator it(&tree);
    for (VuEntity* e = it.GetFirst(); e != nullptr; e = it.GetNext()) seen.push_back(e);
    return seen;
  }
  XKeyFilter byX_;
};

TEST_F(VuRedBlackTreeTest, EntitiesWithOneKeyComeOutInInsertionOrder) {
  VuRedBlackTree tree;
  tree.SetFilter(&byX_);
  VuEntity* a = AtKey(7);
  VuEntity* b = AtKey(7);
  VuEntity* c = AtKey(7);
  VuEntity* low = AtKey(3);
  for (VuEntity* e : {a, b, c, low}) ASSERT_EQ(tree.Insert(e), 1);
  EXPECT_EQ(Walk(tree), (std::vector<VuEntity*>{low, a, b, c}));
  // Among entities that share a key, the lookup gives the one inserted first.
  EXPECT_EQ(tree.Find(VU_KEY{7}), a);
  EXPECT_EQ(tree.Find(VU_KEY{8}), nullptr);
  EXPECT_EQ(tree.Count(), 4);
  EXPECT_EQ(tree.MaxCount(), 0);
}

TEST_F(VuRedBlackTreeTest, AscendingInsertionStaysBalancedAndLinked) {
  VuRedBlackTree tree;
  tree.SetFilter(&byX_);
  std::vector<VuEntity*> entities;
  // Ascending keys are the worst order for a plain search tree, which would become a chain 1000
  // nodes deep.
  for (VU_KEY key = 1; key <= 1000; ++key) {
    entities.push_back(AtKey(key));
    ASSERT_EQ(tree.Insert(entities.back()), 1);
  }
  const int blackHeight = tree.CheckedBlackHeight();
  ASSERT_GT(blackHeight, 0);
  // Height is at most twice the black height, and both within 2 log2(n + 1).
  EXPECT_LE(2 * blackHeight, 2 * std::log2(1001.0) + 2);
  EXPECT_EQ(Walk(tree), entities);
  VU_KEY expected = 1;
  // This walk uses the next links directly, without the iterator, so it checks that rotations left
  // the links in order. The counter ends at 1001 after 1000 nodes.
  for (const VuRBNode* node = tree.First(); node != nullptr; node = node->next) EXPECT_EQ(node->key, expected++);
  EXPECT_EQ(expected, 1001u);
}

TEST_F(VuRedBlackTreeTest, RandomInsertionsAndRemovalsKeepTheRules) {
  VuRedBlackTree tree;
  tree.SetFilter(&byX_);
  // The fixed seed gives the same sequence of steps in every run, so a failure can be repeated by
  // its step number.
  std::mt19937 random(11);
  std::multimap<VU_KEY, VuEntity*> model;
  std::vector<VuEntity*> held;
  for (int step = 0; step < 4000; ++step) {
    // About two steps in three insert, so the tree grows while it is being cut. Drawing from 500
    // keys over 4000 steps makes shared keys common. With nothing held, the step has to insert.
    if (held.empty() || random() % 3 != 0) {
      VuEntity* entity = AtKey(random() % 500);
      ASSERT_EQ(tree.Insert(entity), 1);
      model.emplace(static_cast<VU_KEY>(entity->XPos()), entity);
      held.push_back(entity);
    } else {
      const size_t pick = random() % held.size();
      VuEntity* entity = held[pick];
      held.erase(held.begin() + static_cast<long>(pick));
      ASSERT_EQ(tree.Remove(entity), 1);
      // Several entities can share the key, so the model's entry is found by pointer within the
      // range; erasing by key would remove them all.
      const auto range = model.equal_range(static_cast<VU_KEY>(entity->XPos()));
      for (auto it = range.first; it != range.second; ++it) {
        if (it->second == entity) {
          model.erase(it);
          break;
        }
      }
    }
    // Collecting only now and then lets removed nodes pile up between collections, so the tree
    // also has to work while they wait.
    if (step % 97 == 0) {
      ASSERT_GE(tree.CheckedBlackHeight(), 0) << "step " << step;
      vuCollectionManager->GarbageCollect();
    }
  }
  ASSERT_GE(tree.CheckedBlackHeight(), 0);
  std::vector<VU_KEY> walked;
  for (VuEntity* e : Walk(tree)) walked.push_back(static_cast<VU_KEY>(e->XPos()));
  std::vector<VU_KEY> expected;
  for (const auto& [key, entity] : model) expected.push_back(key);
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(tree.Count(), static_cast<int>(model.size()));
}

TEST_F(VuRedBlackTreeTest, RemovingTheOnlyEntityEmptiesTheTree) {
  VuRedBlackTree tree;
  tree.SetFilter(&byX_);
  VuEntity* only = AtKey(5);
  VuEntity* stranger = AtKey(5);
  VuEntity* elsewhere = AtKey(6);
  ASSERT_EQ(tree.Insert(only), 1);
  // The stranger has the same key 5, so its node is found, but being in that node is decided by
  // the entity and not by the key.
  EXPECT_EQ(tree.Remove(stranger), 0);   // its key's node does not hold it
  EXPECT_EQ(tree.Remove(elsewhere), 0);  // no node for its key
  EXPECT_EQ(tree.Remove(only), 1);
  EXPECT_TRUE(tree.IsEmpty());
  EXPECT_EQ(tree.First(), nullptr);
  EXPECT_EQ(tree.Remove(only), 0);
  // The node of the removed entity is not freed at once. No iterator stands on it, so a single
  // collection empties the queue.
  EXPECT_EQ(vuCollectionManager->TreeKillQueueLength(), 1);
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(vuCollectionManager->TreeKillQueueLength(), 0);
}

TEST_F(VuRedBlackTreeTest, WithoutAFilterTheIdKeyOrders) {
  VuRedBlackTree tree;
  VuEntity* first = Insert();
  VuEntity* second = Insert();
  // The later entity is inserted first, so the expected order can only come from the ids and not
  // from the order of insertion.
  ASSERT_EQ(tree.Insert(second), 1);
  ASSERT_EQ(tree.Insert(first), 1);
  EXPECT_EQ(Walk(tree), (std::vector<VuEntity*>{first, second}));
  EXPECT_EQ(tree.Remove(first->Id()), 1);
  EXPECT_EQ(tree.Find(second->Id()), second);
  EXPECT_EQ(tree.Find(first->Id()), nullptr);
}

TEST_F(VuRedBlackTreeTest, TreeWalkSurvivesRemovalOfTheCurrentNode) {
  VuRedBlackTree tree;
  tree.SetFilter(&byX_);
  std::vector<VuEntity*> entities;
  // Keys start at 0, so an entity's index in the vector is also its key.
  for (VU_KEY key = 0; key < 20; ++key) {
    entities.push_back(AtKey(key));
    tree.Insert(entities.back());
  }
  VuRBIterator it(&tree);
  EXPECT_EQ(it.GetFirst(), entities[0]);
  EXPECT_EQ(it.GetNext(), entities[1]);
  tree.Remove(entities[1]);  // its node leaves the tree
  tree.Remove(entities[2]);  // and the next one
  vuCollectionManager->GarbageCollect();
  EXPECT_GE(vuCollectionManager->TreeKillQueueLength(), 1);  // the walk stands on one of them
  // The walk stands on the removed node 1, whose successor 2 has gone as well. It must pass over
  // both and continue at 3, neither ending early nor returning an entity that was removed.
  EXPECT_EQ(it.GetNext(), entities[3]);
  std::vector<VuEntity*> rest;
  for (VuEntity* e = it.GetNext(); e != nullptr; e = it.GetNext()) rest.push_back(e);
  EXPECT_EQ(rest, std::vector<VuEntity*>(entities.begin() + 4, entities.end()));
}

TEST_F(VuRedBlackTreeTest, LowerBound) {
  VuRedBlackTree tree;
  tree.SetFilter(&byX_);
  for (VU_KEY key : {10u, 20u, 30u}) tree.Insert(AtKey(key));
  struct Case {
    VU_KEY search;
    int found;  // key of the node, -1 none
  } const cases[] = {{0, 10}, {10, 10}, {11, 20}, {30, 30}, {31, -1}};
  // The bound is the first node whose key is not below the search: 10 finds itself, 11 moves up to
  // 20, and 31 lies past the last key and gives null.
  for (const Case& c : cases) {
    const VuRBNode* node = tree.LowerBound(c.search);
    if (c.found < 0) {
      EXPECT_EQ(node, nullptr) << c.search;
    } else {
      ASSERT_NE(node, nullptr) << c.search;
      EXPECT_EQ(node->key, static_cast<VU_KEY>(c.found));
    }
  }
}

}  // namespace
