// The sample theater's ground war run headless for twelve campaign hours, seeded, the managers'
// passes driven by the test: the brigades and their battalions are tasked, no battalion leaves the
// map or stands where its movement cannot, the brigades form their divisions, and the task force
// patrols on open water.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/PlanningHooks.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignThread.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/supply/Supply.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/UnitCombat.h"
#include "campaign/units/base/UnitTactics.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/Brigade.h"
#include "campaign/units/ground/GroundUnit.h"
#include "campaign/units/ground/TaskForce.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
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
  // What the theater's start-up reads and makes: the AI inputs, the tactics and the path search
  // the units' routes are found by.
  ReadCampAIInputs("Vortan4");
  ASSERT_TRUE(ReadTacticsTable("Vortan4"));
  CreatePathSearch();
  struct PathSearchGone {
    ~PathSearchGone() { FreePathSearch(); }
  } pathSearchGone;
  platform::Srand(11);
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  RegisterCampaignPlanningHooks();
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

// A battalion's choice at one minute of the war: its answer, its target (by campaign id, 0 none)
// and what the contact with that target weighs, and its odds.
struct Choice {
  uint16_t unit = 0;
  int answer = 0;
  uint16_t target = 0;
  int score = 0;
  int odds = 0;
  bool operator==(const Choice&) const = default;
};

constexpr int kArmorBattalionClass = 21, kArtilleryBattalionClass = 540;  // classes.txt

// The sample's ground vehicles carry no weapons: here the armour's tanks are armed with twenty bombs
// on their first hardpoint and the artillery's guns with two (loaded by chance), so that the
// contacts weigh something and both kinds of loading are asked.
void ArmTheGroundVehicles(const std::vector<BattalionClass*>& battalions) {
  constexpr int16_t kBomb = 11;  // classes.txt: the fighter's bomb, which reaches ground targets
  for (BattalionClass* battalion : battalions) {
    const int kind = battalion->Type() - 100;
    if (kind != kArmorBattalionClass && kind != kArtilleryBattalionClass) continue;
    auto* vehicle = const_cast<VehicleClassData*>(GetVehicleData(battalion->GetSlotVehicleType(0)));
    if (vehicle == nullptr) continue;
    vehicle->Weapon[0] = kBomb;
    vehicle->Weapons[0] = kind == kArmorBattalionClass ? 20 : 2;
  }
}

constexpr int kAddedBattalions = 100;
constexpr int kChangeEvery = 17;

// Three hours of the seeded war, every battalion's choice made again and recorded each minute.
std::vector<Choice> WarChoices(bool figuresKept) {
  SetWeaponFiguresKept(figuresKept);
  std::vector<Choice> choices;
  TempFolder save;
  const SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  EXPECT_TRUE(sample.Ready()) << sample.Problem();
  ReadCampAIInputs("Vortan4");
  EXPECT_TRUE(ReadTacticsTable("Vortan4"));
  platform::Srand(11);
  EXPECT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  // The sample's few battalions seldom meet: more armour and artillery of both sides on random land
  // cells.
  std::mt19937 random(3);
  std::uniform_int_distribution<int> cell(0, GridWidth() - 1);
  for (int added = 0; added < kAddedBattalions;) {
    const auto x = static_cast<GridIndex>(cell(random)), y = static_cast<GridIndex>(cell(random));
    if (GetGroundCover(x, y) == 0) continue;
    const int kind = added % 4 < 2 ? kArmorBattalionClass : kArtilleryBattalionClass;
    BattalionClass* unit = NewBattalion(static_cast<uint16_t>(kind + 100), nullptr);
    unit->SetOwner(static_cast<uint8_t>(1 + added++ % 2));
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    vuDatabase->Insert(unit);
  }
  std::vector<BattalionClass*> battalions = Battalions();
  std::sort(battalions.begin(), battalions.end(),
            [](const BattalionClass* a, const BattalionClass* b) { return a->GetCampID() < b->GetCampID(); });
  ArmTheGroundVehicles(battalions);
  SetWeaponFiguresKept(figuresKept);  // what the load worked out was for unarmed vehicles
  const CampaignTime start = TheCampaign.CurrentTime.load();
  for (CampaignTime t = start; t < start + 3 * kCampaignHour; t += kCampaignMinute) {
    TheCampaign.SetCurrentTime(t);
    if ((t - start) % (15 * kCampaignMinute) == 0) {
      for (int team = 1; team <= 2; ++team) {
        auto* manager = dynamic_cast<GroundTaskingManagerClass*>(GetTeamObject(team)->GroundManager);
        if (manager == nullptr) continue;
        manager->DoCalculations();
        manager->Task();
      }
      UpdateParentUnits();
    }
    UpdateRealUnits();
    const auto minute = static_cast<int>((t - start) / kCampaignMinute);
    for (BattalionClass* battalion : battalions) {
      if (battalion->IsDead()) continue;
      // Losses and supply as a fight brings them, a few battalions each minute: a battalion's
      // kept figures must follow its roster and its supply.
      if ((battalion->GetCampID() + minute) % kChangeEvery == 0) {
        const uint32_t roster = battalion->GetRoster();
        if ((roster & 3) != 0) battalion->SetRoster(roster - 1);
        battalion->SetUnitSupply(battalion->GetUnitSupply() > 10 ? 3 : 100);
      }
      battalion->ClearUpdated();
      Choice choice;
      choice.unit = battalion->GetCampID();
      choice.answer = ChooseUnitTarget(battalion);
      if (CampBaseClass* target = battalion->GetTarget(); target != nullptr) {
        choice.target = target->GetCampID();
        ContactFindings found;
        choice.score = AssessUnitContact(battalion, target, found);
      }
      choice.odds = battalion->GetOdds();
      choices.push_back(choice);
    }
  }
  EndCampaign();
  SetWeaponFiguresKept(true);
  return choices;
}

TEST(SampleGroundWarTest, KeptWeaponFiguresChooseEveryTargetAsWorkingThemOutEachTime) {
  const std::vector<Choice> kept = WarChoices(true);
  const std::vector<Choice> workedOut = WarChoices(false);
  ASSERT_EQ(kept.size(), workedOut.size());
  ASSERT_FALSE(kept.empty());
  int scored = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    ASSERT_EQ(kept[i], workedOut[i]) << "choice " << i << " of battalion " << kept[i].unit << ": target "
                                     << kept[i].target << " scored " << kept[i].score << " against "
                                     << workedOut[i].target << " scored " << workedOut[i].score;
    if (kept[i].score > 0) ++scored;
  }
  EXPECT_GT(scored, 0) << "some battalions came upon targets worth a shot";
}

}  // namespace
