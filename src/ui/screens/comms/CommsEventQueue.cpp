/*
 * Carries news of sessions and games from the threads that hear of them to the menu lists, which
 * the main thread changes. Hooks call AddEvent, which appends under a lock and posts a window
 * message; ProcessCommsEvents then walks the queue, and Handle picks a function by the event's
 * kind. Entities travel as ids and are looked up again when handled, since they may have gone in
 * the meantime. RefreshCommsLists works apart from the queue: it compares the lists with the
 * entity database and corrects them. While gCommsQueue is null, the hooks and ProcessCommsEvents
 * have nothing to do.
 */
#include "ui/screens/comms/CommsEventQueue.h"

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/comms/DogfightRoster.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/CommsPeers.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/base/VuEntityType.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"

CommsEventQueue* gCommsQueue = nullptr;

namespace {

constexpr const char* kLockName = "QueueCritical";
// The game types that have a list of their own; code that does not know which list holds an entry
// tries these in turn.
constexpr int kGameTypes[] = {GameType::dogfight, GameType::tacticalEngagement, GameType::campaign};

// The queue's lock: one, whatever the number of queues.
NamedCriticalSection* gQueueLock = nullptr;

// Passes the game entities only. A game's entity type is its class table's game class once the
// tables are read (and so for every game a peer sends), never the library's bare game type: the
// entity says itself whether it is a game.
class GameTypeFilter : public VuFilter {
 public:
  int Compare(VuEntity* a, VuEntity* b) override { return a->Id() < b->Id() ? -1 : (b->Id() < a->Id() ? 1 : 0); }
  bool Test(VuEntity* entity) override { return entity->IsGame(); }
  VuFilter* Copy() override { return new GameTypeFilter; }
};

VuEntity* Find(VU_ID id) { return vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }

// The database hands out plain entities, so IsGame is asked before the static_cast; an id that is
// unknown or belongs to something other than a game gives null.
VuGameEntity* FindGame(VU_ID id) {
  VuEntity* entity = Find(id);
  return entity != nullptr && entity->IsGame() ? static_cast<VuGameEntity*>(entity) : nullptr;
}

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

bool InCampaignGame() {
  const int type = LocalGameType();
  return LocalSessionHasGame() && (type == GameType::campaign || type == GameType::tacticalEngagement);
}

void Relayout(C_TreeList* list) {
  if (list == nullptr) return;
  list->RecalcSize();
  list->Refresh();
}

// Step 6: the game's entry in its list.
void RebuildGameEntry(VuGameEntity* game) {
  const int type = VortanGameEntity::GetGameType(game);
  C_TreeList* list = GameListOfType(type);
  if (list == nullptr) return;
  UpdateGameEntry(type, game, list, list->GetRoot(), false);
  Relayout(list);
}

// Both ids must still resolve, or the event is dropped. The lobby list is refreshed only when the
// session joined the local player's own game, while the game lists also show the players of other
// games.
void SessionJoined(const CommsEvent& event) {
  VuGameEntity* game = FindGame(event.second);
  auto* session = dynamic_cast<VuSessionEntity*>(Find(event.first));
  if (game == nullptr || session == nullptr) return;
  if (game == LocalGame()) RefreshLobbyPlayers();
  const int type = VortanGameEntity::GetGameType(game);
  if (type == GameType::dogfight) {
    UpdateCommitButtons();
  } else if (type == GameType::tacticalEngagement || type == GameType::campaign) {
    RequestPlayerLogbook(session->Id());
    CountSquadronPlayers();
  } else {
    return;
  }
  C_TreeList* list = GameListOfType(type);
  if (list == nullptr) return;
  C_TreeList::Item* item = FindTreeItemById(game->Id(), list->GetRoot(), list);
  // RefreshCommsLists may have added the player before this event is handled, so an entry that is
  // already there ends the work; without the check the player would be listed twice. Without a
  // game item there is nothing to hang the player under.
  if (item == nullptr || FindTreeItemById(session->Id(), item, list) != nullptr) return;
  if (C_TreeList::Item* player = MakePlayerItem(session, list)) list->AddChildItem(item, player);
  Relayout(list);
}

// Works from the session's id alone, with no database look-up, because the entity may already be
// gone. Its game is not looked up either, so the removal is tried on all three lists; a list
// without the id stays as it was.
void SessionLeft(const CommsEvent& event) {
  RefreshLobbyPlayers();
  for (const int type : kGameTypes) {
    if (C_TreeList* list = GameListOfType(type)) RemoveTreeItemById(list, event.first);
  }
  if (InCampaignGame()) CountSquadronPlayers();
}

void SessionChanged(const CommsEvent& event) {
  auto* session = dynamic_cast<VuSessionEntity*>(Find(event.first));
  if (session == nullptr) return;
  UpdatePlayerItem(session);
  VuGameEntity* local = LocalGame();
  // event.second is the game's id at the time the event was added, or the null id when the session
  // had no game. Only a change within the local game concerns the flight lists.
  if (local != nullptr && event.second == local->Id()) {
    HookRegisterPlayer(session);
    RefreshFlightList(6100);
    RefreshFlightList(30305);
  }
  if (LocalSessionHasGame()) RefreshLobbyPlayers();
}

void GameConnected(const CommsEvent& event) {
  VuGameEntity* game = FindGame(event.second);
  // The player pool is a game entity too but gets no entry, so it is ruled out both by pointer and
  // by id.
  if (game != nullptr && game != vuPlayerpoolGroup && game->Id() != vuPlayerPoolId) RebuildGameEntry(game);
}

void GameDisconnected(const CommsEvent& event) {
  for (const int type : kGameTypes) {
    if (C_TreeList* list = GameListOfType(type)) RemoveTreeItemById(list, event.second);
  }
  if (gCommsMgr == nullptr) return;
  VuGameEntity* target = gCommsMgr->GetTargetGame();
  // The target game is let go together with the rosters, so that neither refers to a game that has
  // ended. A different target stays selected.
  if (target != nullptr && target->Id() == event.second) {
    gCommsMgr->SetTargetGame(nullptr);
    ClearRosterTrees();
  }
}

void Handle(const CommsEvent& event) {
  switch (event.kind) {
    case CommsEventKind::sessionJoined: SessionJoined(event); break;
    case CommsEventKind::sessionLeft: SessionLeft(event); break;
    case CommsEventKind::sessionChanged: SessionChanged(event); break;
    case CommsEventKind::gameConnected: GameConnected(event); break;
    case CommsEventKind::gameDisconnected: GameDisconnected(event); break;
    default: break;
  }
}

// Every list of the comms screens that exists.
template <class Each>
void ForEachList(Each each) {
  if (C_TreeList* lobby = LobbyPlayerList()) each(lobby);
  for (const int type : kGameTypes) {
    if (C_TreeList* list = GameListOfType(type)) each(list);
  }
}

// The first group of controls is only redrawn. The second group is usable only while online, and
// is redrawn before and after its ready state changes; without a comms manager it counts as
// offline.
void UpdateWindowOnlineControls(C_Window* window) {
  if (window == nullptr) return;
  const bool online = gCommsMgr != nullptr && gCommsMgr->Online();
  for (const int32_t id : {2000000, 2000002, 21930}) {
    if (C_Base* control = window->FindControl(id)) control->Refresh();
  }
  for (const int32_t id : {2000001, 2000003, 40133, 20323}) {
    if (C_Base* control = window->FindControl(id)) {
      control->Refresh();
      control->SetReady(online ? 1 : 0);
      control->Refresh();
    }
  }
}

}  // namespace

CommsEventQueue::CommsEventQueue(platform::WindowHandle window) : window_(window) {
  if (gQueueLock == nullptr) gQueueLock = CreateNamedCriticalSection(kLockName);
  lock_ = gQueueLock;
}

CommsEventQueue::~CommsEventQueue() { Cleanup(); }

void CommsEventQueue::AddEvent(int16_t kind, VU_ID first, VU_ID second) {
  const NamedLockGuard hold(lock_);
  auto event = std::make_unique<CommsEvent>();
  event->first = first;
  event->second = second;
  event->kind = kind;
  // The plain pointer is taken before the move, which leaves event null. Each event owns the next
  // one and head_ owns the first, while tail_ only points at the last and is null exactly when the
  // queue is empty.
  CommsEvent* added = event.get();
  if (tail_ != nullptr) {
    tail_->next = std::move(event);
  } else {
    head_ = std::move(event);
  }
  tail_ = added;
  // With A, B and C added to an empty queue, A posts the message and B and C find posted_ set.
  // Once the main thread has passed C the flag is cleared, and a later D posts again.
  if (!posted_) {
    platform::PostMessage(window_, GameFlow::kCommsEvents, 0, 0);
    posted_ = true;
  }
}

CommsEvent* CommsEventQueue::Head() {
  const NamedLockGuard hold(lock_);
  return head_.get();
}

CommsEvent* CommsEventQueue::NextEvent() {
  const NamedLockGuard hold(lock_);
  // Moving the next event into head_ destroys the old head, so a pointer got from Head or an
  // earlier NextEvent is dead after this call. The caller must be done with the event first.
  if (head_ != nullptr) head_ = std::move(head_->next);
  if (head_ == nullptr) {
    tail_ = nullptr;
    posted_ = false;
  }
  return head_.get();
}

void CommsEventQueue::Cleanup() {
  // lock_ doubles as the mark of a live queue: a second call, such as the destructor's after an
  // explicit Cleanup, returns here.
  if (lock_ == nullptr) return;
  {
    // NextEvent takes the same lock again while this guard holds it, so the lock has to be
    // re-entrant. The inner block ends the guard before the lock is destroyed below.
    const NamedLockGuard hold(lock_);
    while (NextEvent() != nullptr) {
    }
  }
  lock_ = nullptr;
  if (gQueueLock != nullptr) {
    DestroyNamedCriticalSection(gQueueLock);
    gQueueLock = nullptr;
  }
}

void CreateCommsEventQueue() {
  if (gCommsQueue != nullptr) return;
  platform::WindowHandle window = gCommsMgr != nullptr ? gCommsMgr->Window() : nullptr;
  gCommsQueue = new CommsEventQueue(window != nullptr ? window : GameWindowHandle());
}

void DeleteCommsEventQueue() {
  // Held over both the delete and the reset of the pointer, so code under the same lock never
  // meets a pointer to a deleted queue.
  const VuScopedLock library;
  delete gCommsQueue;
  gCommsQueue = nullptr;
}

void AddCommsEventGameHooks(VortanGameHooks& hooks) {
  // The hooks capture nothing and read gCommsQueue at each call, so they may be installed before
  // the queue exists; events arriving until then are dropped.
  hooks.commsEvent = [](int kind, VU_ID session, VU_ID group) {
    if (gCommsQueue != nullptr) gCommsQueue->AddEvent(static_cast<int16_t>(kind), session, group);
  };
  hooks.sessionChanged = [](VuSessionEntity* session) {
    if (gCommsQueue == nullptr || session == nullptr) return false;
    VuGameEntity* game = session->Game();
    gCommsQueue->AddEvent(CommsEventKind::sessionChanged, session->Id(), game != nullptr ? game->Id() : vuNullId);
    PostGameScreensRefresh();
    return true;
  };
}

void AddCommsEventMenuHooks(MenuMessageHooks& hooks) { hooks.addChatLine = &AddChatLine; }

void RegisterCommsEventHooks() {
  SetGameScreenRefresh(&PostGameScreensRefresh);
  // The maker is handed over only if the comms manager exists, so the manager has to be made
  // before this runs.
  if (gCommsMgr != nullptr) gCommsMgr->SetEventQueueMaker(&CreateCommsEventQueue);
}

void ProcessCommsEvents() {
  if (gCommsQueue == nullptr) return;
  // Handle finishes with an event before NextEvent frees it. Events added meanwhile join the tail
  // and are taken by this same loop.
  for (CommsEvent* event = gCommsQueue->Head(); event != nullptr; event = gCommsQueue->NextEvent()) Handle(*event);
}

void RefreshCommsLists() {
  ForEachList([](C_TreeList* list) { list->Refresh(); });
  if (gCommsMgr != nullptr && gCommsMgr->Online()) {
    RefreshLobbyPlayers();
    // Pruning comes before adding. A player who moved between games must lose the old entry first,
    // because the search in UpdateGameEntry also covers the games further down the list and would
    // take the old entry for the new one.
    for (const int type : kGameTypes) {
      if (C_TreeList* list = GameListOfType(type)) PruneGameTree(list, list->GetRoot());
    }
    GameTypeFilter filter;
    VuDatabaseIterator games;
    for (VuEntity* entity = games.GetFirst(&filter); entity != nullptr; entity = games.GetNext(&filter)) {
      auto* game = static_cast<VuGameEntity*>(entity);
      const int type = VortanGameEntity::GetGameType(game);
      C_TreeList* list = GameListOfType(type);
      if (list != nullptr) UpdateGameEntry(type, game, list, list->GetRoot(), false);
    }
  } else {
    // Offline there is nothing to show, so the lobby list and the game lists are emptied to the
    // root.
    ForEachList([](C_TreeList* list) {
      if (list->GetRoot() != nullptr) list->DeleteBranch(list->GetRoot());
    });
  }
  ForEachList([](C_TreeList* list) { Relayout(list); });
}

void PostGameScreensRefresh() {
  if (!LocalSessionHasGame() || gCommsMgr == nullptr || gMainHandler == nullptr) return;
  uint32_t message = 0;
  switch (LocalGameType()) {
    case GameType::dogfight: message = GameFlow::kDogfightRefresh; break;
    case GameType::tacticalEngagement: message = GameFlow::kRefreshFlightList30305; break;
    case GameType::campaign: message = GameFlow::kRefreshFlightList6100; break;
    default: return;
  }
  platform::PostMessage(GameWindowHandle(), message, 0, 0);
}

void UpdateOnlineControls() {
  if (gMainHandler == nullptr) return;
  for (const int32_t id : {21050, 21883, 30402, 30209, 6013, 40500}) UpdateWindowOnlineControls(gMainHandler->FindWindow(id));
}
