// The tanker's hoses: the drogue's reel and angles toward the receiver's probe, contact while the
// probe is between 5 and 40 ft from the basket, and clearing the receiver off.
#include <algorithm>
#include <cmath>

#include "sim/ai/support/TankerBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Reels and points the active drogue, then decides contact mainly by range, using the same
// tankerFlags states as the boom. Before contact the drogue moves toward a goal; in contact its
// length is frozen and its angles follow the receiver. The model is updated last, after the
// contact decision may have changed the angles.
constexpr float kRadians = 0.0174532925f;
constexpr float kDegrees = 57.2957795f;
constexpr float kContactMin = 5.0f, kContactMax = 40.0f, kReelOut = 800.0f;

}  // namespace

void TankerBrain::DriveDrogue() {
  Boom& drogue = ActiveBoom();
  if (drogue.model == nullptr || tankeeTarget_ == nullptr) return;
  const SimTargetLocalData& g = *tankeeTarget_->LocalData();
  const float A = g.az, E = g.el, R = g.range;
  const bool contact = (tankerFlags & kFuelFlowing) != 0, done = (tankerFlags & kDoneRefueling) != 0;
  const bool ready = TankeeReady();
  const float dt = gMajorFrameSec;
  if (!contact) {
    float goal = 0.0f;
    if (R < kReelOut) goal = -40.0f;
    const AuxAeroData* aux = tankee_->theAirframe != nullptr ? tankee_->theAirframe->auxaeroData : nullptr;
    // Extension is negative outward, from -1 reeled in to -40 fully out. Close in, the basket is
    // set to meet the probe: R = 20 with a refuelLocation[0] of 10 gives -30.
    if (ready && R < kContactMax) goal = -R - (aux != nullptr ? aux->refuelLocation[0] : 0.0f);
    const float step = 2.0f * dt;
    const float error = goal - drogue.ext;
    drogue.ext = std::fabs(error) > step ? drogue.ext + (error < 0.0f ? -step : step) : goal;
    drogue.ext = std::clamp(drogue.ext, -40.0f, -1.0f);
    float goalAz = 0.0f, goalEl = 0.0f;
    if (done || R > kReelOut) {
      // trailing straight
    } else if (R > 30.0f || !ready) {
      goalEl = -2.0f * kRadians;
    } else {
      goalAz = A, goalEl = E;
    }
    // Angles jump to the clamped goal without a rate limit. With the receiver at 12 degrees
    // azimuth the drogue stops at 10, and the miss of 2 degrees prevents contact below.
    drogue.az = std::clamp(goalAz, -10.0f * kRadians, 10.0f * kRadians);
    drogue.el = std::clamp(goalEl, -10.0f * kRadians, 4.0f * kRadians);
  }
  const float azMiss = std::fabs(drogue.az - A) * kDegrees, elMiss = std::fabs(drogue.el - E) * kDegrees;
  if (!contact && !done) {
    if (R > kContactMin && R < kContactMax && azMiss <= 1.0f && elMiss <= 1.0f) {
      LogRefuel("Drogue - giving gas - %d - flags %x local %d", tankee_);
      tankerFlags |= kFuelFlowing;
      if (LocalTanker()) SendTanker(tankee_, TankerCode::contact, 0.0f);
    }
  } else if (contact && !done) {
    // Only range breaks contact, since the angles are copied from the receiver on each pass.
    if (R > kContactMax || R < kContactMin) {
      LogRefuel("Drogue - stop giving gas - %d - flags %x local %d", tankee_);
      tankerFlags &= ~kFuelFlowing;
      if (LocalTanker()) SendTanker(tankee_, TankerCode::doorClosed, 0.0f);
    } else {
      drogue.az = A, drogue.el = E;
    }
  } else if (R > kClearDrogue) {
    ClearTankee(kClearDrogue, "Drogue - clearing plane - %d - flags %x local %d",
                "Drogue - clearing plane done- %d - flags %x local %d");
  } else {
    // Finished but still close: the target entry is dropped, and this method returns early until
    // one is set again.
    ReleaseTankeeTarget();
  }
  drogue.model->SetDOFoffset(0, drogue.ext);
  drogue.model->SetDOFangle(0, -drogue.az);
  drogue.model->SetDOFangle(1, -drogue.el);
}
