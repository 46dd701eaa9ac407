// The forward air controller's brain: the waiting list of a player-flown FAC, acceptance, the
// target unit's vehicles in turn and the unit whole, the search that runs once per request, the
// damage reports, and the current fighter after a check-out.
#include <gtest/gtest.h>

#include <vector>

#include "SupportBrainTestSupport.h"
#include "sim/aircraft/Aircraft.h"
#include "vu/core/VuLinkedList.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace simtest {
namespace {

// Puts a recording brain into a FAC's aircraft and reads back what it sent. List 1 holds fighters
// waiting for the player's acceptance, list 0 those checked in.
class FACBrainTest : public SupportBrainTest {
 protected:
  void SetUp() override {
    SupportBrainTest::SetUp();
    FlightClass* flight = NewFlight(19);
    fac_ = Member(flight, 0, 400000.0f, 400000.0f, -15000.0f);
    fac_->theBrain = std::make_unique<RecordingFac>(fac_, fac_->theAirframe.get());
    // A borrowed pointer: the aircraft owns the brain, so brain_ is good for as long as fac_ keeps
    // this one.
    brain_ = static_cast<RecordingFac*>(fac_->theBrain.get());
    fighters_ = FourShip(390000.0f, 400000.0f, -20000.0f);
  }
  // Vehicles of a ground unit (entities of the database).
  VuEntity* Vehicle() {
    auto* vehicle = new TestAirbase(airbaseType_, 2);
    EXPECT_EQ(vuDatabase->SilentInsert(vehicle), 1);
    return vehicle;
  }
  // Reduces the record to its codes in sending order, so one comparison checks both what was sent
  // and that nothing else was.
  std::vector<uint32_t> Codes() const {
    std::vector<uint32_t> codes;
    for (const SentFac& s : brain_->sent) codes.push_back(s.code);
    return codes;
  }

  AircraftClass* fac_ = nullptr;
  RecordingFac* brain_ = nullptr;
  std::array<AircraftClass*, 4> fighters_{};
};

TEST_F(FACBrainTest, APlayerFacHoldsATwiceCheckedInFighterOnceAndAcceptsOnlyWaitingOnes) {
  brain_->AddFighter(fighters_[0], 1);
  brain_->AddFighter(fighters_[0], 1);
  EXPECT_EQ(brain_->ListCount(1), 1);
  EXPECT_TRUE(brain_->sent.empty());
  // Fighter 1 never checked in, so accepting it must neither send a message nor put it on list 0.
  brain_->AcceptWaitingFighter(fighters_[1]);
  EXPECT_TRUE(brain_->sent.empty());
  EXPECT_EQ(brain_->ListCount(0), 0);
  // Acceptance moves the fighter from list 1 to list 0 and sends the one message of this test,
  // spoken by the FAC about the fighter.
  brain_->AcceptWaitingFighter(fighters_[0]);
  EXPECT_EQ(brain_->ListCount(0), 1);
  EXPECT_EQ(brain_->ListCount(1), 0);
  ASSERT_EQ(Codes(), std::vector<uint32_t>{FacCode::accepted});
  EXPECT_EQ(brain_->sent[0].about, fighters_[0]);
  EXPECT_EQ(brain_->sent[0].sender, fac_);
  EXPECT_EQ(brain_->sent[0].delay, 5000.0f);
}

TEST_F(FACBrainTest, TheVehiclesAreNamedInTurnThenTheUnitOnceWhenTheIndexPassesTheLast) {
  VuEntity* v[3] = {Vehicle(), Vehicle(), Vehicle()};
  CampBaseClass* unit = UnitOf({v[0], v[1], v[2]});
  brain_->enemies = {unit};
  std::vector<VuEntity*> named;
  for (int i = 0; i < 4; ++i) named.push_back(brain_->NextTarget());
  // With three vehicles the fourth call comes round to the first again; the unit itself is not
  // named in between.
  EXPECT_EQ(named, (std::vector<VuEntity*>{v[0], v[1], v[2], v[0]}));
  // Two destroyed: the index (1) points past the one left.
  unit->GetComponentList()->Remove(v[1]);
  unit->GetComponentList()->Remove(v[2]);
  brain_->targetComponentIndex = 1;
  // Index 1 is past the single vehicle left, so the unit is named this once and the index wraps to
  // 0. The next call names the vehicle again.
  EXPECT_EQ(brain_->NextTarget(), unit);
  EXPECT_EQ(brain_->targetComponentIndex, 0);  // 1 modulo the one component left
  EXPECT_EQ(brain_->NextTarget(), v[0]);
  // One search served all six calls, because a target unit once found is kept while it still has
  // something to name.
  EXPECT_EQ(brain_->searches, 1);
}

TEST_F(FACBrainTest, AnAggregatedUnitIsNamedWholeAndAnEmptyOneIsSearchedForOnlyOnce) {
  CampBaseClass* whole = UnitOf({}, true);
  brain_->enemies = {whole};
  EXPECT_EQ(brain_->NextTarget(), whole);
  // An empty unit that the search keeps finding: one search, nothing named, no endless loop.
  CampBaseClass* empty = UnitOf({});
  brain_->enemies = {empty};
  // The empty unit is planted as the target as well as in the search results, so the call must
  // drop it, search, and meet it again. The counter is then zeroed to count this call's search
  // alone.
  brain_->SetTargetUnitForTest(empty);
  brain_->searches = 0;
  EXPECT_EQ(brain_->NextTarget(), nullptr);
  EXPECT_EQ(brain_->searches, 1);
  EXPECT_EQ(brain_->TargetUnit(), nullptr);
}

TEST_F(FACBrainTest, TheTargetAnswerDescribesTheCellAndTheFriendlyBattalion) {
  VuEntity* vehicle = Vehicle();
  // Half-cell offsets keep the vehicle away from a cell's edge. Dividing by 3280 gives 10.5 along
  // x and 20.5 along y; the answer carries the whole parts with y first, 20 and then 10, and a
  // final 1 for the friendly battalion.
  vehicle->SetPosition(3280.0f * 10.5f, 3280.0f * 20.5f, 0.0f);
  brain_->enemies = {UnitOf({vehicle})};
  brain_->friendlyNear = true;
  brain_->ReportTarget(fighters_[0]);
  ASSERT_EQ(Codes(), std::vector<uint32_t>{FacCode::targetDescribed});
  const SentFac& s = brain_->sent[0];
  EXPECT_EQ(s.target, vehicle->Id());
  EXPECT_EQ(s.delay, 2000.0f);
  EXPECT_EQ(s.data, (std::array<float, 4>{0.0f, 20.0f, 10.0f, 1.0f}));
  brain_->sent.clear();
  // Both the search results and the target unit must go, or the brain would still have something
  // to describe.
  brain_->enemies.clear();
  brain_->SetTargetUnitForTest(nullptr);
  brain_->ReportTarget(fighters_[0]);
  EXPECT_EQ(Codes(), std::vector<uint32_t>{FacCode::targetLost});
}

TEST_F(FACBrainTest, DamageAfterTwoKillsIsTwoThenNoneUntilTheNextKill) {
  VuEntity* v[4] = {Vehicle(), Vehicle(), Vehicle(), Vehicle()};
  CampBaseClass* unit = UnitOf({v[0], v[1], v[2], v[3]});
  brain_->SetTargetUnitForTest(unit);
  // The report compares this remembered strength with the vehicles left: 4 - 2 = 2 kills. It then
  // stores 2, so the second report finds no difference and sends a correction.
  brain_->targetStrength = 4;
  unit->GetComponentList()->Remove(v[0]);
  unit->GetComponentList()->Remove(v[1]);
  brain_->ReportBDA(fighters_[0]);
  brain_->ReportBDA(fighters_[0]);
  ASSERT_EQ(Codes(), (std::vector<uint32_t>{FacCode::attack, FacCode::correction}));
  EXPECT_EQ(brain_->sent[0].data[0], 2.0f);
  EXPECT_EQ(brain_->sent[0].data[1], 1.0f);
  EXPECT_EQ(brain_->sent[1].data[0], 3.0f);  // the draw
  EXPECT_EQ(brain_->targetStrength, 2);
}

TEST_F(FACBrainTest, WhenTheOnlyFighterChecksOutTheNextCheckInBecomesCurrentOnTheNextFrame) {
  brain_->enemies = {UnitOf({Vehicle()})};
  brain_->AddFighter(fighters_[0], 0);
  brain_->FrameExec(nullptr, nullptr);
  EXPECT_TRUE(brain_->HasFighter());
  EXPECT_EQ(brain_->sent.back().code, FacCode::targetDescribed);
  EXPECT_EQ(brain_->sent.back().delay, 4000.0f);
  brain_->RemoveFighter(fighters_[0], 0);
  EXPECT_FALSE(brain_->HasFighter());
  EXPECT_EQ(brain_->sent.back().code, FacCode::turnedAway);
  brain_->AddFighter(fighters_[1], 0);
  // Checking in fills the list but does not choose a current fighter; that happens in FrameExec,
  // so a test must run a frame before it asks for one.
  EXPECT_FALSE(brain_->HasFighter());
  brain_->FrameExec(nullptr, nullptr);
  EXPECT_EQ(brain_->CurrentFighter(), fighters_[1]);
  // Releasing all tells each fighter, about the FAC, with no delay.
  brain_->sent.clear();
  brain_->AddFighter(fighters_[2], 1);
  brain_->ReleaseAllFighters();
  ASSERT_EQ(Codes(), (std::vector<uint32_t>{FacCode::released, FacCode::released}));
  EXPECT_EQ(brain_->sent[0].about, fac_);
  // The waiting list is released before the checked-in one. In these messages the fighter is the
  // sender and the FAC the subject, the reverse of an acceptance.
  EXPECT_EQ(brain_->sent[0].sender, fighters_[2]);
  EXPECT_EQ(brain_->sent[1].sender, fighters_[1]);
  EXPECT_FALSE(brain_->HasFighter());
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

TEST_F(FACBrainTest, ACurrentFighterDeletedMeanwhileGivesWayToTheNext) {
  brain_->AddFighter(fighters_[0], 0);
  brain_->AddFighter(fighters_[1], 0);
  brain_->FrameExec(nullptr, nullptr);
  ASSERT_EQ(brain_->CurrentFighter(), fighters_[0]);
  // Removal from the database takes the fighter off the list at once, but the replacement is
  // chosen on the next frame.
  vuDatabase->Remove(fighters_[0]);
  EXPECT_EQ(brain_->ListCount(0), 1);
  brain_->FrameExec(nullptr, nullptr);
  EXPECT_EQ(brain_->CurrentFighter(), fighters_[1]);
}

}  // namespace
}  // namespace simtest
