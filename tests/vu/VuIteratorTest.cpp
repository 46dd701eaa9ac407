#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "VuTestLibrary.h"

namespace {

class VuIteratorTest : public VuLibraryTest {
 protected:
  // Five entities in a linked list, newest first: the walk meets e[4], e[3], ... e[0].
  void FillList(VuLinkedList& list) {
    for (int i = 0; i < 5; ++i) {
      e_[i] = new ProbeEntity(kPlainType, &destroyed_[i]);
      ASSERT_EQ(vuDatabase->Insert(e_[i]), 1);
      if (!list.IsRegistered()) list.Insert(e_[i]);  // a registered list gets it from the database
    }
  }
  VuEntity* e_[5] = {};
  bool destroyed_[5] = {};
};

// Which entity a walk removes when it stands on a given position, and what the walk then meets.
struct RemovalCase {
  const char* name;
  int standOn;      // the walk's position (0 = first) when the removal happens
  int removeIndex;  // entity index to remove (list order is 4, 3, 2, 1, 0)
  std::vector<int> rest;  // the entity indices GetNext yields afterwards
};

TEST_F(VuIteratorTest, ListWalkSurvivesRemovalOfTheCurrentAndTheNextElement) {
  const RemovalCase cases[] = {
      {"current", 1, 3, {2, 1, 0}},
      {"next", 1, 2, {1, 0}},
      {"current, which is the first", 0, 4, {3, 2, 1, 0}},
      {"the last, standing on it", 4, 0, {}},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.name);
    VuLinkedList list("list");
    FillList(list);
    VuListIterator it(&list);
    VuEntity* at = it.GetFirst();
    for (int i = 0; i < c.standOn; ++i) at = it.GetNext();
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(list.Remove(e_[c.removeIndex]), 1);
    vuCollectionManager->GarbageCollect();  // must not free what the walk still needs
    std::vector<VuEntity*> rest;
    for (VuEntity* e = it.GetNext(); e != nullptr; e = it.GetNext()) rest.push_back(e);
    std::vector<VuEntity*> expected;
    for (int i : c.rest) expected.push_back(e_[i]);
    EXPECT_EQ(rest, expected);
    list.Purge(true);
  }
}

TEST_F(VuIteratorTest, HashWalkSurvivesRemovalOfTheCurrentAndTheNextElement) {
  // Every entity in one bucket, so that the next element is a chain neighbour.
  VuHashTable table("one", 1);
  std::vector<VuEntity*> all;
  for (int i = 0; i < 6; ++i) {
    VuEntity* entity = Insert();
    table.Insert(entity);
    all.push_back(entity);
  }
  VuHashIterator it(&table);
  std::vector<VuEntity*> seen{it.GetFirst(), it.GetNext()};
  VuEntity* current = seen.back();
  {
    // Find the one the walk would meet next, then remove both it and the current one.
    VuHashIterator peek(&table);
    VuEntity* e = peek.GetFirst();
    while (e != current) e = peek.GetNext();
    VuEntity* next = peek.GetNext();
    table.Remove(current);
    table.Remove(next);
    vuCollectionManager->GarbageCollect();
    for (VuEntity* rest = it.GetNext(); rest != nullptr; rest = it.GetNext()) seen.push_back(rest);
    EXPECT_EQ(seen.size(), 5u);  // the removed next one is not met
    EXPECT_EQ(std::set<VuEntity*>(seen.begin(), seen.end()).count(next), 0u);
  }
}

// A hash table's removed nodes leave their chain only at the garbage collection: until then
// walks pass over them, and an entity inserted again goes to the head of its chain as ever.
TEST_F(VuIteratorTest, HashChainsKeepTheirOrderAcrossRemovalsAndTheCollection) {
  VuHashTable table("one", 1);
  std::vector<VuEntity*> e;
  for (int i = 0; i < 6; ++i) {
    e.push_back(Insert());
    table.Insert(e.back());
  }
  const auto walk = [&table] {
    std::vector<VuEntity*> met;
    VuHashIterator it(&table);
    for (VuEntity* entity = it.GetFirst(); entity != nullptr; entity = it.GetNext()) met.push_back(entity);
    return met;
  };
  ASSERT_EQ(walk(), (std::vector<VuEntity*>{e[5], e[4], e[3], e[2], e[1], e[0]}));
  // The head, a middle one and the last one.
  EXPECT_EQ(table.Remove(e[5]), 1);
  EXPECT_EQ(table.Remove(e[2]), 1);
  EXPECT_EQ(table.Remove(e[0]), 1);
  EXPECT_EQ(table.Remove(e[2]), 0);
  EXPECT_EQ(walk(), (std::vector<VuEntity*>{e[4], e[3], e[1]}));
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.Find(e[2]->Id()), nullptr);
  EXPECT_EQ(table.Insert(e[2]), 1);
  EXPECT_EQ(walk(), (std::vector<VuEntity*>{e[2], e[4], e[3], e[1]}));
  {
    // A walk standing on a node removed next to another removed one.
    VuHashIterator it(&table);
    EXPECT_EQ(it.GetFirst(), e[2]);
    EXPECT_EQ(it.GetNext(), e[4]);
    EXPECT_EQ(table.Remove(e[4]), 1);
    EXPECT_EQ(table.Remove(e[3]), 1);
    vuCollectionManager->GarbageCollect();
    EXPECT_EQ(it.GetNext(), e[1]);
    EXPECT_EQ(it.GetNext(), nullptr);
  }
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(vuCollectionManager->ListKillQueueLength(), 0);
  EXPECT_EQ(walk(), (std::vector<VuEntity*>{e[2], e[1]}));
  EXPECT_EQ(table.Insert(e[5]), 1);
  EXPECT_EQ(walk(), (std::vector<VuEntity*>{e[5], e[2], e[1]}));
  EXPECT_EQ(table.Purge(true), 3);
  EXPECT_EQ(walk(), std::vector<VuEntity*>{});
}

// A table that loses every entity between two collections has its chains emptied at once: a walk
// standing on a removed node still ends, and what is inserted afterwards is all a walk meets.
TEST_F(VuIteratorTest, HashTableEmptiedBetweenCollectionsStartsAfresh) {
  VuHashTable table("emptied", 7);
  std::vector<VuEntity*> e;
  for (int i = 0; i < 40; ++i) {
    e.push_back(Insert());
    table.Insert(e.back());
  }
  const auto walk = [&table] {
    std::vector<VuEntity*> met;
    VuHashIterator it(&table);
    for (VuEntity* entity = it.GetFirst(); entity != nullptr; entity = it.GetNext()) met.push_back(entity);
    return met;
  };
  {
    VuHashIterator it(&table);
    VuEntity* standing = it.GetFirst();
    ASSERT_NE(standing, nullptr);
    for (VuEntity* entity : e) ASSERT_EQ(table.Remove(entity), 1);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Remove(e[0]), 0);
    EXPECT_TRUE(walk().empty());  // removed, not yet unlinked
    vuCollectionManager->GarbageCollect();
    EXPECT_EQ(it.CurrEnt(), standing);
    EXPECT_EQ(it.GetNext(), nullptr);
  }
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(vuCollectionManager->ListKillQueueLength(), 0);
  EXPECT_TRUE(walk().empty());
  for (int i : {3, 17, 29}) ASSERT_EQ(table.Insert(e[static_cast<size_t>(i)]), 1);
  const std::vector<VuEntity*> three = walk();
  EXPECT_EQ(std::set<VuEntity*>(three.begin(), three.end()), (std::set<VuEntity*>{e[3], e[17], e[29]}));
  EXPECT_EQ(three.size(), 3u);
  EXPECT_EQ(table.Find(e[17]->Id()), e[17]);
  ASSERT_EQ(table.Remove(e[17]), 1);  // a table with entities left unlinks node by node
  vuCollectionManager->GarbageCollect();
  std::vector<VuEntity*> two = three;
  std::erase(two, e[17]);
  EXPECT_EQ(walk(), two);
  EXPECT_EQ(table.Count(), 2);
  table.Purge(true);
}

TEST_F(VuIteratorTest, ARemovedEntityIsFreedOnlyAfterTheWalkMovesOn) {
  VuLinkedList list("list");
  list.Register();
  FillList(list);
  {
    VuListIterator it(&list);
    EXPECT_EQ(it.GetFirst(), e_[4]);
    EXPECT_EQ(it.GetNext(), e_[3]);
    vuDatabase->Remove(e_[3]);  // removed from the database and the list
    vuCollectionManager->GarbageCollect();
    EXPECT_FALSE(destroyed_[3]);  // the walk stands on it
    EXPECT_TRUE(vuCollectionManager->IsReferenced(e_[3]));
    EXPECT_GT(vuCollectionManager->ListKillQueueLength(), 0);
    EXPECT_EQ(it.CurrEnt(), e_[3]);
    EXPECT_EQ(it.GetNext(), e_[2]);
  }
  vuCollectionManager->GarbageCollect();  // the first pass after the walk ended
  EXPECT_TRUE(destroyed_[3]);
  EXPECT_EQ(vuCollectionManager->ListKillQueueLength(), 0);
  list.Unregister();
}

TEST_F(VuIteratorTest, RemovedNodesAWalkWouldPassThroughAreKept) {
  VuLinkedList list("list");
  FillList(list);
  VuListIterator it(&list);
  it.GetFirst();
  EXPECT_EQ(it.GetNext(), e_[3]);
  // Remove the current element, then the one after it: the walk goes from the first removed node
  // through the second, so neither may be freed.
  list.Remove(e_[3]);
  list.Remove(e_[2]);
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(it.GetNext(), e_[1]);
  EXPECT_EQ(it.GetNext(), e_[0]);
  EXPECT_EQ(it.GetNext(), nullptr);
}

TEST_F(VuIteratorTest, EmptyCollectionsYieldNothing) {
  VuHashTable table("empty", 11);
  VuHashIterator hash(&table);
  EXPECT_EQ(hash.GetFirst(), nullptr);
  EXPECT_EQ(hash.GetNext(), nullptr);
  VuLinkedList list("empty");
  VuListIterator walk(&list);
  EXPECT_EQ(walk.GetFirst(), nullptr);
  EXPECT_EQ(walk.GetNext(), nullptr);
  VuListIterator none(nullptr);
  EXPECT_EQ(none.GetFirst(), nullptr);
  VuSessionsIterator noGame;
  EXPECT_EQ(noGame.GetFirst(), nullptr);
}

TEST_F(VuIteratorTest, DatabaseWalkVisitsEveryEntityOnceAndFilters) {
  std::set<VuEntity*> inserted;
  for (int i = 0; i < 300; ++i) inserted.insert(Insert(i % 3 == 0 ? kGlobalType : kPlainType));
  VuDatabaseIterator it;
  std::multiset<VuEntity*> seen;
  for (VuEntity* e = it.GetFirst(); e != nullptr; e = it.GetNext()) seen.insert(e);
  EXPECT_EQ(seen.size(), 300u);
  EXPECT_EQ(std::set<VuEntity*>(seen.begin(), seen.end()), inserted);

  TypeRangeFilter globalOnly(kGlobalType, kGlobalType);
  int globals = 0;
  for (VuEntity* e = it.GetFirst(&globalOnly); e != nullptr; e = it.GetNext(&globalOnly)) {
    EXPECT_EQ(e->Type(), kGlobalType);
    ++globals;
  }
  EXPECT_EQ(globals, 100);
}

TEST_F(VuIteratorTest, EditIteratorInsertsAndRemovesAtItsPosition) {
  VuLinkedList list("list");
  FillList(list);
  VuEntity* extra = Insert();
  VuEntity* second = Insert();
  VuListEditIterator edit(&list);
  EXPECT_EQ(edit.GetFirst(), e_[4]);
  edit.InsertCurrent(extra);  // at the head
  EXPECT_EQ(edit.GetNext(), e_[3]);
  EXPECT_TRUE(edit.IsReferenced(e_[4]));  // the previous one counts too
  edit.RemoveCurrent();
  EXPECT_EQ(edit.CurrEnt(), e_[2]);
  edit.InsertCurrent(second);  // between e[4] and e[2]
  edit.RemoveCurrent();        // e[2]
  edit.RemoveCurrent();        // e[1]
  EXPECT_EQ(edit.CurrEnt(), e_[0]);

  std::vector<VuEntity*> order;
  VuListIterator walk(&list);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) order.push_back(e);
  EXPECT_EQ(order, (std::vector<VuEntity*>{extra, e_[4], second, e_[0]}));
  EXPECT_EQ(list.Count(), 4);
}

TEST_F(VuIteratorTest, EditIteratorWhoseElementWasRemovedElsewhereContinuesBehindIt) {
  VuLinkedList list("list");
  FillList(list);
  VuEntity* extra = Insert();
  VuListEditIterator edit(&list);
  edit.GetFirst();
  EXPECT_EQ(edit.GetNext(), e_[3]);
  list.Remove(e_[3]);
  edit.RemoveCurrent();  // already gone: nothing happens
  EXPECT_EQ(list.Count(), 4);
  edit.InsertCurrent(extra);  // goes behind e[4], where e[3] was
  std::vector<VuEntity*> order;
  VuListIterator walk(&list);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) order.push_back(e);
  EXPECT_EQ(order, (std::vector<VuEntity*>{e_[4], extra, e_[2], e_[1], e_[0]}));
}

TEST_F(VuIteratorTest, ResetForgetsThePosition) {
  VuLinkedList list("list");
  FillList(list);
  VuListIterator it(&list);
  it.GetFirst();
  EXPECT_TRUE(it.IsReferenced(e_[4]));
  EXPECT_EQ(it.Reset(), 1);
  EXPECT_FALSE(it.IsReferenced(e_[4]));
  EXPECT_EQ(it.CurrEnt(), nullptr);
  EXPECT_FALSE(it.IsReferenced(nullptr));
}

}  // namespace
