// The campaign's named lists and their filters as entities enter and leave the database, the
// campaign-id map, the walks that skip what is not a campaign entity, and the ordered list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "CampaignWorld.h"
#include "LogCapture.h"
#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "platform/DebugOutput.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// Checks that list membership follows each entity's type, flags and position as it enters, changes
// and leaves the database. Most tests take a fresh campaign world from the fixture, insert
// entities, and ask the global lists about them by id, so one table row or vector states an
// entity's whole membership. The look-ups by campaign id and the skipping walks run on those same
// global lists. The two tests of the ordered list at the end need no world: they build a list on
// the stack and read its keys from head to tail.
class CampaignListsTest : public CampaignWorldTest {
 protected:
  // Which of the named lists hold the entity, in the order of kLists.
  static std::vector<bool> Holders(VuEntity* entity) {
    // The look-up goes by id and not by pointer, and the id is read from the entity itself.
    // Callers also ask after taking the entity out of the database, so they need the object to be
    // still alive then.
    const VU_ID id = entity->Id();
    return {AllCampList->Find(id) != nullptr,   AllUnitList->Find(id) != nullptr,      AllAirList->Find(id) != nullptr,
            AllParentList->Find(id) != nullptr, AllRealList->Find(id) != nullptr,      AllObjList->Find(id) != nullptr,
            InactiveList->Find(id) != nullptr,  RealUnitProxList->Find(id) != nullptr, ObjProxList->Find(id) != nullptr};
  }
};

TEST_F(CampaignListsTest, TheFilteredListsFollowTheDatabase) {
  // One-letter names keep each row aligned under the column heads; a row must list its nine values
  // in the order Holders returns them. Adding a list there means adding a column here and changing
  // the nines in the expectations below.
  constexpr bool y = true, n = false;
  const struct {
    const char* what;
    uint16_t type;
    uint32_t unitFlags;
    //    camp units air  parent real  obj  inactive realProx objProx
    std::vector<bool> held;
  } cases[] = {
      {"armour battalion", kArmorBattalion, 0, {y, y, n, n, y, n, n, y, n}},
      {"top-level battalion", kArmorBattalion, UnitFlag::topLevel, {y, y, n, y, y, n, n, y, n}},
      {"inactive battalion", kArmorBattalion, UnitFlag::inactive, {y, n, n, n, n, n, y, n, n}},
      {"flight", kFlightUnit, 0, {y, y, y, n, y, n, n, y, n}},
      {"squadron", kSquadronUnit, UnitFlag::topLevel, {y, y, y, y, n, n, n, n, n}},
      {"inactive flight", kFlightUnit, UnitFlag::inactive, {y, n, n, n, n, n, y, n, n}},
      {"brigade", kBrigade, UnitFlag::topLevel, {y, y, n, y, n, n, n, n, n}},
      {"task force", kTaskForce, 0, {y, y, n, n, y, n, n, y, n}},
      {"town", kTownObjective, 0, {y, n, n, n, n, y, n, n, y}},
      {"objective without class data", kNoDataObjective, 0, {n, n, n, n, n, y, n, n, y}},
  };
  for (const auto& c : cases) {
    auto* entity = new TestCampEntity(c.type);
    entity->unitFlags = c.unitFlags;
    // The position is set before insertion because the two proximity lists file an entity by its
    // cell.
    entity->SetGridLocation(20, 20);
    ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
    EXPECT_EQ(Holders(entity), c.held) << c.what;
    vuDatabase->Remove(entity);
    // The same object is asked again after removal, so a list that kept a stale entry would show
    // up as a true in its column.
    EXPECT_EQ(Holders(entity), std::vector<bool>(9, false)) << c.what << " after leaving";
  }
  auto* team = new TeamClass(kTeamEntity, 5);
  ASSERT_EQ(vuDatabase->SilentInsert(team), 1);
  EXPECT_EQ(Holders(team), std::vector<bool>(9, false)) << "a team is no campaign entity";
}

TEST_F(CampaignListsTest, AUnitThatGoesOutOfPlayMovesToTheInactiveList) {
  TestCampEntity* unit = Add(kArmorBattalion, 20, 20, 1);
  ASSERT_TRUE(AllRealList->Find(unit->Id()) != nullptr);
  // The collection manager is told before the flag is written, while the entity still matches its
  // old lists. The last argument names the bit that is about to flip, not the new value: the same
  // constant is passed below when the bit is cleared.
  vuCollectionManager->ReevaluateMembership(unit, &unit->unitFlags, UnitFlag::inactive);
  unit->unitFlags |= UnitFlag::inactive;
  EXPECT_EQ(Holders(unit), (std::vector<bool>{true, false, false, false, false, false, true, false, false}));
  vuCollectionManager->ReevaluateMembership(unit, &unit->unitFlags, UnitFlag::inactive);
  unit->unitFlags &= ~UnitFlag::inactive;
  EXPECT_EQ(Holders(unit), (std::vector<bool>{true, true, false, false, true, false, false, true, false}));
}

TEST_F(CampaignListsTest, AUnitWhoseFlagsChangedUntoldStillLeavesEveryList) {
  TestCampEntity* unit = Add(kArmorBattalion, 20, 20, 1);
  // The flags are written without telling the collection manager, so the unit and real lists still
  // hold a unit their filters would now refuse. Removal must therefore look in each list and not
  // ask the filter first, or those lists would keep an entry for an entity that has left.
  unit->unitFlags = UnitFlag::inactive | UnitFlag::topLevel;
  vuDatabase->Remove(unit);
  EXPECT_EQ(Holders(unit), std::vector<bool>(9, false));
}

TEST_F(CampaignListsTest, AProximityGridMovesItsEntitiesWithThem) {
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 1);
  unit->SetGridLocation(50, 40);
  // The distance is read as well as written: a negative value going in means no minimum, and the
  // distance found comes out.
  float distance = -1.0f;
  EXPECT_EQ(FindNearestUnit(50, 40, &distance, 2), unit);
  EXPECT_FLOAT_EQ(distance, 0.0f);
  // A radius of 2 around the old cell finds nothing, so the move took the unit out of its old
  // place in the grid as well as adding it to the new one.
  EXPECT_EQ(FindNearestUnit(10, 10, nullptr, 2), nullptr);
}

TEST_F(CampaignListsTest, ADuplicateCampaignIdIsReportedAndTakenWhileTheLookUpKeepsTheFirst) {
  // Two records with the same campaign id read before either entered the database.
  const auto record = [](uint32_t number) {
    // The 29 bytes start as zero and only the fields that matter are filled: id number at 0,
    // creator at 4, type at 8, the two cell coordinates at 10 and 12, campaign id at 27. The
    // offsets must follow the order in which the entity's constructor reads them.
    std::vector<uint8_t> bytes(29);
    std::memcpy(&bytes[0], &number, 4);
    const uint32_t creator = kLocalAddress;
    std::memcpy(&bytes[4], &creator, 4);
    const uint16_t type = kTownObjective, cell = 7, campId = 900;
    std::memcpy(&bytes[8], &type, 2);
    std::memcpy(&bytes[10], &cell, 2);
    std::memcpy(&bytes[12], &cell, 2);
    std::memcpy(&bytes[27], &campId, 2);
    return bytes;
  };
  const std::vector<uint8_t> firstBytes = record(0x500), secondBytes = record(0x501);
  platform::ByteReader firstIn(firstBytes.data(), firstBytes.size());
  platform::ByteReader secondIn(secondBytes.data(), secondBytes.size());
  auto* first = new TestCampEntity(firstIn, 85);
  auto* second = new TestCampEntity(secondIn, 85);
  ASSERT_FALSE(firstIn.Failed() || secondIn.Failed());
  std::vector<std::string> debug;
  // The sink captures a local vector by reference, so it is taken off again once both insertions
  // are done; left in place, it would write to a dead vector after the test.
  platform::SetDebugOutputSink([&](std::string_view text) { debug.emplace_back(text); });
  LogCapture log("campaign");
  ASSERT_EQ(vuDatabase->SilentInsert(first), 1);
  ASSERT_EQ(vuDatabase->SilentInsert(second), 1);
  platform::SetDebugOutputSink(nullptr);
  EXPECT_NE(AllCampList->Find(second->Id()), nullptr) << "the second is in the list all the same";
  std::vector<CampBaseClass*> walked;
  VuHashIterator walk(AllCampList);
  for (CampBaseClass* e = GetFirstCampEntityHash(&walk); e != nullptr; e = GetNextCampEntityHash(&walk)) walked.push_back(e);
  // The walk is counted, not just searched, so meeting the second entity twice would fail too.
  EXPECT_EQ(std::count(walked.begin(), walked.end(), second), 1) << "and every walk of it meets the second";
  EXPECT_EQ(FindCampEntityByCampId(900), first);
  EXPECT_EQ(log.Count("Campaign id 900 of entity 00000501:0a000001 is held by 00000500:0a000001: the look-up by "
                      "campaign id keeps the first"),
            1);
  ASSERT_EQ(debug.size(), 1u);
  // This text gives the id numbers in decimal, 1281 for 0x501 and 1280 for 0x500, while the log
  // line above gives them in hex with the creator.
  EXPECT_EQ(debug[0], "Tried to add entity CampID 900 VUID 1281\n with VUID 1280 already in the list\n");
  // The second leaves first on purpose: both share campaign id 900, and a removal that went by the
  // number alone would drop the first one's entry.
  vuDatabase->Remove(second);
  EXPECT_EQ(FindCampEntityByCampId(900), first) << "the second one's leaving leaves the pair alone";
  vuDatabase->Remove(first);
  EXPECT_EQ(FindCampEntityByCampId(900), nullptr);
}

TEST_F(CampaignListsTest, TheWalksSkipWhatIsNotALiveUnitOrObjective) {
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 1);
  TestCampEntity* town = Add(kTownObjective, 12, 12, 1);
  auto* team = new TeamClass(kTeamEntity, 6);
  ASSERT_EQ(vuDatabase->SilentInsert(team), 1);
  CombatantFilter any;
  VortanPrivateList mixed("mixed", &any);
  // Loose insertion puts each entry at the head, so the list reads town, team, unit, team. The
  // walk thus has to step over a team between two campaign entities and another at the very end,
  // where it must return null.
  mixed.LooseInsert(team);
  mixed.LooseInsert(unit);
  mixed.LooseInsert(team);
  mixed.LooseInsert(town);
  VuListIterator walk(&mixed);
  std::vector<CampBaseClass*> seen;
  for (CampBaseClass* e = GetFirstCampEntity(&walk); e != nullptr; e = GetNextCampEntity(&walk)) seen.push_back(e);
  EXPECT_EQ(seen, (std::vector<CampBaseClass*>{town, unit}));
  mixed.Purge();
  VuHashIterator hash(AllCampList);
  seen.clear();
  for (CampBaseClass* e = GetFirstCampEntityHash(&hash); e != nullptr; e = GetNextCampEntityHash(&hash)) seen.push_back(e);
  // A hash walk has no order worth relying on, so both sides are sorted by address before they are
  // compared.
  std::sort(seen.begin(), seen.end());
  std::vector<CampBaseClass*> expected = {unit, town};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(FindUnitById(unit->Id()), unit);
  EXPECT_EQ(FindUnitById(town->Id()), nullptr);
  EXPECT_EQ(FindObjectiveById(town->Id()), town);
  // The team is in the database, yet the look-up returns null because it is not a campaign entity;
  // the next line asks for an id that nothing holds.
  EXPECT_EQ(FindCampEntityById(team->Id()), nullptr);
  EXPECT_EQ(FindCampEntityById(VU_ID{1, 1}), nullptr);
}

TEST_F(CampaignListsTest, ANewCampaignEmptiesTheOrderedListsItKeeps) {
  FLOTList->AddPoint(1, 7);
  GroundTaskingObjectiveList->AddElement(2, nullptr, 0);
  // The pointer is remembered to show that a second initialisation empties the existing list and
  // keeps the object, so a pointer taken earlier remains good. Disposal is different: it sets the
  // global to null.
  CampOrderedList* flot = FLOTList;
  InitCampaignLists();
  EXPECT_EQ(FLOTList, flot);
  EXPECT_TRUE(FLOTList->IsEmpty());
  EXPECT_TRUE(GroundTaskingObjectiveList->IsEmpty());
  DisposeCampaignLists();
  EXPECT_EQ(FLOTList, nullptr);
  EXPECT_EQ(AllUnitList, nullptr);
  EXPECT_EQ(RealUnitProxList, nullptr);
  EXPECT_NE(AllCampList, nullptr) << "the base lists stay";
  EXPECT_EQ(FindNearestUnit(1, 1, nullptr, 3), nullptr) << "without lists nothing is found";
  // Restores the disposed lists so that the fixture's teardown does not run with them null.
  InitCampaignLists();
}

std::vector<int32_t> Keys(const CampOrderedList& list) {
  std::vector<int32_t> keys;
  for (const CampListNode* node = list.Head(); node != nullptr; node = node->next) keys.push_back(node->key);
  return keys;
}

TEST(CampOrderedListTest, ASortedListKeepsEqualKeysInTheOrderTheyCame) {
  CampOrderedList list(CampOrderedList::kSorted);
  int a = 0, b = 0;
  // With flags of 0 the list does not own the data, which matters here because a and b live on the
  // stack.
  list.InsertNewElement(5, &a, 0);
  list.InsertNewElement(3, nullptr, 0);
  list.InsertNewElement(5, &b, 0);
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{3, 5, 5}));
  EXPECT_EQ(list.Tail()->data, &b);
  // On a sorted list AddElement also places by key: 4 goes between 3 and the first 5, so two steps
  // from the head is still the node of a.
  list.AddElement(4, nullptr, 0);
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{3, 4, 5, 5}));
  EXPECT_EQ(list.Head()->next->next->data, &a);
  list.AddElement(-2, nullptr, 0);
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{-2, 3, 4, 5, 5}));
  list.RemoveAndDeleteElement(list.Head()->next);
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{-2, 4, 5, 5}));
  EXPECT_EQ(list.Count(), 4);
  list.Purge();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Tail(), nullptr);
}

// The free function below captures nothing, so its count lives at namespace scope; the test sets
// it to zero first so that a repeated run starts afresh.
int gDeleted = 0;

TEST(CampOrderedListTest, AnUnsortedListInsertsAtTheHeadAddsAtTheTailAndFreesWhatItOwns) {
  gDeleted = 0;
  {
    CampOrderedList list(0, [](void* data) {
      ++gDeleted;
      delete static_cast<int*>(data);
    });
    list.InsertNewElement(1, new int(1), CampListNode::kOwnsData);
    list.InsertNewElement(2, nullptr, 0);
    list.AddElement(3, new int(3), CampListNode::kOwnsData);
    EXPECT_EQ(Keys(list), (std::vector<int32_t>{2, 1, 3}));
    CampListNode* kept = list.Head()->next;
    // RemoveElement only unlinks. The node and its data pass to the caller, who deletes both by
    // hand below, so the free function is not called and the count stays 0.
    list.RemoveElement(kept);
    EXPECT_EQ(Keys(list), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(gDeleted, 0);
    delete static_cast<int*>(kept->data);
    delete kept;
    // The point packs to 0x0046FFFD, with x in the low half and y in the high half; reading back
    // -3 shows that the sign survives.
    list.AddPoint(9, PackGridXY(-3, 70));
    GridIndex x = 0, y = 0;
    UnpackGridXY(CampOrderedList::PointOf(list.Tail()), &x, &y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 70);
  }
  // Nodes 2, 3 and 9 were left at the end of the scope, and only 3 carried the owning flag.
  EXPECT_EQ(gDeleted, 1) << "the list freed the data it owned";
}

}  // namespace
