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
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/FlightWeapons.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/UnitCombat.h"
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
                   kAnyRouteFlag = 0x7ff;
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
constexpr int64_t kLateShift = 300000, kFlyLateDuration = 3600000, kReserve = 1800000;

CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

// The flight has used less than n twelfths of its internal fuel.
void DeleteDivertWaypoints(FlightClass& flight) {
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

TargetDescription DescribeTarget(CampBaseClass* target, const MissionRequestClass& request) {
  TargetDescription description;
  if (target == nullptr || request.mission == kSeadEscort) return description;
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr && unit->IsParent()) {
    if (UnitClass* first = unit->GetElement(0); first != nullptr) target = first;
  }
  description.damage = target->GetDamageModifiers();
  description.movement = target->GetMovementType();
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr && unit->IsBattalion()) {
    const UnitClassData* data = unit->GetUnitClassData();
    if (data != nullptr && data->RadarVehicle != UnitClassData::kNoRadarSlot && (data->Flags & kRadarBattalionFlag) != 0 &&
        unit->GetNumVehicles(data->RadarVehicle) > 0) {
      description.radarAlive = true;
    }
  }
  return description;
}

// A diversion of a flight already flying: a new mission and the route to it.
int Divert(FlightClass& flight, MissionRequestClass* request) {
  flight.MakeFlightDirty(FlightChange::request, 99);
  flight.SetUnitMission(request->mission);
  DeleteDivertWaypoints(flight);
  BuildDivertRoute(&flight, request);
  MissionEvaluationMissionChange(&flight, request);
  flight.SetFlag400000(true);
  return kBuilt;
}

// The route from the squadron's airbase and its times; 0, or the result that ends the build. d is
// the route's length in time, negative when it is late.
int PlanRoute(FlightClass& flight, MissionRequestClass* request, VU_ID airbase, uint32_t missionFlags, int64_t* d) {
  flight.SetUnitMission(request->mission);
  flight.SetPlannedMission(request->mission);
  flight.DisposeWaypoints();
  if (BuildRoute(&flight, request, airbase) == 0) return kNoRoute;
  *d = SetRouteTimes(&flight, request);
  if (*d == 0 && request->mission != kAlert) return kNoRoute;
  flight.SetCurrentWaypoint(flight.GetFirstUnitWP());
  AddRouteSupportWaypoints(&flight, request);
  if ((missionFlags & kDropPriority) != 0 && (flight.GetUnitFlags() & UnitFlag::diverted) == 0 &&
      request->mission != kOnCallCas) {
    flight.SetUnitPriority(0);
  }
  const WayPointClass* first = flight.GetFirstUnitWP();
  if (first == nullptr) return kNoRoute;
  if (LocalGameType() == GameType::tacticalEngagement && !CurrentCampaign().HasFlags(kCampaignLateAllowed) &&
      first->GetWPDepartureTime() < Now()) {
    return kLate;
  }
  return 0;
}

// Lateness: a late route moves later as a whole, with the package's legs and time; false when it
// may not.
bool MoveLateRoute(FlightClass& flight, MissionRequestClass* request, PackageClass* package, WayPointClass* first,
                   int64_t* d) {
  if ((request->flags & RequestFlag::flyLate) != 0) {
    if (*d < 0) *d = kFlyLateDuration;
    return true;
  }
  if (*d >= 0) return true;
  const bool packageFlies = package != nullptr && package->GetFlightCount() > 0;
  if ((request->context >= 1 && request->context <= 3) || packageFlies || flight.GetPackagePosition() != 0) return false;
  const int64_t shift = kLateShift - *d;
  const auto delta = static_cast<int32_t>(shift);
  *d = ShiftWPTimes(first, delta, 0);
  if (package != nullptr) {
    if (package->GetIngress() != nullptr) ShiftWPTimes(package->GetIngress(), delta, 0);
    if (package->GetEgress() != nullptr) ShiftWPTimes(package->GetEgress(), delta, 0);
    package->Request().timeOnTarget = static_cast<uint32_t>(package->Request().timeOnTarget + shift);
  }
  request->timeOnTarget = static_cast<uint32_t>(request->timeOnTarget + shift);
  flight.SetTimeOnTarget(request->timeOnTarget);
  return true;
}

// The take-off minute at the airbase, its delay added to d; 0, or the result that ends the build.
int BookTakeoff(FlightClass& flight, const MissionRequestClass& request, PackageClass* package, VU_ID airbase,
                WayPointClass* first, int64_t* d) {
  if (request.mission == kAlert) return 0;
  const int64_t answer = FindTakeoffSlot(flight.GetTeam(), airbase, first);
  if ((request.flags & RequestFlag::flyLate) == 0) {
    if (answer == -1) return kNoMinute;
    if (answer == -6) return kNoSchedule;
    if (answer == -5) return kOutsideSchedule;
  }
  if (answer > 0) *d += answer;
  if (package != nullptr &&
      (package->GetPackageTakeoffTime() == 0 || first->GetWPArrivalTime() < package->GetPackageTakeoffTime())) {
    package->SetPackageTakeoffTime(first->GetWPArrivalTime());
  }
  return 0;
}

// The target window: from the first target waypoint's arrival to the last one's, or to the end of
// a hold after it.
void SetTargetWindow(FlightClass& flight, const WayPointClass* first) {
  bool windowOpen = false;
  for (const WayPointClass* point = first; point != nullptr; point = point->GetNextWP()) {
    if ((point->GetWPFlags() & (kTargetFlag | kTargetWindowFlag)) != 0) {
      if (!windowOpen) flight.SetTimeOnTarget(point->GetWPArrivalTime());
      windowOpen = true;
      flight.SetEndOfTargetTime(point->GetWPArrivalTime());
    }
    if ((point->GetWPFlags() & kHoldFlag) != 0 && point->GetWPDepartureTime() > flight.GetEndOfTargetTime()) {
      flight.SetEndOfTargetTime(point->GetWPDepartureTime());
    }
  }
}

// The fuel a route of d milliseconds needs, and what the flight has.
struct FuelPlan {
  int64_t needed = 0;
  int64_t available = 0;
  int64_t before = 0;  // before external tanks were loaded
};

// A tanker wanted by the package when the flight's fuel falls short.
void AskTankerWhenShort(FlightClass& flight, PackageClass* package, uint32_t missionFlags, const FuelPlan& fuel) {
  if (fuel.available < fuel.needed && (missionFlags & kNoTanker) == 0 && package != nullptr) {
    package->AddMissionFlags(kWantsTanker);
    flight.SetTankerFuelNeeded(static_cast<int32_t>(fuel.needed - fuel.available));
  }
}

// Fuel: external tanks are loaded while the route needs more than the aircraft carry.
FuelPlan LoadFuel(FlightClass& flight, SquadronClass* squadron, PackageClass* package, uint32_t missionFlags,
                  int64_t d) {
  const UnitClassData* classData = flight.GetUnitClassData();
  const int64_t burn = classData != nullptr ? classData->Rate : 0;
  FuelPlan fuel;
  fuel.needed = burn * (d / 60000);
  const int64_t internal = classData != nullptr ? classData->Fuel : 0;
  fuel.available = flight.GetFuelMargin(255);
  fuel.before = fuel.available;
  if (internal < fuel.needed && fuel.available < fuel.needed) {
    while (fuel.available < fuel.needed && LoadWeapons(&flight, squadron, nullptr, 0, 2, 2, 0) != 0) {
      fuel.available = flight.GetFuelMargin(255);
    }
    AskTankerWhenShort(flight, package, missionFlags, fuel);
  }
  return fuel;
}

// Weapons by mission, then air-to-air weapons, then whatever fits.
void LoadMissionWeapons(FlightClass& flight, SquadronClass* squadron, const TargetDescription& aim, int mission) {
  FlightClass* f = &flight;
  if (mission == kSeadStrike && !aim.radarAlive) {
    LoadWeapons(f, squadron, aim.damage, aim.movement, 98, 16, 0);
    LoadWeapons(f, squadron, aim.damage, aim.movement, 2, 0, 1);
  } else if (mission == kSeadStrike || mission == kSeadEscort) {
    LoadWeapons(f, squadron, aim.damage, aim.movement, 2, 0, 1);
    LoadWeapons(f, squadron, aim.damage, aim.movement, 98, 16, 0);
  } else if (mission >= kOcaStrike && mission <= kStealthStrike) {
    LoadWeapons(f, squadron, aim.damage, aim.movement, 2, 0, 0);
  } else if (mission == kStratBomb) {
    LoadWeapons(f, squadron, aim.damage, aim.movement, 98, 0, 0x1000);
  } else if (mission == kFac) {
    LoadWeapons(f, squadron, aim.damage, 0, 98, 0x1000, 0);
  } else if (mission >= kOnCallCas && mission <= 25) {
    LoadWeapons(f, squadron, aim.damage, aim.movement, 98, 0x10000, 0);
  } else if (mission == 29 || mission == 30 || mission == 37 || mission == 38) {
    LoadWeapons(f, squadron, aim.damage, 0, 1, 1, 0);
  } else if (mission == 35 || mission == 36) {
    LoadWeapons(f, squadron, aim.damage, aim.movement, 98, 0, 0);
  }
  const auto* vehicle = static_cast<const VehicleClassData*>(GetClassDataIfTyped(flight.GetSlotVehicleType(0)));
  const bool airToAirAircraft = vehicle != nullptr && (vehicle->Flags & kAirToAirVehicleFlag) != 0;
  if (!airToAirAircraft) {
    const uint32_t engages = mission == kSeadStrike || mission == kSeadEscort || mission == kEcm ? kEngagesAir : 0;
    if (LoadWeapons(f, squadron, aim.damage, 0, 1, 4, engages) != 0) flight.SetFlag1000(true);
  } else {
    flight.SetFlag1000(true);
  }
  LoadWeapons(f, squadron, nullptr, 5, 98, 0, 0);
}

// A strike flown by a stealth squadron, or deep behind the front, is typed so.
void TypeStrike(FlightClass& flight, const MissionDataEntry* data, const MissionRequestClass& request,
                SquadronClass* squadron) {
  if (data == nullptr || data->skill != kStrikeSkill || request.prioritySet != 0) return;
  const UnitClassData* squadronData = squadron != nullptr ? squadron->GetUnitClassData() : nullptr;
  if (squadronData != nullptr && (squadronData->Flags & kStealthFlag) != 0) {
    flight.SetUnitMission(kStealthStrike);
  } else if (NearestObjectiveDistance(request.gridX, request.gridY) > gCampAIInputs.DeepStrikeRange &&
             request.mission != kOcaStrike) {
    flight.SetUnitMission(kDeepStrike);
  }
}

// The squadron's aircraft and stores go to the flight, which enters the database.
int TakeAircraftAndStores(FlightClass& flight, SquadronClass* squadron, MissionRequestClass* request,
                          const FuelPlan& fuel) {
  if (squadron != nullptr) squadron->AssignAircraft(&flight, request);
  if (flight.CountVehicles() == 0) return kNoAircraft;
  flight.SetLastMove(Now());
  if (vuDatabase != nullptr) vuDatabase->Insert(&flight);
  if (squadron != nullptr && flight.GetLoadout(0) != nullptr) {
    // The flight carries only what the stocks give it, so that its return gives back no more.
    if (squadron->LimitToStock(flight.GetLoadout(0), flight.CountVehicles()) > 0) flight.MarkLoadoutDirty();
    squadron->TakeStores(*flight.GetLoadout(0), static_cast<int32_t>(std::max<int64_t>(fuel.before, 0)),
                         flight.CountVehicles());
  }
  return kBuilt;
}

}  // namespace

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
  if ((request->flags & RequestFlag::divert) != 0) return Divert(*this, request);

  const VU_ID airbase = squadron != nullptr ? squadron->GetUnitAirbaseId() : vuNullId;
  int64_t d = 0;
  if (const int failed = PlanRoute(*this, request, airbase, missionFlags, &d); failed != 0) return failed;
  WayPointClass* first = GetFirstUnitWP();
  if (!MoveLateRoute(*this, request, package, first, &d)) return kLate;
  d += kReserve;
  if (const int failed = BookTakeoff(*this, *request, package, airbase, first, &d); failed != 0) return failed;
  SetTargetWindow(*this, first);
  const FuelPlan fuel = LoadFuel(*this, squadron, package, missionFlags, d);
  SetCargoId(request->mission == kAircav ? request->requester : vuNullId);
  if (request->mission != kAlert) MarkTakeoffSlot(GetTeam(), airbase, first, request->aircraft);
  if (vuDatabase != nullptr && vuDatabase->Find(Id()) == this) return kBuilt;

  LoadMissionWeapons(*this, squadron, DescribeTarget(target, *request), request->mission);
  TypeStrike(*this, data, *request, squadron);
  if (const int result = TakeAircraftAndStores(*this, squadron, request, fuel); result != kBuilt) return result;
  AskTankerWhenShort(*this, package, missionFlags, fuel);
  return kBuilt;
}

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
    if (w->GetWPDepartureTime() >= now && !(hold && w->GetWPArrivalTime() < now)) {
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
    if (dx * dx + dy * dy > 1) {
      if (IsAggregate() && w->GetWPAction() == kTakeoffAction) SetGridLocation(wx, wy);
      return w;
    }
    if (FlightWaypointArrival(this) < 0) return nullptr;
    if (hold) return GetCurrentUnitWP();
    w = GetCurrentUnitWP();
    if (w == nullptr) return nullptr;
    w = pass(w);
  }
  return nullptr;
}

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
  const int speed = std::max(1, GetCruiseSpeed());
  const float distance = GridDistance(x, y, w->GetWPX(), w->GetWPY());
  return Now() + static_cast<CampaignTime>(distance / static_cast<float>(speed) * 3600000.0f);
}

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

void FlightClass::EndDiversion() {
  SetRequest(GetRequestContext(), vuNullId);
  ClearAssignedTarget();
  SetUnitMission(GetPlannedMission());
  DeleteDivertWaypoints(*this);
  MissionEvaluationMissionChange(this, nullptr);
  if ((GetUnitFlags() & UnitFlag::diverted) != 0) {
    SetFlag400000(false);
    MakeFlightDirty(FlightChange::request, 96);
  }
}
