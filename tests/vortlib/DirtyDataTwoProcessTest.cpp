// Dirty data between two processes on one machine, each on its own loopback address and the
// game's ports, over the game's channels: this test hosts a game, the peer program
// (DirtyDataPeer.cpp) joins it. An entity owned by one machine changes a part on its owner; the
// copy on the other machine shows the new value once the bucket's pass sent it, through the
// sim loop (Sim Dirty Data) or the campaign thread (Camp Dirty Data); what was not marked stays
// as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "GameLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "comms/CommsTestSupport.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;
using commstest::TestAddress;
using vuloop::IdText;
using vuloop::ParseId;

// How the peer sees an entity.
struct Seen {
  bool present = false;
  uint32_t fuel = 0;
  unsigned flags = 0;
  unsigned ammo = 0;
};

class DirtyDataTwoProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self_ = TestAddress(2);
    other_ = TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    game_ = node_.Library().HostGame("dirty data");
    ASSERT_NE(game_, nullptr);
  }

  void TearDown() override {
    if (peer_) {
      peer_->WriteLine("quit");
      PassUntilLine("bye", 3000ms);
    }
    peer_.reset();
    node_.Stop();
  }

  void Pass() { node_.Pass(); }
  bool PassUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return ::PassUntil([this] { Pass(); }, condition, limit);
  }
  std::optional<std::string> PassUntilLine(const std::string& prefix, std::chrono::milliseconds limit) {
    return ::PassUntilLine([this] { Pass(); }, *peer_, prefix, limit);
  }

  void StartPeer() {
    peer_ = std::make_unique<PeerProcess>(VORTLIB_DIRTY_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                       platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil(
        [&] {
          VuSessionEntity* session = node_.Library().FindSession(other_);
          return session != nullptr && game_->IsMember(session);
        },
        3000ms))
        << "the peer's session never joined the game here";
  }

  // The peer's view of the entity now.
  Seen PeerSees(VU_ID id) {
    Seen seen;
    EXPECT_TRUE(peer_->WriteLine("show " + IdText(id)));
    const std::optional<std::string> line = PassUntilLine(std::string(), 3000ms);
    if (!line) {
      ADD_FAILURE() << "the peer did not answer";
      return seen;
    }
    char text[24] = {};
    seen.present = std::sscanf(line->c_str(), "state %23s %u %u %u", text, &seen.fuel, &seen.flags, &seen.ammo) == 4;
    if (!seen.present && line->rfind("unseen", 0) != 0) ADD_FAILURE() << "peer: " << *line;
    return seen;
  }
  // Passes until the peer sees the entity's fuel at the value.
  bool PeerSeesFuel(VU_ID id, uint32_t fuel) {
    return PassUntil([&] { return PeerSees(id).fuel == fuel; }, 5000ms);
  }

  // A game entity of this machine, in the database (which announces it to the game).
  TestGameEntity* Create(uint32_t part) {
    const bool sim = part == DirtyPart::simBase;
    auto* entity = new TestGameEntity(sim ? kAirVehicle : kPlainFlight, part);
    entity->unit = !sim;
    EXPECT_EQ(vuDatabase->Insert(entity), 1);
    held_.emplace_back(entity);
    return entity;
  }

  gameloop::Node node_;
  uint32_t self_ = 0;
  uint32_t other_ = 0;
  VuGameEntity* game_ = nullptr;
  std::unique_ptr<PeerProcess> peer_;
  std::vector<VuScopedReference> held_;
};

TEST_F(DirtyDataTwoProcessTest, ChangesMadeHereReachTheCopiesOnThePeer) {
  StartPeer();
  if (HasFatalFailure()) return;
  TestGameEntity* vehicle = Create(DirtyPart::simBase);
  TestGameEntity* unit = Create(DirtyPart::campBase);
  TestGameEntity* untouched = Create(DirtyPart::simBase);
  ASSERT_TRUE(PassUntil([&] { return PeerSees(vehicle->Id()).present && PeerSees(untouched->Id()).present; }, 5000ms))
      << "the copies never arrived";
  ASSERT_TRUE(PassUntil([&] { return PeerSees(unit->Id()).present; }, 5000ms));
  EXPECT_EQ(PeerSees(vehicle->Id()).fuel, 0u);

  // Bucket 8 goes on every pass of the sim loop, reliably.
  vehicle->SetFuel(1111, 0x1000001);
  EXPECT_TRUE(PeerSeesFuel(vehicle->Id(), 1111)) << "the urgent change never arrived";
  // Bucket 3 goes with the sim sender's half-second pass, unreliably.
  vehicle->SetFuel(2222, 20);
  EXPECT_EQ(vehicle->QueuedBucket(), 3);
  EXPECT_TRUE(PeerSeesFuel(vehicle->Id(), 2222));
  // The local flags byte.
  vehicle->SetEntityFlag(LocalFlag::invulnerable);
  EXPECT_TRUE(PassUntil([&] { return PeerSees(vehicle->Id()).flags == LocalFlag::invulnerable; }, 5000ms));
  // A campaign entity's change goes through the campaign thread's queue there.
  unit->SetFuel(3333, 50);
  EXPECT_TRUE(PeerSeesFuel(unit->Id(), 3333)) << "the campaign change never arrived";

  // What was never marked stayed as it was.
  const Seen still = PeerSees(untouched->Id());
  EXPECT_TRUE(still.present);
  EXPECT_EQ(still.fuel, 0u);
  EXPECT_EQ(still.flags, 0u);
  EXPECT_EQ(PeerSees(vehicle->Id()).ammo, 0u);
  EXPECT_EQ(vehicle->QueuedBucket(), 0);
}

TEST_F(DirtyDataTwoProcessTest, AChangeOnThePeerReachesTheCopyHere) {
  StartPeer();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(peer_->WriteLine("create sim"));
  const std::optional<std::string> created = PassUntilLine("created ", 3000ms);
  ASSERT_TRUE(created.has_value());
  VU_ID id;
  ASSERT_TRUE(ParseId(created->substr(8), &id));
  TestGameEntity* copy = nullptr;
  ASSERT_TRUE(PassUntil([&] { return (copy = dynamic_cast<TestGameEntity*>(vuDatabase->Find(id))) != nullptr; }, 3000ms));
  VuScopedReference held(copy);
  EXPECT_FALSE(copy->IsLocal());
  const uint32_t before = ProcessedMessageCount(79);

  ASSERT_TRUE(peer_->WriteLine("fuel 4444 5"));
  ASSERT_TRUE(PassUntilLine("fuelled", 3000ms).has_value());
  EXPECT_TRUE(PassUntil([&] { return copy->Fuel() == 4444u; }, 5000ms)) << "the change never arrived";
  EXPECT_GT(ProcessedMessageCount(79), before);
  EXPECT_EQ(copy->LocalFlags(), 0);
  EXPECT_EQ(copy->DirtyBits(), 0u) << "a copy marks nothing";
}

// A latency probe between the two machines: the peer's session answers the request sent here,
// and the answer takes the session's awaited reply (its latency follows the measured half round
// trip, which the game's clock messages also keep).
TEST_F(DirtyDataTwoProcessTest, ALatencyRequestIsAnsweredAcrossTheGame) {
  StartPeer();
  if (HasFatalFailure()) return;
  VuSessionEntity* session = node_.Library().FindSession(other_);
  ASSERT_NE(session, nullptr);
  SendSessionLatencyRequest(session);
  EXPECT_TRUE(session->LatencyReplyAwaited());
  ASSERT_TRUE(PassUntil([&] { return !session->LatencyReplyAwaited(); }, 3000ms)) << "no reply came";
  EXPECT_LT(session->Latency(), 1000u) << "a loopback round trip";
}

}  // namespace
