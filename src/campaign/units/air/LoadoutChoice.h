#pragma once
// Choosing a flight's weapons: per hardpoint of the aircraft type, from its fixed weapon or its
// weapon list, the weapon that scores best against the target for the kinds of weapon asked for
// and what the squadron holds; symmetric hardpoints are loaded in pairs while a loading budget
// lasts. Cost: one pass over 16 hardpoints, a list hardpoint scoring up to 64 weapons.
//
// Selection arguments:
//   budget    how much to load, in the units ApplyWeapon counts down (98 fills whatever qualifies,
//             1 a single weapon, 2 one symmetric pair); its parity decides pairs for the whole call
//   class     weapon class bits wanted (0 any); kEvenShare is a flag, not a class: the budget is
//             split evenly instead of taking the hardpoint counts; kKeepOtherClasses keeps
//             weapons without the wanted bits in play (and drops radar, laser and anti-radar
//             guidance)
//   guidance  guidance bits a weapon must all have (low five bits); kUnguided asks for weapons
//             with none of them; 0 takes anything but anti-radar weapons
#include <cstdint>

#include "campaign/core/CampaignTime.h"
#include "vortlib/messages/base/Loadout.h"

class UnitClass;
struct VehicleClassData;

namespace LoadoutArg {
inline constexpr uint32_t kEvenShare = 0x2000;
inline constexpr uint32_t kKeepOtherClasses = 0x10000;
inline constexpr uint32_t kUnguided = 0x1000;
}  // namespace LoadoutArg

// Fills the loadout for the vehicle class (class-table index) against a target with the damage
// modifiers and movement type, at the time on target; squadron null means unlimited stores.
// Returns the budget given less what is left of it (0: nothing loaded; 0 without vehicle data).
int ChooseLoadout(const UnitClass* squadron, int vehicleClass, const uint8_t* damageModifiers, int movementType,
                  int budget, uint32_t classMask, uint32_t guidanceFlags, LoadoutStruct& loadout, CampaignTime time);

// The score of a weapon for a hardpoint (0: not to be loaded). The preferred weapon is the first
// store already chosen; with `random` the score varies outside a dogfight.
int64_t ScoreWeapon(int weapon, int preferred, const uint8_t* damageModifiers, int movementType, uint32_t classMask,
                    uint32_t guidanceFlags, bool random, CampaignTime time);

// Puts the weapon, n per hardpoint, on hardpoint i (and its mirror when loading in pairs) and
// returns the budget left.
int ApplyWeapon(int hardpoint, int last, int weapon, int budget, int n, const UnitClass* squadron,
                LoadoutStruct& loadout, const VehicleClassData& vehicle);

// The count a hardpoint gets of n asked for, taken from the budget: a budget of exactly 1 gives at
// most one attack's rounds and ends.
int TakeRounds(int& budget, int n, int weapon);
