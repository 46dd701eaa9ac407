#pragma once
// The squadron window's choices (aircraft type 40046, airbase 40048, its close buttons) and the
// making of a new squadron at an airbase: owned by the airbase's team, based there with a full
// roster, and 48 pilots drawn at the skill chosen in the window.
#include <cstdint>

#include "vu/base/VU_ID.h"

class C_Base;
class CampBaseClass;
class SquadronClass;

namespace editing {

inline constexpr int32_t kSquadronWindow = 31000;
inline constexpr int32_t kSquadronWindowGroup = 31000;

void AircraftTypeChoiceCB(int32_t id, int16_t event, C_Base* control);
void AirbaseChoiceCB(int32_t id, int16_t event, C_Base* control);
void CloseSquadronWindowCB(int32_t id, int16_t event, C_Base* control);

// A new squadron of the unit type at the airbase (an objective of type 1..3, or a unit of class
// type 1, a carrier's task force), which becomes the chosen airbase; null when the airbase is not
// one, or the type is no squadron's.
SquadronClass* CreateSquadronAt(VU_ID airbase, int unitType);

// Objectives of type 1 to 3 and units of class type 1 base squadrons.
bool CanBaseSquadrons(const CampBaseClass& entity);

// The team's air skill (60..100) as the window's skill level 1..5, and the level as the skill the
// new squadron's pilots are drawn with.
int SkillLevelOfAirSkill(int airSkill);
int AirSkillOfLevel(int level);

}  // namespace editing
