#pragma once
// Loading a flight's weapons: stores of the weapon classes the class bits name, with the guidance
// bits, chosen for the flight's aircraft and the squadron's stores (null: any store).
#include <cstdint>

class FlightClass;
class SquadronClass;

// Counts: how many stores per aircraft; the stores loaded.
int LoadWeapons(FlightClass* flight, SquadronClass* squadron, const uint8_t* damageTable, int targetMovement,
                int count, uint32_t classBits, uint32_t guidanceBits);
