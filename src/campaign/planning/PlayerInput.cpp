/*
 * Turns a mission rating into changes of the war between the rated team and one enemy, and
 * separately recomputes initiative from the force statistics. ApplyPlayerInput averages the rating
 * into the team's record, then moves initiative, reinforcements, target bonuses and ground action
 * strength, mostly in opposite directions for the two sides. RecalcInitiative blends the held
 * initiative with ground, air and loss ratios and lets uninvolved teams drift. Both sum over every
 * team at war with the subject but treat the last one found as the opponent, and do little or
 * nothing without one.
 */
#include "campaign/planning/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamBonus.h"

namespace {

constexpr int kMostInitiative = 100;
constexpr int kLeakFloor = 40;

// The teams the team is at war with, their ground vehicles summed; the last of them in *last.
int EnemyGround(const TeamClass& team, int* last) {
  // Slots are walked in rising order, so *last is the enemy with the highest number, or -1 when
  // the team is at war with nobody.
  int ground = 0;
  *last = -1;
  for (int other = 0; other < kNumTeams; ++other) {
    const TeamClass* enemy = GetTeamObject(other);
    if (enemy == nullptr || other == team.GetTeamNumber() || team.RelationTo(other) != Relation::war) continue;
    ground += enemy->Data().statistics.groundVehicles;
    *last = other;
  }
  return ground;
}

// The initiative the team may win: its share of the ground forces against its enemies', at most
// 100 (always 100 under the new initiative rules).
int InitiativeCeiling(int own, int enemy) {
  if (gCampAIInputs.NewInitiativePoints != 0 || enemy < own) return kMostInitiative;
  if (own == 0) return 0;
  // The tests above leave enemy >= own > 0, so the division can't hit zero: 300 vehicles against
  // 400 allow 75.
  return own * kMostInitiative / enemy;
}

void MoveInitiative(TeamClass& team, int enemy, int rating) {
  int last = -1;
  const int ceiling = InitiativeCeiling(team.Data().statistics.groundVehicles, EnemyGround(team, &last));
  const int held = team.Data().initiative;
  // Division truncates towards zero, so ratings from -3 to 3 win nothing by themselves. Holding 70
  // under a ceiling of 75, a rating of 40 wins 5 instead of 10. A team already above its ceiling
  // gets a negative amount and falls back to it.
  int won = rating / 4;
  if (held + won > ceiling) won = ceiling - held;
  // A loss stops at what the team holds: with 3 held and a rating of -20 the move is -3, not -5.
  TransferInitiative(enemy, team.GetTeamNumber(), held + won < 0 ? -held : won);
}

void MoveReinforcements(TeamClass& team, TeamClass& enemy, int rating) {
  // The thresholds add up: 20 raises the team and lowers the enemy, 10 only lowers the enemy, and
  // -5 to 5 changes nothing.
  if (rating > 15) team.AddReinforcement(1);
  if (rating > 5) enemy.AddReinforcement(-1);
  if (rating < -5) team.AddReinforcement(-1);
  if (rating < -15) enemy.AddReinforcement(1);
}

void MoveActionStrengths(TeamClass& team, TeamClass& enemy, int rating) {
  const int change = rating / 2;
  uint8_t& own = team.Data().groundAction.strength;
  // A change that would leave 1 to 99 is skipped, not clamped: 95 with a change of 10 stays 95.
  // This also keeps the value within its 8 bits.
  if (own + change >= 1 && own + change <= 99) own = static_cast<uint8_t>(own + change);
  uint8_t& theirs = enemy.Data().groundAction.strength;
  if (change < theirs && theirs - change < 100) theirs = static_cast<uint8_t>(theirs - change);
}

// atan(num / den) with a zero denominator read as its limit: pi/2, or pi/4 for 0 / 0.
float RatioAngle(int num, int den) {
  if (den == 0) return num == 0 ? std::atan(1.0f) : std::atan(1.0f) * 2.0f;
  return std::atan(static_cast<float>(num) / static_cast<float>(den));
}

// Maps 0 to pi/2 onto 1 to 100; equal forces (pi/4) score 50.
int AngleScore(float angle) { return static_cast<int>(angle * 100.0f / 1.571f + 1.0f); }

// No losses count as one, so two sides without losses compare as 1 to 1 and score as balanced.
int LossesOrOne(int peak, int now) {
  const int losses = peak - now;
  return losses == 0 ? 1 : losses;
}

}  // namespace

void ApplyPlayerInput(int team, VU_ID location, int rating) {
  TeamClass* own = GetTeamObject(team);
  if (g_nAutoSIM != 0 || own == nullptr) return;
  TeamData& data = own->Data();
  if (location == vuNullId) location = data.groundAction.objective;
  // The mean of the new rating and the old record, so older results fade by half each time: 10 on
  // top of 4 gives 7. It is stored before the enemy is looked up, so a team at peace is rated too.
  data.playerRating = (static_cast<float>(rating) + data.playerRating) * 4.0f / 8.0f;
  data.lastRatingTime = CurrentCampaign().CurrentTime.load();

  int last = -1;
  EnemyGround(*own, &last);
  TeamClass* enemy = GetTeamObject(last);
  if (enemy == nullptr) return;
  MoveInitiative(*own, last, rating);
  MoveReinforcements(*own, *enemy, rating);
  if (rating > 2 || rating < -2) {
    AddSpecificBonus(team, location, rating);
    // The negated rating shortens a bonus the enemy already has on this target, or opens one when
    // the player's rating was negative.
    AddSpecificBonus(last, location, -rating);
  }
  MoveActionStrengths(*own, *enemy, rating);
  LogPrint(LogCat::campaign, LogLevel::notice,
           "Applying player input: Rating to add/remove: %d, Location: %d, team initiative: %d,Player's rating: %3.3f\n",
           rating, static_cast<int>(location.num), data.initiative, static_cast<double>(data.playerRating));
}

void TeamClass::RecordMissionResult(VU_ID objective, int result) {
  ApplyPlayerInput(GetTeamNumber(), objective, result);
}

void AddSpecificBonus(int team, VU_ID target, int rating) {
  TeamClass* own = GetTeamObject(team);
  if (own == nullptr) return;
  TeamData& data = own->Data();
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  const int64_t change = static_cast<int64_t>(rating) * kSpecificBonusPerPoint;
  bool found = false;
  for (int i = 0; i < TeamData::kBonuses; ++i) {
    VU_ID& slot = data.bonusTargets[i];
    uint32_t& expiry = data.bonusTimes[i];
    if (target != vuNullId && slot == target) {
      // A shortening beyond the start ends the bonus rather than wrapping the clock.
      expiry = static_cast<uint32_t>(std::clamp<int64_t>(expiry + change, 0, UINT32_MAX));
      found = true;
    }
    // Expired entries are cleared in the same pass, which frees their slots for the second loop.
    if (expiry <= now) slot = vuNullId;
  }
  // A negative rating only shortens an existing bonus and never opens one. When no slot is free,
  // the new bonus is dropped.
  if (rating < 0 || found || target == vuNullId) return;
  for (int i = 0; i < TeamData::kBonuses; ++i) {
    if (data.bonusTargets[i] != vuNullId) continue;
    data.bonusTargets[i] = target;
    data.bonusTimes[i] = static_cast<uint32_t>(std::min<int64_t>(now + change, UINT32_MAX));
    return;
  }
}

void RecalcInitiative(int team) {
  TeamClass* own = GetTeamObject(team);
  if (own == nullptr) return;
  int ground = 0, air = 0, peak = 0, last = -1;
  for (int other = 0; other < kNumTeams; ++other) {
    const TeamClass* enemy = GetTeamObject(other);
    if (enemy == nullptr || other == team || own->RelationTo(other) != Relation::war) continue;
    ground += enemy->Data().statistics.groundVehicles;
    air += enemy->Data().statistics.aircraft;
    peak += enemy->Data().peakStatistics.groundVehicles;
    last = other;
  }
  TeamClass* enemy = GetTeamObject(last);
  // Without an enemy nothing changes, and the drift of the other teams below is skipped as well.
  if (enemy == nullptr) return;
  const TeamData& data = own->Data();
  const int ownGround = data.statistics.groundVehicles;
  const int x = AngleScore(RatioAngle(ownGround, ground));
  const int y = AngleScore(RatioAngle(data.statistics.aircraft, air));
  // Enemy losses over own losses, so the score rises as the enemy loses more.
  const int z = AngleScore(RatioAngle(LossesOrOne(peak, ground), LossesOrOne(data.peakStatistics.groundVehicles, ownGround)));
  // Ground counts 5, air 4 and losses 1, and the result is averaged with the initiative held.
  // Scores of 50, 1 and 50 give 304 / 10 = 30; with 50 held the new value is 40, and the enemy
  // gets 60.
  const int initiative = static_cast<int>(static_cast<float>(data.initiative + (z + 4 * y + 5 * x) / 10) * 0.5f);
  own->SetInitiative(initiative);
  enemy->SetInitiative(kMostInitiative - initiative);

  // Multiplied before dividing, to keep the fraction of an hour: 10 per hour at a 15-minute
  // interval gives 2.
  const int leak = gCampAIInputs.InitiativeLeakPerHour * gCampAIInputs.StatisticsRecalculationInterval / 60;
  for (int other = 0; other < kNumTeams; ++other) {
    TeamClass* drifting = GetTeamObject(other);
    if (drifting == nullptr || other == team || other == last || (drifting->GetFlags() & TeamFlag::active) == 0) continue;
    const int held = drifting->Data().initiative;
    // Active teams outside this pair drift towards 40. Exactly 40 counts as high, so with a leak
    // of 2 a team swings between 38 and 40.
    if (held < kLeakFloor) {
      drifting->AddInitiative(leak);
    } else if (held <= kMostInitiative) {
      drifting->AddInitiative(-leak);
    }
  }
}
