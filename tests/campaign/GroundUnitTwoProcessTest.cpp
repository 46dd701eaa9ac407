// A battalion between two processes on one machine, each on its own loopback address: this test
// hosts a game with a battalion of its own, the peer program (GroundPeer.cpp) joins and gets the
// battalion's copy from its record. New orders reach the copy as a Unit Assignment message, its
// supply, morale and fatigue as the campaign's dirty data.
#include <gtest/gtest.h>

#include <string>

#include "PeerPasses.h"
#include "SquadronMachine.h"
#include "campaign/units/Battalion.h"
#include "comms/CommsTestSupport.h"
#include "vu/VuDatabase.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;
using vuloop::IdText;

class GroundUnitTwoProcessTest : public PeerPassTest<SquadronMachine> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(6);
    other_ = commstest::TestAddress(7);
    ASSERT_TRUE(node_.Start(self_, other_));
    game_ = node_.Library().HostGame("ground");
    ASSERT_NE(game_, nullptr);
    peer_ = std::make_unique<PeerProcess>(CAMPAIGN_GROUND_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                          platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil(
        [&] {
          VuSessionEntity* session = node_.Library().FindSession(other_);
          return session != nullptr && game_->IsMember(session);
        },
        3000ms));
  }
  void TearDown() override {
    if (peer_) {
      peer_->WriteLine("quit");
      PassUntilLine("bye", 3000ms);
    }
    held_.Reset(nullptr);
    PeerPassTest::TearDown();
  }
  std::string PeerSees(VU_ID id) {
    EXPECT_TRUE(peer_->WriteLine("show " + IdText(id)));
    return PassUntilLine(std::string(), 3000ms).value_or("no answer");
  }
  bool PeerSeesLine(VU_ID id, const std::string& expected) {
    return PassUntil([&] { return PeerSees(id) == expected; }, 5000ms);
  }

  uint32_t self_ = 0;
  uint32_t other_ = 0;
  VuGameEntity* game_ = nullptr;
  VuScopedReference held_;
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
