/*
 * Drives the entity database through insertion, removal, purge and shutdown, and checks return
 * codes, entity states, reference counts and messages at each stage. An inserted entity is active
 * and holds one reference for the database. Removal ends look-ups at once but leaves the object
 * readable until the garbage collection drops that reference, so the tests read removed entities
 * only before collecting or while something else holds them. The anti-database is the other
 * holder, keeping parked entities alive after they leave the database. Several tests expect exact
 * counts and so need a database that starts empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "VuTestLibrary.h"

namespace {

// Serves the tests that look at contents, states and reference counts; those that read sent or
// delivered messages use the posting fixture below.
class VuDatabaseTest : public VuLibraryTest {};
// The same with the library connected: what the database sends and delivers.
class VuDatabaseEventTest : public VuPostingTest {};

// Each row calls one insert function, through a member pointer, on a fresh entity. The result is
// the same in all rows (active, one reference, one callback); only the announcement varies, and
// just the local, non-private rows that are not silent have one.
TEST_F(VuDatabaseEventTest, InsertResultsAndAnnouncements) {
  struct Case {
    const char* name;
    uint16_t type;
    bool remote;
    int (VuDatabase::*insert)(VuEntity*);
    const char* announcement;  // the posted message, null for none
  } const cases[] = {
      {"local", kPlainType, false, &VuDatabase::Insert, "type 10, flags 09"},
      {"local, sent at once", kPlainType, false, &VuDatabase::QuickInsert, "type 10, flags 0b"},
      {"local, silent", kPlainType, false, &VuDatabase::SilentInsert, nullptr},
      {"private", kPrivateType, false, &VuDatabase::Insert, nullptr},
      {"another session's", kPlainType, true, &VuDatabase::Insert, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* entity = new ProbeEntity(c.type);
    // The owner has to change before the insertion, because ownership decides whether the
    // insertion is announced.
    if (c.remote) entity->SetOwnerIdQuietly(VuSessionId(kRemoteAddress));
    // Empties the trace so that what is taken below comes from the insertion alone.
    TakeTrace();
    EXPECT_EQ((vuDatabase->*c.insert)(entity), 1);
    EXPECT_EQ(entity->VuState(), VU_MEM_ACTIVE);
    EXPECT_EQ(entity->RefCount(), 1);
    EXPECT_EQ(entity->insertions, 1);
    EXPECT_EQ(vuDatabase->Find(entity->Id()), entity);
    const auto posts = TakeSent();
    EXPECT_TRUE(TakeDelivered().empty());  // announcements are for the other machines
    if (c.announcement == nullptr) {
      EXPECT_TRUE(posts.empty());
    } else {
      ASSERT_EQ(posts.size(), 1u);
      EXPECT_NE(posts[0].find(c.announcement), std::string::npos) << posts[0];
      char game[32];
      std::snprintf(game, sizeof game, "to %08x:%08x", game_->Id().num, game_->Id().creator);
      EXPECT_NE(posts[0].find(game), std::string::npos) << posts[0];  // the local session's game
    }
  }
}

// A refusal returns -1 for a second entity with a held id, for null, and for the very entity
// already held.
TEST_F(VuDatabaseTest, RefusesAnIdItHoldsAndNull) {
  VuEntity* entity = Insert();
  auto* twin = new ProbeEntity(kPlainType);
  twin->SetId(entity->Id());
  EXPECT_EQ(vuDatabase->Insert(twin), -1);
  // The refused entity is untouched: still in its created state and with no reference taken. It
  // therefore still belongs to the test, which deletes it directly at the end.
  EXPECT_EQ(twin->VuState(), VU_CREATED_STATE);
  EXPECT_EQ(twin->RefCount(), 0);
  EXPECT_EQ(vuDatabase->Insert(nullptr), -1);
  EXPECT_EQ(vuDatabase->Insert(entity), -1);
  delete twin;
}

// Runs each way of removing against local, private and remotely owned entities. A row with `sent`
// set must also name an event, since the sent message is compared with the first delivered one.
TEST_F(VuDatabaseEventTest, RemoveResultsAndEvents) {
  struct Case {
    const char* name;
    uint16_t type;
    bool remote;
    int (VuDatabase::*remove)(VuEntity*);
    const char* event;  // delivered here
    bool sent;          // and sent to the game
  } const cases[] = {
      {"local: delete event", kPlainType, false, &VuDatabase::Remove, "type 7, flags 19", true},
      {"private: release event", kPrivateType, false, &VuDatabase::Remove, "type 6, flags 19", false},
      {"another's: release event", kPlainType, true, &VuDatabase::Remove, "type 6, flags 19", false},
      {"locally: delete to here", kPlainType, false, &VuDatabase::RemoveLocally, "type 7, flags 19", false},
      {"without event", kPlainType, false, &VuDatabase::RemoveWithoutEvent, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* entity = new ProbeEntity(c.type);
    if (c.remote) entity->SetOwnerIdQuietly(VuSessionId(kRemoteAddress));
    // The silent insertion posts no announcement that could be mistaken for a removal's message.
    ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
    TakeTrace();
    EXPECT_EQ((vuDatabase->*c.remove)(entity), 1);
    EXPECT_EQ(entity->VuState(), VU_MEM_REMOVED);
    EXPECT_EQ(entity->removals, 1);
    EXPECT_EQ(vuDatabase->Find(entity->Id()), nullptr);
    const auto posts = TakeDelivered();
    if (c.event == nullptr) {
      EXPECT_TRUE(posts.empty());
    } else {
      ASSERT_EQ(posts.size(), 1u);
      EXPECT_NE(posts[0].find(c.event), std::string::npos) << posts[0];
    }
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      // The game gets the very message that was delivered here, not a second one built for it.
      EXPECT_EQ(sent[0], posts[0]);
    }
    // The entity may still be passed in here because no garbage collection has run since its
    // removal.
    EXPECT_EQ((vuDatabase->*c.remove)(entity), 0);  // not held any more
  }
}

// Removal by id, twice: the first returns 1, the second 0 because the id is no longer found.
// `destroyed` shows when the object goes, as the pointer must not be read after the collection.
TEST_F(VuDatabaseTest, RemovedEntityLivesUntilTheGarbageCollection) {
  bool destroyed = false;
  auto* entity = new ProbeEntity(kPlainType, &destroyed);
  ASSERT_EQ(vuDatabase->Insert(entity), 1);
  const VU_ID id = entity->Id();
  EXPECT_EQ(vuDatabase->Remove(id), 1);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(entity->VuState(), VU_MEM_REMOVED);  // still readable
  EXPECT_EQ(vuDatabase->Remove(id), 0);
  vuCollectionManager->GarbageCollect();
  EXPECT_TRUE(destroyed);
}

// The count is 2 while the database and the test both hold the entity. The collection gives up the
// database's share, leaving 1, and the test's release then destroys the object at once, with no
// further collection.
TEST_F(VuDatabaseTest, AHolderKeepsARemovedEntityPastTheCollection) {
  bool destroyed = false;
  auto* entity = new ProbeEntity(kPlainType, &destroyed);
  ASSERT_EQ(vuDatabase->Insert(entity), 1);
  VuReferenceEntity(entity);
  vuDatabase->Remove(entity);
  vuCollectionManager->GarbageCollect();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(entity->RefCount(), 1);
  VuDeReferenceEntity(entity);
  EXPECT_TRUE(destroyed);
}

// Registers eight kinds of collection and changes only the database, so whatever they hold reached
// them through registration. There are 20 plain entities and one of another type: filtered
// collections should count 20, the others 21.
TEST_F(VuDatabaseTest, EveryRegisteredCollectionSeesInsertsAndRemovals) {
  TypeRangeFilter plainOnly(kPlainType, kPlainType);
  TestGridFilter gridFilter(100.0f);
  std::vector<std::unique_ptr<VuCollection>> collections;
  collections.push_back(std::make_unique<VuHashTable>("hash", 17));
  collections.push_back(std::make_unique<VuFilteredHashTable>("fhash", &plainOnly, 17));
  collections.push_back(std::make_unique<VuLinkedList>("list"));
  collections.push_back(std::make_unique<VuFilteredList>("flist", &plainOnly));
  collections.push_back(std::make_unique<VuOrderedList>("olist", &plainOnly));
  collections.push_back(std::make_unique<VuFifoQueue>("fifo", &plainOnly));
  collections.push_back(std::make_unique<VuGridTree>("grid", &gridFilter, 10, 5000.0f, 5000.0f, false));
  auto tree = std::make_unique<VuRedBlackTree>();
  collections.push_back(std::move(tree));
  for (auto& collection : collections) collection->Register();

  std::vector<VuEntity*> plain;
  for (int i = 0; i < 20; ++i) {
    auto* entity = new VuEntity(kPlainType);
    entity->SetPosition(i * 400.0, i * 350.0, 0.0);
    ASSERT_EQ(vuDatabase->Insert(entity), 1);
    plain.push_back(entity);
  }
  VuEntity* other = Insert(kGlobalType);
  for (auto& collection : collections) {
    SCOPED_TRACE(collection->ClassName());
    // The grid has a filter too, but its filter also takes the entity of the other type, so it
    // counts with the unfiltered collections.
    const bool filtered = collection->Filter() != nullptr && collection->Type() != VU_GRID_TREE_COLLECTION;
    EXPECT_EQ(collection->Count(), filtered ? 20 : 21);
    EXPECT_EQ(collection->Find(plain[7]->Id()), plain[7]);
    EXPECT_EQ(collection->Find(other->Id()) != nullptr, !filtered);
  }
  // Removes the ten even indices, and then `other`. That leaves 10 in every collection, filtered
  // (20 - 10) or not (21 - 11); index 4 is gone and index 5 stays.
  for (int i = 0; i < 20; i += 2) vuDatabase->Remove(plain[i]);
  vuDatabase->Remove(other);
  for (auto& collection : collections) {
    SCOPED_TRACE(collection->ClassName());
    EXPECT_EQ(collection->Count(), 10);
    EXPECT_EQ(collection->Find(plain[4]), nullptr);
    EXPECT_EQ(collection->Find(plain[5]), plain[5]);
  }
  // The last removal was of `other`, which the plain-only collections never held, yet the expected
  // figure covers all eight registered collections.
  EXPECT_EQ(vuCollectionManager->LastRemoveCollections(), collections.size());
  for (auto& collection : collections) collection->Unregister();
}

// If a registered database were also handed its own insertions, the entity would be entered or
// referenced twice; one entry and one reference show that it is not.
TEST_F(VuDatabaseTest, TheDatabaseIsNeverItsOwnRegisteredCollection) {
  vuDatabase->Register();
  EXPECT_TRUE(vuDatabase->IsRegistered());
  VuEntity* entity = Insert();
  EXPECT_EQ(vuDatabase->Count(), 1);
  EXPECT_EQ(entity->RefCount(), 1);
  vuDatabase->Unregister();
}

TEST_F(VuDatabaseTest, PartialPurgeKeepsGlobalAndPrivatePersistentEntities) {
  VuLinkedList list("list");
  list.Register();
  VuEntity* global = Insert(kGlobalType);
  VuEntity* keptPrivate = Insert(kPrivatePersistent);
  bool plainGone = false;
  bool privateGone = false;
  auto* plain = new ProbeEntity(kPlainType, &plainGone);
  ASSERT_EQ(vuDatabase->Insert(plain), 1);
  auto* onlyPrivate = new ProbeEntity(kPrivateType, &privateGone);
  ASSERT_EQ(vuDatabase->Insert(onlyPrivate), 1);
  EXPECT_EQ(list.Count(), 4);

  // Of the four entities, the plain and the private one go, and both are destroyed by the time the
  // purge returns, without a separate garbage collection.
  EXPECT_EQ(vuDatabase->Purge(false), 2);
  EXPECT_TRUE(plainGone);
  EXPECT_TRUE(privateGone);
  EXPECT_EQ(list.Count(), 2);  // the purge reached the registered collections too
  EXPECT_EQ(vuDatabase->Find(global->Id()), global);
  EXPECT_EQ(vuDatabase->Find(keptPrivate->Id()), keptPrivate);
  EXPECT_EQ(vuDatabase->Count(), 2);
  // Passing true takes the two survivors as well, so the database ends up empty.
  EXPECT_EQ(vuDatabase->Purge(true), 2);
  EXPECT_EQ(vuDatabase->Count(), 0);
  list.Unregister();
}

TEST_F(VuDatabaseTest, ShutdownParksEntitiesInTheAntiDatabase) {
  auto* entity = new ProbeEntity(kPlainType);
  ASSERT_EQ(vuDatabase->Insert(entity), 1);
  VuEntity* global = Insert(kGlobalType);
  // The result counts the one entity that left; the global one stays in the database because the
  // argument is false.
  EXPECT_EQ(vuDatabase->Shutdown(false), 1);
  EXPECT_EQ(entity->removals, 1);
  EXPECT_EQ(vuAntiDB->Find(entity->Id()), entity);
  EXPECT_EQ(entity->VuState(), VU_MEM_PARKED);
  EXPECT_EQ(entity->RefCount(), 1);  // the anti-database's
  EXPECT_EQ(vuDatabase->Find(global->Id()), global);
}

// An id can be parked only while the database does not hold it, and only once; either refusal
// returns 0.
TEST_F(VuDatabaseTest, AntiDatabaseParksRemovedEntities) {
  VuEntity* live = Insert();
  EXPECT_EQ(vuAntiDB->Insert(live), 0);  // the database holds its id

  bool destroyed = false;
  auto* gone = new ProbeEntity(kPlainType, &destroyed);
  ASSERT_EQ(vuDatabase->Insert(gone), 1);
  // This reference keeps the entity alive between leaving the database and being parked. Once it
  // is released and the collection has run, the anti-database's reference is the only one left.
  VuReferenceEntity(gone);
  vuDatabase->RemoveWithoutEvent(gone);
  EXPECT_EQ(vuAntiDB->Insert(gone), 1);
  EXPECT_EQ(gone->VuState(), VU_MEM_PARKED);
  EXPECT_EQ(vuAntiDB->Insert(gone), 0);  // parked once only
  EXPECT_EQ(vuAntiDB->Find(gone->Id()), gone);
  VuDeReferenceEntity(gone);
  vuCollectionManager->GarbageCollect();
  EXPECT_FALSE(destroyed);  // the anti-database holds it

  // Giving up the last reference destroys the entity immediately. Removing `live` returns 0
  // because it was never parked.
  EXPECT_EQ(vuAntiDB->Remove(gone->Id()), 1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(vuAntiDB->Remove(live), 0);
}

TEST_F(VuDatabaseTest, IdsThatShareTheirKeyAreToldApart) {
  // Numbers 65536 apart have one 32-bit key; a one-bucket table puts everything in one chain.
  VuHashTable oneBucket("one", 1);
  std::vector<VuEntity*> entities;
  // The first three numbers (100, 65636 and 131172) share a key, while 7 shares only the bucket.
  // The table is not registered, so each entity is inserted into it by hand.
  for (uint32_t number : {100u, 100u + 65536u, 100u + 2 * 65536u, 7u}) {
    auto* entity = new ProbeEntity(kPlainType);
    entity->SetId(VU_ID{number, kLocalAddress});
    ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
    ASSERT_EQ(oneBucket.Insert(entity), 1);
    entities.push_back(entity);
  }
  for (VuEntity* entity : entities) {
    EXPECT_EQ(vuDatabase->Find(entity->Id()), entity);
    EXPECT_EQ(oneBucket.Find(entity->Id()), entity);
  }
  // Number 196708 has the same key as three held entities but is not held itself, so a look-up
  // that compared keys alone would wrongly return one of them.
  EXPECT_EQ(vuDatabase->Find(VU_ID{100u + 3 * 65536u, kLocalAddress}), nullptr);
  // Taking one entity out of the chain must remove exactly that one and leave others with the same
  // key reachable.
  EXPECT_EQ(oneBucket.Remove(entities[1]->Id()), 1);
  EXPECT_EQ(oneBucket.Find(entities[1]->Id()), nullptr);
  EXPECT_EQ(oneBucket.Find(entities[2]->Id()), entities[2]);
}

TEST_F(VuDatabaseTest, EmptinessTestAndCounts) {
  EXPECT_TRUE(vuDatabase->IsEmpty());
  VuEntity* entity = Insert();
  EXPECT_FALSE(vuDatabase->IsEmpty());
  EXPECT_EQ(vuDatabase->Count(), 1);
  EXPECT_EQ(vuDatabase->MaxCount(), 1);
  vuDatabase->Remove(entity);
  EXPECT_TRUE(vuDatabase->IsEmpty());
  // The maximum is a high-water mark: it stays at 1 after the removal has brought the count back
  // to 0.
  EXPECT_EQ(vuDatabase->MaxCount(), 1);
  EXPECT_EQ(vuDatabase->Type(), VU_DATABASE_COLLECTION);
  EXPECT_STREQ(vuDatabase->ClassName(), "VuDatabase");
  EXPECT_STREQ(vuDatabase->Name(), "globDB");
  EXPECT_EQ(vuAntiDB->Type(), VU_ANTI_DATABASE_COLLECTION);
  EXPECT_STREQ(vuAntiDB->ClassName(), "VuAntiDatabase");
}

// One call to the manager clears the database and the registered list together. The non-global
// entity ends up in the anti-database, which keeps it valid for the look-up below.
TEST_F(VuDatabaseTest, CollectionManagerShutdownPurgesAndParks) {
  VuLinkedList list("list");
  list.Register();
  VuEntity* entity = Insert();
  VuEntity* global = Insert(kGlobalType);
  EXPECT_EQ(list.Count(), 2);
  vuCollectionManager->Shutdown(false);
  EXPECT_EQ(list.Count(), 1);  // the global entity stays
  EXPECT_EQ(vuAntiDB->Find(entity->Id()), entity);
  EXPECT_EQ(vuDatabase->Find(global->Id()), global);
  list.Unregister();
}

}  // namespace
