// The ground unit base: its record part against hand-written bytes, the objectives derived on
// reading, the orders and their roles, the dirty part, the link movement type and what a unit
// without a route does.
#include "campaign/units/ground/GroundUnit.h"

#include <gtest/gtest.h>

#include "UnitWorld.h"
#include "campaign/files/CampAIInputs.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "vu/core/VuDatabase.h"

namespace {

// Tests the ground unit base through a small concrete subclass that supplies the morale pair and
// makes the quiet owner setter callable. Records travel through Saved and back through Read, while
// dirty data goes from an owner to a copy through SendDirty. The other cases call the role
// functions, the link movement choice and HoldOrSurrender directly. Class tables and AI inputs are
// shared by the units of a test, so a case sets them before it asks the unit. Units made by Read
// are outside the database, so the caller passes them to Release.
class TestGround : public GroundUnitClass {
 public:
  using GroundUnitClass::GroundUnitClass;
  using VuEntity::SetOwnerIdQuietly;
  int GetUnitMorale() const override { return morale; }
  void SetUnitMorale(int m) override { morale = m; }
  int morale = 100;
};

class GroundUnitTest : public UnitWorldTest {
 protected:
  // Repeated calls put their units on the same cell 10,12, the cell that the test of a unit
  // without a route expects back as its destination.
  TestGround* Ground(uint16_t type = kArmorBattalion) { return AddUnit<TestGround>(type, 10, 12, 1); }
  // A unit of the record's bytes, read as the units file reads it (not in the database).
  static TestGround* Read(const Bytes& bytes, int version, bool* failed) {
    // The reader covers exactly the given bytes. A constructor that wants more cannot say so
    // itself; it shows in Failed().
    platform::ByteReader in(bytes.data(), bytes.size());
    auto* unit = new TestGround(in, version);
    *failed = in.Failed();
    // Returned even after a failed read, so the caller has to release it in either case.
    return unit;
  }
};

TEST_F(GroundUnitTest, TheGroundPartIsElevenBytesBehindTheUnitRecordAndReadsBack) {
  TestGround* unit = Ground();
  TestCampEntity* town = Add(kTownObjective, 11, 12, 1);
  // Each non-zero byte of this id is different, so a swapped byte or word would show in the
  // comparison below.
  town->SetId(VU_ID(0x0A0B, 0x01020304));
  unit->SetOrdersValue(GroundOrders::defend);
  unit->SetDivisionValue(0x0203);
  unit->SetUnitObjective(town->Id());
  const Bytes record = Saved(unit);
  // One byte of orders, two of division and eight of objective id make the 11.
  ASSERT_EQ(static_cast<int>(record.size()), unit->UnitClass::SaveSize() + 11);
  const Bytes ground(record.end() - 11, record.end());
  // The division 0x0203 is stored low byte first as 03 02. The id follows as two 32-bit words,
  // also low byte first: 0x0A0B becomes 0B 0A 00 00 and 0x01020304 becomes 04 03 02 01.
  EXPECT_EQ(ground, (Bytes{6, 0x03, 0x02, 0x0B, 0x0A, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01}));

  bool failed = true;
  TestGround* read = Read(record, 85, &failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(read->GetUnitOrders(), GroundOrders::defend);
  EXPECT_EQ(read->GetUnitDivision(), 0x0203);
  EXPECT_EQ(read->GetUnitObjectiveID(), town->Id());
  EXPECT_EQ(Saved(read), record);
  Release(read);

  const Bytes cut(record.begin(), record.end() - 1);
  TestGround* shortRead = Read(cut, 85, &failed);
  EXPECT_TRUE(failed) << "a ground part short of a byte fails the record";
  Release(shortRead);
}

TEST_F(GroundUnitTest, TheSecondaryAndPrimaryObjectivesAreDerivedFromTheUnitObjective) {
  TestCampEntity* primary = Add(kTownObjective, 1, 1, 1);
  primary->primary = true;
  TestCampEntity* secondary = Add(kTownObjective, 2, 2, 1);
  secondary->secondary = true;
  secondary->parent = primary->Id();
  TestCampEntity* plain = Add(kBridgeObjective, 3, 3, 1);
  // The full chain: this bridge's parent is the secondary objective, whose parent is the primary
  // one.
  plain->parent = secondary->Id();
  TestCampEntity* orphan = Add(kBridgeObjective, 4, 4, 1);
  TestCampEntity* loneSecondary = Add(kTownObjective, 5, 5, 1);
  // A secondary without a parent, so the climb from the orphan finds a secondary id and then has
  // nothing to take as primary.
  loneSecondary->secondary = true;
  orphan->parent = loneSecondary->Id();

  const struct {
    const char* name;
    VU_ID objective, secondary, primary;
  } cases[] = {
      {"none", vuNullId, vuNullId, vuNullId},
      {"a primary objective", primary->Id(), primary->Id(), primary->Id()},
      {"a secondary objective", secondary->Id(), secondary->Id(), primary->Id()},
      {"an objective under a secondary", plain->Id(), secondary->Id(), primary->Id()},
      {"a chain that ends early", orphan->Id(), loneSecondary->Id(), vuNullId},
      {"an id not in the database", VU_ID(7, 77), vuNullId, vuNullId},
  };
  for (const auto& c : cases) {
    TestGround* unit = Ground();
    // Just the unit objective is set. The other two ids must come out of the read, which looks the
    // objectives up in the database.
    unit->SetUnitObjective(c.objective);
    bool failed = true;
    TestGround* read = Read(Saved(unit), 85, &failed);
    ASSERT_FALSE(failed) << c.name;
    EXPECT_EQ(read->GetSecondaryObjectiveId(), c.secondary) << c.name;
    EXPECT_EQ(read->GetPrimaryObjectiveId(), c.primary) << c.name;
    Release(read);
  }
}

TEST_F(GroundUnitTest, OrdersImplyRolesAndRolesDefaultOrders) {
  // Both tables are indexed by the order's value and need an entry for each order below kCount.
  // Order 6, defend, gives role 4 and priority 6.
  const int roles[] = {0, 1, 1, 1, 1, 5, 4, 6, 7, 5, 8, 8};
  const int priorities[] = {2, 10, 9, 8, 8, 7, 6, 4, 4, 4, 5, 3};
  for (int orders = 0; orders < GroundOrders::kCount; ++orders) {
    EXPECT_EQ(GetRoleFromOrders(orders), roles[orders]) << orders;
    EXPECT_EQ(GetOrderPriority(orders), priorities[orders]) << orders;
  }
  EXPECT_EQ(GetRoleFromOrders(12), 0);
  EXPECT_EQ(GetRoleFromOrders(-1), 0);
  EXPECT_EQ(GetOrderPriority(40), 0);
  EXPECT_STREQ(GetOrdersName(GroundOrders::airDefense), "Air Defense");
  // The way back is not an inverse: orders 1 to 4 all give role 1, yet role 1 gives capture alone.
  // Role 9, which no order above gives, falls back to reserve.
  const int defaults[] = {GroundOrders::reserve, GroundOrders::capture,    GroundOrders::assault,
                          GroundOrders::airborne, GroundOrders::defend,    GroundOrders::airDefense,
                          GroundOrders::support,  GroundOrders::repair,    GroundOrders::radar,
                          GroundOrders::reserve};
  for (int role = 0; role <= 9; ++role) EXPECT_EQ(GetDefaultOrdersForRole(role), defaults[role]) << role;

  TestGround* unit = Ground();
  // The class role is 6 while recon orders imply 8, so the checks tell apart what follows the
  // class (normal and support role) and what follows the orders (unit role).
  UnitData(kArmorBattalion).Role = 6;
  unit->SetOrdersValue(GroundOrders::recon);
  EXPECT_EQ(unit->GetUnitNormalRole(), 6);
  EXPECT_EQ(unit->GetUnitRole(), 8);
  EXPECT_EQ(GetGroundSupportRole(unit), 6);
  UnitData(kArmorBattalion).Role = 1;
  EXPECT_EQ(GetGroundSupportRole(unit), 0);
  // The setter does not check the range. An unknown order is kept, and the role lookup answers 0
  // for it.
  unit->SetOrdersValue(77);
  EXPECT_EQ(unit->GetUnitOrders(), 77) << "stored unchanged";
  EXPECT_EQ(unit->GetUnitRole(), 0);
}

TEST_F(GroundUnitTest, OnlyARealChangeOnTheOwnerMarksAndTheDirtyPartCarriesIt) {
  TestGround* owner = Ground();
  // A new unit already has reserve orders and division 0, so neither call is a change and no bit
  // may be set.
  owner->SetOrders(GroundOrders::reserve);
  EXPECT_EQ(owner->GroundDirtyBits(), 0) << "the present order";
  owner->SetDivision(0);
  EXPECT_EQ(owner->GroundDirtyBits(), 0);

  TestGround* copy = Ground();
  TestCampEntity* town = Add(kTownObjective, 11, 12, 1);
  town->SetId(VU_ID(0x0A0B, 0x01020304));
  owner->SetOrders(GroundOrders::capture);
  owner->SetPrimaryObjective(town->Id());
  owner->MakeGroundUnitDirty(GroundChange::primaryObjective, 111);
  EXPECT_EQ(owner->GroundDirtyBits(), GroundChange::orders | GroundChange::primaryObjective);
  Bytes dirty;
  SendDirty(owner, copy, &dirty);
  // The change byte 0x11 holds both bits marked above, then come the order value 1 and the eight
  // id bytes.
  EXPECT_EQ(dirty, (Bytes{0x80, 0x00, 0x11, 1, 0x0B, 0x0A, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01}))
      << "the part's bit, the changes, orders first";
  EXPECT_EQ(copy->GetUnitOrders(), GroundOrders::capture);
  EXPECT_EQ(copy->GetPrimaryObjectiveId(), town->Id());
  // The next block has to carry the division alone, so the bits already sent are dropped first.
  owner->ClearDirty();
  EXPECT_EQ(owner->GroundDirtyBits(), 0);

  owner->SetDivision(3);
  SendDirty(owner, copy, &dirty);
  EXPECT_EQ(dirty, (Bytes{0x80, 0x00, 0x02, 0x03, 0x00}));
  EXPECT_EQ(copy->GetUnitDivision(), 3);

  // A short block changes nothing.
  const Bytes cut{0x80, 0x00, 0x01};
  // The block announces a change but ends before its value. Decoding answers 0 or less, and the
  // copy keeps its capture orders.
  EXPECT_LE(copy->DecodeDirty(cut.data(), cut.size()), 0);
  EXPECT_EQ(copy->GetUnitOrders(), GroundOrders::capture);

  TestGround* other = Ground();
  // With a foreign owner id this unit counts as another machine's, so its setters store without
  // marking anything to send.
  other->SetOwnerIdQuietly(VU_ID(0x77, 0));
  other->SetOrders(GroundOrders::defend);
  EXPECT_EQ(other->GetUnitOrders(), GroundOrders::defend) << "stored";
  EXPECT_EQ(other->GroundDirtyBits(), 0) << "but marked only by the owner";
}

TEST_F(GroundUnitTest, TheLinkMovementTypeTakesTheCheaperAlternativeOfWheeledAndTrackedSubtypes) {
  TestCampEntity* a = Add(kTownObjective, 1, 1, 1);
  TestCampEntity* b = Add(kTownObjective, 2, 1, 1);
  a->Link(b, 10);
  UnitData(kArmorBattalion).MovementType = MoveTracked;
  UnitData(kAirDefenseBattalion).MovementType = MoveWheeled;
  TestGround* armor = Ground(kArmorBattalion);  // subtype 2
  TestGround* sam = Ground(kAirDefenseBattalion);  // subtype 1
  EXPECT_EQ(armor->GetLinkMovementType(a, 0), MoveTracked) << "equal costs";
  // Link 0 leads to b, and 4 is a movement type. At 9 against 10 it wins; on a tie the unit keeps
  // its own type.
  a->linkCosts[0][4] = 9;
  EXPECT_EQ(armor->GetLinkMovementType(a, 0), 4) << "strictly cheaper";
  EXPECT_EQ(sam->GetLinkMovementType(a, 0), MoveWheeled) << "another subtype keeps its type";
  // Type 4 is still the cheaper one on this link, but without class data it is not taken and the
  // answer is MoveTracked.
  gClassTables.entries[kArmorBattalion - 100].dataPtr = nullptr;
  TestGround* bare = Ground(kArmorBattalion);
  EXPECT_EQ(bare->GetLinkMovementType(a, 0), MoveTracked) << "no class data";
}

TEST_F(GroundUnitTest, AUnitWithoutARouteHoldsUnlessItIsBrokenOrLosesHeart) {
  TestGround* unit = Ground();
  unit->SetSlotVehicles(0, 3);
  EXPECT_EQ(unit->HoldOrSurrender(), 1);
  GridIndex x = 0, y = 0;
  // Holding makes the unit's own cell its destination.
  ASSERT_TRUE(unit->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 12);
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::positionWanted, 0u);
  EXPECT_FALSE(unit->IsDead());

  TestGround* broken = Ground();
  broken->SetBrokenQuiet(true);
  EXPECT_EQ(broken->HoldOrSurrender(), 0);
  EXPECT_TRUE(broken->IsDead()) << "a surrender";

  TestGround* shaken = Ground();
  shaken->SetSlotVehicles(0, 3);
  // The same three vehicles as the unit that held; the outcome turns on morale 1 instead of 100
  // and on the seeded draw.
  shaken->morale = 1;
  platform::Srand(1);  // the break test draws 41: above a chance of 1
  EXPECT_EQ(shaken->HoldOrSurrender(), 0) << "a battalion whose morale fails";
  EXPECT_TRUE(shaken->IsDead());
}

TEST_F(GroundUnitTest, AMovingUnitReportsFortyAndTheIntervalComesFromTheProfile) {
  TestGround* unit = Ground();
  EXPECT_EQ(unit->GetSpeedFeetPerSecond(), 0.0f);
  // This flag is what makes the unit count as moving. Both speed getters then give the same 40,
  // with no conversion between the units.
  unit->SetFlag400(true);
  EXPECT_EQ(unit->GetSpeedFeetPerSecond(), 40.0f);
  EXPECT_EQ(unit->GetSpeedKnots(), 40.0f);
  // The input is multiplied by 1000: 30 gives 30000.
  gCampAIInputs.GroundUpdateCheckInterval = 30;
  EXPECT_EQ(unit->GetMoveCheckInterval(), 30000);
}

}  // namespace
