/*
 * Turns the saved difficulty levels into team limits, vehicle counts, pilot skills, ratings and
 * supply. For a new campaign the enemy's skill is applied first, because the later pass over the
 * units derives each pilot's skill from the team's skill[0]. That pass refills a unit's vehicle
 * slots from its class data and then trims them to the level's limit. The scenario's own events
 * come last, after the event lists have been emptied.
 */
#include "campaign/CampaignStartOptions.h"

#include <algorithm>
#include <array>

#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "campaign/modes/CampaignEvents.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr std::array<int, 5> kVehicleLimits = {8, 12, 12, 16, 16};
constexpr int kAtWar = 5;
constexpr int kOtherTeamLevel = 2;
constexpr int kAirDefenceRole = 5;
constexpr uint8_t kAirDomain = 2, kLandDomain = 3, kSeaDomain = 4;

// The campaign's saved settings: [2] ground, [3] air, [4] air defence, [5] naval.
enum SkillCategory { ground = 2, air = 3, airDefence = 4, naval = 5 };

// The clamp keeps a saved value outside 0..4 from leaving the range, which also keeps the enemy's
// mirrored level, 4 minus this one, within 0..4.
int Level(SkillCategory category) { return std::clamp<int>(TheCampaign.SavedSettings[category], 0, 4); }

// Only air and sea are decided by domain alone; land and any other domain fall to the default,
// where the unit's normal role separates air defence from ground.
SkillCategory CategoryOf(const UnitClass& unit) {
  switch (unit.GetDomain()) {
    case kAirDomain: return air;
    case kSeaDomain: return naval;
    default: return unit.GetUnitNormalRole() == kAirDefenceRole ? airDefence : ground;
  }
}

// Without a local session, team 0 is taken as the player's.
int LocalTeam() { return LocalSession() != nullptr ? LocalSession()->GetTeam() : 0; }

}  // namespace

// Levels outside the table are held to its ends: -1 gives 8 and 7 gives 16.
int SkillVehicleLimit(int level) { return kVehicleLimits[static_cast<size_t>(std::clamp(level, 0, 4))]; }

void ApplyCampaignStartOptions() {
  {
    // Both calls below take this lock again, so it must allow re-entry by the thread that holds
    // it. The outer hold keeps other users of the lock from getting in between the three steps.
    const NamedLockGuard lock(campCritical);
    ApplyEnemySkill();
    ApplySkillSettings();
    TheCampaign.FreeEventLists();
  }
  ApplyScriptInitEvents(TheCampaign.ScenarioName.c_str());
}

void ApplyEnemySkill() {
  const NamedLockGuard lock(campCritical);
  const TeamClass* player = GetTeamObject(LocalTeam());
  // The test for the player's team sits in the loop condition, so without that team no skill is
  // changed but the script settings are still read.
  for (int country = 0; country < kNumTeams && player != nullptr; ++country) {
    TeamClass* team = GetTeamObject(country);
    if (team == nullptr || player->GetRelationsWith(country) != kAtWar) continue;
    // Level 3 gives 3 x 10 + 60 = 90; the clamp bounds the result to 60..100, which fits the byte.
    team->Data().skill[0] = static_cast<uint8_t>(std::clamp<int>(TheCampaign.EnemySkill[0], 0, 4) * 10 + 60);
    team->Data().skill[1] = static_cast<uint8_t>(std::clamp<int>(TheCampaign.EnemySkill[1], 0, 4) * 10 + 60);
  }
  ReadScriptSettings(TheCampaign.ScenarioName.c_str());
}

void ApplySkillSettings() {
  const NamedLockGuard lock(campCritical);
  const int player = LocalTeam();
  const int enemy = GetEnemyTeam(player);
  // The enemy gets the mirror of the player's level: at level 3 the player's units keep 16 slots,
  // and the enemy's, at 4 - 3 = 1, keep 12. Units of other teams use level 2, also 12 slots.
  auto levelFor = [&](int team, SkillCategory category) {
    if (team == player) return Level(category);
    if (team == enemy) return 4 - Level(category);
    return kOtherTeamLevel;
  };
  for (int number = 0; number < kNumTeams; ++number) {
    TeamClass* team = GetTeamObject(number);
    if (team == nullptr) continue;
    std::array<uint8_t, 4>& limits = team->Data().skillSettings;
    if (number != player && number != enemy) {
      limits = {16, 16, 16, 16};
      continue;
    }
    int index = 0;
    // This list fixes the order of the team's four limits, which differs from the numbering of the
    // categories, so the index is counted separately.
    for (const SkillCategory category : {air, ground, airDefence, naval}) {
      limits[static_cast<size_t>(index++)] = static_cast<uint8_t>(SkillVehicleLimit(levelFor(number, category)));
    }
  }
  ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr) return;
    unit->SetFlag10000(false);
    const UnitClassData* data = unit->GetUnitClassData();
    if (!unit->IsFlight() && data != nullptr) {
      // Refilling must precede the trim below. Otherwise slots emptied at a lower level would stay
      // empty when the settings are applied again at a higher one. Flights keep their present
      // counts.
      for (int slot = 0; slot < kClassSlots; ++slot) unit->SetSlotVehicles(slot, data->NumElements[slot]);
    }
    if (unit->GetDomain() == kLandDomain) unit->SetFlag1000000Quiet(true);
    TrimUnitVehicles(unit, levelFor(unit->GetOwner(), CategoryOf(*unit)));
    SquadronClass* squadron = AsSquadron(unit);
    if (squadron != nullptr) SetSquadronPilotSkills(squadron);
    if (unit->IsReal() && (unit->GetDomain() == kLandDomain || unit->GetDomain() == kSeaDomain)) {
      const TeamClass* team = GetTeamObject(unit->GetOwner());
      // A unit whose owner has no team object gets full supply, 100.
      unit->SetUnitSupply(team != nullptr ? team->Data().peakStatistics.supplyPercent : 100);
    }
    if (squadron != nullptr && data != nullptr) {
      for (int skill = 0; skill < SquadronSaved::kRatings; ++skill) squadron->SetRating(skill, data->Skills[skill]);
    }
  });
}

void TrimUnitVehicles(UnitClass* unit, int level) {
  if (unit == nullptr) return;
  for (int slot = SkillVehicleLimit(level); slot < kClassSlots; ++slot) unit->SetSlotVehicles(slot, 0);
}

void SetSquadronPilotSkills(SquadronClass* squadron) {
  if (squadron == nullptr) return;
  const TeamClass* team = GetTeamObject(squadron->GetOwner());
  // The fallback of 80 gives 2 as the base, so such a squadron's pilots draw skills 1..3.
  const int teamSkill = team != nullptr ? team->Data().skill[0] : 80;
  for (int index = 0; index < SquadronSaved::kPilots; ++index) {
    SquadronPilot* pilot = squadron->GetPilotData(index);
    if (pilot == nullptr) continue;
    // A team skill of 90 yields 3 - 1 plus 0..2, so 2..4. At 100 the draw could reach 5 and is cut
    // to 4; at 60 it could be -1 and is raised to 0 below.
    const int skill = std::min(static_cast<int>(platform::Rand() % 3) + (teamSkill - 60) / 10 - 1, 4);
    // The skill is stored as a character, '0' to '4', and replaces the whole byte.
    pilot->skillAndRating = static_cast<uint8_t>('0' + std::max(skill, 0));
  }
}
