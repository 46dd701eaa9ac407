#pragma once
// The countries' teams and the relations between them, read and changed through the team objects
// (Team.h). Countries and teams share the numbers 0..7.
#include <cstdint>

// The team of a country: its slot's team byte, or the country itself without a team object or
// beyond 8.
uint8_t GetCountryTeam(int country);
// The game layer's question of a country's team (a session's, a sim object's) answered by
// GetCountryTeam, added to the table start-up registers. Unanswered, every session and sim object
// is of team 0.
struct VortanGameHooks;
void AddCountryTeamHooks(VortanGameHooks& hooks);
// Country a's team object's relation to b; 0 without one or for b beyond 8. Up to 3 is friendly,
// above hostile, 1 allied.
int GetRelations(int countryA, int countryB);
// The relation of a's team (GetCountryTeam) to b's team.
int GetCountryRelations(int countryA, int countryB);
// Stores team a's relation to b; a change marks the team.
void SetRelations(int teamA, int teamB, int16_t value);
// Moves the country to the team: membership everywhere, the team byte; a change marks the team,
// rebuilds the ownership map and tells the game window (1068).
void TransferCountryToTeam(int country, int team);
