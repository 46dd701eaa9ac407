#pragma once
// The flights' callsigns: a callsign id (the name) and a number within it (1..8), taken from the
// pool of the ids' numbers in use so that no two flights share one.
#include <cstdint>
#include <string>

// A free number of the callsign id, searching `span` ids from it; true with *id and *number set
// when one is free.
bool GetCallsign(uint8_t* id, uint8_t* number, int span);
void MarkCallsignUsed(uint8_t id, uint8_t number);
// The callsign's text: the callsign id's name (string entry 2000 + id) and the number's word
// (entry number), each cut to 29 characters; empty for number 0.
std::string GetFlightCallsignText(uint8_t id, uint8_t number);
