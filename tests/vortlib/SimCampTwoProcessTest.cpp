// The sim camp position request between two processes on one machine, each on its own loopback
// address and the game's ports: this test hosts a game with an entity of its own, the peer
// program (SimCampPeer.cpp) joins it, misplaces its copy and asks for the position; the answer
// puts the copy where the entity is. A request that names another session than its sender as
// the requester is refused here with a log line, and the copy stays where it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "GameLoopbackNode.h"
#include "LogCapture.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "comms/CommsTestSupport.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;
using commstest::TestAddress;
using vuloop::IdText;

class SimCampTwoProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self_ = TestAddress(2);
    other_ = TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    game_ = node_.Library().HostGame("sim camp");
    ASSERT_NE(game_, nullptr);
  }
  void TearDown() override {
    if (peer_) {
      peer_->WriteLine("quit");
      PassUntilLine("bye", 3000ms);
    }
    peer_.reset();
    held_.clear();
    node_.Stop();
  }

  bool PassUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return ::PassUntil([this] { node_.Pass(); }, condition, limit);
  }
  std::optional<std::string> PassUntilLine(const std::string& prefix, std::chrono::milliseconds limit) {
    return ::PassUntilLine([this] { node_.Pass(); }, *peer_, prefix, limit);
  }
  std::string Ask(const std::string& command, const std::string& answer) {
    EXPECT_TRUE(peer_->WriteLine(command));
    const std::optional<std::string> line = PassUntilLine(answer, 3000ms);
    EXPECT_TRUE(line.has_value()) << command;
    return line.value_or("");
  }

  void StartPeer() {
    peer_ = std::make_unique<PeerProcess>(VORTLIB_SIM_CAMP_PEER, std::vector<std::string>{
                                                                     platform::net::AddressText(other_),
                                                                     platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil(
        [&] {
          VuSessionEntity* session = node_.Library().FindSession(other_);
          return session != nullptr && game_->IsMember(session);
        },
        3000ms));
  }

  gameloop::Node node_;
  uint32_t self_ = 0, other_ = 0;
  VuGameEntity* game_ = nullptr;
  std::unique_ptr<PeerProcess> peer_;
  std::vector<VuScopedReference> held_;
};

TEST_F(SimCampTwoProcessTest, APositionRequestIsAnsweredAndAForgedRequesterIsRefused) {
  StartPeer();
  if (HasFatalFailure()) return;
  auto* entity = new TestGameEntity(kAirVehicle);
  entity->SetPosition(12000.0f, 34000.0f, -5000.0f);
  ASSERT_EQ(vuDatabase->Insert(entity), 1);
  held_.emplace_back(entity);
  const std::string id = IdText(entity->Id());
  const std::string where = "at " + id + " 12000 34000 -5000";
  ASSERT_TRUE(PassUntil([&] { return Ask("show " + id, "").rfind("at ", 0) == 0; }, 5000ms)) << "no copy there";

  // A request naming this machine's session as the requester: refused here, nothing answered.
  const LogCapture log("mp");
  Ask("misplace " + id + " 1 2 -3", "misplaced");
  const uint32_t before = ProcessedMessageCount(26);
  Ask("forge " + id + " " + IdText(vuLocalSession), "asked");
  char refusal[96];
  const VU_ID peerSession = node_.Library().FindSession(other_)->Id();
  std::snprintf(refusal, sizeof refusal, "SimCampMsg from %08x:%08x refused", peerSession.num, peerSession.creator);
  EXPECT_TRUE(PassUntil([&] { return log.Count(refusal) == 1; }, 3000ms)) << log.Text();
  EXPECT_EQ(ProcessedMessageCount(26), before);
  EXPECT_EQ(Ask("show " + id, "at "), "at " + id + " 1 2 -3");

  // The peer's own request is answered, and the answer moves its copy.
  Ask("ask " + id, "asked");
  EXPECT_TRUE(PassUntil([&] { return Ask("show " + id, "at ") == where; }, 5000ms)) << "the answer never arrived";
  EXPECT_EQ(ProcessedMessageCount(26), before + 1);
}

}  // namespace
