#pragma once
// Loading a flight's weapons: stores of the weapon classes the class bits name, with the guidance
// bits, chosen for the flight's aircraft and the squadron's stores (null: any store). The
// selection and its arguments are LoadoutChoice.h's; a flight without a loadout gets one cleared
// loadout first, and the choice fills loadout 0 for the flight's time on target. A null damage
// table stands for the default target.
#include <cstdint>

class FlightClass;
class SquadronClass;

// count: the loading budget. Returns the amount loaded (0: nothing).
int LoadWeapons(FlightClass* flight, SquadronClass* squadron, const uint8_t* damageTable, int targetMovement,
                int count, uint32_t classBits, uint32_t guidanceBits);
