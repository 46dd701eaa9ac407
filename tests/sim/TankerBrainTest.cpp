// The tanker brain: a four-ship queued and served one by one through the hold list, the head's
// answer, the boom's contact by elevation, the hose's contact band, the single hose's entry, the
// course reversal at the front line's distances, and the racetrack against a Python peer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "SupportBrainTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace simtest {
namespace {

// Degrees to radians, for the elevations the tests give in degrees.
constexpr float kRadians = 0.0174532925f;
// z grows downward, so this is 22,500 ft up. Tanker and receivers start at the same height.
constexpr float kAltitude = -22500.0f;

// Each test gets a fresh tanker at (500000, 500000) with a recording brain. The tests queue
// receivers, place them by hand, call the brain's steps directly, then read the queue, the flags
// and the recorded messages.
class TankerBrainTest : public SupportBrainTest {
 protected:
  void SetUp() override {
    SupportBrainTest::SetUp();
    brain_ = NewTanker(500000.0f, 500000.0f, kAltitude);
  }
  // The tanker's model and its boom (or hose) model, for the geometry and the animation.
  void GiveModels(int type, int count) {
    // The models are the fixture's own members, lent by address. Only entry 0 gets a boom model
    // whatever the count says, so the tests pass a count of 1.
    tanker_->SetDrawable(&tankerModel_);
    brain_->boomType = type;
    brain_->boomCount = count;
    brain_->booms[0].model = &boomModel_;
  }
  // Places the receiver's receptacle at range R from the boom tip, the elevation below it
  // (degrees) straight behind the tanker.
  void PlaceBehind(AircraftClass* receiver, float R, float below) {
    // The offsets are applied to the tanker's own position: south is minus x, and a larger z is
    // lower. With R = 100 and 30 degrees the receiver stands 86.6 ft behind and 50 ft below.
    receiver->SetPosition(tanker_->XPos() - R * std::cos(below * kRadians), tanker_->YPos(),
                          tanker_->ZPos() + R * std::sin(below * kRadians));
  }
  // Sets the ready flag straight on the receiver's brain, so no ready message has to travel.
  void Ready(AircraftClass* receiver) { receiver->theBrain->moreFlags |= SimBrain::kReadyForGas; }
  // The tankee served for a number of frames of the track.
  void Frames(int n) {
    // Only the tanker's track step is called. No clock is advanced and no receiver is run here, so
    // a test decides itself where the receiver stands on each frame.
    for (int i = 0; i < n; ++i) brain_->FlyTrack();
  }
  bool Flowing() const { return (brain_->tankerFlags & TankerBrain::kFuelFlowing) != 0; }

  RecordingTanker* brain_ = nullptr;
};

TEST_F(TankerBrainTest, AFourShipIsQueuedServedThroughTheHoldListAndReleasedTogether) {
  const auto four = FourShip(490000.0f, 500000.0f, kAltitude);
  std::vector<int> answers;
  for (AircraftClass* member : four) answers.push_back(brain_->AddToQueue(member));
  // The answer is the place in the queue, counted from 0 for the head.
  EXPECT_EQ(answers, (std::vector<int>{0, 1, 2, 3}));
  // Three messages for four aircraft: the head gets no queue position, and the others are told 1,
  // 2 and 3 in order.
  ASSERT_EQ(brain_->sent.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(brain_->sent[i].about, four[i + 1]);
    EXPECT_EQ(brain_->sent[i].code, TankerCode::queuePosition);
    EXPECT_EQ(brain_->sent[i].value, static_cast<float>(i + 1));
  }
  brain_->sent.clear();
  // The head asking again is told nothing new.
  EXPECT_EQ(brain_->AddToQueue(four[0]), -1);
  EXPECT_TRUE(brain_->sent.empty());
  GiveModels(TankerBrain::kDataBoom, 1);
  for (size_t served = 0; served < 4; ++served) {
    brain_->sent.clear();
    brain_->CallNext();
    ASSERT_EQ(brain_->Tankee(), four[served]);
    EXPECT_EQ(brain_->CodesAbout(four[served]).front(), TankerCode::clearedToContact);
    for (size_t later = served + 1; later < 4; ++later) {
      // Each call of the next receiver tells every aircraft still waiting its place exactly once.
      EXPECT_EQ(brain_->CodesAbout(four[later]), std::vector<uint32_t>{TankerCode::queuePosition});
    }
    // Done, and clear of the boom.
    brain_->tankerFlags |= TankerBrain::kDoneRefueling;
    PlaceBehind(four[served], 100.0f, 30.0f);
    // Cleared again so that only the messages of the releasing frame are judged. After the last
    // pass they stay in the list for the check below the loop.
    brain_->sent.clear();
    Frames(1);
    EXPECT_EQ(brain_->Tankee(), nullptr);
    EXPECT_EQ(brain_->QueuePosition(four[served]), -1);
    if (served < 3) {
      EXPECT_TRUE(brain_->InHoldList(four[served]));
      for (const SentTanker& s : brain_->sent) {
        if (s.code == TankerCode::queuePosition) {
          // While others still wait, nobody may be sent -1, the value that tells an aircraft to
          // leave.
          EXPECT_GT(s.value, 0.0f);
        }
      }
    }
  }
  // The last one done: the hold list and the last are all told to leave.
  std::vector<VuEntity*> leaving;
  for (const SentTanker& s : brain_->sent) {
    if (s.code == TankerCode::queuePosition && s.value == -1.0f) leaving.push_back(s.about);
  }
  EXPECT_EQ(leaving.size(), 4u);
  for (AircraftClass* member : four) EXPECT_FALSE(brain_->IsQueued(member));
}

TEST_F(TankerBrainTest, TheBoomMakesContactThirtyDegreesBelowButNotAtTwentyFour) {
  struct Case {
    float below;
    bool contact;
  };
  for (const Case c : {Case{30.0f, true}, Case{24.0f, false}}) {
    SCOPED_TRACE(c.below);
    const auto four = FourShip(490000.0f, 500000.0f, kAltitude);
    GiveModels(TankerBrain::kDataBoom, 1);
    // Both cases share one brain. Fuel left flowing by the 30 degree case would otherwise make the
    // 24 degree case look like contact.
    brain_->tankerFlags = 0;
    brain_->AddToQueue(four[0]);
    brain_->CallNext();
    Ready(four[0]);
    PlaceBehind(four[0], TankerBrain::kBoomLength + 6.0f, c.below);
    // Far more frames than the hose tests' two, so the miss at 24 degrees is not just a boom that
    // had too little time.
    Frames(400);
    EXPECT_EQ(Flowing(), c.contact);
    if (c.contact) {
      EXPECT_EQ(brain_->CodesAbout(four[0]).back(), TankerCode::contact);
    }
    // Empties the head of the queue, so the next case's receiver is the one called.
    brain_->RemoveFromQueue(four[0]);
  }
}

TEST_F(TankerBrainTest, AHoseGivesFuelOnlyBetweenFiveAndFortyFeet) {
  // One hose: its only entry (0) is the one driven.
  struct Case {
    float R;
    bool contact;
  };
  // Both ends are shut out when contact is first made: 5.0 and 40.0 fail, while 6.0 and 39.9 pass.
  for (const Case c : {Case{4.0f, false}, Case{5.0f, false}, Case{6.0f, true}, Case{39.9f, true}, Case{40.0f, false}}) {
    SCOPED_TRACE(c.R);
    const auto four = FourShip(490000.0f, 500000.0f, kAltitude);
    GiveModels(TankerBrain::kDataHoses, 1);
    brain_->tankerFlags = 0;
    brain_->AddToQueue(four[0]);
    brain_->CallNext();
    Ready(four[0]);
    PlaceBehind(four[0], c.R, 2.0f);
    Frames(2);
    EXPECT_EQ(Flowing(), c.contact);
    brain_->RemoveFromQueue(four[0]);
  }
}

TEST_F(TankerBrainTest, InContactTheHoseStopsAboveFortyOrBelowFiveButNotAtForty) {
  const auto four = FourShip(490000.0f, 500000.0f, kAltitude);
  GiveModels(TankerBrain::kDataHoses, 1);
  brain_->AddToQueue(four[0]);
  brain_->CallNext();
  Ready(four[0]);
  PlaceBehind(four[0], 20.0f, 2.0f);
  Frames(2);
  ASSERT_TRUE(Flowing());
  PlaceBehind(four[0], 40.0f, 2.0f);
  Frames(1);
  // 40 ft is too far to start the flow but not to keep it, so a receiver resting on the limit does
  // not flicker in and out of contact.
  EXPECT_TRUE(Flowing());
  PlaceBehind(four[0], 40.5f, 2.0f);
  Frames(1);
  EXPECT_FALSE(Flowing());
  EXPECT_EQ(brain_->CodesAbout(four[0]).back(), TankerCode::doorClosed);
  PlaceBehind(four[0], 20.0f, 2.0f);
  Frames(1);
  // Back in the band, fuel flows again after one frame, without a second call of Ready.
  ASSERT_TRUE(Flowing());
  PlaceBehind(four[0], 4.9f, 2.0f);
  Frames(1);
  EXPECT_FALSE(Flowing());
}

TEST_F(TankerBrainTest, WithoutTheTrackTheCourseReversesWhenTheFrontLineDistanceLeavesItsBand) {
  g_bUseTankerTrack = false;
  const auto four = FourShip(490000.0f, 500000.0f, kAltitude);
  brain_->AddToQueue(four[0]);
  brain_->CallNext();
  // The track point starts 100,000 ft north of the tanker, so a reversal shows as the point
  // falling south of it.
  brain_->trackX = static_cast<float>(tanker_->XPos()) + 100000.0f;
  brain_->trackY = static_cast<float>(tanker_->YPos());
  struct Step {
    float distance;
    bool reversed;
  };
  // Armed inside 45..140, the heads-up at 36, the turn once below 35.
  for (const Step s : {Step{100.0f, false}, Step{60.0f, false}, Step{36.0f, false}, Step{34.9f, true}}) {
    SCOPED_TRACE(s.distance);
    brain_->frontDistance = s.distance;
    Frames(1);
    EXPECT_EQ(brain_->trackX < static_cast<float>(tanker_->XPos()), s.reversed);
  }
  EXPECT_EQ(brain_->CodesAbout(four[0]).back(), TankerCode::breakaway);
}

TEST_F(TankerBrainTest, TheRacetrackMatchesThePythonPeer) {
  const auto four = FourShip(490000.0f, 500000.0f, kAltitude);
  // The same legs are written as "20 50" at the end of the peer's command line; change both
  // together.
  receiverAux_.shortLeg = 20.0f;
  receiverAux_.longLeg = 50.0f;
  brain_->AddToQueue(four[0]);
  brain_->CallNext();
  for (const float bearing : {0.3f, 2.0f, 3.5f, 5.0f}) {
    SCOPED_TRACE(bearing);
    brain_->frontBearing = bearing;
    // Without this, the last message could come from the previous bearing's track.
    brain_->sent.clear();
    brain_->BuildTrack();
    char command[512];
    std::snprintf(command, sizeof command, "%s %s %.6f %.6f %.6f 20 50", SYSTEM_PYTHON, TANKER_TRACK_REFERENCE,
                  tanker_->XPos(), tanker_->YPos(), bearing);
    FILE* pipe = popen(command, "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[1024] = {};
    const size_t read = fread(buffer, 1, sizeof buffer - 1, pipe);
    // Closing the pipe also gives the script's exit status, so a failed script stops the test
    // before its output is parsed.
    ASSERT_EQ(pclose(pipe), 0);
    std::istringstream in(std::string(buffer, read));
    for (const TankerBrain::TrackPoint& point : brain_->track) {
      // Starting from zero means a number the peer did not print is compared as 0 rather than as
      // garbage.
      double x = 0.0, y = 0.0;
      in >> x >> y;
      EXPECT_NEAR(point.x, x, 2.0);
      EXPECT_NEAR(point.y, y, 2.0);
    }
    // The receiver is told the points; the leg out starts at the tanker.
    ASSERT_FALSE(brain_->sent.empty());
    EXPECT_EQ(brain_->sent.back().code, TankerCode::boomPoints);
    EXPECT_EQ(brain_->sent.back().value, -1.0f);
    EXPECT_EQ(brain_->currentTrackPoint, 1);
  }
}

TEST_F(TankerBrainTest, TheBoomAimOffsetIsGivenOnlyWithin400FeetToABoom) {
  const auto four = FourShip(490000.0f, 500000.0f, kAltitude);
  GiveModels(TankerBrain::kDataBoom, 1);
  PlaceBehind(four[0], 300.0f, 20.0f);
  float offset[3];
  // Nobody is queued or called here: the offset depends on the distance and the boom type alone in
  // these three checks.
  EXPECT_TRUE(four[0]->theBrain->GetBoomAimOffset(tanker_, offset));
  PlaceBehind(four[0], 500.0f, 20.0f);
  EXPECT_FALSE(four[0]->theBrain->GetBoomAimOffset(tanker_, offset));
  brain_->boomType = TankerBrain::kDataHoses;
  // The same place that passed above, so the refusal can only come from the hose type.
  PlaceBehind(four[0], 300.0f, 20.0f);
  EXPECT_FALSE(four[0]->theBrain->GetBoomAimOffset(tanker_, offset));
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

TEST_F(TankerBrainTest, ATankeeDeletedMeanwhileIsLetGoAndTheNextIsCalled) {
  const auto four = FourShip(490000.0f, 500000.0f, kAltitude);
  GiveModels(TankerBrain::kDataBoom, 1);
  brain_->AddToQueue(four[0]);
  brain_->AddToQueue(four[1]);
  brain_->CallNext();
  // One frame with the receiver in service, so that the deletion meets a tankee already being
  // worked on.
  Frames(1);
  ASSERT_EQ(brain_->Tankee(), four[0]);
  vuDatabase->Remove(four[0]);
  EXPECT_EQ(brain_->QueuePosition(four[0]), -1);  // the registered queue lets it go with the database
  // The brain's own hold on the tankee is let go on its next frame, and only then is the next
  // receiver called.
  Frames(1);
  EXPECT_EQ(brain_->Tankee(), nullptr);
  brain_->CallNext();
  EXPECT_EQ(brain_->Tankee(), four[1]);
}

}  // namespace
}  // namespace simtest
