// The receiver's side of refuelling: the tanker dropped for a contact point with a zero
// coordinate, the waiting stations by queue place and flight slot, the fall-back after an
// overshoot, the roll command while paused, the deceleration distance's default, and the fuel
// diversion to the package tanker by its distance.
#include <gtest/gtest.h>

#include <cmath>

#include "SupportBrainTestSupport.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Package.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "vortlib/joindata/GameClock.h"

namespace simtest {
namespace {

constexpr float kNm = 6076.2109375f;
// Heights here are z coordinates, which grow downward, so -22500 is 22500 ft up.
constexpr float kAltitude = -22500.0f;

// The tanker starts at 500000, 500000 and the four-ship 3000 ft behind it along x, at the same
// height. A test writes the refuelling state into one brain with Assign, moves that aircraft where
// it needs it and calls the routine directly, so no simulation frame has to run.
class ReceiverTest : public SupportBrainTest {
 protected:
  void SetUp() override {
    SupportBrainTest::SetUp();
    NewTanker(500000.0f, 500000.0f, kAltitude);
    four_ = FourShip(497000.0f, 500000.0f, kAltitude);
  }
  // The cast is unchecked: it relies on FourShip having given the aircraft RecordingReceiver
  // brains, and slot must be 0 to 3.
  RecordingReceiver* BrainOf(int slot) { return static_cast<RecordingReceiver*>(four_[static_cast<size_t>(slot)]->theBrain.get()); }
  // Writes the state straight into the brain, without any exchange with the tanker. Position 0
  // goes with the receiver at the boom, 1 and up with the waiting places. kRefuelForced is added
  // by OR, so flags set earlier survive.
  void Assign(int slot, int status, int position) {
    RecordingReceiver* brain = BrainOf(slot);
    brain->tankerId = tanker_->Id();
    brain->atcFlags |= DigitalBrain::kRefuelForced;
    brain->refuelStatus = status;
    brain->tankerPosition = position;
  }

  std::array<AircraftClass*, 4> four_{};
};

TEST_F(ReceiverTest, AContactPointWithAZeroCoordinateDropsTheTanker) {
  struct Case {
    double tankerX;
    bool kept;
  };
  // The first case is the control: with a good position the tanker must be kept, which shows that
  // the zero x alone causes the drop in the second. Assign is repeated per case, since a drop
  // clears tankerId.
  for (const Case c : {Case{500000.0, true}, Case{0.0, false}}) {
    SCOPED_TRACE(c.tankerX);
    tanker_->SetPosition(c.tankerX, 500000.0, kAltitude);
    Assign(1, DigitalBrain::refWaiting, 1);
    BrainOf(1)->HoldRefuelPosition();
    EXPECT_EQ(BrainOf(1)->tankerId == tanker_->Id(), c.kept);
  }
}

TEST_F(ReceiverTest, SlotTwoWaitsBesideTheContactPointByItsQueuePlace) {
  struct Case {
    int position;
    float behind, right;
  };
  const float r = 50.0f;  // the radius of a receiver without a model
  // The distance behind is 303.81 ft at place 1 and 1519.05 ft at place 3, less one radius per
  // place: 303.81 - 50 = 253.81 and 1519.05 - 150 = 1369.05. To the right it is 200 ft per place.
  // The height drops by one radius per place, because a larger z is lower.
  for (const Case c : {Case{1, 303.810546875f - r, 200.0f}, Case{3, 1519.0527f - 3.0f * r, 600.0f}}) {
    SCOPED_TRACE(c.position);
    Assign(2, DigitalBrain::refWaiting, c.position);
    BrainOf(2)->HoldRefuelPosition();
    EXPECT_NEAR(BrainOf(2)->trackX, tanker_->XPos() - c.behind, 0.1);
    EXPECT_NEAR(BrainOf(2)->trackY, tanker_->YPos() + c.right, 0.1);
    EXPECT_NEAR(BrainOf(2)->trackZ, tanker_->ZPos() + static_cast<float>(c.position) * r, 0.1);
  }
}

TEST_F(ReceiverTest, PastTheContactPointByMoreThanTwentyFeetTheReceiverFallsBackUntilFiftyBehind) {
  Assign(0, DigitalBrain::refRefueling, 0);
  struct Step {
    double ahead;  // of the contact point (feet)
    bool fallingBack;
  };
  // The order matters, since the brain keeps fallingBack between steps. 25 ft ahead sets it, 30 ft
  // behind lies between the two limits and leaves it set, and 60 ft behind clears it.
  for (const Step s : {Step{25.0, true}, Step{-30.0, true}, Step{-60.0, false}}) {
    SCOPED_TRACE(s.ahead);
    four_[0]->SetPosition(tanker_->XPos() + s.ahead, tanker_->YPos(), kAltitude);
    BrainOf(0)->HoldRefuelPosition();
    EXPECT_EQ(BrainOf(0)->fallingBack, s.fallingBack);
    if (s.fallingBack) {
      EXPECT_EQ(BrainOf(0)->speeds.back(), tanker_->GetKias() - 5.0f);
    }
  }
}

TEST_F(ReceiverTest, PausedTheRollCommandAtTheBoomIsNone) {
  Assign(0, DigitalBrain::refRefueling, 0);
  // The 80 ft to the side makes the brain ask for roll. The first call proves that, so the zero
  // after the pause cannot come from the receiver already being lined up.
  four_[0]->SetPosition(tanker_->XPos() - 200.0, tanker_->YPos() + 80.0, kAltitude);
  BrainOf(0)->HoldRefuelPosition();
  EXPECT_NE(BrainOf(0)->rStick, 0.0f);
  gTimeCompression = 0;
  BrainOf(0)->HoldRefuelPosition();
  EXPECT_EQ(BrainOf(0)->rStick, 0.0f);
}

TEST_F(ReceiverTest, ABadDecelerationDistanceTakesTheDefault) {
  for (const float bad : {0.0f, -5.0f}) {
    receiverAux_.decelDistance = bad;
    EXPECT_EQ(BrainOf(0)->DecelDistance(), 1000.0f);
  }
  receiverAux_.decelDistance = 700.0f;
  EXPECT_EQ(BrainOf(0)->DecelDistance(), 700.0f);
}

TEST_F(ReceiverTest, AtTheBoomCloseBehindTheReceiverOpensItsDoorAndCallsReadyOnce) {
  Assign(0, DigitalBrain::refRefueling, 0);
  four_[0]->SetPosition(tanker_->XPos() - 40.0, tanker_->YPos(), kAltitude);
  BrainOf(0)->HoldRefuelPosition();
  // The second call, from the same place, would count a second ready call if the brain did not
  // remember the first. EndRefueling must then clear kReadyForGas, or the next refuelling could
  // not call ready.
  BrainOf(0)->HoldRefuelPosition();
  EXPECT_NE(four_[0]->theAirframe->fuelSwitches & AirframeClass::kRefuelDoorOpen, 0);
  EXPECT_EQ(BrainOf(0)->readyCalls, 1);
  BrainOf(0)->EndRefueling();
  EXPECT_EQ(BrainOf(0)->refuelStatus, DigitalBrain::refDone);
  EXPECT_EQ(BrainOf(0)->tankerPosition, -1);
  EXPECT_EQ(BrainOf(0)->moreFlags & SimBrain::kReadyForGas, 0u);
}

TEST_F(ReceiverTest, BingoDivertsToThePackageTankerAtSixtyMilesEastButNotSeventy) {
  AircraftClass* receiver = four_[0];
  FlightClass* flight = BrainOf(0)->Flight();
  ASSERT_NE(flight, nullptr);
  auto* package = new PackageClass(flightType_);
  // The package goes into the database before the flight is tied to it, so that it can be found by
  // its id.
  ASSERT_EQ(vuDatabase->SilentInsert(package), 1);
  FlightClass* tankerFlight = NewFlight(28);
  package->SetTankerId(tankerFlight->Id());
  flight->SetUnitParent(package);
  WayPointClass* first = Waypoint(600000.0f, 500000.0f, kAltitude, 0, 0);
  WayPointClass* refuel = Waypoint(700000.0f, 500000.0f, kAltitude, 0, 0, 4);
  first->SetNextWP(refuel);
  receiver->firstWaypoint = receiver->curWaypoint = first;  // the aircraft's from here
  struct Case {
    float east;
    bool diverted;
  };
  // With the 10 nm along x the true distances are about 70.7 and 60.8 nm, so the limit lies
  // between them. The waypoint is set back in each round, because a diversion moves it to the
  // refuelling point.
  for (const Case c : {Case{70.0f, false}, Case{60.0f, true}}) {
    SCOPED_TRACE(c.east);
    receiver->curWaypoint = first;
    tankerFlight->SetPosition(receiver->XPos() + 10.0f * kNm, receiver->YPos() + c.east * kNm, kAltitude);
    BrainOf(0)->FuelDiversion(DigitalBrain::kBingo);
    EXPECT_EQ(receiver->curWaypoint == refuel, c.diverted);
  }
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

TEST_F(ReceiverTest, ThePlayersAssistanceFliesByItsOptionAndGivesUpFarFromTheContactPoint) {
  Assign(0, DigitalBrain::refRefueling, 0);
  AirframeClass& af = *four_[0]->theAirframe;
  four_[0]->SetPosition(tanker_->XPos() - 200.0, tanker_->YPos() + 10.0, kAltitude);
  af.pstick = 0.3f, af.rstick = -0.2f;
  BrainOf(0)->option = 1;
  BrainOf(0)->RefuelAssist();
  // Option 1 leaves the stick exactly as the player holds it and commands no speed.
  EXPECT_EQ(af.pstick, 0.3f);
  EXPECT_TRUE(BrainOf(0)->speeds.empty());
  BrainOf(0)->option = 3;
  BrainOf(0)->RefuelAssist();
  EXPECT_EQ(af.modelKind, AirframeClass::kSimpleModel);
  EXPECT_EQ(af.pstick, BrainOf(0)->pStick);
  EXPECT_EQ(af.rstick, BrainOf(0)->rStick);
  // Option 2 blends the player's stick with a fifth of the brain's.
  BrainOf(0)->option = 2;
  af.pstick = 0.5f;
  BrainOf(0)->RefuelAssist();
  // Taken after the call, because RefuelAssist computes pStick anew. With a brain command of 0.5
  // the share is 0.1 and the blend 0.1 + (0.5 - 0.1) * 0.4 = 0.26.
  const float brainShare = 0.2f * BrainOf(0)->pStick;
  EXPECT_NEAR(af.pstick, brainShare + (0.5f - brainShare) * 0.4f, 1e-5f);
  // More than 607.6 ft from the contact point the assistance lets go of the tanker.
  four_[0]->SetPosition(tanker_->XPos() - 700.0, tanker_->YPos(), kAltitude);
  BrainOf(0)->RefuelAssist();
  EXPECT_EQ(BrainOf(0)->atcFlags & DigitalBrain::kRefuelForced, 0u);
  EXPECT_EQ(BrainOf(0)->tankerId, VU_ID{});
}

}  // namespace
}  // namespace simtest
