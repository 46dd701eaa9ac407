// A battalion between two processes on one machine, each on its own loopback address: this test
// hosts a game with a battalion of its own, the peer program (GroundPeer.cpp) joins and gets the
// battalion's copy from its record. New orders reach the copy as a Unit Assignment message, its
// supply, morale and fatigue as the campaign's dirty data. A deaggregation reaches the copy only
// when every vehicle of the roster was made.
#include <gtest/gtest.h>

#include <string>

#include "TestVehicleFactory.h"
#include "UnitMachineTest.h"
#include "campaign/Campaign.h"
#include "campaign/units/ground/Battalion.h"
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
  // The battalion of the machine type at 10,20 with its full roster, known to the peer.
  BattalionClass* SharedBattalion() {
    BattalionClass* battalion = NewBattalion(kMachineBattalion, nullptr);
    if (battalion == nullptr) return nullptr;
    battalion->SetGridLocation(10, 20);
    battalion->InitRoster();
    if (vuDatabase->Insert(battalion) != 1) return nullptr;
    held_.Reset(battalion);
    return battalion;
  }
  // The peer's line about the battalion's aggregation and vehicles.
  std::string PeerParts(const std::string& id) {
    EXPECT_TRUE(peer_->WriteLine("parts " + id));
    return PassUntilLine(std::string(), 3000ms).value_or("no answer");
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

// Both machines agree: a vehicle the sim refuses keeps the unit aggregated here and on the peer;
// once the sim makes them all, the peer's copy has every vehicle of the roster.
TEST_F(GroundUnitTwoProcessTest, AVehicleTheSimRefusesKeepsTheUnitAggregatedOnBothMachines) {
  const CampaignSimHooks hooks = CurrentCampaignSimHooks();
  TestVehicleFactory factory;
  factory.Install();
  TheCampaign.SetFlags(CampFlag::online);
  BattalionClass* battalion = SharedBattalion();
  ASSERT_NE(battalion, nullptr);
  const std::string id = IdText(battalion->Id());
  ASSERT_TRUE(PeerSeesLine(battalion->Id(), "battalion " + id + " 0 " + IdText(vuNullId) + " 100 100 0"))
      << "the copy never arrived: " << PeerSees(battalion->Id());

  factory.refuse = 4;  // the fifth of six tanks
  EXPECT_EQ(battalion->Deaggregate(nullptr), 0);
  EXPECT_TRUE(battalion->IsAggregate());
  EXPECT_EQ(battalion->CountComponents(), 0);
  // A marker the peer must see after anything sent before it: new orders.
  battalion->SetUnitOrders(GroundOrders::capture, VU_ID(0x77, self_));
  const std::string moved = "battalion " + id + " 1 " + IdText(VU_ID(0x77, self_)) + " 100 100 0";
  ASSERT_TRUE(PeerSeesLine(battalion->Id(), moved)) << PeerSees(battalion->Id());
  EXPECT_EQ(PeerParts(id), "parts " + id + " 1 0");

  factory.RemoveMarked();
  factory.refuse = -1;
  ASSERT_EQ(battalion->Deaggregate(nullptr), 1);
  EXPECT_EQ(battalion->CountComponents(), 6);
  EXPECT_TRUE(PassUntil([&] { return PeerParts(id) == "parts " + id + " 0 6"; }, 5000ms))
      << "the peer's copy never had the roster's six tanks: " << PeerParts(id);

  ASSERT_EQ(battalion->Reaggregate(nullptr), 1);
  factory.RemoveMarked();
  TheCampaign.ClearFlags(CampFlag::online);
  SetCampaignSimHooks(hooks);
}

}  // namespace
