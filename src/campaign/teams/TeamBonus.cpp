/*
 * Scales a team's fire against one target by multiplying its running bonuses on that target with a
 * factor from the player's rating.
 */
#include "campaign/teams/TeamBonus.h"

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/teams/Team.h"

namespace {
constexpr float kSpecificBonus = 3.0f;
constexpr float kRatingBase = 20.0f;
}  // namespace

float GetTeamBonusMultiplier(int team, VU_ID target) {
  const TeamClass* object = GetTeamObject(team);
  if (object == nullptr) return 1.0f;
  const TeamData& data = object->Data();
  float multiplier = 1.0f;
  if (target != vuNullId) {
    const CampaignTime now = CurrentCampaign().CurrentTime.load();
    for (int i = 0; i < TeamData::kBonuses; ++i) {
      // A bonus whose time equals the current time has already ended. Two running slots on one
      // target multiply to 9.
      if (data.bonusTargets[i] == target && data.bonusTimes[i] > now) {
        LogPrint(LogCat::campaign, LogLevel::trace, "Applying x3 specific bonus at %x.\n", target.num);
        multiplier *= kSpecificBonus;
      }
    }
  }
  // A rating of 0 changes nothing, 10 gives 1.5 and -20 gives 0.
  multiplier *= (data.playerRating + kRatingBase) / kRatingBase;
  LogPrint(LogCat::campaign, LogLevel::trace, "Applying team %d %3.3f multiplier at %x.\n", team,
           static_cast<double>(multiplier), target.num);
  return multiplier;
}
