// The ejected pilot between two processes on one machine, each on its own loopback address and
// the game's port. The pilot of an aircraft both machines hold reaches the peer program
// (EjectPeer.cpp) as a copy built from its record that finds its aircraft there, and goes when the
// owner's pilot goes.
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
    savedFrame_ = gMajorFrameSec;
    gMajorFrameSec = 0.02f;
    SimDriver.motionOn = 1;
  }
  void TearDown() override {
    gMajorFrameSec = savedFrame_;
    SimDriver.motionOn = 1;
    if (peer_ != nullptr && peer_->Started()) {
      EXPECT_TRUE(peer_->WriteLine("quit"));
      EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
      EXPECT_EQ(peer_->Wait(3000ms), 0);
    }
  }
  uint32_t self_ = 0, other_ = 0;
  float savedFrame_ = 0.0f;
};

TEST_F(EjectTwoProcessTest, ThePeersCopyFindsItsAircraftAndGoesWithThePilot) {
  AircraftClass* aircraft = node_.ShareAircraft(vuNullId, vuLocalSession);
  ASSERT_NE(aircraft, nullptr);
  const VuScopedReference heldAircraft(aircraft);
  const std::string aircraftId = vuloop::IdText(aircraft->Id());
  ASSERT_TRUE(peer_->WriteLine("aircraft " + aircraftId + " " + vuloop::IdText(vuLocalSession)));
  ASSERT_TRUE(PassUntilLine("made " + aircraftId, 3000ms).has_value());

  auto* pilot = new EjectedPilotClass(aircraft, 0, 0);
  ASSERT_EQ(vuDatabase->Insert(pilot), 1);
  SimDriver.WakeObject(pilot);
  const VuScopedReference heldPilot(pilot);
  const std::string pilotId = vuloop::IdText(pilot->Id());
  ASSERT_TRUE(PassUntilLine("pilot " + pilotId + " parent " + aircraftId, 3000ms).has_value())
      << "the copy is built from the record and finds its aircraft";

  // The owner's pilot runs its modes (its master driver steps it in the passes).
  ASSERT_TRUE(PassUntil([&] { return pilot->EjectMode() >= 1; }, 5000ms));

  pilot->SetDead(true);
  vuDatabase->Remove(pilot);  // as the sim driver takes the dead away
  EXPECT_TRUE(PassUntilLine("gone " + pilotId, 3000ms).has_value());
}

}  // namespace
