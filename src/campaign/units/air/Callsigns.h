#pragma once
// The flights' callsigns: a callsign id (the name, string-table entry 2000 + id) and a number
// within it (1..8, spoken and shown as string-table entries 1..8), taken from the table of the
// ids' numbers in use (saved with the pilot pool, PilotPool.h) so that no two flights share one.
//
// Threads: as the pilot pool, under "campCritical".
#include <cstdint>
#include <string>
#include <vector>

class FlightClass;
class UnitClass;

// One byte per callsign id: bit n - 1 set while number n is in use.
std::vector<uint8_t>& CallsignTable();

// The first free number (1..8) of the ids id..id + span - 1 below the table size, number before
// id; true with *id and *number set. When every one is used *number is 9 (which marking does
// not record) and *id one of the span at random (each id below the table size, walking from the
// given one, with chance 1 / span; the given id when none is taken); false then.
bool GetCallsign(uint8_t* id, uint8_t* number, int span);
void MarkCallsignUsed(uint8_t id, uint8_t number);
// The number is free again.
void ReleaseCallsign(uint8_t id, uint8_t number);
// The first free number of the flight's team's five default ids, number before id, becomes the
// flight's callsign (logged); nothing changes when none is free or the team has none.
void AssignDefaultCallsign(FlightClass* flight);
// "<name><number>" (each at most 29 characters) for a number that is not 0; the buffer (at least
// 60 bytes) is left as it was for number 0.
void GetFlightCallsignText(int id, int number, char* buffer);
// The unit's callsign text, or the name of its class without a callsign number.
void GetUnitCallsignText(const UnitClass* unit, char* buffer);
// The same as a string (empty for number 0).
std::string GetFlightCallsignText(uint8_t id, uint8_t number);
