#pragma once
// What the player's results do to the war: after each mission the rating moves initiative,
// reinforcement levels, ground action strengths and per-target bonuses between the player's team
// and its enemy; the new initiative rules recompute initiative from the forces left. Cheap: a walk
// of the eight teams and their 20 bonus slots. Run under "campCritical" or on the campaign thread.
#include "vu/base/VU_ID.h"

// A specific bonus lasts this long per rating point.
inline constexpr uint32_t kSpecificBonusPerPoint = 240000;

// The rating m of a mission flown for the team at the location (null: the team's ground action
// objective): the player rating moves halfway towards m; initiative passes from the enemy (the
// last team at war) by m / 4 within what the force ratio allows; reinforcement levels, specific
// bonuses (|m| above 2) and action strengths follow. Nothing while AutoSIM is set or without the
// team; nothing past the rating without a team at war.
void ApplyPlayerInput(int team, VU_ID location, int rating);
// The team's bonus on the target: an entry of it is extended by rating x 4 minutes (shortened for
// a negative rating); a new one is taken for a non-negative rating; expired entries are freed.
void AddSpecificBonus(int team, VU_ID target, int rating);
// The new initiative rules: the team's initiative from its and its enemies' ground, air and loss
// figures, the enemy taking the rest to 100; every other active team drifts towards 40.
void RecalcInitiative(int team);
