// Reinforcements: a team's level rises and its inactive top-level units of that level or below are
// sent the message that brings them into play, with a news event; the debug counts give inactive
// battalions and squadrons level 1.
#include <gtest/gtest.h>

#include "PlayerSession.h"
#include "UnitWorld.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/planning/Reinforcements.h"
#include "campaign/teams/Team.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuDatabase.h"

namespace {

class ReinforcementsTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    game_ = new Recording<VuGameEntity>(0, "game");
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    savedLocal_ = vuLocalSessionEntity;
    player_ = new TestPlayerSession(vuLocalSession);
    player_->Join(game_);
    VuReferenceEntity(player_);
    vuLocalSessionEntity = player_;
    TeamInfo[1]->SetFlags(TeamFlag::active);
    TeamInfo[1]->Data().reinforcement = 1;
    SentMessages().clear();
    SentSince();
  }
  void TearDown() override {
    gActivateBattalions = 0;
    gActivateSquadrons = 0;
    SentMessages().clear();
    vuLocalSessionEntity = savedLocal_;
    VuDeReferenceEntity(player_);
    UnitWorldTest::TearDown();
  }
  // An inactive top-level unit waiting for the level.
  TestGroundUnit* Waiting(uint16_t type, int16_t x, int16_t y, uint8_t owner, uint16_t level) {
    auto* unit = AddUnit<TestGroundUnit>(type, x, y, owner);
    unit->SetTopLevel(true);
    unit->SetCargo(true);
    unit->SetReinforcement(level);
    return unit;
  }
  // The game messages this machine sent since SetUp or the last look.
  uint32_t SentSince() {
    const uint32_t now = GameSendStatisticsNow().messages;
    const uint32_t sent = now - mark_;
    mark_ = now;
    return sent;
  }

  Recording<VuGameEntity>* game_ = nullptr;
  VuSessionEntity* savedLocal_ = nullptr;
  TestPlayerSession* player_ = nullptr;
  uint32_t mark_ = GameSendStatisticsNow().messages;
};

TEST_F(ReinforcementsTest, UnitsOfTheReachedLevelAreBroughtIntoPlay) {
  Waiting(kArmorBattalion, 10, 10, 1, 2);               // due once the level is 2
  Waiting(kArmorBattalion, 12, 10, 1, 3);               // not yet
  Waiting(kArmorBattalion, 14, 10, 2, 0);               // the other team's
  auto* carried = Waiting(kArmorBattalion, 16, 10, 1, 0);
  carried->SetCargoPaired(true);                       // carried by a transport: not a reinforcement
  ASSERT_EQ(Members(InactiveList).size(), 4u);
  ActivateReinforcements(1, 1);
  EXPECT_EQ(TeamInfo[1]->Data().reinforcement, 2);
  EXPECT_EQ(SentSince(), 2u) << "the unit's message and the news of it";
}

TEST_F(ReinforcementsTest, NothingComesForAnInactiveTeamOrNoAmount) {
  Waiting(kArmorBattalion, 10, 10, 1, 0);
  ActivateReinforcements(1, 0);
  TeamInfo[1]->SetFlags(0);
  ActivateReinforcements(1, 1);
  EXPECT_EQ(TeamInfo[1]->Data().reinforcement, 1);
  EXPECT_EQ(SentSince(), 0u);
}

TEST_F(ReinforcementsTest, TheDebugCountsGiveInactiveBattalionsLevelOne) {
  auto* first = Waiting(kArmorBattalion, 10, 10, 2, 9);
  auto* second = Waiting(kArmorBattalion, 12, 10, 2, 9);
  gActivateBattalions = 1;
  ActivateReinforcements(1, 1);
  EXPECT_EQ(gActivateBattalions.load(), 0);
  EXPECT_EQ((first->GetReinforcement() == 1) + (second->GetReinforcement() == 1), 1) << "one count, one battalion";
}

}  // namespace
