// What a session does with the events about it, entering and leaving the database, and the
// destination test of received packets.
#include "app/CommandLine.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "vu/base/VuLock.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMainThreadHooks.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// A change of game that arrives before the game is known is tried again this much later.
constexpr VU_TIME kChangeGameRetry = 1000;

template <typename Kind>
Kind* FindAs(VU_ID id) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  return entity != nullptr && entity->IsGroup() ? static_cast<Kind*>(entity) : nullptr;
}

VuGameEntity* FindGame(VU_ID id) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  return entity != nullptr && entity->IsGame() ? static_cast<VuGameEntity*>(entity) : nullptr;
}

}  // namespace

// Returns 1 when the event was acted on and 0 when its kind is not handled or its game or group is
// not in the database. The last-heard time is refreshed before the kind is looked at, so even an
// event that ends in 0 counts as a sign of life.
int VuSessionEntity::Handle(VuSessionEvent* event) {
  if (event == nullptr) return 0;
  SetLastHeardTime(vuxRealTime.load());
  switch (event->Kind()) {
    case VU_SESSION_CLOSE:
      CloseSession();
      return 1;
    case VU_SESSION_JOIN_GAME: {
      VuGameEntity* game = FindGame(event->GroupId());
      if (game == nullptr) return 0;
      // Distribute runs while GameId still names the previous game; JoinGame sets the new id.
      game->Distribute(this);
      JoinGame(game);
      return 1;
    }
    case VU_SESSION_CHANGE_GAME:
      return HandleChangeGame(event);
    case VU_SESSION_JOIN_GROUP: {
      auto* group = FindAs<VuGroupEntity>(event->GroupId());
      if (group == nullptr) return 0;
      JoinGroup(group);
      return 1;
    }
    case VU_SESSION_LEAVE_GROUP: {
      auto* group = FindAs<VuGroupEntity>(event->GroupId());
      if (group == nullptr) return 0;
      LeaveGroup(group);
      return 1;
    }
    case VU_SESSION_CHANGE_NAME:
      SetName(event->Name().c_str());
      return 1;
    case VU_SESSION_DISTRIBUTE_ENTITIES: {
      auto* group = FindAs<VuGroupEntity>(event->GroupId());
      if (group == nullptr) return 0;
      group->Distribute(this);
      return 1;
    }
    default:
      return 0;
  }
}

// Moves a session from the game it is in to the one the event names; a session without a game gets
// 0 and no retry. Leaving the old game and its groups is left to JoinGame.
int VuSessionEntity::HandleChangeGame(VuSessionEvent* event) {
  VuGameEntity* old = Game();
  if (old == nullptr) return 0;
  old->Distribute(this);
  // An unknown id and an id of the wrong kind part ways here: the first is retried, the second
  // dropped. The timer carries this same event, so one that arrives at 50000 comes due at 51000
  // and passes through the whole method again, the old game's Distribute included.
  VuEntity* target = vuDatabase != nullptr ? vuDatabase->Find(event->GroupId()) : nullptr;
  if (target == nullptr) {
    // The game's own announcement has not arrived yet.
    PostVuMessage(new VuTimerEvent(nullptr, vuxRealTime.load() + kChangeGameRetry, 0, event));
    return 0;
  }
  if (!target->IsGame()) return 0;
  auto* game = static_cast<VuGameEntity*>(target);
  game->Distribute(this);
  JoinGame(game);
  return 1;
}

// Takes over name, cameras and bandwidth figures only. Game and groups in the copy are ignored,
// since membership changes must go through JoinGame and JoinGroup to keep the member lists in
// step.
void VuSessionEntity::CopyFromUpdate(VuSessionEntity& copy) {
  // SetName marks the session dirty, so an unchanged name must not reach it.
  if (copy.name_ != name_) SetName(copy.name_.c_str());
  cameraCount_ = copy.cameraCount_;
  cameraIds_ = copy.cameraIds_;
  cameraValues_ = copy.cameraValues_;
  // Clears the slots past the count: with 3 cameras, 3 to 255. The arrays hold kMaxCameras + 1
  // entries, so the inclusive bound stays inside.
  for (int i = cameraCount_; i <= kMaxCameras; ++i) {
    cameraIds_[i] = vuNullId;
    cameraValues_[i] = 0;
  }
  LogPrint(LogCat::mp, LogLevel::trace, "Reading %d camera from data handle\n", cameraCount_);
  const int capacity = copy.bandwidth_.Capacity();
  const int receive = copy.bandwidth_.ReceiveFigure();
  if (capacity != bandwidth_.Capacity() || receive != bandwidth_.ReceiveFigure()) {
    LogPrint(LogCat::mp, LogLevel::trace, "Changing bandwidth of session %08x to (%d:%d)", sessionId_, capacity,
             receive);
    bandwidth_.SetCapacity(capacity);
    bandwidth_.SetReceiveFigure(receive);
    VuMainThreadForceBandwidthRecalculation();
  }
}

int VuSessionEntity::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  VuEntity* copy = event->ExpandedData();
  if (copy != nullptr && copy != this && copy->IsSession()) {
    SetLastHeardTime(vuxRealTime.load());
    // The local session is the source of its own state, so an update never overwrites it.
    if (!IsLocal()) CopyFromUpdate(*static_cast<VuSessionEntity*>(copy));
    // A session that speaks up gets the quick heartbeats for a while.
    VuMainThreadQuickenHeartbeat();
  }
  return VuEntity::Handle(event);
}

// A remote session whose game is still set falls back to the player pool on a release or delete
// event. One that is leaving must not: JoinGame would overwrite VU_SESSION_LEAVING, and
// RemovalCallback needs that value to close the channels.
int VuSessionEntity::Handle(VuEvent* event) {
  if (event == nullptr) return 0;
  if (event->Type() != VU_RELEASE_EVENT && event->Type() != VU_DELETE_EVENT) return 0;
  if (!IsLocal() && Game() != nullptr) {
    if (action_ == VU_SESSION_LEAVING) {
      MonoPrint("Session is dead - not re-adding to vuPlayerpoolGroup!");
    } else if (vuPlayerpoolGroup != nullptr) {
      JoinGame(vuPlayerpoolGroup);
    }
  }
  return 1;
}

int VuSessionEntity::InsertionCallback() {
  if (IsLocal()) return 0;
  if (vuLocalSessionEntity != nullptr) vuLocalSessionEntity->SetDirty();
  VuxSessionConnect(this);
  // A session read from a record already carries its game and group ids. JoinGame would see no
  // change and JoinGroup would find the id listed, so both would return early; AddSession is
  // therefore called directly. Ids not in the database are skipped.
  if (VuGameEntity* game = Game()) {
    action_ = VU_SESSION_JOINING;
    game->AddSession(this);
  }
  for (const VU_ID& id : Groups()) {
    if (auto* group = FindAs<VuGroupEntity>(id)) group->AddSession(this);
  }
  return 1;
}

// Undoes InsertionCallback in reverse: groups, then game, then the disconnect hook. The local
// session returns at once, so the removal in ChangeAddress triggers none of this.
int VuSessionEntity::RemovalCallback() {
  if (IsLocal()) return 0;
  for (const VU_ID& id : Groups()) {
    if (auto* group = FindAs<VuGroupEntity>(id)) VuxGroupRemoveSession(group, this);
  }
  if (VuGameEntity* game = Game()) VuxGroupRemoveSession(game, this);
  VuxSessionDisconnect(this);
  if (action_ == VU_SESSION_LEAVING) CloseComms();
  return 1;
}

bool VuSessionEntity::InTarget(VU_ID id) {
  // Before the global group exists, its well-known id stands in.
  const VU_ID globalId = vuGlobalGroup != nullptr ? vuGlobalGroup->Id() : vuGlobalGroupId;
  if (id == Id() || id == gameId_ || id == globalId) return true;
  const uint32_t serverAddress = VuxMultiplayerServerAddress();
  // Only the creator is compared, so any number under the server's address matches. Zero means no
  // address is set and must not match ids whose creator is 0.
  if (serverAddress != 0 && id.creator == serverAddress) {
    LogPrint(LogCat::mp, LogLevel::debug, "Found IP address by gMultiplayerServerIP %08x", serverAddress);
    return true;
  }
  if (force_ip_address != 0 && id.creator == force_ip_address) {
    LogPrint(LogCat::mp, LogLevel::debug, "Found IP address by force_ip_address %08x", force_ip_address);
    return true;
  }
  LogPrint(LogCat::mp, LogLevel::debug,
           "************ Didn't find IP Address in InTarget function; id contains %08x:%08x", id.num, id.creator);
  LogPrint(LogCat::mp, LogLevel::debug,
           "   Id() of VuSessionEntity is %08x:%08x; of GameId is %08x:%08x, of vuGlobalGroup is %08x:%08x", Id().num,
           Id().creator, gameId_.num, gameId_.creator, globalId.num, globalId.creator);
  {
    // The list is walked in place rather than through a Groups() copy, so the lock is held for the
    // whole loop.
    VuScopedLock lock;
    for (const VU_ID& group : groups_) {
      if (group == id) return true;
    }
  }
  LogPrint(LogCat::mp, LogLevel::debug, "************ gMultiplayerServerIP is %08x", serverAddress);
  LogPrint(LogCat::mp, LogLevel::debug, "************ force_ip_address is %08x", force_ip_address);
  return false;
}
