// What the flights tell the evaluation as they fly: their progress to and over the target, aborts,
// AWACS calls, changed missions, aircraft come home, and the campaign events near the target.
#include <algorithm>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/base/MissionRequest.h"

namespace {

// Waypoint flags, as tested against GetWPFlags.
constexpr uint32_t kActionFlag = 0x1, kActionDoneFlag = 0x2, kStationFlag = 0x40;
constexpr int64_t kWideWindowMs = 180000;
// Squared distances in grid units: 60, 5 and 10. Comparing squares spares the root.
constexpr int64_t kFarSquared = 3600, kTargetAreaSquared = 25, kFacSquared = 100;
constexpr int kFacMission = 19, kFacAttackMission = 20;
// For whole numbers, at most 899 is the same as below 900, so an event must lie less than 30 grid
// units from the target.
constexpr int kRelatedSquaredLimit = 899;

// Accepts null, so the result of GetNextWP can be passed in directly at the end of the route. A
// waypoint whose action is done no longer counts.
bool IsActionWaypoint(const WayPointClass* w) {
  return w != nullptr && (w->GetWPFlags() & kActionFlag) != 0 && (w->GetWPFlags() & kActionDoneFlag) == 0;
}

int64_t SquaredDistance(GridIndex ax, GridIndex ay, GridIndex bx, GridIndex by) {
  const int64_t dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

// The other flight must fly mission 19 and carry status bit 0x2, which UpdateFlightProgress sets
// once a flight has come within its target area. The distance must be under 10: offsets of 6 and 7
// (85) pass, 6 and 8 (100) do not.
bool FacNear(const FlightClass& flight, const UnitClass* fac, GridIndex x, GridIndex y) {
  auto* other = dynamic_cast<const FlightClass*>(fac);
  if (other == nullptr || other == &flight || other->GetUnitMission() != kFacMission || (other->GetStatusBits() & 0x2) == 0) return false;
  GridIndex fx = 0, fy = 0;
  other->GetLocation(&fx, &fy);
  return SquaredDistance(x, y, fx, fy) < kFacSquared;
}

}  // namespace

// Walks all records, because one abort can concern several: the flight itself, the flights that
// have it as their target, and, when it is the primary flight, every record. Escort and Intercept
// judge by these bits later.
void MissionEvaluationClass::RegisterAbort(FlightClass* flight) {
  const NamedLockGuard lock(campCritical);
  if ((evalFlags & EvalFlag::playerFlightRecorded) == 0 || flight == nullptr) return;
  const bool primary = primaryFlight_ != nullptr && primaryFlight_->flightId == flight->Id();
  for (auto& record : flights_) {
    if (primary) record->statusBits |= FlightEvalBit::primaryAborted;
    if (record->flightId == flight->Id()) record->statusBits |= FlightEvalBit::aborted;
    if (record->target == flight->Id()) record->statusBits |= FlightEvalBit::targetAborted;
  }
}

// Keeps two sets of bits: the flight's own status, updated for any flight, and the evaluation
// record's bits, which exist only for a recorded flight. Both are changed in local copies and
// written back at the end, so the lock must span the whole method; otherwise a bit set meanwhile
// by RegisterAbort would be overwritten.
void MissionEvaluationClass::UpdateFlightProgress(FlightClass* flight) {
  const NamedLockGuard lock(campCritical);
  if (flight == nullptr) return;
  uint8_t bits = flight->GetStatusBits();
  FlightEvalRecord* record = nullptr;
  if ((evalFlags & EvalFlag::playerFlightRecorded) != 0 && flight->InPackage()) {
    record = FindFlightRecord(flight->Id());
    // The flag is stale when no record matches; clearing it spares the search on later updates.
    if (record == nullptr) flight->SetInPackage(false);
  }
  // Without a record the bits start at 0, are computed all the same and are then dropped.
  uint32_t recordBits = record != nullptr ? record->statusBits : 0;
  GridIndex x = 0, y = 0;
  flight->GetLocation(&x, &y);
  // Over ground not owned by its team the flight gets bit 0x1. Over its own ground it counts as
  // back home only if earlier updates saw it reach the target and either its window pass or an
  // AWACS call come; the test uses the bits as they stood before this update's waypoint loop.
  if (GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y) != flight->GetTeam()) {
    bits |= 0x1;
  } else if ((recordBits & FlightEvalBit::reachedTarget) != 0 &&
             (recordBits & (FlightEvalBit::windowPassed | FlightEvalBit::awacsCall)) != 0) {
    recordBits |= FlightEvalBit::backHome;
  }
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if (!IsActionWaypoint(w)) continue;
    const CampBaseClass* target = w->GetWPTarget();
    const int mission = flight->GetUnitMission();
    // Missions 13 to 18 are those ObjectiveStrike judges. If the target now belongs to the
    // flight's own team, this bit makes JudgeFlight use the own-side rule instead.
    if (target != nullptr && target->GetTeam() == flight->GetTeam() && mission >= 13 && mission <= 18) {
      recordBits |= FlightEvalBit::friendlyTarget;
    }
    const CampaignTime arrive = w->GetWPArrivalTime();
    // Two action waypoints in a row share a window: with arrival at 10:00, departure at 10:05 and
    // a next action waypoint departing at 10:12, the window runs from 10:00 to 10:12.
    const CampaignTime depart = IsActionWaypoint(w->GetNextWP()) ? w->GetNextWP()->GetWPDepartureTime() : w->GetWPDepartureTime();
    const int64_t squared = SquaredDistance(x, y, w->GetWPX(), w->GetWPY());
    if (now >= arrive && now <= depart) {
      bits |= 0x4;
      // Sets the late bit only more than three minutes after the window opens, more than three
      // minutes before it closes and over 60 grid units away. In a ten-minute window that is
      // between minutes 3 and 7; a window of six minutes or less never sets it.
      if (static_cast<int64_t>(now - arrive) > kWideWindowMs && static_cast<int64_t>(depart - now) > kWideWindowMs && squared > kFarSquared) {
        recordBits |= FlightEvalBit::lateInWindow;
      }
    } else if (now > depart) {
      // A later action waypoint in the same loop can set 0x4 again if its own window is open.
      bits &= static_cast<uint8_t>(~0x4);
      recordBits |= FlightEvalBit::windowPassed;
    }
    if (squared < kTargetAreaSquared) {
      // Must precede the setting of reachedTarget, which makes this the first arrival only;
      // otherwise the time on target would move on with every update in the area.
      if (record != nullptr && record == playerFlight_ && (recordBits & FlightEvalBit::reachedTarget) == 0) actualTimeOnTarget = now;
      recordBits |= FlightEvalBit::reachedTarget;
      bits |= 0x3;
    }
  }
  const int mission = flight->GetUnitMission();
  const WayPointClass* current = flight->GetCurrentUnitWP();
  // Mission 20 may use any suitable flight in the air list, so it needs no package FAC; other
  // missions are checked only when their package has one. Once bit 0x8 is set, the whole check is
  // skipped.
  UnitClass* packageFac = mission == kFacAttackMission ? nullptr : flight->FindPackageFAC(false);
  if ((mission == kFacAttackMission || packageFac != nullptr) && (bits & 0x8) == 0 && IsActionWaypoint(current)) {
    bool cleared = false;
    if (mission == kFacAttackMission) {
      ForEachCampEntityIn(AllAirList, [&](CampBaseClass* unit) { cleared = cleared || FacNear(*flight, dynamic_cast<UnitClass*>(unit), x, y); });
    } else {
      cleared = FacNear(*flight, packageFac, x, y);
    }
    // Without a FAC nearby, the flight is still cleared within 5 grid units of its current action
    // waypoint, provided no further action or station waypoint follows directly.
    const WayPointClass* next = current->GetNextWP();
    if (!cleared && SquaredDistance(x, y, current->GetWPX(), current->GetWPY()) < kTargetAreaSquared &&
        (next == nullptr || (next->GetWPFlags() & (kActionFlag | kStationFlag)) == 0)) {
      cleared = true;
    }
    if (cleared) bits |= 0x8;
  }
  flight->SetStatusBits(bits, true);
  if (record != nullptr) record->statusBits = recordBits;
}

// Judges only the first waypoint with the action flag, even one already done, and then stops. It
// applies to any mission type, while UpdateFlightProgress limits its own test to missions 13 to
// 18.
void MissionEvaluationClass::CheckFriendlyTarget(FlightClass* flight) {
  const NamedLockGuard lock(campCritical);
  FlightEvalRecord* record = flight != nullptr ? FindFlightRecord(flight->Id()) : nullptr;
  if (record == nullptr) return;
  for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & kActionFlag) == 0) continue;
    if (const CampBaseClass* target = w->GetWPTarget(); target != nullptr && target->GetTeam() == flight->GetTeam()) {
      record->statusBits |= FlightEvalBit::friendlyTarget;
    }
    return;
  }
}

// The bit lets a flight end its task before its window has passed: AirToAir and Escort would
// otherwise give it code 57.
void MissionEvaluationClass::RegisterAWACSCall(FlightClass* flight) {
  const NamedLockGuard lock(campCritical);
  if ((evalFlags & EvalFlag::playerFlightRecorded) == 0 || flight == nullptr) return;
  if (FlightEvalRecord* record = FindFlightRecord(flight->Id())) record->statusBits |= FlightEvalBit::awacsCall;
}

// A null request means the flight's own current mission is taken. The mission is updated for any
// recorded flight, the target data only for the primary flight.
void MissionEvaluationClass::RegisterMissionChange(FlightClass* flight, const MissionRequestClass* request) {
  const NamedLockGuard lock(campCritical);
  if ((evalFlags & EvalFlag::playerFlightRecorded) == 0 || flight == nullptr) return;
  FlightEvalRecord* record = FindFlightRecord(flight->Id());
  if (record == nullptr) return;
  record->mission = request != nullptr ? request->mission : static_cast<uint8_t>(flight->GetUnitMission());
  if (record != primaryFlight_) return;
  record->context = flight->GetRequestContext();
  record->requester = flight->GetRequesterId();
  record->target = flight->GetMissionTargetId();
  CampBaseClass* target = flight->GetMissionTarget();
  // No target is recorded as campaign id 0, and SetTargetFeatures is still called, with null.
  record->targetCampId = static_cast<int16_t>(target != nullptr ? target->GetCampID() : 0);
  SetTargetFeatures(record, target);
}

// Recounts the aircraft with status 4 and replaces the old number, so repeated reports do not add
// up.
void MissionEvaluationClass::RegisterReturnedAircraft(FlightClass* flight) {
  const NamedLockGuard lock(campCritical);
  FlightEvalRecord* record = flight != nullptr ? FindFlightRecord(flight->Id()) : nullptr;
  if (record == nullptr) return;
  int home = 0;
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) home += flight->GetAircraftStatus(slot) == 4 ? 1 : 0;
  record->aircraftNow = static_cast<uint8_t>(home);
}

// Every event is logged, but only those of the player's team, of a fitting type and near the
// target are kept for the results.
void MissionEvaluationClass::RegisterRelatedEvent(int16_t x, int16_t y, int team, int eventType, const std::string& text) {
  const NamedLockGuard lock(campCritical);
  LogPrint(LogCat::campaign, LogLevel::notice, "Event: @%s: (%d,%d) %d %s", GetTimeString(CurrentCampaign().CurrentTime.load(), true).c_str(),
           x, y, eventType, text.c_str());
  if ((evalFlags & EvalFlag::playerFlightRecorded) == 0 || team != playerTeam) return;
  const int skill = packageMission < MissionDataTable.size() ? MissionDataTable[packageMission].skill : 0;
  // Type 1 is kept for every mission, type 2 only when the package mission's skill is 1, and type
  // 0 only when it is 4.
  const bool kept = eventType == 1 || (skill == 1 && eventType == 2) || (skill == 4 && eventType == 0);
  if (!kept) return;
  const int64_t dx = x - static_cast<int64_t>(targetX), dy = y - static_cast<int64_t>(targetY);
  if (dx * dx + dy * dy > kRelatedSquaredLimit) return;
  // A text still in the list is not stored twice. The list is a ring: relatedIndex_ names the next
  // slot to write, and once all are used the oldest text is replaced.
  if (std::find(relatedEvents_.begin(), relatedEvents_.end(), text) != relatedEvents_.end()) return;
  relatedEvents_[relatedIndex_] = text;
  relatedIndex_ = static_cast<uint8_t>((relatedIndex_ + 1) % kRelatedEvents);
}
