// The delay slave: received position updates, smoothing and the relaying on the host.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "platform/Time.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuDeadReckoning.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/drivers/VuDriverSettings.h"
#include "vu/drivers/VuMaster.h"
#include "vu/drivers/VuSlave.h"

namespace {

// At most 80 ft/s (squared) counts as slow: such movers are taken accurately.
constexpr float kSlowSpeedSquared = 6400.0f;
constexpr float kYawSnap = 0.52359873f;    // 30 degrees
constexpr float kPitchSnap = 0.52359873f;  // 30 degrees
constexpr float kRollSnap = 0.78539807f;   // 45 degrees
// Angles are closed within 250 ms: four times the difference per second.
constexpr float kAngleRate = 4.0f;
// Milliseconds, the inverse of kAngleRate: a rate of four times the difference covers it in a
// quarter of a second. Change the two together, since Exec stops the turn on this time and not on
// the angle reached.
constexpr VU_TIME kAngleBlend = 250;
constexpr float kMaxAge = 4.0f;
constexpr float kLargeWarp = 30000.0f;
constexpr float kMaxAccurateStep = 2.0f;
constexpr VU_TIME kDefaultSmoothTime = 2000;

bool Trace() { return TheLogFile.Passes(LogCat::vu, LogLevel::trace); }

VU_TIME SmoothTime() { return vuxDriverSettings != nullptr ? vuxDriverSettings->smoothTime_ : kDefaultSmoothTime; }

// Whether `later` has reached `earlier` + span on the wrapping clock.
bool Reached(VU_TIME later, VU_TIME earlier, VU_TIME span) {
  // The sum may wrap, and the signed difference still orders the two times. With earlier
  // 4294967000 and span 2000 the target is 1704: at later 1000 the difference is -704, so not
  // reached; at 1704 it is 0, so reached.
  return static_cast<int32_t>(later - (earlier + span)) >= 0;
}

}  // namespace

VuDelaySlave::VuDelaySlave(VuEntity* entity) : VuSlave(entity) {}

// VuSlave::Reset sets lastRemoteTime_ to the given time, so updates stamped at or before it are
// dropped by Apply. When the time is not 0, the next update is no longer treated as the first one.
void VuDelaySlave::Reset(VU_TIME time) {
  accel_ = VuVelocityOf(entity_);
  VuSlave::Reset(time);
}

// Brings both event types to one form, so that single and double precision updates take the same
// path through Apply.
template <class XY>
VuDelaySlave::Update VuDelaySlave::UpdateOf(const VuPositionUpdate<XY>& event) {
  return Update{VuVec3d{event.X(), event.Y(), event.Z()}, VuVec3f{event.Dx(), event.Dy(), event.Dz()},
                VuAngles{event.Yaw(), event.Pitch(), event.Roll()}, event.EventTime(), event.Sender()};
}

int VuDelaySlave::HandlePositionUpdate(VuPositionUpdateEvent* event) {
  return event != nullptr ? Apply(UpdateOf(*event)) : 0;
}

int VuDelaySlave::HandleDoublePositionUpdate(VuDoublePositionUpdateEvent* event) {
  return event != nullptr ? Apply(UpdateOf(*event)) : 0;
}

// Answers -1 when there is no database or the entity's owner is not in it, and 1 when the update
// was consumed, even if it was too old to use. The handlers above answer 0 for a null event. The
// speed then picks the mode, which Exec follows until the next update.
int VuDelaySlave::Apply(const Update& update) {
  if (vuDatabase == nullptr || vuDatabase->Find(entity_->OwnerId()) == nullptr) return -1;
  // An old or repeated update is consumed without effect.
  if (update.time <= lastRemoteTime_) return 1;

  const VU_TIME now = platform::GetTickCount();
  // The gap between receipts is measured on the local tick clock. For the first receipt, or two
  // within one tick, the former value stays, so it does not become 0 here.
  if (lastReceiptTick_ != 0 && lastReceiptTick_ != now) {
    updateFrequencyTime_ = now - lastReceiptTick_;
    LogPrint(LogCat::vu, LogLevel::trace, "updateFrequencyTime_ being set to %d", static_cast<int>(updateFrequencyTime_));
  }
  // Stays 0 for the first update. ApplySlow and ApplyFast take 0 as having no earlier update to
  // derive an acceleration or a turn from.
  VU_TIME remoteInterval = 0;
  if (lastRemoteTime_ != 0 && lastRemoteTime_ != update.time) {
    remoteInterval = update.time - lastRemoteTime_;
    LogPrint(LogCat::vu, LogLevel::trace, "remoteUpdateFrequencyTime being set to %d", static_cast<int>(remoteInterval));
  }
  lastReceiptTick_ = now;

  VuGameEntity* game = VuLocalGame();
  // The flag is false just when the sender owns the local game; without a local game it is true.
  entity_->SetLastPositionUpdateTime(vuxRealTime, !(game != nullptr && update.sender == game->OwnerId()));
  const VuVec3d& p = update.position;
  const VuVec3f& v = update.velocity;
  if (Trace()) {
    LogPrint(LogCat::vu, LogLevel::trace,
             "Position update at %d game time on entity %d at %d remote time with x: %f y: %f z: %f dx: %f dy: %f dz: "
             "%f timedifference: %d localandremotetimedifference: %d",
             static_cast<int>(vuxGameTime.load()), static_cast<int>(entity_->Id().num), static_cast<int>(update.time),
             p.x, p.y, p.z, v.x, v.y, v.z, static_cast<int>(update.time - lastRemoteTime_),
             static_cast<int>(update.time - vuxGameTime.load()));
  }

  // Compared squared, which needs no root. The limit itself counts as slow: (48, 64, 0) gives 2304
  // + 4096 = 6400.
  if (v.x * v.x + v.y * v.y + v.z * v.z <= kSlowSpeedSquared) {
    ApplySlow(update, remoteInterval);
  } else {
    ApplyFast(update, remoteInterval);
  }
  // Has to follow the apply step, which fills trueAngles_ from this update. The velocity is the
  // reported one, not the steered one that a fast update may give the entity.
  entity_->SetReceivedState(trueAngles_.yaw, trueAngles_.pitch, trueAngles_.roll, v.x, v.y, v.z);
  return 1;
}

// Sets the true state for ExecAccurate to continue from, with the acceleration and latency worked
// out from the two intervals, and puts it into the entity at once.
void VuDelaySlave::ApplySlow(const Update& update, VU_TIME remoteInterval) {
  accurate_ = true;
  const VuVec3f& v = update.velocity;
  if (remoteInterval != 0) {
    const float seconds = static_cast<float>(remoteInterval) * kVuSecondsPerMs;
    // drDelta_ still holds the velocity from before this update, so this has to come before it is
    // overwritten below. A change from 40 to 60 ft/s over 500 ms gives 20 / 0.5 = 40 ft/s squared.
    accel_ = (v - drDelta_) / seconds;
    LogPrint(LogCat::vu, LogLevel::trace,
             "Acceleration values calculated to be ddrxdelta_: %f ddrydelta_: %f ddrzdelta_: %f", accel_.x, accel_.y,
             accel_.z);
    CloseTurns(update.orientation);
  }
  drDelta_ = VuSnapDeltas(v);
  // Keeps the position as reported, while true_ may be shifted by the lag below. ExecAccurate
  // falls back to this one when a step is too long.
  dr_ = update.position;
  trueDelta_ = drDelta_;

  true_ = update.position;
  if (remoteInterval != 0 && updateFrequencyTime_ != 0) {
    // The update is as late as the gap between its receipts exceeds the gap between its sendings.
    const int32_t lag = static_cast<int32_t>(remoteInterval - updateFrequencyTime_);
    // The lag is negative for a late update, so subtracting it moves the position forward. Sent
    // 1000 ms apart but received 1200 ms apart gives -200 ms; at 50 ft/s the true position goes 10
    // ft ahead of the reported one.
    const double lagSeconds = static_cast<double>(lag) * kVuSecondsPerMs;
    LogPrint(LogCat::vu, LogLevel::trace, "timeDifference is %d with the float being %f", static_cast<int>(lag),
             lagSeconds);
    if (lag != 0 && v.x + v.y + v.z != 0.0f) true_ = update.position - VuWiden(v) * lagSeconds;
  }

  // Must come before lastRemoteTime_ is set, because a value of 0 there is how it recognizes the
  // first update.
  TakeTrueAngles(update);
  lastRemoteTime_ = update.time;
  // Starts the 250 ms angle blend that Exec ends.
  lastSmoothTime_ = vuxGameTime;

  LogPrint(LogCat::vu, LogLevel::trace, "About to set position in Handle x: %f y: %f z: %f", true_.x, true_.y, true_.z);
  VuSetPosition(entity_, true_);
  lastUpdateTime_ = vuxGameTime;
  LogPrint(LogCat::vu, LogLevel::trace, "About to set delta in Handle xdelta: %f ydelta: %f zdelta: %f", trueDelta_.x,
           trueDelta_.y, trueDelta_.z);
  VuSetVelocity(entity_, trueDelta_);
  entity_->SetUpdateTime(vuxGameTime);
}

// Sets the rates that ExecAccurate then applies. A yaw difference of 0.1 rad gives 0.4 rad/s,
// which covers 0.1 rad in 250 ms. Roll may differ by 45 degrees before it snaps, yaw and pitch by
// 30.
void VuDelaySlave::CloseTurns(VuAngles target) {
  // A small turn is closed within 250 ms; a large one is taken at once.
  auto close = [](float to, float& angle, float& rate, float snap) {
    const float step = to - angle;
    if (std::fabs(step) > snap) {
      angle = to;
      rate = 0.0f;
    } else {
      rate = VuWrapDifference(step) * kAngleRate;
    }
  };
  close(target.yaw, drAngles_.yaw, drRates_.yaw, kYawSnap);
  close(target.pitch, drAngles_.pitch, drRates_.pitch, kPitchSnap);
  close(target.roll, drAngles_.roll, drRates_.roll, kRollSnap);
}

// Works out where the sender should be by now, lets one of three methods set the true state, and
// then has DoSmoothing derive the client's steering from it.
void VuDelaySlave::ApplyFast(const Update& update, VU_TIME remoteInterval) {
  accurate_ = false;
  const double sentAt = static_cast<double>(update.time) + vuDelaySlaveTimeOffset;
  // Both times are widened to double before subtracting, so an update stamped ahead of the local
  // clock gives a negative age instead of a huge unsigned one. With no offset, an update of time
  // 10000 handled at 10300 is 0.3 s old, and at 500 ft/s it is carried on by 150 ft.
  const float age = std::clamp(static_cast<float>((static_cast<double>(vuxGameTime.load()) - sentAt) * kVuSecondsPerMs),
                               -kMaxAge, kMaxAge);
  // Measured to the reported position, not the extrapolated one, and by the largest axis instead
  // of the straight distance. Being 20000 ft off in x and 25000 ft in y gives 25000, still a small
  // warp.
  const VuVec3f apart = VuNarrow(true_) - VuNarrow(update.position);
  const float xdist = std::fabs(apart.x);
  const float ydist = std::fabs(apart.y);
  const float zdist = std::fabs(apart.z);
  const float dist = std::max({xdist, ydist, zdist});
  LogPrint(LogCat::vu, LogLevel::trace, "dt: %f xdist: %f ydist: %f zdist: %f dist: %f", age, xdist, ydist, zdist, dist);

  // Where the update's sender is now, by the update's age.
  const VuVec3d extrapolated = update.position + VuWiden(update.velocity) * static_cast<double>(age);
  const bool client = VuLocalIsClient();
  if (client) {
    ApplyOnClient(update, extrapolated);
  } else if (dist < kLargeWarp) {
    ApplySmallWarp(update, extrapolated);
  } else {
    ApplyLargeWarp(update, extrapolated);
  }

  // The difference is wrapped, so the turn goes the short way round. Unlike CloseTurns, there is
  // no snap for large angles.
  if (remoteInterval != 0) drRates_ = VuWrapDifference(update.orientation - drAngles_) * kAngleRate;
  TakeTrueAngles(update);
  // DoSmoothing stamps the time again when it has a period to smooth over. With a period of 0 this
  // 0 remains, and Exec then takes the turn and the correction as finished.
  lastSmoothTime_ = 0;
  lastRemoteTime_ = update.time;
  // Needs true_ and trueDelta_ from the step above, and on a client must run before drDelta_ goes
  // into the entity below.
  DoSmoothing(SmoothTime(), vuxGameTime);

  if (client) {
    LogPrint(LogCat::vu, LogLevel::trace,
             "About to set delta in Handle with CLIENT code to drxdelta: %f drydelta: %f drzdelta: %f", drDelta_.x,
             drDelta_.y, drDelta_.z);
    VuSetVelocity(entity_, drDelta_);
  } else {
    LogPrint(LogCat::vu, LogLevel::trace,
             "About to set delta in Handle with SERVER code to truexdelta: %f trueydelta: %f truezdelta: %f",
             trueDelta_.x, trueDelta_.y, trueDelta_.z);
    VuSetVelocity(entity_, trueDelta_);
  }
  VuSetRates(entity_, drRates_);
}

// Leaves drDelta_ alone: DoSmoothing computes it afterwards from the gap between this true state
// and dr_.
void VuDelaySlave::ApplyOnClient(const Update& update, VuVec3d extrapolated) {
  trueDelta_ = update.velocity;
  true_ = extrapolated;
  LogPrint(LogCat::vu, LogLevel::trace,
           "Using the Client Code, truex: %f truey: %f truez: %f truexdelta: %f trueydelta: %f truezdelta: %f", true_.x,
           true_.y, true_.z, trueDelta_.x, trueDelta_.y, trueDelta_.z);
}

void VuDelaySlave::ApplySmallWarp(const Update& update, VuVec3d extrapolated) {
  // The true state stays where it is and is steered there over the smoothing time.
  const double rate = 1000.0 / static_cast<double>(std::max<VU_TIME>(SmoothTime(), 1));
  trueDelta_ = VuNarrow((extrapolated - true_) * rate + VuWiden(update.velocity));
  drDelta_ = VuSnapDeltas(update.velocity);
  LogPrint(LogCat::vu, LogLevel::trace,
           "Using the Server code with SMALL warps, truexdelta: %f trueydelta: %f truezdelta: %f drxdelta: %f "
           "drydelta: %f drzdelta: %f",
           trueDelta_.x, trueDelta_.y, trueDelta_.z, drDelta_.x, drDelta_.y, drDelta_.z);
}

// The gap is closed by the jump, so both velocities are the reported one and no correction is left
// for ExecSmoothing to remove.
void VuDelaySlave::ApplyLargeWarp(const Update& update, VuVec3d extrapolated) {
  trueDelta_ = update.velocity;
  true_ = extrapolated;
  drDelta_ = VuSnapDeltas(update.velocity);
  LogPrint(LogCat::vu, LogLevel::trace,
           "Using the Server code with LARGE warps, truexdelta: %f trueydelta: %f truezdelta: %f truex: %f truey: %f "
           "truez: %f drxdelta: %f drydelta: %f drzdelta: %f",
           trueDelta_.x, trueDelta_.y, trueDelta_.z, true_.x, true_.y, true_.z, drDelta_.x, drDelta_.y, drDelta_.z);
}

void VuDelaySlave::TakeTrueAngles(const Update& update) {
  trueAngles_ = update.orientation;
  if (lastRemoteTime_ == 0) {
    // The first update: nothing to turn from.
    drAngles_ = update.orientation;
    drRates_ = VuAngles{};
  }
}

void VuDelaySlave::Exec(VU_TIME timestamp) {
  // The signed step decides the accurate mode's snap (past 2 s, or backwards); the movement uses it
  // never below 0.
  const float rawDt = static_cast<float>(static_cast<int32_t>(timestamp - lastUpdateTime_)) * kVuSecondsPerMs;
  const float dt = VuStepSeconds(timestamp, lastUpdateTime_);
  if (Trace()) {
    LogPrint(LogCat::vu, LogLevel::trace,
             "VuDelaySlave::Exec at %d ticks for entity %d, with timestamp %d and lastUpdateTime of %d and "
             "lastSmoothTime_ of %d",
             static_cast<int>(platform::GetTickCount()), static_cast<int>(entity_->Id().num),
             static_cast<int>(timestamp), static_cast<int>(lastUpdateTime_), static_cast<int>(lastSmoothTime_));
  }
  // Taking the true angles exactly removes what uneven steps left over or overshot. It is done
  // before the movement, so the zero rates hold the angles there.
  if (static_cast<int32_t>(timestamp - (lastSmoothTime_ + kAngleBlend)) > 0) {
    // The angle blend is over.
    drRates_ = VuAngles{};
    drAngles_ = trueAngles_;
  }
  if (accurate_) {
    ExecAccurate(dt, rawDt);
  } else {
    ExecSmoothing(timestamp, dt);
  }
  VuSetOrientation(entity_, drAngles_);
  lastUpdateTime_ = timestamp;
  entity_->SetUpdateTime(timestamp);
  // Comes last, so that the drift is judged on the state just moved.
  RelayIfNeeded();
}

// The host moves and shows the true state, a client the dead-reckoned one. In both, the velocity
// being followed contains a correction that must be dropped once the smoothing time has passed, or
// the entity would run past its target.
void VuDelaySlave::ExecSmoothing(VU_TIME timestamp, float dt) {
  const bool correctionOver = Reached(timestamp, lastSmoothTime_, SmoothTime());
  if (VuLocalIsHost()) {
    if (correctionOver) trueDelta_ = drDelta_;
    true_ += VuWiden(trueDelta_) * static_cast<double>(dt);
    drAngles_ = VuStepAngles(drAngles_, drRates_, dt);
    LogPrint(LogCat::vu, LogLevel::trace, "Using the SERVER smooth code, about to set position x: %f y: %f z: %f with dt: %f",
             true_.x, true_.y, true_.z, dt);
    VuSetPosition(entity_, true_);
    return;
  }
  // The steering has had its time, so the copy goes on with the reported velocity.
  if (correctionOver) drDelta_ = trueDelta_;
  ExecDR(timestamp);
  // Until an update has come there is no received orientation to turn.
  if (lastRemoteTime_ != 0) {
    VuSetReceivedOrientation(entity_, VuStepAngles(VuReceivedOrientationOf(entity_), drRates_, dt));
  }
  LogPrint(LogCat::vu, LogLevel::trace,
           "Using the CLIENT smooth code, about to set position x: %f y: %f z: %f with dt: %f and true values of x: %f "
           "y: %f z: %f",
           dr_.x, dr_.y, dr_.z, dt, true_.x, true_.y, true_.z);
  VuSetPosition(entity_, dr_);
}

void VuDelaySlave::ExecAccurate(float dt, float rawDt) {
  // rawDt is tested because dt is never below 0 and would hide a step backwards.
  if (rawDt > kMaxAccurateStep || rawDt < 0.0f) {
    // Too long (or backwards) to extrapolate: the true state takes the dead-reckoned one.
    trueDelta_ = drDelta_;
    true_ = dr_;
  } else {
    const double t = dt;
    auto advance = [t](double& position, float velocity, float acceleration) {
      // An axis with no velocity stays put even if it has an acceleration. Otherwise 60 ft/s and
      // 40 ft/s squared over 0.1 s add 6 + 0.2 = 6.2 ft. The velocity itself is not changed by the
      // step.
      if (velocity != 0.0f) position += velocity * t + 0.5 * acceleration * t * t;
    };
    advance(true_.x, trueDelta_.x, accel_.x);
    advance(true_.y, trueDelta_.y, accel_.y);
    advance(true_.z, trueDelta_.z, accel_.z);
    drAngles_ = VuStepAngles(drAngles_, drRates_, dt);
    VuSetReceivedOrientation(entity_, VuStepAngles(VuReceivedOrientationOf(entity_), drRates_, dt));
  }
  LogPrint(LogCat::vu, LogLevel::trace, "About to set position using accurate method x: %f y: %f z: %f with dt: %f",
           true_.x, true_.y, true_.z, dt);
  VuSetPosition(entity_, true_);
  LogPrint(LogCat::vu, LogLevel::trace, "About to set delta using accurate method xdelta: %f ydelta: %f zdelta: %f",
           trueDelta_.x, trueDelta_.y, trueDelta_.z);
  VuSetVelocity(entity_, trueDelta_);
}

// Leaves early for entities that are not to be sent, without a connected group, off the host, or
// when there is no second session to relay to.
void VuDelaySlave::RelayIfNeeded() {
  if (entity_->IsPrivate() || entity_->IsMarked()) return;
  if (vuGlobalGroup == nullptr || !vuGlobalGroup->Connected()) return;
  if (entity_->EntityType()->positionUpdateScale <= 0.0f || !VuLocalIsHost()) return;
  if (VuLocalGame()->SessionCount() <= 1) return;
  const bool need = SlaveShouldSendPositionUpdate();
  // queued_ keeps the entity from being appended again on each Exec while it waits;
  // RecordSentState clears it.
  if (need && !queued_) {
    queued_ = true;
    VuQueueForPositionUpdate(entity_);
  }
  if (g_nNetGFX != 0) entity_->SetUpdateCounters(need ? 1 : 0, queued_ ? 1 : 0);
}

// Below the minimum age the answer is no whatever the drift, and from 5001 ms it is yes without
// looking at drift or cameras. Between them both the tolerances and the camera check must agree;
// the camera check runs only after a tolerance is reached.
bool VuDelaySlave::SlaveShouldSendPositionUpdate() {
  const VU_TIME minimum = VuxCommsModeFlag() ? 50 : 100;
  const VU_TIME age = vuxRealTime - lastServedTime_;
  if (age < minimum) return false;
  if (age >= 5001) return true;
  if (vuxDriverSettings == nullptr) return false;
  const VuVec3f positionDrift = VuNarrow(true_ - dr_);
  const VuAngles angleDrift = trueAngles_ - drAngles_;
  return vuxDriverSettings->Exceeded(scale_, positionDrift, angleDrift) && VuCameraCheck(this, entity_);
}
