// Chaff and flares: the cloud's bloom frames, the flare's trail, the 1 % damping with the bomb's
// drag, their ten-second life, and their kinds on another machine.
#include <gtest/gtest.h>

#include <cmath>

#include "SimVehicleTestSupport.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/DecoyRelease.h"
#include "sim/weapons/Decoys.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

// The frame appears twice, as seconds for gMajorFrameSec and as milliseconds for the simulation
// clock. The two must agree, 0.05 s against 50 ms, or the motion and the age of a decoy would run
// at different rates.
constexpr float kFrame = 0.05f;
constexpr uint32_t kFrameMs = 50;

class DecoyTest : public VehicleTest {
 protected:
  // The chaff index is the table's size before anything is appended, so the first push lands at
  // chaff_ and the second, the flare's, at chaff_ + 1. The tests rely on that order.
  void SetUp() override {
    VehicleTest::SetUp();
    savedFrame_ = gMajorFrameSec;
    gMajorFrameSec = kFrame;
    chaff_ = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(chaff_, {2, 7, 2, 1, 1}));
    gClassTables.entries.push_back(gamelayer::MakeEntry(chaff_ + 1, {2, 7, 2, 1, 2}));
    aircraft_ = NewVehicle(Kind::aircraft);
    aircraft_->SetPosition(0, 0, -10000);
    // Three quarters of 844 ft/s is 633 ft/s, the start speed the damping test works from.
    aircraft_->SetDelta(844.0f, 0.0f, 0.0f);  // 500 kt
  }
  void TearDown() override {
    gMajorFrameSec = savedFrame_;
    VehicleTest::TearDown();
  }
  // The aircraft's drop: the object at its position with 0.75 of its velocity.
  template <class Decoy>
  Decoy* Drop(int index) {
    auto* decoy = new Decoy(TypeOf(index));
    decoy->parent = aircraft_;
    EXPECT_EQ(vuDatabase->SilentInsert(decoy), 1);
    const float at[3] = {0.0f, 0.0f, -10000.0f};
    const float v[3] = {0.75f * aircraft_->XDelta(), 0.0f, 0.0f};
    decoy->ReleaseDecoy(at, v);
    return decoy;
  }
  // The clock moves before Exec, so the decoy sees the time of the new frame and its age grows by
  // 50 ms with each call.
  void Step(BombClass* decoy) {
    gSimElapsedMs += kFrameMs;
    decoy->Exec();
  }

  KindVehicle* aircraft_ = nullptr;
  int chaff_ = 0;
  float savedFrame_ = 0.0f;
};

TEST_F(DecoyTest, TheChaffCloudBloomsIn250MillisecondStepsUpToFrame15) {
  // The rows sit on both sides of a step: 249 ms is still frame 0 and 250 ms is frame 1. By
  // division 9999 ms would give frame 39, which is held at 15.
  const std::pair<uint32_t, int> rows[] = {{0, 0}, {249, 0}, {250, 1}, {3749, 14}, {3750, 15}, {9999, 15}};
  for (const auto& [ms, frame] : rows) EXPECT_EQ(ChaffBloomFrame(ms), frame) << ms;
}

TEST_F(DecoyTest, ChaffKeepsThreeQuartersOfTheSpeedAndLosesOnePercentAFrame) {
  ChaffClass* chaff = Drop<ChaffClass>(chaff_);
  EXPECT_FLOAT_EQ(chaff->dragFactor, 1.0f);
  EXPECT_FLOAT_EQ(chaff->XDelta(), 633.0f);
  Step(chaff);  // the release frame: no fall, but the damping
  EXPECT_NEAR(chaff->XDelta(), 633.0f * 0.99f, 1e-3);
  Step(chaff);
  EXPECT_NEAR(chaff->XDelta(), 633.0f * 0.99f * 0.99f, 1e-3);  // no drag in the first second
  // The release frame adds no fall, so after two steps there is one frame of gravity, and the 1 %
  // damping has already been applied to it.
  EXPECT_NEAR(chaff->ZDelta(), BombClass::kGravity * kFrame * 0.99f, 1e-4);
  while (gSimElapsedMs - chaff->ReleaseTime() < 1000) Step(chaff);
  // Taken before the step, because the drag of a frame is worked from the speed at its start.
  const float vx = chaff->XDelta();
  Step(chaff);
  // The small term under the root keeps the divisor above zero. From 500 ft/s the drag takes 140 x
  // 0.05 = 7, leaving 493, and the damping then gives 488.07.
  const float h = std::sqrt(vx * vx + 0.1f);
  EXPECT_NEAR(chaff->XDelta(), (vx - 140.0f * kFrame * vx / h) * 0.99f, 1e-3);
}

TEST_F(DecoyTest, AFlareTrailHoldsItsLast25Points) {
  FlareClass* flare = Drop<FlareClass>(chaff_ + 1);
  EXPECT_FLOAT_EQ(flare->dragFactor, 0.4f);
  // Forty steps are more than the trail can hold but only two seconds of flight, so the limit is
  // reached long before the flare's life ends.
  for (int i = 0; i < 40; ++i) {
    Step(flare);
    EXPECT_LE(flare->trail.size(), FlareClass::kTrailPoints);
  }
  EXPECT_EQ(flare->trail.size(), FlareClass::kTrailPoints);
}

TEST_F(DecoyTest, BothVanishWhenMoreThan10000MillisecondsHavePassed) {
  ChaffClass* chaff = Drop<ChaffClass>(chaff_);
  FlareClass* flare = Drop<FlareClass>(chaff_ + 1);
  const uint32_t release = chaff->ReleaseTime();
  // Both decoys run on one advance of the clock. Calling Step for each would add 100 ms a frame
  // and spoil the boundary checked below.
  auto frame = [&] {
    gSimElapsedMs += kFrameMs;
    chaff->Exec();
    flare->Exec();
  };
  // The last pass runs at exactly 10000 ms and both must still be alive there, because the life
  // ends only when more than that has passed.
  while (gSimElapsedMs - release < 10000) {
    frame();
    ASSERT_FALSE(chaff->IsDead()) << gSimElapsedMs - release;
    ASSERT_FALSE(flare->IsDead()) << gSimElapsedMs - release;
  }
  frame();  // 10050 ms
  EXPECT_TRUE(chaff->IsDead());
  EXPECT_TRUE(flare->IsDead());
  EXPECT_FALSE(chaff->IsExploding()) << "decoys never detonate";
}

TEST_F(DecoyTest, TheDecoyKindsComeFromTheirClassBytes) {
  // The first three arrays differ only in the last byte, which picks the kind. The fourth ends
  // like the chaff but differs in its second byte, so it must fall back to a bomb.
  const uint8_t chaff[5] = {2, 7, 2, 1, 1}, flare[5] = {2, 7, 2, 1, 2}, bomb[5] = {2, 7, 2, 1, 3}, other[5] = {2, 8, 2, 1, 1};
  EXPECT_EQ(DecoyKindOf(chaff), BombClass::kChaff);
  EXPECT_EQ(DecoyKindOf(flare), BombClass::kFlare);
  EXPECT_EQ(DecoyKindOf(bomb), BombClass::kBomb);
  EXPECT_EQ(DecoyKindOf(other), BombClass::kBomb);
}

// The aircraft's release: a chaff or flare object of the class-table entry, parented, in the
// database and awake at the given point and velocity; any other class makes nothing.
TEST_F(DecoyTest, TheAircraftsReleaseMakesTheDecoyOfTheClass) {
  const float at[3] = {100.0f, 200.0f, -9000.0f};
  const float v[3] = {633.0f, 0.0f, 0.0f};
  for (const int index : {chaff_, chaff_ + 1}) {
    const VU_ID id = ReleaseDecoyObject(aircraft_, index, at, v);
    ASSERT_NE(id, vuNullId) << index;
    auto* decoy = dynamic_cast<BombClass*>(vuDatabase->Find(id));
    ASSERT_NE(decoy, nullptr) << index;
    EXPECT_EQ(decoy->Parent(), aircraft_);
    EXPECT_EQ(decoy->bombKind, index == chaff_ ? BombClass::kChaff : BombClass::kFlare);
    EXPECT_FLOAT_EQ(decoy->XDelta(), 633.0f);
    EXPECT_DOUBLE_EQ(decoy->YPos(), 200.0);
    EXPECT_TRUE(decoy->IsAwake());
  }
  // An index that is no decoy's and a missing aircraft both give the null id.
  EXPECT_EQ(ReleaseDecoyObject(aircraft_, 0, at, v), vuNullId);
  EXPECT_EQ(ReleaseDecoyObject(nullptr, chaff_, at, v), vuNullId);
}

}  // namespace
}  // namespace simtest
