// The game's private lists and hash, the lists that append and prepend, the entity-id order they
// share and the game's entity filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GameEntityFixture.h"
#include "VuTestLibrary.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuIterator.h"

namespace {

// Exercises the game's entity containers and filters against a live library database. Entity()
// creates an entity and puts it in vuDatabase, a test hands it to a container built with a filter,
// and Members() reads the resulting order back. Insert consults that filter while LooseInsert goes
// round it, and much of the checking turns on this difference. The containers are locals of the
// test bodies, so they end before the fixture's filters, to which they were given pointers.
class VortanListsTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    // Set before any test body runs, so that the first Entity() call already finds the class data
    // of the game types.
    VuxSetClassEntryHook(GameTestClassEntry);
  }

  // A game entity of the type with the id, in the database.
  TestGameEntity* Entity(VU_ID id, uint16_t type = kAirVehicle) {
    // The id has to be set before the insert, because the database files an entity under it. A
    // failed insert is reported but does not stop the test, and the pointer is returned all the
    // same.
    auto* entity = new TestGameEntity(type);
    entity->SetId(id);
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }
  // Returns borrowed pointers in walk order, head first; an empty list gives an empty vector,
  // because GetFirst then returns null.
  static std::vector<VuEntity*> Members(VuLinkedList* list) {
    std::vector<VuEntity*> members;
    VuListIterator walk(list);
    for (VuEntity* member = walk.GetFirst(); member != nullptr; member = walk.GetNext()) members.push_back(member);
    return members;
  }

  CombatantFilter any_;
  // Refuses kLandFeature, so a feature is the handy entity for telling a filtered insert from a
  // loose one.
  VehicleFilter vehicles_;
};

TEST_F(VortanListsTest, EntityIdsCompareByCreatorFirstThenByNumber) {
  TestGameEntity* a = Entity(VU_ID{5, 1});
  TestGameEntity* b = Entity(VU_ID{3, 2});
  TestGameEntity* c = Entity(VU_ID{4, 2});
  // The creator has its top bit set. Read as signed it would be negative and sort before creator
  // 2; the last case expects c first, so the comparison must be unsigned.
  TestGameEntity* high = Entity(VU_ID{1, 0x80000000u});
  const struct {
    const VuEntity *x, *y;
    // 1 means x goes before y, -1 after. a is number 5 of creator 1 and b is number 3 of creator
    // 2, so a goes first despite its larger number. An equal pair or a null on either side gives
    // 0.
    int order;
  } cases[] = {
      {a, b, 1}, {b, a, -1}, {b, c, 1}, {c, b, -1}, {a, a, 0}, {a, nullptr, 0}, {nullptr, b, 0}, {c, high, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareEntityIds(c.x, c.y), c.order);
}

TEST_F(VortanListsTest, APrivateListTakesWhatItsOwnerPutsInAndIgnoresTheLibrarysMessages) {
  VortanPrivateList list("private", &vehicles_);
  EXPECT_TRUE(list.IsEmpty());
  TestGameEntity* feature = Entity(VU_ID{1, kLocalAddress}, kLandFeature);
  TestGameEntity* vehicle = Entity(VU_ID{2, kLocalAddress});
  EXPECT_EQ(list.Insert(feature), 0) << "the filtered insert asks the filter";
  EXPECT_EQ(list.LooseInsert(feature), 1);
  EXPECT_EQ(list.LooseInsert(vehicle), 1);
  // The later insert stands in front: this list adds at the head.
  EXPECT_EQ(Members(&list), (std::vector<VuEntity*>{vehicle, feature}));
  EXPECT_FALSE(list.IsEmpty());
  // The update concerns the feature, which vehicles_ refuses. A list that filtered again on
  // library messages could drop it here; the count must stay at 2.
  VuFullUpdateEvent update(feature, nullptr);
  EXPECT_EQ(list.Handle(&update), 0);
  EXPECT_EQ(list.Count(), 2);
  // Lives on the stack and was never put in the database. The refusal is -1, distinct from the 0
  // of a filter's refusal.
  TestGameEntity parked(kAirVehicle);
  EXPECT_EQ(list.LooseInsert(&parked), -1) << "only entities of the database";
  EXPECT_STREQ(list.ClassName(), "VortanPrivateList");
}

TEST_F(VortanListsTest, AnOrderedListKeepsAscendingIdsAndEachEntityOnce) {
  VortanPrivateOrderedList list("ordered", &any_);
  TestGameEntity* b = Entity(VU_ID{3, 2});
  TestGameEntity* a = Entity(VU_ID{5, 1});
  TestGameEntity* d = Entity(VU_ID{9, 2});
  TestGameEntity* c = Entity(VU_ID{4, 2});
  // Six inserts of four entities, out of order. The repeats of b and d also return 1, so that
  // result means the entity is in the list, not that it was added.
  for (TestGameEntity* entity : {b, d, a, c, b, d}) EXPECT_EQ(list.LooseInsert(entity), 1);
  EXPECT_EQ(Members(&list), (std::vector<VuEntity*>{a, b, c, d}));
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Remove(c), 1);
  // c comes back to its place between b and d, not to an end, which shows that the filtered insert
  // sorts as the loose one does.
  EXPECT_EQ(list.Insert(c), 1);
  EXPECT_EQ(Members(&list), (std::vector<VuEntity*>{a, b, c, d}));
  VortanPrivateOrderedList vehiclesOnly("ordered", &vehicles_);
  EXPECT_EQ(vehiclesOnly.Insert(Entity(VU_ID{1, 1}, kLandFeature)), 0);
  EXPECT_TRUE(vehiclesOnly.IsEmpty());
}

TEST_F(VortanListsTest, APrivateHashReportsSuccessForWhatItHolds) {
  VortanPrivateHash hash("hash", &vehicles_, 7001);
  EXPECT_TRUE(hash.IsEmpty());
  TestGameEntity* feature = Entity(VU_ID{1, kLocalAddress}, kLandFeature);
  EXPECT_EQ(hash.Insert(feature), 0);
  EXPECT_EQ(hash.LooseInsert(feature), 1);
  // The repeat reports success without a second entry, so Count() stays at 1.
  EXPECT_EQ(hash.LooseInsert(feature), 1) << "already there";
  EXPECT_EQ(hash.Count(), 1);
  EXPECT_FALSE(hash.IsEmpty());
  EXPECT_EQ(hash.Find(feature->Id()), feature);
  VuFullUpdateEvent update(feature, nullptr);
  EXPECT_EQ(hash.Handle(&update), 0);
  TestGameEntity parked(kAirVehicle);
  EXPECT_EQ(hash.LooseInsert(&parked), -1);
  EXPECT_EQ(hash.BucketCount(), 7001u);
  EXPECT_STREQ(hash.ClassName(), "VortanPrivateHash");
}

TEST_F(VortanListsTest, ATailInsertListAppendsAndTellsThePosition) {
  TailInsertList list("tail", &any_);
  std::vector<TestGameEntity*> entities;
  for (uint32_t n = 1; n <= 4; ++n) entities.push_back(Entity(VU_ID{n, kLocalAddress}));
  // The result is the one-based position of the new member: 1, 2, then 3.
  EXPECT_EQ(list.LooseInsert(entities[0]), 1);
  EXPECT_EQ(list.LooseInsert(entities[1]), 2);
  EXPECT_EQ(list.LooseInsert(entities[2]), 3);
  EXPECT_EQ(Members(&list), (std::vector<VuEntity*>{entities[0], entities[1], entities[2]}));
  // The last one leaves: the next goes behind the new last.
  EXPECT_EQ(list.Remove(entities[2]), 1);
  // Position 3 again, since two members were left. An append that still relied on the removed last
  // member would lose this one.
  EXPECT_EQ(list.LooseInsert(entities[3]), 3);
  EXPECT_EQ(Members(&list), (std::vector<VuEntity*>{entities[0], entities[1], entities[3]}));
  // The highest number held at one time, not the number of inserts: four went in, but never more
  // than three were present.
  EXPECT_EQ(list.MaxCount(), 3);
  // Emptied, it starts at the head again.
  EXPECT_EQ(list.Purge(true), 3);
  EXPECT_EQ(list.LooseInsert(entities[2]), 1);
  EXPECT_EQ(Members(&list), (std::vector<VuEntity*>{entities[2]}));
  // The high-water mark survives the purge, although only one member is left.
  EXPECT_EQ(list.MaxCount(), 3);
  EXPECT_STREQ(list.ClassName(), "TailInsertList");
}

TEST_F(VortanListsTest, AReferencedTailInsertListHoldsAReferenceOnEachMember) {
  std::vector<TestGameEntity*> entities;
  for (uint32_t n = 1; n <= 5; ++n) entities.push_back(Entity(VU_ID{n, kLocalAddress}));
  // Read after the database insert, so whatever references the entities already carry are part of
  // the baseline.
  const uint16_t base = entities[0]->RefCount();
  {
    // The inner scope lets the list end while the entities are still there to have their counts
    // read.
    ReferencedTailInsertList list("referenced", &any_);
    for (TestGameEntity* entity : entities) list.LooseInsert(entity);
    for (TestGameEntity* entity : entities) EXPECT_EQ(entity->RefCount(), base + 1);
    // Removed by entity, by id and at a walk's position, each gives its reference back.
    EXPECT_EQ(list.Remove(entities[0]), 1);
    // A second removal finds nothing and must not release again, or the count would fall below
    // base.
    EXPECT_EQ(list.Remove(entities[0]), 0);
    EXPECT_EQ(list.Remove(entities[1]->Id()), 1);
    {
      VuListEditIterator walk(&list);
      EXPECT_EQ(walk.GetFirst(), entities[2]);
      // The walk steps on to the follower, so CurrEnt() is valid without a call to GetNext.
      walk.RemoveCurrent();
      EXPECT_EQ(walk.CurrEnt(), entities[3]);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entities[i]->RefCount(), base) << i;
    list.LooseInsert(entities[0]);
    list.LooseInsert(entities[1]);
    // The members are 3, 4, 0 and 1 by index: two survivors and the two just put back.
    EXPECT_EQ(list.Purge(false), 4) << "a purge takes every member";
    for (TestGameEntity* entity : entities) EXPECT_EQ(entity->RefCount(), base);
    EXPECT_TRUE(list.IsEmpty());
    // Leaves one member in the list, so that its destructor has a reference to give back.
    list.LooseInsert(entities[4]);
    EXPECT_EQ(entities[4]->RefCount(), base + 1);
  }
  EXPECT_EQ(entities[4]->RefCount(), base) << "the list's end gives its references back";

  // The reference keeps an entity that left the database.
  bool destroyed = false;
  auto* probe = new ProbeEntity(kPlainType, &destroyed);
  ASSERT_EQ(vuDatabase->Insert(probe), 1);
  // Held by pointer so that the test chooses the moment the list ends.
  auto list = std::make_unique<ReferencedTailInsertList>("referenced", &any_);
  // CombatantFilter refuses kPlainType, so a filtered insert would not take the probe.
  list->LooseInsert(probe);
  vuDatabase->Remove(probe);
  // Would let the removed probe go if the list did not still hold it. The reset below drops that
  // last reference, and only then may destroyed turn true.
  vuCollectionManager->GarbageCollect();
  EXPECT_FALSE(destroyed);
  list.reset();
  EXPECT_TRUE(destroyed);
}

TEST_F(VortanListsTest, AHeadInsertListPutsTheNewestFirst) {
  HeadInsertList list("head", &any_);
  TestGameEntity* a = Entity(VU_ID{1, kLocalAddress});
  TestGameEntity* b = Entity(VU_ID{2, kLocalAddress});
  EXPECT_EQ(list.LooseInsert(a), 1);
  // 1 again, not a position as in TailInsertList: the newest member is at the head.
  EXPECT_EQ(list.LooseInsert(b), 1);
  EXPECT_EQ(Members(&list), (std::vector<VuEntity*>{b, a}));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.MaxCount(), 2);
  EXPECT_STREQ(list.ClassName(), "HeadInsertList");
}

TEST_F(VortanListsTest, FiltersPassTheirKindsOfGameEntity) {
  const auto make = [this](uint16_t type, uint8_t kind, uint16_t campId = 0) {
    // Static, so each call gets a fresh number, from 101 on; repeated ids would collide in the
    // database.
    static uint32_t number = 100;
    TestGameEntity* entity = Entity(VU_ID{++number, kLocalAddress}, type);
    entity->SetEntityKind(kind);
    entity->campId = campId;
    return static_cast<VuEntity*>(entity);
  };
  VuEntity* airVehicle = make(kAirVehicle, EntityKind::sim);
  VuEntity* campaignVehicle = make(kAirVehicle, EntityKind::campaign);
  // The same type as airVehicle with one more kind bit; of the filters below, only TargetFilter
  // answers differently for the two.
  VuEntity* untargetable = make(kAirVehicle, EntityKind::sim | 0x08);
  VuEntity* feature = make(kLandFeature, EntityKind::sim, 17);
  VuEntity* weapon = make(kAirWeapon, EntityKind::sim | EntityKind::weapon);
  VuEntity* lowWeapon = make(kLowWeapon, EntityKind::sim);
  VuEntity* airbase = make(kAirbase, EntityKind::campaign);
  VuEntity* tanker = make(kTankerFlight, EntityKind::campaign);
  VuEntity* flight = make(kPlainFlight, EntityKind::campaign);
  VuEntity* noDomain = make(kNoDomainVehicle, EntityKind::sim);
  VuEntity* firstEntry = make(kTypeIndexZero, EntityKind::sim);
  VuEntity* library = Insert(kPlainType);  // a plain library entity of a low type

  ObjectFilter object;
  TargetFilter target;
  CombatantFilter combatant;
  FeatureFilter features;
  // Matches the campId of 17 given to feature; the filter for 18 must refuse that same entity.
  ObjectiveFeatureFilter objectiveFeatures(17);
  ObjectiveFeatureFilter otherObjective(18);
  AirbaseFilter airbases;
  TankerFilter tankers;
  VehicleFilter vehicles;
  const struct {
    const char* name;
    VuFilter* filter;
    // The complete set a filter accepts. Whatever else stands in all must be refused, so
    // firstEntry and library, which appear in no row, are checked against all nine filters.
    std::vector<VuEntity*> passes;
  } cases[] = {
      {"object", &object, {airVehicle, untargetable, weapon}},
      {"target", &target, {airVehicle, feature}},
      {"combatant", &combatant, {airVehicle, campaignVehicle, untargetable, feature, weapon, lowWeapon, airbase, tanker,
                                 flight, noDomain}},
      {"feature", &features, {feature}},
      {"objective feature", &objectiveFeatures, {feature}},
      {"another objective's feature", &otherObjective, {}},
      {"airbase", &airbases, {airbase}},
      {"tanker", &tankers, {tanker}},
      {"vehicle", &vehicles, {airVehicle, campaignVehicle, untargetable}},
  };
  const std::vector<VuEntity*> all = {airVehicle, campaignVehicle, untargetable, feature, weapon,    lowWeapon,
                                      airbase,    tanker,          flight,       noDomain, firstEntry, library};
  for (const auto& c : cases) {
    // Copy hands over a new object. It is tested alongside the original because a filter with
    // state, such as the objective number 17, has to carry it across.
    std::unique_ptr<VuFilter> copy(c.filter->Copy());
    for (VuEntity* entity : all) {
      const bool passes = std::find(c.passes.begin(), c.passes.end(), entity) != c.passes.end();
      EXPECT_EQ(c.filter->Test(entity), passes) << c.name << ", type " << entity->Type();
      EXPECT_EQ(copy->Test(entity), passes) << c.name << " (copy), type " << entity->Type();
      EXPECT_EQ(c.filter->RemoveTest(entity), passes) << c.name;
    }
    EXPECT_FALSE(c.filter->Notice(nullptr));
    EXPECT_FALSE(c.filter->KeepsMembers());
    // Every filter orders by entity id, whatever kind it selects.
    EXPECT_EQ(c.filter->Compare(airVehicle, campaignVehicle), CompareEntityIds(airVehicle, campaignVehicle));
  }
}

}  // namespace
