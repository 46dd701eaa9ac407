/*
 * Keeps the true state of a remote entity beside its dead-reckoned copy and steers the copy
 * towards it. Both start from the entity; DoSmoothing sets the steering velocity and stamps the
 * time from which derived drivers count the correction.
 */
#include "vu/drivers/VuSlave.h"

#include <cmath>
#include <cstdio>

#include "app/log/LogFile.h"
#include "vu/core/VuCameraSpots.h"
#include "vu/core/VuDeadReckoning.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/drivers/VuMaster.h"

namespace {

constexpr float kSmallestDivisor = 1e-6f;

}  // namespace

VuSlave::VuSlave(VuEntity* entity) : VuDeadReckon(entity) { TakeTrueStateFromEntity(); }

void VuSlave::TakeTrueStateFromEntity() {
  trueDelta_ = VuVelocityOf(entity_);
  true_ = VuRounded(VuPositionOf(entity_));
  trueAngles_ = VuOrientationOf(entity_);
}

void VuSlave::Reset(VU_TIME time) {
  TakeTrueStateFromEntity();
  lastSmoothTime_ = time;
  lastRemoteTime_ = time;
  VuDeadReckon::Reset(time);
}

void VuSlave::SetTruePosition(double x, double y, double z) { true_ = {x, y, z > 0.0 ? 0.0 : z}; }

// Unlike VuMaster, drift is taken between true_ and dr_, and the scale plays no part.
float VuSlave::UpdatePriority(const VuCameraSpots& cameras) {
  const float nearest = cameras.Nearest(entity_);
  if (nearest == 0.0f) return 0.0f;
  const VuVec3d away = true_ - dr_;
  const double drift = std::fabs(away.z) + std::fabs(away.y) + std::fabs(away.x);
  const float divisor = std::fmax(nearest, kSmallestDivisor);
  return static_cast<float>(static_cast<double>(vuxRealTime - lastServedTime_) * drift / divisor);
}

// drRates_ is left alone, since it holds the turn still being closed.
void VuSlave::RecordSentState() {
  queued_ = false;
  dr_ = VuRounded(VuPositionOf(entity_));
  drDelta_ = VuSnapDeltas(VuVelocityOf(entity_));
  drAngles_ = VuOrientationOf(entity_);
}

bool VuSlave::DoSmoothing(VU_TIME period, VU_TIME time) {
  if (period == 0) {
    drDelta_ = VuSnapDeltas(trueDelta_);
    return false;
  }
  // On a client, a copy 400 ft behind a true velocity of 300 ft/s with a period of 2000 ms gets
  // 400 * 0.5 + 300 = 500 ft/s, so they meet after 2 s. Elsewhere drDelta_ stays as the caller set
  // it.
  const double rate = 1000.0 / static_cast<double>(period);
  if (VuLocalIsClient()) {
    drDelta_ = VuSnapDeltas(VuNarrow((true_ - dr_) * rate + VuWiden(trueDelta_)));
    LogPrint(LogCat::vu, LogLevel::trace,
             "In DoSmoothing, for the client, we calculate the deltas to be, drxdelta: %f drydelta: %f drzdelta: %f",
             drDelta_.x, drDelta_.y, drDelta_.z);
  }
  lastSmoothTime_ = time;
  return true;
}

void VuSlave::DebugString(char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  std::snprintf(buffer, size, "id 0x%x, dr(%.0f,%.0f,%.0f), drd(%.2f,%.2f,%.2f)\ntdr(%.0f,%.0f,%.0f), tdrd(%.2f,%.2f,%.2f)\n",
                entity_->Id().Key(), dr_.x, dr_.y, dr_.z, drDelta_.x, drDelta_.y, drDelta_.z, true_.x, true_.y, true_.z,
                trueDelta_.x, trueDelta_.y, trueDelta_.z);
}
