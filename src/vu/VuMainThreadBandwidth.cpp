// The main-thread update's bandwidth decisions: the slowest session, the client's switch between
// peer-to-peer and client/server position updates, and the host's cap for recording clients.
#include <algorithm>
#include <cstdio>

#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "comms/ComStats.h"
#include "comms/StatGraph.h"
#include "platform/DebugOutput.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kFlying = 3;
constexpr VU_TIME kClientServerHold = 60000;
constexpr VU_TIME kPeerRetest = 15000;
constexpr VU_TIME kCapStep = 60000;
constexpr int32_t kDefaultPUCap = 10;

}  // namespace

// Returns the member count, or 1 with no game, in which case MinClientBandwidth keeps its old
// value. RecalculateCapacity combines the two on a host, so both must come from the same call.
int VuMainThread::RecalcMinClientBandwidth() {
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr) return 1;
  MinClientBandwidth = 0xFFFF;
  VuxSetLocalBandwidth(0, 0);
  const std::vector<VuSessionEntity*> sessions = game->Members();
  int number = 0;
  for (VuSessionEntity* session : sessions) {
    const BandwidthControl& bandwidth = session->Bandwidth();
    LogPrint(LogCat::mp, LogLevel::trace, "  Session #%d (%s): CurrentUp/MaxUp/MaxDown (%d:%d:%d)", ++number,
             session->Name().c_str(), bandwidth.Credit() / 100, bandwidth.Capacity() / 100,
             bandwidth.ReceiveFigure() / 100);
    // The local session counts by its capacity, the others by their receive figure. With 50000
    // here and peers at 30000 and 20000 the result is 20000; figures above the starting 0xFFFF
    // never raise it.
    const int figure = session == vuLocalSessionEntity ? bandwidth.Capacity() : bandwidth.ReceiveFigure();
    MinClientBandwidth = std::min(MinClientBandwidth, figure);
  }
  if (VuxIsHost() && vuLocalSessionEntity != nullptr) {
    MinClientBandwidth = std::min(MinClientBandwidth, vuLocalSessionEntity->Bandwidth().Capacity());
  }
  LogPrint(LogCat::mp, LogLevel::trace, "  New MinClientBandwidth: %d", MinClientBandwidth);
  return static_cast<int>(sessions.size());
}

// Returns when to check next, which Update passes back in. An unchanged next lets the following
// pass test again. The difference is read as signed so that the order holds across a wrap of the
// clock.
VU_TIME VuMainThread::CheckPUMode(VU_TIME next) {
  const VU_TIME now = vuxGameTime;
  if (static_cast<int32_t>(now - next) <= 0 || VuxFlyState(vuLocalSessionEntity) != kFlying) return next;
  float received;
  {
    ComAPILockGuard lock;
    received = ComAPIStats().SmoothedReceiveRate();
  }
  const float download = static_cast<float>(vuLocalSessionEntity->Bandwidth().ReceiveFigure());
  const int state = VuxPositionUpdateState(vuLocalSessionEntity);
  // The two thresholds leave a gap against flapping: with a figure of 10000, state 0 gives way to
  // 1 above 9000, and 1 to 0 only below 8000.
  if (received > 0.9f * download && state == 0) {
    platform::DebugOutput("Switching to client/server only PU's");
    VuxSetPositionUpdateState(vuLocalSessionEntity, 1);
    return now + kClientServerHold;
  }
  if (received < 0.8f * download) {
    if (state != 1) return next;
    platform::DebugOutput("Switching to peer/peer PU's");
    VuxSetPositionUpdateState(vuLocalSessionEntity, 0);
    return now + kPeerRetest;
  }
  return state == 1 ? now + kClientServerHold : next;
}

void VuMainThread::UpdatePUCap(int limit, std::array<int32_t, kFairShareSlots>& counters) {
  VuGameEntity* game = VuLocalGame();
  const std::vector<VuSessionEntity*> sessions =
      game != nullptr ? game->Members() : std::vector<VuSessionEntity*>{};
  int flying = 0;
  bool recording = false;
  for (VuSessionEntity* session : sessions) {
    if (session == vuLocalSessionEntity || VuxFlyState(session) != kFlying) continue;
    ++flying;
    if (VuxIsRecording(session)) {
      recording = true;
      break;
    }
  }
  if (flying > 0) {
    gPUCap = std::max(gPUCap, 1);
    // The cap moves at most once per kCapStep: first up by one if someone records, then down to
    // the limit. From 10 with a limit of 4 it goes to 11, then 4.
    if (static_cast<int32_t>(vuxRealTime - capTime_) > 0) {
      capTime_ = vuxRealTime + kCapStep;
      if (recording) ++gPUCap;
      gPUCap = std::min(gPUCap, static_cast<int32_t>(limit));
      char text[32];
      std::snprintf(text, sizeof text, "gPUCap is now %d\n", static_cast<int>(gPUCap));
      platform::DebugOutput(text);
    }
  } else {
    gPUCap = kDefaultPUCap;
  }
  for (size_t i = 0; i < sessions.size() && i < counters.size(); ++i) {
    VuSessionEntity* session = sessions[i];
    if (session != vuLocalSessionEntity && VuxFlyState(session) == kFlying && VuxIsRecording(session)) {
      // The index is the member's place in Members(), the same slot SendServerPUs uses. A nonzero
      // counter there lets an update pass before its interval is over, and each one sent uses up
      // one.
      counters[i] = gPUCap;
    }
  }
  TheStatGraph().AddSample(kStatPUCap, static_cast<float>(gPUCap));
}
