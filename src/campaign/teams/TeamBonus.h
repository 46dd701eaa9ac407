#pragma once
// What the player's results do to the teams' fighting: the multiplier a team's fire is scaled by,
// and the initiative a side wins or loses. Cheap: a walk of the team's 20 bonus slots.
#include "vu/base/VU_ID.h"

// 3 to the power of the team's unexpired bonuses on the target (none for the null id), times
// (player rating + 20) / 20 when the team exists; 1 without a team.
float GetTeamBonusMultiplier(int team, VU_ID target);
// Moves initiative from one team to the other when both exist: the receiver adds the amount, the
// giver takes it away, each held to 0..100 (TeamInitiative.cpp).
void TransferInitiative(int fromTeam, int toTeam, int amount);
