#pragma once
// The dogfight screen's roster: the team buttons, the team tabs, the five roster trees (four
// teams and the one of all flights), adding aircraft and removing pilots. Every change is a slot
// request to the machine that owns the game (vortlib/messages/SlotMessages.h).
#include <cstdint>

class C_Base;

void DogfightTeamButtonCB(int32_t id, int16_t event, C_Base* control);
void TeamTabCB(int32_t id, int16_t event, C_Base* control);
void RemovePilotButtonCB(int32_t id, int16_t event, C_Base* control);
void RosterTreeCB(int32_t id, int16_t event, C_Base* control);
void AddAircraftCB(int32_t id, int16_t event, C_Base* control);
void RebuildRosterTrees();
// Removes the items not stamped by the rebuild pass given.
void PruneRosterTrees(uint32_t pass);
void ClearRosterTrees();
void ClearTeamButtons();
