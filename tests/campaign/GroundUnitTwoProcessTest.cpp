// A battalion between two processes on one machine, each on its own loopback address: this test
// hosts a game with a battalion of its own, the peer program (GroundPeer.cpp) joins and gets the
// battalion's copy from its record. New orders reach the copy as a Unit Assignment message, its
// supply, morale and fatigue as the campaign's dirty data.
#include <gtest/gtest.h>

#include <string>

#include "UnitMachineTest.h"
#include "campaign/units/Battalion.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;
using vuloop::IdText;

class GroundUnitTwoProcessTest : public UnitMachineTest {
 protected:
  void SetUp() override {
    HostGame(6, "ground");
    if (HasFatalFailure()) return;
    StartPeer(CAMPAIGN_GROUND_PEER);
  }
};

TEST_F(GroundUnitTwoProcessTest, OrdersReachTheCopyAsAnAssignmentAndSupplyAndMoraleAsDirtyData) {
  BattalionClass* battalion = NewBattalion(kMachineBattalion, nullptr);
  ASSERT_NE(battalion, nullptr);
  battalion->SetGridLocation(10, 20);
  battalion->InitRoster();
  ASSERT_EQ(vuDatabase->Insert(battalion), 1);
  held_.Reset(battalion);
  const std::string id = IdText(battalion->Id());
  const std::string none = IdText(vuNullId);
  ASSERT_TRUE(PeerSeesLine(battalion->Id(), "battalion " + id + " 0 " + none + " 100 100 0"))
      << "the copy never arrived: " << PeerSees(battalion->Id());

  // An objective the other machine does not know of: the message carries its id all the same.
  const VU_ID objective(0x77, self_);
  battalion->SetUnitOrders(GroundOrders::capture, objective);
  ASSERT_EQ(battalion->GetUnitOrders(), GroundOrders::capture);
  EXPECT_TRUE(PeerSeesLine(battalion->Id(), "battalion " + id + " 1 " + IdText(objective) + " 100 100 0"))
      << PeerSees(battalion->Id());

  battalion->SetSupply(60);
  battalion->SetMorale(45);
  battalion->SetFatigue(12);
  EXPECT_TRUE(PeerSeesLine(battalion->Id(), "battalion " + id + " 1 " + IdText(objective) + " 60 45 12"))
      << PeerSees(battalion->Id());
  EXPECT_EQ(battalion->BattalionDirtyBits(), 0) << "sent and forgotten";
}

}  // namespace
