// Ground gunnery between two processes on one machine, each on its own loopback address and the
// game's port: the peer program (GroundFirePeer.cpp) flies an aircraft of its own; here a ground
// vehicle fires at its copy, with a tracer gun and with a flak gun, and the peer hears the gun-fire
// message of each burst and the track messages of kind 12 (tracers) and 11 (shells) about its
// aircraft.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GroundFireLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "app/ConfigVars.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundClass.h"
#include "sim/weapons/SMSBase.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

class GroundFireTwoProcessTest : public PeerPassTest<groundloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(2);
    other_ = commstest::TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    ASSERT_NE(node_.HostGame("ground fire"), nullptr);
    peer_ = std::make_unique<PeerProcess>(GROUND_FIRE_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                      platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
  }

  // A ground vehicle of this machine at the origin with the gun of the weapon on its hardpoint,
  // in the database and known to the peer.
  GroundClass* Gunner(int weapon) {
    auto* vehicle = new GroundClass(groundloop::kFighterType);
    vehicle->SetPosition(0.0, 0.0, 0.0);
    EXPECT_EQ(vuDatabase->Insert(vehicle), 1);
    uint16_t ids[SMSBaseClass::kMaxHardpoints] = {groundloop::kTracerGun, groundloop::kFlakGun};
    uint8_t counts[SMSBaseClass::kMaxHardpoints] = {100, 100};
    auto stores = std::make_unique<SMSBaseClass>(vehicle, ids, counts, false);
    stores->curHardpoint = weapon == groundloop::kTracerGun ? 0 : 1;
    vehicle->sms = std::move(stores);
    const std::string id = vuloop::IdText(vehicle->Id());
    EXPECT_TRUE(PassUntil(
        [&] {
          EXPECT_TRUE(peer_->WriteLine("knows " + id));
          const std::optional<std::string> answer = PassUntilLine("known " + id, 3000ms);
          return answer.has_value() && answer->back() == '1';
        },
        5000ms));
    return vehicle;
  }

  uint32_t self_ = 0, other_ = 0;
};

TEST_F(GroundFireTwoProcessTest, ThePeerHearsTheShotsAndTracksAboutItsAircraft) {
  ASSERT_TRUE(peer_->WriteLine("create 30000 0 -3000"));
  const std::optional<std::string> created = PassUntilLine("created ", 3000ms);
  ASSERT_TRUE(created.has_value());
  VU_ID planeId;
  ASSERT_TRUE(vuloop::ParseId(created->substr(8), &planeId));
  VuEntity* copy = nullptr;
  ASSERT_TRUE(PassUntil([&] { return (copy = vuDatabase->Find(planeId)) != nullptr; }, 3000ms));
  const VuScopedReference heldCopy(copy);
  // Track messages about a target are limited by the sim clock since the last one (0 at first).
  gSimElapsedMs = 1000000;

  struct Case {
    int weapon, result;
    const char* track;
  };
  for (const Case& c : {Case{groundloop::kTracerGun, GroundClass::kTracersFired, "tracked 12 "},
                        Case{groundloop::kFlakGun, GroundClass::kShellFired, "tracked 11 "}}) {
    GroundClass* gunner = Gunner(c.weapon);
    const VuScopedReference heldGunner(gunner);
    auto* entry = new SimTargetEntry(copy);
    gunner->SetTarget(entry);
    CalcGroundRelGeom(gunner, entry);
    EXPECT_EQ(gunner->Fire(), c.result) << c.weapon;
    const std::optional<std::string> fire = PassUntilLine("gunfire " + vuloop::IdText(gunner->Id()), 3000ms);
    ASSERT_TRUE(fire.has_value()) << c.weapon;
    EXPECT_EQ(fire->back(), '1') << *fire;  // a new burst
    const std::optional<std::string> track = PassUntilLine(c.track, 3000ms);
    ASSERT_TRUE(track.has_value()) << c.weapon;
    EXPECT_EQ(*track, c.track + vuloop::IdText(planeId));
    gunner->SetTarget(nullptr);
  }

  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
  EXPECT_EQ(peer_->Wait(3000ms), 0);
}

}  // namespace
