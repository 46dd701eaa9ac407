// The look-ahead against flying into the air target: its length by load factor, the closure test
// (a steady or opening target never divides by nothing), the escape point and the mode asked for.
#include <gtest/gtest.h>

#include <cmath>

#include "CloseInTestSupport.h"
#include "sim/airframe/Airframe.h"

namespace simtest {
namespace {

class CollisionBrain : public CloseInBrain {
 public:
  using CloseInBrain::CloseInBrain;
  using DigitalBrain::CollisionAvoid;
  using DigitalBrain::CollisionCheck;
};

class CollisionTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    brain_->targetEntry = brain_->lastTarget = nullptr;
    aircraft_->theBrain = std::make_unique<CollisionBrain>(aircraft_, aircraft_->theAirframe.get());
    brain_ = static_cast<CloseInBrain*>(aircraft_->theBrain.get());
    brain_->targetEntry = brain_->lastTarget = entry_;
    brain_->targetData = entry_->LocalData();
    brain_->maxGs = 9.0f;
    Fly(-20000.0f, 0.0f, 400.0f, 600.0f);
    aircraft_->SetDelta(600.0f, 0.0f, 0.0f);
  }
  CollisionBrain* Brain() { return static_cast<CollisionBrain*>(brain_); }
  // The bandit ahead at (x, y) closing head-on at its speed; the entry's range and closure.
  bool Check(float x, float y, float banditSpeed, float droll = 0.1f) {
    bandit_->SetPosition(x, y, -20000.0f);
    bandit_->SetDelta(-banditSpeed, 0.0f, 0.0f);
    SimTargetLocalData& data = Data();
    data.range = std::hypot(x, y);
    data.rangeDot = -(600.0f + banditSpeed) * x / data.range;
    data.droll = droll;
    brain_->nextMode = NoMode;
    Brain()->CollisionCheck();
    return brain_->nextMode == CollisionAvoidMode;
  }
};

TEST_F(CollisionTest, TheLookAheadShrinksWithTheLoadFactor) {
  EXPECT_NEAR(DigitalBrain::CollisionLookAhead(9.0f), 0.55f, 1e-6f);
  EXPECT_NEAR(DigitalBrain::CollisionLookAhead(5.0f), 0.99f, 1e-6f);
}

TEST_F(CollisionTest, OnlyAClosingTargetOrOneWithin200FeetIsLookedAt) {
  const struct {
    float range, rangeDot;
    bool within;
  } rows[] = {
      {150.0f, 100.0f, true},    // inside the miss distance whatever the closure
      {800.0f, -1200.0f, true},  // 600 ft to go in 0.5 s
      {800.0f, -1000.0f, false},
      {5000.0f, 0.0f, false},    // steady: no division, no look-ahead
      {5000.0f, 300.0f, false},  // opening
  };
  for (const auto& row : rows) {
    EXPECT_EQ(DigitalBrain::CollisionWithin(row.range, row.rangeDot, 0.55f), row.within) << row.range << " " << row.rangeDot;
  }
}

TEST_F(CollisionTest, AConvergingTargetRaisesTheAvoidanceAndAPassingOneDoesNot) {
  // Head-on 600 ft out, offset 190 ft: the closest point is inside 200 ft within 0.55 s.
  EXPECT_TRUE(Check(600.0f, 190.0f, 600.0f));
  float x = 0.0f, y = 0.0f, z = 0.0f;
  brain_->GetTrackPoint(&x, &y, &z);
  EXPECT_NEAR(std::hypot(x, y, z + 20000.0f), 10000.0f, 50.0f);
  EXPECT_LT(z, -20000.0f + 6000.0f) << "45 degrees up";
  EXPECT_LT(y, -4900.0f) << "to the left when the target's droll is positive";
  EXPECT_TRUE(Check(600.0f, 190.0f, 600.0f, -0.1f));
  brain_->GetTrackPoint(&x, &y, &z);
  EXPECT_GT(y, 4900.0f) << "to the right otherwise";
  // Offset 260 ft: the distance falls to 260 and then grows.
  EXPECT_FALSE(Check(600.0f, 260.0f, 600.0f));
  // Already avoiding: the escape point is kept.
  brain_->curMode = CollisionAvoidMode;
  brain_->SetTrackPoint(1.0f, 2.0f, 3.0f);
  EXPECT_TRUE(Check(600.0f, 190.0f, 600.0f));
  brain_->GetTrackPoint(&x, &y, &z);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(CollisionTest, NoTargetNoCheck) {
  brain_->targetEntry = nullptr;
  brain_->nextMode = NoMode;
  Brain()->CollisionCheck();
  EXPECT_EQ(brain_->nextMode, NoMode);
}

}  // namespace
}  // namespace simtest
