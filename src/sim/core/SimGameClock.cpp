#include "sim/core/SimGameClock.h"

#include <algorithm>
#include <cstdlib>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/CampaignSimServices.h"
#include "sim/core/SimAutoSim.h"
#include "sim/core/SimLoop.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/joindata/TimingMessages.h"

SimGameClock gSimGameClock;

namespace {

// The real step scaled towards the target just behind it: faster above 2000 ms of lead, slower
// below. An aggressiveness of 0 or less scales nothing (it divides).
uint32_t ScaledDelta(uint32_t delta, int32_t y) {
  const float aggressiveness = g_fresynctimeagresivness;
  if (delta == 0 || y == SimGameClock::kLeadPerRatio || aggressiveness <= 0.0f) return delta;
  const float away = static_cast<float>(std::abs(y - SimGameClock::kLeadPerRatio)) / aggressiveness;
  const float step = std::max(g_fresynctimeSpeed, away) / aggressiveness;
  const float factor = y > SimGameClock::kLeadPerRatio ? 1.0f + step : 1.0f - step;
  const float scaled = static_cast<float>(delta) * factor;
  return scaled > 0.0f ? static_cast<uint32_t>(scaled) : 0;
}

}  // namespace

void SimGameClock::Reset() {
  rememberedFlyState_ = 0;
  flyStateChangeTime_ = 0;
}

void SimGameClock::Step(uint32_t realNow, const SimClockSituation& situation) {
  gRealTimeMs = realNow;
  // The library's real clock: its resends, time-outs and the joining machine's state machine
  // run on it, in the menus as much as in a game.
  vuxRealTime = realNow;
  const uint32_t delta = realNow - gLastPassRealTimeMs.load();
  // The real time moves on in every pass, so that the first step in a game is one pass long.
  gLastPassRealTimeMs = realNow;
  if (!situation.inGame) {
    gLastTimingMessageTime = 0;
    return;
  }
  AutoSimCompressionControl();
  const VU_TIME next = situation.followsHost ? ClientTime(delta, situation) : OwnerTime(delta, situation);
  vuxGameTime = HoldForStart(next, situation.flyState);
}

VU_TIME SimGameClock::OwnerTime(uint32_t delta, const SimClockSituation& situation) {
  // Players in the sim of a network game fly at real time.
  if (situation.playersFlyOnline && gTimeCompression.load() > 4) SetTimeCompression(1);
  return vuxGameTime.load() + static_cast<VU_TIME>(gTimeCompression.load()) * delta;
}

VU_TIME SimGameClock::ClientTime(uint32_t delta, const SimClockSituation& situation) {
  const VU_TIME gameTime = vuxGameTime.load();
  const int32_t hostRatio = targetGameCompressionRatio.load();
  const auto y = static_cast<int32_t>(vuxTargetGameTime.load() + static_cast<VU_TIME>(kLeadPerRatio * hostRatio) - gameTime);
  LogPrint(LogCat::vu, LogLevel::trace,
           "y is: %d delta is: %d  with vuxTargetGameTime being:  %d targetGameCompressionRatio being:  %d and "
           "vuxGameTime being:  %d",
           y, static_cast<int>(delta), static_cast<int>(vuxTargetGameTime.load()), static_cast<int>(hostRatio),
           static_cast<int>(gameTime));
  int32_t ratio = 1;
  uint32_t step = delta;
  bool catchingUp = false;
  if (y < 0) {
    ratio = 0;
  } else if (y > (g_nMPResyncExperiment + 1) * kLeadPerRatio) {
    ratio = y / kLeadPerRatio;
    if (ratio < 4) {
      ratio = 2;
    } else if (ratio < 8) {
      ratio = 4;
    }
    if (situation.flyState != rememberedFlyState_ && gameTime - flyStateChangeTime_ < kFlyStateSettle) ratio = 1;
    catchingUp = true;
  } else {
    step = ScaledDelta(delta, y);
  }
  if (!catchingUp && situation.flyState != rememberedFlyState_ && gameTime - flyStateChangeTime_ > kFlyStateSettle) {
    rememberedFlyState_ = situation.flyState;
    flyStateChangeTime_ = gameTime;
  }
  // No timing message for 60 s stops the clock until the next one.
  const uint32_t validUntil = gTargetTimeValidUntil.load();
  if (static_cast<int32_t>(gRealTimeMs.load() - validUntil) > 0) ratio = 0;
  LogPrint(LogCat::vu, LogLevel::trace, "In Simloop, ratio is %d and delta is now %d", static_cast<int>(ratio),
           static_cast<int>(step));
  SetSimTimeCompression(ratio);
  const VU_TIME next = gameTime + static_cast<VU_TIME>(gTimeCompression.load()) * step;
  // The target runs on at the host's compression (at most 4) while the message counts, paying
  // back a correction towards the past as it goes.
  AdvanceTargetGameTime(delta, gRealTimeMs.load());
  return next;
}

VU_TIME SimGameClock::HoldForStart(VU_TIME next, int flyState) const {
  const VU_TIME start = PlayerStartTime.load();
  if (flyState == 3 || start == 0) return next;
  if (static_cast<int32_t>(next - (PlayerStartLimit.load() + kStartHoldMargin)) <= 0) return next;
  const VU_TIME now = vuxGameTime.load();
  return static_cast<int32_t>(now - start) < 0 ? start : now;
}
