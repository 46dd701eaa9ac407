// A package's life after its build: the per-pass update that waits for answers and then finalises
// the flights, the finalising of one flight's route, and the cancelling of a flight.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint8_t kAlert = 8, kTankerMission = 28, kBda = 30;
constexpr uint8_t kLanding = 7;
constexpr uint32_t kTargetFlag = 0x1, kIngressFlag = 0x2, kBreakpointFlag = 0x4, kLandingMarkFlag = 0x80;
// A route point carrying any of these bits survives the thinning in FinalizeFlight. The ingress
// (0x2) and breakpoint (0x4) bits are among them, so such points can only go once those marks have
// been cleared.
constexpr uint32_t kKeptFlags = 0x4FF;
constexpr uint32_t kMissionKeepsLegs1 = 0x100000, kMissionKeepsLegs2 = 0x40000, kMissionBda = 0x8,
                   kMissionTankerWanted = 0x400;
constexpr CampaignTime kWaitGrace = 9 * kCampaignMinute;
constexpr float kStraightCells = 50.0f;
constexpr float kStraightTurn = 0.1f;
// Minutes by which the ends of a busy interval and of a flight's span may differ and still count
// as the same.
constexpr int kSlack = 5;
constexpr int kCancelPriority = 116;

CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

int Minute(CampaignTime time) { return static_cast<int>(time / kCampaignMinute); }

// The turn through b on the way a -> b -> c, in radians (0..pi).
float TurnThrough(const WayPointClass& a, const WayPointClass& b, const WayPointClass& c) {
  // Two points in the same cell give atan2(0, 0), a heading of 0 that says nothing about the
  // course, which is why FinalizeFlight tests for shared cells separately.
  const float in = std::atan2(static_cast<float>(b.GetWPY() - a.GetWPY()), static_cast<float>(b.GetWPX() - a.GetWPX()));
  const float out = std::atan2(static_cast<float>(c.GetWPY() - b.GetWPY()), static_cast<float>(c.GetWPX() - b.GetWPX()));
  float turn = std::fabs(out - in);
  // Headings run from -pi to pi, so a small turn across that seam looks almost like a full circle:
  // 3.0 to -3.0 differs by 6.0, which becomes 0.28.
  if (turn > std::numbers::pi_v<float>) turn = 2.0f * std::numbers::pi_v<float> - turn;
  return turn;
}

bool SameCell(const WayPointClass& a, const WayPointClass& b) {
  return a.GetWPX() == b.GetWPX() && a.GetWPY() == b.GetWPY();
}

// The minute of the first landing (or landing-marked) waypoint after the first target waypoint;
// the route's last arrival when there is none.
int LandingMinute(const WayPointClass* first) {
  const WayPointClass* point = first;
  while (point != nullptr && (point->GetWPFlags() & kTargetFlag) == 0) point = point->GetNextWP();
  const WayPointClass* last = first;
  // The search starts behind the target, so a landing point before it doesn't count. A route
  // without a target point skips this loop and falls through to the last arrival; an empty route
  // gives 0.
  for (point = point != nullptr ? point->GetNextWP() : nullptr; point != nullptr; point = point->GetNextWP()) {
    if (point->GetWPAction() == kLanding || (point->GetWPFlags() & kLandingMarkFlag) != 0) {
      return Minute(point->GetWPArrivalTime());
    }
  }
  for (const WayPointClass* p = first; p != nullptr; p = p->GetNextWP()) last = p;
  return last != nullptr ? Minute(last->GetWPArrivalTime()) : 0;
}

// One aircraft's busy interval [S, E] and hole [Hs, He] after the flight's span [T, F] is cut.
struct Interval {
  // Campaign minutes, held in 64 bits so that the differences below can go negative without
  // wrapping. A hole of 0, 0 means there is none.
  int64_t start, end, holeStart, holeEnd;
};

// The span cut out of an aircraft's busy interval when its flight is cancelled.
Interval CutFlightSpan(Interval a, int64_t t, int64_t f) {
  // An interval as long as the flight's span, give or take the slack, held just this flight and is
  // emptied: [100, 220] against 102 to 219 gives 100 + 117 - 220 = -3.
  if (std::llabs(a.start + (f - t) - a.end) <= kSlack) return {0, 0, 0, 0};
  if (a.start >= t || f + kSlack < a.end) {
    // The flight lies at the front, so the interval now begins where it ends. With [100, 400] and
    // a flight 100 to 200, a hole [250, 300] stays and the result is [200, 400]. A hole [203, 300]
    // touches the freed part, so both merge and [300, 400] is left.
    if (f < a.end && a.start >= t - kSlack) {
      if (f < a.holeStart - kSlack) return {f, a.end, a.holeStart, a.holeEnd};
      return {std::max(a.holeEnd, f), a.end, 0, 0};
    }
    // The flight lies inside with busy time on both sides: cutting 200 to 300 out of [100, 400]
    // keeps the ends and records the hole [200, 300].
    if (a.start < t - kSlack && f + kSlack < a.end) return {a.start, a.end, t, f};
    // Reached when the flight's span covers the whole interval but is clearly longer, such as 290
    // to 360 over [300, 350]; the interval stays as it was.
    return a;
  }
  // Here the flight lies at the tail. Cutting 300 to 398 out of [100, 400] leaves [100, 300] and
  // keeps a hole [200, 250]. A hole [200, 297] reaches the freed part, so the interval already
  // ends at the hole's start, giving [100, 200].
  if (a.holeEnd + kSlack < t) return {a.start, t, a.holeStart, a.holeEnd};
  return {a.start, std::min(a.holeStart, t), 0, 0};
}

}  // namespace

// The result is used as a divisor in ReleaseFlightSchedules, so it must never be 0.
int AirPlanMinutes() {
  static std::atomic<bool> logged{false};
  const int minutes = gCampAIInputs.AirPlanTime;
  if (minutes >= 1) return minutes;
  // exchange hands back the former value, so just one caller logs even if several threads arrive
  // together.
  if (!logged.exchange(true)) {
    LogPrint(LogCat::airtasking, LogLevel::warn, "AirPlanTime %d is below one minute: one minute is used\n", minutes);
  }
  return 1;
}

// Returns -1 for a package that is finalised or broken, and 0 both while it still waits and on the
// pass that finalises it, so 0 doesn't tell the caller that the work is done.
int PackageClass::UpdatePackage() {
  if ((GetUnitFlags() & UnitFlag::finalised) != 0 || IsBroken()) return -1;
  if (waitCycles_ > 0) --waitCycles_;
  // Each call uses up one wait cycle: with 3 left, two passes return here and the third goes on.
  // Once the time is more than nine minutes past take-off the package stops waiting, whatever the
  // counter says.
  if (waitCycles_ > 0 && Now() <= takeoffTime_ + kWaitGrace) return 0;
  responseFlags_ &= static_cast<uint16_t>(~PackageResponse::lowBits);

  GridIndex x = 0, y = 0;
  GetUnitDestination(&x, &y);
  CampBaseClass* objective = GetObjectiveAt(x, y);
  // The extra flight is added ahead of the finalising loop below so that its route is finalised in
  // the same pass.
  if ((missionFlags_ & kMissionBda) != 0 && request_.priority > gCampAIInputs.MinimumBDAPriority && objective != nullptr) {
    const MissionDataEntry& bda = MissionDataTable[kBda];
    MissionRequestClass request;
    request.mission = kBda;
    request.team = GetTeam();
    request.enemyTeam = objective->GetTeam();
    request.target = objective->Id();
    request.gridX = x;
    request.gridY = y;
    request.aircraft = bda.Str;
    request.caps = static_cast<uint16_t>(bda.Caps | extraCaps_);
    request.speed = request_.speed;
    request.targetFeature = 255;
    request.timeOnTarget = request_.timeOnTarget + static_cast<uint32_t>(bda.Separation) * 1000;
    request.context = 3;
    request.roeRole = 4;
    request.ScorePriority();
    if (FlightClass* flight = AddFlightToPackage(&request, this); flight != nullptr) {
      // Only a result of 3 counts the flight into the package. Any other result cancels it, which
      // also takes it out of the element list before the loops below walk that list.
      if (flight->BuildMission(&request) == 3) {
        AddFlight(this, flight, &request, 0);
      } else {
        LogPrint(LogCat::airtasking, LogLevel::trace, "CANCEL FLIGHT REASON: Couldn't build mission for additional BDA flight");
        CancelPackageFlight(this, flight);
      }
    }
  }

  // Runs before the finalising loop so that FinalizeFlight works on the routes as
  // AddTankerWaypoint leaves them.
  if (g_bTankerWaypoints && (responseFlags_ & PackageResponse::tanker) != 0 && (missionFlags_ & kMissionTankerWanted) != 0) {
    for (int i = 0; i < elementCount_; ++i) {
      auto* flight = dynamic_cast<FlightClass*>(GetElementByIndex(i));
      if (flight == nullptr) break;
      if (flight->GetUnitMission() != kTankerMission && flight->GetTankerFuelNeeded() != 0) {
        AddTankerWaypoint(flight);
      }
    }
  }

  for (int i = 0; i < elementCount_; ++i) {
    if (auto* flight = dynamic_cast<FlightClass*>(GetElementByIndex(i)); flight != nullptr) {
      FinalizeFlight(this, flight, flightCount_);
    }
  }
  SetFlag100000(true);
  // Both optional steps above test these flags, so clearing them keeps a later pass from adding a
  // second flight or tanker stop.
  missionFlags_ = 0;
  return 0;
}

// The package may be null; the mission is then the flight's own instead of the one the package was
// requested for.
void FinalizeFlight(PackageClass* package, FlightClass* flight, int flightCount) {
  LogPrint(LogCat::airtasking, LogLevel::trace, "Finalizing flight %d, package %d\n", flight->GetCampID(),
           package != nullptr ? package->GetCampID() : 0);
  const int mission = package != nullptr ? package->Request().mission : flight->GetUnitMission();
  const MissionDataEntry* data = GetMissionData(mission);
  const uint32_t flags = data != nullptr ? data->Flags : 0;
  // The marks stay only when at least two flights were built and the mission has neither bit. A
  // lone flight, or a mission with either bit set, has them cleared below.
  const bool keepLegs = flightCount >= 2 && (flags & (kMissionKeepsLegs1 | kMissionKeepsLegs2)) == 0;
  if (!keepLegs) {
    for (WayPointClass* point = flight->GetFirstUnitWP(); point != nullptr; point = point->GetNextWP()) {
      point->UnSetWPFlag(kBreakpointFlag);
      if ((point->GetWPFlags() & kIngressFlag) != 0) {
        // Clearing the flag and setting the action to 0 are both needed to make the point a
        // candidate for removal in the second loop.
        point->UnSetWPFlag(kIngressFlag);
        point->SetWPAction(0);
        point->SetWPRouteAction(data != nullptr ? data->RouteWP : 0);
      }
    }
  }
  // Starts at the second point, and the last one fails the test for a successor, so the two ends
  // of the route are never removed.
  WayPointClass* point = flight->GetFirstUnitWP() != nullptr ? flight->GetFirstUnitWP()->GetNextWP() : nullptr;
  while (point != nullptr) {
    // Read before the deletion below, after which the point must not be touched.
    WayPointClass* next = point->GetNextWP();
    const WayPointClass* prev = point->GetPrevWP();
    if (next != nullptr && prev != nullptr && point->GetWPAction() == 0 && (point->GetWPFlags() & kKeptFlags) == 0) {
      // A point is dropped when its neighbours are less than 50 apart and the course hardly bends:
      // (0,0), (10,0), (20,1) turns by 0.0997 and loses its middle point. Sharing a cell with
      // either neighbour is also enough.
      const bool straight = prev->DistanceTo(*next) < kStraightCells && TurnThrough(*prev, *point, *next) < kStraightTurn;
      if (straight || SameCell(*point, *prev) || SameCell(*point, *next)) flight->DeleteUnitWP(point);
    }
    point = next;
  }
  flight->SetFlag100000(true);
}

// The flight's aircraft get their busy intervals back, its airbase its take-off (and landing)
// minutes.
static void ReleaseFlightSchedules(FlightClass* flight, SquadronClass* squadron) {
  const WayPointClass* takeoff = flight->GetFirstUnitWP();
  if (takeoff == nullptr) return;
  const int64_t t = Minute(takeoff->GetWPDepartureTime());
  const MissionDataEntry* data = GetMissionData(flight->GetUnitMission());
  // The aircraft stay busy beyond the landing for the turnaround and half the mission's MaxTime.
  // Landing at minute 600 with a turnaround of 30, an AirPlanTime of 5 and a MaxTime of 20 gives
  // 600 + 6 + 10 = 616.
  const int64_t f = LandingMinute(takeoff) + gCampAIInputs.AircraftTurnaroundMinutes / AirPlanMinutes() +
                    (data != nullptr ? data->MaxTime / 2 : 0);
  for (int i = 0; i < FlightClass::kAircraft; ++i) {
    const int slot = flight->GetRosterSlot(i);
    // A roster entry at or above kSlots names no squadron slot and must not be used as an index.
    if (slot >= SquadronSaved::kSlots) continue;
    const Interval was{squadron->GetAircraftSchedule(slot, 0), squadron->GetAircraftSchedule(slot, 1),
                       squadron->GetHoleStart(slot), squadron->GetHoleEnd(slot)};
    const Interval cut = CutFlightSpan(was, t, f);
    squadron->SetAircraftSchedule(slot, static_cast<uint16_t>(cut.start), static_cast<uint16_t>(cut.end));
    squadron->SetHole(slot, static_cast<uint32_t>(cut.holeStart), static_cast<uint32_t>(cut.holeEnd));
    // Carries the same four numbers that were just stored, so a change to one must be made to
    // both.
    squadron->SendUnitMessageEx(vuNullId, UnitMsgCode::aircraftSchedule, slot, 0, 0, static_cast<uint32_t>(cut.start),
                                static_cast<uint32_t>(cut.end), static_cast<uint32_t>(cut.holeStart),
                                static_cast<uint32_t>(cut.holeEnd));
  }
  // Alert flights stop here: their aircraft are freed, but no airbase minutes are unmarked.
  if (flight->GetUnitMission() == kAlert) return;
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(flight->GetTeam());
  if (manager == nullptr) return;
  manager->UnmarkFlightSlots(squadron->GetUnitAirbaseId(), flight, flight->CountVehicles());
}

void ReleaseFlightReservations(FlightClass* flight) {
  if (flight == nullptr) return;
  const WayPointClass* takeoff = flight->GetFirstUnitWP();
  if (takeoff == nullptr) return;
  // A flight that has left keeps its bookings; it is sent home instead (outside the editor, where
  // time stands still and anything may be taken back).
  if (!CurrentCampaign().HasFlags(CampFlag::teEdit) && takeoff->GetWPDepartureTime() < Now()) {
    if (!g_bDeleteAsRTB) return;
    if (AirTaskingManagerClass* manager = GetTeamAirTaskingManager(flight->GetTeam()); manager != nullptr) {
      manager->SendATMMessage(flight->Id(), AirTaskingCode::abortFlight, flight->GetTeam(), 0, 0, 0);
    }
    return;
  }
  SquadronClass* squadron = flight->GetSquadron();
  if (squadron == nullptr) return;
  if (g_bUnAssignPilots) squadron->ReleaseFlightPilots(flight);
  ReleaseFlightSchedules(flight, squadron);
}

void CancelPackageFlight(PackageClass* package, FlightClass* flight) {
  if (flight == nullptr) return;
  LogPrint(LogCat::airtasking, LogLevel::trace, "FLIGHT CANCELED (%s - campID %d)\n",
           MissionTypeName(flight->GetUnitMission()), flight->GetCampID());
  // Comes first because it reads the flight's route, squadron and roster, which must still be
  // intact.
  if (g_bAirTaskFix) ReleaseFlightReservations(flight);
  flight->SetDead(true);
  if (package != nullptr) package->RemoveElement(flight);
  const bool packageListed = package != nullptr && package->VuState() == VU_MEM_ACTIVE;
  // The database removes the flight only when package and flight are both active in it. Otherwise
  // a reference is taken and dropped, which deletes an entity that nobody else holds. Callers must
  // not use the flight afterwards.
  if (!packageListed || flight->VuState() != VU_MEM_ACTIVE || vuDatabase->Remove(flight) <= 0) {
    VuReferenceEntity(flight);
    VuDeReferenceEntity(flight);
  }
}

void DestroyPackage(PackageClass* package) {
  if (package == nullptr) return;
  // Walks backwards because each cancel removes an element, and the indexes still to be visited
  // must not shift.
  for (int i = PackageClass::kMaxElements - 1; i >= 0; --i) {
    if (auto* flight = dynamic_cast<FlightClass*>(package->GetElementByIndex(i)); flight != nullptr) {
      CancelPackageFlight(package, flight);
    }
  }
  if (package->VuState() == VU_MEM_ACTIVE && vuDatabase->Remove(package) > 0) return;
  VuReferenceEntity(package);
  VuDeReferenceEntity(package);
}

void CancelFlightFromScreens(FlightClass* flight) {
  // Looked up before anything is undone, since the package is still needed after the flight has
  // left it. A flight without a package is left untouched.
  auto* package = AsPackage(flight->FindPackage());
  if (package == nullptr) return;
  flight->ReturnToSquadron();
  package->RemoveElement(flight);
  // Only an entity active in the database can be removed from it; the package below is tested the
  // same way.
  if (flight->VuState() == VU_MEM_ACTIVE) flight->Remove();
  if (package->GetElementCount() > 0) {
    package->MarkPackageDirty(PackageChange::elements | PackageChange::elementCount, kCancelPriority);
  } else if (package->VuState() == VU_MEM_ACTIVE) {
    package->Remove();
  }
}

void CancelPackageFromScreens(PackageClass* package) {
  for (int i = PackageClass::kMaxElements - 1; i >= 0; --i) {
    auto* flight = dynamic_cast<FlightClass*>(package->GetElementByIndex(i));
    if (flight == nullptr) continue;
    // Done here whatever "AirTaskFix" says, unlike in CancelPackageFlight, and before the flight
    // is returned and killed.
    ReleaseFlightReservations(flight);
    flight->ReturnToSquadron();
    flight->KillUnit();
    package->RemoveElement(flight);
  }
  // An element that isn't a flight was skipped above and keeps the package in place.
  if (package->GetElementCount() == 0 && package->VuState() == VU_MEM_ACTIVE) package->Remove();
}
