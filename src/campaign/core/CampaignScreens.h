#pragma once
// What the campaign asks of the campaign and mission screens. The screens come with the menus;
// until then each call does the least the campaign needs and reports itself not built.
#include <cstdint>

#include "vu/base/VU_ID.h"

class CampBaseClass;

// The index (0-49) of a squadron's patch picture in the patch table, by the squadron's name
// number (its first place in the table); 50, the table's spare patch, for a number not in it.
uint16_t GetSquadronPatch(uint16_t nameNumber);
// The picture index of a new campaign pilot of the voice: voices 4 and 6 take 1-31 in turn, every
// other voice 32-110 in turn (two counters, from the program's start).
int PickPilotPicture(int voice);

// A flight's pilots were just given: when the menus run, the local session has a player flight
// and this flight is the mission screens' current one (or is in the player's package), the
// evaluation of the player's flight is set up again and the screens redrawn.
// Nothing until the screens register their notice.
void PlayerFlightPilotsAssigned(CampBaseClass* flight);
using PilotsAssignedNotice = void (*)(CampBaseClass* flight);
void SetPilotsAssignedNotice(PilotsAssignedNotice notice);
PilotsAssignedNotice CurrentPilotsAssignedNotice();
// The instant-action skill setting of the set-up screen (0 until the screen is built).
int GetInstantActionSkill();
// The level instant action's screen chose (SetIALevel keeps it here for the teams file).
void SetInstantActionSkill(int level);

// What the campaign select screen chose, for the campaign start to take over: the squadron the
// player joins (the session's player squadron once the campaign runs; null id for none) and the
// screen's store of its difficulty settings into the campaign, which the screens register (the
// store does nothing until they have).
void SetSelectedCampaignSquadron(VU_ID squadron);
VU_ID SelectedCampaignSquadron();
void SetCampaignDifficultyStore(void (*store)());
void StoreSelectedCampaignDifficulty();

// A unit was just ordered somewhere (its route planned here, or the order sent to its owner): the
// screens show its route again when the map shows it. Nothing until the screens register.
void SetUnitOrderedNotice(void (*notice)(CampBaseClass* unit));
void UnitOrdered(CampBaseClass* unit);
using UnitOrderedNotice = void (*)(CampBaseClass* unit);
UnitOrderedNotice CurrentUnitOrderedNotice();
