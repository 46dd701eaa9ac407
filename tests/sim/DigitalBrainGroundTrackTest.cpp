// Ground steering and the taxi routines on real aircraft: the same flight's order nose to tail,
// the boxed-in stop, the turn in place, the stuck run's seeded release, two aircraft on one spot,
// no steering while paused, and the taxi speed and wait time edges.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "LandingTestSupport.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.0174532925f;

class GroundTrackTest : public LandingTest {
 protected:
  void SetUp() override {
    LandingTest::SetUp();
    self_ = Plane(0.0f, 0.0f, 0.0f, 20.0f, true);
    brain_ = BrainFor(self_);
    brain_->atcStatus = AtcStatus::lTaxiOff;
    // The route is set to the taxi point with the parking spot after it. The pause test depends on
    // that next point.
    brain_->rwIndex = 1;
    brain_->curTaxiPoint = kTaxiPt;
    brain_->parkingPoint = kSpotPt;
    // Dead ahead of the nose, so the track itself asks for no turn and any steering seen comes
    // from the other aircraft.
    brain_->SetTrackPoint(500.0f, 0.0f, 0.0f);
  }
  // An aircraft on the ground at the bearing (degrees off the nose) and distance (feet).
  AircraftClass* Other(float bearingDegrees, float distance) {
    // The nose points along x, and a positive bearing is to the right. At 30 degrees and 90 ft the
    // aircraft stands at about x 78, y 45.
    AircraftClass* o = Plane(distance * std::cos(bearingDegrees * kDeg), distance * std::sin(bearingDegrees * kDeg),
                             0.0f, 0.0f, true);
    // The tests fill this list by hand. It is what the brain is given to look at, and a test with
    // several rows must empty it between them.
    brain_->ground.push_back(o);
    return o;
  }
  AircraftClass* self_ = nullptr;
  LandingBrain* brain_ = nullptr;
};

TEST_F(GroundTrackTest, BoxedInWideTheAircraftStopsSteeringAndHalvesTheThrottleWithinFiftyDegreesItTurnsLeft) {
  struct Row {
    float bearing;
    int result;
    bool turnsLeft;
  } rows[] = {{75.0f, 0, false}, {40.0f, 1, true}};
  for (const Row& row : rows) {
    // Without this the pair from the row before would still stand there and the rows would no
    // longer be independent.
    brain_->ground.clear();
    brain_->stuckCount = 0;
    Other(row.bearing, 90.0f);
    Other(-row.bearing, 90.0f);
    AirframeClass* af = self_->theAirframe.get();
    // Heading zero lets the check below read the turn of this one frame directly.
    af->sigma = 0.0f;
    af->flags &= ~AirframeClass::WheelBrakes;
    const int result = brain_->SimpleGroundTrack(20.0f);
    EXPECT_EQ(result, row.result) << row.bearing;
    if (row.turnsLeft) {
      // One call turns 0.02 x 0.1745329, about 0.0035 rad or a fifth of a degree, and left is
      // negative. Since 0.1745329 rad is 10 degrees, that is 10 degrees a second at 0.02 s a
      // frame.
      EXPECT_NEAR(af->sigma, -0.02f * 0.1745329f, 1e-6f);
      EXPECT_EQ(brain_->throtl, 0.0f);
      EXPECT_EQ(brain_->stuckCount, 1);
    } else {
      EXPECT_EQ(brain_->rStick, 0.0f);
      EXPECT_EQ(brain_->pStick, 0.0f);
      // Stopping with both sides closed at a wide angle does not count as a stuck frame; the turn
      // in the other row does.
      EXPECT_EQ(brain_->stuckCount, 0);
      EXPECT_EQ(af->sigma, 0.0f);
    }
  }
}

TEST_F(GroundTrackTest, BlockedOnOneSideTheAircraftTurnsInPlaceAwayFromIt) {
  // The sign is that of the turn: an aircraft 30 degrees to the right gives -1, a turn to the
  // left, and the mirrored case gives +1.
  struct Row {
    float bearing;
    float direction;
  } rows[] = {{30.0f, -1.0f}, {-30.0f, 1.0f}};
  for (const Row& row : rows) {
    brain_->ground.clear();
    brain_->stuckCount = 0;
    Other(row.bearing, 90.0f);
    AirframeClass* af = self_->theAirframe.get();
    af->sigma = 0.0f;
    af->vt = 1.0f;  // slow enough for the parking brake to hold
    EXPECT_EQ(brain_->SimpleGroundTrack(20.0f), 1);
    EXPECT_NEAR(af->sigma, row.direction * 0.02f * 0.1745329f, 1e-6f) << row.bearing;
    // The turn is made with the wheel brakes set, so the aircraft rotates on the spot rather than
    // rolling towards the other one.
    EXPECT_NE(af->flags & AirframeClass::WheelBrakes, 0u) << row.bearing;
  }
}

TEST_F(GroundTrackTest, AfterElevenStuckFramesTheTurnGoesOnUntilTheSeededDrawReleasesIt) {
  Other(30.0f, 90.0f);
  // Runs in step with the brain's own generator. Seed, mask and order of draws must stay equal on
  // both sides, or the predicted frame of release is wrong.
  std::mt19937 replay(20261229u);
  int count = 0;
  bool released = false;
  for (int frame = 0; frame < 200 && !released; ++frame) {
    EXPECT_EQ(brain_->SimpleGroundTrack(20.0f), 1);
    ++count;
    // The first eleven frames draw nothing, so the replay must not advance in them either.
    if (count > 11) {
      const int draw = static_cast<int>(replay() & 0x7FFF);
      // The chance grows with each frame: 2 in 20 at count 12, 3 in 20 at 13, and certain at 30,
      // where every remainder is below 20. The 200 frames of the loop are therefore never used up.
      if (draw % 20 < count - 10) released = true;
    }
    // The count climbs by one a frame and returns to 0 in the very frame that releases the turn.
    EXPECT_EQ(brain_->stuckCount, released ? 0 : count) << frame;
  }
  EXPECT_TRUE(released);
  // One draw for each frame after the eleventh shows that nothing else takes numbers from the
  // generator.
  EXPECT_EQ(brain_->drawn.size(), static_cast<size_t>(count - 11));
}

TEST_F(GroundTrackTest, NoseToTailInOneFlightTheHigherSlotYields) {
  FlightClass* flight = NewFlight(1);
  // The lead stands 70 ft ahead on the same line and both face north, so each is in the other's
  // list but only the wingman has an aircraft before its nose.
  AircraftClass* lead = Member(flight, 0, 70.0f, 0.0f, 0.0f);
  AircraftClass* wing = Member(flight, 1, 0.0f, 0.0f, 0.0f);
  for (AircraftClass* a : {lead, wing}) {
    a->SetYPR(0.0f, 0.0f, 0.0f);
    a->SetVt(20.0f);
    OnGround(a, true);
  }
  LandingBrain* leadBrain = BrainFor(lead);
  LandingBrain* wingBrain = BrainFor(wing);
  for (LandingBrain* b : {leadBrain, wingBrain}) {
    b->atcStatus = AtcStatus::lTaxiOff;
    b->curTaxiPoint = kTaxiPt;
    b->SetTrackPoint(600.0f, 0.0f, 0.0f);
  }
  leadBrain->ground = {wing};
  wingBrain->ground = {lead};
  EXPECT_EQ(leadBrain->SimpleGroundTrack(20.0f), 0);  // the wingman behind is off its nose
  EXPECT_EQ(wingBrain->SimpleGroundTrack(20.0f), 1);  // the lead ahead blocks the wingman
}

TEST_F(GroundTrackTest, TwoAircraftOnOneSpotBlockWithoutDividingByTheirDistance) {
  // Both aircraft share one position, so the distance is zero and a direction found by dividing by
  // it would be 0/0, not a number.
  Other(0.0f, 0.0f);
  EXPECT_EQ(brain_->SimpleGroundTrack(20.0f), 1);
  EXPECT_FALSE(std::isnan(brain_->rStick));
  EXPECT_FALSE(std::isnan(brain_->throtl));
  EXPECT_EQ(brain_->stuckCount, 1);
}

TEST_F(GroundTrackTest, WhilePausedTheSteeringToTheNextPointGivesNoRoll) {
  // Five feet ahead counts as reached, so the brain goes on to steer for the next point of the
  // route.
  brain_->SetTrackPoint(5.0f, 0.0f, 0.0f);
  brain_->rStick = 0.0f;
  gTimeCompression = 0;
  brain_->SimpleGroundTrack(0.0f);
  EXPECT_EQ(brain_->rStick, 0.0f);
  // The same call with time running does steer, so the zero above came from the pause. This also
  // puts the global back.
  gTimeCompression = 1;
  brain_->SimpleGroundTrack(0.0f);
  EXPECT_NE(brain_->rStick, 0.0f);  // the next point, the spot, lies off to the right
}

TEST_F(GroundTrackTest, TheTakeOffRollRunsAtFullAfterburnerWithTheNoseUpAndNothingElse) {
  brain_->atcStatus = AtcStatus::tTakeoff;
  Other(0.0f, 60.0f);  // not looked at on the take-off roll
  EXPECT_EQ(brain_->SimpleGroundTrack(100.0f), 0);
  EXPECT_FLOAT_EQ(brain_->throtl, 1.5f);
  // The value is 5 degrees expressed in radians.
  EXPECT_FLOAT_EQ(brain_->pStick, 0.0872665f);
  EXPECT_EQ(brain_->stuckCount, 0);
}

TEST_F(GroundTrackTest, TheTaxiSpeedAndWaitTimeEdges) {
  // 8.43918 ft/s is 5 knots at 1.687836 ft/s each. No time left gives this floor, not a division
  // by zero. 1,000 seconds would need only 0.7 ft/s and is raised to it.
  EXPECT_FLOAT_EQ(brain_->CalcTaxiSpeed(0.0f), 8.43918f);
  EXPECT_FLOAT_EQ(brain_->desiredSpeed, 8.43918f);
  EXPECT_FLOAT_EQ(brain_->CalcTaxiSpeed(1.0f), 50.635082f);  // 700 ft in a second: the 30 kt cap
  EXPECT_FLOAT_EQ(brain_->CalcTaxiSpeed(1000.0f), 8.43918f);  // the 5 kt floor
  brain_->atPoint = nullptr;
  EXPECT_EQ(brain_->CalcWaitTime(), 500u);
  // The clock is read once and does not move here, so each wait below is an exact end time: 15, 30
  // or 5 seconds ahead according to the status.
  const VU_TIME now = gSimElapsedMs.load();
  brain_->atcStatus = AtcStatus::tReqTaxi;
  EXPECT_EQ(brain_->CalcWaitTime(), now + 15000);
  brain_->atcStatus = AtcStatus::tEmerStop;
  EXPECT_EQ(brain_->CalcWaitTime(), now + 30000);
  brain_->atcStatus = AtcStatus::tTakeoff;
  EXPECT_EQ(brain_->CalcWaitTime(), now + 5000);
  // The sign follows the status: 1 on the way out to take off, -1 taxiing back, 0 with no status.
  EXPECT_EQ(brain_->TaxiDirection(), 1);
  brain_->atcStatus = AtcStatus::tTaxiBack;
  EXPECT_EQ(brain_->TaxiDirection(), -1);
  brain_->atcStatus = AtcStatus::noATC;
  EXPECT_EQ(brain_->TaxiDirection(), 0);
}

TEST_F(GroundTrackTest, TheTrackPointOffsetsByKind) {
  // The 10 ft offset goes ahead for kinds 1, 7 and 12, to the right for 2 and 9, back for 3 and 8,
  // and to the left for 4 and 10, with the aircraft facing along x.
  struct Row {
    int kind;
    float x, y;
  } rows[] = {{1, 110.0f, 0.0f},  {2, 100.0f, 10.0f}, {3, 90.0f, 0.0f}, {4, 100.0f, -10.0f},
              {7, 110.0f, 0.0f},  {8, 90.0f, 0.0f},   {9, 100.0f, 10.0f}, {10, 100.0f, -10.0f},
              {12, 110.0f, 0.0f}};
  for (const Row& row : rows) {
    // Set again for each row because the offset changes the track point in place and would
    // otherwise add up.
    brain_->SetTrackPoint(100.0f, 0.0f, 0.0f);
    brain_->OffsetTrackPoint(10.0f, row.kind);
    EXPECT_NEAR(brain_->trackX, row.x, 1e-3f) << row.kind;
    EXPECT_NEAR(brain_->trackY, row.y, 1e-3f) << row.kind;
  }
}

}  // namespace
}  // namespace simtest
