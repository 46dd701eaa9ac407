// A team's changes between two processes on one machine, each on its own loopback address: this
// test hosts a game with a team, the peer program (TeamPeer.cpp) joins and gets the team's copy
// from its record; the initiative, reserves and reinforcement level raised here reach the copy
// there through the team's dirty record.
#include <gtest/gtest.h>

#include <string>

#include "UnitMachineTest.h"
#include "campaign/teams/Team.h"
#include "vu/core/VuDatabase.h"

namespace {

class TeamTwoProcessTest : public UnitMachineTest {
 protected:
  void SetUp() override { HostGame(4, "teams"); }
};

TEST_F(TeamTwoProcessTest, TheHostsInitiativeAndReservesReachTheClientsTeam) {
  UnitMachineTest::StartPeer(CAMPAIGN_TEAM_PEER);
  if (HasFatalFailure()) return;
  auto* team = new TeamClass(kMachineTeam, 3);
  team->Data().initiative = 50;
  team->Data().reinforcement = 0;
  ASSERT_EQ(vuDatabase->Insert(team), 1);
  held_.Reset(team);
  ASSERT_TRUE(PeerSeesLine(team->Id(), "team 3 50 1000 1000 0")) << "the copy never arrived: " << PeerSees(team->Id());

  team->AddInitiative(20);
  team->SetSupplyReserve(300);
  team->SetFuelReserve(4000);
  team->AddReinforcement(2);
  EXPECT_TRUE(PeerSeesLine(team->Id(), "team 3 70 300 4000 2")) << PeerSees(team->Id());
  EXPECT_EQ(team->PendingTeamChanges(), 0u) << "sent and forgotten";
}

}  // namespace
