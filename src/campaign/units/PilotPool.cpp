/*
 * Gives out pilot voices and ids, and resets a pilot's record with a new skill.
 */
#include "campaign/units/PilotPool.h"

#include <algorithm>

#include "app/NotBuiltYet.h"
#include "campaign/units/Squadron.h"
#include "platform/Rand.h"

int GetPilotVoice(int, int) {
  NotBuiltYet("AssignPilotVoice");
  return 1;
}

int GetPilotFromPool(int first, int end, int) {
  NotBuiltYet("GetPilotFromPool");
  return first < end ? first : -1;
}

namespace {

// The random part of a new pilot's skill by experience.
int ExperienceBonus(int experience) {
  if (experience == 0) return 1;
  if (experience < SquadronClass::kLeadPilots) return platform::Rand() % 2;
  if (experience < 32) return platform::Rand() % 3 - 1;
  return platform::Rand() % 2 - 1;
}

}  // namespace

void InitSquadronPilotSkill(SquadronPilot* pilot, int teamSkill, int experience) {
  if (pilot == nullptr) return;
  // The division drops the fraction toward zero, so team skills 51 to 69 all give 0. Skill 85 with
  // experience 0 gives 2 + 1 = 3, stored as '3'.
  const int n = std::clamp((teamSkill - 60) / 10 + ExperienceBonus(experience), 0, 4);
  // Saved first because the reset clears it.
  const int16_t id = pilot->pilotId;
  *pilot = SquadronPilot{};
  pilot->pilotId = id;
  pilot->skillAndRating = static_cast<uint8_t>('0' + n);
}
