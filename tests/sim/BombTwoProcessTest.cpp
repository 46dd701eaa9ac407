// Bombs and jettisons between two processes on one machine, each on its own loopback address and
// the game's port. A bomb released here reaches the peer program (BombPeer.cpp) as a copy built
// from its record; when it strikes the ground here both machines hold its crater and the copy goes
// with the bomb. The peer, owner of an aircraft this machine holds a copy of, sends the stores'
// track codes 9 (one station jettisoned) and 8 (the emergency jettison): the copy repeats them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BombLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "campaign/map/Persistents.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/SMS.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

class BombTwoProcessTest : public PeerPassTest<bombloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(4);
    other_ = commstest::TestAddress(5);
    ASSERT_TRUE(node_.Start(self_, other_));
    ASSERT_NE(node_.HostGame("bombs"), nullptr);
    peer_ = std::make_unique<PeerProcess>(BOMB_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                             platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
    savedFrame_ = gMajorFrameSec;
    gMajorFrameSec = 0.05f;
  }
  void TearDown() override {
    gMajorFrameSec = savedFrame_;
    if (peer_ != nullptr && peer_->Started()) {
      EXPECT_TRUE(peer_->WriteLine("quit"));
      EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
      EXPECT_EQ(peer_->Wait(3000ms), 0);
    }
  }
  static int Loaded(const SMSClass& sms, int n) { return sms.hardpoints[static_cast<size_t>(n)]->weaponCount; }

  uint32_t self_ = 0, other_ = 0;
  float savedFrame_ = 0.0f;
};

TEST_F(BombTwoProcessTest, TheCopyOfAReleasedBombGoesWithItAndBothMachinesHoldItsCrater) {
  AircraftClass* aircraft = node_.CreateAircraft(vuLocalSession, {0, 0});
  ASSERT_NE(aircraft, nullptr);
  const VuScopedReference heldAircraft(aircraft);
  auto* bomb = static_cast<BombClass*>(CreateBomb(aircraft, bombloop::kBombWeapon, 0));
  ASSERT_NE(bomb, nullptr);
  const float at[3] = {0.0f, 0.0f, -400.0f}, v[3] = {300.0f, 0.0f, 0.0f};
  bomb->Release(at, v, 0.5f, nullptr);
  ASSERT_EQ(vuDatabase->Insert(bomb), 1);
  const VuScopedReference heldBomb(bomb);
  const std::string id = vuloop::IdText(bomb->Id());
  ASSERT_TRUE(PassUntilLine("bomb " + id, 3000ms).has_value()) << "the peer builds the bomb from its record";

  int frames = 0;
  while (!bomb->IsDead() && frames < 400) {
    gSimElapsedMs += 50;
    bomb->Exec();
    node_.Pass();
    ++frames;
  }
  ASSERT_TRUE(bomb->IsDead()) << "the bomb struck, ended and died";
  EXPECT_GT(bomb->impactVelocity[2], 0.0f);
  if (vuDatabase->Find(bomb->Id()) != nullptr) vuDatabase->Remove(bomb);  // as the sim driver takes the dead away
  ASSERT_TRUE(PassUntilLine("gone " + id, 3000ms).has_value());
  ASSERT_TRUE(PassUntil([] { return PersistentsInUse().size() == 1; }, 3000ms)) << "the crater here";
  EXPECT_NEAR(PersistentsInUse()[0].x, bomb->XPos(), 1.0) << "where it struck";
  ASSERT_TRUE(peer_->WriteLine("craters"));
  EXPECT_TRUE(PassUntilLine("craters 1", 3000ms).has_value()) << "and on the peer";
}

TEST_F(BombTwoProcessTest, TheOwnersJettisonCodesRepeatOnTheCopy) {
  AircraftClass* copy = node_.CreateAircraft(VuSessionId(other_), {0, 3, 2, 2});
  ASSERT_NE(copy, nullptr);
  const VuScopedReference held(copy);
  auto& sms = static_cast<SMSClass&>(*copy->Sms);
  ASSERT_EQ(Loaded(sms, 1), 3);
  ASSERT_EQ(Loaded(sms, 2), 2);

  char command[96];
  std::snprintf(command, sizeof command, "track %s %u 2", vuloop::IdText(copy->Id()).c_str(),
                static_cast<unsigned>(TrackKind::selectStation));
  ASSERT_TRUE(peer_->WriteLine(command));
  ASSERT_TRUE(PassUntilLine("sent", 3000ms).has_value());
  ASSERT_TRUE(PassUntil([&] { return Loaded(sms, 2) == 0; }, 3000ms)) << "station 2 jettisoned";
  EXPECT_EQ(Loaded(sms, 1), 3);
  EXPECT_EQ(Loaded(sms, 3), 2);

  std::snprintf(command, sizeof command, "track %s %u 0", vuloop::IdText(copy->Id()).c_str(),
                static_cast<unsigned>(TrackKind::jettison));
  ASSERT_TRUE(peer_->WriteLine(command));
  ASSERT_TRUE(PassUntilLine("sent", 3000ms).has_value());
  ASSERT_TRUE(PassUntil([&] { return (sms.smsFlags & SMSBaseClass::kEmergencyJettisonDone) != 0; }, 3000ms));
  EXPECT_EQ(Loaded(sms, 1), 0);
  EXPECT_EQ(Loaded(sms, 3), 0);
}

}  // namespace
