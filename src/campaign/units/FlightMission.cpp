// FlightClass: setting a flight up for its mission, the waypoint it flies to, and the small route
// questions route building asks.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/Flight.h"
#include "campaign/units/FlightWeapons.h"
#include "campaign/units/Package.h"
#include "campaign/units/Squadron.h"
#include "campaign/units/UnitCombat.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuDatabase.h"

namespace {

// Missions this part tells apart.
constexpr uint8_t kAlert = 8, kSeadStrike = 11, kSeadEscort = 12, kOcaStrike = 13, kDeepStrike = 16,
                  kStealthStrike = 17, kStratBomb = 18, kFac = 19, kOnCallCas = 20, kEcm = 31, kAircav = 32;
// Request results.
constexpr int kNoAircraft = 1, kBuilt = 3, kNoRoute = 4, kLate = 5, kNoMinute = 1000, kNoSchedule = 1001,
              kOutsideSchedule = 1002;
// Mission data flags.
constexpr uint32_t kNoTanker = 0x01000000, kDropPriority = 0x02000000;
// Waypoint flags and actions.
constexpr uint32_t kTargetFlag = 0x1, kTargetWindowFlag = 0x20, kHoldFlag = 0x40, kDivertFlag = 0x200,
                   kReportDeparture = 0x100, kAnyRouteFlag = 0x7ff;
constexpr uint8_t kTakeoffAction = 1, kRefuelAction = 4, kAlternateAction = 3, kLandingAction = 7;
// Package needs (PackageClass mission flags): a tanker wanted.
constexpr uint32_t kWantsTanker = 0x600;
// Class data.
constexpr uint8_t kRadarBattalionFlag = 0x10, kStealthFlag = 0x20;
constexpr uint8_t kAirToAirVehicleFlag = 0x1;
constexpr uint32_t kEngagesAir = 0x80;
constexpr uint8_t kStatusRefuelled = 0x4;
constexpr int kStrikeSkill = 3;
constexpr uint32_t kCampaignLateAllowed = 0x80000;
constexpr CampaignTime kNoEta = 86400000;
// All three are in milliseconds: five minutes, one hour and half an hour.
constexpr int64_t kLateShift = 300000, kFlyLateDuration = 3600000, kReserve = 1800000;

CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

// The flight has used less than n twelfths of its internal fuel.
void DeleteDivertWaypoints(FlightClass& flight) {
  // The successor is read before the delete, because the point's own link can't be followed once
  // it is gone.
  for (WayPointClass* point = flight.GetFirstUnitWP(); point != nullptr;) {
    WayPointClass* next = point->GetNextWP();
    if ((point->GetWPFlags() & kDivertFlag) != 0) flight.DeleteUnitWP(point);
    point = next;
  }
}

// The target of a mission: its damage table and movement type; a parent's first element stands in
// for it, an objective's feature for the objective.
struct TargetDescription {
  const uint8_t* damage = nullptr;
  int movement = 0;
  bool radarAlive = false;
};

// A null target or a SEAD escort gets the empty description: no damage table, movement 0 and no
// live radar.
TargetDescription DescribeTarget(CampBaseClass* target, const MissionRequestClass& request) {
  TargetDescription description;
  if (target == nullptr || request.mission == kSeadEscort) return description;
  // A parent without elements is described by its own data.
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr && unit->IsParent()) {
    if (UnitClass* first = unit->GetElement(0); first != nullptr) target = first;
  }
  description.damage = target->GetDamageModifiers();
  description.movement = target->GetMovementType();
  // The cast is repeated because target may now be the parent's first element. The radar counts as
  // alive only while its vehicle slot still holds vehicles.
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr && unit->IsBattalion()) {
    const UnitClassData* data = unit->GetUnitClassData();
    if (data != nullptr && data->RadarVehicle != UnitClassData::kNoRadarSlot && (data->Flags & kRadarBattalionFlag) != 0 &&
        unit->GetNumVehicles(data->RadarVehicle) > 0) {
      description.radarAlive = true;
    }
  }
  return description;
}

}  // namespace

// Plans in a fixed order: route and times, take-off slot, fuel, weapons, aircraft, then entry into
// the database and withdrawal of stores. The result is kBuilt or the reason for refusal; a refusal
// does not undo the request, mission or waypoints already set on the flight.
int FlightClass::BuildMission(MissionRequestClass* request) {
  if (request == nullptr) return kNoRoute;
  SetTimeOnTarget(request->timeOnTarget);
  SetUnitPriority(static_cast<uint8_t>(std::clamp<int>(request->priority, 0, 255)));
  auto* package = dynamic_cast<PackageClass*>(FindPackage());
  SquadronClass* squadron = GetSquadron();
  CampBaseClass* target = FindCampEntityById(request->target);
  SetMissionTargetId(request->target);
  SetRequest(request->contextCode, request->requester);
  const MissionDataEntry* data = GetMissionData(request->mission);
  const uint32_t missionFlags = data != nullptr ? data->Flags : 0;

  // A divert changes a flight that already has its route, so only the divert points are replaced
  // and weapons, fuel and aircraft stay. The planned mission is left alone because EndDiversion
  // restores the mission from it.
  if ((request->flags & RequestFlag::divert) != 0) {
    MakeFlightDirty(FlightChange::request, 99);
    SetUnitMission(request->mission);
    DeleteDivertWaypoints(*this);
    BuildDivertRoute(this, request);
    NotBuiltYet("MissionEvaluationClass::RegisterMissionChange");
    SetFlag400000(true);
    return kBuilt;
  }

  SetUnitMission(request->mission);
  SetPlannedMission(request->mission);
  DisposeWaypoints();
  const VU_ID airbase = squadron != nullptr ? squadron->GetUnitAirbaseId() : vuNullId;
  if (BuildRoute(this, request, airbase) == 0) return kNoRoute;
  int64_t d = SetRouteTimes(this, request);
  // Below, a negative d means the route is late by that much; 0 means no usable times, which only
  // an alert may have.
  if (d == 0 && request->mission != kAlert) return kNoRoute;
  SetCurrentWaypoint(GetFirstUnitWP());
  AddRouteSupportWaypoints(this, request);
  if ((missionFlags & kDropPriority) != 0 && (GetUnitFlags() & UnitFlag::diverted) == 0 && request->mission != kOnCallCas) {
    SetUnitPriority(0);
  }
  WayPointClass* first = GetFirstUnitWP();
  if (first == nullptr) return kNoRoute;
  // In a tactical engagement a take-off already past is refused before any shifting is tried,
  // unless the campaign flag allows it.
  if (LocalGameType() == GameType::tacticalEngagement && !CurrentCampaign().HasFlags(kCampaignLateAllowed) &&
      first->GetWPDepartureTime() < Now()) {
    return kLate;
  }

  // Lateness: a late route moves later as a whole, with the package's legs and time.
  if ((request->flags & RequestFlag::flyLate) != 0) {
    // A flight told to fly late keeps its times; the negative lateness is replaced by one hour so
    // that the fuel sum below has a duration to work with.
    if (d < 0) d = kFlyLateDuration;
  } else if (d < 0) {
    const bool packageFlies = package != nullptr && package->GetFlightCount() > 0;
    // Only a flight that stands first in a package without other flights may move its times, since
    // the shift also moves the package's legs and time on target.
    if ((request->context >= 1 && request->context <= 3) || packageFlies || GetPackagePosition() != 0) return kLate;
    // The shift makes up the lateness and adds five minutes: with d = -120000 (two minutes late)
    // it is 300000 + 120000 = 420000, seven minutes.
    const int64_t shift = kLateShift - d;
    const auto delta = static_cast<int32_t>(shift);
    d = ShiftWPTimes(first, delta, 0);
    if (package != nullptr) {
      if (package->GetIngress() != nullptr) ShiftWPTimes(package->GetIngress(), delta, 0);
      if (package->GetEgress() != nullptr) ShiftWPTimes(package->GetEgress(), delta, 0);
      package->Request().timeOnTarget = static_cast<uint32_t>(package->Request().timeOnTarget + shift);
    }
    // The request moves as well, so that it, the package and the flight keep the same time on
    // target.
    request->timeOnTarget = static_cast<uint32_t>(request->timeOnTarget + shift);
    SetTimeOnTarget(request->timeOnTarget);
  }
  // From here d is the time the fuel must last, with half an hour in reserve; a positive take-off
  // answer lengthens it further.
  d += kReserve;

  if (request->mission != kAlert) {
    // The three negative answers refuse the mission, except for a flight told to fly late, which
    // goes on without a slot.
    const int64_t answer = FindTakeoffSlot(GetTeam(), airbase, first);
    if ((request->flags & RequestFlag::flyLate) == 0) {
      if (answer == -1) return kNoMinute;
      if (answer == -6) return kNoSchedule;
      if (answer == -5) return kOutsideSchedule;
    }
    if (answer > 0) d += answer;
    // The package keeps the earliest take-off of its flights; 0 stands for not set yet.
    if (package != nullptr && (package->GetPackageTakeoffTime() == 0 || first->GetWPArrivalTime() < package->GetPackageTakeoffTime())) {
      package->SetPackageTakeoffTime(first->GetWPArrivalTime());
    }
  }

  // The target window.
  bool windowOpen = false;
  // The first target point sets the time on target and each later one moves the end. A hold point
  // can only push the end back: targets at 10:00 and 10:05, then a hold left at 10:20, give a
  // window from 10:00 to 10:20.
  for (const WayPointClass* point = first; point != nullptr; point = point->GetNextWP()) {
    if ((point->GetWPFlags() & (kTargetFlag | kTargetWindowFlag)) != 0) {
      if (!windowOpen) SetTimeOnTarget(point->GetWPArrivalTime());
      windowOpen = true;
      SetEndOfTargetTime(point->GetWPArrivalTime());
    }
    if ((point->GetWPFlags() & kHoldFlag) != 0 && point->GetWPDepartureTime() > GetEndOfTargetTime()) {
      SetEndOfTargetTime(point->GetWPDepartureTime());
    }
  }

  // Fuel: external tanks are loaded while the route needs more than the aircraft carry.
  const UnitClassData* classData = GetUnitClassData();
  const int64_t burn = classData != nullptr ? classData->Rate : 0;
  // Whole minutes only: a rate of 50 over 5430000 ms (90.5 minutes) needs 50 x 90 = 4500.
  const int64_t needed = burn * (d / 60000);
  const int64_t internal = classData != nullptr ? classData->Fuel : 0;
  int64_t available = GetFuelMargin(255);
  // Kept from before any tanks are loaded; the squadron is charged this amount further down.
  const int64_t fuelBefore = available;
  // The loop ends when the margin covers the need or when a call loads nothing more; the margin is
  // read again after each load.
  if (internal < needed && available < needed) {
    while (available < needed && LoadWeapons(this, squadron, nullptr, 0, 2, 2, 0) != 0) available = GetFuelMargin(255);
    if (available < needed && (missionFlags & kNoTanker) == 0 && package != nullptr) {
      package->AddMissionFlags(kWantsTanker);
      // The shortfall is what the tanker has to give: 4500 needed with 3800 available asks for
      // 700.
      SetTankerFuelNeeded(static_cast<int32_t>(needed - available));
    }
  }
  SetCargoId(request->mission == kAircav ? request->requester : vuNullId);
  if (request->mission != kAlert) MarkTakeoffSlot(GetTeam(), airbase, first, request->aircraft);
  // A flight already in the database is only being planned again. It stops here, or its weapons
  // would be loaded and its aircraft and stores drawn from the squadron a second time.
  if (vuDatabase != nullptr && vuDatabase->Find(Id()) == this) return kBuilt;

  // Weapons by mission, then air-to-air weapons, then whatever fits.
  const TargetDescription aim = DescribeTarget(target, *request);
  const int mission = request->mission;
  if (mission == kSeadStrike && !aim.radarAlive) {
    LoadWeapons(this, squadron, aim.damage, aim.movement, 98, 16, 0);
    LoadWeapons(this, squadron, aim.damage, aim.movement, 2, 0, 1);
  } else if (mission == kSeadStrike || mission == kSeadEscort) {
    // The same two loads as above in the opposite order, for a target whose radar is alive.
    // Escorts come here too, with an empty description.
    LoadWeapons(this, squadron, aim.damage, aim.movement, 2, 0, 1);
    LoadWeapons(this, squadron, aim.damage, aim.movement, 98, 16, 0);
  } else if (mission >= kOcaStrike && mission <= kStealthStrike) {
    // The range also covers missions 14 and 15, which have no name here.
    LoadWeapons(this, squadron, aim.damage, aim.movement, 2, 0, 0);
  } else if (mission == kStratBomb) {
    LoadWeapons(this, squadron, aim.damage, aim.movement, 98, 0, 0x1000);
  } else if (mission == kFac) {
    LoadWeapons(this, squadron, aim.damage, 0, 98, 0x1000, 0);
  } else if (mission >= kOnCallCas && mission <= 25) {
    LoadWeapons(this, squadron, aim.damage, aim.movement, 98, 0x10000, 0);
  } else if (mission == 29 || mission == 30 || mission == 37 || mission == 38) {
    LoadWeapons(this, squadron, aim.damage, 0, 1, 1, 0);
  } else if (mission == 35 || mission == 36) {
    LoadWeapons(this, squadron, aim.damage, aim.movement, 98, 0, 0);
  }
  const auto* vehicle = static_cast<const VehicleClassData*>(GetClassDataIfTyped(GetSlotVehicleType(0)));
  const bool airToAirAircraft = vehicle != nullptr && (vehicle->Flags & kAirToAirVehicleFlag) != 0;
  // The flag is set outright for an air-to-air aircraft; another type gets it only if this load
  // finds something to carry.
  if (!airToAirAircraft) {
    const uint32_t engages = mission == kSeadStrike || mission == kSeadEscort || mission == kEcm ? kEngagesAir : 0;
    if (LoadWeapons(this, squadron, aim.damage, 0, 1, 4, engages) != 0) SetFlag1000(true);
  } else {
    SetFlag1000(true);
  }
  // Runs for every mission and comes last, so the loads chosen for the mission go first.
  LoadWeapons(this, squadron, nullptr, 5, 98, 0, 0);

  // A strike flown by a stealth squadron, or deep behind the front, is typed so.
  if (data != nullptr && data->skill == kStrikeSkill && request->prioritySet == 0) {
    const UnitClassData* squadronData = squadron != nullptr ? squadron->GetUnitClassData() : nullptr;
    if (squadronData != nullptr && (squadronData->Flags & kStealthFlag) != 0) {
      SetUnitMission(kStealthStrike);
    } else if (NearestObjectiveDistance(request->gridX, request->gridY) > gCampAIInputs.DeepStrikeRange &&
               request->mission != kOcaStrike) {
      SetUnitMission(kDeepStrike);
    }
  }

  // Aircraft must be assigned before the count. A flight that gets none returns before the insert
  // and never enters the database.
  if (squadron != nullptr) squadron->AssignAircraft(this, request);
  if (CountVehicles() == 0) return kNoAircraft;
  SetLastMove(Now());
  if (vuDatabase != nullptr) vuDatabase->Insert(this);
  if (squadron != nullptr && GetLoadout(0) != nullptr) {
    // The flight carries only what the stocks give it, so that its return gives back no more.
    if (squadron->LimitToStock(GetLoadout(0), CountVehicles()) > 0) MarkLoadoutDirty();
    // Stores are taken after the limit to stock, and a negative fuel margin is charged as 0.
    squadron->TakeStores(*GetLoadout(0), static_cast<int32_t>(std::max<int64_t>(fuelBefore, 0)), CountVehicles());
  }
  // Unlike the earlier test this one leaves out the internal fuel, so a flight that skipped the
  // tank loading can still ask for a tanker when its margin is short.
  if (available < needed && (missionFlags & kNoTanker) == 0 && package != nullptr) {
    package->AddMissionFlags(kWantsTanker);
    SetTankerFuelNeeded(static_cast<int32_t>(needed - available));
  }
  return kBuilt;
}

// Moves the current waypoint past those whose time is over and returns the one to fly to, or null
// when the route is used up. Points that must be reached are not passed until the flight is within
// a cell of them.
WayPointClass* FlightClass::GetMoveWaypoint() {
  WayPointClass* w = GetCurrentUnitWP();
  const CampaignTime now = Now();
  auto pass = [&](WayPointClass* from) {
    WayPointClass* next = from->GetNextWP();
    SetCurrentWaypoint(next);
    return next;
  };
  while (w != nullptr) {
    const bool hold = (w->GetWPFlags() & kHoldFlag) != 0;
    // A point is flown to until its departure time. A hold point whose arrival time has passed
    // goes on to the distance check instead: with arrival 10:00 and departure 10:30 it does so
    // from just after 10:00.
    if (w->GetWPDepartureTime() >= now && !(hold && w->GetWPArrivalTime() < now)) {
      // An arrival time of 0 means none was set, so times are worked out from the present
      // position.
      if (w->GetWPArrivalTime() == 0) {
        LogPrint(LogCat::campaign, LogLevel::warn,
                 "Unit %d: Waypoint action %d (mission: %s) didn't have time. Setting times.\n", GetCampID(),
                 w->GetWPAction(), MissionTypeName(GetUnitMission()));
        GridIndex x = 0, y = 0;
        GetLocation(&x, &y);
        SetWPTimesFrom(w, x, y, static_cast<float>(GetCombatSpeed()), 0);
      }
      return w;
    }
    // A point with any of these flags must be reached even when late. A refuelling point without
    // them may be skipped only while the fuel test holds, which is asked with 9 after refuelling
    // and 3 before.
    bool mustReach = (w->GetWPFlags() & kAnyRouteFlag) != 0;
    if (!mustReach && w->GetWPAction() == kRefuelAction) {
      const bool refuelled = (GetStatusBits() & kStatusRefuelled) != 0;
      mustReach = !HasFuelFraction(refuelled ? 9 : 3);
    }
    if (!mustReach) {
      w = pass(w);
      continue;
    }
    GridIndex x = 0, y = 0, wx = 0, wy = 0;
    GetLocation(&x, &y);
    w->GetWPLocation(&wx, &wy);
    const int dx = x - wx, dy = y - wy;
    // The distance is squared, in cells: a neighbour straight across (1) counts as reached, a
    // diagonal one (2) does not.
    if (dx * dx + dy * dy > 1) {
      // An aggregate flight late for take-off is put on the take-off cell at once; the arrival
      // itself is left to a later call.
      if (IsAggregate() && w->GetWPAction() == kTakeoffAction) SetGridLocation(wx, wy);
      return w;
    }
    // A negative result ends the walk without touching the flight again.
    if (FlightWaypointArrival(this) < 0) return nullptr;
    // A hold keeps the flight at its current point. That point is read afresh after the arrival
    // call, here and below, instead of trusting w.
    if (hold) return GetCurrentUnitWP();
    w = GetCurrentUnitWP();
    if (w == nullptr) return nullptr;
    w = pass(w);
  }
  return nullptr;
}

// A route without a landing point falls back to its first point, and an empty route leaves no
// current waypoint.
void FlightClass::SkipToLandingWaypoint() {
  WayPointClass* landing = GetFirstUnitWP();
  for (WayPointClass* point = landing; point != nullptr; point = point->GetNextWP()) {
    if (point->GetWPAction() == kLandingAction) {
      landing = point;
      break;
    }
  }
  SetCurrentWaypoint(landing);
}

CampaignTime FlightClass::GetWaypointETA() const {
  const WayPointClass* w = GetCurrentUnitWP();
  if (w == nullptr) return kNoEta;
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  // At least 1, so that a speed of 0 can't divide by zero below.
  const int speed = std::max(1, GetCruiseSpeed());
  const float distance = GridDistance(x, y, w->GetWPX(), w->GetWPY());
  // Hours become milliseconds: distance 100 at speed 800 is 0.125 hours, or 450000 ms from now.
  return Now() + static_cast<CampaignTime>(distance / static_cast<float>(speed) * 3600000.0f);
}

// Searches around the alternate point, else the last target point, else the flight's own cell. The
// walk stops at the alternate point, so the target and home handed to the search come from the
// points up to it.
CampBaseClass* FlightClass::FindAlternateAirbase() const {
  VU_ID target, home;
  const WayPointClass* turn = nullptr;
  const WayPointClass* lastTarget = nullptr;
  for (const WayPointClass* point = GetFirstUnitWP(); point != nullptr; point = point->GetNextWP()) {
    if (point->GetWPAction() == kTakeoffAction) home = point->GetWPTargetID();
    if ((point->GetWPFlags() & kTargetFlag) != 0) {
      lastTarget = point;
      target = point->GetWPTargetID();
    }
    if (point->GetWPAction() == kAlternateAction) {
      turn = point;
      break;
    }
  }
  GridIndex x = 0, y = 0;
  if (turn != nullptr) {
    turn->GetWPLocation(&x, &y);
  } else if (lastTarget != nullptr) {
    lastTarget->GetWPLocation(&x, &y);
  } else {
    GetLocation(&x, &y);
  }
  const int radius = 2 * (gCampAIInputs.AirSearchDistance & 0x7FFF);
  return FindRearAirfield(GetTeam(), x, y, radius, target, home);
}

// Reverses the divert branch of BuildMission: the requester and assigned target go, the planned
// mission returns and the divert points are deleted. The request's context is kept.
void FlightClass::EndDiversion() {
  SetRequest(GetRequestContext(), vuNullId);
  ClearAssignedTarget();
  SetUnitMission(GetPlannedMission());
  DeleteDivertWaypoints(*this);
  NotBuiltYet("MissionEvaluationClass::RegisterMissionChange");
  // A flight without the diverted flag still gets its planned mission back, but skips the flag
  // change and the dirty mark.
  if ((GetUnitFlags() & UnitFlag::diverted) != 0) {
    SetFlag400000(false);
    MakeFlightDirty(FlightChange::request, 96);
  }
}
