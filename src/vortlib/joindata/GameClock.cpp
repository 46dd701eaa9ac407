/*
 * Holds the game's time values as atomics and changes the compression through three setters, each
 * clamping to its own range. A setter notes the change, reading the old compression, before it
 * stores the new one. The player's setter may end in a request to the game instead of a change
 * here. Hooks are copied under a mutex and called after it is released.
 */
#include "vortlib/joindata/GameClock.h"

#include <algorithm>
#include <mutex>

#include "app/ConfigVars.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/LocalSession.h"

std::atomic<VU_TIME> vuxTargetGameTime{0};
std::atomic<VU_TIME> gGameTimeStep{0};
std::atomic<VU_TIME> gGameTimeStepRemainder{0};
std::atomic<VU_TIME> gCompressionStartTime{0};
std::atomic<VU_TIME> gLastCompressionChange{0};
std::atomic<int32_t> gTimeCompression{0};
std::atomic<int32_t> gRequestedTimeCompression{0};
std::atomic<int32_t> targetGameCompressionRatio{0};
std::atomic<uint32_t> gTargetTimeValidUntil{0};
std::atomic<uint32_t> gLastTimingMessageTime{0};

namespace {

constexpr int kFlying = 3;

std::mutex gHooksLock;
GameClockHooks gHooks;

// Returns a copy, so a hook runs without the lock held and may itself call SetGameClockHooks
// without deadlock.
GameClockHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

void Call(void (*hook)()) {
  if (hook != nullptr) hook();
}

bool NetworkedPlay(const GameClockHooks& hooks) { return hooks.networkedPlay != nullptr && hooks.networkedPlay(); }

// A game shared with other machines: connected, a game joined and the local session in it. A game
// of this machine alone (instant action, a campaign offline) runs at what its player asks for.
bool InNetworkedGame() {
  return gCommsMgr != nullptr && gCommsMgr->Online() && gCommsMgr->HasTargetGame() && LocalSessionHasGame();
}

// The change of the running compression: when it is and when it starts from 0.
void NoteCompressionChange(int32_t compression) {
  gLastCompressionChange.store(vuxRealTime.load());
  // Compares with the value still stored, so callers store the new compression afterwards. Going
  // from 0 to 4 stamps the game time; going from 4 to 2 changes only the real-time stamp above.
  if (gTimeCompression.load() == 0 && compression != 0) gCompressionStartTime.store(vuxGameTime.load());
}

}  // namespace

void SetGameClockHooks(const GameClockHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
GameClockHooks CurrentGameClockHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

int SetTimeCompression(int compression) {
  const GameClockHooks hooks = Hooks();
  const int clamped = std::clamp(compression, 0, 1024);
  // With a maximum of 64, a request for 2000 is first cut to 1024 and then to 64.
  int d = std::min(clamped, static_cast<int>(g_nMaxSimTimeAcceleration));
  const bool networked = NetworkedPlay(hooks);
  if (networked && LocalFlyState() == 0) d = 0;
  if (networked && d == 0) {
    // While a session of the local game flies, a networked stop is dropped: nothing is stored or
    // sent, and the caller gets the earlier request back.
    if (gCommsMgr != nullptr && gCommsMgr->HasTargetGame() && AnyLocalGameSessionFlying()) {
      return gRequestedTimeCompression.load();
    }
    if (gTimeCompression.load() != 0) Call(hooks.resetTimeCompressionButtons);
  }
  if (!InNetworkedGame()) {
    NoteCompressionChange(d);
    gTimeCompression.store(d);
    gRequestedTimeCompression.store(d);
  }
  SetLocalTimeCompressionRequest(d);
  return d;
}

void SetSimTimeCompression(int compression) {
  const GameClockHooks hooks = Hooks();
  // A request for 64 becomes 4 while the local session flies and stays 64 otherwise.
  const int n = std::clamp(compression, 0, LocalFlyState() == kFlying ? 4 : 128);
  NoteCompressionChange(n);
  // Read before the store below, since the voices change only on a step to or from 0, not between
  // two running speeds.
  const int32_t previous = gTimeCompression.load();
  if (previous == 0 && n != 0) Call(hooks.resumeRadioVoices);
  if (previous != 0 && n == 0) Call(hooks.silenceRadioVoices);
  gTimeCompression.store(n);
  gRequestedTimeCompression.store(n);
}

void SetCampaignTimeCompression(int compression) {
  const int n = std::clamp(compression, 0, 1024);
  NoteCompressionChange(n);
  gTimeCompression.store(n);
}

void InitGameTime(VU_TIME time) {
  const GameClockHooks hooks = Hooks();
  vuxGameTime.store(time);
  // Clock and target start equal, leaving a client no distance to slew. The compression itself is
  // not touched here.
  vuxTargetGameTime.store(time);
  if (hooks.setCampaignTime != nullptr) hooks.setCampaignTime(time);
  if (hooks.setSimLibraryTime != nullptr) hooks.setSimLibraryTime(time);
  gCompressionStartTime.store(time);
  gGameTimeStep.store(0);
  gGameTimeStepRemainder.store(0);
  gLastCompressionChange.store(vuxRealTime.load());
}
