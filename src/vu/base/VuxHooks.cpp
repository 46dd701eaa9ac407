/*
 * Forwards the library's calls to function pointers that the game registers, and answers for
 * itself where a pointer is null. The class-entry and entity-factory pointers are lone atomics,
 * read without a lock; the others sit in one table guarded by a mutex. A call copies the table,
 * picks its pointer and invokes it with the mutex already released. A hook that has just been
 * cleared may therefore still run in a thread that fetched it beforehand.
 */
#include "vu/base/VuxHooks.h"

#include <atomic>
#include <mutex>

#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"

namespace {
std::atomic<VuxClassEntryHook> gClassEntryHook{nullptr};
std::atomic<VuxCreateEntityHook> gCreateEntityHook{nullptr};

// Set once at start-up and cleared at exit, read by every thread of the library.
std::mutex gGameHooksMutex;
VuxGameHooks gGameHooks;

// Returning a copy ends the lock before the caller invokes a hook, so a hook may itself call
// SetVuxGameHooks or another of these functions without deadlocking on this non-recursive mutex.
VuxGameHooks GameHooks() {
  std::lock_guard lock(gGameHooksMutex);
  return gGameHooks;
}

}  // namespace

void VuxSetClassEntryHook(VuxClassEntryHook hook) { gClassEntryHook.store(hook); }

void VuxSetCreateEntityHook(VuxCreateEntityHook hook) { gCreateEntityHook.store(hook); }

const VuEntityType* VuxClassEntry(uint16_t type) {
  // One load into a local keeps the test and the call on the same pointer, even if another thread
  // clears the hook in between.
  const VuxClassEntryHook hook = gClassEntryHook.load();
  return hook != nullptr ? hook(type) : nullptr;
}

VuEntity* VuxCreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data) {
  const VuxCreateEntityHook hook = gCreateEntityHook.load();
  return hook != nullptr ? hook(type, size, data) : nullptr;
}

void SetVuxGameHooks(const VuxGameHooks& hooks) {
  std::lock_guard lock(gGameHooksMutex);
  gGameHooks = hooks;
}
VuxGameHooks CurrentVuxGameHooks() {
  std::lock_guard lock(gGameHooksMutex);
  return gGameHooks;
}

VuMessage* CreateGameMessage(uint8_t type, VU_ID sender, VU_ID target) {
  const auto hook = GameHooks().createGameMessage;
  if (hook == nullptr) {
    NotBuiltYet("CreateGameMessage");
    // A hook that has no message for the type answers null as well, so a caller cannot tell the
    // two cases apart.
    return nullptr;
  }
  return hook(type, sender, target);
}

void ReportDroppedEntity() {
  const auto hook = GameHooks().reportDroppedEntity;
  // The game's report replaces the printed line below; the two never appear for the same call.
  if (hook != nullptr) {
    hook();
    return;
  }
  NotBuiltYet("ReportDroppedEntity");
  MonoPrint("You dropped an entity, better find it!!!\n");
}

void VuxGroupConnect(VuGroupEntity* group) {
  const auto hook = GameHooks().groupConnect;
  if (hook != nullptr) hook(group); else NotBuiltYet("VuxGroupConnect");
}

void VuxGroupDisconnect(VuGroupEntity* group) {
  const auto hook = GameHooks().groupDisconnect;
  if (hook != nullptr) hook(group); else NotBuiltYet("VuxGroupDisconnect");
}

void VuxGroupAddSession(VuGroupEntity* group, VuSessionEntity* session) {
  const auto hook = GameHooks().groupAddSession;
  if (hook != nullptr) hook(group, session); else NotBuiltYet("VuxGroupAddSession");
}

void VuxGroupRemoveSession(VuGroupEntity* group, VuSessionEntity* session) {
  const auto hook = GameHooks().groupRemoveSession;
  if (hook != nullptr) hook(group, session); else NotBuiltYet("VuxGroupRemoveSession");
}

void VuxSessionConnect(VuSessionEntity* session) {
  const auto hook = GameHooks().sessionConnect;
  if (hook != nullptr) hook(session); else NotBuiltYet("VuxSessionConnect");
}

void VuxSessionDisconnect(VuSessionEntity* session) {
  const auto hook = GameHooks().sessionDisconnect;
  if (hook != nullptr) hook(session); else NotBuiltYet("VuxSessionDisconnect");
}

void VuxLeaveGameDirtyData() {
  const auto hook = GameHooks().leaveGameDirtyData;
  if (hook != nullptr) hook(); else NotBuiltYet("DoCampaignDirtyData");
}

void VuxPostChatLine(const char* text) {
  const auto hook = GameHooks().postChatLine;
  if (hook != nullptr) hook(text); else NotBuiltYet("PostChatLine");
}

uint32_t VuxMultiplayerServerAddress() {
  const auto hook = GameHooks().multiplayerServerAddress;
  if (hook != nullptr) return hook();
  NotBuiltYet("gMultiplayerServerIP");
  // The same answer as from a hook that knows no address.
  return 0;
}

VuSessionEntity* VuxAddDanglingSession(uint32_t id, uint32_t sender, bool forward) {
  const auto hook = GameHooks().addDanglingSession;
  if (hook != nullptr) return hook(id, sender, forward);
  NotBuiltYet("VuxAddDanglingSession");
  return nullptr;
}

int VuxLobbyEvent(VuBroadcastGlobalEvent* event) {
  const auto hook = GameHooks().lobbyEvent;
  if (hook != nullptr) return hook(event);
  NotBuiltYet("VuBroadcastGlobalEvent::Process");
  return 1;
}

bool VuxAdmitsMessage(uint32_t senderAddress, uint8_t type) {
  const auto hook = GameHooks().admitsMessage;
  // The null test comes first and short-circuits, so an unset hook admits the message without
  // being called. Unlike the table's other hooks, its absence is not reported.
  return hook == nullptr || hook(senderAddress, type);
}
