// Ground units in contact: one choice per update, the odds against the enemies aiming at the
// unit, close contact with an enemy battalion, a held target kept under Support orders, captures
// after a step, and the calls for support (the artillery that is nearest by its score, warships
// only without artillery, one request for close air support).
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/GroundRoutes.h"
#include "vu/core/VuDatabase.h"

namespace {

// The mission hook captures nothing, so it needs a place outside the fixture to store what it is
// given. SetUp empties the list for each test.
std::vector<MissionRequestClass> gRequests;

// A battalion whose hit chance the test sets, and whose update flag it can raise.
class ContactBattalion : public BattalionClass {
 public:
  using BattalionClass::BattalionClass;
  // Both arguments are ignored, so a unit's chance is the same at whatever distance it is asked
  // for.
  int EstimateHitChance(int, int) override { return hitChance; }
  int GetUnitNormalRole() const override { return normalRole; }
  // Puts the unit in the state of having already chosen in this update, without a real choice that
  // would also change its target and odds.
  void MarkUpdated() { SetLocalFlag(CampLocalFlag::updated, true); }
  int hitChance = 0;
  int normalRole = 0;
};

// An objective whose capture the test can mark as under way.
class CapturedTown : public TestCampEntity {
 public:
  using TestCampEntity::TestCampEntity;
  void MarkCapturing() { SetLocalFlag(CampLocalFlag::capturing, true); }
};

// Records mission requests instead of planning them, and sets the search distances the contact
// code reads from the global inputs. The previous hooks and battalion builder are put back after
// each test.
class GroundContactTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    saved_ = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
    savedHooks_ = GetCampaignPlanningHooks();
    // Starting from a copy of the current hooks leaves the others working; just requestMission is
    // replaced.
    CampaignPlanningHooks hooks = savedHooks_;
    hooks.requestMission = [](MissionRequestClass* request) {
      // The request is stored by value, so a test can still read it after the call that made it
      // has returned.
      gRequests.push_back(*request);
      return 0;
    };
    SetCampaignPlanningHooks(hooks);
    gRequests.clear();
    gCampAIInputs.GroundSearchDistance = 10;
    gCampAIInputs.AirSearchDistance = 40;
  }
  void TearDown() override {
    SetCampaignPlanningHooks(savedHooks_);
    SetUnitBuilder(UnitKind::battalion, saved_);
    UnitWorldTest::TearDown();
  }
  // A battalion of n tanks (n up to 12: four slots of up to three) of the team's country.
  ContactBattalion* Battalion(int16_t x, int16_t y, uint8_t owner, int n = 6, uint16_t type = kArmorBattalion) {
    UnitClassData& data = UnitData(kArmorBattalion);
    for (int slot = 0; slot < 4; ++slot) {
      data.VehicleType[slot] = kTankVehicle - 100;
      data.NumElements[slot] = 3;
    }
    auto* unit = new ContactBattalion(type, nullptr);
    unit->SetOwner(owner);
    unit->SetGridLocation(x, y);
    // The roster is emptied first, so slots the loop does not reach hold no vehicles.
    unit->SetRoster(0);
    // Fills slots with three until n runs out: n = 4 gives 3 and 1, and n then falls to -2, which
    // ends the loop. More than 12 would run past the four slots described above.
    for (int slot = 0; n > 0; ++slot, n -= 3) unit->SetSlotVehicles(slot, std::min(n, 3));
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }

 private:
  UnitBuilder saved_;
  CampaignPlanningHooks savedHooks_;
};

TEST_F(GroundContactTest, TheOddsCountTheEnemiesAimingAtTheUnitAndCloseContactAnswersMinusOne) {
  const struct {
    const char* name;
    int aiming;  // vehicles of the enemies in the cell that aim at the unit
    int odds;
  } cases[] = {{"ten vehicles aim at it", 10, 6}, {"nobody aims at it", 0, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The unit has 12 vehicles in both cases, so the fall from 12 to 6 comes from the ten
    // vehicles, 6 and 4, that aim at it.
    ContactBattalion* unit = Battalion(10, 10, 1, 12);
    ContactBattalion* a = Battalion(10, 10, 2, 6);
    ContactBattalion* b = Battalion(10, 10, 2, 4);
    if (c.aiming != 0) {
      a->SetTarget(unit);
      b->SetTarget(unit);
    }
    EXPECT_EQ(unit->ChooseTarget(), -1) << "an enemy battalion in close contact";
    EXPECT_EQ(unit->GetOdds(), c.odds);
    // ChooseTarget leaves the unit marked as updated. Without this, DetectOnMove would answer from
    // the engaged state instead of looking again.
    unit->ClearUpdated();
    EXPECT_EQ(unit->DetectOnMove(), -1);
    // Both cases use the same cell, so the units of the first must be gone before the second
    // counts its enemies.
    a->KillUnit();
    b->KillUnit();
    unit->KillUnit();
  }
}

TEST_F(GroundContactTest, AUnitThatHasChosenInThisUpdateAnswersItsEngagedStateOnly) {
  ContactBattalion* unit = Battalion(10, 10, 1);
  Battalion(10, 10, 2);
  unit->MarkUpdated();
  // The early answer mirrors the engaged state, so the state is fixed here to make 0 the expected
  // result.
  unit->SetEngaged(false);
  EXPECT_EQ(unit->ChooseTarget(), 0);
  EXPECT_EQ(unit->GetTargetId(), vuNullId) << "nothing was chosen";
  EXPECT_EQ(unit->GetOdds(), UnitClass::kDefaultOdds);
  EXPECT_EQ(unit->ChooseTarget(), 0) << "again: still nothing";
  unit->ClearUpdated();
  EXPECT_EQ(unit->ChooseTarget(), -1) << "the next update sees the enemy in the cell";
  // Six vehicles with no enemy aiming at them give odds of 6, just as twelve gave 12 in the test
  // above.
  EXPECT_EQ(unit->GetOdds(), 6);
}

TEST_F(GroundContactTest, UnderSupportOrdersAHeldObjectiveTargetIsKept) {
  TestCampEntity* objective = Add(kTownObjective, 14, 10, 2);
  ContactBattalion* unit = Battalion(10, 10, 1);
  // This enemy shares the unit's cell and would be taken as a close contact if the objective were
  // not held.
  Battalion(10, 10, 2);
  unit->SetOrdersValue(GroundOrders::support);
  // The target is held through three things set together: Support orders, an objective as the
  // target, and the held flag.
  unit->SetTarget(objective);
  unit->SetFlag100000Quiet(true);
  EXPECT_EQ(unit->ChooseTarget(), -1);
  EXPECT_EQ(unit->GetTargetId(), objective->Id()) << "the enemy battalion in the cell does not take its place";
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::heldTarget, 0u);
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::canFire, 0u);
}

TEST_F(GroundContactTest, AStepOntoAnEnemyObjectiveCapturesItUnlessACaptureIsUnderWay) {
  TestCampEntity* town = Add(kTownObjective, 10, 10, 2);
  ContactBattalion* unit = Battalion(10, 10, 1);
  // The unit is placed on the town directly, so the step that leads to a capture has to be
  // recorded by hand.
  unit->SetMoved(1);
  EXPECT_EQ(unit->DetectOnMove(), 0);
  ASSERT_EQ(town->captures.size(), 1u);
  EXPECT_EQ(town->captures[0].unit, unit);
  EXPECT_EQ(town->GetOwner(), 1);

  auto* held = new CapturedTown(kTownObjective);
  held->SetOwner(2);
  held->SetGridLocation(10, 10);
  ASSERT_EQ(vuDatabase->SilentInsert(held), 1);
  held->MarkCapturing();
  // Both objectives lie in the same cell. The first must be friendly, or the second step could
  // capture it and hide what happens to the other.
  town->SetOwner(1);
  unit->ClearUpdated();
  unit->SetMoved(1);
  unit->DetectOnMove();
  EXPECT_TRUE(held->captures.empty()) << "its capture is under way";
}

// A battalion that sees whatever it is asked about, searching no farther than the ground search
// distance.
class SeeingBattalion : public ContactBattalion {
 public:
  using ContactBattalion::ContactBattalion;
  // Everything can be detected, so distance alone decides who is spotted.
  int CanDetect(VortanEntity*) override { return 1; }
  // With no detection range of its own, the unit searches as far as GroundSearchDistance, which
  // SetUp makes 10.
  int GetDetectionRange(int) override { return 0; }
};

TEST_F(GroundContactTest, OnlyEnemiesWithinTheSearchRadiusAreSeenByTheGridAndByTheFullScanAlike) {
  // Radius 10 cells: within 10.5 cells (the radius to the far side of its cell) of the unit.
  for (const ContactScan scan : {ContactScan::grid, ContactScan::allUnits}) {
    SCOPED_TRACE(scan == ContactScan::grid ? "grid" : "all units");
    auto* unit = new SeeingBattalion(kArmorBattalion, nullptr);
    unit->SetOwner(1);
    unit->SetGridLocation(20, 20);
    unit->InitRoster();
    ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
    ContactBattalion* within = Battalion(30, 20, 2);   // 10 cells
    // Eight cells off on both axes lies inside a box of 10, yet the distance is the root of 128,
    // about 11.3. A grid search that skipped the circle test would spot this one while a full scan
    // would not.
    ContactBattalion* corner = Battalion(28, 28, 2);   // 11.3: in the grid's box, not the circle
    ContactBattalion* beyond = Battalion(20, 31, 2);   // 11
    ChooseUnitTarget(unit, scan);
    EXPECT_TRUE(within->IsSpottedBy(unit->GetTeam()));
    EXPECT_FALSE(corner->IsSpottedBy(unit->GetTeam()));
    EXPECT_FALSE(beyond->IsSpottedBy(unit->GetTeam()));
    // The casts give the list one element type, which the loop needs to deduce it. The units are
    // removed so that the second scan meets just its own.
    for (UnitClass* u : {static_cast<UnitClass*>(unit), static_cast<UnitClass*>(within), static_cast<UnitClass*>(corner),
                         static_cast<UnitClass*>(beyond)}) {
      u->KillUnit();
    }
  }
}

TEST_F(GroundContactTest, SupportComesFromTheBestScoredArtilleryThenAWarshipAndOneCASRequest) {
  ContactBattalion* requester = Battalion(10, 10, 1);
  requester->SetDivisionValue(4);
  ContactBattalion* enemy = Battalion(11, 10, 2);
  ContactBattalion* near = Battalion(15, 10, 1);
  near->normalRole = 6;
  near->hitChance = 50;
  near->SetDivisionValue(9);
  ContactBattalion* far = Battalion(40, 10, 1);
  far->normalRole = 6;
  far->hitChance = 50;
  far->SetDivisionValue(4);
  // The lowest score wins. It starts as the distance to the enemy at x = 11, so 4 for near and 29
  // for far, and a shared division takes off 20.
  EXPECT_EQ(ChooseSupport(requester, enemy).helper, near) << "same division only: 29 - 20 = 9 against 4";

  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 10, 10, 1);
  requester->SetUnitParent(brigade);
  far->SetUnitParent(brigade);
  // A shared brigade takes off another 20: 29 - 40 = -11, which now beats the nearer battery's 4.
  EXPECT_EQ(ChooseSupport(requester, enemy).helper, far) << "division and brigade: -11 against 4";

  // At 3 cells the ship is closer to the enemy than either battery, so distance would favour it if
  // it competed with them.
  ContactBattalion* ship = Battalion(14, 10, 1, 3, kTaskForce);
  ship->hitChance = 50;
  EXPECT_EQ(ChooseSupport(requester, enemy).helper, far) << "a warship only when no artillery can help";
  // A hit chance of zero rules a helper out, however good its score, and leaves the ship as the
  // one choice.
  near->hitChance = far->hitChance = 0;
  SupportChoice choice = ChooseSupport(requester, enemy);
  EXPECT_EQ(choice.helper, ship);
  EXPECT_FALSE(choice.casAsked);

  // Two flights qualify, so a request made per flight would show up as two entries.
  for (int i = 0; i < 2; ++i) {
    auto* cas = AddUnit<TestGroundUnit>(kFlightUnit, static_cast<int16_t>(12 + i), 12, 1);
    cas->role = 4;
  }
  enemy->SetEngaged(true);
  EXPECT_EQ(CallForSupport(requester, enemy), 1);
  ASSERT_EQ(gRequests.size(), 1u) << "one request, however many flights qualify";
  EXPECT_EQ(gRequests[0].mission, MissionType::cas);
  EXPECT_EQ(gRequests[0].target, enemy->Id());
  EXPECT_EQ(gRequests[0].priority, 20);
  EXPECT_EQ(gRequests[0].flags, 0x10000u);
  // The request points at the enemy's column, 11, not the requester's, 10.
  EXPECT_EQ(gRequests[0].gridX, 11);
  // Without an enemy the call returns 0.
  EXPECT_EQ(CallForSupport(requester, nullptr), 0);
}

}  // namespace
