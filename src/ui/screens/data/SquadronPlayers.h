#pragma once
// The players of the local session's game counted by the squadron they fly for, as the campaign
// screens show them (pilot counts of the order of battle and the squadron window). Menu thread.
#include <cstdint>

#include "vu/base/VU_ID.h"

// Forgets the counts and counts again from the sessions of the local session's game (nothing
// counted when it has no game): each session once, for the squadron it flies for.
void CountSquadronPlayers();
// The players counted for the squadron (0 when none).
int SquadronPlayerCount(VU_ID squadron);
// Forgets every count.
void ForgetSquadronPlayers();
