// The support brains' answers to the controllers' messages, in the order the tanker and FAC
// message handlers ask them: a four-ship's fuel request queues the flight and sets each member
// waiting on the tanker, the tanker's call forward clears the head to the boom, the head's "done"
// ends the tanker's refuelling, and a fighter's check-in, target request and check-out reach the
// FAC's lists and answers.
#include <gtest/gtest.h>

#include "SupportBrainTestSupport.h"
#include "sim/ai/support/SupportBrains.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace simtest {
namespace {

class SupportBrainHooksTest : public SupportBrainTest {
 protected:
  void SetUp() override {
    SupportBrainTest::SetUp();
    saved_ = CurrentControllerHooks();
    ControllerHooks hooks;
    AddSupportBrainControllerHooks(hooks);
    SetControllerHooks(hooks);
    tankerBrain_ = NewTanker(500000.0f, 500000.0f, -22500.0f);
    four_ = FourShip(497000.0f, 500000.0f, -22500.0f);
  }
  void TearDown() override {
    SetControllerHooks(saved_);
    SupportBrainTest::TearDown();
  }
  DigitalBrain* BrainOf(AircraftClass* aircraft) { return static_cast<DigitalBrain*>(aircraft->theBrain.get()); }

  ControllerHooks saved_;
  RecordingTanker* tankerBrain_ = nullptr;
  std::array<AircraftClass*, 4> four_{};
};

TEST_F(SupportBrainHooksTest, AFourShipsRequestQueuesTheFlightAndTheCallForwardClearsTheHead) {
  // Code 0 from the lead, as the handler runs it on the tanker's machine.
  const bool busy = controllerhooks::TankerBusy(tanker_);
  EXPECT_FALSE(busy);
  for (AircraftClass* member : four_) {
    controllerhooks::ReceiverStep(member, tanker_, ReceiverAction::startApproach, 1.0f);
    controllerhooks::TankerStep(tanker_, member, TankerAction::resetCycle);
  }
  controllerhooks::TankerStep(tanker_, four_[0], TankerAction::thirsty);
  EXPECT_FALSE(controllerhooks::TankerKnows(tanker_, four_[0]));
  controllerhooks::TankerStep(tanker_, four_[0], TankerAction::registerFlight);
  std::vector<float> places;
  for (AircraftClass* member : four_) places.push_back(controllerhooks::TankerPosition(tanker_, member));
  EXPECT_EQ(places, (std::vector<float>{-1.0f, 1.0f, 2.0f, 3.0f}));
  for (AircraftClass* member : four_) {
    EXPECT_EQ(BrainOf(member)->tankerId, tanker_->Id());
    EXPECT_EQ(BrainOf(member)->refuelStatus, DigitalBrain::refWaiting);
    EXPECT_TRUE(controllerhooks::ReceiverPending(member));
  }
  // The idle tanker's frame calls the lead forward; code 5 clears it to the boom.
  tankerBrain_->CallNext();
  ASSERT_EQ(tankerBrain_->Tankee(), four_[0]);
  EXPECT_TRUE(controllerhooks::TankerBusy(tanker_));
  controllerhooks::ReceiverStep(four_[0], tanker_, ReceiverAction::cleared, 0.0f);
  EXPECT_EQ(BrainOf(four_[0])->refuelStatus, DigitalBrain::refRefueling);
  EXPECT_EQ(controllerhooks::QueuePosition(four_[0]), 0.0f);
  // Code 12 places the wingmen; code 3 and 9 the contact of both airframes.
  controllerhooks::ReceiverStep(four_[2], tanker_, ReceiverAction::position, 2.0f);
  EXPECT_EQ(BrainOf(four_[2])->tankerPosition, 2);
  controllerhooks::SetDoor(four_[0], true);
  EXPECT_TRUE(four_[0]->theAirframe->IsSet(AirframeClass::Refueling));
  controllerhooks::SetDoor(four_[0], false);
  EXPECT_FALSE(four_[0]->theAirframe->IsSet(AirframeClass::Refueling));
  // Code 2 with data 2 from the head: its refuelling ends and the tanker's is done.
  controllerhooks::ReceiverStep(four_[0], tanker_, ReceiverAction::endRefuel, 2.0f);
  EXPECT_EQ(BrainOf(four_[0])->refuelStatus, DigitalBrain::refDone);
  controllerhooks::TankerStep(tanker_, four_[0], TankerAction::reregister);
  EXPECT_NE(tankerBrain_->tankerFlags & TankerBrain::kDoneRefueling, 0u);
  // Data 1 releases the receiver from refuelling altogether.
  controllerhooks::ReceiverStep(four_[3], tanker_, ReceiverAction::endRefuel, 1.0f);
  EXPECT_FALSE(controllerhooks::ReceiverPending(four_[3]));
}

TEST_F(SupportBrainHooksTest, TheTrackPointsOfARemoteTankerAreTaken) {
  const float points[12] = {1, 2, 0, 3, 4, 0, 5, 6, 0, 7, 8, 0};
  controllerhooks::SetBoomPoints(tanker_, points);  // a local tanker keeps its own
  EXPECT_EQ(tankerBrain_->track[1].x, 0.0f);
  tanker_->SetOwnerId(VU_ID{99, 99});
  controllerhooks::SetBoomPoints(tanker_, points);
  EXPECT_EQ(tankerBrain_->track[3].y, 8.0f);
}

TEST_F(SupportBrainHooksTest, AFightersDialogueReachesTheFacsListsAndAnswers) {
  FlightClass* flight = NewFlight(19);
  AircraftClass* fac = Member(flight, 0, 400000.0f, 400000.0f, -15000.0f);
  fac->theBrain = std::make_unique<RecordingFac>(fac, fac->theAirframe.get());
  auto* brain = static_cast<RecordingFac*>(fac->theBrain.get());
  controllerhooks::FacStep(fac, four_[0], FacAction::consider, false);
  EXPECT_EQ(controllerhooks::FacListCount(fac, 0), 1);
  EXPECT_EQ(controllerhooks::FacListEntry(fac, 0, 0), four_[0]);
  controllerhooks::FacStep(fac, four_[1], FacAction::consider, true);
  EXPECT_EQ(controllerhooks::FacListCount(fac, 1), 1);
  controllerhooks::FacStep(fac, four_[1], FacAction::accept, false);
  EXPECT_EQ(controllerhooks::FacListCount(fac, 0), 2);
  brain->sent.clear();
  controllerhooks::FacStep(fac, four_[0], FacAction::giveTarget, false);
  controllerhooks::FacStep(fac, four_[0], FacAction::goOn, false);
  ASSERT_EQ(brain->sent.size(), 2u);
  EXPECT_EQ(brain->sent[0].code, FacCode::targetLost);  // no target anywhere
  EXPECT_EQ(brain->sent[1].code, FacCode::targetLost);
  controllerhooks::FacState(four_[0], FacChange::accepted, fac, nullptr);
  EXPECT_EQ(controllerhooks::PlayerFac(four_[0]), fac);
  controllerhooks::FacStep(fac, four_[0], FacAction::release, false);
  EXPECT_EQ(controllerhooks::FacListCount(fac, 0), 1);
  controllerhooks::FacStep(fac, fac, FacAction::endWork, false);
  EXPECT_EQ(controllerhooks::FacListCount(fac, 0), 0);
  EXPECT_EQ(controllerhooks::BrainMission(fac), BrainOf(fac)->missionType);
}

}  // namespace
}  // namespace simtest
