// Brigades: their record part (1 + 8 bytes per element), the element slots and walks, supply
// shared by need, speed and averages, sorting, element roles, morale and the update from elements.
#include "campaign/units/ground/Brigade.h"

#include <gtest/gtest.h>

#include "UnitWorld.h"
#include "campaign/units/ground/Battalion.h"
#include "platform/ByteCursor.h"
#include "vu/core/VuDatabase.h"

namespace {

// Runs every test with the real battalion and brigade builders in the shared builder table, so a
// unit read back from a record can be cast to BrigadeClass. SetUnitBuilder hands back the builder
// it replaces; SetUp keeps both and TearDown puts them back before the base fixture is taken down,
// so the next test finds the table as it was.
class BrigadeTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    battalions_ = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
    brigades_ = SetUnitBuilder(UnitKind::brigade, BrigadeBuilder());
  }
  void TearDown() override {
    SetUnitBuilder(UnitKind::battalion, battalions_);
    SetUnitBuilder(UnitKind::brigade, brigades_);
    UnitWorldTest::TearDown();
  }
  // Puts an empty brigade of owner 1 at (5, 5) into the database. Its cell differs from the
  // elements' default (6, 6), so a location taken over from an element shows.
  BrigadeClass* Brigade() {
    auto* brigade = new BrigadeClass(kBrigade);
    brigade->SetOwner(1);
    brigade->SetGridLocation(5, 5);
    EXPECT_EQ(vuDatabase->SilentInsert(brigade), 1);
    return brigade;
  }
  // Passing the brigade to the constructor is what claims a slot; the tests make no separate call
  // to add the element. When the slots are full the battalion still exists in the database, but
  // the brigade's count does not grow.
  BattalionClass* Element(BrigadeClass* brigade, int16_t x = 6, int16_t y = 6) {
    auto* unit = new BattalionClass(kArmorBattalion, brigade);
    unit->SetOwner(1);
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }

 private:
  UnitBuilder battalions_, brigades_;
};

TEST_F(BrigadeTest, ThePartIsTheCountAndTheElementIdsAndReadsBack) {
  BrigadeClass* brigade = Brigade();
  const Bytes empty = Saved(brigade);
  // The qualified call gives the size of the base part alone, so the one extra byte can be pinned
  // on the brigade's own part.
  EXPECT_EQ(empty.size(), static_cast<size_t>(brigade->GroundUnitClass::SaveSize()) + 1);
  EXPECT_EQ(empty.back(), 0) << "no elements: one byte";
  BattalionClass* a = Element(brigade);
  BattalionClass* b = Element(brigade);
  const Bytes record = Saved(brigade);
  ASSERT_EQ(record.size(), empty.size() + 16);
  // The count byte keeps the place it had in the empty record; the ids follow it, 2 * 8 = 16
  // bytes.
  EXPECT_EQ(record[empty.size() - 1], 2);
  // The copy is a second brigade object. Its ids lead back to the same two battalions, which are
  // still in the database.
  auto* read = dynamic_cast<BrigadeClass*>(ReadUnit(kBrigade, record, 85));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetElementCount(), 2);
  EXPECT_EQ(read->GetElement(0), a);
  EXPECT_EQ(read->GetElement(1), b);
  EXPECT_EQ(Saved(read), record);
  Release(read);

  Bytes six = empty;
  six.back() = 6;
  // Six ids of 8 bytes are 48, so the record is long enough for its count and the refusal can come
  // from the count alone.
  six.resize(six.size() + 48);
  EXPECT_EQ(ReadUnit(kBrigade, six, 85), nullptr) << "more than five elements";
  EXPECT_EQ(ReadUnit(kBrigade, Bytes(record.begin(), record.end() - 1), 85), nullptr) << "short";
}

TEST_F(BrigadeTest, SlotsFillFirstFreeAndARemovalMovesTheLaterOnesUp) {
  BrigadeClass* brigade = Brigade();
  BattalionClass* a = Element(brigade);
  BattalionClass* b = Element(brigade);
  BattalionClass* c = Element(brigade);
  EXPECT_EQ(b->GetUnitParentId(), brigade->Id());
  EXPECT_EQ(brigade->GetPrevElement(a), nullptr);
  EXPECT_EQ(brigade->GetPrevElement(c), b);
  brigade->RemoveElement(b);
  EXPECT_EQ(brigade->GetElementCount(), 2);
  EXPECT_EQ(brigade->GetElement(1), c);
  EXPECT_EQ(brigade->GetFirstElement(), a);
  // The walk takes no position argument: the brigade remembers where it stands, and
  // GetFirstElement starts it again. After the last element it answers null.
  EXPECT_EQ(brigade->GetNextElement(), c);
  EXPECT_EQ(brigade->GetNextElement(), nullptr);
  // Two elements are left after the removal, so the fourth new one would be the sixth and finds no
  // slot.
  for (int i = 0; i < 4; ++i) Element(brigade);
  EXPECT_EQ(brigade->GetElementCount(), 5) << "five slots at most";
}

TEST_F(BrigadeTest, SupplyIsSharedByNeedAndAveraged) {
  BrigadeClass* brigade = Brigade();
  BattalionClass* half = Element(brigade);
  BattalionClass* none = Element(brigade);
  BattalionClass* full = Element(brigade);
  // Half of 5 vehicles is 2.5, which rounds down to a need of 2.
  half->SetSupply(50);  // 5 vehicles: needs 2
  none->SetSupply(0);   // needs 5
  EXPECT_EQ(brigade->GetSupplyNeed(), 7);
  // The 7 points handed out equal the whole need, so nobody goes short: 2 points lift the first
  // from 50 to 90, 5 points lift the second from 0 to 100, and the full one gets none.
  brigade->Supply(7, 0);
  EXPECT_EQ(half->GetSupply(), 50 + 2 * 100 / 5);
  EXPECT_EQ(none->GetSupply(), 0 + 5 * 100 / 5);
  EXPECT_EQ(full->GetSupply(), 100);
  // 290 / 3 is cut to 96 by integer division.
  EXPECT_EQ(brigade->GetUnitSupply(), (90 + 100 + 100) / 3);
  EXPECT_EQ(brigade->GetUnitMorale(), 100);
}

TEST_F(BrigadeTest, ItsSpeedIsTheSlowestRoadSpeedOfItsElements) {
  const uint16_t types[] = {kArmorBattalion, kAirDefenseBattalion};
  // The speeds are set in the class data, and the slower type goes into slot 1, so an answer taken
  // from the first element would fail.
  UnitData(kArmorBattalion).MaxSpeed = 15;
  UnitData(kAirDefenseBattalion).MaxSpeed = 10;
  BrigadeClass* brigade = Brigade();
  for (const uint16_t type : types) {
    auto* unit = new BattalionClass(type, brigade);
    unit->SetOwner(1);
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
  }
  EXPECT_EQ(brigade->GetUnitSpeed(), dynamic_cast<BattalionClass*>(brigade->GetElement(1))->GetRoadSpeed());
  EXPECT_LT(brigade->GetUnitSpeed(), dynamic_cast<BattalionClass*>(brigade->GetElement(0))->GetRoadSpeed());
}

TEST_F(BrigadeTest, ABrokenElementSortsAfterAHealthyOneWithTheSameOrders) {
  BrigadeClass* brigade = Brigade();
  BattalionClass* broken = Element(brigade);
  BattalionClass* healthy = Element(brigade);
  broken->SetOrdersValue(GroundOrders::defend);
  healthy->SetOrdersValue(GroundOrders::defend);
  // With equal orders the broken flag is the one difference set here. The broken element also
  // starts in slot 0, so the sort has to swap the two to pass.
  broken->SetBrokenQuiet(true);
  brigade->SortElements();
  EXPECT_EQ(brigade->GetElement(0), healthy);
  EXPECT_EQ(brigade->GetElement(1), broken);
}

TEST_F(BrigadeTest, ElementRolesFollowTheBrigade) {
  BrigadeClass* brigade = Brigade();
  BattalionClass* element = Element(brigade);
  brigade->SetOrdersValue(GroundOrders::capture);  // role 1
  const struct {
    int normal, expected;
  } cases[] = {{2, 1}, {3, 1}, {1, 1}, {4, 1}, {5, 5}, {6, 6}};
  for (const auto& c : cases) {
    // The role is written to the class data that the element shares with its type, so the one
    // element serves for all the cases.
    UnitData(kArmorBattalion).Role = static_cast<uint8_t>(c.normal);
    EXPECT_EQ(GetElementRole(element, brigade), c.expected) << c.normal;
  }
  brigade->SetOrdersValue(GroundOrders::defend);  // role 4
  UnitData(kArmorBattalion).Role = 1;
  EXPECT_EQ(GetElementRole(element, brigade), 4);
  // Being broken overrides both the brigade's role and the element's own: the answer drops from 4
  // to 0.
  element->SetBrokenQuiet(true);
  EXPECT_EQ(GetElementRole(element, brigade), 0);
}

TEST_F(BrigadeTest, TheBrigadeFollowsItsElementsAndDiesWithoutThem) {
  BrigadeClass* brigade = Brigade();
  BattalionClass* first = Element(brigade, 9, 11);
  // One engaged element out of two is enough to make the brigade engaged.
  Element(brigade, 20, 20)->SetEngaged(true);
  EXPECT_EQ(brigade->UpdateFromElements(), 2);
  EXPECT_TRUE(brigade->IsEngaged());
  GridIndex x = 0, y = 0;
  brigade->GetLocation(&x, &y);
  // The brigade moves to its first element's cell, not to a middle point between (9, 11) and (20,
  // 20).
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 11);
  (void)first;
  brigade->RemoveAllElements();
  EXPECT_EQ(brigade->GetElementCount(), 0);
  // An update that finds no elements returns 0 and also kills the brigade, so updating an emptied
  // brigade is not a harmless query.
  EXPECT_EQ(brigade->UpdateFromElements(), 0);
  EXPECT_TRUE(brigade->IsDead());
}

TEST_F(BrigadeTest, AnOrderFreesEveryElementAndMovesTheBrigade) {
  UnitData(kBrigade).MovementType = MoveTracked;
  BrigadeClass* brigade = Brigade();
  BattalionClass* element = Element(brigade);
  // The flag is raised beforehand so that its clearing by the brigade's order can be seen.
  element->SetFlag4(true);
  TestCampEntity* town = Add(kTownObjective, 30, 31, 1);
  TestCampEntity* city = Add(kTownObjective, 40, 40, 1);
  city->primary = true;
  town->parent = city->Id();
  brigade->SetUnitOrders(GroundOrders::defend, town->Id());
  EXPECT_EQ(brigade->GetUnitOrders(), GroundOrders::defend);
  EXPECT_EQ((element->GetUnitFlags() & UnitFlag::ordered), 0u) << "needs a new order";
  GridIndex x = 0, y = 0;
  ASSERT_TRUE(brigade->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 31);
  EXPECT_EQ(brigade->GetSecondaryObjectiveId(), city->Id()) << "the objective's parent";
}

}  // namespace
