// The main-thread update's upkeep: fair flushing of reliable traffic, reading every channel,
// the last flush, heartbeats, and closing sessions whose reliable channel died.
#include <algorithm>
#include <vector>

#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuLock.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr VU_TIME kFairShareHalving = 100;
constexpr int kHeartbeatsQuick = 5;
constexpr VU_TIME kHeartbeatSlow = 5000;

bool ReliableGrants(int bytes) {
  ComAPILockGuard lock;
  return ComAPIBandwidth().Request(bytes, BandwidthControl::kReliable);
}

// The targets of TargetList, referenced while the caller works on them.
std::vector<VuScopedReference> Targets(bool sessionsOnly, size_t limit) {
  std::vector<VuScopedReference> targets;
  if (TargetList == nullptr) return targets;
  VuScopedLock lock;
  VuListIterator walk(TargetList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr && targets.size() < limit; entity = walk.GetNext()) {
    if (!sessionsOnly || entity->IsSession()) targets.emplace_back(entity);
  }
  return targets;
}

VuTargetEntity* AsTarget(const VuScopedReference& held) { return static_cast<VuTargetEntity*>(held.Get()); }

}  // namespace

void VuMainThread::PumpReliable() {
  const VU_TIME now = vuxRealTime;
  if (now - fairShareTime_ >= kFairShareHalving) {
    fairShareTime_ = now;
    for (uint32_t& counter : fairShare_) counter /= 2;
  }
  const std::vector<VuScopedReference> sessions = Targets(true, kFairShareSlots);
  bool sentInRound = true;
  while (sentInRound) {
    sentInRound = false;
    std::vector<bool> picked(sessions.size(), false);
    for (size_t round = 0; round < sessions.size(); ++round) {
      size_t next = sessions.size();
      for (size_t i = 0; i < sessions.size(); ++i) {
        if (!picked[i] && (next == sessions.size() || fairShare_[i] < fairShare_[next])) next = i;
      }
      VuTargetEntity* session = AsTarget(sessions[next]);
      const bool local = session == vuLocalSessionEntity;
      if (!local && !ReliableGrants(1)) return;
      const int sent = session->CheckReliableChannel();
      fairShare_[next] += static_cast<uint32_t>(std::max(sent, 0));
      picked[next] = true;
      if (sent > 0) {
        sentInRound = true;
        if (!local && !ReliableGrants(sent)) return;
      }
    }
  }
}

int VuMainThread::GetMessages() {
  int posted = 0;
  for (const VuScopedReference& held : Targets(false, SIZE_MAX)) {
    VuTargetEntity* target = AsTarget(held);
    target->FlushOutboundMessageBuffer();
    const int got = target->GetMessages();
    if (got > 0) posted += got;
  }
  if (vuRelayChannel != nullptr) ComAPIRecv(vuRelayChannel);
  return posted;
}

// Every target is flushed: stopping at the first one with nothing to send would leave the
// batches of the others behind at shut-down.
int VuMainThread::FlushAll() {
  for (VuPendingSendQueue* queue : {vuTimingPendingQueue, vuNormalPendingQueue, vuLowPendingQueue}) {
    if (queue != nullptr) queue->DispatchMessages(true);
  }
  int sent = 0;
  for (const VuScopedReference& held : Targets(false, SIZE_MAX)) {
    const int result = AsTarget(held)->FlushOutboundMessageBuffer();
    if (result > 0) sent += result;
  }
  return sent;
}

void VuMainThread::Heartbeat() {
  if (heartbeatsRun_ <= kHeartbeatsQuick) {
    ++heartbeatsRun_;
  } else {
    heartbeatInterval_ = kHeartbeatSlow;
  }
  if (vuLocalSessionEntity != nullptr) vuLocalSessionEntity->SetLastHeardTime(vuxRealTime);
  CloseBrokenSessions(vuGlobalGroup);
  if (VuxIsHost() && VuxIsLanGame() && vuLocalSessionEntity != nullptr) AnnounceServer();
  HeartbeatGames();
}

void VuMainThread::AnnounceServer() {
  std::vector<VU_BYTE> announcement(VuBroadcastGlobalEvent::kMaxData);
  const size_t length =
      std::min(VuxBuildServerAnnouncement(announcement.data(), announcement.size()), announcement.size());
  const auto make = [&] {
    auto* event = new VuBroadcastGlobalEvent(vuLocalSessionEntity, vuGlobalGroup);
    event->SetSubType(VU_SERVER_BROADCAST);
    event->SetData(announcement.data(), length);
    return event;
  };
  PostVuMessage(make());
  // Machines asking the LAN for servers are no sessions here: the same event, still addressed to
  // the global group, goes to the LAN's broadcast address too.
  VuTargetEntity* lan = VuxLanAnnouncementTarget();
  if (lan == nullptr) return;
  VuBroadcastGlobalEvent* copy = make();
  copy->RequestOutOfBandTransmit();
  copy->Ref();
  lan->SendMessage(copy);
  copy->Unref();
}

void VuMainThread::HeartbeatGames() {
  std::vector<VuScopedReference> games;
  if (GameList != nullptr) {
    VuScopedLock lock;
    VuListIterator walk(GameList);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) games.emplace_back(entity);
  }
  const VU_TIME now = vuxRealTime;
  for (const VuScopedReference& held : games) {
    auto* game = static_cast<VuGameEntity*>(held.Get());
    if (game->VuState() != VU_MEM_ACTIVE) continue;
    if (game->IsLocal() && game != vuPlayerpoolGroup && game != sparedGame_ && game->SessionCount() == 0) {
      vuDatabase->Remove(game);
      continue;
    }
    if (game->IsLocal() && game->LastUpdateTime() + game->EntityType()->fullUpdateInterval < now) {
      if (game->IsDirty()) {
        PostVuMessage(new VuFullUpdateEvent(game, vuGlobalGroup));
        game->ClearDirty();
      } else {
        PostVuMessage(new VuBroadcastGlobalEvent(game, vuGlobalGroup));
      }
      game->SetUpdateTime(now);
    }
    CloseBrokenSessions(game);
  }
}

void VuMainThread::CloseBrokenSessions(VuGroupEntity* group) {
  if (group == nullptr) return;
  std::vector<VuScopedReference> broken;
  for (VuSessionEntity* session : group->Members()) {
    if (session != vuLocalSessionEntity && session->ReliableContext().status == VU_CONTEXT_DEAD) {
      broken.emplace_back(session);
    }
  }
  for (const VuScopedReference& held : broken) static_cast<VuSessionEntity*>(held.Get())->CloseSession();
}

// Checked and cleared under the entity lock, and cleared before the post: a change made while the
// post is encoded marks the session again and goes out next pass instead of being cleared unsent.
void VuMainThread::AnnounceLocalSession() {
  VuScopedLock lock;
  if (vuLocalSessionEntity == nullptr || !vuLocalSessionEntity->IsDirty()) return;
  vuLocalSessionEntity->ClearDirty();
  VuPostLocalSessionToAllSessions(false);
}
