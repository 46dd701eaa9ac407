// The ejected pilot between two processes on one machine, each on its own loopback address and
// the game's port. The peer program (EjectPeer.cpp) ejects from a fighter both machines hold; its
// pilot reaches this machine as a copy built from its record that finds the aircraft here, follows
// the owner's pilot by its updates and dead reckoning, and goes when the owner's pilot goes.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EjectLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/EjectedPilot.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

class EjectTwoProcessTest : public PeerPassTest<ejectloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(6);
    other_ = commstest::TestAddress(7);
    ASSERT_TRUE(node_.Start(self_, other_));
    ASSERT_NE(node_.HostGame("ejection"), nullptr);
    peer_ = std::make_unique<PeerProcess>(EJECT_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                              platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
  }
  void TearDown() override {
    if (peer_ != nullptr && peer_->Started()) {
      EXPECT_TRUE(peer_->WriteLine("quit"));
      EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
      EXPECT_EQ(peer_->Wait(3000ms), 0);
    }
  }
  // Where the peer's pilot is.
  std::optional<std::array<double, 3>> Where() {
    if (!peer_->WriteLine("where")) return std::nullopt;
    const std::optional<std::string> line = PassUntilLine("at ", 3000ms);
    std::array<double, 3> at{};
    if (!line || std::sscanf(line->c_str(), "at %lf %lf %lf", &at[0], &at[1], &at[2]) != 3) return std::nullopt;
    return at;
  }

  uint32_t self_ = 0, other_ = 0;
};

TEST_F(EjectTwoProcessTest, ThePeersPilotArrivesWithItsAircraftFollowsItsOwnerAndGoesWithIt) {
  ASSERT_TRUE(peer_->WriteLine("eject"));
  const std::optional<std::string> ejected = PassUntilLine("ejected ", 3000ms);
  ASSERT_TRUE(ejected.has_value());
  char aircraftText[24] = {}, pilotText[24] = {};
  ASSERT_EQ(std::sscanf(ejected->c_str(), "ejected %23s %23s", aircraftText, pilotText), 2) << *ejected;
  VU_ID aircraftId, pilotId;
  ASSERT_TRUE(vuloop::ParseId(aircraftText, &aircraftId));
  ASSERT_TRUE(vuloop::ParseId(pilotText, &pilotId));
  // This machine's copy of the aircraft, as the campaign's deaggregation makes it under one id.
  AircraftClass* aircraft = node_.ShareAircraft(aircraftId, VuSessionId(other_));
  ASSERT_NE(aircraft, nullptr);
  const VuScopedReference heldAircraft(aircraft);

  EjectedPilotClass* copy = nullptr;
  ASSERT_TRUE(PassUntil([&] { return (copy = dynamic_cast<EjectedPilotClass*>(vuDatabase->Find(pilotId))) != nullptr; },
                        3000ms))
      << "the copy is built from the record";
  const VuScopedReference heldCopy(copy);
  EXPECT_FALSE(copy->IsLocal());
  EXPECT_NE(copy->EntityDriver(), nullptr) << "moved by the owner's updates";

  // The owner's pilot rides out and holds still; the copy comes to where it is.
  PassUntil([] { return false; }, 300ms);
  ASSERT_TRUE(peer_->WriteLine("freeze"));
  ASSERT_TRUE(PassUntilLine("frozen", 3000ms).has_value());
  const std::optional<std::array<double, 3>> owner = Where();
  ASSERT_TRUE(owner.has_value());
  const auto apart = [&] {
    return std::hypot(copy->XPos() - (*owner)[0], copy->YPos() - (*owner)[1], copy->ZPos() - (*owner)[2]);
  };
  EXPECT_TRUE(PassUntil([&] { return apart() < 5.0; }, 8000ms)) << "apart " << apart() << " ft";
  EXPECT_EQ(copy->GetParentAircraft(), aircraft) << "the copy found its aircraft";

  ASSERT_TRUE(peer_->WriteLine("remove"));
  ASSERT_TRUE(PassUntilLine("removed", 3000ms).has_value());
  EXPECT_TRUE(PassUntil([&] { return vuDatabase->Find(pilotId) == nullptr; }, 3000ms)) << "gone with the owner's";
}

}  // namespace
