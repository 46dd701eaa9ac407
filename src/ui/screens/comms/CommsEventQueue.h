#pragma once
// The bridge from the threads that learn of sessions and games (the entity library's update on the
// sim loop, the communications layer's threads) to the menus on the main thread: a locked queue of
// events that any thread may add to, one window message (1055) that tells the game window to
// drain it, the handler that turns each event into changes of the lobby's player list and the
// game lists, and the periodic refresh of those lists (every menu tick, 1054).
//
// At most one 1055 is outstanding: it is posted by the event that finds the queue without one,
// and the queue may post again once the main thread emptied it. Adding costs an allocation under
// the lock "QueueCritical"; ProcessCommsEvents costs one look-up per event; RefreshCommsLists
// walks the entity database once (only the game entities are looked at).
#include <cstdint>
#include <memory>

#include "platform/desktop/GameWindow.h"
#include "vu/base/VU_ID.h"

struct NamedCriticalSection;

// The kinds of comms events: first id, second id.
namespace CommsEventKind {
enum : int16_t {
  sessionJoined = 1,     // session, game
  sessionLeft = 2,       // session, group or game
  sessionChanged = 3,    // session, its game
  gameConnected = 4,     // null, game
  gameDisconnected = 5,  // null, game
};
}  // namespace CommsEventKind

struct CommsEvent {
  VU_ID first;
  VU_ID second;
  int16_t kind = 0;
  std::unique_ptr<CommsEvent> next;
};

class CommsEventQueue {
 public:
  explicit CommsEventQueue(platform::WindowHandle window);
  ~CommsEventQueue();
  CommsEventQueue(const CommsEventQueue&) = delete;
  CommsEventQueue& operator=(const CommsEventQueue&) = delete;

  // Any thread: appends; posts 1055 when none is on its way.
  void AddEvent(int16_t kind, VU_ID first, VU_ID second);
  // Main thread: the first event (null when empty). Only the main thread removes events, so the
  // head's fields are read without the lock.
  CommsEvent* Head();
  // Main thread: frees the head and returns the next (null when the queue became empty, which
  // lets the next event post again).
  CommsEvent* NextEvent();
  // Frees every event, then the lock.
  void Cleanup();

 private:
  platform::WindowHandle window_;
  std::unique_ptr<CommsEvent> head_;
  CommsEvent* tail_ = nullptr;
  bool posted_ = false;
  NamedCriticalSection* lock_ = nullptr;
};

// The menus' queue, or null (before the first connection attempt).
extern CommsEventQueue* gCommsQueue;

// Made with the comms manager's window handle (the game window when it has none); one at most.
void CreateCommsEventQueue();
// Cleans up and frees the queue under the entity library's lock.
void DeleteCommsEventQueue();
// The game screens' refresh and the comms manager's queue maker.
void RegisterCommsEventHooks();
// The threads of the game layer add their session and game events (and a session's change
// refreshes the game screens) through the queue; received chat lines go to the chat windows.
struct VortanGameHooks;
struct MenuMessageHooks;
void AddCommsEventGameHooks(VortanGameHooks& hooks);
void AddCommsEventMenuHooks(MenuMessageHooks& hooks);

// 1055, main thread: every queued event handled in order.
void ProcessCommsEvents();
// 1054, main thread: the lobby's player list and the game lists brought up to date.
void RefreshCommsLists();
// PostGameScreenRefresh (app/GameFlowMessages.h) is this, once RegisterCommsEventHooks ran: any
// thread; the game screens of the local game's type redraw (1064 dogfight, 1065 tactical
// engagement, 1066 campaign); nothing outside a game, in the player pool, without the comms
// manager or without the menus.
void PostGameScreensRefresh();
// The connection-dependent controls of windows 21050, 21883, 30402, 30209, 6013 and 40500.
void UpdateOnlineControls();
