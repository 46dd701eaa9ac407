#pragma once
// The dogfight screen's roster: the team buttons, the team tabs, the five roster trees (teams 1
// to 4 in 21800-21803, every other team in 21803 too, and all flights in 21804) of window 20400,
// adding aircraft (window 21920), removing pilots and the pop-up menus of the trees' rows. Every
// change is a slot request to the machine that owns the game (vortlib/messages/SlotMessages.h);
// the trees are rebuilt from the campaign's flights when the game reports the change.
//
// Rows: a flight's ID is team << 24 | callsign id << 16 | callsign number << 8 (a
// C_RosterFlightItem of type C_TYPE_MENU, pop-up menu 21259), its pilots' IDs that + slot + 1
// (C_PilotItem rows of type C_TYPE_ITEM: menu 21260 for a computer pilot, 21261 for a player).
// Each rebuild stamps the rows it confirms with its pass number (user number 0) and removes the
// others, so two rebuilds in one clock tick never keep a stale row.
//
// The selection (a flight's id and an aircraft slot) survives rebuilds. Main thread only; a
// rebuild takes the handler's lock through ShowDogfightSettings.
#include <cstdint>

#include "vu/base/VU_ID.h"

class C_Base;
class C_PopupMenu;
class VuEntity;

void DogfightTeamButtonCB(int32_t id, int16_t event, C_Base* control);
void TeamTabCB(int32_t id, int16_t event, C_Base* control);
void RemovePilotButtonCB(int32_t id, int16_t event, C_Base* control);
void RosterTreeCB(int32_t id, int16_t event, C_Base* control);
void AddAircraftCB(int32_t id, int16_t event, C_Base* control);
void RebuildRosterTrees();
// A new pass number, for a prune that is no rebuild.
uint32_t NewRosterPass();
// Removes the rows not stamped with the pass given.
void PruneRosterTrees(uint32_t pass);
void ClearRosterTrees();
void ClearRosterSelections();
void ClearTeamButtons();
void UpdateRemovePilotButtons();
// The team of a team button or tab (1..4), 0 for any other ID.
int TeamOfTeamButton(int32_t id);
// HookupDogfightMenus (ScreenLoaders.h) hooks up the menus of the trees' rows and of the
// roster's areas, once, when the main screen loads.

// Forgets the selection and the current tab (the menus' clean-up).
void FreeRosterData();
// The selection.
VU_ID RosterSelectedFlight();
int RosterSelectedSlot();
int32_t RosterCurrentTab();

// The senders the roster's requests go through: the slot requests' own unless replaced (null
// restores them).
struct RosterRequestSenders {
  int (*requestSlot)(VuEntity* flight, int team, int slot, int skill, uint16_t type, bool take);
  void (*releaseSlot)(VuEntity* flight, int slot);
  void (*deleteFlight)(VuEntity* flight);
  void (*changeTeam)(VuEntity* flight, int team);
  void (*changeType)(VuEntity* flight, uint16_t type);
  void (*changeSkill)(VuEntity* flight, int slot, int skill);
};
void SetRosterRequestSenders(const RosterRequestSenders* senders);

// The pop-up menus' items.
void PlaneMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void TakeSlotMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteFlightMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void RemovePilotMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void AddPilotMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void AddPilotToParentMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void PilotSkillMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void CloseMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void PrepareFlightMenu(C_PopupMenu* menu, C_Base* control);
