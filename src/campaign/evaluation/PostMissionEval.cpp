// The post-mission evaluation: every recorded flight judged, its pilots scored and rated, the
// player's score applied to the war at the nearest primary objective, and the player's result
// handed to the logbook by the game type.
#include <algorithm>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampaignLists.h"
#include "vortlib/entities/VortanLists.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/EvaluationLocal.h"
#include "campaign/evaluation/EvaluationLogbook.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuTime.h"

namespace {

// Score points by success level, indexed by the level that EvaluateFlightResult returns. Levels 4
// and 5 add nothing, and Adjustment gives 0 for a level outside the table, so an unexpected level
// leaves the score as it is.
constexpr int kAdjustment[6] = {-10, -5, 6, 12, 0, 0};
constexpr uint16_t kGunFlag = 0x80;
constexpr uint32_t kMinimumFlight = 60000;   // ms, for a clock that ran backwards
constexpr float kMsPerHour = 3600000.0f;
constexpr int kHumanPilotSlot = 4;

EvaluationLogbookHooks gLogbook;

int Adjustment(int level) { return level >= 0 && level < 6 ? kAdjustment[level] : 0; }

// Each threshold belongs to the higher rating: 17 gives 4 and 16 gives 3, -5 gives 2 and -6 gives
// 1, and -16 gives 0. The result stays in 0..4, which AverageRating relies on for its percent
// scale.
uint8_t RatingOf(int score) {
  if (score >= 17) return 4;
  if (score >= 7) return 3;
  if (score >= -5) return 2;
  if (score >= -15) return 1;
  return 0;
}

// The logbook's answers, each reported once as not built while the menus have not registered.
void LogbookAddHours(float hours) { CallHook(gLogbook.addFlightHours, "LogBookData::FlightHours", hours); }
void LogbookSetAce(float factor) { CallHook(gLogbook.setAceFactor, "LogBookData::SetAceFactor", factor); }
void LogbookSave() { CallHook(gLogbook.save, "LogBookData::SaveData"); }

// Without a session the factor is 1.0, so callers need no check of their own.
float SessionRating() {
  VortanSessionEntity* session = LocalSession();
  return session != nullptr ? session->Rating() : 1.0f;
}

// The session's mission rating average moves to include the rating (0..4, as percent).
void AverageRating(int rating) {
  VortanSessionEntity* session = LocalSession();
  if (session == nullptr) return;
  const int n = session->MissionCount();
  // A running mean in whole numbers, with the fraction dropped. With 3 missions averaging 50 and a
  // new rating of 4, it is (3 * 50 + 100) / 4 = 62. The first mission sets the average alone, so
  // an older stored value has no weight.
  const int average = n == 0 ? rating * 25 : (n * session->AverageRating() + rating * 25) / (n + 1);
  session->SetAverageRating(static_cast<uint8_t>(std::clamp(average, 0, 255)));
  session->SetMissionCount(static_cast<uint16_t>(n + 1));
}

// Adds the kills of one mission to the session's running tallies. It reads the block, so
// FillResultBlock must have run first.
void RaiseTallies(const EvalResultBlock& block) {
  VortanSessionEntity* session = LocalSession();
  if (session == nullptr) return;
  // The position in this list is the tally's index. Kills in aaKills and playerKills share tally
  // 0, and anKills comes before asKills; a change of order would add to the wrong tally.
  const int added[VortanSessionEntity::kTallies] = {block.aaKills + block.playerKills, block.agKills, block.anKills,
                                                   block.asKills};
  for (int i = 0; i < VortanSessionEntity::kTallies; ++i) {
    session->SetCampaignTally(i, static_cast<uint16_t>(session->CampaignTally(i) + added[i]));
  }
}

// Counts what the player released. A gun counts once however many rounds it fired, so 300 rounds
// and 2 missiles make 3. Entries with weapon index 0 are skipped before their flags are looked up.
int WeaponsFired(const PilotEvalRecord& pilot) {
  int fired = 0;
  for (const WeaponEvalRecord& weapon : pilot.weapons) {
    if (weapon.weaponIndex == 0) continue;
    const bool gun = (GetWeaponFlags(weapon.weaponIndex) & kGunFlag) != 0;
    fired += gun ? (weapon.fired > 0 ? 1 : 0) : weapon.fired;
  }
  return fired;
}

}  // namespace

// The hooks are copied as a whole set, so a second call replaces the earlier hooks, including
// those the new set leaves empty.
void SetEvaluationLogbookHooks(const EvaluationLogbookHooks& hooks) { gLogbook = hooks; }
const EvaluationLogbookHooks& CurrentEvaluationLogbookHooks() { return gLogbook; }

// Completes the score of each pilot in one flight, then derives the rating from it. The level goes
// both ways: it adjusts the scores and may come back lowered to partial, and the caller stores
// what comes back. The record's aircraftNow must hold the starting count on entry, as losses are
// taken off it here.
void MissionEvaluationClass::RatePilots(FlightEvalRecord* record, int* level) {
  const bool dogfight = evaluation_local::InDogfight();
  const bool networked = LocalSessionHasGame() && !LocalGameIsLocal();
  // Null when the unit is gone or is not a flight. Scores and ratings are still worked out then;
  // just the unit's own pilot rating is not updated.
  auto* flight = dynamic_cast<FlightClass*>(FindUnitById(record->flightId));
  for (auto& pilot : record->pilots) {
    // The package's result counts half, in integer division that drops the fraction: a flight
    // level worth 12 and a package level worth 6 add 12 + 3, while a package level worth -5 adds
    // -2. Dogfight scores take no such adjustment.
    if (!dogfight) pilot->score = static_cast<int16_t>(pilot->score + Adjustment(*level) + Adjustment(packageSuccess) / 2);
    if (pilot->pilotStatus == EvalPilotStatus::kia || pilot->pilotStatus == EvalPilotStatus::mia) {
      pilot->score = static_cast<int16_t>(pilot->score + ScoreEvent(1, 0));
      if (record->aircraftNow > 0) --record->aircraftNow;
    } else if (pilot->pilotStatus == EvalPilotStatus::rescued) {
      // A rescued pilot has still lost the aircraft, so the count falls as for a killed or missing
      // one; just the score event differs.
      pilot->score = static_cast<int16_t>(pilot->score + ScoreEvent(2, 0));
      if (record->aircraftNow > 0) --record->aircraftNow;
    }
    // Must follow the adjustments and the loss events above, since the rating is read from the
    // finished score.
    pilot->rating = RatingOf(pilot->score);
    // The flags come from the single result block of the evaluation, not from the pilot in this
    // loop.
    const bool landedCleanly = (result_.flags & EvalResultBlock::kLanded) != 0 && (result_.flags & EvalResultBlock::kAtcViolation) == 0;
    // With a pilot in slot 4 or above, a flight keeps full success only after a landing without an
    // ATC violation. A networked game hosted elsewhere is exempt.
    if (pilot->pilotSlot >= kHumanPilotSlot && *level == EvalSuccess::success && !networked && !landedCleanly) {
      *level = EvalSuccess::partial;
    }
    if (*level != EvalSuccess::notApplicable && flight != nullptr) flight->UpdatePilotRating(pilot->aircraftSlot, pilot->rating);
  }
}

// Runs after RatePilots, so the score recorded for the team already holds the level adjustments
// and loss events. Without a player, a primary objective or a team, nothing is recorded.
void MissionEvaluationClass::ApplyPlayerScore() {
  if (playerAircraftSlot == kNoSlot || playerPilot_ == nullptr) return;
  float distance = 0.0f;
  CampBaseClass* objective = FindNearestObjectiveInList(POList, static_cast<GridIndex>(targetX), static_cast<GridIndex>(targetY), &distance);
  if (objective == nullptr) return;
  LogPrint(LogCat::campaign, LogLevel::notice,
           " ** Applying Player Input in POST MISSION EVAL, camp ID of parent objective: %d score added: %d",
           static_cast<int>(objective->GetCampID()), static_cast<int>(playerPilot_->score));
  if (TeamClass* team = GetTeamObject(playerTeam)) team->RecordMissionResult(objective->Id(), playerPilot_->score);
}

// Needs a player pilot, which PostMissionEval checks. It also needs the final rating, so it comes
// after the flights are judged.
void MissionEvaluationClass::FillResultBlock() {
  const PilotEvalRecord& p = *playerPilot_;
  if (endTime < startTime) endTime = startTime + kMinimumFlight;
  // Milliseconds to hours: 5400000 gives 1.5, and the one-minute minimum gives about 0.017.
  result_.flightHours = static_cast<float>(endTime - startTime) / kMsPerHour;
  result_.weaponsFired = WeaponsFired(p);
  result_.shotAt = p.shotAt;
  // The block holds ratings as 1..5, one above the pilot's 0..4.
  result_.rating = p.rating + 1;
  result_.aaKills = p.aaKills;
  result_.playerKills = p.playerKills;
  // Missing in action does not count as killed here, although RatePilots takes an aircraft off for
  // both.
  result_.killed = p.pilotStatus == EvalPilotStatus::kia ? 1 : 0;
  result_.agKills = p.agKills;
  result_.asKills = p.asKills;
  result_.anKills = p.anKills;
}

void MissionEvaluationClass::RecordInLogbook() {
  const PilotEvalRecord& p = *playerPilot_;
  const int level = playerFlight_ != nullptr ? static_cast<int>(playerFlight_->successLevel) : static_cast<int>(EvalSuccess::incomplete);
  // Decides whether a campaign mission counts: a death does, and so does a player without a flight
  // record. Otherwise the flight's level must be something other than incomplete or notApplicable.
  const bool rated = result_.killed != 0 || playerFlight_ == nullptr ||
                     (level != EvalSuccess::incomplete && level != EvalSuccess::notApplicable);
  switch (LocalGameType()) {
    case GameType::instantAction:
      LogbookAddHours(result_.flightHours);
      LogbookSave();
      break;
    case GameType::dogfight: {
      LogbookSetAce(SessionRating());
      LogbookSave();
      // 1 for a winner, -1 when winners were marked and the player is not among them, and 0 when
      // no winner was marked.
      int won = 0;
      if ((p.flags & PilotEvalRecord::kWinnerFlag) != 0) {
        won = 1;
      } else if ((evalFlags & EvalFlag::winnersMarked) != 0) {
        won = -1;
      }
      CallHook(gLogbook.recordDogfight, "LogBookData::UpdateDogfight", won, result_.flightHours,
               (evalFlags & EvalFlag::beatHumans) != 0, static_cast<int>(p.aaKills), p.deathsByAI + p.deathsByPlayers,
               static_cast<int>(p.playerKills), static_cast<int>(p.deathsByPlayers));
      break;
    }
    case GameType::tacticalEngagement:
      // Unlike the campaign case, a missing flight record does not count here: its level is taken
      // as incomplete, so only a death would move the average.
      if (result_.killed != 0 || (level != EvalSuccess::incomplete && level != EvalSuccess::notApplicable)) AverageRating(p.rating);
      LogbookAddHours(result_.flightHours);
      LogbookSetAce(SessionRating());
      LogbookSave();
      RaiseTallies(result_);
      break;
    case GameType::campaign:
      LogbookSetAce(SessionRating());
      LogbookSave();
      if (rated) {
        AverageRating(p.rating);
      } else {
        // Must be set before the hook below, which receives the block with this flag and the
        // flight hours in it.
        result_.flags |= EvalResultBlock::kNotCounted;
      }
      CallHook(gLogbook.recordCampaignMission, "LogBookData::UpdateCampaignMission", result_);
      RaiseTallies(result_);
      break;
    default:
      break;
  }
}

// Judges the package, then each flight, then the player. The order matters, as each stage reads
// what the one before left in the members.
int MissionEvaluationClass::PostMissionEval() {
  const NamedLockGuard lock(campCritical);
  endTime = vuxGameTime.load();
  int aircraftTotal = 0;
  friendlyLosses = 0;
  // Comes before the loop because RatePilots adds half of the package's adjustment to each pilot's
  // score.
  if (primaryFlight_ != nullptr) packageSuccess = static_cast<uint8_t>(EvaluateFlightResult(primaryFlight_));
  for (auto& record : flights_) {
    if (record->campId == 0) continue;
    int level = EvaluateFlightResult(record.get());
    // RatePilots counts down from here, and the difference to aircraftAtStart below is the
    // flight's losses.
    record->aircraftNow = record->aircraftAtStart;
    RatePilots(record.get(), &level);
    record->successLevel = static_cast<uint8_t>(level);
    friendlyLosses = static_cast<uint8_t>(friendlyLosses + record->aircraftAtStart - record->aircraftNow);
    aircraftTotal += record->aircraftAtStart;
  }
  // A separate pass, so the levels of all judged flights are final before the highest is taken for
  // the package.
  for (auto& record : flights_) {
    if (packageMission == 20 && record->mission != 19) packageSuccess = std::max(packageSuccess, record->successLevel);
  }
  ApplyPlayerScore();
  if (playerPilot_ != nullptr) {
    result_.aircraft = aircraftTotal;
    result_.losses = friendlyLosses;
    FillResultBlock();
    RecordInLogbook();
  }
  MarkFlights(false);
  // Cleared only now, since RecordInLogbook reads the winnersMarked and beatHumans flags.
  evalFlags = 0;
  resultsApplied_ = true;
  return 0;
}

// False both before a flight is recorded and once PostMissionEval has run.
bool MissionEvaluationClass::ResultsPending() const {
  const NamedLockGuard lock(campCritical);
  return !flights_.empty() && !resultsApplied_;
}
