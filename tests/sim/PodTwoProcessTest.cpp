// The targeting pod's designation between two processes on one machine, each on its own loopback
// address and the game's port: the pod here designates an aircraft whose copy the peer program
// (PodPeer.cpp) holds; its laser-designate messages (state 1, then 0) set and clear the
// designated flag on that copy.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AircraftLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/core/base/SimTarget.h"
#include "sim/sensors/LaserPod.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

class PodTwoProcessTest : public PeerPassTest<aircraftloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(25);
    other_ = commstest::TestAddress(26);
    ASSERT_TRUE(node_.Start(self_, other_));
    ASSERT_NE(node_.HostGame("pod"), nullptr);
    peer_ = std::make_unique<PeerProcess>(POD_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                           platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
    // The pod's record: 60000 ft, all round.
    gClassTables.visuals.assign(6, FiveFloatRecord{});
    const float pod[5] = {60000.0f, 1.5f, -1.5f, -3.0f, 3.0f};
    for (int i = 0; i < 5; ++i) gClassTables.visuals[5].values[i] = pod[i];
  }
  void TearDown() override {
    if (peer_ != nullptr && peer_->Started()) {
      EXPECT_TRUE(peer_->WriteLine("quit"));
      EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
      EXPECT_EQ(peer_->Wait(3000ms), 0);
    }
    gClassTables.visuals.clear();
    PeerPassTest::TearDown();
  }
  // The peer's answer about its copy of the entity: its flags in hexadecimal, or "missing".
  std::string FlagsOnPeer(VU_ID id) {
    const std::string prefix = "flags " + vuloop::IdText(id) + " ";
    EXPECT_TRUE(peer_->WriteLine(prefix));
    const auto line = PassUntilLine(prefix, 3000ms);
    return line.has_value() ? line->substr(prefix.size()) : "no answer";
  }
  bool DesignatedOnPeer(VU_ID id) {
    const std::string flags = FlagsOnPeer(id);
    return flags != "missing" && flags != "no answer" &&
           (std::stoul(flags, nullptr, 16) & static_cast<unsigned long>(LaserDesignateMsg::kDesignatedFlag)) != 0;
  }

  uint32_t self_ = 0, other_ = 0;
};

TEST_F(PodTwoProcessTest, TheDesignationSetsAndClearsTheFlagOnThePeersCopy) {
  AircraftClass* target = node_.CreateAircraft(nullptr);
  ASSERT_NE(target, nullptr);
  const VuScopedReference heldTarget(target);
  AircraftClass* carrier = node_.CreateAircraft(nullptr);
  ASSERT_NE(carrier, nullptr);
  const VuScopedReference heldCarrier(carrier);
  ASSERT_TRUE(PassUntil([&] { return FlagsOnPeer(target->Id()) != "missing"; }, 5000ms))
      << "the peer holds a copy of the target";
  EXPECT_FALSE(DesignatedOnPeer(target->Id()));

  LaserPodClass pod(5, carrier);
  auto* entry = new SimTargetEntry(target);
  entry->Reference();
  entry->LocalData()->range = 20000.0f;
  pod.SetDesiredTarget(entry);
  ASSERT_EQ(pod.CurrentTarget(), entry);
  ASSERT_TRUE(PassUntil([&] { return DesignatedOnPeer(target->Id()); }, 3000ms)) << "state 1 reached the peer";
  pod.SetDesiredTarget(nullptr);
  EXPECT_EQ(pod.CurrentTarget(), nullptr);
  EXPECT_TRUE(PassUntil([&] { return !DesignatedOnPeer(target->Id()); }, 3000ms)) << "state 0 reached the peer";
  entry->Release();
}

}  // namespace
