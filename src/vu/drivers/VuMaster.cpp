/*
 * Runs the local model of an entity, advances the dead-reckoned copy beside it and queues the
 * entity when the two differ too much. Exec leads through QueueIfNeeded to the shared rough queue;
 * UpdatePriority ranks an entity by its waiting time and drift. RecordSentState then restarts the
 * copy from the entity's state and lets it be queued again.
 */
#include "vu/drivers/VuMaster.h"

#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "platform/Time.h"
#include "vu/core/VuCameraSpots.h"
#include "vu/core/VuDeadReckoning.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuLinkedList.h"
#include "vu/drivers/VuDriverSettings.h"

namespace {

constexpr VU_TIME kMinUpdateAge = 100;
constexpr VU_TIME kMaxUpdateAge = 5000;

// The priorities sort a queue: a divisor of 0 must give a finite number, not infinity or NaN.
constexpr float kSmallestDivisor = 1e-6f;

}  // namespace

void VuQueueForPositionUpdate(VuEntity* entity) {
  if (vuxDriverSettings != nullptr) vuxDriverSettings->RoughUpdateQueue()->LooseInsert(entity);
}

VuMaster::VuMaster(VuEntity* entity) : VuDeadReckon(entity) {}

void VuMaster::Exec(VU_TIME timestamp) {
  // A repeated or earlier time does nothing; the signed difference keeps this right when the clock
  // wraps.
  if (static_cast<int32_t>(lastUpdateTime_ - timestamp) >= 0) return;
  if (TheLogFile.Passes(LogCat::vu, LogLevel::trace)) {
    LogPrint(LogCat::vu, LogLevel::trace, "VuMaster::Exec at %d ticks with timestamp %d for entity %d",
             static_cast<int>(platform::GetTickCount()), static_cast<int>(timestamp),
             static_cast<int>(entity_->Id().num));
  }
  const bool moved = ExecModel(timestamp);
  ExecDR(timestamp);
  if (!moved) {
    PutIntoEntity(lastUpdateTime_);
    return;
  }
  if (entity_->IsPrivate() || vuGlobalGroup == nullptr || !vuGlobalGroup->Connected()) return;
  if (entity_->EntityType()->positionUpdateScale <= 0.0f) return;
  VuGameEntity* game = VuLocalGame();
  // A derived driver that reports another type is not queued here.
  if (game == nullptr || game->SessionCount() < 2 || Type() != VU_MASTER_DRIVER) return;
  QueueIfNeeded();
}

void VuMaster::QueueIfNeeded() {
  const bool need = ShouldSendPositionUpdate();
  if (need && !queued_) {
    queued_ = true;
    VuQueueForPositionUpdate(entity_);
  }
  if (g_nNetGFX != 0) entity_->SetUpdateCounters(need ? 1 : 0, queued_ ? 1 : 0);
}

// Age decides alone outside 100 to 5000 ms; within it, drift and cameras must both agree.
bool VuMaster::ShouldSendPositionUpdate() {
  const VU_TIME age = vuxRealTime - lastUpdateSentTime_;
  if (age < kMinUpdateAge) return false;
  if (age > kMaxUpdateAge) return true;
  if (vuxDriverSettings == nullptr) return false;
  const VuVec3f positionDrift = VuNarrow(VuPositionOf(entity_)) - VuNarrow(dr_);
  const VuAngles angleDrift = VuOrientationOf(entity_) - drAngles_;
  return vuxDriverSettings->Exceeded(scale_, positionDrift, angleDrift) && VuCameraCheck(this, entity_);
}

float VuMaster::UpdatePriority(const VuCameraSpots& cameras) {
  const float nearest = cameras.Nearest(entity_);
  if (nearest == 0.0f) return 0.0f;
  const VuVec3d away = VuRounded(VuPositionOf(entity_)) - dr_;
  const double drift = std::fabs(away.x) + std::fabs(away.y) + std::fabs(away.z);
  const float divisor = std::fmax(scale_ * nearest, kSmallestDivisor);
  // Waiting 500 ms with a drift of 20, scale 1 and nearest 1000 gives 500 * 20 / 1000 = 10, so
  // long waits, large drifts and near cameras rank higher.
  return static_cast<float>(static_cast<double>(vuxRealTime - lastServedTime_) * drift / divisor);
}

void VuMaster::RecordSentState() {
  queued_ = false;
  dr_ = VuPositionOf(entity_);
  drDelta_ = VuSnapDeltas(VuVelocityOf(entity_));
  drAngles_ = VuOrientationOf(entity_);
  drRates_ = VuRatesOf(entity_);
}

