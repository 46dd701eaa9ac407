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
//   groups, the dirty-data flush of a host that leaves its game, the chat line, the
//   multiplayer server address, the dangling sessions and the lobby handshake, and the host's
//   admission of machines. Each unset hook does the least the library needs (nothing, or
//   null) and reports itself once as not built yet.
#include <cstddef>
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"
#include "vu/base/VuTime.h"

class VuBroadcastGlobalEvent;
class VuEntity;
class VuGroupEntity;
class VuMessage;
class VuSessionEntity;
class VuTargetEntity;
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
  // A lobby event came from a machine that is no session here (`id` the address in its session
  // id, `sender` the packet's source, `forward` when it must be reached through the sender): the
  // dangling session made for it, null when it had one already or none may be made.
  VuSessionEntity* (*addDanglingSession)(uint32_t id, uint32_t sender, bool forward) = nullptr;
  // The handshake's part of a lobby event once the library has logged it: its result.
  int (*lobbyEvent)(VuBroadcastGlobalEvent* event) = nullptr;
  // Whether a received message of the type from the machine at the address may be built here
  // (a host lets only the lobby handshake through until it has admitted a machine).
  bool (*admitsMessage)(uint32_t senderAddress, uint8_t type) = nullptr;
};

// Copies the table; an empty table clears every hook.
void SetVuxGameHooks(const VuxGameHooks& hooks);
VuxGameHooks CurrentVuxGameHooks();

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
VuSessionEntity* VuxAddDanglingSession(uint32_t id, uint32_t sender, bool forward);
int VuxLobbyEvent(VuBroadcastGlobalEvent* event);
// Unset: every message is admitted (a library without a game checks nothing).
bool VuxAdmitsMessage(uint32_t senderAddress, uint8_t type);

// The states of the game's connection (the joining machine's state machine; the value is the
// game's ConnectionState). The update acts on 1, 9, 12 and every state above 1.
enum VuConnectionState : int {
  ZkCONN_NONE = 0,
  ZkCONN_CONNECTED = 1,
  ZkCONN_INIT = 2,
  ZkCONN_SENT_INITIAL_CONNECTION = 3,
  ZkCONN_RECEIVED_INITIAL_RESPONSE = 4,
  ZkCONN_SENT_SERVER_IP = 5,
  ZkCONN_SERVER_KNOWS_IP = 6,
  ZkCONN_WAITING_FOR_PASSWORD = 7,
  ZkCONN_SERVER_ACCEPTED_PASSWORD = 8,
  ZkCONN_LAN_QUERYING = 9,
  ZkCONN_WAN_QUERYING = 10,
  ZkCONN_DISCONNECT_CLIENT = 12,
  ZkCONN_THEATER_MISMATCH = 20,
  ZkCONN_VERSION_MISMATCH = 26,
};

// The game's part in the main-thread update and the drivers: the connection state machine, the
// menus' comms manager, the sessions' game state and the world's weapons. Unset, each answers
// the least (connected, not the host, not LAN, the session in the menus, not recording,
// peer-to-peer, no weapons) and reports itself once as not built yet.
struct VuxNetHooks {
  int (*connectionState)() = nullptr;
  void (*tickConnection)(VU_TIME now) = nullptr;
  // The comms manager's host flag, its LAN flag, and its mode flag (which lets a relaying host
  // send after 50 ms instead of 100).
  bool (*isHost)() = nullptr;
  bool (*isLanGame)() = nullptr;
  bool (*commsModeFlag)() = nullptr;
  // 0 menus, 1 handing over, 2 attached, 3 flying, 4 no vehicle.
  int (*flyState)(VuSessionEntity* session) = nullptr;
  bool (*isRecording)(VuSessionEntity* session) = nullptr;
  // 0 peer-to-peer, 1 client/server only.
  int (*positionUpdateState)(VuSessionEntity* session) = nullptr;
  void (*setPositionUpdateState)(VuSessionEntity* session, int state) = nullptr;
  // Re-applies the upload and download settings (non-zero arguments replace them).
  void (*setLocalBandwidth)(int32_t upload, int32_t download) = nullptr;
  // Asks the game's owner for fewer position updates (the game message of type 94).
  void (*sendAdjustPUCap)(VuSessionEntity* owner, int value) = nullptr;
  // Writes the host's server announcement; its length.
  size_t (*buildServerAnnouncement)(VU_BYTE* data, size_t capacity) = nullptr;
  // Where a LAN host's announcements reach the machines that ask the LAN for servers; null when
  // this machine hosts no LAN game.
  VuTargetEntity* (*lanAnnouncementTarget)() = nullptr;
  // The sim objects in the world that are not local and are missiles or bombs; their number
  // (at most capacity).
  int (*remoteWeapons)(VuEntity** out, int capacity) = nullptr;
};

// Copies the table; an empty table clears every hook.
void SetVuxNetHooks(const VuxNetHooks& hooks);
VuxNetHooks CurrentVuxNetHooks();

int VuxConnectionState();
void VuxTickConnection(VU_TIME now);
bool VuxIsHost();
bool VuxIsLanGame();
bool VuxCommsModeFlag();
int VuxFlyState(VuSessionEntity* session);
bool VuxIsRecording(VuSessionEntity* session);
int VuxPositionUpdateState(VuSessionEntity* session);
void VuxSetPositionUpdateState(VuSessionEntity* session, int state);
void VuxSetLocalBandwidth(int32_t upload, int32_t download);
void VuxSendAdjustPUCap(VuSessionEntity* owner, int value);
size_t VuxBuildServerAnnouncement(VU_BYTE* data, size_t capacity);
VuTargetEntity* VuxLanAnnouncementTarget();
int VuxRemoteWeapons(VuEntity** out, int capacity);
