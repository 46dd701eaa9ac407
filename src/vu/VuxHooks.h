#pragma once
// The game's answers to the entity library. The library sits below the game, so the game
// registers these when it starts the library; until then the library runs on its own types.
//
// - the class-entry look-up: for an entity type of 100 or more, the type record at the head of
//   the class-table entry of index type - 100, or null when the table has no such entry;
// - the entity factory: turns an entity received from another machine (its type, the length of
//   its record and the record) into a game object, or null when it cannot;
// - the game hooks (VuxGameHooks): the message factory for the game's types (22 and up), the
//   dropped-entity report, the connection hooks that open and close the channels of sessions and
//   groups, the dirty-data flush of a host that leaves its game, the chat line and the
//   multiplayer server address. Each unset hook does the least the library needs (nothing, or
//   null) and reports itself once as not built yet.
#include <cstdint>

#include "vu/VU_ID.h"
#include "vu/VuByteCursor.h"

class VuEntity;
class VuGroupEntity;
class VuMessage;
class VuSessionEntity;
struct VuEntityType;

using VuxClassEntryHook = const VuEntityType* (*)(uint16_t type);
using VuxCreateEntityHook = VuEntity* (*)(uint16_t type, uint16_t size, const VU_BYTE* data);

void VuxSetClassEntryHook(VuxClassEntryHook hook);
void VuxSetCreateEntityHook(VuxCreateEntityHook hook);

// The class table's type record for a type of 100 or more; null without a hook or entry.
const VuEntityType* VuxClassEntry(uint16_t type);
// The game's object for a received entity; null without a hook, or when the game refuses.
VuEntity* VuxCreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data);

struct VuxGameHooks {
  // A new message of a type the library does not build, in its receive form; null for none.
  VuMessage* (*createGameMessage)(uint8_t type, VU_ID sender, VU_ID target) = nullptr;
  // A received create event yielded no entity.
  void (*reportDroppedEntity)() = nullptr;
  void (*groupConnect)(VuGroupEntity* group) = nullptr;
  void (*groupDisconnect)(VuGroupEntity* group) = nullptr;
  void (*groupAddSession)(VuGroupEntity* group, VuSessionEntity* session) = nullptr;
  void (*groupRemoveSession)(VuGroupEntity* group, VuSessionEntity* session) = nullptr;
  void (*sessionConnect)(VuSessionEntity* session) = nullptr;
  void (*sessionDisconnect)(VuSessionEntity* session) = nullptr;
  // The local session leaves a game it owns: the queued dirty data goes out first.
  void (*leaveGameDirtyData)() = nullptr;
  // A line for the comms screen's chat.
  void (*postChatLine)(const char* text) = nullptr;
  // The game host's external address, 0 when none is known.
  uint32_t (*multiplayerServerAddress)() = nullptr;
};

// Copies the table; null clears every hook.
void VuxSetGameHooks(const VuxGameHooks* hooks);

VuMessage* CreateGameMessage(uint8_t type, VU_ID sender, VU_ID target);
void ReportDroppedEntity();
void VuxGroupConnect(VuGroupEntity* group);
void VuxGroupDisconnect(VuGroupEntity* group);
void VuxGroupAddSession(VuGroupEntity* group, VuSessionEntity* session);
void VuxGroupRemoveSession(VuGroupEntity* group, VuSessionEntity* session);
void VuxSessionConnect(VuSessionEntity* session);
void VuxSessionDisconnect(VuSessionEntity* session);
void VuxLeaveGameDirtyData();
void VuxPostChatLine(const char* text);
uint32_t VuxMultiplayerServerAddress();
