// A session joins and leaves games and groups, closes, and (the local one) takes its address.
#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "vu/base/VuLock.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuMainThreadHooks.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"

namespace {

VuTargetEntity* TargetById(VU_ID id) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  return entity != nullptr && entity->IsTarget() ? static_cast<VuTargetEntity*>(entity) : nullptr;
}

VuGroupEntity* GroupById(VU_ID id) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  return entity != nullptr && entity->IsGroup() ? static_cast<VuGroupEntity*>(entity) : nullptr;
}

void PostReliable(VuMessage* message) {
  message->RequestReliableTransmit();
  PostVuMessage(message);
}

// An empty remote group is pulled to the machine that joins it.
void PullIfEmpty(VuGroupEntity* group) {
  if (group->IsLocal() || group->SessionCount() != 0 || group == vuGlobalGroup) return;
  VuTargetEntity* owner = TargetById(group->OwnerId());
  if (owner != nullptr) PostVuMessage(new VuPullRequest(group->Id(), owner));
}

}  // namespace

int VuSessionEntity::JoinGroup(VuGroupEntity* group) {
  if (group == nullptr) return -1;
  if (AddGroup(group->Id()) < 0) return -1;
  if (IsLocal()) {
    PullIfEmpty(group);
    PostVuMessage(new VuSessionEvent(this, VU_SESSION_JOIN_GROUP, group->Id(), group));
  }
  return group->AddSession(this);
}

int VuSessionEntity::LeaveGroup(VuGroupEntity* group) {
  if (group == nullptr) return -1;
  const int removed = RemoveGroup(group->Id());
  if (removed == 1 && group->RemoveSession(this) >= 0 && IsLocal()) {
    PostVuMessage(new VuSessionEvent(this, VU_SESSION_LEAVE_GROUP, group->Id(), vuGlobalGroup));
    return 1;
  }
  return removed;
}

void VuSessionEntity::LeaveAllGroups() {
  VuScopedLock lock;
  for (const VU_ID& id : Groups()) {
    VuGroupEntity* group = GroupById(id);
    if (group != nullptr) {
      LeaveGroup(group);
    } else {
      RemoveGroup(id);
    }
  }
}

int VuSessionEntity::JoinGame(VuGameEntity* newGame) {
  VuGameEntity* old = Game();
  if (newGame == old) return 0;
  // The old game may leave the database while its queued events run below; it stays whole until
  // this join is done with it.
  const VuScopedReference keepOld(old);
  action_ = newGame == nullptr ? VU_SESSION_LEAVING : (old != nullptr ? VU_SESSION_CHANGING : VU_SESSION_JOINING);
  VuSessionEvent* announcement = nullptr;
  if (old != nullptr) {
    if (old->RemoveSession(this) < 0) return -1;
    LeaveAllGroups();
    if (IsLocal()) {
      DispatchAllQueues();
      if (old->IsLocal()) {
        // The game's ownership moves to a remaining member.
        for (VuSessionEntity* member : old->Members()) {
          if (member == this) continue;
          PostVuMessage(new VuPushRequest(old->Id(), member));
          break;
        }
      }
      if (newGame != nullptr) {
        announcement = new VuSessionEvent(this, VU_SESSION_CHANGE_GAME, newGame->Id(), vuGlobalGroup);
      } else {
        announcement = new VuSessionEvent(this, VU_SESSION_CLOSE, vuNullId, vuGlobalGroup);
        const VuScopedLock lock;
        gameId_ = vuNullId;
        game_ = nullptr;
      }
      if (this == vuLocalSessionEntity) {
        // A host that changes game sends what it still owes (one that leaves has cleared its
        // game by now), then its collections shut down.
        VuGameEntity* current = Game();
        if (current != nullptr && current->OwnerId() == Id()) VuxLeaveGameDirtyData();
        PostVuMessage(new VuShutdownEvent(false));
        // The new game is still empty: the pass must not take it for an abandoned one.
        VuMainThreadUpdateWhileJoining(newGame);
        DispatchAllQueues();
      }
    }
  }
  int result = 0;
  if (newGame != nullptr) {
    {
      // Game() is asked from the sim loop while this runs on the main thread.
      const VuScopedLock lock;
      game_ = newGame;
      gameId_ = newGame->Id();
    }
    if (IsLocal()) {
      PullIfEmpty(newGame);
      if (old == nullptr) announcement = new VuSessionEvent(this, VU_SESSION_JOIN_GAME, newGame->Id(), vuGlobalGroup);
    }
    result = newGame->AddSession(this);
  } else {
    const VuScopedLock lock;
    gameId_ = vuNullId;
    game_ = nullptr;
  }
  if (announcement != nullptr) PostVuMessage(announcement);
  if (newGame == nullptr && IsLocal() && vuPlayerpoolGroup != nullptr) result = JoinGame(vuPlayerpoolGroup);
  return result;
}

int VuSessionEntity::CloseSession() {
  action_ = VU_SESSION_LEAVING;
  VuGameEntity* game = Game();
  if (game != nullptr) {
    game->RemoveSession(this);
    game->Distribute(this);
    if (IsLocal()) {
      PostVuMessage(new VuSessionEvent(this, VU_SESSION_CLOSE, vuNullId, vuGlobalGroup));
      DispatchAllQueues();
      VuMainThreadFlushAll();
      const VuScopedLock lock;
      gameId_ = vuNullId;
      game_ = nullptr;
    } else {
      CloseRemote(game);
    }
    LeaveAllGroups();
  } else if (!IsLocal() && vuDatabase != nullptr) {
    vuDatabase->Remove(this);
  }
  return 1;
}

// A departing session's global entities go to the first remaining member, or go.
void VuSessionEntity::CloseRemote(VuGameEntity* game) {
  VuSessionEntity* heir = nullptr;
  for (VuSessionEntity* member : game->Members()) {
    if (member != this) {
      heir = member;
      break;
    }
  }
  std::vector<VuScopedReference> owned;
  {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (entity != this && entity->IsGlobal() && entity->OwnerId().creator == sessionId_) owned.emplace_back(entity);
    }
  }
  for (const VuScopedReference& held : owned) {
    VuEntity* entity = held.Get();
    const bool keeps = !entity->IsGame() || static_cast<VuGameEntity*>(entity)->SessionCount() > 0;
    if (heir != nullptr && entity->IsTransferable() && keeps) {
      entity->SetOwnerId(heir->Id());
    } else if (vuDatabase != nullptr) {
      vuDatabase->Remove(entity);
    }
  }
  if (vuDatabase != nullptr) vuDatabase->Remove(this);
}

uint32_t VuSessionEntity::OpenSession() {
  if (!IsLocal() || vuGlobalGroup == nullptr || !vuGlobalGroup->Connected()) return 0;
  ComHandle* channel = vuGlobalGroup->BestEffortContext().channel;
  if (channel == nullptr) channel = vuGlobalGroup->ReliableContext().channel;
  if (channel == nullptr) return 0;
  uint8_t address[4] = {};
  if (ComAPIGetAddress(channel, address) != 0) return 0;
  const uint32_t newId = ComReadNetworkAddress(address);
  if (ChangeAddress(newId) == 0) {
    auto* announcement = new VuCreateEvent(this, vuGlobalGroup);
    PostReliable(announcement);
  }
  if (vuPlayerpoolGroup != nullptr) JoinGame(vuPlayerpoolGroup);
  return newId;
}

int VuSessionEntity::ChangeAddress(uint32_t address) {
  if (!IsLocal()) return -1;
  sessionId_ = address;
  if (address == Id().creator) return 0;
  // Re-keyed: every entity of the old id follows it to the new one.
  VuScopedReference keep(this);
  const VU_ID oldOwner = OwnerId();
  const VU_ID renamed = VuSessionId(address);
  // Private while it leaves the database, so the removal is not announced.
  SetFlagBits(VU_PRIVATE_FLAG, true);
  if (vuDatabase != nullptr) vuDatabase->Remove(this);
  SetFlagBits(VU_PRIVATE_FLAG, false);
  SetOwnerIdQuietly(renamed);
  std::vector<VuScopedReference> owned;
  if (vuDatabase != nullptr) {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (entity != vuPlayerpoolGroup && entity != vuGlobalGroup && entity->OwnerId() == oldOwner) {
        owned.emplace_back(entity);
      }
    }
  }
  for (const VuScopedReference& held : owned) held.Get()->SetOwnerId(renamed);
  DispatchAllQueues();
  SetId(renamed);
  vuLocalSession = renamed;
  SetVuState(VU_MEM_ACTIVE);
  if (vuDatabase != nullptr) vuDatabase->Insert(this);
  return 1;
}
