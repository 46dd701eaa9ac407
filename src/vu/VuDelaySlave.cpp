// The delay slave: received position updates, smoothing and the relaying on the host.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/LogFile.h"
#include "platform/Time.h"
#include "vu/VuDatabase.h"
#include "vu/VuDeadReckoning.h"
#include "vu/VuDriverSettings.h"
#include "vu/VuEntity.h"
#include "vu/VuEvents.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuLibraryState.h"
#include "vu/VuMaster.h"
#include "vu/VuSlave.h"
#include "vu/VuxHooks.h"


namespace {

// At most 80 ft/s (squared) counts as slow: such movers are taken accurately.
constexpr float kSlowSpeedSquared = 6400.0f;
// In ApplySlow a larger angle difference than these three limits is jumped at once instead of
// being turned through.
constexpr float kYawSnap = 0.52359873f;    // 30 degrees
constexpr float kPitchSnap = 0.52359873f;  // 30 degrees
constexpr float kRollSnap = 0.78539807f;   // 45 degrees
// Angles are closed within 250 ms: four times the difference per second.
constexpr float kAngleRate = 4.0f;
constexpr VU_TIME kAngleBlend = 250;
// Seconds, either way: bounds how far ApplyFast carries a received position forwards or backwards
// along its velocity.
constexpr float kMaxAge = 4.0f;
// Largest-axis distance from which the host jumps to the received state instead of steering
// towards it.
constexpr float kLargeWarp = 30000.0f;
// Seconds, the same span as kVuMaxStepMs, so a step that ExecAccurate does extrapolate has not
// been shortened by the clamp.
constexpr float kMaxAccurateStep = 2.0f;
// Stands in for the configured smoothing time while vuxDriverSettings is null.
constexpr VU_TIME kDefaultSmoothTime = 2000;

bool Trace() { return TheLogFile.Passes(LogCat::vu, LogLevel::trace); }

VU_TIME SmoothTime() { return vuxDriverSettings != nullptr ? vuxDriverSettings->smoothTime_ : kDefaultSmoothTime; }

// Whether `later` has reached `earlier` + span on the wrapping clock.
bool Reached(VU_TIME later, VU_TIME earlier, VU_TIME span) {
  // The signed difference keeps the test right across a wrap: from 0xFFFFFF00 a span of 2000 ends
  // at 1744, and a later time of 1800 gives 56, so it is reached. Landing exactly on the end
  // counts too.
  return static_cast<int32_t>(later - (earlier + span)) >= 0;
}

}  // namespace

VuDelaySlave::VuDelaySlave(VuEntity* entity) : VuSlave(entity) {}

void VuDelaySlave::Reset(VU_TIME time) {
  ddrxdelta_ = entity_->XDelta();
  ddrydelta_ = entity_->YDelta();
  ddrzdelta_ = entity_->ZDelta();
  VuSlave::Reset(time);
}

// Both event kinds are reduced to the same Update and share Apply, so they follow one set of
// rules. A null event returns 0; otherwise the result is Apply's: -1 if the owner is not in the
// database, 1 if the update was consumed.
int VuDelaySlave::HandlePositionUpdate(VuPositionUpdateEvent* event) {
  if (event == nullptr) return 0;
  return Apply(Update{event->X(), event->Y(), event->Z(), event->Dx(), event->Dy(), event->Dz(), event->Yaw(),
                      event->Pitch(), event->Roll(), event->EventTime(), event->Sender()});
}

int VuDelaySlave::HandleDoublePositionUpdate(VuDoublePositionUpdateEvent* event) {
  if (event == nullptr) return 0;
  return Apply(Update{event->X(), event->Y(), event->Z(), event->Dx(), event->Dy(), event->Dz(), event->Yaw(),
                      event->Pitch(), event->Roll(), event->EventTime(), event->Sender()});
}

// Measures the update's timing, then lets its speed choose the path: ApplySlow places the entity
// at once and turns on the accurate mode, ApplyFast prepares a correction that Exec plays out.
// Both record update.time in lastRemoteTime_, where 0 stands for no update so far. An unknown
// owner is turned away before any state changes.
int VuDelaySlave::Apply(const Update& update) {
  if (vuDatabase == nullptr || vuDatabase->Find(entity_->OwnerId()) == nullptr) return -1;
  // An old or repeated update is consumed without effect.
  if (update.time <= lastRemoteTime_) return 1;

  const VU_TIME now = platform::GetTickCount();
  // The local gap between arrivals. Two updates within one tick keep the previous gap, so it does
  // not become zero.
  if (lastReceiptTick_ != 0 && lastReceiptTick_ != now) {
    updateFrequencyTime_ = now - lastReceiptTick_;
    LogPrint(LogCat::vu, LogLevel::trace, "updateFrequencyTime_ being set to %d", static_cast<int>(updateFrequencyTime_));
  }
  // The gap on the sender's clock: updates stamped 5000 and 5200 give 200. It stays 0 for the
  // first update, which tells both paths that there is no earlier state to derive rates from.
  VU_TIME remoteInterval = 0;
  if (lastRemoteTime_ != 0 && lastRemoteTime_ != update.time) {
    remoteInterval = update.time - lastRemoteTime_;
    LogPrint(LogCat::vu, LogLevel::trace, "remoteUpdateFrequencyTime being set to %d", static_cast<int>(remoteInterval));
  }
  // Stored after the gap above has been taken, which needs the previous arrival.
  lastReceiptTick_ = now;

  VuGameEntity* game = VuLocalGame();
  // The flag is true if the update did not come from the local game's owner, and also if there is
  // no local game.
  entity_->SetLastPositionUpdateTime(vuxRealTime, !(game != nullptr && update.sender == game->OwnerId()));
  if (Trace()) {
    LogPrint(LogCat::vu, LogLevel::trace,
             "Position update at %d game time on entity %d at %d remote time with x: %f y: %f z: %f dx: %f dy: %f dz: "
             "%f timedifference: %d localandremotetimedifference: %d",
             static_cast<int>(vuxGameTime.load()), static_cast<int>(entity_->Id().num), static_cast<int>(update.time),
             update.x, update.y, update.z, update.dx, update.dy, update.dz,
             static_cast<int>(update.time - lastRemoteTime_), static_cast<int>(update.time - vuxGameTime.load()));
  }

  // The squares are compared, which saves a root. A velocity of (48, 64, 0) gives 2304 + 4096 =
  // 6400, which is exactly 80 ft/s and still counts as slow.
  const float speedSquared = update.dx * update.dx + update.dy * update.dy + update.dz * update.dz;
  if (speedSquared <= kSlowSpeedSquared) {
    ApplySlow(update, remoteInterval);
  } else {
    ApplyFast(update, remoteInterval);
  }
  // The velocity goes in as it was sent, without the snapping or steering that the paths above
  // apply to their own copies.
  entity_->SetReceivedState(trueyaw_, truepitch_, trueroll_, update.dx, update.dy, update.dz);
  return 1;
}

// For slow movers the received state is taken directly: the dead-reckoned copy gets the sent
// position, the true state gets it corrected for uneven arrival, and the entity is moved
// immediately. Exec then extrapolates with the acceleration worked out here.
void VuDelaySlave::ApplySlow(const Update& update, VU_TIME remoteInterval) {
  accurate_ = true;
  // Guards the divisions below; on a first update the accelerations keep their values.
  if (remoteInterval != 0) {
    const float seconds = static_cast<float>(remoteInterval) * kVuSecondsPerMs;
    // Needs the previous velocity, so it must run before drxdelta_ is overwritten further down.
    // Going from 10 to 20 ft/s over 500 ms gives 20 ft/s per second.
    ddrxdelta_ = (update.dx - drxdelta_) / seconds;
    ddrydelta_ = (update.dy - drydelta_) / seconds;
    ddrzdelta_ = (update.dz - drzdelta_) / seconds;
    LogPrint(LogCat::vu, LogLevel::trace,
             "Acceleration values calculated to be ddrxdelta_: %f ddrydelta_: %f ddrzdelta_: %f", ddrxdelta_,
             ddrydelta_, ddrzdelta_);
    auto close = [](float target, float& angle, float& rate, float snap) {
      const float step = target - angle;
      if (std::fabs(step) > snap) {
        angle = target;
        rate = 0.0f;
      } else {
        // A difference of 0.1 rad gives 0.4 rad/s, which covers it in 250 ms.
        rate = VuWrapDifference(step) * kAngleRate;
      }
    };
    close(update.yaw, dryaw_, dryawrate_, kYawSnap);
    close(update.pitch, drpitch_, drpitchrate_, kPitchSnap);
    close(update.roll, drroll_, drrollrate_, kRollSnap);
  }
  drxdelta_ = update.dx;
  drydelta_ = update.dy;
  drzdelta_ = update.dz;
  // Must come before the true velocity is copied from these fields, so that both share the snapped
  // values: 0.05 ft/s becomes 0 in each.
  SnapDeltas();
  drx_ = update.x;
  dry_ = update.y;
  drz_ = update.z;
  truexdelta_ = drxdelta_;
  trueydelta_ = drydelta_;
  truezdelta_ = drzdelta_;

  truex_ = update.x;
  truey_ = update.y;
  truez_ = update.z;
  if (remoteInterval != 0 && updateFrequencyTime_ != 0) {
    // Compares the sender's gap with the arrival gap. Updates sent 200 ms apart that arrive 250 ms
    // apart give -50, so at 40 ft/s the true position is put 2 ft ahead of the sent one; an early
    // arrival moves it back instead.
    const int32_t lag = static_cast<int32_t>(remoteInterval - updateFrequencyTime_);
    const double lagSeconds = static_cast<double>(lag) * kVuSecondsPerMs;
    LogPrint(LogCat::vu, LogLevel::trace, "timeDifference is %d with the float being %f", static_cast<int>(lag),
             lagSeconds);
    if (lag != 0 && update.dx + update.dy + update.dz != 0.0f) {
      truex_ = update.x - lagSeconds * update.dx;
      truey_ = update.y - lagSeconds * update.dy;
      truez_ = static_cast<double>(update.z) - lagSeconds * update.dz;
    }
  }

  // Read before lastRemoteTime_ is overwritten below. A first update has no earlier angles to turn
  // from, so its angles are taken outright with zero rates.
  const bool first = lastRemoteTime_ == 0;
  trueyaw_ = update.yaw;
  truepitch_ = update.pitch;
  trueroll_ = update.roll;
  if (first) {
    dryaw_ = update.yaw;
    drpitch_ = update.pitch;
    drroll_ = update.roll;
    dryawrate_ = drpitchrate_ = drrollrate_ = 0.0f;
  }
  lastRemoteTime_ = update.time;
  // Starts the 250 ms in which Exec turns the angles at the rates set above.
  lastSmoothTime_ = vuxGameTime;

  LogPrint(LogCat::vu, LogLevel::trace, "About to set position in Handle x: %f y: %f z: %f", truex_, truey_, truez_);
  entity_->SetPosition(truex_, truey_, truez_);
  // The position is valid from now, so the next Exec must not step over the time before this
  // update again.
  lastUpdateTime_ = vuxGameTime;
  LogPrint(LogCat::vu, LogLevel::trace, "About to set delta in Handle xdelta: %f ydelta: %f zdelta: %f", truexdelta_,
           trueydelta_, truezdelta_);
  entity_->SetDelta(truexdelta_, trueydelta_, truezdelta_);
  entity_->SetUpdateTime(vuxGameTime);
}

// For fast movers the sent position is first carried along its velocity to the present. A client
// takes the result as its true state, while the host steers there or jumps, depending on the
// distance. The entity gets its velocity and rotation rates at the end.
void VuDelaySlave::ApplyFast(const Update& update, VU_TIME remoteInterval) {
  accurate_ = false;
  const double sentAt = static_cast<double>(update.time) + vuDelaySlaveTimeOffset;
  // Computed in doubles so that a send time ahead of the local clock gives a negative age instead
  // of wrapping. With no offset, game time 10500 and an update from 10000 give 0.5 s.
  const float age = std::clamp(static_cast<float>((static_cast<double>(vuxGameTime.load()) - sentAt) * kVuSecondsPerMs),
                               -kMaxAge, kMaxAge);
  const float xdist = std::fabs(static_cast<float>(truex_) - static_cast<float>(update.x));
  const float ydist = std::fabs(static_cast<float>(truey_) - static_cast<float>(update.y));
  const float zdist = std::fabs(static_cast<float>(truez_) - update.z);
  // Measured to the position as sent, before it is carried forward.
  const float dist = std::max({xdist, ydist, zdist});
  LogPrint(LogCat::vu, LogLevel::trace, "dt: %f xdist: %f ydist: %f zdist: %f dist: %f", age, xdist, ydist, zdist, dist);

  // At 200 ft/s an age of 0.5 s puts this 100 ft beyond the sent position; a negative age puts it
  // behind.
  const double ex = update.x + static_cast<double>(age) * update.dx;
  const double ey = update.y + static_cast<double>(age) * update.dy;
  const double ez = static_cast<double>(update.z) + static_cast<double>(age) * update.dz;
  const bool client = VuLocalIsClient();
  if (client) {
    // drxdelta_ and its siblings are left alone in this branch; ExecSmoothing hands them this
    // velocity once the smoothing time is over.
    truexdelta_ = update.dx;
    trueydelta_ = update.dy;
    truezdelta_ = update.dz;
    truex_ = ex;
    truey_ = ey;
    truez_ = ez;
    LogPrint(LogCat::vu, LogLevel::trace,
             "Using the Client Code, truex: %f truey: %f truez: %f truexdelta: %f trueydelta: %f truezdelta: %f", truex_,
             truey_, truez_, truexdelta_, trueydelta_, truezdelta_);
  } else if (dist < kLargeWarp) {
    // A small warp: the true state is steered there over the smoothing time.
    const double rate = 1000.0 / static_cast<double>(std::max<VU_TIME>(SmoothTime(), 1));
    // The error is spread over the smoothing time on top of the sent velocity: 100 ft over 2000 ms
    // adds 50 ft/s. The plain sent velocity is kept in drxdelta_, to which ExecSmoothing returns
    // when the correction ends. A smoothing time of 0 counts as 1 ms, which avoids a division by
    // zero.
    truexdelta_ = static_cast<float>((ex - truex_) * rate + update.dx);
    trueydelta_ = static_cast<float>((ey - truey_) * rate + update.dy);
    truezdelta_ = static_cast<float>((ez - truez_) * rate + update.dz);
    drxdelta_ = update.dx;
    drydelta_ = update.dy;
    drzdelta_ = update.dz;
    SnapDeltas();
    LogPrint(LogCat::vu, LogLevel::trace,
             "Using the Server code with SMALL warps, truexdelta: %f trueydelta: %f truezdelta: %f drxdelta: %f "
             "drydelta: %f drzdelta: %f",
             truexdelta_, trueydelta_, truezdelta_, drxdelta_, drydelta_, drzdelta_);
  } else {
    // Too far to steer smoothly, so the true position jumps and both velocities are the sent one,
    // leaving no correction to undo later.
    truexdelta_ = update.dx;
    trueydelta_ = update.dy;
    truezdelta_ = update.dz;
    truex_ = ex;
    truey_ = ey;
    truez_ = ez;
    drxdelta_ = update.dx;
    drydelta_ = update.dy;
    drzdelta_ = update.dz;
    SnapDeltas();
    LogPrint(LogCat::vu, LogLevel::trace,
             "Using the Server code with LARGE warps, truexdelta: %f trueydelta: %f truezdelta: %f truex: %f truey: %f "
             "truez: %f drxdelta: %f drydelta: %f drzdelta: %f",
             truexdelta_, trueydelta_, truezdelta_, truex_, truey_, truez_, drxdelta_, drydelta_, drzdelta_);
  }

  if (remoteInterval != 0) {
    // Wrapping takes the short way round: from 3.0 to -3.0 rad the difference is 0.283, not -6.0,
    // which gives about 1.13 rad/s.
    dryawrate_ = VuWrapDifference(update.yaw - dryaw_) * kAngleRate;
    drpitchrate_ = VuWrapDifference(update.pitch - drpitch_) * kAngleRate;
    drrollrate_ = VuWrapDifference(update.roll - drroll_) * kAngleRate;
  }
  trueyaw_ = update.yaw;
  truepitch_ = update.pitch;
  trueroll_ = update.roll;
  // Has to be tested before lastRemoteTime_ is set below, or a first update would not be
  // recognised.
  if (lastRemoteTime_ == 0) {
    dryaw_ = update.yaw;
    drpitch_ = update.pitch;
    drroll_ = update.roll;
    dryawrate_ = drpitchrate_ = drrollrate_ = 0.0f;
  }
  lastSmoothTime_ = 0;
  lastRemoteTime_ = update.time;
  DoSmoothing(SmoothTime(), vuxGameTime);

  if (client) {
    LogPrint(LogCat::vu, LogLevel::trace,
             "About to set delta in Handle with CLIENT code to drxdelta: %f drydelta: %f drzdelta: %f", drxdelta_,
             drydelta_, drzdelta_);
    entity_->SetDelta(drxdelta_, drydelta_, drzdelta_);
  } else {
    LogPrint(LogCat::vu, LogLevel::trace,
             "About to set delta in Handle with SERVER code to truexdelta: %f trueydelta: %f truezdelta: %f",
             truexdelta_, trueydelta_, truezdelta_);
    // On the host this includes the steering part, so the entity's velocity matches the way
    // ExecSmoothing moves it.
    entity_->SetDelta(truexdelta_, trueydelta_, truezdelta_);
  }
  entity_->SetRotationRates(dryawrate_, drpitchrate_, drrollrate_);
}

// The angle part of ExecDR, for the paths that move the true position themselves and leave the
// dead-reckoned one in place.
void VuDelaySlave::StepAngles(float dt) {
  dryaw_ = VuWrapAngle(dryaw_ + dryawrate_ * dt);
  drpitch_ = VuWrapAngle(drpitch_ + drpitchrate_ * dt);
  drroll_ = VuWrapAngle(drroll_ + drrollrate_ * dt);
}

// Moves the entity to the given time in the mode chosen by the last update, then checks whether
// the others need to hear of it. Both step lengths must be taken before anything changes
// lastUpdateTime_.
void VuDelaySlave::Exec(VU_TIME timestamp) {
  // The signed step decides the accurate mode's snap; the movement uses it held to 0..2 s.
  const float rawDt = static_cast<float>(static_cast<int32_t>(timestamp - lastUpdateTime_)) * kVuSecondsPerMs;
  const float dt = VuStepSeconds(timestamp, lastUpdateTime_);
  if (Trace()) {
    LogPrint(LogCat::vu, LogLevel::trace,
             "VuDelaySlave::Exec at %d ticks for entity %d, with timestamp %d and lastUpdateTime of %d and "
             "lastSmoothTime_ of %d",
             static_cast<int>(platform::GetTickCount()), static_cast<int>(entity_->Id().num),
             static_cast<int>(timestamp), static_cast<int>(lastUpdateTime_), static_cast<int>(lastSmoothTime_));
  }
  // By now the rates have covered the difference, and running on would overshoot. Taking the true
  // angles also removes what uneven steps left over.
  if (static_cast<int32_t>(timestamp - (lastSmoothTime_ + kAngleBlend)) > 0) {
    dryawrate_ = drpitchrate_ = drrollrate_ = 0.0f;
    dryaw_ = trueyaw_;
    drpitch_ = truepitch_;
    drroll_ = trueroll_;
  }
  if (accurate_) {
    ExecAccurate(dt, rawDt);
  } else {
    ExecSmoothing(timestamp, dt);
  }
  // Shared by both modes, which have set the position themselves.
  entity_->SetYPR(dryaw_, drpitch_, drroll_);
  lastUpdateTime_ = timestamp;
  entity_->SetUpdateTime(timestamp);
  // Comes last so that the drift test sees the state after this step.
  RelayIfNeeded();
}

// The host moves the true state and the client the dead-reckoned one, and each puts its own into
// the entity. When the smoothing time has passed, each takes its velocity from the other set.
void VuDelaySlave::ExecSmoothing(VU_TIME timestamp, float dt) {
  const bool correctionOver = Reached(timestamp, lastSmoothTime_, SmoothTime());
  if (VuLocalIsHost()) {
    if (correctionOver) {
      // Drops the steering part of the velocity; otherwise the entity would fly on past the point
      // it was steered to.
      truexdelta_ = drxdelta_;
      trueydelta_ = drydelta_;
      truezdelta_ = drzdelta_;
    }
    truex_ += static_cast<double>(truexdelta_) * dt;
    truey_ += static_cast<double>(trueydelta_) * dt;
    truez_ += static_cast<double>(truezdelta_) * dt;
    StepAngles(dt);
    LogPrint(LogCat::vu, LogLevel::trace, "Using the SERVER smooth code, about to set position x: %f y: %f z: %f with dt: %f",
             truex_, truey_, truez_, dt);
    entity_->SetPosition(truex_, truey_, truez_);
    return;
  }
  if (correctionOver) {
    drxdelta_ = truexdelta_;
    drydelta_ = trueydelta_;
    drzdelta_ = truezdelta_;
  }
  // VuDeadReckon::ExecDR works out its own step from lastUpdateTime_, so Exec must not advance
  // that field before this call.
  ExecDR(timestamp);
  // Before the first update there is no received state to carry on. Afterwards its angles turn at
  // the same rates as the entity's, while its velocity is passed back unchanged.
  if (lastRemoteTime_ != 0) {
    entity_->SetReceivedState(VuWrapAngle(entity_->ReceivedYaw() + dryawrate_ * dt),
                              VuWrapAngle(entity_->ReceivedPitch() + drpitchrate_ * dt),
                              VuWrapAngle(entity_->ReceivedRoll() + drrollrate_ * dt), entity_->ReceivedXDelta(),
                              entity_->ReceivedYDelta(), entity_->ReceivedZDelta());
  }
  LogPrint(LogCat::vu, LogLevel::trace,
           "Using the CLIENT smooth code, about to set position x: %f y: %f z: %f with dt: %f and true values of x: %f "
           "y: %f z: %f",
           drx_, dry_, drz_, dt, truex_, truey_, truez_);
  entity_->SetPosition(drx_, dry_, drz_);
}

void VuDelaySlave::ExecAccurate(float dt, float rawDt) {
  // Tests the raw step because the held one cannot leave 0..2 s: after a 2.5 s stall dt is 2.0 and
  // would pass.
  if (rawDt > kMaxAccurateStep || rawDt < 0.0f) {
    // Too long (or backwards) to extrapolate: the true state takes the dead-reckoned one.
    truexdelta_ = drxdelta_;
    trueydelta_ = drydelta_;
    truezdelta_ = drzdelta_;
    truex_ = drx_;
    truey_ = dry_;
    truez_ = drz_;
  } else {
    const double t = dt;
    auto advance = [t](double& position, float velocity, float acceleration) {
      // At 40 ft/s with an acceleration of 10, a step of 0.1 s adds 4 + 0.05 ft. An axis with zero
      // velocity is skipped, so one that was snapped to rest is not set moving by its
      // acceleration.
      if (velocity != 0.0f) position += velocity * t + 0.5 * acceleration * t * t;
    };
    advance(truex_, truexdelta_, ddrxdelta_);
    advance(truey_, trueydelta_, ddrydelta_);
    advance(truez_, truezdelta_, ddrzdelta_);
    StepAngles(dt);
    entity_->SetReceivedState(VuWrapAngle(entity_->ReceivedYaw() + dryawrate_ * dt),
                              VuWrapAngle(entity_->ReceivedPitch() + drpitchrate_ * dt),
                              VuWrapAngle(entity_->ReceivedRoll() + drrollrate_ * dt), entity_->ReceivedXDelta(),
                              entity_->ReceivedYDelta(), entity_->ReceivedZDelta());
  }
  LogPrint(LogCat::vu, LogLevel::trace, "About to set position using accurate method x: %f y: %f z: %f with dt: %f",
           truex_, truey_, truez_, dt);
  entity_->SetPosition(truex_, truey_, truez_);
  LogPrint(LogCat::vu, LogLevel::trace, "About to set delta using accurate method xdelta: %f ydelta: %f zdelta: %f",
           truexdelta_, trueydelta_, truezdelta_);
  entity_->SetDelta(truexdelta_, trueydelta_, truezdelta_);
}

// Queues the entity for a position update to the other machines, which is the host's task. Private
// or marked entities, an unconnected global group, a type with no positive update scale and a game
// with a single session all end it early.
void VuDelaySlave::RelayIfNeeded() {
  if (entity_->IsPrivate() || entity_->IsMarked()) return;
  if (vuGlobalGroup == nullptr || !vuGlobalGroup->Connected()) return;
  if (entity_->EntityType()->positionUpdateScale <= 0.0f || !VuLocalIsHost()) return;
  if (VuLocalGame()->SessionCount() <= 1) return;
  const bool need = SlaveShouldSendPositionUpdate();
  // queued_ keeps an entity that is already waiting from being queued again on a later step.
  if (need && !queued_) {
    queued_ = true;
    VuQueueForPositionUpdate(entity_);
  }
  if (g_nNetGFX != 0) entity_->SetUpdateCounters(need ? 1 : 0, queued_ ? 1 : 0);
}

// Time decides first: below the minimum gap the answer is no, and from 5001 ms it is yes even
// without drift. In between, one axis or angle beyond its tolerance is enough, provided the camera
// check agrees.
bool VuDelaySlave::SlaveShouldSendPositionUpdate() {
  const VU_TIME minimum = VuxCommsModeFlag() ? 50 : 100;
  const VU_TIME age = vuxRealTime - lastServedTime_;
  if (age < minimum) return false;
  if (age >= 5001) return true;
  // Without settings there are no tolerances to compare with, which leaves the 5001 ms limit as
  // the one trigger.
  if (vuxDriverSettings == nullptr) return false;
  const VuDriverSettings& settings = *vuxDriverSettings;
  // Scales the per-axis tolerances: with a multiplier of 2 and a scale_ of 1.5, an xtol_ of 5
  // allows a drift of just under 15.
  const float position = settings.positionToleranceMultiplier_ * scale_;
  const float angle = settings.angleToleranceMultiplier_ * scale_;
  const bool drifted = std::fabs(static_cast<float>(truex_ - drx_)) >= settings.xtol_ * position ||
                       std::fabs(static_cast<float>(truey_ - dry_)) >= settings.ytol_ * position ||
                       std::fabs(static_cast<float>(truez_ - drz_)) >= settings.ztol_ * position ||
                       std::fabs(trueyaw_ - dryaw_) >= settings.yawtol_ * angle ||
                       std::fabs(trueroll_ - drroll_) >= settings.rolltol_ * angle ||
                       std::fabs(truepitch_ - drpitch_) >= settings.pitchtol_ * angle;
  // The camera check runs only for an entity that has drifted.
  return drifted && VuCameraCheck(this, entity_);
}
