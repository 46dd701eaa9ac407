// The entity library between two processes on one machine, each on its own loopback address
// and the game's port: this test hosts a game, the peer program (VuTestPeer.cpp) joins it, and
// movers of either machine are followed by the other over real UDP: created, dead-reckoned
// between position updates, converging after a turn, removed; sessions that close, and a peer
// that is killed and timed out through its reliable channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MoverLine.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "VuLoopbackNode.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "comms/CommsTestSupport.h"
#include "platform/Time.h"
#include "platform/net/Socket.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuDriver.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/drivers/VuSlave.h"

namespace {

using namespace std::chrono_literals;
using commstest::TestAddress;
using vuloop::ParseId;

using vuloop::AxisDistance;
using vuloop::Line;
using vuloop::Point;
using vuloop::PositionOf;

// One view of the remote copy, taken after a pass.
struct Sample {
  VU_TIME time;
  Point position;
  VU_TIME lastRemoteTime;  // the owner's time of the last position update applied
};

class VuTwoProcessTest : public PeerPassTest<vuloop::Node> {
 protected:
  void SetUp() override {
    self_ = TestAddress(2);
    other_ = TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    game_ = node_.HostGame("loopback");
    ASSERT_NE(game_, nullptr);
  }

  // Starts the peer and passes until it has joined the game hosted here.
  void StartPeer() {
    peer_ = std::make_unique<PeerProcess>(VU_TEST_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                  platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    const std::optional<std::string> ready = PassUntilLine("ready ", 5000ms);
    ASSERT_TRUE(ready.has_value());
    VU_ID session;
    ASSERT_TRUE(ParseId(ready->substr(6), &session));
    EXPECT_EQ(session, VuSessionId(other_));
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return PeerSession() != nullptr && game_->IsMember(PeerSession()); }, 3000ms))
        << "the peer's session never joined the game here";
  }

  // Passes while the peer reports how it sees the entity for the number of its passes.
  std::vector<Sample> PeerView(VU_ID id, int passes) {
    std::vector<Sample> samples;
    EXPECT_TRUE(peer_->WriteLine("follow " + vuloop::IdText(id) + " " + std::to_string(passes)));
    PassUntil(
        [&] {
          std::optional<std::string> line;
          while ((line = peer_->ReadLine(0ms))) {
            if (*line == "followed") return true;
            Sample s{};
            if (std::sscanf(line->c_str(), "seen %u %lf %lf %lf %u", &s.time, &s.position.x, &s.position.y,
                            &s.position.z, &s.lastRemoteTime) == 5) {
              samples.push_back(s);
            } else if (line->rfind("unseen", 0) != 0) {
              ADD_FAILURE() << "peer: " << *line;
            }
          }
          return false;
        },
        std::chrono::milliseconds(2000 + 20 * passes));
    return samples;
  }

  VuSessionEntity* PeerSession() const { return node_.FindSession(other_); }

  // The peer creates its mover; passes until the copy is here.
  VuEntity* CreateRemoteMover(const Point& at, const Point& velocity) {
    char command[160];
    std::snprintf(command, sizeof command, "create %.1f %.1f %.1f %.1f %.1f %.1f", at.x, at.y, at.z, velocity.x,
                  velocity.y, velocity.z);
    EXPECT_TRUE(peer_->WriteLine(command));
    const std::optional<std::string> created = PassUntilLine("created ", 3000ms);
    if (!created) {
      ADD_FAILURE() << "the peer reported no mover";
      return nullptr;
    }
    char id[24] = {};
    unsigned tick = 0;
    if (std::sscanf(created->c_str(), "created %23s %u", id, &tick) != 2 || !ParseId(id, &moverId_)) {
      ADD_FAILURE() << *created;
      return nullptr;
    }
    line_ = Line{at, velocity, tick};
    VuEntity* copy = nullptr;
    if (!PassUntil([&] { return (copy = vuDatabase->Find(moverId_)) != nullptr; }, 3000ms)) {
      ADD_FAILURE() << "the mover never arrived";
    }
    return copy;
  }

  // The number of passes, sampling the copy after each.
  std::vector<Sample> Follow(VuEntity* copy, long passes) {
    std::vector<Sample> samples;
    Passes(passes, [&] {
      const auto* slave = static_cast<VuSlave*>(copy->EntityDriver());
      samples.push_back({vuxGameTime.load(), PositionOf(copy), slave->LastRemoteTime()});
    });
    return samples;
  }

  uint32_t self_ = 0;
  uint32_t other_ = 0;
  VuGameEntity* game_ = nullptr;
  VU_ID moverId_;
  Line line_{};
};

// Between two samples without a new position update the copy moved on by dead reckoning: along
// the velocity, by about velocity x elapsed time. The number of such steps.
int CountExtrapolatedSteps(const std::vector<Sample>& samples, const Point& velocity) {
  int steps = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    const Sample& a = samples[i - 1];
    const Sample& b = samples[i];
    if (b.lastRemoteTime != a.lastRemoteTime || b.time == a.time) continue;
    const double seconds = static_cast<double>(b.time - a.time) / 1000.0;
    const Point moved{b.position.x - a.position.x, b.position.y - a.position.y, b.position.z - a.position.z};
    const Point expected{velocity.x * seconds, velocity.y * seconds, velocity.z * seconds};
    EXPECT_LT(AxisDistance(moved, expected), 1.0 + 0.05 * std::max(std::fabs(velocity.x), std::fabs(velocity.y)) * seconds)
        << "between updates at " << b.time;
    ++steps;
  }
  return steps;
}

TEST_F(VuTwoProcessTest, MoverCreatedMovedAndRemovedOnThePeerIsFollowedHere) {
  StartPeer();
  if (HasFatalFailure()) return;

  // Created there: the same id, type and owner here, where the peer has it.
  const Point start{1000.0, 2000.0, -5000.0};
  const Point east{300.0, 0.0, 0.0};
  VuEntity* copy = CreateRemoteMover(start, east);
  ASSERT_NE(copy, nullptr);
  VuScopedReference held(copy);
  EXPECT_EQ(copy->Id(), moverId_);
  EXPECT_EQ(copy->Type(), vuloop::kMoverType);
  EXPECT_EQ(copy->OwnerId(), VuSessionId(other_));
  EXPECT_FALSE(copy->IsLocal());
  ASSERT_NE(copy->EntityDriver(), nullptr);
  EXPECT_EQ(copy->EntityDriver()->Type(), VU_DELAY_SLAVE_DRIVER);
  EXPECT_LT(AxisDistance(PositionOf(copy), line_.At(vuxGameTime)), 30.0);

  // Moving on a straight line, the copy is dead-reckoned between the owner's updates and stays on
  // the owner's line. (The owner's first update leaves in the pass that announces the mover and
  // may arrive before it; the copy then starts from the announced state, which is the same.)
  const std::vector<Sample> straight = Follow(copy, 600);
  EXPECT_GT(CountExtrapolatedSteps(straight, east), 10);
  for (const Sample& s : straight) EXPECT_LT(AxisDistance(s.position, line_.At(s.time)), 20.0) << "at " << s.time;

  // It turns: the copy follows the new line and converges on it.
  ASSERT_TRUE(peer_->WriteLine("turn 0 300 0"));
  const std::optional<std::string> turned = PassUntilLine("turned ", 3000ms);
  ASSERT_TRUE(turned.has_value());
  unsigned tick = 0;
  Point at{};
  ASSERT_EQ(std::sscanf(turned->c_str(), "turned %u %lf %lf %lf", &tick, &at.x, &at.y, &at.z), 4) << *turned;
  const Point north{0.0, 300.0, 0.0};
  line_ = Line{at, north, tick};
  auto* slave = static_cast<VuSlave*>(copy->EntityDriver());
  ASSERT_TRUE(PassUntil([&] { return static_cast<int32_t>(slave->LastRemoteTime() - tick) >= 0; }, 2000ms))
      << "no position update after the turn";
  ASSERT_TRUE(PassUntil([&] { return AxisDistance(PositionOf(copy), line_.At(vuxGameTime)) < 5.0; }, 6000ms))
      << "the copy never converged on the new line";
  const std::vector<Sample> turnedLine = Follow(copy, 400);
  EXPECT_GT(CountExtrapolatedSteps(turnedLine, north), 5);
  for (const Sample& s : turnedLine) EXPECT_LT(AxisDistance(s.position, line_.At(s.time)), 10.0) << "at " << s.time;

  // Removed there: gone here.
  ASSERT_TRUE(peer_->WriteLine("remove"));
  ASSERT_TRUE(PassUntilLine("removed", 3000ms).has_value());
  EXPECT_TRUE(PassUntil([&] { return vuDatabase->Find(moverId_) == nullptr; }, 3000ms));

  // The peer leaves: its session closes here and the game is the host's alone.
  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntil([&] { return PeerSession() == nullptr; }, 3000ms));
  EXPECT_EQ(game_->SessionCount(), 1);
  EXPECT_EQ(game_->OwnerId(), vuLocalSession);
  EXPECT_EQ(vuDatabase->Find(game_->Id()), game_);
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
  EXPECT_EQ(peer_->Wait(3000ms), 0);
}

TEST_F(VuTwoProcessTest, MoverHostedHereIsFollowedOnThePeerThatWatchesIt) {
  StartPeer();
  if (HasFatalFailure()) return;
  // The peer watches from a mover of its own, standing still.
  VuEntity* eye = CreateRemoteMover({0.0, 0.0, -5000.0}, {0.0, 0.0, 0.0});
  ASSERT_NE(eye, nullptr);
  VuScopedReference heldEye(eye);
  ASSERT_TRUE(peer_->WriteLine("camera"));
  ASSERT_TRUE(PassUntilLine("camera", 3000ms).has_value());
  VuSessionEntity* session = PeerSession();
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(PassUntil([&] { return session->CameraCount() == 1 && session->Camera(0) == eye; }, 3000ms))
      << "the peer's camera never arrived";

  // A mover of this machine, 2000 ft from the camera, going east; the peer sees it on its line.
  VuEntity* mover = node_.CreateMover(2000.0, 0.0, -5000.0, 300.0f, 0.0f, 0.0f);
  ASSERT_NE(mover, nullptr);
  auto* master = static_cast<vuloop::LineMaster*>(mover->EntityDriver());
  const auto truth = [master](VU_TIME time) {
    Point p{};
    master->PositionAt(time, &p.x, &p.y, &p.z);
    return p;
  };
  std::vector<Sample> view;
  ASSERT_TRUE(PassUntil([&] { return !PeerView(mover->Id(), 1).empty(); }, 3000ms)) << "the peer never got the mover";
  view = PeerView(mover->Id(), 150);
  ASSERT_GT(view.size(), 100u);
  EXPECT_GT(CountExtrapolatedSteps(view, {300.0, 0.0, 0.0}), 50);
  for (const Sample& s : view) EXPECT_LT(AxisDistance(s.position, truth(s.time)), 20.0) << "at " << s.time;

  // It turns north: the peer's copy converges on the new line and follows it.
  const VU_TIME turn = vuxGameTime;
  master->Turn(turn, 0.0f, 300.0f, 0.0f);
  ASSERT_TRUE(PassUntil(
      [&] {
        view = PeerView(mover->Id(), 1);
        return !view.empty() && static_cast<int32_t>(view.back().lastRemoteTime - turn) >= 0 &&
               AxisDistance(view.back().position, truth(view.back().time)) < 5.0;
      },
      6000ms))
      << "the peer's copy never converged on the new line";
  view = PeerView(mover->Id(), 100);
  EXPECT_GT(CountExtrapolatedSteps(view, {0.0, 300.0, 0.0}), 30);
  for (const Sample& s : view) EXPECT_LT(AxisDistance(s.position, truth(s.time)), 10.0) << "at " << s.time;

  // Removed here: gone there.
  const VU_ID id = mover->Id();
  vuDatabase->Remove(mover);
  EXPECT_TRUE(PassUntil([&] { return PeerView(id, 1).empty(); }, 3000ms)) << "the peer still has the mover";
}

// Every session has a reliable channel: its link state tells how long the peer has been silent,
// and the library drops a session that stays silent past its drop time (15 s for sessions) at
// the next heartbeat. A killed peer sends nothing any more: it is timed out and closed, and its
// channels with it.
TEST_F(VuTwoProcessTest, KilledPeerIsTimedOutThroughItsReliableLinkAndClosed) {
  StartPeer();
  if (HasFatalFailure()) return;
  VuSessionEntity* session = PeerSession();
  ASSERT_NE(session, nullptr);
  VuScopedReference heldSession(session);
  VuEntity* copy = CreateRemoteMover({0.0, 0.0, -3000.0}, {250.0, 0.0, 0.0});
  ASSERT_NE(copy, nullptr);
  VuScopedReference heldCopy(copy);
  ComHandle* reliable = session->ReliableContext().channel;
  ASSERT_NE(reliable, nullptr);
  EXPECT_EQ(reliable, node_.ReliableChannel());
  EXPECT_EQ(ComAPIQuery(reliable, CAPI_QUERY_PROTOCOL), static_cast<uint32_t>(CAPI_RUDP));
  const auto linkState = [reliable] { return static_cast<int32_t>(ComAPIQuery(reliable, CAPI_QUERY_LINK_STATE)); };
  EXPECT_GE(linkState(), 0);
  EXPECT_LT(linkState(), 3000) << "an idle link is kept alive";

  peer_->Kill();
  const VU_TIME killed = vuxRealTime;
  ASSERT_TRUE(PassUntil([&] { return linkState() > 10000; }, 12000ms)) << "the silence shows in the link state";
  EXPECT_EQ(PeerSession(), session) << "not dropped before its time";
  ASSERT_TRUE(PassUntil([&] { return PeerSession() == nullptr; }, 12000ms)) << "the silent session was never closed";
  EXPECT_GE(vuxRealTime - killed, 15000u);
  EXPECT_FALSE(game_->IsMember(session));
  EXPECT_EQ(game_->SessionCount(), 1);
  EXPECT_FALSE(ComHandleIsOpen(reliable)) << "its channels closed with it";
  EXPECT_EQ(session->ReliableContext().channel, nullptr);
}

}  // namespace
