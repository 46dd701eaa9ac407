#pragma once
// What the game's entities, sessions and games need of the layers above the game layer (the
// campaign, the sim, the menus) and of the game layer's own parts that are not built yet. The
// layers register their answers once at start-up; an unset hook does the least its caller needs
// (nothing, null, or the answer named beside it) and reports itself once as not built yet.
#include <cstdint>

#include "vu/VuByteCursor.h"

class VuEntity;
class VuSessionEntity;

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
  // anything else's from its class), unset 0 (nothing is inside a bubble); a camera entity's own
  // factor, unset 1.
  float (*bubbleDistance)(VuEntity* entity) = nullptr;
  float (*cameraBubbleFactor)(VuEntity* camera) = nullptr;
  // The team of a country (the campaign's team table); unset: 0.
  int (*countryTeam)(int country) = nullptr;
  // Whether a session address is private and outside the local subnet (reached through the
  // address its packets came from).
  bool (*isPrivateRemoteAddress)(uint32_t address) = nullptr;
};

// Copies the table; null clears every hook.
void SetVortanGameHooks(const VortanGameHooks* hooks);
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
bool HookIsPrivateRemoteAddress(uint32_t address);
float HookBubbleDistance(VuEntity* entity);
float HookCameraBubbleFactor(VuEntity* camera);
int HookCountryTeam(int country);
