// A brigade's per-cycle move: the objective scores by kind of work, elements ordered onto the
// best candidate around the brigade's objective, a refused capture turned into securing, a team
// without a ground planner leaving its brigades be, and a brigade of broken elements breaking.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UnitWorld.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/Brigade.h"
#include "vu/core/VuDatabase.h"

namespace {

// Both values are read by the hooks when they are called, so a test can change them after SetUp.
// They sit outside the fixture because the hooks' lambdas capture nothing.
std::vector<ObjectiveCandidate> gCandidates;
int gAccepts = 1;

class BrigadeOrdersTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    battalions_ = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
    brigades_ = SetUnitBuilder(UnitKind::brigade, BrigadeBuilder());
    savedHooks_ = GetCampaignPlanningHooks();
    // Starts from the hooks in place, so those not replaced below keep working as before.
    CampaignPlanningHooks hooks = savedHooks_;
    // Ignores the place and range it is asked for and hands out a copy, so striking entries from
    // the result leaves gCandidates whole.
    hooks.childObjectives = [](CampBaseClass*, int, int, std::vector<ObjectiveCandidate>* out) { *out = gCandidates; };
    hooks.groundTaskingAccepts = [](int, int, CampBaseClass*) { return gAccepts; };
    hooks.requestMission = [](MissionRequestClass*) { return 0; };
    SetCampaignPlanningHooks(hooks);
    // Globals outlive a test, so each one starts with an empty list and a planner that accepts.
    gCandidates.clear();
    gAccepts = 1;
    manager_ = Add(kGroundManagerEntity, 0, 0, 1);
    // MoveUnit returns -1 for a team without a ground manager, so the tests of orders need one in
    // place.
    TeamInfo[1]->GroundManager = manager_;
    UnitData(kArmorBattalion).Role = 2;
    UnitData(kArmorBattalion).MovementType = MoveTracked;
  }
  void TearDown() override {
    // Cleared before the base takes the world down, so the team is not left pointing at an entity
    // of this test.
    TeamInfo[1]->GroundManager = nullptr;
    SetCampaignPlanningHooks(savedHooks_);
    SetUnitBuilder(UnitKind::battalion, battalions_);
    SetUnitBuilder(UnitKind::brigade, brigades_);
    UnitWorldTest::TearDown();
  }
  BrigadeClass* Brigade(int orders, CampBaseClass* objective) {
    auto* brigade = new BrigadeClass(kBrigade);
    brigade->SetOwner(1);
    brigade->SetGridLocation(10, 10);
    EXPECT_EQ(vuDatabase->SilentInsert(brigade), 1);
    brigade->SetOrdersValue(orders);
    brigade->SetUnitObjective(objective->Id());
    return brigade;
  }
  // Passing the brigade to the constructor is what ties the element to it. Nothing else here adds
  // it to the brigade.
  BattalionClass* Element(BrigadeClass* brigade, int16_t x = 10, int16_t y = 10) {
    auto* unit = new BattalionClass(kArmorBattalion, brigade);
    unit->SetOwner(1);
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }

 private:
  UnitBuilder battalions_, brigades_;
  CampaignPlanningHooks savedHooks_;
  TestCampEntity* manager_ = nullptr;
};

TEST_F(BrigadeOrdersTest, EachKindOfWorkScoresTheObjectivesItSuits) {
  TestCampEntity* town = Add(kTownObjective, 14, 10, 1);
  TestCampEntity* bridge = Add(kBridgeObjective, 10, 13, 1);
  BrigadeClass* brigade = Brigade(GroundOrders::capture, town);
  BattalionClass* unit = Element(brigade);
  // Without a front line every objective lies the theater's diagonal from it (91 cells).
  const int front = static_cast<int>(std::lround(std::hypot(64.0, 64.0)));
  // The town is 4 cells from 10,10 and the bridge 3. The attack on a hostile town comes to 30 - 10
  // - 4 - 91 + 100 = 25, and the reserve off the front to 91 - 4 + 25 = 112. A result of -32000
  // rules the objective out for that kind of work.
  const struct {
    const char* name;
    int kind;
    CampBaseClass* objective;
    int depth;
    bool friendly;
    int status;
    uint32_t flags;
    int want;
  } cases[] = {
      {"attack on a friendly objective", 1, town, 0, true, 100, 0, -32000},
      {"attack on a hostile one", 1, town, 1, false, 100, 0, 90 / 3 - 10 - 4 - front + 100},
      {"reserve on a hostile objective", 0, town, 0, false, 100, 0, -32000},
      {"reserve off the front", 0, town, 0, true, 100, 0, front - 4 + 25},
      {"defend, already defended", 4, town, 2, true, 100, 0x100000, 90 / 3 - 8 - 4 - front - 800},
      {"air defence of a hostile site", 5, town, 0, false, 100, 0x400, 90 / 3 - 4 + front - 500 + 100},
      {"support against a hostile objective", 6, town, 1, false, 100, 0, 90 / 3 - 10 - 4 - front + 500},
      {"repair of a damaged bridge", 7, bridge, 0, true, 40, 0, 1000},
      {"repair of a sound bridge", 7, bridge, 0, true, 60, 0, -32000},
      {"a destroyed bridge for the reserve", 0, bridge, 0, true, 0, 0, -32000},
      {"a destroyed bridge for repair", 7, bridge, 0, true, 0, 0, 1000},
      {"an unknown kind", 9, town, 0, true, 100, 0, -32000},
  };
  unit->SetUnitObjective(town->Id());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* o = static_cast<TestCampEntity*>(c.objective);
    // The rows share two objectives, so status and flags are written afresh for each. The owner
    // stays team 1 throughout: the friendly argument alone makes a row hostile.
    o->status = c.status;
    o->objectiveFlags = c.flags;
    EXPECT_EQ(ScoreObjectiveForOrders(unit, c.kind, 90, o, c.depth, 10, 10, c.friendly), c.want);
  }
}

TEST_F(BrigadeOrdersTest, ElementsAreOrderedOntoTheBestCandidateOfTheirKind) {
  TestCampEntity* home = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* enemy = Add(kTownObjective, 14, 10, 2);
  TestCampEntity* farEnemy = Add(kTownObjective, 30, 10, 2);
  TestCampEntity* behind = Add(kTownObjective, 10, 20, 2);
  for (TestCampEntity* o : {enemy, farEnemy}) {
    // Marks the two attack targets as being on the front. The objective behind them goes without
    // this flag and is therefore struck.
    o->objectiveFlags = 0x1;
    o->secondary = true;
  }
  behind->secondary = true;  // hostile but off the front: struck
  gCandidates = {{home, 0}, {enemy, 1}, {farEnemy, 2}, {behind, 1}};
  // Index 1 is the attack kind, the same number that is passed to FindBestObjectiveForOrders
  // below.
  UnitData(kArmorBattalion).Scores[1] = 60;
  BrigadeClass* brigade = Brigade(GroundOrders::capture, enemy);
  BattalionClass* a = Element(brigade);
  BattalionClass* b = Element(brigade);
  // One move of the brigade gives orders to both elements.
  EXPECT_EQ(brigade->MoveUnit(GetCampaignTime()), 0);
  for (BattalionClass* e : {a, b}) {
    EXPECT_NE(e->GetUnitFlags() & UnitFlag::ordered, 0u) << "assigned";
    EXPECT_EQ(e->GetUnitOrders(), GroundOrders::capture);
  }
  EXPECT_EQ(a->GetUnitObjectiveID(), enemy->Id()) << "the nearer attack candidate";
  EXPECT_EQ(b->GetUnitObjectiveID(), farEnemy->Id()) << "an element no better than the one holding it goes on";
  EXPECT_EQ(brigade->GetUnitFlags() & UnitFlag::replan, 0u) << "the re-plan is done";

  // The search strikes entries from the list it is given, so it gets a copy. Four candidates go in
  // and three are left.
  std::vector<ObjectiveCandidate> list = gCandidates;
  EXPECT_EQ(brigade->FindBestObjectiveForOrders(b, 1, list), farEnemy) << "a holds the nearer one as well as b would";
  EXPECT_EQ(list.size(), 3u) << "the hostile candidate off the front is struck";
  EXPECT_EQ(a->GetUnitFlags() & UnitFlag::ordered, UnitFlag::ordered);
  // Far from the target, a now scores lower there than b, which is still near it.
  a->SetGridLocation(40, 40);
  list = gCandidates;
  // The search also acts on the loser: it takes the ordered flag from a, so a caller must expect
  // other elements to change.
  EXPECT_EQ(brigade->FindBestObjectiveForOrders(b, 1, list), enemy) << "now b is the better one for it";
  EXPECT_EQ(a->GetUnitFlags() & UnitFlag::ordered, 0u) << "a is released for a new order";
}

TEST_F(BrigadeOrdersTest, ARefusedCaptureBecomesSecuringAndATeamWithoutAPlannerIsLeftAlone) {
  TestCampEntity* town = Add(kTownObjective, 14, 10, 2);
  town->objectiveFlags = 0x1;
  town->secondary = true;
  gCandidates = {{town, 0}};
  BrigadeClass* brigade = Brigade(GroundOrders::capture, town);
  // The brigade needs an element, because one without any is destroyed by its move.
  Element(brigade);
  gAccepts = 0;
  brigade->MoveUnit(GetCampaignTime());
  EXPECT_EQ(brigade->GetUnitOrders(), GroundOrders::secure);
  EXPECT_EQ(brigade->GetUnitObjectiveID(), town->Id());

  TeamInfo[1]->GroundManager = nullptr;
  // The first move left the order at secure. Capture is put back so that an untouched order can be
  // told from a rewritten one.
  brigade->SetOrdersValue(GroundOrders::capture);
  EXPECT_EQ(brigade->MoveUnit(GetCampaignTime()), -1);
  EXPECT_EQ(brigade->GetUnitOrders(), GroundOrders::capture);
}

TEST_F(BrigadeOrdersTest, ABrigadeOfBrokenElementsBreaksAndDefendsAndAnEmptyOneIsDestroyed) {
  TestCampEntity* town = Add(kTownObjective, 14, 10, 2);
  BrigadeClass* brigade = Brigade(GroundOrders::capture, town);
  for (int i = 0; i < 3; ++i) Element(brigade)->SetBroken(true);
  EXPECT_EQ(brigade->MoveUnit(GetCampaignTime()), 0);
  EXPECT_TRUE(brigade->IsBroken());
  // The town belongs to team 2, yet the order stays defend. A battalion given the same order
  // through SetUnitOrders would turn it into a capture.
  EXPECT_EQ(brigade->GetUnitOrders(), GroundOrders::defend);
  EXPECT_EQ(brigade->GetUnitObjectiveID(), town->Id()) << "its objective kept";

  // Given no elements at all, so the move marks it dead and still returns 0.
  BrigadeClass* empty = Brigade(GroundOrders::capture, town);
  EXPECT_EQ(empty->MoveUnit(GetCampaignTime()), 0);
  EXPECT_TRUE(empty->IsDead());
}

}  // namespace
