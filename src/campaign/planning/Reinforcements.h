#pragma once
// Reinforcements: inactive top-level units of a team whose reinforcement level the team has
// reached come into play (each is sent the "not cargo" unit message, which activates it), with a
// news event. Walks "InactiveList"; run on the campaign thread under "campCritical".
#include <atomic>

// Debug reinforcement counts (".ActivateBattalions n", ".ActivateSquadrons n"): while one is not
// 0 each inactive battalion (squadron) met is given reinforcement level 1 and the count drops.
extern std::atomic<int> gActivateBattalions;
extern std::atomic<int> gActivateSquadrons;

// The news text of a reinforcement.
inline constexpr int kReinforcementEventText = 1850;
// The unit message that brings an inactive unit into play (not cargo: data 0 is 0).
inline constexpr int kActivateUnitMessage = 7;
