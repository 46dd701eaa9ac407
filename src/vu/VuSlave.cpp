/*
 * Keeps two states of a remote entity side by side, the true one and the dead-reckoned one, and
 * works with the gap between them. Construction and Reset load the true state from the entity;
 * RecordSentState sets the dead-reckoned position back to the entity's own, and UpdatePriority
 * weighs the gap found since then. DoSmoothing turns the gap into a velocity.
 */
#include "vu/VuSlave.h"

#include <cmath>
#include <cstdio>

#include "app/LogFile.h"
#include "vu/VuDeadReckoning.h"
#include "vu/VuEntity.h"
#include "vu/VuLibraryState.h"
#include "vu/VuMaster.h"

namespace {

constexpr float kSmallestDivisor = 1e-6f;

}  // namespace

VuSlave::VuSlave(VuEntity* entity) : VuDeadReckon(entity) { TakeTrueStateFromEntity(); }

void VuSlave::TakeTrueStateFromEntity() {
  truexdelta_ = entity_->XDelta();
  trueydelta_ = entity_->YDelta();
  truezdelta_ = entity_->ZDelta();
  truex_ = static_cast<float>(entity_->XPos());
  truey_ = static_cast<float>(entity_->YPos());
  truez_ = static_cast<float>(entity_->ZPos());
  trueyaw_ = entity_->Yaw();
  truepitch_ = entity_->Pitch();
  trueroll_ = entity_->Roll();
}

void VuSlave::Reset(VU_TIME time) {
  TakeTrueStateFromEntity();
  lastSmoothTime_ = time;
  lastRemoteTime_ = time;
  VuDeadReckon::Reset(time);
}

void VuSlave::SetTruePosition(double x, double y, double z) {
  truex_ = x;
  truey_ = y;
  truez_ = z > 0.0 ? 0.0 : z;
}

float VuSlave::UpdatePriority() {
  // Drift is the sum of the three axis gaps, not a straight-line distance. With 500 ms since the
  // last service, 20 ft of drift and a camera 1000 ft away, the priority is 500 * 20 / 1000 = 10.
  const float nearest = VuNearestCameraDistance(entity_);
  if (nearest == 0.0f) return 0.0f;
  const double drift = std::fabs(truez_ - drz_) + std::fabs(truey_ - dry_) + std::fabs(truex_ - drx_);
  const float divisor = std::fmax(nearest, kSmallestDivisor);
  return static_cast<float>(static_cast<double>(vuxRealTime - lastServedTime_) * drift / divisor);
}

void VuSlave::RecordSentState() {
  queued_ = false;
  drx_ = static_cast<float>(entity_->XPos());
  dry_ = static_cast<float>(entity_->YPos());
  drz_ = static_cast<float>(entity_->ZPos());
  TakeDeltasFromEntity();
  SnapDeltas();
  TakeOrientationFromEntity();
}

int VuSlave::SendPositionUpdate(VuTargetEntity* target) { return VuSendPositionUpdate(entity_, target, false); }

int VuSlave::SendDoublePositionUpdate(VuTargetEntity* target) { return VuSendPositionUpdate(entity_, target, true); }

bool VuSlave::DoSmoothing(VU_TIME period, VU_TIME time) {
  // A zero period must leave before the division below; lastSmoothTime_ then keeps its old value.
  if (period == 0) {
    drxdelta_ = truexdelta_;
    drydelta_ = trueydelta_;
    drzdelta_ = truezdelta_;
    SnapDeltas();
    return false;
  }
  const double rate = 1000.0 / static_cast<double>(period);
  if (VuLocalIsClient()) {
    // The gap is spread over the period on top of the true velocity. With period 500 the rate is
    // 2, so a 10 ft gap at a true 30 ft/s gives 50 ft/s: in half a second the copy covers 25 ft,
    // the true state 15, and the gap is closed.
    drxdelta_ = static_cast<float>((truex_ - drx_) * rate + truexdelta_);
    drydelta_ = static_cast<float>((truey_ - dry_) * rate + trueydelta_);
    drzdelta_ = static_cast<float>((truez_ - drz_) * rate + truezdelta_);
    SnapDeltas();
    LogPrint(LogCat::vu, LogLevel::trace,
             "In DoSmoothing, for the client, we calculate the deltas to be, drxdelta: %f drydelta: %f drzdelta: %f",
             drxdelta_, drydelta_, drzdelta_);
  }
  // Also reached when this machine is not a client: the velocity stays as it was, yet the time is
  // stamped and the result is true.
  lastSmoothTime_ = time;
  return true;
}

void VuSlave::DebugString(char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  std::snprintf(buffer, size, "id 0x%x, dr(%.0f,%.0f,%.0f), drd(%.2f,%.2f,%.2f)\ntdr(%.0f,%.0f,%.0f), tdrd(%.2f,%.2f,%.2f)\n",
                entity_->Id().num, drx_, dry_, drz_, drxdelta_, drydelta_, drzdelta_, truex_, truey_, truez_,
                truexdelta_, trueydelta_, truezdelta_);
}
