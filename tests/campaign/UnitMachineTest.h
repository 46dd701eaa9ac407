#pragma once
// A game this test hosts on one loopback address with units of its own, and a peer program on
// another that joins it and answers "show ID" with its line about the unit's copy.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PeerPasses.h"
#include "SquadronMachine.h"
#include "comms/CommsTestSupport.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

class UnitMachineTest : public PeerPassTest<SquadronMachine> {
 protected:
  // Hosts the game on test address `self` (the peer takes the next one).
  void HostGame(int self, const char* name) {
    self_ = commstest::TestAddress(self);
    other_ = commstest::TestAddress(self + 1);
    ASSERT_TRUE(node_.Start(self_, other_));
    game_ = node_.Library().HostGame(name);
    ASSERT_NE(game_, nullptr);
  }
  // Starts the peer program and waits until its session is a member of the game.
  void StartPeer(const char* program) {
    using namespace std::chrono_literals;
    peer_ = std::make_unique<PeerProcess>(
        program, std::vector<std::string>{platform::net::AddressText(other_), platform::net::AddressText(self_)});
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
    using namespace std::chrono_literals;
    if (peer_) {
      peer_->WriteLine("quit");
      PassUntilLine("bye", 3000ms);
    }
    held_.Reset(nullptr);
    PeerPassTest::TearDown();
  }

  // The peer's line about the unit now.
  std::string PeerSees(VU_ID id) {
    using namespace std::chrono_literals;
    EXPECT_TRUE(peer_->WriteLine("show " + vuloop::IdText(id)));
    return PassUntilLine(std::string(), 3000ms).value_or("no answer");
  }
  bool PeerSeesLine(VU_ID id, const std::string& expected) {
    using namespace std::chrono_literals;
    return PassUntil([&] { return PeerSees(id) == expected; }, 5000ms);
  }

  uint32_t self_ = 0;
  uint32_t other_ = 0;
  VuGameEntity* game_ = nullptr;
  VuScopedReference held_;
};
