// A squadron's periodic look at its base: disbanded when its airbase was overrun, moved to the
// best friendly airbase when it sits too near or too far from the front (or has lost its base),
// disbanded when no airbase will take it, and a fighter squadron's alert aircraft asked for.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Squadron.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kSameSideRole = 9;  // the rules of engagement's "same side" test
constexpr uint32_t kHoldsAirbase = 0x10;
// Both are in milliseconds. The second is nine hours plus the same 50 seconds, and is compared
// with the game clock directly rather than added to a start time.
constexpr uint32_t kRelocationDelayMs = 50000, kRelocationDelayWithoutTeStart = 32450000;
// Bits of g_nAirbaseReloc. The first narrows which airbases may be chosen; the second switches off
// the "too far from the front" reason for moving.
constexpr uint32_t kOwnTeamOnly = 0x1, kStayWhenFar = 0x2;
constexpr uint8_t kAirbaseType = 1, kAirstripType = 2, kHelipadType = 3;
// Also the floor of every score. A candidate must score strictly above it to become the best
// choice, so one that ends exactly here can only be a fallback.
constexpr int kNoScore = -999;
constexpr CampaignTime kHour = 3600000, kShortWait = 900000, kMinute = 60000;
constexpr int kAlertRating = 1, kAlertRatingFloor = 5;
constexpr int kBitMaskWords = 8;
constexpr uint32_t kAlertRequestFlags = 0x301;
constexpr int kAlertPriority = 255, kAlertRoeRole = 4;
constexpr uint32_t kAlertRequestMinutes = 59;
constexpr int kCantRelocateLine = 740;

// Upper limit on the front distance at which a move is considered at all. Despite its name it does
// not measure how far the squadron would travel.
float gMinSquadRelocateDistance = 999.0f;
float gMinEvaluateAirbaseDistance = 80.0f;

bool OnSide(int otherTeam, int team) { return GetRoE(otherTeam, team, kSameSideRole) != 0; }

bool IsDeadTaskForce(const CampBaseClass* entity) { return entity->IsTaskForce() && entity->IsDead(); }

float FrontDistance(const CampBaseClass* entity) {
  GridIndex x = 0, y = 0;
  entity->GetLocation(&x, &y);
  return NearestObjectiveDistance(x, y);
}

void PostForPlayerSquadron(const SquadronClass* squadron, uint32_t message) {
  // The cast gives null when there is no local session of this type, and then nothing is posted.
  // Squadrons other than the local player's pass through silently.
  const auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  if (session != nullptr && session->PlayerSquadron() == squadron) {
    platform::PostMessage(GameWindowHandle(), message, 0, 0);
  }
}

const char* NameOf(CampBaseClass* entity, char* buffer, int size) {
  // The buffer is terminated first, so a null entity yields an empty string that can still be
  // printed. The result points into the caller's buffer and lives only as long as that does.
  buffer[0] = '\0';
  if (entity != nullptr) entity->GetName(buffer, size, 0);
  return buffer;
}

}  // namespace

// The best airbase so far and the fallback for when none scores above the floor.
struct SquadronClass::RelocationChoice {
  // Distances in this struct are from the airbase to the front, not from the squadron to the
  // airbase. They only break ties between equal scores.
  CampBaseClass* best = nullptr;
  int bestScore = kNoScore;
  float bestDistance = 0.0f;
  CampBaseClass* fallback = nullptr;
  int fallbackScore = kNoScore;
  float fallbackDistance = 0.0f;
};

void SetSquadronRelocationDistances(float minRelocate, float minEvaluate) {
  gMinSquadRelocateDistance = minRelocate;
  gMinEvaluateAirbaseDistance = minEvaluate;
}

float GetMinSquadRelocateDistance() { return gMinSquadRelocateDistance; }
float GetMinEvaluateAirbaseDistance() { return gMinEvaluateAirbaseDistance; }

// Returns 1 only when the squadron changed base. A squadron that was disbanded, is not yet allowed
// to move or belongs to an inactive team returns 0 before any alert request is made.
int SquadronClass::MoveUnit(CampaignTime) {
  const TeamClass* team = GetTeamObject(GetTeam());
  if (team == nullptr || (team->GetFlags() & TeamFlag::active) == 0) return 0;
  if (g_bEnableABRelocation) {
    const uint32_t clock = vuxGameTime.load();
    const uint32_t start = g_bRelocateDelay
                               ? static_cast<uint32_t>(CurrentCampaign().GetTEStartTime()) + kRelocationDelayMs
                               : kRelocationDelayWithoutTeStart;
    if (clock < start) return 0;
  }
  CampBaseClass* airbase = dynamic_cast<CampBaseClass*>(vuDatabase->Find(GetUnitAirbaseId()));
  // Kept apart because ConsiderRelocation overwrites airbase after a move, while the alert step
  // needs to know the base that was left.
  CampBaseClass* const original = airbase;
  bool moved = false;
  // A squadron based on another live unit, such as a task force, skips the whole relocation check
  // and goes straight to the alert request. An airbase id that finds nothing, or one that names
  // the squadron itself, does not count as such a base.
  const bool onUnit = airbase != nullptr && !airbase->IsObjective() && airbase != this && !IsDeadTaskForce(airbase);
  if (!onUnit) {
    if ((GetUnitFlags() & kHoldsAirbase) != 0 && airbase != nullptr && !IsDeadTaskForce(airbase)) {
      // With this flag set, a squadron whose base is still on its side neither moves nor asks for
      // alert aircraft.
      if (OnSide(airbase->GetTeam(), GetTeam())) return 0;
      PostForPlayerSquadron(this, GameFlow::kSquadronRecalled);
      LogPrint(LogCat::airtasking, LogLevel::notice, "Squadron campid %d has been overrun - disbanding", GetCampID());
      KillUnit();
      return 0;
    }
    const int decided = ConsiderRelocation(&airbase);
    // A negative result means the squadron has been killed, so no mission may be requested for it.
    if (decided < 0) return 0;
    moved = decided > 0;
  }
  RequestAlertAircraft(original, moved);
  return moved ? 1 : 0;
}

// Returns 1 after a move, 0 when the squadron stays and -1 when it was disbanded. The caller's
// pointer changes only on a move.
int SquadronClass::ConsiderRelocation(CampBaseClass** airbaseInOut) {
  CampBaseClass* airbase = *airbaseInOut;
  if (airbase != nullptr && airbase->IsObjective()) {
    // A base held by the other side, or one out of service for helicopters, is treated here as no
    // base. That makes the squadron count as having lost it and denies the base the bonus
    // ScoreAirbase gives the present one.
    if (!OnSide(airbase->GetTeam(), GetTeam())) airbase = nullptr;
    if (airbase != nullptr && g_bHelosReloc && IsHelicopter() && airbase->GetEffectiveRate() < 1) airbase = nullptr;
  }
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  const float front = FrontDistance(this);
  const int range = GetUnitRange();
  // The division is between integers. A range of 400 gives 13, so a front nearer than 13 is too
  // near, while the next test calls anything beyond 160 too far.
  const bool tooNear = front < static_cast<float>(range / 30);
  const bool tooFar = (g_nAirbaseReloc & kStayWhenFar) == 0 && front > range / 2.5f;
  const bool lost = airbase == nullptr || IsDeadTaskForce(airbase);
  // The distance limit comes before all reasons: at the default of 999, a squadron whose front is
  // 999 or more away stays put even if its base is lost.
  if (!(front < gMinSquadRelocateDistance) || !(tooNear || tooFar || lost)) return 0;
  // The NameOf call inside the next message fills name, and later messages read it again. Removing
  // that message would leave name uninitialised.
  char name[64], baseName[64];
  LogPrint(LogCat::airtasking, LogLevel::deag,
           "******** Check relocation squad %d (%s Team %d) (%d:%d) front distance %5.2f", GetCampID(),
           NameOf(this, name, sizeof name), GetTeam(), x, y, static_cast<double>(front));
  RelocationChoice choice = ScoreAirbases(airbase);
  const bool helicopter = IsHelicopter();
  const char* kind = helicopter ? "Helo" : "Aircraft";
  if (choice.best == nullptr) choice.best = choice.fallback;
  // This can still be a base that was set to null above, for instance a captured one, so the
  // squadron counts are corrected through present and not through airbase.
  CampBaseClass* present = GetUnitAirbase();
  if (choice.best == nullptr) {
    PostForPlayerSquadron(this, GameFlow::kSquadronRecalled);
    char text[160];
    std::snprintf(text, sizeof text, "Squadron campid %d (%s) can't relocate - disbanding", GetCampID(), name);
    LogError(text, kCantRelocateLine, "Squadron", kBuildDate);
    LogPrint(LogCat::airtasking, LogLevel::deag, "%s", text);
    if (present != nullptr) CountSquadronAtAirbase(GetTeam(), present, helicopter, false);
    KillUnit();
    return -1;
  }
  // No move, so the location, the counts and the next ready time stay as they are.
  if (choice.best == airbase) {
    if (present != nullptr) {
      LogPrint(LogCat::airtasking, LogLevel::deag, "Better keep %s squad %d (%s) at original airbase %d (%s)", kind,
               GetCampID(), name, present->GetCampID(), NameOf(present, baseName, sizeof baseName));
    }
    return 0;
  }
  char bestName[64];
  NameOf(choice.best, bestName, sizeof bestName);
  if (present != nullptr) {
    LogPrint(LogCat::airtasking, LogLevel::deag, "Relocate %s squad %d (%s) from %d (%s) to %d (%s)", kind, GetCampID(),
             name, present->GetCampID(), NameOf(present, baseName, sizeof baseName), choice.best->GetCampID(), bestName);
  } else {
    LogPrint(LogCat::airtasking, LogLevel::deag, "Relocate %s squad %d (%s) from NO AIRBASE (carrier? ) to %d (%s)", kind,
             GetCampID(), name, choice.best->GetCampID(), bestName);
  }
  GridIndex bx = 0, by = 0;
  choice.best->GetLocation(&bx, &by);
  SetGridLocation(bx, by);
  // present was fetched before SetUnitAirbase, so it still names the old base here. The squadron
  // leaves that base's count and then joins the new one's.
  if (present != nullptr) CountSquadronAtAirbase(GetTeam(), present, helicopter, false);
  CountSquadronAtAirbase(GetTeam(), choice.best, helicopter, true);
  SetUnitAirbase(choice.best->Id());
  PostForPlayerSquadron(this, GameFlow::kCampaignTrees);
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // Must be read before the caller's pointer is overwritten below. It is true when a base was
  // found on entry and the front, measured before the move, was closer than range / 2.5: with
  // range 400 and front 100, 160 > 100 holds.
  const bool farFromFront = *airbaseInOut != nullptr && range / 2.5f > front;
  CampaignTime wait = kShortWait;
  // Otherwise the wait stays at 15 minutes. The longer one is an hour for helicopters under
  // g_bHelosReloc, and g_nRelocationWait hours for the rest.
  if (farFromFront) wait = g_bHelosReloc && helicopter ? kHour : static_cast<CampaignTime>(g_nRelocationWait) * kHour;
  SetNextReadyTime(now + wait);
  *airbaseInOut = choice.best;
  return 1;
}

bool SquadronClass::IsRelocationCandidate(const CampBaseClass* objective) const {
  const uint8_t type = objective->ClassByte(VU_TYPE);
  const bool helicopter = IsHelicopter();
  // With this bit allied airbases are out, and helicopters are held to helipads; without it they
  // may also use airbases and airstrips.
  if ((g_nAirbaseReloc & kOwnTeamOnly) != 0) {
    if (objective->GetTeam() != GetTeam()) return false;
    return helicopter ? type == kHelipadType : type == kAirbaseType;
  }
  if (!OnSide(objective->GetTeam(), GetTeam())) return false;
  return helicopter ? (type == kAirbaseType || type == kAirstripType || type == kHelipadType) : type == kAirbaseType;
}

// One candidate's score, turn by turn over the allied teams' records of it: the divided status
// gives the pre-score, whose inverse (-10000 / p) less the penalty for lying beyond a third of
// the squadron's range gives the score.
int SquadronClass::ScoreAirbase(CampBaseClass* candidate, const CampBaseClass* airbase, float front, int* preScore) const {
  const bool helicopter = IsHelicopter();
  const int range = GetUnitRange();
  int value = candidate->GetObjectiveStatus();
  int score = kNoScore;
  LogPrint(LogCat::airtasking, LogLevel::deag, "Original score: %d, front distance: %5.2f", value,
           static_cast<double>(front));
  for (int t = 0; t < kNumTeams; ++t) {
    if (GetRelations(GetTeam(), t) != 1) continue;
    const int count = AirbaseSquadronCount(t, candidate->Id(), helicopter);
    // The present base already counts this squadron; any other would gain it, hence the extra one.
    // With status 100 and two squadrons there, another base gets 100 / 3 = 33 and then -10000 / 33
    // = -303, while the present base gets 50 and -200.
    if (count > 0) value /= candidate == airbase ? count : count + 1;
    *preScore = value;
    score = value != 0 ? -10000 / value : kNoScore;
    // A squadron without range has every airbase beyond its reach: the full penalty rather than
    // a division by zero.
    const double third = range / 3.0;
    // No penalty up to a third of the range. With range 300 and front 150 it is 2.25 * 100 - 100 =
    // 125. The cap at 1e9 keeps the rounded value within a 32-bit long.
    const double penalty = third > 0.0 ? std::max(0.0, (front / third) * (front / third) * 100.0 - 100.0) : 1e9;
    score = static_cast<int>(std::max<long>(score - std::lround(std::min(penalty, 1e9)), kNoScore));
    // Favours staying. It is added after the floor is applied, so the present base at -999 rises
    // to -899 and can still become the best choice.
    if (candidate == airbase) score += 100;
    score = std::max(score, kNoScore);
    LogPrint(LogCat::airtasking, LogLevel::deag, "Calculated score: %d", score);
    value = score;
  }
  return score;
}

SquadronClass::RelocationChoice SquadronClass::ScoreAirbases(const CampBaseClass* airbase) const {
  RelocationChoice choice;
  if (AllObjList == nullptr) return choice;
  const bool helicopter = IsHelicopter();
  const int range = GetUnitRange();
  const int k = helicopter ? 2 : 5;
  // With the default of 80, helicopters need more than 40 from the front and others more than 80.
  // The upper end is range / k, so an aircraft range of 1000 accepts distances between 80 and 200.
  // The present base must pass the same window to be kept.
  const float lower = helicopter ? gMinEvaluateAirbaseDistance / 2.0f : std::max(gMinEvaluateAirbaseDistance, 20.0f);
  VuListIterator walk(AllObjList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* candidate = dynamic_cast<CampBaseClass*>(entity);
    if (candidate == nullptr || !candidate->IsObjective() || !IsRelocationCandidate(candidate)) continue;
    const float d = FrontDistance(candidate);
    GridIndex cx = 0, cy = 0;
    candidate->GetLocation(&cx, &cy);
    char name[64];
    LogPrint(LogCat::airtasking, LogLevel::deag, "evaluate airbase: %s (%d:%d Team %d)",
             NameOf(candidate, name, sizeof name), cx, cy, candidate->GetTeam());
    if (!(d > lower) || !(d < static_cast<float>(range / k)) || candidate->GetEffectiveRate() <= 0) continue;
    int preScore = 0;
    const int score = ScoreAirbase(candidate, airbase, d, &preScore);
    if (score > choice.bestScore) {
      choice.best = candidate;
      choice.bestScore = score;
      choice.bestDistance = d;
      LogPrint(LogCat::airtasking, LogLevel::deag, "Set as best object");
    } else if (choice.best != nullptr) {
      // On equal scores the airbase nearer the front wins. Once a best exists, no further fallback
      // is recorded.
      if (score == choice.bestScore && d < choice.bestDistance) {
        choice.best = candidate;
        choice.bestDistance = d;
        LogPrint(LogCat::airtasking, LogLevel::deag, "Set as new best object with same score - distance is smaller");
      }
    } else if (preScore > choice.fallbackScore || (preScore == choice.fallbackScore && choice.fallback != nullptr &&
                                                   d < choice.fallbackDistance)) {
      // Reached only while every score so far is at the floor. An unused airbase of status 10 gets
      // -10000 / 10 = -1000, raised to -999, and is kept here by its pre-score of 10.
      choice.fallback = candidate;
      choice.fallbackScore = preScore;
      choice.fallbackDistance = d;
    }
  }
  return choice;
}

void SquadronClass::RequestAlertAircraft(const CampBaseClass* original, bool moved) {
  if (original == nullptr) LogPrint(LogCat::campaign, LogLevel::anytime, "No airbase for squadron %d", GetCampID());
  if (GetRating(kAlertRating) <= kAlertRatingFloor) return;
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  bool request = false;
  if (!g_bAirTaskFix) {
    // One empty word among those checked is enough to ask for an alert.
    for (int slot = 0; slot < kBitMaskWords && !request; ++slot) request = GetScheduleWord(slot) == 0;
  } else {
    // Leaving a base that was out of service wipes the schedules and holes of every slot, so no
    // earlier booking carries over to the new base.
    if (moved && original != nullptr && original->IsObjective() && original->GetEffectiveRate() < 1) {
      for (int slot = 0; slot < kSlots; ++slot) {
        SetAircraftSchedule(slot, 0, 0);
        SetHole(slot, 0, 0);
      }
    }
    const auto minute = static_cast<uint32_t>(now / kMinute);
    const uint32_t last = GetLastAlertRequest();
    // A move asks at once, whatever the time since the last request. Otherwise a request at minute
    // 100 stores 99, and the next is due at minute 158.
    request = last == 0 || minute >= last + kAlertRequestMinutes || moved;
    if (request) SetLastAlertRequest(minute - 1);
  }
  if (!request) return;
  LogPrint(LogCat::campaign, LogLevel::trace, "Requesting alert bird for squadron #%d.\n", GetCampID());
  MissionRequestClass alert;
  alert.requester = Id();
  alert.target = vuNullId;
  alert.team = GetTeam();
  alert.enemyTeam = static_cast<uint8_t>(GetEnemyTeam(GetTeam()));
  // The interval is in minutes and the clock in milliseconds: an interval of 30 adds 1800000.
  alert.timeOnTarget = static_cast<uint32_t>(now + static_cast<CampaignTime>(GetAlertInterval()) * kMinute);
  // Read after any move, so the request carries the new base's position.
  GetLocation(&alert.gridX, &alert.gridY);
  alert.flags = kAlertRequestFlags;
  alert.priority = kAlertPriority;
  alert.context = 0;
  alert.mission = MissionType::alert;
  alert.roeRole = kAlertRoeRole;
  alert.RequestMission();
}
