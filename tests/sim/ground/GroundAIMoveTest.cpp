// The per-frame move: the stop near the point, the turn at a quarter turn a second with its snap,
// the speeds of leader, follower and turning vehicle, the last frame's clamp, the leader's hold.
#include <gtest/gtest.h>

#include <cmath>

#include "GroundTestSupport.h"

namespace simtest {
namespace {

constexpr float kFrame = 0.05f;
constexpr float kPi = 3.14159265f;
constexpr float kTankFeetPerSecond = kTankSpeedKmh * 0.9111053f;

class GroundAIMoveTest : public GroundTest {
 protected:
  float Speed(const GroundAIClass& record) const { return std::hypot(record.vehicle->XDelta(), record.vehicle->YDelta()); }
};

// A follower 8 feet from its point stops there and takes the unit leader's heading, turning in
// place toward it.
TEST_F(GroundAIMoveTest, EightFeetFromItsPointAFollowerStopsAndTakesTheLeadersHeading) {
  auto records = MakeUnit(2, 0.0f, 0.0f, 0.0f, nullptr);
  GroundAIClass& lead = *records[0];
  GroundAIClass& follower = *records[1];
  lead.desiredHeading = 1.2f;
  follower.desiredX = 8.0f, follower.desiredY = 0.0f;
  follower.Move(kFrame);
  EXPECT_EQ(follower.vehicle->XDelta(), 0.0f);
  EXPECT_EQ(follower.vehicle->YDelta(), 0.0f);
  EXPECT_FLOAT_EQ(follower.desiredHeading, 1.2f);
  EXPECT_EQ(follower.desiredX, 0.0f);
  EXPECT_EQ(follower.distSq, 0.0f);
  EXPECT_FLOAT_EQ(follower.vehicle->YawDelta(), kPi / 2.0f);
  // Standing on its point, it has arrived; some frames later it faces the leader's way, unmoved.
  for (int i = 0; i < 40; ++i) MoveFrame(records, kFrame);
  EXPECT_NE(follower.moveFlags & GroundAIClass::kArrived, 0);
  EXPECT_FLOAT_EQ(follower.vehicle->Yaw(), 1.2f);
  EXPECT_EQ(follower.vehicle->YawDelta(), 0.0f);
  EXPECT_EQ(follower.vehicle->XPos(), 0.0);
}

// 90 degrees off its heading a vehicle turns at pi/2 rad/s and drives at no more than 20 ft/s;
// within pi x frame of its heading it snaps to it and drives at its speed.
TEST_F(GroundAIMoveTest, OffItsHeadingItTurnsAtAQuarterTurnASecondAndCrawls) {
  auto records = MakeUnit(1, 0.0f, 0.0f, 0.0f, nullptr);
  GroundAIClass& lead = *records[0];
  lead.desiredX = 0.0f, lead.desiredY = 5000.0f;  // due east
  lead.cruiseSpeed = 30.0f;
  lead.Move(kFrame);
  EXPECT_FLOAT_EQ(lead.desiredHeading, kPi / 2.0f);
  // No axis overshoots its remaining distance: with none left northwards it only moves east.
  EXPECT_EQ(lead.vehicle->XDelta(), 0.0f);
  lead.vehicle->SetYPR(0.0f, 0.0f, 0.0f);
  lead.desiredX = 100.0f;
  lead.Move(kFrame);
  EXPECT_FLOAT_EQ(lead.vehicle->YawDelta(), kPi / 2.0f);
  EXPECT_NEAR(lead.vehicle->Yaw(), kPi / 2.0f * kFrame, 1e-6);
  EXPECT_LE(Speed(lead), 20.0f + 1e-4f);
  EXPECT_GT(Speed(lead), 19.0f);
  // Left of the point the turn goes the other way.
  lead.vehicle->SetYPR(kPi, 0.0f, 0.0f);
  lead.Move(kFrame);
  EXPECT_FLOAT_EQ(lead.vehicle->YawDelta(), -kPi / 2.0f);
  // Near the heading: the snap, no rate, the leader's cruise speed.
  lead.vehicle->SetYPR(kPi / 2.0f - 0.1f, 0.0f, 0.0f);
  lead.Move(kFrame);
  EXPECT_FLOAT_EQ(lead.vehicle->Yaw(), lead.desiredHeading);
  EXPECT_EQ(lead.vehicle->YawDelta(), 0.0f);
  EXPECT_NEAR(Speed(lead), 30.0f, 1e-3);
  // A vehicle holding its heading gets no turn rate.
  lead.moveFlags |= GroundAIClass::kHoldHeading;
  lead.vehicle->SetYPR(0.0f, 0.0f, 0.0f);
  lead.Move(kFrame);
  EXPECT_EQ(lead.vehicle->YawDelta(), 0.0f);
  EXPECT_EQ(lead.vehicle->Yaw(), 0.0f);
}

// A follower's speed keeps its distance in proportion to the leader's, at most its top speed; once
// the leader has arrived (its distance 0) the follower drives at its top speed, not at a ratio
// over zero.
TEST_F(GroundAIMoveTest, AFollowersSpeedFollowsTheLeadersRemainingDistance) {
  struct Case {
    float leadDistance, ownDistance, expected;
  };
  const Case cases[] = {
      {1000.0f, 500.0f, kTankFeetPerSecond * 0.25f},  // squared distances: 1/4
      {1000.0f, 1000.0f, kTankFeetPerSecond},
      {500.0f, 1000.0f, kTankFeetPerSecond},  // capped
      {0.0f, 1000.0f, kTankFeetPerSecond},     // the leader has arrived
  };
  for (const Case& c : cases) {
    auto records = MakeUnit(2, 0.0f, 0.0f, 0.0f, nullptr);
    GroundAIClass& lead = *records[0];
    GroundAIClass& follower = *records[1];
    lead.desiredX = c.leadDistance;
    lead.Move(kFrame);
    follower.desiredX = c.ownDistance;
    follower.Move(kFrame);
    EXPECT_NEAR(Speed(follower), c.expected, 1e-3) << c.leadDistance << " " << c.ownDistance;
    EXPECT_TRUE(std::isfinite(follower.vehicle->XDelta()));
  }
}

// In the last frame no axis overshoots: the vehicle lands on its point.
TEST_F(GroundAIMoveTest, TheLastFrameLandsOnThePoint) {
  auto records = MakeUnit(1, 0.0f, 0.0f, 0.0f, nullptr);
  GroundAIClass& lead = *records[0];
  lead.cruiseSpeed = 30.0f;
  lead.desiredX = 200.0f, lead.desiredY = 0.0f;
  float furthest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    MoveFrame(records, kFrame);
    furthest = std::max(furthest, static_cast<float>(lead.vehicle->XPos()));
  }
  EXPECT_LE(furthest, 200.0f);
  // It stops within the stopping distance of the point.
  EXPECT_GT(lead.vehicle->XPos(), 190.0);
  EXPECT_EQ(Speed(lead), 0.0f);
}

// Driven backwards (reverse pi) the heading is the bearing plus pi and the speed negative, so it
// still closes on its point.
TEST_F(GroundAIMoveTest, AReversingVehicleBacksToItsPoint) {
  auto records = MakeUnit(1, 0.0f, 0.0f, kPi, nullptr);
  GroundAIClass& lead = *records[0];
  lead.reverse = kPi;
  lead.cruiseSpeed = 10.0f;
  lead.desiredX = 500.0f;
  MoveFrame(records, kFrame);
  EXPECT_LT(lead.vehicle->XDelta() * std::cos(lead.vehicle->Yaw()), 0.0f);
  EXPECT_GT(lead.vehicle->XPos(), 0.0);
}

// While the leader is held (its canMove 0) the followers stand, and drive on once it is released.
TEST_F(GroundAIMoveTest, FollowersWaitWhileTheLeaderIsHeld) {
  auto records = MakeUnit(2, 0.0f, 0.0f, 0.0f, nullptr);
  GroundAIClass& lead = *records[0];
  GroundAIClass& follower = *records[1];
  const int canMove = lead.canMove;
  ASSERT_NE(canMove, 0);
  lead.canMove = 0;
  follower.desiredX = 1000.0f;
  follower.Move(kFrame);
  EXPECT_EQ(Speed(follower), 0.0f);
  lead.canMove = canMove;
  follower.Move(kFrame);
  EXPECT_GT(Speed(follower), 0.0f);
}

// The leader's closeness to the viewer (the player's vehicle): q x q with q = (4e8 - d) / 4e8 for
// the squared distance d, 0 from 20,000 feet on and without a viewer.
TEST_F(GroundAIMoveTest, TheLeadersClosenessToTheViewer) {
  auto records = MakeUnit(1, 0.0f, 0.0f, 0.0f, nullptr);
  GroundAIClass& lead = *records[0];
  lead.Closeness();
  EXPECT_EQ(lead.closeness, 0.0f);
  KindVehicle* viewer = NewVehicle(Kind::aircraft);
  SimDriver.SetPlayerEntity(viewer);
  struct Case {
    float distance, closeness;
  };
  for (const Case& c : {Case{0.0f, 1.0f}, Case{10000.0f, 0.5625f}, Case{19999.0f, 0.0f}, Case{20000.0f, 0.0f},
                        Case{50000.0f, 0.0f}}) {
    viewer->SetPosition(0.0, c.distance, 0.0);
    lead.Closeness();
    EXPECT_NEAR(lead.closeness, c.closeness, 1e-4) << c.distance;
  }
  SimDriver.SetPlayerEntity(nullptr);
}

}  // namespace
}  // namespace simtest
