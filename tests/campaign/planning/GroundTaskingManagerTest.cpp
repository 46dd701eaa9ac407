// The ground tasking manager's tables (the orders an objective allows, how each order scores it,
// which orders stay valid), its rating of the primary objectives and its forms.
#include <gtest/gtest.h>

#include <cstring>

#include "ObjectiveWorld.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"

namespace {

class GroundTaskingManagerTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    manager_ = new GroundTaskingManagerClass(kGroundManagerEntity, 1);
    ASSERT_EQ(vuDatabase->SilentInsert(manager_), 1);
    TeamInfo[1]->SetFlags(TeamFlag::active);
  }
  void TearDown() override {
    FreePrimaryObjectiveData();
    vuDatabase->Remove(manager_);
    // RegisterGroundTaskingManager installs a maker in a global table; the empty set takes it out
    // again, so that it does not outlive the test.
    SetCampManagerMakers(3, {});
    ObjectiveWorldTest::TearDown();
  }
  TestCampEntity* Objective(uint8_t owner, uint32_t flags, bool secondary = true, int status = 100) {
    TestCampEntity* objective = Add(kTownObjective, 20, 20, owner);
    objective->objectiveFlags = flags;
    objective->secondary = secondary;
    objective->status = status;
    return objective;
  }
  GroundTaskingManagerClass* manager_ = nullptr;
};

// The inputs a to d make up the score. The rows for capture, secure, defend, recon and assault fit
// a + b + c - d: 9 + 10 + 20 - 5 = 34 for secure, 9 + 10 + 20 - 30 = 9 for capture. Commando and
// radar give a alone, support a - d = 9 - 30 = -21. Reserve at 20 gives 10 + 40 - 80 = -30, while
// 19 and 61 are outside its range and give 0.
TEST_F(GroundTaskingManagerTest, EachOrderScoresAnObjectiveByItsOwnRule) {
  struct Case {
    int order, a, b, c, d, score;
  };
  const Case cases[] = {
      {GroundOrder::reserve, 9, 10, 20, 30, 10 + 40 - 120}, {GroundOrder::reserve, 9, 10, 20, 61, 0},
      {GroundOrder::reserve, 9, 10, 20, 19, 0},             {GroundOrder::reserve, 9, 10, 20, 20, -30},
      {GroundOrder::commando, 9, 10, 20, 30, 9},            {GroundOrder::radar, 9, 10, 20, 30, 9},
      {GroundOrder::support, 9, 10, 20, 30, -21},           {GroundOrder::repair, 9, 10, 20, 30, 39},
      {GroundOrder::airDefense, 9, 10, 20, 30, 39},         {GroundOrder::capture, 9, 10, 20, 30, 9},
      {GroundOrder::secure, 9, 10, 20, 5, 34},              {GroundOrder::defend, 9, 10, 20, 5, 34},
      {GroundOrder::recon, 9, 10, 20, 5, 34},               {GroundOrder::assault, 1, 1, 1, 1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroundTaskingManagerClass::ScoreObjective(c.order, c.a, c.b, c.c, c.d), c.score)
        << c.order << " at " << c.d;
  }
}

// The mask is the set of orders asked about, and the result is the part of it that the objective
// allows, with a bit for each order.
TEST_F(GroundTaskingManagerTest, TheAllowedOrdersFollowTheObjectivesFlagsAndOwner) {
  struct Case {
    const char* what;
    uint8_t owner;
    uint32_t flags;
    bool secondary;
    int status;
    int mask, allowed;
  };
  // The held and securable town allows 0x044. The flag 0x100000 takes defence, 0x040, out and
  // leaves 0x004; the mask 0xBC1 lacks 0x004 and leaves 0x040. For an enemy's town the flag 0x1
  // decides between 0x002 with it and 0x008 without it, and 0x002 also needs a secondary. Repair
  // is allowed at status 40 and not at 51.
  const Case cases[] = {
      // An own secondary held by nobody else: reserve only of the low bits, and what its flags name.
      {"own, plain", 1, 0, true, 100, 0xBFF, 0x001},
      {"own, held, securable", 1, 0x3, true, 100, 0xBFF, 0x044},
      {"own, held, not defended", 1, 0x100003, true, 100, 0xBFF, 0x004},
      {"own, support, repair when damaged, air defence, radar", 1, 0x20000 | 0x800 | 0x400 | 0x10000, true, 40, 0xBFF,
       0xB81},
      {"own, repair site at full status", 1, 0x20000, true, 51, 0xBFF, 0x001},
      {"enemy, held, assaultable, commando", 2, 0x1 | 0x20 | 0x4000, true, 100, 0xBFF, 0x022},
      {"enemy, not held, assaultable", 2, 0x20, true, 100, 0xBFF, 0x008},
      {"enemy, not a secondary", 2, 0x1 | 0x20 | 0x4000, false, 100, 0xBFF, 0x020},
      {"an ally's, held", 3, 0x3, true, 100, 0xBFF, 0x044},
      {"the mask limits", 1, 0x3, true, 100, 0xBC1, 0x040},
      {"never ordered against", 2, 0x40000 | 0x1, true, 100, 0xBFF, 0},
  };
  for (const Case& c : cases) {
    CampBaseClass* objective = Objective(c.owner, c.flags, c.secondary, c.status);
    EXPECT_EQ(manager_->AllowedOrders(objective, c.mask), c.allowed) << c.what;
  }
}

// This check takes a single order, where the one above answers for a whole mask. Damage matters
// for repair here too: a status of 50 is low enough, 60 is not.
TEST_F(GroundTaskingManagerTest, AnOrderStaysValidOnlyWhereTheTeamMayGiveIt) {
  struct Case {
    const char* what;
    int order;
    uint8_t owner;
    uint32_t flags;
    int status;
    bool valid;
  };
  // The recon row sets the low 20 flag bits except 0x40000, the one that forbids all orders, so
  // the refusal comes from the order itself and not from a flag.
  const Case cases[] = {
      {"reserve at an own town", GroundOrder::reserve, 1, 0, 100, true},
      {"reserve where it is held", GroundOrder::reserve, 1, 0x1, 100, false},
      {"capture an enemy's held town", GroundOrder::capture, 2, 0x2, 100, true},
      {"capture from an ally", GroundOrder::capture, 3, 0x2, 100, false},
      {"secure own", GroundOrder::secure, 1, 0x1, 100, true},
      {"secure an enemy's", GroundOrder::secure, 2, 0x1, 100, false},
      {"assault", GroundOrder::assault, 2, 0x20, 100, true},
      {"airborne", GroundOrder::airborne, 2, 0, 100, true},
      {"commando", GroundOrder::commando, 2, 0x4000, 100, true},
      {"defend", GroundOrder::defend, 1, 0x4, 100, true},
      {"defend where it is not defended", GroundOrder::defend, 1, 0x100004, 100, false},
      {"support", GroundOrder::support, 3, 0x800, 100, true},
      {"repair when damaged", GroundOrder::repair, 1, 0x20000, 50, true},
      {"repair when whole", GroundOrder::repair, 1, 0x20000, 60, false},
      {"air defence", GroundOrder::airDefense, 1, 0x400, 100, true},
      {"radar", GroundOrder::radar, 1, 0x10000, 100, true},
      {"recon never", GroundOrder::recon, 2, 0xFFFFF & ~0x40000u, 100, false},
      {"never where flagged", GroundOrder::support, 1, 0x40000 | 0x800, 100, false},
  };
  for (const Case& c : cases) {
    CampBaseClass* objective = Objective(c.owner, c.flags, true, c.status);
    EXPECT_EQ(manager_->IsObjectiveValidFor(c.order, objective), c.valid) << c.what;
  }
}

TEST_F(GroundTaskingManagerTest, ThePlanningPassRatesThePrimaryObjectivesForTheTeam) {
  TestCampEntity* own = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* enemy = Add(kTownObjective, 40, 40, 2);
  TestCampEntity* fixed = Add(kTownObjective, 20, 40, 2);
  TestCampEntity* neutral = Add(kTownObjective, 50, 10, 0);
  // An objective must be marked primary and be in POList before the records are rebuilt, or the
  // lookups below would find no record for it.
  for (TestCampEntity* po : {own, enemy, fixed, neutral}) {
    po->primary = true;
    POList->LooseInsert(po);
  }
  FrontList->LooseInsert(Add(kBridgeObjective, 30, 32, 2));
  RebuildPrimaryObjectiveRecords();
  // The flag and the preset rating go in after the rebuild and before the pass: 66 survives only
  // because the pass leaves a rating with this flag alone.
  FindPrimaryObjectiveData(fixed)->poFlags = PrimaryObjectiveData::kFixedRatings;
  FindPrimaryObjectiveData(fixed)->airPriority[1] = 66;
  Relate(1, 0, Relation::neutral);

  platform::Srand(3);
  manager_->DoCalculations();
  EXPECT_EQ(FindPrimaryObjectiveData(own)->groundPriority[1], 1) << "an own rating of 0 becomes 1";
  EXPECT_EQ(FindPrimaryObjectiveData(own)->airPriority[1], 1);
  EXPECT_EQ(FindPrimaryObjectiveData(enemy)->groundPriority[1], 0);
  EXPECT_EQ(FindPrimaryObjectiveData(fixed)->airPriority[1], 66) << "fixed ratings stay";
  // The floor of 1 for an own objective is enough to win: the enemy's and the neutral's ratings
  // are 0, so the best score is 1 and belongs to the own town.
  EXPECT_EQ(manager_->bestScore, 1);
  EXPECT_EQ(manager_->bestObjective, own->GetCampID());
  // A neutral team's objective: the team may not attack it on the ground or from the air.
  EXPECT_EQ(FindPrimaryObjectiveData(neutral)->groundPriority[1], 0);
  EXPECT_EQ(FindPrimaryObjectiveData(neutral)->airPriority[1], 0);

  // Nothing for an inactive team.
  FindPrimaryObjectiveData(own)->groundPriority[1] = 44;
  TeamInfo[1]->SetFlags(0);
  manager_->DoCalculations();
  EXPECT_EQ(FindPrimaryObjectiveData(own)->groundPriority[1], 44);
}

TEST_F(GroundTaskingManagerTest, TheManagerTravelsWithItsFlagsAndNamesTheTeamsObjectives) {
  RegisterGroundTaskingManager();
  manager_->managerFlags = 0x0A0B;
  Bytes stream(static_cast<size_t>(manager_->SaveSize()));
  platform::ByteWriter out(stream.data(), stream.size());
  // Save returns the bytes it wrote, and the same 23 is handed to the maker below as the record's
  // length, so a change to the record's size has to be made in both places.
  ASSERT_EQ(manager_->Save(out), 23);
  VuEntity* copy = CreateCampManagerFromRecord(kGroundManagerEntity, 23, stream.data());
  ASSERT_NE(dynamic_cast<GroundTaskingManagerClass*>(copy), nullptr);
  EXPECT_EQ(static_cast<GroundTaskingManagerClass*>(copy)->managerFlags, 0x0A0B);
  delete copy;

  char names[5][80];
  // The buffer is filled with 'x' so that the empty fifth name can only come from the call, which
  // clears the entry behind the 4 it returns.
  std::memset(names, 'x', sizeof(names));
  EXPECT_EQ(GetTeamObjectiveNames(1, names), 4);
  EXPECT_EQ(names[4][0], '\0') << "the fifth is cleared";
}

}  // namespace
