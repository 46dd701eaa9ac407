// The scripts' conditions ("#IF_..." lines), each matched by its first word.
#include <algorithm>

#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/BriefScriptLocal.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace brief_local {
namespace {

constexpr int kAtWar = 5;
// Half an hour.
constexpr uint32_t kDefenceLead = 1800000;  // ms
// Indexes into the evaluation's support flights, not counts.
constexpr int kAwacs = 1, kJstar = 2, kEcm = 3, kTanker = 4;

// An empty list matches nothing, so a condition written without its numbers is false.
bool InList(std::string_view text, size_t keyword, int value, bool zeroEnds) {
  const std::vector<int> list = NumberList(text, keyword, zeroEnds);
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool SupportExists(const MissionEvaluationClass& e, int slot) {
  return FindUnitById(e.SupportFlights()[static_cast<size_t>(slot)]) != nullptr;
}

// Entries with weapon index 0 are passed over, whatever their fired count.
bool AnyWeaponFired(const PilotEvalRecord* pilot) {
  if (pilot == nullptr) return false;
  return std::any_of(pilot->weapons.begin(), pilot->weapons.end(), [](const WeaponEvalRecord& w) { return w.weaponIndex != 0 && w.fired > 0; });
}

// Adds up the air package rates of the teams at war with this one; a team without an air tasking
// manager adds nothing.
int EnemyAirActivity(int team) {
  int sum = 0;
  for (int other = 0; other < kNumTeams; ++other) {
    if (GetTeamObject(other) == nullptr || GetRelations(team, other) != kAtWar) continue;
    if (const AirTaskingManagerClass* atm = GetTeamAirTaskingManager(other)) sum += atm->airPackageRate;
  }
  return sum;
}

// Points into the team's own data, so it is for immediate use and not to be kept. Null when the
// player's team does not exist.
const TeamGroundAction* PlayerGroundAction(const MissionEvaluationClass& e) {
  const TeamClass* team = GetTeamObject(e.playerTeam);
  return team != nullptr ? &team->Data().groundAction : nullptr;
}

// Judged by the first vehicle slot alone. A null target or an objective fails the cast and gives
// false.
bool TargetVehicleIsMissile(CampBaseClass* target) {
  auto* unit = dynamic_cast<UnitClass*>(target);
  if (unit == nullptr || unit->GetUnitClassData() == nullptr) return false;
  return BestWeaponIsMissile(unit->GetUnitClassData()->VehicleType[0], 4);
}

}  // namespace

bool EvaluateCondition(BriefRun& run, std::string_view text) {
  MissionEvaluationClass& e = run.evaluation;
  const FlightEvalRecord& f = run.flight;
  const size_t blank = text.find(' ');
  // The whole first word is compared, not a prefix, so "#IF_HAVE_TARGET" cannot catch
  // "#IF_HAVE_TARGET_BUILDING" and the order of the tests does not matter. Without a blank the
  // word is the entire line.
  const std::string_view word = text.substr(0, blank);
  const size_t n = word.size();
  auto is = [&](std::string_view name) { return word == name; };
  // May be null, so each condition that reads it checks first.
  const WeaponEvalRecord* weapon = CurrentWeapon(e);

  if (is("#IF_HAVE_TARGET")) return run.target != nullptr;
  if (is("#IF_HAVE_PACKAGE_TARGET")) return run.packageTarget != nullptr;
  if (is("#IF_HAVE_TARGET_BUILDING")) return run.target != nullptr && f.targetFeature < 32;
  if (is("#IF_HAVE_PATROL_TIME")) return e.patrolTime > 0;
  // For the mission lists a zero ends the list, so a mission of 0 never matches.
  if (is("#IF_PACKAGE_MISSION_EQ")) return InList(text, n, e.packageMission, true);
  if (is("#IF_MISSION_EQ")) return InList(text, n, f.mission, true);
  if (is("#IF_OLD_MISSION_EQ")) return InList(text, n, f.plannedMission, true);
  if (is("#IF_TARGET_OBJ")) return dynamic_cast<ObjectiveClass*>(run.target) != nullptr;
  if (is("#IF_TARGET_UNIT")) return dynamic_cast<UnitClass*>(run.target) != nullptr;
  // Here zero is an ordinary value: "#IF_FLIGHT_CONTEXT_EQ 0" is true for context 0. The weapon
  // counts and package success below are read the same way.
  if (is("#IF_FLIGHT_CONTEXT_EQ")) return InList(text, n, f.context, false);
  if (is("#IF_CONTEXT_EQ")) return InList(text, n, e.packageContext, false);
  // Compares addresses, which works because Runnable has made sure the flight is one of the
  // evaluation's own records.
  if (is("#IF_PRIMARY_FLIGHT")) return &f == e.PrimaryFlight();
  if (is("#IF_PLAYER_FLIGHT")) return &f == e.PlayerFlight();
  // The null test keeps a missing script pilot from matching a missing player pilot.
  if (is("#IF_PLAYER_PLANE")) return &f == e.PlayerFlight() && e.scriptPilot != nullptr && e.scriptPilot == e.PlayerPilot();
  if (is("#IF_SOLO_PACKAGE")) return e.Flights().size() == 1;
  if (is("#IF_ENEMY_AIR_RESPONSE")) return (e.packageFlags & 1) != 0 || BriefGlobals().enemySquadron != nullptr;
  // Reaching the number is enough: a sum of 6 meets 6, and 5 does not. Without a number the limit
  // is 0.
  if (is("#IF_ENEMY_CA_ACTIVITY_GT")) return EnemyAirActivity(e.playerTeam) >= NumberAfter(text, n);
  if (is("#IF_HAVE_THREATS")) return e.Threats()[0].vehicleType != 0;
  if (is("#IF_ALTERNATE_STRIP")) return e.alternateStrip != vuNullId;
  if (is("#IF_HAVE_PILOT")) return e.scriptPilot != nullptr;
  if (is("#IF_HAVE_WEAPON")) return weapon != nullptr;
  // Looks at the index only, so it can be true when there is no current weapon.
  if (is("#IF_FIRST_WEAPON")) return e.scriptWeaponIndex == 0;
  if (is("#IF_WEAPONS_FIRED")) return AnyWeaponFired(e.scriptPilot);
  // The data index is shared: this and "#IF_NOT_SUPPORT_HEADER" make the same test, and
  // "#IF_THREAT_IS_MISSILE" uses it to pick the threat.
  if (is("#IF_FIRST_PILOT_SET")) return e.scriptDataIndex == 0;
  if (is("#IF_WEAPON_FIRED")) return weapon != nullptr && weapon->fired > 0;
  if (is("#IF_WEAPON_MISSED_EQ")) return weapon != nullptr && InList(text, n, weapon->missed, false);
  if (is("#IF_WEAPON_HIT_EQ")) return weapon != nullptr && InList(text, n, weapon->hit, false);
  if (is("#IF_THREAT_IS_MISSILE")) {
    const EvalThreat* threat = ThreatAt(e, e.scriptDataIndex);
    return threat != nullptr && BestWeaponIsMissile(threat->vehicleType, 4);
  }
  // Asks about the package's target, not the flight's.
  if (is("#IF_TARGET_VEH_IS_MISSILE")) return TargetVehicleIsMissile(run.packageTarget);
  if (is("#IF_AWACS")) return SupportExists(e, kAwacs);
  if (is("#IF_JSTAR")) return SupportExists(e, kJstar);
  if (is("#IF_TANKER")) return SupportExists(e, kTanker);
  if (is("#IF_ECM")) return SupportExists(e, kEcm);
  if (is("#IF_PACKAGE_SUCCESS_EQ")) return InList(text, n, e.packageSuccess, false);
  if (is("#IF_NOT_SUPPORT_HEADER")) return e.scriptDataIndex == 0;
  if (is("#IF_PLAYER_PILOT")) return BriefGlobals().displacedPilot != nullptr;
  if (is("#IF_RELATED_EVENTS")) return !e.RelatedEvents()[0].empty();
  if (is("#IF_DIVERTED")) return f.mission != f.plannedMission;
  if (is("#IF_OFFENSIVE_PLANNED")) {
    const TeamGroundAction* action = PlayerGroundAction(e);
    // Action types 3 and up count as offensive and type 1 as defensive; type 2 meets neither
    // condition.
    return action != nullptr && action->type > 2;
  }
  if (is("#IF_DEFENSIVE_PLANNED")) {
    const TeamGroundAction* action = PlayerGroundAction(e);
    const uint32_t now = CurrentCampaign().CurrentTime.load();
    // The 64-bit difference lets a start already past come out negative and so count as planned.
    // With now at 3000000, a start at 4000000 is 1000000 ahead and true; one at 5000000 is 2000000
    // ahead and false.
    return action != nullptr && action->type == 1 && static_cast<int64_t>(action->start) - now < kDefenceLead;
  }
  if (is("#IF_CLEAR_WEATHER")) return MeanCloudCover(static_cast<int16_t>(e.targetX), static_cast<int16_t>(e.targetY)) < 2.0f;
  if (is("#IF_TACTICAL_ENGAGEMENT")) return LocalGameType() == GameType::tacticalEngagement;
  // A misspelt condition therefore shows its branch and hides its "#ELSE" part.
  return true;
}

}  // namespace brief_local
