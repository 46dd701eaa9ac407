// The air tasking manager's diverts: flights already flying given a new mission, and flights that
// ask for work.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/AirUnit.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

constexpr uint32_t kScramble = 0x40000000;
constexpr uint32_t kRequestedSpeed = 0x20000;
constexpr uint32_t kFinalised = UnitFlag::inPlay, kDiverted = UnitFlag::diverted;
constexpr int kTakeoffAction = 1;
constexpr int kAirToAirSkill = 1;
constexpr int kAlertRearmMinutes = 20;

CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

int Round(float value) { return static_cast<int>(std::lround(value)); }

// The capability bits of the flight's aircraft: its unit class data's flags, as the squadron choice
// reads a squadron's.
uint16_t FlightCapabilities(const FlightClass& flight) {
  const UnitClassData* data = flight.GetUnitClassData();
  return data != nullptr ? data->Flags : 0;
}

// The high four bits asked must all be offered, while one of the low four is enough. Asked 0x35,
// an offer of 0x34 passes, having both high bits and one low one; 0x15 fails for want of 0x20. A
// request without capability bits accepts any aircraft.
bool HasCapabilities(uint16_t offered, uint16_t asked) {
  const uint16_t allOf = asked & 0xF0, anyOf = asked & 0x0F;
  return (offered & allOf) == allOf && (anyOf == 0 || (offered & anyOf) != 0);
}

// Carries the request to the flight as a reliable message; nothing of the flight is changed here.
// The priority is narrowed to eight bits on the way.
void SendDivert(FlightClass* flight, const MissionRequestClass& request, VuTargetEntity* to) {
  auto* message = new DivertMsg(flight->Id(), to, false);
  message->body.timeOnTarget = request.timeOnTarget;
  message->body.flags = request.flags;
  message->body.target = request.target;
  message->body.requester = request.requester;
  message->body.x = request.gridX;
  message->body.y = request.gridY;
  message->body.mission = request.mission;
  message->body.priority = static_cast<uint8_t>(request.priority);
  message->RequestReliableTransmit();
  VortanSendMessage(message, true);
}

bool FlownByPlayer(const FlightClass& flight) { return flight.IsEntityFlagSet(LocalFlag::flownByPlayer); }

// An alert squadron whose alert flight was sent to intercept stands a new alert 20 minutes on.
void RearmAlert(FlightClass* flight) {
  SquadronClass* squadron = flight->GetSquadron();
  // Squadrons rated 5 or lower in air-to-air do not get a new alert.
  if (squadron == nullptr || squadron->GetRating(kAirToAirSkill) <= 5) return;
  squadron->SetLastAlertRequest(0);
  squadron->SetAlertInterval(kAlertRearmMinutes);
  MissionRequestClass alert;
  alert.requester = squadron->Id();
  alert.team = squadron->GetTeam();
  alert.enemyTeam = static_cast<uint8_t>(GetEnemyTeam(alert.team));
  alert.timeOnTarget = Now() + kAlertRearmMinutes * kCampaignMinute;
  alert.context = 0;
  squadron->GetLocation(&alert.gridX, &alert.gridY);
  alert.mission = MissionType::alert;
  alert.roeRole = 4;
  alert.flags = 0x301;
  alert.priority = 255;
  alert.RequestMission();
}

// The entity a request's target stands for: a package or brigade by its first element.
CampBaseClass* RequestTarget(VU_ID id) {
  CampBaseClass* target = FindCampEntityById(id);
  // The cast gives null for an unknown id as well as for an objective, so both pass through
  // unchanged.
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr && (unit->IsPackage() || unit->IsBrigade())) {
    target = unit->GetElement(0);
  }
  return target;
}

// An engaged flight leaves its fight only for a target that it rates at least 2 above the one it
// fights (the flight's own target score stands for the threat value).
bool WorthLeavingFight(FlightClass& flight, const MissionRequestClass& request) {
  CampBaseClass* next = RequestTarget(request.target);
  if (next == nullptr) return false;
  CampBaseClass* current = FindCampEntityById(flight.GetTargetId());
  const int held = current != nullptr ? flight.ScoreTarget(current) : 0;
  // A flight whose present target scores 3 leaves only for one of 5 or more. If that target can no
  // longer be found it counts as 0, and a score of 2 is enough.
  return flight.ScoreTarget(next) >= held + 2;
}

}  // namespace

// Tries to fill a request with a flight already in play and reports the outcome as a TaskResult.
// The request is changed on the way (capabilities, aircraft count, threat strength), and the
// caller keeps those changes, which matters when only part of an intercept is covered.
int AirTaskingManagerClass::DivertForRequest(MissionRequestClass& request) {
  const MissionDataEntry& data = MissionDataTable[request.mission];
  const CampaignTime now = Now();
  // The first comparison keeps the subtraction from running below zero for a request whose time is
  // still ahead. With a MaxTime of 10 the request lives until ten minutes after its time on
  // target.
  if (now > request.timeOnTarget && now - request.timeOnTarget > static_cast<CampaignTime>(data.MaxTime) * kCampaignMinute) {
    return TaskResult::expired;
  }
  const int threat = MissionThreatAt(request.mission, request.gridX, request.gridY, request.team);
  const int limit = MissionThreatLimit(request.mission);
  if (threat > limit) {
    LogPrint(LogCat::airtasking, LogLevel::debug,
             "Canceled divert mission %d because of threat (%d - flight max threat: %d)\n", request.mission, threat,
             limit);
    return TaskResult::failed;
  }
  request.caps |= data.Caps;
  request.targetFeature = 255;
  if (request.aircraft == 0) request.aircraft = data.Str;

  if (FlightClass* flight = FindDivertFlight(request); flight != nullptr) {
    flight->SetFlag400000(true);
    SendDivert(flight, request, SessionTarget(flight->OwnerId()));
    // For other missions one flight is enough; only an intercept weighs the flight sent against
    // the threat.
    if (request.mission != MissionType::intercept) return TaskResult::done;
    if (g_bAirTaskFix && flight->GetUnitMission() == MissionType::alert) RearmAlert(flight);
    const int rating = GetUnitAttackRating(flight, MoveAir);
    // A flight is enough when twice its rating reaches the threat. Against 10, a rating of 5 is; a
    // rating of 4 is not and leaves 6 in the request for further aircraft to meet, with noPackage
    // as the result.
    if (2 * rating < request.threatStrength) {
      request.threatStrength = static_cast<int16_t>(request.threatStrength - rating);
      return TaskResult::noPackage;
    }
    return TaskResult::done;
  }
  CampBaseClass* target = FindCampEntityById(request.target);
  if (target == nullptr) return TaskResult::failed;
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr && (unit->IsPackage() || unit->IsBrigade())) {
    target = unit->GetElement(0);
    if (target == nullptr) return TaskResult::failed;
  }
  // No flight was suitable this time. The request stays worth retrying unless its target is a unit
  // that has already broken.
  if (!target->IsUnit() || (target->GetUnitFlags() & UnitFlag::broken) == 0) return TaskResult::retry;
  return TaskResult::failed;
}

// Walks all air units and returns the best scoring flight, or null. Tests that rule a flight out
// are mixed with the scoring, and on equal scores the flight met first stays. The mission number
// indexes the table unchecked, so it must be valid.
FlightClass* AirTaskingManagerClass::FindDivertFlight(MissionRequestClass& request) {
  if (AllAirList == nullptr) return nullptr;
  const MissionDataEntry& data = MissionDataTable[request.mission];
  const bool scramble = (request.flags & kScramble) != 0;
  const bool airToAir = data.skill == kAirToAirSkill;
  FlightClass* best = nullptr;
  int bestScore = -999;
  VuListIterator walk(AllAirList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* flight = dynamic_cast<FlightClass*>(entity);
    if (flight == nullptr || !flight->IsFlight() || flight->IsDead() || flight->GetTeam() != owner) continue;
    const uint32_t flags = flight->GetUnitFlags();
    const MissionDataEntry* own = GetMissionData(flight->GetUnitMission());
    if ((flags & kFinalised) == 0 || own == nullptr || own->skill != data.skill) continue;
    const int flightPriority = flight->GetUnitPriority();
    // For a request of priority 100, a scramble may take flights below 120, an ordinary divert
    // only those up to 50. The second ordinary test matters when priorities are 0, where doubling
    // alone would let equal ones through.
    if (scramble ? flightPriority >= request.priority + 20
                 : (2 * flightPriority > request.priority || flightPriority >= request.priority)) {
      continue;
    }
    const bool alert = flight->GetUnitMission() == MissionType::alert;
    // A flight already diverted can be pulled away again only by a scramble.
    if ((flags & UnitFlag::broken) != 0 || ((flags & kDiverted) != 0 && !scramble)) continue;
    // Alert flights may be sent from where they wait; others need a current waypoint that is not
    // their takeoff.
    if (!alert) {
      const WayPointClass* current = flight->GetCurrentUnitWP();
      if (current == nullptr || current->GetWPAction() == kTakeoffAction) continue;
    }
    const UnitClassData* classData = flight->GetUnitClassData();
    // Rounds up to fifths: a skill of 1 to 5 rates 1 and 6 rates 2, so only a skill of 0 rules the
    // aircraft out.
    const int rating = classData != nullptr ? (classData->Skills[data.skill] + 4) / 5 : 0;
    if (rating <= 0) continue;
    const uint16_t offered = FlightCapabilities(*flight);
    if (!HasCapabilities(offered, request.caps)) continue;
    if (!scramble && flight->CountVehicles() < request.aircraft) continue;
    int speed = flight->GetCombatSpeed();
    if (request.speed != 0 && ((request.flags & kRequestedSpeed) != 0 || (data.Flags & kRequestedSpeed) != 0)) {
      // At a requested speed of 500 the flight must be able to reach 500, and its combat speed may
      // be no more than about 600. Without the flag, the requested speed is ignored and combat
      // speed is used.
      if (request.speed > flight->GetMaxSpeed() || 1.2f * request.speed < speed) continue;
      speed = request.speed;
    }
    int score = rating;
    if (FlownByPlayer(*flight)) {
      // A scramble never takes a flight flown by a player. Other diverts favour one, by 2 points
      // at priority 100.
      if (scramble) continue;
      score += request.priority / 50;
    }
    int16_t x = 0, y = 0;
    flight->GetLocation(&x, &y);
    const float distance = GridDistance(x, y, request.gridX, request.gridY);
    // An alert flight passes this limit but must meet the scramble distance below, even for a
    // scramble; any other flight is freed from a distance limit only by a scramble.
    if (distance > g_nMaxInterceptDistance) {
      if (!scramble && !alert) continue;
    }
    if (alert && distance > gCampAIInputs.MaxScrambleDistance) continue;
    if (distance < flight->GetUnitRange() / 4.0f) score += 1;
    if (flight->GetUnitMission() == request.mission) score += 2;
    if ((flags & UnitFlag::engaged) != 0 && flight->GetTargetId() != vuNullId && !WorthLeavingFight(*flight, request)) {
      continue;
    }
    score -= flightPriority / 30;
    // A scramble accepts too few aircraft, at the price of one point for each one missing.
    if (scramble) score -= std::max(0, request.aircraft - flight->CountVehicles());
    if (airToAir) {
      int strength = GetUnitAttackRating(flight, MoveAir);
      if (strength == 0) strength = 1;
      // Guards the divisions below, and the 1 stays in the caller's request.
      if (request.threatStrength == 0) request.threatStrength = 1;
      const int threat = request.threatStrength;
      // Strengths within a factor of two cost nothing. Beyond that the ratio is deducted, but at
      // least 5: 12 against 5 costs 5, 30 against 3 costs 10.
      if (strength > 2 * threat) score -= std::max(5, strength / threat);
      if (threat > 2 * strength) score -= std::max(5, threat / strength);
      if (flight->GetUnitMission() == MissionType::barcap2) score += 5;
    }
    score -= TimeToArrive(distance, static_cast<float>(speed)) / 120000;
    if (score > bestScore) {
      bestScore = score;
      best = flight;
    }
  }
  // A request that left the low capability bits open takes on those of the chosen flight, so any
  // aircraft sought for it later must share at least one. Asked 0x20 and met by 0x25, it becomes
  // 0x25.
  if (best != nullptr && (request.caps & 0x0F) == 0) {
    request.caps = static_cast<uint16_t>(request.caps | (FlightCapabilities(*best) & 0x0F));
  }
  return best;
}

// Works the other way round from DivertForRequest: the flight is given and the waiting requests
// are searched for the one nearest in distance and time. Only the machine that owns the manager
// does this, for an active team.
int AirTaskingManagerClass::AssignRequestToFlight(FlightClass* flight) {
  const TeamClass* team = GetTeamObject(owner);
  if (flight == nullptr || !IsLocal() || team == nullptr || (team->GetFlags() & TeamFlag::active) == 0) return 0;
  const CampaignTime now = Now();
  int16_t fx = 0, fy = 0;
  flight->GetLocation(&fx, &fy);
  const int role = flight->GetUnitRole();
  // One past the last index stands for no request chosen.
  size_t chosen = requests_.size();
  int bestScore = 99999;
  for (size_t i = 0; i < requests_.size(); ++i) {
    const MissionRequestClass& request = requests_[i];
    if (MissionDataTable[request.mission].skill != role) continue;
    const float distance = GridDistance(fx, fy, request.gridX, request.gridY);
    const int32_t flying = TimeToArrive(distance, static_cast<float>(flight->GetCombatSpeed()));
    const int64_t arrival = static_cast<int64_t>(now) + std::max(0, flying);
    const int64_t minutesApart = (arrival - static_cast<int64_t>(request.timeOnTarget)) / kCampaignMinute;
    // Requests of context 1 or 3, the latter used by the air offensive, are taken only if the
    // flight would arrive on time to the minute; others may be early or late.
    const bool timely = minutesApart == 0 || !(request.context == 1 || request.context == 3);
    if (!timely) continue;
    if (MissionThreatAt(request.mission, request.gridX, request.gridY, request.team) >
        MissionThreatLimit(request.mission)) {
      continue;
    }
    // The lowest score wins here: 40 cells away and 7 minutes off makes 47.
    const int score = Round(distance) + static_cast<int>(std::llabs(minutesApart));
    if (score < bestScore) {
      bestScore = score;
      chosen = i;
    }
  }
  const bool player = FlownByPlayer(*flight);
  VuTargetEntity* to = player ? LocalGameTarget() : SessionTarget(flight->OwnerId());
  // A player who asked for work is answered even when there is none, with a message that carries
  // no mission data; another flight just gets the failure result.
  if (chosen == requests_.size()) {
    if (!player) return TaskResult::failed;
    auto* message = new DivertMsg(flight->Id(), to, false);
    message->RequestReliableTransmit();
    VortanSendMessage(message, true);
    return TaskResult::done;
  }
  // A copy, since the entry itself is erased below.
  const MissionRequestClass request = requests_[chosen];
  // The flight's package must follow it to the new time and place, or its own request and
  // destination would still describe the old mission.
  if (auto* package = AsPackage(flight->FindPackage()); package != nullptr) {
    package->Request().timeOnTarget = request.timeOnTarget;
    package->Request().gridX = request.gridX;
    package->Request().gridY = request.gridY;
    package->SetUnitDestination(request.gridX, request.gridY);
  }
  SendDivert(flight, request, to);
  const NamedLockGuard hold(campCritical);
  // The choice is held as an index, so it is right only while requests_ keeps the order it had in
  // the loop. Erasing the entry stops the request from being given out twice.
  requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(chosen));
  return TaskResult::done;
}
