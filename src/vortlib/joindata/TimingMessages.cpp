/*
 * Keeps a joining machine's target game time in step with the game owner's. SendTimingMessage
 * gathers the sessions' requests, reduces them with GameCompression, then sends a TimingMsg on the
 * owner or may ask the owner for a latency measure on a joiner. On the joiner, Decoded corrects
 * the received time and hands it to ReceiveTargetTime, which moves the target;
 * AdvanceTargetGameTime runs it on between messages. Both work on gSync and on program-wide values
 * such as vuxTargetGameTime.
 */
#include "vortlib/joindata/TimingMessages.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "app/CommandLine.h"
#include "app/log/LogFile.h"
#include "platform/Time.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"

std::atomic<bool> gTimingOverride{false};

namespace {

constexpr int32_t kReplaceBeyond = 5000;  // ms: a larger difference replaces the target
constexpr int kAdjustAfter = 30;          // differences collected before the target moves
constexpr uint32_t kValidFor = 60000;     // ms a timing message counts
constexpr int32_t kMaxTargetRate = 4;

// Guards gSync. MoveTarget, Effective, Collect and TakeDifference expect it to be held already; it
// is not recursive, so they must not call TimeSync or EffectiveTargetGameTime, which lock it.
// SendTimingMessage takes it inside the VU lock, and that order must be kept.
std::mutex gSyncLock;
TimeSyncState gSync;

// Moves the target by `change` ms: forward at once (paying off a held slew first), backward only
// as a slew.
void MoveTarget(int64_t change) {
  // With no slew held, a change of -300 leaves vuxTargetGameTime alone and makes the slew 300. A
  // +200 after it only cuts the slew to 100, and a further +500 moves the target by 400 and clears
  // the slew.
  if (change < 0) {
    // The slew stops at UINT32_MAX instead of wrapping round to a small value.
    gSync.slew += static_cast<uint32_t>(std::min<int64_t>(-change, UINT32_MAX - gSync.slew));
    return;
  }
  const auto forward = static_cast<uint64_t>(change);
  if (forward <= gSync.slew) {
    gSync.slew -= static_cast<uint32_t>(forward);
    return;
  }
  vuxTargetGameTime += static_cast<VU_TIME>(forward - gSync.slew);
  gSync.slew = 0;
}

VU_TIME Effective() { return vuxTargetGameTime.load() - gSync.slew; }

// Puts the difference in front of the ring; the mean of those held.
int32_t Collect(int32_t difference) {
  // The ranges overlap and shift towards higher indexes, so the copy runs from the back; a forward
  // copy would overwrite entries before reading them. The oldest entry drops out.
  std::copy_backward(gSync.ring, gSync.ring + TimeSyncState::kRing - 1, gSync.ring + TimeSyncState::kRing);
  gSync.ring[0] = difference;
  ++gSync.count;
  const int held = std::min(gSync.count, TimeSyncState::kRing);
  int64_t sum = 0;
  for (int i = 0; i < held; ++i) sum += gSync.ring[i];
  return static_cast<int32_t>(sum / held);
}

void TakeDifference(int32_t difference) {
  // The difference is the effective target minus the host's time, so its negation closes the gap:
  // a target of 10000 against a host time of 16000 gives -6000 and jumps 6000 forward.
  if (std::abs(difference) > kReplaceBeyond) {
    LogPrint(LogCat::vu, LogLevel::trace, "Update vuxTargetGameTime %d diff %d\n", static_cast<int>(Effective()),
             static_cast<int>(difference));
    MoveTarget(-static_cast<int64_t>(difference));
    gSync.resetRing = true;
    return;
  }
  const int32_t mean = Collect(difference);
  // First true at the 31st difference, when the ring is just full, so the mean covers all of it. A
  // mean of -10 moves the target 10 ms forward.
  if (gSync.count > kAdjustAfter) {
    LogPrint(LogCat::vu, LogLevel::trace,
             "count when over numberofstats and totaltimediff ended up being: %d with vuxTargetGameTime being: %d\n",
             static_cast<int>(mean), static_cast<int>(Effective()));
    MoveTarget(-static_cast<int64_t>(mean));
    gSync.count = 0;
    gSync.resetRing = true;
    LogPrint(LogCat::vu, LogLevel::trace, "Adjusting vuxTargetGameTime by %ldms\n", static_cast<long>(mean));
  }
}

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// Null when there is no game or database, or when the owner's id does not lead to a
// VortanSessionEntity, so callers test the result.
VortanSessionEntity* OwnerSession(VuGameEntity* game) {
  if (game == nullptr || vuDatabase == nullptr) return nullptr;
  VuEntity* owner = vuDatabase->Find(game->OwnerId());
  return owner != nullptr && owner->IsSession() ? dynamic_cast<VortanSessionEntity*>(owner) : nullptr;
}

// The requests of the local game's sessions: the start value first, then those walked.
struct Requests {
  int first = 0;
  std::vector<int> walked;
};

// Normally the local session gives the start value and is walked like the others. With the time
// switch or the override on, the local session is skipped and the first other session gives the
// start value; if there is none, the local value stands with nothing to lower it.
Requests GatherRequests(VuGameEntity* game) {
  Requests requests;
  auto* local = LocalSession();
  requests.first = local != nullptr ? local->TimeCompression() : 0;
  const bool fromOther = gCommandLine.timeSwitch || gTimingOverride.load();
  bool firstTaken = false;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    if (session == nullptr) continue;
    if (fromOther && session == local) continue;
    if (fromOther && !firstTaken) {
      requests.first = session->TimeCompression();
      firstTaken = true;
    }
    requests.walked.push_back(session->TimeCompression());
  }
  return requests;
}

void SendToGame(VuGameEntity* game, int compression, bool reliable) {
  {
    const std::lock_guard<std::mutex> lock(gSyncLock);
    gSync.lastSendTime = platform::GetTickCount();
    gSync.lastSentCompression = compression;
  }
  const VU_TIME now = vuxGameTime.load();
  LogPrint(LogCat::vu, LogLevel::trace, "Sending Timing Message with game time %d and compression ratio %d",
           static_cast<int>(now), compression);
  auto* message = new TimingMsg(vuLocalSession, game, false);
  message->gameTime = now;
  // The message has one byte for this: 300 goes out as 255 and -1 as 0, while
  // gSync.lastSentCompression keeps the unclamped value.
  message->compression = static_cast<uint8_t>(std::clamp(compression, 0, 255));
  VortanSendMessage(message, reliable);
}

}  // namespace

TimingMsg::TimingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}

TimingMsg::TimingMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

void TimingMsg::Decoded() {
  if (!LocalSessionHasGame() || LocalGameIsLocal()) return;
  VU_TIME t = gameTime;
  // A clock at compression 0 gains nothing while the message travels, so the latency is added only
  // to a running one: 120000 with a latency of 80 becomes 120080.
  if (VortanSessionEntity* owner = OwnerSession(LocalGame()); owner != nullptr && compression != 0) {
    t += owner->Latency();
  }
  LogPrint(LogCat::vu, LogLevel::trace,
           "Got timing message at vuxGameTime %d with targetCompresssion %d targetTime %d targetTime+100 %d and "
           "vuxLastTargetGameTime %d and vuxTargetGameTime %d with the difference %d",
           static_cast<int>(vuxGameTime.load()), compression, static_cast<int>(gameTime), static_cast<int>(t),
           static_cast<int>(TimeSync().lastTarget), static_cast<int>(EffectiveTargetGameTime()),
           static_cast<int>(EffectiveTargetGameTime() - t));
  ReceiveTargetTime(t, compression, platform::GetTickCount());
}

int GameCompression(int first, const int* requests, int count, uint32_t* holdBack) {
  int c = first;
  uint32_t mask = 0;
  for (int i = 0; i < count; ++i) {
    const int r = requests[i];
    // Starting from 4, requests of 2 and then 0 give 2 with bit 1 set in the mask, then 1 with no
    // further bit.
    if (r > 1 && r < c) {
      c = r;
      // Requests beyond the mask's 32 bits hold the game back without a bit of their own.
      if (r - 1 < 32) mask |= 1u << (r - 1);
    } else if (r < 1 && c < r) {
      c = r;
      mask |= 1u;
    } else if (r == 1) {
      // Once c is 1, no later request changes it.
      c = 1;
    } else if (r == 0 && c > 1) {
      c = 1;
    }
  }
  if (holdBack != nullptr) *holdBack = mask;
  return c;
}

void SendTimingMessage(int reliable) {
  VuGameEntity* game = nullptr;
  int compression = 0;
  {
    const VuScopedLock lock;
    game = LocalGame();
    if (game == nullptr || game == vuPlayerpoolGroup) return;
    const Requests requests = GatherRequests(game);
    uint32_t holdBack = 0;
    compression = GameCompression(requests.first, requests.walked.data(), static_cast<int>(requests.walked.size()),
                                  &holdBack);
    // This lock ends with the block, before SendToGame takes the same mutex.
    const std::lock_guard<std::mutex> sync(gSyncLock);
    gSync.holdBack = holdBack;
  }
  if (LocalGameIsLocal()) {
    SendToGame(game, compression, reliable != 0);
    return;
  }
  VortanSessionEntity* owner = OwnerSession(game);
  // The measure is skipped while either side is still entering, or while the requests allow more
  // than 1.
  if (compression <= 1 && LocalFlyState() != FlyState::entering && owner != nullptr &&
      owner->GetFlyState() != FlyState::entering) {
    SendSessionLatencyRequest(owner);
  }
}

void ReceiveTargetTime(VU_TIME t, int compression, uint32_t now) {
  const std::lock_guard<std::mutex> lock(gSyncLock);
  // Clearing waits for the next message, so a TimeSync copy taken in between still shows the
  // differences behind the last adjustment.
  if (gSync.resetRing) {
    std::fill(std::begin(gSync.ring), std::end(gSync.ring), 0);
    gSync.count = 0;
    gSync.resetRing = false;
  }
  // The signed difference keeps the order right when the millisecond counter wraps. The very first
  // message passes whatever its time, as there is nothing to compare it with.
  if (static_cast<int32_t>(t - gSync.lastTarget) >= 0 || gLastTimingMessageTime.load() == 0) {
    const auto difference = static_cast<int32_t>(Effective() - t);
    TakeDifference(difference);
    LogPrint(LogCat::vu, LogLevel::trace, "Received %ld vuxTargetGameTime %ld vuxGameTime %ld\n", static_cast<long>(t),
             static_cast<long>(Effective()), static_cast<long>(vuxGameTime.load()));
    gSync.lastTarget = t;
    targetGameCompressionRatio = compression;
  }
  // An outdated message still proves the host is sending, so it extends the validity too.
  gTargetTimeValidUntil = now + kValidFor;
  gLastTimingMessageTime = now;
}

void AdvanceTargetGameTime(uint32_t realDelta, uint32_t now) {
  if (static_cast<int32_t>(now - gTargetTimeValidUntil.load()) >= 0) return;
  const std::lock_guard<std::mutex> lock(gSyncLock);
  const uint32_t advance = static_cast<uint32_t>(std::min(targetGameCompressionRatio.load(), kMaxTargetRate)) * realDelta;
  // At ratio 2 a 50 ms step advances 100; with 300 of slew held, 50 is paid, so vuxTargetGameTime
  // gains 50 while the effective target gains the full 100.
  const uint32_t paid = std::min(gSync.slew, advance / 2);
  gSync.slew -= paid;
  vuxTargetGameTime += advance - paid;
}

TimeSyncState TimeSync() {
  const std::lock_guard<std::mutex> lock(gSyncLock);
  return gSync;
}

// Dropping a held slew lifts the effective target to vuxTargetGameTime, which is itself left as it
// is.
void ResetTimeSync() {
  const std::lock_guard<std::mutex> lock(gSyncLock);
  gSync = TimeSyncState{};
}

VU_TIME EffectiveTargetGameTime() {
  const std::lock_guard<std::mutex> lock(gSyncLock);
  return Effective();
}
