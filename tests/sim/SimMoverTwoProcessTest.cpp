// Sim movers between two processes on one machine, each on its own loopback address and the
// game's port: the peer program (SimMoverPeer.cpp) flies a mover of its own along straight lines;
// here its copy arrives as a sim mover with the sim's slave driver and its animation, is
// dead-reckoned between the owner's position updates, carries the airspeeds its driver derives,
// and converges after a turn.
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
#include "SimLoopbackNode.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimMoverDrivers.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;

using vuloop::AxisDistance;
using vuloop::Line;
using vuloop::Point;
using vuloop::PositionOf;

class SimMoverTwoProcessTest : public PeerPassTest<simloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(2);
    other_ = commstest::TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    ASSERT_NE(node_.HostGame("sim movers"), nullptr);
  }
  void StartPeer() {
    peer_ = std::make_unique<PeerProcess>(SIM_MOVER_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                    platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
  }

  // The peer makes its mover; passes until the copy is here.
  SimMoverClass* CreateRemoteMover(const Point& at, const Point& velocity) {
    char command[160];
    std::snprintf(command, sizeof command, "create %.1f %.1f %.1f %.1f %.1f %.1f", at.x, at.y, at.z, velocity.x,
                  velocity.y, velocity.z);
    EXPECT_TRUE(peer_->WriteLine(command));
    const std::optional<std::string> created = PassUntilLine("created ", 3000ms);
    if (!created) return nullptr;
    char id[24] = {};
    unsigned tick = 0;
    VU_ID moverId;
    if (std::sscanf(created->c_str(), "created %23s %u", id, &tick) != 2 || !vuloop::ParseId(id, &moverId)) {
      ADD_FAILURE() << *created;
      return nullptr;
    }
    line_ = Line{at, velocity, tick};
    VuEntity* copy = nullptr;
    if (!PassUntil([&] { return (copy = vuDatabase->Find(moverId)) != nullptr; }, 3000ms)) return nullptr;
    auto* game = dynamic_cast<VortanEntity*>(copy);
    return game != nullptr && game->IsSimEntity() && game->IsMover() ? static_cast<SimMoverClass*>(game) : nullptr;
  }

  // Passes, at least `passes` of them and until `extrapolated` of them ran without an update of
  // the owner (or the wait's limit is spent); after each the copy stays on the owner's line and
  // its airspeeds follow its driver's velocity. Whether the extrapolated passes were seen.
  bool FollowLine(SimMoverClass* copy, long passes, int extrapolated, double tolerance, float speed) {
    auto* slave = static_cast<VuSlave*>(copy->EntityDriver());
    VU_TIME lastRemote = slave->LastRemoteTime();
    long done = 0;
    int between = 0;
    return PassUntil(
        [&] {
          EXPECT_LT(AxisDistance(PositionOf(copy), line_.At(vuxGameTime)), tolerance) << "at " << vuxGameTime.load();
          EXPECT_NEAR(copy->GetVt(), speed, speed * 0.05f);
          const auto altitude = static_cast<int32_t>(RoundNearest(-copy->ZPos()));
          EXPECT_FLOAT_EQ(copy->GetKias(), TrueToCalibratedAirspeed(copy->GetVt() * kKnotsPerFootPerSecond, altitude));
          if (slave->LastRemoteTime() == lastRemote) ++between;
          lastRemote = slave->LastRemoteTime();
          return ++done >= passes && between >= extrapolated;
        },
        std::chrono::milliseconds(2 * passes + 2000));
  }

  uint32_t self_ = 0, other_ = 0;
  Line line_{};
};

TEST_F(SimMoverTwoProcessTest, ARemoteMoverIsDeadReckonedThroughTheSimsSlaveDriver) {
  StartPeer();
  if (HasFatalFailure()) return;
  const Point start{1000.0, 2000.0, -5000.0};
  const Point east{300.0, 0.0, 0.0};
  SimMoverClass* copy = CreateRemoteMover(start, east);
  ASSERT_NE(copy, nullptr) << "the copy is not a sim mover";
  const VuScopedReference held(copy);
  EXPECT_FALSE(copy->IsLocal());
  ASSERT_NE(copy->EntityDriver(), nullptr);
  EXPECT_EQ(copy->EntityDriver()->Type(), VU_DELAY_SLAVE_DRIVER);
  ASSERT_NE(copy->remoteState, nullptr);
  // The record carried the animation.
  EXPECT_EQ(copy->DOFCount(), 29);
  EXPECT_EQ(copy->SwitchCount(), 8);
  EXPECT_EQ(copy->GetSwitch(3), 1u);
  EXPECT_FLOAT_EQ(copy->GetDOFValue(0), 0.25f);

  // Before any update the copy runs on the owner's line from the velocity its record carried:
  // the owner's model and the dead reckoning agree, so the owner has nothing to send.
  auto* slave = static_cast<VuSlave*>(copy->EntityDriver());
  ASSERT_TRUE(PassUntil([&] { return AxisDistance(PositionOf(copy), line_.At(vuxGameTime)) < 20.0; }, 3000ms));
  FollowLine(copy, 300, 0, 25.0, 300.0f);

  // It turns and climbs: the copy converges on the new line.
  ASSERT_TRUE(peer_->WriteLine("turn 0 400 -30"));
  const std::optional<std::string> turned = PassUntilLine("turned ", 3000ms);
  ASSERT_TRUE(turned.has_value());
  unsigned tick = 0;
  Point at{};
  ASSERT_EQ(std::sscanf(turned->c_str(), "turned %u %lf %lf %lf", &tick, &at.x, &at.y, &at.z), 4) << *turned;
  line_ = Line{at, {0.0, 400.0, -30.0}, tick};
  // The owner's copy of what the others compute drifts from its model at once: an update of the
  // new line arrives and the copy converges on it, then runs on between the updates.
  ASSERT_TRUE(PassUntil([&] { return static_cast<int32_t>(slave->LastRemoteTime() - tick) >= 0; }, 3000ms))
      << "no position update of the new line arrived";
  ASSERT_TRUE(PassUntil([&] { return AxisDistance(PositionOf(copy), line_.At(vuxGameTime)) < 10.0; }, 6000ms))
      << "the copy never converged on the new line";
  EXPECT_TRUE(FollowLine(copy, 400, 6, 15.0, std::hypot(400.0f, 30.0f)))
      << "the copy was never dead-reckoned between two updates";

  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
  EXPECT_EQ(peer_->Wait(3000ms), 0);
}

}  // namespace
