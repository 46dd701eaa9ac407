#pragma once
// What the campaign asks of the campaign and mission screens. The screens come with the menus;
// until then each call does the least the campaign needs and reports itself not built.
#include <cstdint>

class CampBaseClass;

// The index of a squadron's patch picture in the patch table, by the squadron's name number; 0
// when none is found.
uint16_t GetSquadronPatch(uint16_t nameNumber);

// A flight's pilots were just given: when the menus run, the local session has a player flight
// and this flight is the mission screens' current one (or is in the player's package), the
// evaluation of the player's flight is set up again and the screens redrawn.
void PlayerFlightPilotsAssigned(CampBaseClass* flight);
// The instant-action skill setting of the set-up screen (0 until the screen is built).
int GetInstantActionSkill();
// The level instant action's screen chose (SetIALevel keeps it here for the teams file).
void SetInstantActionSkill(int level);
