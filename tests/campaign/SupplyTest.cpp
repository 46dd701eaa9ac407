// Supply, fuel and replacements: production by status and power, delivery over the objective
// network with its losses and traffic counts, the search for a supply source, and distribution.
#include <gtest/gtest.h>

#include "ObjectiveWorld.h"
#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/PathSearch.h"
#include "campaign/supply/Supply.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"

namespace {

// A battalion that asks for supply and records what it gets.
class NeedyBattalion : public TestGroundUnit {
 public:
  using TestGroundUnit::TestGroundUnit;
  int GetSupplyNeed() const override { return supplyNeed; }
  int GetFuelNeed() const override { return fuelNeed; }
  void Supply(int s, int f) override {
    gotSupply += s;
    gotFuel += f;
  }
  CampaignTime GetLastSupplyTime() const override { return lastSupply; }
  void SetLastSupplyTime(CampaignTime time) override { lastSupply = time; }
  int supplyNeed = 0, fuelNeed = 0, gotSupply = 0, gotFuel = 0;
  CampaignTime lastSupply = 0;
};

class SupplyTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    saved_ = gCampAIInputs;
    powerGrid_ = g_bPowerGrid;
    gCampAIInputs.NoActionBonusProd = 1;
    gCampAIInputs.DataRateModSup = 1.0f;
    gCampAIInputs.DataRateModRepl = 1.0f;
    CreatePathSearch();
  }
  void TearDown() override {
    FreePathSearch();
    gCampAIInputs = saved_;
    g_bPowerGrid = powerGrid_;
    ObjectiveWorldTest::TearDown();
  }
  static TeamData& Stocks(int team) { return GetTeamObject(team)->Data(); }
  // A chain of objectives of the types along a row, each linked to the next.
  std::vector<ObjectiveClass*> Chain(const std::vector<uint16_t>& types) {
    std::vector<ObjectiveClass*> chain;
    const auto row = static_cast<int16_t>(20 + 4 * chains_++);
    const uint32_t first = next_;
    for (size_t i = 0; i < types.size(); ++i) {
      const auto number = static_cast<uint32_t>(first + i);
      std::vector<uint32_t> links;
      if (i > 0) links.push_back(number - 1);
      if (i + 1 < types.size()) links.push_back(number + 1);
      chain.push_back(MakeObjective(number, types[i], static_cast<int16_t>(10 + 2 * i), row, 1, 10, links));
    }
    next_ += static_cast<uint32_t>(types.size());
    return chain;
  }
  uint32_t next_ = 500;
  int chains_ = 0;
  CampAIInputs saved_;
  bool powerGrid_ = true;
};

// A factory at status 50 with a rate of 10 makes 5; its power point at status 80 leaves 4. With a
// supply rate of 5 that is 20 supply, a fifth of which reaches the stock: 4 + 5 + 0 / 2 = 9.
TEST_F(SupplyTest, ProductionFollowsTheFactorysStatusAndItsPowerPoint) {
  const struct {
    bool powerGrid;
    int supply;
  } cases[] = {{true, 9}, {false, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.powerGrid);
    g_bPowerGrid = c.powerGrid;
    gCampAIInputs.DataRateModSup = 5.0f;
    gClassTables.objectives[kFactoryObjective - 100].RateValue = 10;
    ObjectiveClass* factory = MakeObjective(c.powerGrid ? 600 : 610, kFactoryObjective, 30, 30, 1, 10);
    ObjectiveClass* power = MakeObjective(c.powerGrid ? 601 : 611, kDepotObjective, 31, 30, 1, 10);
    factory->SetStatus(50);
    power->SetStatus(80);
    Stocks(1).supplyReserve = 0;
    Stocks(1).fuelReserve = 0;
    Stocks(1).replacementReserve = 0;
    ProduceResources(86400000);
    EXPECT_EQ(Stocks(1).supplyReserve, c.supply);
    EXPECT_EQ(Stocks(1).fuelReserve, 5);
    EXPECT_EQ(Stocks(1).replacementReserve, 1);  // 4 / 40 rounds to nothing, and one more
    factory->SetStatus(0);                         // out of the next case
  }
}

TEST_F(SupplyTest, ARefineryFillsTheFuelStockAndStocksHalveTowardTheirLimit) {
  g_bPowerGrid = false;
  gClassTables.objectives[kRefineryObjective - 100].RateValue = 100;
  MakeObjective(620, kRefineryObjective, 30, 30, 1, 10);
  Stocks(1).supplyReserve = 60000;
  Stocks(1).fuelReserve = 1000;
  ProduceResources(86400000);
  EXPECT_EQ(Stocks(1).fuelReserve, 100 + 5 + 500);
  EXPECT_EQ(Stocks(1).supplyReserve, 30005);
  ProduceResources(43200000);  // half a day: half the production
  EXPECT_EQ(Stocks(1).fuelReserve, 50 + 5 + 302);
}

// Three bridges whose third state byte is 0 each keep 98 %: 1000 arrives as 980, 960, 940; each
// counts a tenth of what reached it.
TEST_F(SupplyTest, ADeliveryThroughThreeBridgesLosesTwoPercentAtEach) {
  const std::vector<ObjectiveClass*> chain =
      Chain({kTownObjective, kBridgeObjective, kBridgeObjective, kBridgeObjective, kTownObjective});
  int supply = 1000, fuel = 500;
  ASSERT_EQ(DeliverAlongPath(chain.front(), chain.back(), &supply, &fuel), 1);
  EXPECT_EQ(supply, 940);
  EXPECT_EQ(fuel, 470);
  const int expected[] = {100 | 50 << 8, 100 | 50 << 8, 98 | 49 << 8, 96 | 48 << 8, 0};
  for (size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i]->GetSupplyTransit(), expected[i]) << i;
  // A worn bridge (third state byte 48) keeps half.
  chain[2]->SetStateByte(2, 48);
  supply = 1000;
  fuel = 0;
  ASSERT_EQ(DeliverAlongPath(chain.front(), chain.back(), &supply, &fuel), 1);
  EXPECT_EQ(supply, 1000 * 98 / 100 * 50 / 100 * 98 / 100);
  // Nothing to send, or no way there.
  supply = fuel = 0;
  EXPECT_EQ(DeliverAlongPath(chain.front(), chain.back(), &supply, &fuel), 0);
  ObjectiveClass* island = MakeObjective(700, kTownObjective, 50, 50, 1, 10);
  supply = 10;
  EXPECT_EQ(DeliverAlongPath(chain.front(), island, &supply, &fuel), 0);
}

TEST_F(SupplyTest, TransitCountersStopAt255) {
  ObjectiveClass* bridge = MakeObjective(710, kBridgeObjective, 40, 40, 1, 10);
  AddSupplyTransit(bridge, 200, 10);
  AddSupplyTransit(bridge, 200, 250);
  EXPECT_EQ(bridge->GetSupplyTransit(), 255 | 255 << 8);
}

TEST_F(SupplyTest, TheSupplySourceIsTheNearestSupplyingObjectiveOverTheNetwork) {
  const std::vector<ObjectiveClass*> chain =
      Chain({kTownObjective, kBridgeObjective, kBridgeObjective, kTownObjective, kTownObjective});
  EXPECT_EQ(FindSupplySource(chain[1]), chain[0]);
  EXPECT_EQ(FindSupplySource(chain[0]), chain[3]) << "never the objective itself";
  const std::vector<ObjectiveClass*> bridges = Chain({kBridgeObjective, kBridgeObjective});
  EXPECT_EQ(FindSupplySource(bridges[0]), nullptr);
}

TEST_F(SupplyTest, ADistributionHandsOutAtMostHalfOfANeedAndSkipsUnitsNotDue) {
  const std::vector<ObjectiveClass*> chain = Chain({kTownObjective, kBridgeObjective, kTownObjective});
  auto* unit = new NeedyBattalion(kArmorBattalion);
  unit->SetOwner(1);
  unit->SetGridLocation(14, 21);  // beside the last town
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  unit->supplyNeed = 200;
  unit->fuelNeed = 0;
  Stocks(1).supplyReserve = 100;
  gCampAIInputs.GroundSearchDistance = 20;
  GetTeamObject(1)->SetFlags(GetTeamObject(1)->GetFlags() | TeamFlag::active);
  // Seed 1: 41 % 50 = 41 makes the factor 1 + 16 / 100; 200 x 1.16 x 0.5 = 116 leave the stock,
  // through the bridge 116 x 98 / 100 = 113 arrive.
  platform::Srand(1);
  EXPECT_EQ(DistributeSupply(1), 1);
  EXPECT_EQ(unit->gotSupply, 113);
  EXPECT_EQ(Stocks(1).supplyReserve, 0);  // 100 - 116, held at 0
  EXPECT_EQ(unit->lastSupply, TheCampaign.CurrentTime.load());
  // Not due again yet.
  EXPECT_EQ(DistributeSupply(1), 1);
  EXPECT_EQ(unit->gotSupply, 113);
  // A unit whose nearest objective has no supply source gets nothing and the stocks stay.
  ObjectiveClass* island = MakeObjective(720, kBridgeObjective, 50, 50, 1, 10);
  ASSERT_EQ(FindSupplySource(island), nullptr);
  unit->SetGridLocation(50, 51);
  unit->lastSupply = 0;
  Stocks(1).supplyReserve = 400;
  EXPECT_EQ(DistributeSupply(1), 1);
  EXPECT_EQ(unit->gotSupply, 113);
  EXPECT_EQ(Stocks(1).supplyReserve, 400);
  EXPECT_EQ(unit->lastSupply, TheCampaign.CurrentTime.load());
  // An inactive team takes no part.
  GetTeamObject(2)->SetFlags(0);
  EXPECT_EQ(DistributeSupply(2), 0);
  EXPECT_EQ(DistributeSupply(9), 0);
}

// By type, a battalion missing 16 of 24 gets 16 x 0.5 = 8 from a stock of 10, which keeps 2 (the
// stock of 12 or less is not rounded up).
TEST_F(SupplyTest, ReplacementsByTypeComeOutOfTheStock) {
  gCampAIInputs.NoTypeBonusRepl = 1;
  for (int slot = 0; slot < 8; ++slot) {
    gClassTables.units[kArmorBattalion - 100].NumElements[slot] = 3;
    gClassTables.units[kArmorBattalion - 100].VehicleType[slot] = kTankVehicle - 100;
  }
  auto* unit = new NeedyBattalion(kArmorBattalion);
  unit->SetOwner(1);
  unit->SetGridLocation(40, 40);
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  for (int slot = 0; slot < 8; ++slot) unit->SetSlotVehicles(slot, 1);
  ASSERT_EQ(unit->CountFullStrength() - unit->CountVehicles(), 16);
  Stocks(1).replacementReserve = 10;
  GetTeamObject(1)->SetFlags(GetTeamObject(1)->GetFlags() | TeamFlag::active);
  platform::Srand(1);
  EXPECT_EQ(DistributeSupply(1), 1);
  EXPECT_EQ(Stocks(1).replacementReserve, 2);
  EXPECT_GT(unit->CountVehicles(), 8);
}

}  // namespace
