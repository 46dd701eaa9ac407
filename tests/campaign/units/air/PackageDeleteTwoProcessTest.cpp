// A package deleted from the map's menu on a machine that does not own it, between two processes
// on one machine: this test hosts the game with the team, its air tasking manager and a package
// of one waiting flight; the peer program (SquadronPeer.cpp) deletes its copy of the package as
// the menu does. The host's air tasking manager gets the delete by its message and the package is
// gone on both machines.
#include <gtest/gtest.h>

#include <string>

#include "UnitMachineTest.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;
using vuloop::IdText;

class PackageDeleteTwoProcessTest : public UnitMachineTest {
 protected:
  void SetUp() override {
    HostGame(8, "packages");
    CurrentCampaign().SetFlags(CampFlag::loaded);
  }
  void TearDown() override {
    CurrentCampaign().ClearFlags(CampFlag::loaded);
    UnitMachineTest::TearDown();
  }
};

TEST_F(PackageDeleteTwoProcessTest, AClientsDeleteReachesTheHostsAirTaskingManagerAndThePackageGoesOnBoth) {
  UnitMachineTest::StartPeer(CAMPAIGN_SQUADRON_PEER);
  if (HasFatalFailure()) return;
  auto* team = new TeamClass(kMachineTeam, 1);
  ASSERT_EQ(vuDatabase->Insert(team), 1);
  PassUntil([] { return false; }, 500ms);
  auto* manager = new AirTaskingManagerClass(kMachineAirManager, 1);
  ASSERT_EQ(vuDatabase->Insert(manager), 1);
  ASSERT_EQ(GetTeamAirTaskingManager(1), manager);

  PackageClass* package = NewPackage(kMachinePackage);
  ASSERT_NE(package, nullptr);
  package->SetOwner(1);
  package->SetGridLocation(10, 20);
  ASSERT_EQ(vuDatabase->Insert(package), 1);
  const VU_ID id = package->Id();
  FlightClass* flight = NewFlight(kMachineFlight, package, nullptr);
  flight->SetOwner(1);
  flight->SetGridLocation(10, 20);
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  flight->AddUnitWP(10, 20, 0, 400, now + 60 * kCampaignMinute, 0, 1);
  ASSERT_EQ(vuDatabase->Insert(flight), 1);
  ASSERT_EQ(package->GetElementCount(), 1);
  ASSERT_TRUE(PeerSeesLine(id, "package " + IdText(id) + " 1")) << "the copy never arrived: " << PeerSees(id);

  ASSERT_TRUE(peer_->WriteLine("delete " + IdText(id)));
  const auto answer = PassUntilLine("deleted ", 3000ms);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "deleted " + IdText(id) + " 1");
  EXPECT_TRUE(PassUntil([&] { return vuDatabase->Find(id) == nullptr; }, 5000ms)) << "the host's package stays";
  EXPECT_TRUE(PeerSeesLine(id, "unseen " + IdText(id))) << PeerSees(id);
  // The manager and the team go on both machines before the game ends.
  vuDatabase->Remove(manager);
  vuDatabase->Remove(team);
  PassUntil([] { return false; }, 500ms);
}

}  // namespace
