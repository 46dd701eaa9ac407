#pragma once
// What the game's entities, sessions and games need of the layers above the game layer (the
// campaign, the sim, the menus) and of the game layer's own parts that are not built yet. The
// layers register their answers once at start-up; an unset hook does the least its caller needs
// (nothing, null, or the answer named beside it) and reports itself once as not built yet.
#include <cstdint>
#include <string>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"

class VuEntity;
class VuSessionEntity;

// One server of the lobby's list, as its announcement described it.
struct LobbyServerEntry {
  uint32_t address = 0;
  std::string name;
  std::string theater;
  int gameType = 0;  // 1 dogfight, 2 tactical engagement, 3 campaign, 4 lobby
  int players = 0;
  int maxPlayers = 0;
  bool hasPassword = false;
};

// Builds a game object from a received entity record; null refuses it.
using GameEntityFactory = VuEntity* (*)(uint16_t type, uint16_t size, const VU_BYTE* data);

struct VortanGameHooks {
  // The factories of received entities by class: the sim's objects (class 7, or type 9), the
  // campaign manager (class 3), objectives (4), units (6) and the view entity (every class the
  // others do not take). Unset: the entity is refused with a line naming it.
  GameEntityFactory createSimEntity = nullptr;
  GameEntityFactory createCampaignManager = nullptr;
  GameEntityFactory createObjective = nullptr;
  GameEntityFactory createUnit = nullptr;
  GameEntityFactory createViewEntity = nullptr;

  // The sim's game manager looks again at which entities players fly.
  void (*recheckPlayerEntities)() = nullptr;
  // Whether the campaign runs time forward to a target; clearing drops the target.
  bool (*campaignFastForwardPending)() = nullptr;
  void (*clearCampaignFastForward)() = nullptr;
  // The comms screens: a session of the local game changed (comms event 3 and a refresh of the
  // game screen; false, nothing done, while there is no event queue), whether the menus run, and
  // the host controls of the comms screen after a host change.
  bool (*sessionChanged)(VuSessionEntity* session) = nullptr;
  bool (*menusRunning)() = nullptr;
  void (*refreshHostControls)() = nullptr;
  // The mission evaluation learns of a player's session.
  void (*registerPlayer)(VuSessionEntity* session) = nullptr;
  // The cockpit rebuilds the label of an entity a player now flies.
  void (*rebuildLabel)(VuEntity* entity) = nullptr;
  // The player bubble: an entity's bubble distance in feet (an objective's from its class data,
  // anything else's from its class), unset the distance its entity type gives the drivers; a
  // camera entity's own factor, unset 1.
  float (*bubbleDistance)(VuEntity* entity) = nullptr;
  float (*cameraBubbleFactor)(VuEntity* camera) = nullptr;
  // The team of a country (the campaign's team table); unset: 0.
  int (*countryTeam)(int country) = nullptr;

  // The comms screens (the menus): an event of the comms event queue (1 a session joined a game,
  // 2 left a group or game, 4 a game connected, 5 disconnected) about a session and a group or
  // game; a host entered in the connection history; the password window hidden; a line of the
  // chat; a server of the lobby's server list (name and theater at most 20 characters).
  void (*commsEvent)(int kind, VU_ID session, VU_ID group) = nullptr;
  void (*addCommsHistory)(const char* name, const char* theater, const char* address, uint32_t host) = nullptr;
  void (*hidePasswordWindow)() = nullptr;
  void (*postChatLine)(const char* text) = nullptr;
  void (*serverListEntry)(const LobbyServerEntry& entry) = nullptr;
  // The campaign frees the aircraft slot a leaving session held in the flight (the host's slot
  // logic); the sim object of a slot learns that its player left.
  void (*releaseAircraftSlot)(VuEntity* flight, int aircraftSlot) = nullptr;
  void (*playerLeftVehicle)(VuEntity* flight, int aircraftSlot) = nullptr;
};

// Copies the table; an empty table clears every hook.
void SetVortanGameHooks(const VortanGameHooks& hooks);
// A copy of the table as it is now.
VortanGameHooks CurrentGameHooks();

// The answers, each with the least its caller needs while the hook is unset.
void HookRecheckPlayerEntities();
bool HookCampaignFastForwardPending();
void HookClearCampaignFastForward();
bool HookSessionChanged(VuSessionEntity* session);
bool HookMenusRunning();
void HookRefreshHostControls();
void HookRegisterPlayer(VuSessionEntity* session);
void HookRebuildLabel(VuEntity* entity);
void HookCommsEvent(int kind, VU_ID session, VU_ID group);
void HookAddCommsHistory(const char* name, const char* theater, const char* address, uint32_t host);
void HookHidePasswordWindow();
void HookPostChatLine(const char* text);
void HookServerListEntry(const LobbyServerEntry& entry);
void HookReleaseAircraftSlot(VuEntity* flight, int aircraftSlot);
void HookPlayerLeftVehicle(VuEntity* flight, int aircraftSlot);
float HookBubbleDistance(VuEntity* entity);
float HookCameraBubbleFactor(VuEntity* camera);
int HookCountryTeam(int country);
