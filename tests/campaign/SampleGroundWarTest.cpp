// The sample theater's ground war run headless for twelve campaign hours, seeded, the managers'
// passes driven by the test: the brigades and their battalions are tasked, no battalion leaves the
// map or stands where its movement cannot, the brigades form their divisions, and the task force
// patrols on open water.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignThread.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/supply/Supply.h"
#include "campaign/teams/Team.h"
#include "campaign/units/Battalion.h"
#include "campaign/units/Brigade.h"
#include "campaign/units/Division.h"
#include "campaign/units/TaskForce.h"
#include "campaign/units/UnitTactics.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/messages/base/MissionRequest.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

std::vector<BattalionClass*> Battalions() {
  std::vector<BattalionClass*> found;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* battalion = dynamic_cast<BattalionClass*>(entity);
    if (battalion == nullptr || battalion->IsDead()) continue;
    found.push_back(battalion);
  }
  return found;
}

TEST(SampleGroundWarTest, TwelveHoursTaskTheBrigadesBattalionsWhoStayOnGroundTheyCanCross) {
  TempFolder save;
  const SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  ASSERT_TRUE(sample.Ready()) << sample.Problem();
  // What the theater's start-up reads: the AI inputs and the tactics.
  ReadCampAIInputs("Vortan4");
  ASSERT_TRUE(ReadTacticsTable("Vortan4"));
  platform::Srand(11);
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  ASSERT_NE(GetTeamDivisions(1), nullptr) << "the sample's brigades form divisions";
  ASSERT_GE(Battalions().size(), 4u);
  // The managers' passes driven here: every quarter of an hour the teams' ground planning and
  // tasking and the brigades' moves, every minute the battalions' moves.
  const CampaignTime start = TheCampaign.CurrentTime.load();
  for (CampaignTime t = start; t < start + 12 * kCampaignHour; t += kCampaignMinute) {
    TheCampaign.SetCurrentTime(t);
    if ((t - start) % (15 * kCampaignMinute) == 0) {
      for (int team = 1; team <= 2; ++team) {
        auto* manager = dynamic_cast<GroundTaskingManagerClass*>(GetTeamObject(team)->GroundManager);
        ASSERT_NE(manager, nullptr);
        manager->DoCalculations();
        manager->Task();
      }
      UpdateParentUnits();
    }
    UpdateRealUnits();
  }

  int tasked = 0;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* battalion = dynamic_cast<BattalionClass*>(entity);
    if (battalion == nullptr || battalion->IsDead()) continue;
    GridIndex x = 0, y = 0;
    battalion->GetLocation(&x, &y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < TheCampaign.TheaterSizeX && y < TheCampaign.TheaterSizeY) << x << "," << y;
    if (battalion->GetMovementType() != MoveNone) {
      EXPECT_LE(GetCellCost(x, y, battalion->GetMovementType(), 0, 8), kImpassableCost) << x << "," << y;
    }
    if (battalion->GetUnitObjective() != nullptr) ++tasked;
  }
  EXPECT_GE(tasked, 4) << "the brigades' battalions were given orders and objectives";
  int patrolling = 0;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* ships = dynamic_cast<TaskForceClass*>(entity);
    if (ships == nullptr || ships->IsDead()) continue;
    GridIndex x = 0, y = 0;
    ships->GetLocation(&x, &y);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < TheCampaign.TheaterSizeX && y < TheCampaign.TheaterSizeY) << x << "," << y;
    EXPECT_EQ(GetGroundCover(x, y), 0) << "the task force keeps to the water: " << x << "," << y;
    if (ships->GetFirstUnitWP() != nullptr) ++patrolling;
  }
  EXPECT_EQ(patrolling, 1) << "the sample's task force made up its patrol";
}

// Both sides of the sample produce: each has a factory, a refinery and the power plant they need,
// so each fills its stocks, hands supply out to its units, and its production becomes the enemy's
// interdiction targets.
std::vector<MissionRequestClass> gRequests;

TEST(SampleGroundWarTest, EachSideProducesDistributesAndOffersItsProductionAsTargets) {
  TempFolder save;
  const SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  ASSERT_TRUE(sample.Ready()) << sample.Problem();
  ReadCampAIInputs("Vortan4");
  platform::Srand(5);
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  gRequests.clear();
  CampaignPlanningHooks hooks;
  hooks.requestMission = [](MissionRequestClass* request) {
    gRequests.push_back(*request);
    return 0;
  };
  SetCampaignPlanningHooks(hooks);
  for (int team = 1; team <= 2; ++team) {
    TeamData& stocks = GetTeamObject(team)->Data();
    stocks.supplyReserve = stocks.fuelReserve = 0;
  }
  ProduceResources(kCampaignHour * 24);
  for (int team = 1; team <= 2; ++team) {
    SCOPED_TRACE(team);
    const TeamData& stocks = GetTeamObject(team)->Data();
    EXPECT_GT(stocks.supplyReserve, 0) << "the factory";
    EXPECT_GT(stocks.fuelReserve, 0) << "the refinery";
    // The enemy's requests name the producers of this side.
    int against = 0;
    for (const MissionRequestClass& request : gRequests) {
      if (request.enemyTeam == team) ++against;
    }
    EXPECT_GE(against, 2) << "factory, refinery and power plant are the enemy's targets";
    EXPECT_EQ(DistributeSupply(team), 1);
  }
}

}  // namespace
