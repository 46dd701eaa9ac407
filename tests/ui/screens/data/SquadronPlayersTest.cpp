// The players counted by squadron: each session of the local session's game once, for the
// squadron it flies for; nothing without a game.
#include "ui/screens/data/SquadronPlayers.h"

#include <gtest/gtest.h>

#include "GameLayerFixture.h"

namespace {

// This machine's session stands in a game without joining it (nothing is sent).
class SquadronPlayersTest : public gamelayer::GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    library_ = vuLocalSessionEntity;
    me_ = InsertRemote(0x0A000001);
    vuLocalSessionEntity = me_;
  }
  void TearDown() override {
    vuLocalSessionEntity = library_;
    ForgetSquadronPlayers();
    GameLayerTest::TearDown();
  }
  gamelayer::RemoteSession* Player(uint32_t address, VuGameEntity* game, VU_ID squadron) {
    gamelayer::RemoteSession* session = InsertRemote(address, game->Id());
    session->SetPlayerSquadronId(squadron);
    game->AddSession(session);
    return session;
  }
  VuSessionEntity* library_ = nullptr;
  gamelayer::RemoteSession* me_ = nullptr;
};

TEST_F(SquadronPlayersTest, EachSessionOfTheGameCountsOnceForItsSquadron) {
  auto* game = new VortanGameEntity(7, "Campaign");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  const VU_ID first(100, 5), second(101, 5);
  me_->EnterGameQuietly(game->Id());
  me_->SetPlayerSquadronId(first);
  game->AddSession(me_);
  Player(0x0A000002, game, first);
  Player(0x0A000003, game, second);
  Player(0x0A000004, game, VU_ID{});
  auto* elsewhere = new VortanGameEntity(7, "Other");
  ASSERT_EQ(vuDatabase->SilentInsert(elsewhere), 1);
  Player(0x0A000005, elsewhere, second);

  CountSquadronPlayers();
  EXPECT_EQ(SquadronPlayerCount(first), 2);
  EXPECT_EQ(SquadronPlayerCount(second), 1);
  EXPECT_EQ(SquadronPlayerCount(VU_ID(102, 5)), 0);
  CountSquadronPlayers();
  EXPECT_EQ(SquadronPlayerCount(first), 2) << "counted again, not added to";
}

TEST_F(SquadronPlayersTest, WithoutAGameNothingIsCounted) {
  me_->SetPlayerSquadronId(VU_ID(100, 5));
  CountSquadronPlayers();
  EXPECT_EQ(SquadronPlayerCount(VU_ID(100, 5)), 0);
}

}  // namespace
