#pragma once
// The flights' callsigns: a callsign id (the name) and a number within it (1..8), taken from the
// pool of the ids' numbers in use so that no two flights share one.
#include <cstdint>

// A free number of the callsign id, searching `span` ids from it; true with *id and *number set
// when one is free.
bool GetCallsign(uint8_t* id, uint8_t* number, int span);
void MarkCallsignUsed(uint8_t id, uint8_t number);
// The number is free again.
void ReleaseCallsign(uint8_t id, uint8_t number);
