// ACMITapePlayer: moving now forwards and backwards, seeking and stepping.
#include <algorithm>
#include <cmath>

#include "acmi/player/ACMITapePlayer.h"

float ACMITapePlayer::LatestTime() const {
  // A tape shorter than the end margin plays (and seeks) at its start only.
  return std::max(StartTime(), StartTime() + TotalTime() - kEndMargin);
}

float ACMITapePlayer::RealSeconds() {
  // The tick count wraps: the gap is taken unsigned, in milliseconds, so a long uptime loses no
  // precision in a float.
  const uint32_t ms = clock_();
  const float gap = haveRealTime_ ? static_cast<float>(static_cast<int32_t>(ms - lastRealMs_)) * 0.001f : 0.0f;
  lastRealMs_ = ms;
  haveRealTime_ = true;
  return gap;
}

void ACMITapePlayer::Update(float target) {
  if (!IsLoaded()) return;
  const float maxStep = smallStep_ != 0 ? kSmallStep : kMaxStep;
  const float realGap = RealSeconds();
  seeking_ = 0;
  float step = 0.0f;
  if (target >= 0.0f) {
    seeking_ = 1;
    const float d = target - now_;
    rate_ = d > 0.0f ? 1.0f : d < 0.0f ? -1.0f : 0.0f;
    step = std::min(std::fabs(d), kMaxStep);
  } else if (startPending_ != 0 && paused_ != 0) {
    paused_ = 0;
  } else if (paused_ == 0) {
    step = std::clamp(realGap, -maxStep, maxStep);
  }
  startPending_ = 0;
  lastFrameStep_ = step * rate_;
  now_ = std::clamp(now_ + lastFrameStep_, StartTime(), LatestTime());
  rate_ = std::clamp(rate_ + step * acceleration_, -maxRate_, maxRate_);
  UpdateCursors();
}

float ACMITapePlayer::TimeAtFraction(float fraction) const {
  return StartTime() + (TotalTime() - kEndMargin) * fraction;
}

void ACMITapePlayer::SkipQuietSteps(float target) {
  // A running tracer is placed from now alone, but a running effect grows its trail and turns
  // with every step: while one runs, every step is taken.
  if (EffectRunning() || now_ == target) return;
  const bool forward = target > now_;
  const float next = NextCursorTime(forward);
  const float stop = forward ? std::min(target, next) : std::max(target, next);
  const double sign = forward ? 1.0 : -1.0;
  const double step = kMaxStep;
  // The steps before the stop move no cursor: land where the last of them would, short of the
  // stop by the part of a step that is left, so that the steps after it are the same as stepping
  // all the way would take.
  double left = std::fmod(std::fabs(static_cast<double>(stop) - now_), step);
  if (left == 0.0) left = step;
  float landing = static_cast<float>(static_cast<double>(stop) - sign * left);
  // Far out a float cannot hold that point: the nearest one before the stop.
  if (forward ? landing >= stop : landing <= stop) landing = std::nextafter(stop, now_);
  if (sign * (static_cast<double>(landing) - now_) > step) now_ = landing;
}

void ACMITapePlayer::SeekFraction(float fraction) {
  if (!IsLoaded()) return;
  const float target = std::clamp(TimeAtFraction(fraction), StartTime(), LatestTime());
  // Each update moves at most 0.2 s and lands exactly on the target; stretches in which no record
  // lies are crossed at once. Should now stop moving short of the target, the seek ends there
  // rather than loop.
  while (now_ != target) {
    SkipQuietSteps(target);
    const float before = now_;
    Update(target);
    if (now_ == before || !std::isfinite(now_)) break;
  }
}

void ACMITapePlayer::Step(float delta) {
  if (!IsLoaded()) return;
  lastStep_ = delta;
  now_ = std::clamp(now_ + delta, StartTime(), LatestTime());
  UpdateCursors();
}
