#pragma once
// The campaign's skill settings applied when a campaign starts: the enemy's skill from the
// player's rules, and the four levels (0..4) of ground units, air units, air defences and naval
// units (TheCampaign.SavedSettings[2..5]) turned into the teams' vehicle limits, the units'
// vehicle slots, the squadrons' pilot skills and ratings and the land and sea units' supply.
//
// Cost: one pass over "AllUnits" (and 48 pilots a squadron). Callers have paused the campaign
// thread; each entry point takes "campCritical" itself.
class SquadronClass;
class UnitClass;

// The vehicle slots a unit keeps at a skill level: 8, 12, 12, 16, 16 for levels 0..4.
int SkillVehicleLimit(int level);

// A new campaign: the enemy's skill, the skill settings and an empty event list, then the
// scenario's first events.
void ApplyCampaignStartOptions();
// A saved campaign: every team at war with the player's gets the enemy levels (air skill = first
// level x 10 + 60, ground skill = second level x 10 + 60).
void ApplyEnemySkill();
void ApplySkillSettings();
// Empties the unit's vehicle slots from the level's limit up to slot 15.
void TrimUnitVehicles(UnitClass* unit, int level);
// Each pilot's skill: (a draw of 0..2) + (team air skill - 60) / 10 - 1, held to 0..4.
void SetSquadronPilotSkills(SquadronClass* squadron);
