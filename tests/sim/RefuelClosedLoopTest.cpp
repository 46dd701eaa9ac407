// The refuelling closed loop headless: the sample fighter, brain-flown at 50 frames a second in
// its refuelling mode, starts nearly 2 nm behind a tanker flying straight and level; the tanker's
// brain drives its boom each frame. The receiver reaches contact and takes its fuel within ten
// minutes without passing the contact point by more than 50 ft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SupportBrainTestSupport.h"
#include "sim/ai/brain/RefuelGeometry.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/base/VuTime.h"

namespace simtest {
namespace {

constexpr float kKnotsToFps = 1.687836f;

// A receiver whose mode code is the station keeping.
class RefuellingBrain : public RecordingReceiver {
 public:
  using RecordingReceiver::RecordingReceiver;
  void Actions() override {}
  void UpdateTargetPicture() override {}
  float CalculateMAR(SimTargetEntry*) override { return 0.0f; }
  void RunMode() override { HoldRefuelPosition(); }
};

class RefuelClosedLoopTest : public SupportBrainTest {
 protected:
  void SetUp() override {
    SupportBrainTest::SetUp();
    FlySampleFighterAtFiftyHertz();
  }
};

TEST_F(RefuelClosedLoopTest, AReceiverTwoMilesBehindReachesContactAndItsFuelWithoutOvershooting) {
  AircraftClass* receiver = Airborne(1);
  receiver->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
  receiver->HotStart();
  AirframeClass& af = *receiver->theAirframe;
  af.SetFuel(0.5f * af.InternalFuelCapacity());
  auto brain = std::make_unique<RefuellingBrain>(receiver, receiver->theAirframe.get());
  RefuellingBrain* rb = brain.get();
  rb->curMode = rb->lastMode = RefuelingMode;
  receiver->theBrain = std::move(brain);

  const float z = static_cast<float>(receiver->ZPos());
  RecordingTanker* tanker = NewTanker(static_cast<float>(receiver->XPos()) + 11500.0f, static_cast<float>(receiver->YPos()), z);
  tanker_->SetDrawable(&tankerModel_);
  tanker->boomType = TankerBrain::kDataBoom;
  tanker->boomCount = 1;
  tanker->booms[0] = {-30.0, 0.0, 5.0f, &boomModel_, 0.0f, 0.0f, 0.0f};
  const float knots = 310.0f;
  const float speed = af.CalcTrueAirspeedKnots(knots) * kKnotsToFps;
  tanker_->SetKias(knots);
  tanker_->SetDelta(speed, 0.0f, 0.0f);
  tanker->AddToQueue(receiver);
  tanker->CallNext();
  rb->tankerId = tanker_->Id();
  rb->atcFlags |= DigitalBrain::kRefuelForced;
  rb->refuelStatus = DigitalBrain::refRefueling;
  rb->tankerPosition = 0;

  const VU_TIME savedGameTime = vuxGameTime.load();
  bool contact = false, full = false;
  float worstAhead = -1.0e9f;
  const float before = af.fuel;
  for (int frame = 0; frame < 10 * 60 * 50 && !full; ++frame) {
    // The frame as the sim driver runs it: the game clock steps, each mover moves and is stamped
    // with the frame's time, and the tanker's brain runs after both.
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    vuxGameTime = vuxGameTime.load() + 20;
    tanker_->SetPosition(tanker_->XPos() + speed * 0.02, tanker_->YPos(), z);
    tanker_->SetUpdateTime(vuxGameTime.load());
    receiver->Exec();
    receiver->SetUpdateTime(vuxGameTime.load());
    tanker->FlyTrack();
    if ((tanker->tankerFlags & TankerBrain::kFuelFlowing) != 0 && !contact) {
      contact = true;
      af.flags |= AirframeClass::Refueling;  // as the contact message sets it on both airframes
    }
    if (contact && (tanker->tankerFlags & TankerBrain::kFuelFlowing) == 0) af.flags &= ~AirframeClass::Refueling;
    if (contact && (tanker->tankerFlags & TankerBrain::kFuelFlowing) != 0) af.flags |= AirframeClass::Refueling;
    // How far the receptacle lies ahead of the contact point along the tanker's heading.
    float point[3];
    tanker->ContactPoint(point);
    const refuel::Vec3 receptacle = refuel::PositionOf(*receiver) +
        refuel::BodyToWorld(refuel::AxesOf(*receiver), {rb->receptacleOffset[0], rb->receptacleOffset[1], rb->receptacleOffset[2]});
    worstAhead = std::max(worstAhead, static_cast<float>(receptacle.x - point[0]));
    full = af.fuel >= af.InternalFuelCapacity() - 1.0f ||
           ((rb->moreFlags & SimBrain::kReadyForGas) == 0 && contact && af.fuel > before + 100.0f);
  }
  vuxGameTime = savedGameTime;
  RecordProperty("ahead", std::to_string(worstAhead));
  EXPECT_TRUE(contact);
  EXPECT_GT(af.fuel, before + 100.0f);
  EXPECT_LT(worstAhead, 50.0f);
}

}  // namespace
}  // namespace simtest
