// Routes along the objective network: the cheapest chain of links, link indexes as steps, and
// the cases that give no route.
#include <gtest/gtest.h>

#include "CampaignWorld.h"
#include "campaign/Campaign.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"

namespace {

// The path search is created once the world is set up and freed before the world is torn down.
class ObjectivePathTest : public CampaignWorldTest {
 protected:
  void SetUp() override {
    CampaignWorldTest::SetUp();
    CreatePathSearch();
  }
  void TearDown() override {
    FreePathSearch();
    CampaignWorldTest::TearDown();
  }
};

TEST_F(ObjectivePathTest, TheCheapestChainOfLinks) {
  TestCampEntity* a = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* b = Add(kTownObjective, 14, 10, 1);
  TestCampEntity* c = Add(kTownObjective, 18, 10, 1);
  TestCampEntity* d = Add(kTownObjective, 14, 14, 1);
  // Link joins both ends, so b's link 0 already leads back to a and its link to c becomes link 1.
  a->Link(b, 50);  // a's link 0
  b->Link(c, 50);  // b's link 1
  a->Link(d, 10);  // a's link 1
  d->Link(c, 10);  // d's link 1
  CampPath path;
  const PathRequest request{.team = 1, .movementType = MoveWheeled};
  // The way through b costs 50 + 50 = 100 and the way through d costs 10 + 10 = 20, so both steps
  // are link 1: from a to d, then from d to c.
  EXPECT_EQ(GetObjectivePath(&path, a, c, request), 1);
  EXPECT_EQ(path.GetLength(), 2);
  EXPECT_EQ(path.GetStep(0), 1);
  EXPECT_EQ(path.GetStep(1), 1);
  EXPECT_FLOAT_EQ(path.GetCost(), 20);

  CampPath untouched;
  // A route from an objective to itself succeeds without touching the path, so the step added here
  // must survive.
  untouched.AddStep(3, 1);
  EXPECT_EQ(GetObjectivePath(&untouched, a, a, request), 1);
  EXPECT_EQ(untouched.GetLength(), 1);
  EXPECT_EQ(GetObjectivePath(&path, a, c, PathRequest{.team = 1, .movementType = MoveNone}), -1);
}

TEST_F(ObjectivePathTest, EnemyGroundEndsTheRouteShort) {
  TestCampEntity* a = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* b = Add(kTownObjective, 14, 10, 1);
  TestCampEntity* c = Add(kTownObjective, 18, 10, 2);
  a->Link(b);
  b->Link(c);
  CampPath path;
  // The link into team 2's objective is closed without enterEnemy, so the result is 0 and the path
  // keeps just the step from a to b.
  EXPECT_EQ(GetObjectivePath(&path, a, c, PathRequest{.team = 1, .movementType = MoveWheeled}), 0);
  EXPECT_EQ(path.GetLength(), 1) << "the partial path ends at the last friendly objective";
  // The same path object is reused; a length of 2 shows that the new route replaces the partial
  // one.
  EXPECT_EQ(GetObjectivePath(&path, a, c,
                             PathRequest{.team = 1, .movementType = MoveWheeled, .flags = LinkCostFlag::enterEnemy}),
            1);
  EXPECT_EQ(path.GetLength(), 2);
}

}  // namespace
