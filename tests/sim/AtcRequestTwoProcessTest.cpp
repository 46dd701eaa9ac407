// ATC requests between two processes on one machine, each on its own loopback address: an AI
// pilot of this machine asks the airbase, which the other machine (AtcRequestPeer.cpp, on the
// address ending in 2) owns. With "MPFix" on each request is addressed to the owner's session and
// arrives there with its code and status; with it off it goes to the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AircraftLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;

// The airbase: an objective of this test that the other machine's session owns.
class OwnedAirbase : public CampBaseClass {
 public:
  explicit OwnedAirbase(VU_ID owner) : CampBaseClass(aircraftloop::kFighterType) { SetOwnerIdQuietly(owner); }
  bool IsObjective() const override { return true; }
};

// A pilot that lands at the airbase above.
class Pilot : public DigitalBrain {
 public:
  Pilot(AircraftClass* aircraft, VuEntity* airbase) : DigitalBrain(aircraft, nullptr), airbase_(airbase) {}
  VuEntity* LandingAirbase() override { return airbase_; }

 private:
  VuEntity* airbase_;
};

class AtcRequestTwoProcessTest : public PeerPassTest<aircraftloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(3);
    owner_ = commstest::TestAddress(2);
    ASSERT_TRUE(node_.Start(self_, owner_));
    ASSERT_NE(node_.HostGame("atc"), nullptr);
    peer_ = std::make_unique<PeerProcess>(ATC_REQUEST_PEER, std::vector<std::string>{platform::net::AddressText(owner_),
                                                                                     platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(owner_) != nullptr; }, 3000ms));
    savedFix_ = g_bMPFix;
  }
  void TearDown() override {
    g_bMPFix = savedFix_;
    PeerPassTest<aircraftloop::Node>::TearDown();
  }
  uint32_t self_ = 0, owner_ = 0;
  bool savedFix_ = false;
};

TEST_F(AtcRequestTwoProcessTest, WithTheFixTheRequestsReachTheAirbasesOwnerWithTheirCodes) {
  AircraftClass* aircraft = node_.CreateAircraft(nullptr);
  ASSERT_NE(aircraft, nullptr);
  const VuScopedReference held(aircraft);
  OwnedAirbase airbase(VuSessionId(owner_));
  Pilot pilot(aircraft, &airbase);
  const std::string me = vuloop::IdText(aircraft->Id());
  const std::string from = vuloop::IdText(vuLocalSession);
  const std::string ownerSession = vuloop::IdText(VuSessionId(owner_));
  struct Row {
    int status;
    unsigned request, sentStatus;
  } rows[] = {{AtcStatus::lReqClearance, 0, 0}, {AtcStatus::lReqEmerClearance, 1, 0},
              {AtcStatus::lTakingPosition, 2, 0}, {AtcStatus::tReqTakeoff, 3, 0}, {AtcStatus::tReqTaxi, 4, 0},
              {AtcStatus::lRequestInject, 10, 0}, {AtcStatus::mAmINext, 8, 0}, {AtcStatus::mAnyReqTakeRunway, 9, 0},
              {AtcStatus::lLanded, 5, 16},        {AtcStatus::noATC, 5, 0}};
  g_bMPFix = true;
  for (const Row& row : rows) {
    pilot.SendATCMsg(row.status);
    const std::optional<std::string> line = PassUntilLine("atc ", 3000ms);
    ASSERT_TRUE(line.has_value()) << row.status;
    char text[160];
    std::snprintf(text, sizeof text, "atc %s %u %u %s %s", me.c_str(), row.request, row.sentStatus, from.c_str(),
                  ownerSession.c_str());
    EXPECT_EQ(*line, text) << row.status;
  }
  // Without the fix the request goes to the game, which the owner's session is in too.
  g_bMPFix = false;
  pilot.SendATCMsg(AtcStatus::lReqClearance);
  const std::optional<std::string> line = PassUntilLine("atc ", 3000ms);
  ASSERT_TRUE(line.has_value());
  const std::string game = vuloop::IdText(vuLocalSessionEntity->GameId());
  EXPECT_EQ(*line, "atc " + me + " 0 0 " + from + " " + game);

  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
}

}  // namespace
