/*
 * Checks the collection classes for what they accept, what they hold and in which order a walk
 * meets it. A table of makers lets the general tests run the same steps on each class, with flags
 * for the answers that differ. Other tests cover the order of the lists, registered collections
 * that follow messages and flag changes, and removal without a search. The last part compares long
 * random runs with a plain vector. Entities come from the database the fixture sets up, and a
 * collection must be registered before it hears of changes there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "VuTestLibrary.h"
#include "vu/core/VuEvents.h"

namespace {

// Orders by x position; accepts entities whose game flags lack the carried bit.
class CarriedFilter : public VuFilter {
 public:
  static constexpr uint32_t kCarried = 0x20000;
  explicit CarriedFilter(bool keepsMembers = false) : keepsMembers_(keepsMembers) {}
  // Compared and not subtracted: a difference cut to an int would make 1.2 and 1.5 equal.
  int Compare(VuEntity* a, VuEntity* b) override {
    return a->XPos() < b->XPos() ? -1 : (a->XPos() > b->XPos() ? 1 : 0);
  }
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new CarriedFilter(*this); }
  // Read by the reevaluation test below: a filter that answers true keeps an entity in its list
  // even when a flag change would make it fail Test.
  bool KeepsMembers() override { return keepsMembers_; }

 private:
  bool keepsMembers_;
};

class FlaggedEntity : public VuEntity {
 public:
  explicit FlaggedEntity(uint16_t type) : VuEntity(type) {}
  uint32_t gameFlags = 0;
};

// The cast is unchecked, so Test may only be given a FlaggedEntity. It is defined here because
// that class has to be complete first.
bool CarriedFilter::Test(VuEntity* entity) {
  return (static_cast<FlaggedEntity*>(entity)->gameFlags & kCarried) == 0;
}

// Accepts marked entities and re-tests on every message.
class MarkFilter : public VuFilter {
 public:
  int Compare(VuEntity*, VuEntity*) override { return 0; }
  bool Test(VuEntity* entity) override { return entity->IsMarked(); }
  bool Notice(VuMessage*) override { return true; }
  VuFilter* Copy() override { return new MarkFilter(*this); }
};

// One row for each class under test. Makers of unfiltered classes ignore the filter they are
// given, and `filtered` tells the tests to expect an entity of the wrong type to be accepted
// there.
struct ClassCase {
  const char* className;
  int type;
  bool filtered;
  bool counted;  // keeps a high-water count
  std::function<std::unique_ptr<VuCollection>(VuFilter*)> make;
};

// At namespace scope so that the grid tree's maker can use it without a capture and its address
// stays good for the whole run.
TestGridFilter gGridFilter(10.0f);

const std::vector<ClassCase>& Classes() {
  static const std::vector<ClassCase> classes = {
      {"VuHashTable", 0x101, false, true, [](VuFilter*) { return std::make_unique<VuHashTable>("t", 31); }},
      {"VuFilteredHashTable", 0x102, true, true,
       [](VuFilter* f) { return std::make_unique<VuFilteredHashTable>("t", f, 31); }},
      {"VuLinkedList", 0x201, false, true, [](VuFilter*) { return std::make_unique<VuLinkedList>("t"); }},
      {"VuFilteredList", 0x202, true, true, [](VuFilter* f) { return std::make_unique<VuFilteredList>("t", f); }},
      {"VuOrderedList", 0x203, true, true, [](VuFilter* f) { return std::make_unique<VuOrderedList>("t", f); }},
      {"VuFifoQueue", 0x205, true, true, [](VuFilter* f) { return std::make_unique<VuFifoQueue>("t", f); }},
      {"VuRedBlackTree", 0x401, false, false, [](VuFilter*) { return std::make_unique<VuRedBlackTree>(); }},
      {"VuGridTree", 0x801, false, false,
       [](VuFilter*) { return std::make_unique<VuGridTree>("t", &gGridFilter, 8, 500.0f, 500.0f, false); }},
  };
  return classes;
}

class VuCollectionsTest : public VuLibraryTest {};

TEST_F(VuCollectionsTest, InsertRemoveAndFindPerClass) {
  // Both ends of the range are the same type, so this filter accepts plain entities and turns away
  // the global one inserted below.
  TypeRangeFilter plainOnly(kPlainType, kPlainType);
  for (const ClassCase& c : Classes()) {
    SCOPED_TRACE(c.className);
    std::unique_ptr<VuCollection> collection = c.make(&plainOnly);
    EXPECT_STREQ(collection->ClassName(), c.className);
    EXPECT_EQ(collection->Type(), c.type);
    EXPECT_TRUE(collection->IsEmpty());

    // The result -1, for an entity the database does not hold, is distinct from 0, for one refused
    // or already held. Nothing has taken this entity over, so the test deletes it itself.
    auto* outside = new VuEntity(kPlainType);  // not in the database
    EXPECT_EQ(collection->Insert(outside), -1);
    delete outside;

    VuEntity* a = Insert(kPlainType);
    VuEntity* b = Insert(kPlainType);
    VuEntity* other = Insert(kGlobalType);
    a->SetPosition(10, 20, 0);
    b->SetPosition(300, 400, 0);
    EXPECT_EQ(collection->Insert(a), 1);
    EXPECT_EQ(collection->Insert(b), 1);
    // Three entities are offered. A filtered class refuses the global one and holds 2, the others
    // hold 3; once both plain ones are removed, 0 and 1 are left.
    EXPECT_EQ(collection->Insert(other), c.filtered ? 0 : 1);
    EXPECT_FALSE(collection->IsEmpty());
    EXPECT_EQ(collection->Count(), c.filtered ? 2 : 3);
    EXPECT_EQ(collection->Find(a->Id()), a);
    EXPECT_EQ(collection->Find(b), b);

    EXPECT_EQ(collection->Remove(a), 1);
    EXPECT_EQ(collection->Remove(a), 0);
    EXPECT_EQ(collection->Find(a->Id()), nullptr);
    EXPECT_EQ(collection->Remove(b->Id()), 1);
    EXPECT_EQ(collection->Remove(b->Id()), 0);
    EXPECT_EQ(collection->Count(), c.filtered ? 0 : 1);
    // The high-water count stays at its peak after the removals: 3 for an unfiltered class that
    // now holds 1, and 2 for a filtered one that is empty. Classes that keep no such count answer
    // 0.
    if (c.counted) {
      EXPECT_EQ(collection->MaxCount(), c.filtered ? 2 : 3);
    } else {
      EXPECT_EQ(collection->MaxCount(), 0);
    }
    collection->Purge(true);
    EXPECT_TRUE(collection->IsEmpty());
  }
}

TEST_F(VuCollectionsTest, PartialPurgeKeepsGlobalAndPrivatePersistentEntitiesPerClass) {
  TypeRangeFilter all(0, 0xFFFF);
  for (const ClassCase& c : Classes()) {
    SCOPED_TRACE(c.className);
    std::unique_ptr<VuCollection> collection = c.make(&all);
    // The first two are the ones a partial purge must spare. The private one without persistence
    // goes along with the two plain ones, which gives the 3 removed and 2 kept; the full purge
    // then takes the rest.
    VuEntity* entities[] = {Insert(kGlobalType), Insert(kPrivatePersistent), Insert(kPlainType),
                            Insert(kPrivateType), Insert(kPlainType)};
    for (int i = 0; i < 5; ++i) entities[i]->SetPosition(i * 100.0, i * 90.0, 0);
    for (VuEntity* entity : entities) ASSERT_EQ(collection->Insert(entity), 1);
    EXPECT_EQ(collection->Purge(false), 3);
    EXPECT_EQ(collection->Count(), 2);
    EXPECT_NE(collection->Find(entities[0]), nullptr);
    EXPECT_NE(collection->Find(entities[1]), nullptr);
    EXPECT_EQ(collection->Find(entities[2]), nullptr);
    EXPECT_EQ(collection->Purge(true), 2);
    EXPECT_TRUE(collection->IsEmpty());
  }
}

TEST_F(VuCollectionsTest, HashTableRefusesAnEntityItHolds) {
  VuHashTable table("t", 7);
  VuEntity* entity = Insert();
  EXPECT_EQ(table.Insert(entity), 1);
  // A second insertion gives 0 and leaves the count alone. The linked list and the queue behave
  // differently: the random runs below expect them to take an entity twice.
  EXPECT_EQ(table.Insert(entity), 0);
  EXPECT_EQ(table.Count(), 1);
}

TEST_F(VuCollectionsTest, ListOrders) {
  CarriedFilter byX;
  VuLinkedList list("list");
  VuOrderedList ordered("ordered", &byX);
  VuFifoQueue fifo("fifo", &byX);
  // The two 3s, at positions 2 and 3, are there for the tie: the ordered list must put the later
  // one first, while the other two lists go by insertion alone.
  const double xs[] = {5, 1, 3, 3, 9};
  std::vector<VuEntity*> entities;
  for (double x : xs) {
    auto* entity = new FlaggedEntity(kPlainType);
    entity->SetPosition(x, 0, 0);
    ASSERT_EQ(vuDatabase->Insert(entity), 1);
    entities.push_back(entity);
    list.Insert(entity);
    ordered.Insert(entity);
    fifo.Insert(entity);
  }
  const auto walk = [](VuLinkedList& l) {
    std::vector<VuEntity*> seen;
    VuListIterator it(&l);
    for (VuEntity* e = it.GetFirst(); e != nullptr; e = it.GetNext()) seen.push_back(e);
    return seen;
  };
  EXPECT_EQ(walk(list), (std::vector<VuEntity*>{entities[4], entities[3], entities[2], entities[1], entities[0]}));
  // Ascending; the later of two equal elements goes first.
  EXPECT_EQ(walk(ordered), (std::vector<VuEntity*>{entities[1], entities[3], entities[2], entities[0], entities[4]}));
  EXPECT_EQ(walk(fifo), entities);

  // Purged down to the kept ones, the queue still appends at its end.
  fifo.Remove(entities[4]);  // the last one
  // Removing the last element first checks that the queue moves its end back. If it still pointed
  // at the removed element, this insertion would not show up at the end of the walk.
  VuEntity* global = Insert(kGlobalType);
  fifo.LooseInsert(global);
  EXPECT_EQ(walk(fifo).back(), global);
  // The partial purge removes the four plain entities in front of the global one, so the queue's
  // only element is now both its first and its last when the next one is appended.
  fifo.Purge(false);
  ASSERT_EQ(walk(fifo), (std::vector<VuEntity*>{global}));
  VuEntity* late = Insert(kGlobalType);
  fifo.LooseInsert(late);
  EXPECT_EQ(walk(fifo), (std::vector<VuEntity*>{global, late}));
}

TEST_F(VuCollectionsTest, IdOrderFilterTakesEntitiesOnlyLoosely) {
  VuIdOrderFilter byId;
  VuOrderedList queue("updQ", &byId);
  VuEntity* a = Insert();
  VuEntity* b = Insert();
  // With this filter Insert refuses what LooseInsert accepts. The second entity goes in before the
  // first, so the walk below shows sorting and not insertion order.
  EXPECT_EQ(queue.Insert(a), 0);
  EXPECT_EQ(queue.LooseInsert(b), 1);
  EXPECT_EQ(queue.LooseInsert(a), 1);
  VuListIterator it(&queue);
  EXPECT_EQ(it.GetFirst(), a);  // ascending by id
  EXPECT_EQ(it.GetNext(), b);
}

TEST_F(VuCollectionsTest, FilteredCollectionsReTestMembershipOnAMessage) {
  MarkFilter marked;
  VuFilteredList list("marked", &marked);
  VuFilteredHashTable table("marked", &marked, 13);
  list.Register();
  table.Register();
  VuEntity* entity = Insert();
  EXPECT_EQ(list.Count(), 0);

  // The test keeps its own reference because the same message is handled several times; it is
  // given back at the end.
  auto* message = new VuTransferEvent(entity, nullptr);
  message->Ref();
  message->SetEntity(entity);
  // The mark has to be set before the message is handled, since that is when the filters test the
  // entity again.
  entity->SetGameMark();
  EXPECT_EQ(vuDatabase->Handle(message), 1);
  EXPECT_EQ(list.Find(entity->Id()), entity);
  EXPECT_EQ(table.Find(entity->Id()), entity);
  // Handed straight to the list this time. The entity is already a member and must not be added
  // twice.
  EXPECT_EQ(list.Handle(message), 1);
  EXPECT_EQ(list.Count(), 1);  // held and still accepted: nothing changes

  entity->SetEntityType(kPlainType);  // clears the mark
  vuDatabase->Handle(message);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(table.Count(), 0);
  message->Unref();
  list.Unregister();
  table.Unregister();
}

TEST_F(VuCollectionsTest, ReevaluateMembershipFollowsAFlagAboutToChange) {
  CarriedFilter carried;
  CarriedFilter keeping(true);
  VuFilteredList list("units", &carried);
  VuFilteredList keeps("keeps", &keeping);
  list.Register();
  keeps.Register();
  auto* unit = new FlaggedEntity(kPlainType);
  ASSERT_EQ(vuDatabase->Insert(unit), 1);
  EXPECT_EQ(list.Count(), 1);

  // About to set the carried bit: the unit leaves the list, except where the filter keeps members.
  vuCollectionManager->ReevaluateMembership(unit, &unit->gameFlags, CarriedFilter::kCarried);
  EXPECT_EQ(unit->gameFlags, 0u);  // left to the caller
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(keeps.Count(), 1);
  // The caller makes the change itself. Without this line the second call would again be about
  // setting the bit, and the unit would not come back.
  unit->gameFlags |= CarriedFilter::kCarried;

  // About to clear it: the unit comes back.
  vuCollectionManager->ReevaluateMembership(unit, &unit->gameFlags, CarriedFilter::kCarried);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(keeps.Count(), 1);
  list.Unregister();
  keeps.Unregister();
}

TEST_F(VuCollectionsTest, DestroyingARegisteredCollectionUnregistersIt) {
  {
    // The list goes out of scope while still registered, so its destructor is what has to take it
    // off the manager's books. The insertion inside the block happens while the list still exists.
    VuLinkedList list("forgotten");
    list.Register();
    Insert();
  }
  VuEntity* later = Insert();  // would reach the destroyed list otherwise
  EXPECT_EQ(vuDatabase->Find(later->Id()), later);
}

TEST_F(VuCollectionsTest, NamesAreCutToNineteenCharacters) {
  VuLinkedList list("a-name-that-is-far-too-long");
  // The name given has 27 characters; the first 19 end with the hyphen after "far".
  EXPECT_STREQ(list.Name(), "a-name-that-is-far-");
}

}  // namespace

namespace {

class TakesAll : public VuFilter {
 public:
  // All entities compare equal, so the order in a list comes from how it inserts and not from the
  // filter.
  int Compare(VuEntity*, VuEntity*) override { return 0; }
  bool Test(VuEntity*) override { return true; }
  VuFilter* Copy() override { return new TakesAll(*this); }
};

// The entities a collection's walk meets, in order.
std::vector<VuEntity*> Walk(VuCollection& collection) {
  std::vector<VuEntity*> met;
  // The type decides which iterator fits. Everything that is not a plain hash table is cast to a
  // linked list without a check, so a tree or a filtered table must not be passed in.
  if (collection.Type() == VU_HASH_TABLE_COLLECTION) {
    VuHashIterator walk(static_cast<VuHashTable*>(&collection));
    for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) met.push_back(e);
  } else {
    VuListIterator walk(static_cast<VuLinkedList*>(&collection));
    for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) met.push_back(e);
  }
  return met;
}

}  // namespace

// Long random runs of insertions (an entity held twice in a list), removals by entity and by id,
// purges and collections against a plain model of each collection: what it holds, in which order
// its walk meets it, and what Find and Count answer. A table of 3 buckets makes long chains, one
// of 257 buckets chains that empty and fill again while walks skip the empty ones; 300 entities
// grow every index several times.
TEST_F(VuCollectionsTest, CollectionsFollowAPlainModelThroughLongRandomRuns) {
  struct Model {
    const char* name;
    std::unique_ptr<VuCollection> collection;
    // Of no effect for the hash tables, whose contents are compared without regard to order.
    bool atHead;      // a list that inserts at its head (else at its end)
    bool duplicates;  // takes an entity it holds again
  };
  TakesAll all;
  std::vector<Model> models;
  models.push_back({"hash", std::make_unique<VuHashTable>("t", 3), true, false});
  models.push_back({"sparse hash", std::make_unique<VuHashTable>("t", 257), true, false});
  models.push_back({"list", std::make_unique<VuLinkedList>("t"), true, true});
  models.push_back({"fifo", std::make_unique<VuFifoQueue>("t", &all), false, true});
  std::vector<VuEntity*> pool;
  // The pool is shared by all models and stays in the database throughout, so -1 is never an
  // expected answer below.
  for (int i = 0; i < 300; ++i) pool.push_back(Insert());

  for (Model& model : models) {
    SCOPED_TRACE(model.name);
    VuCollection& collection = *model.collection;
    std::vector<VuEntity*> held;  // in walk order for the lists
    // The state starts afresh for each model, and each step draws exactly three numbers whichever
    // branch it takes, so all collections go through the same sequence of operations.
    uint32_t state = 12345;
    auto next = [&state](uint32_t n) {
      state = state * 1103515245u + 12345u;
      // The low bits of such a generator repeat after short periods, so the lowest eight are
      // dropped before the remainder is taken.
      return (state >> 8) % n;
    };
    for (int step = 0; step < 6000; ++step) {
      VuEntity* entity = pool[next(static_cast<uint32_t>(pool.size()))];
      const bool holds = std::find(held.begin(), held.end(), entity) != held.end();
      const uint32_t what = next(100);
      // Out of 100 draws, 55 insert, 35 remove by entity, 8 remove by id and 1 collects garbage.
      // The last one purges, but only on every seventh step, so that the collections have time to
      // grow in between.
      if (what < 55) {
        const int expected = holds && !model.duplicates ? 0 : 1;
        ASSERT_EQ(collection.Insert(entity), expected);
        if (expected == 1) held.insert(model.atHead ? held.begin() : held.end(), entity);
      } else if (what < 90) {
        ASSERT_EQ(collection.Remove(entity), holds ? 1 : 0);
        // Only the first occurrence in walk order is erased. With A, B, A held, removing A must
        // leave B, A: the newest copy goes from a list that inserts at its head, the oldest from
        // the queue.
        if (holds) held.erase(std::find(held.begin(), held.end(), entity));
      } else if (what < 98) {
        ASSERT_EQ(collection.Remove(entity->Id()), holds ? 1 : 0);
        if (holds) held.erase(std::find(held.begin(), held.end(), entity));
      } else if (what < 99) {
        // The model is left as it is: a collection of garbage must not change what is held, and
        // the checks after this step would show it if it did.
        vuCollectionManager->GarbageCollect();
      } else if (step % 7 == 0) {
        // An entity held twice counts twice in the purge's result, as it does in the vector's
        // size.
        ASSERT_EQ(collection.Purge(true), static_cast<int>(held.size()));
        held.clear();
      }
      ASSERT_EQ(collection.Count(), static_cast<int>(held.size()));
      VuEntity* probe = pool[next(static_cast<uint32_t>(pool.size()))];
      const bool probeHeld = std::find(held.begin(), held.end(), probe) != held.end();
      ASSERT_EQ(collection.Find(probe->Id()), probeHeld ? probe : nullptr);
      // Walks are compared every 100 steps and once more after the last one, 61 times for each
      // model; Count and Find are checked at every step.
      if (step % 100 == 0 || step == 5999) {
        std::vector<VuEntity*> met = Walk(collection);
        if (model.collection->Type() == VU_HASH_TABLE_COLLECTION) {
          // The walk order of a hash table depends on its buckets, so both sides are sorted by
          // address. Sorting a copy leaves the model's own vector as it was.
          std::vector<VuEntity*> expected = held;
          std::sort(met.begin(), met.end());
          std::sort(expected.begin(), expected.end());
          ASSERT_EQ(met, expected);
        } else {
          ASSERT_EQ(met, held);
        }
      }
    }
  }
}

// A list answers a removal of an entity it does not hold without searching it, and finds one it
// holds without a walk (the removal statistics count the entries compared).
TEST_F(VuCollectionsTest, ListRemovalComparesNoEntriesForAnEntityItDoesNotHold) {
  TakesAll all;
  VuFilteredList members("members", &all);
  std::vector<VuEntity*> entities;
  for (int i = 0; i < 500; ++i) {
    entities.push_back(Insert());
    members.Insert(entities.back());
  }
  VuEntity* outsider = Insert();
  ASSERT_EQ(members.Remove(outsider), 0);
  // The count is that of the latest removal, so it has to be read before the next one.
  EXPECT_EQ(vuCollectionManager->LastSearchCount(), 0u);
  // In newest-first order 489 of the 500 entries stand before this one, so a walk from the head
  // would compare 490; the expected count is 1.
  ASSERT_EQ(members.Remove(entities[10]), 1);  // near the far end of a newest-first list
  EXPECT_EQ(vuCollectionManager->LastSearchCount(), 1u);
  EXPECT_EQ(members.Count(), 499);
}
