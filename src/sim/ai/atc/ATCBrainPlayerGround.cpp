// The players' aircraft on the ground: taxiing while told to give way, the release once airborne
// and clear of the field, and taking off without clearance.
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "sim/ai/atc/AtcPilot.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Watches players' aircraft from parking to fly-out and again after touchdown, with or without an
// entry in the tower's queue. WatchPlayerOnGround picks the checks from the entry's status, while
// WatchPlayerWithoutEntry serves an aircraft that has no entry and ends in CheckRunwayUse with a
// null one. What is remembered between passes lies in the pilot's flags and the time of its last
// tower call, which keep a call or report from being repeated on every pass. Some checks move the
// entry to another status or delete it, so their order within a pass matters.
constexpr float kReleaseDistance = 9114.3f;  // 1.5 nm
constexpr float kAboveField = 100.0f;
// Bits of the pilot's flag byte 0. Bit 8 is set when moving without clearance has been reported;
// bit 32 is set at takeoff and makes CheckPlayerDeparture wait only for the distance from the
// field.
constexpr uint8_t kViolationGiven = 8;
constexpr uint8_t kReleased = 32;
// Set when a landing is noticed and cleared at takeoff, so finding it on an airborne aircraft
// means that it has just left the ground. CheckPlayerLanded uses the same bit, 0x1.
constexpr uint32_t kOnGroundAtBase = 0x1;
constexpr uint32_t kDeparted = 0x4;
constexpr int16_t kNoClearanceWord = 2;
// This and the times below are in milliseconds, the unit of Now() and of the entry's times.
constexpr int64_t kLanderDue = 88000;
constexpr int32_t kNoEntryPatience = 60000;
constexpr int32_t kLandedQuiet = 45000;
constexpr int32_t kLandedOverstay = 90000;
constexpr VU_TIME kRecheck = 15000;
// Feet per second: 50 kt x 1.687836 = 84.39.
constexpr float kFiftyKnots = 84.3918f;
constexpr float kTaxiingSpeed = 10.0f;
constexpr float kUnhurt = 0.99f;
constexpr int16_t kLandedWord = 1;

ATCRadioCall Call(int number) {
  ATCRadioCall call;
  call.number = number;
  return call;
}

bool IsParking(int point) {
  const int type = GetPointType(point);
  return type == PointType::smallPark || type == PointType::largePark;
}

// The airbases of the sim driver's list that are of type 1 and have a tower.
template <class Visit>
void ForEachAirbaseTower(Visit visit) {
  if (SimDriver.SimDatc == nullptr) return;
  VuListIterator airbases(SimDriver.SimDatc);
  for (VuEntity* entity = airbases.GetFirst(); entity != nullptr; entity = airbases.GetNext()) {
    auto* objective = dynamic_cast<ObjectiveClass*>(entity);
    if (objective != nullptr && objective->GetType() == ObjectiveType::airbase && objective->GetATCBrain() != nullptr) {
      visit(objective);
    }
  }
}

// The vehicle's own waypoint comes first, and the campaign unit's current one is used only if the
// vehicle has none. With neither, the answer is false.
bool OnTakeoffWaypoint(const VortanEntity* plane) {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(plane);
  const WayPointClass* waypoint = vehicle != nullptr ? vehicle->curWaypoint : nullptr;
  if (waypoint == nullptr) {
    const auto* unit = dynamic_cast<const UnitClass*>(plane->GetCampaignObject());
    waypoint = unit != nullptr ? unit->GetCurrentUnitWP() : nullptr;
  }
  return waypoint != nullptr && waypoint->GetWPAction() == RouteAction::takeoff;
}

}  // namespace

// The tower of the airbase of type 1 nearest the aircraft, this one's or one of the sim's (null
// without one), and whether another airbase's tower has an entry for it.
ATCBrain* ATCBrain::NearestTowerFor(const VortanEntity* plane, bool* knownElsewhere) {
  // Compares squared distances, which order the towers just as true distances would, without a
  // square root. This field is offered first and a later one must be strictly nearer, so a tie
  // leaves this tower in place.
  ATCBrain* nearest = nullptr;
  double best = 0.0;
  const auto offer = [&](ATCBrain* brain, const ObjectiveClass* objective) {
    const double dx = plane->XPos() - objective->XPos(), dy = plane->YPos() - objective->YPos();
    if (nearest == nullptr || dx * dx + dy * dy < best) {
      nearest = brain;
      best = dx * dx + dy * dy;
    }
  };
  *knownElsewhere = false;
  if (airbase_->GetType() == ObjectiveType::airbase) offer(this, airbase_);
  ForEachAirbaseTower([&](ObjectiveClass* objective) {
    ATCBrain* brain = objective->GetATCBrain();
    // This field was offered above and its own entry must not count as known elsewhere.
    if (objective == airbase_ || brain == this) return;
    if (brain->FindQueueEntry(plane->Id()) != nullptr) *knownElsewhere = true;
    offer(brain, objective);
  });
  return nearest;
}

// A player's aircraft near the field that the tower has no entry for: taking off, taxiing or
// landing without clearance is called from the nearest airbase and reported here.
void ATCBrain::WatchPlayerWithoutEntry(VortanEntity* plane) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  AtcPilot* pilot = AtcPilotOf(plane);
  if (pilot == nullptr || !Accepts(plane)) return;
  const VU_ID id = plane->Id();
  bool knownElsewhere = false;
  ATCBrain* caller = NearestTowerFor(plane, &knownElsewhere);
  // Another tower has this aircraft in its lists, so its calls and violations are left to that
  // one.
  if (knownElsewhere) return;
  // The radio call goes out from the nearest tower, but the call time and the violation are
  // recorded here even when there is no tower to speak. The call time also matters later:
  // CheckRunwayUse ignores an aircraft without an entry while that time is 0.
  const auto callFromNearest = [&](int number, int16_t word) {
    ATCRadioCall call = Call(number);
    call.words[4] = word;
    if (caller != nullptr) caller->SendCall(id, call);
    pilot->SetLastTowerCall(Now());
    ReportViolation(id);
  };
  const uint32_t flags = pilot->GetATCFlags();
  const uint8_t byte0 = pilot->GetATCFlagByte(0);
  if (!plane->OnGround()) {
    // Airborne without the ground bit is an ordinary overflight. With the bit set the aircraft has
    // just taken off uncleared, and clearing the bit below makes this branch run once per takeoff.
    if ((flags & kOnGroundAtBase) == 0) return;
    callFromNearest(311, kNoClearanceWord);
    pilot->SetATCFlags(flags & ~kOnGroundAtBase);
    pilot->SetATCFlagByte(0, static_cast<uint8_t>(byte0 | kReleased));
    SendOneOffCmd(id, nullptr, AtcStatus::tFlyOut);
    // Point 0 means that the aircraft holds no taxi point, so there is no schedule time to clear.
    if (pilot->GetCurrentTaxiPoint() != 0) airbase_->SetScheduleEntryTime(pilot->GetCurrentTaxiPoint(), 0);
    return;
  }
  // Moving at more than 10 ft/s towards a takeoff is called once: bit 8, set below, closes this
  // branch on later passes, and so does the released bit.
  if (OnTakeoffWaypoint(plane) && plane->GetSpeed() > kTaxiingSpeed && (byte0 & (kViolationGiven | kReleased)) == 0) {
    callFromNearest(311, kNoClearanceWord);
    pilot->SetATCFlagByte(0, static_cast<uint8_t>(pilot->GetATCFlagByte(0) | kViolationGiven));
  }
  // The flags are read again because the branch above may just have set bit 8. An aircraft called
  // for taxiing is then not called for landing in the same pass.
  if ((pilot->GetATCFlags() & kOnGroundAtBase) == 0 && (pilot->GetATCFlagByte(0) & kViolationGiven) == 0) {
    // A damaged aircraft, with a strength ratio below 0.99, may land uncleared without a call or
    // report. The ground bit is set either way, so the landing is handled once.
    if (caller != nullptr && plane->GetStrengthRatio() >= kUnhurt) callFromNearest(312, kLandedWord);
    pilot->SetATCFlags(pilot->GetATCFlags() | kOnGroundAtBase);
    SendOneOffCmd(id, nullptr, AtcStatus::lLanded);
    if (caller != nullptr) output_->SendLanded(airbase_, id);
  }
  CheckRunwayUse(id, nullptr);
}

// The give-way statuses of a player: one who taxies on anyway is reported once and cleared.
void ATCBrain::CheckPlayerGivingWay(VU_ID aircraft, ATCQueueEntry* entry) {
  AtcPilot* pilot = AtcPilotOf(FindTraffic(aircraft));
  if (pilot == nullptr) return;
  const int point = pilot->GetCurrentTaxiPoint();
  // The first two statuses below respect an earlier warning; the junction status does not look at
  // it.
  const bool warned = (pilot->GetATCFlagByte(0) & kViolationGiven) != 0;
  bool taxied = false;
  switch (entry->status) {
    // Any point that is not a parking place counts as having moved off instead of waiting.
    case AtcStatus::tGiveWayToTaxiing: taxied = !IsParking(point) && !warned; break;
    case AtcStatus::tGiveWayToParked: {
      const AtcPilot* other = AtcPilotOf(FindTraffic(entry->giveWayAircraft));
      const int theirs = other != nullptr ? other->GetCurrentTaxiPoint() : 0;
      // Taxied means that the own point number is at or below the other's: 12 against 15 counts,
      // 16 against 15 does not. If the other has no pilot, its point is taken as 0.
      taxied = !warned && point <= theirs;
      break;
    }
    case AtcStatus::tGiveWayAtJunction: {
      const ObjectiveClassData* data = airbase_ != nullptr ? airbase_->GetObjectiveClassData() : nullptr;
      const int header = data != nullptr ? FindPointHeaderOfPoint(point, data->FirstPointHeader) : 0;
      // The junction mark holds the point header recorded for the wait, so being at a point of
      // another header shows that the aircraft moved on.
      taxied = header != entry->junctionMark;
      break;
    }
    default: return;
  }
  if (!taxied) return;
  pilot->SetATCFlagByte(0, static_cast<uint8_t>(pilot->GetATCFlagByte(0) | kViolationGiven));
  ReportViolation(aircraft);
  // The wait is wiped before the status becomes tTaxi and the command goes out, so the command is
  // built from an entry that no longer waits for anyone.
  entry->giveWayAircraft = vuNullId;
  entry->junctionMark = 0;
  entry->status = AtcStatus::tTaxi;
  SendCmd(aircraft, entry);
  SendCall(aircraft, Call(284));
}

// Returns 1 when it acted on a departure or a go-around and 0 when there was nothing to do, which
// callers take as leave to go on with the runway check.
int ATCBrain::CheckPlayerDeparture(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  AtcPilot* pilot = AtcPilotOf(plane);
  if (plane == nullptr || pilot == nullptr || entry == nullptr || airbase_ == nullptr) return 0;
  const bool inAir = !plane->OnGround();
  uint8_t byte0 = pilot->GetATCFlagByte(0);
  // Leaving the ground from tTakeRunway or tTakeoff is a proper departure. The released bit sends
  // it into the branch below, so it never reaches LeftTheGround and its violation.
  if (inAir && (entry->status == AtcStatus::tTakeRunway || entry->status == AtcStatus::tTakeoff)) byte0 |= kReleased;
  pilot->SetATCFlagByte(0, byte0);
  if ((byte0 & kReleased) != 0 && entry->status != AtcStatus::lLanded) {
    const double far = std::hypot(plane->XPos() - airbase_->XPos(), plane->YPos() - airbase_->YPos());
    // Released but still within 1.5 nm: nothing more is checked until the aircraft is farther out.
    // The distance is horizontal, so height does not count.
    if (far <= kReleaseDistance) return 0;
    LogPrint(LogCat::atc, LogLevel::trace, "Resume own Navigation call received\n");
    SendFlyOutCall(aircraft);
    entry->commandTime = Now();
    // The entry stays in the queue for now; WatchPlayerOnGround removes it on a later pass, when
    // it finds tFlyOut on an aircraft in the air.
    entry->status = AtcStatus::tFlyOut;
    SendCmd(aircraft, entry);
    return 1;
  }
  // Z grows downward, so height is the field's z minus the aircraft's: a field at -500 and an
  // aircraft at -650 give 150 ft.
  const float aboveField = FieldElevation(ViewOf(plane)) - static_cast<float>(plane->ZPos());
  // A landed aircraft that climbs past 100 ft is going around. Below that height it may only have
  // bounced, and LeftTheGround handles it without a report.
  if (inAir && entry->status == AtcStatus::lLanded && aboveField > kAboveField) {
    AbortApproach(aircraft);
    return 1;
  }
  const uint32_t flags = pilot->GetATCFlags();
  // The ground bit is cleared by LeftTheGround, so an airborne aircraft gets past this line once
  // per takeoff.
  if (!inAir || (flags & kOnGroundAtBase) == 0) return 0;
  return LeftTheGround(aircraft, entry, pilot);
}

// The aircraft has just left the ground: taking off without clearance is called and reported.
int ATCBrain::LeftTheGround(VU_ID aircraft, const ATCQueueEntry* entry, AtcPilot* pilot) {
  uint32_t flags = pilot->GetATCFlags();
  // Clearing the bit in the local copy makes the test below fail, so a bounce after landing brings
  // no call. Any other status counts as a departure and sets the released bit.
  if (entry->status == AtcStatus::lLanded) {
    flags &= ~kOnGroundAtBase;
  } else {
    pilot->SetATCFlagByte(0, static_cast<uint8_t>(pilot->GetATCFlagByte(0) | kReleased));
  }
  // The departed bit limits the call and the report to one, even if the ground bit is set again
  // later.
  if ((flags & kDeparted) == 0 && (flags & kOnGroundAtBase) != 0) {
    flags |= kDeparted;
    ATCRadioCall call = Call(311);
    call.words[4] = kNoClearanceWord;
    SendCall(aircraft, call);
    ReportViolation(aircraft);
  }
  pilot->SetATCFlags(flags & ~kOnGroundAtBase);
  if (pilot->GetCurrentTaxiPoint() != 0) airbase_->SetScheduleEntryTime(pilot->GetCurrentTaxiPoint(), 0);
  return 1;
}

// The runway's next user: the landing leader when no departure is due, when the lander's slot is
// within 88 s or not later than the departure's; else the next departure.
const ATCQueueEntry* ATCBrain::NextRunwayUser(int runway) const {
  const ATCQueueEntry* departure = FindNextDeparture(runway);
  const ATCQueueEntry* lander = FindLandingLeader(runway);
  // With one candidate missing the other is returned, and with both missing the result is null.
  if (departure == nullptr || lander == nullptr) return departure == nullptr ? lander : departure;
  // The signed difference turns a slot that has passed into a negative number, so a lander up to
  // 88 s late still goes first. With the lander due in 100 s, a departure in 120 s waits, while
  // one in 60 s goes ahead of it.
  const int64_t landerIn = static_cast<int32_t>(lander->runwayTime - Now());
  const bool landerFirst = (landerIn < kLanderDue && landerIn > -kLanderDue) ||
                           static_cast<int32_t>(departure->runwayTime - lander->runwayTime) >= 0;
  return landerFirst ? lander : departure;
}

// Tells an aircraft standing on the runway who uses it next (305 a departure or nobody, 84 the
// landing leader); true when the next user is a lander.
bool ATCBrain::CallRunwayUser(VU_ID aircraft, int runway) {
  const ATCQueueEntry* user = NextRunwayUser(runway);
  // An aircraft that is itself the next user gets no call.
  if (user != nullptr && user->aircraft == aircraft) return false;
  // Relies on the order of the status values: those before tReqTaxi belong to arrivals.
  const bool landing = user != nullptr && user->status < AtcStatus::tReqTaxi;
  SendCall(aircraft, Call(landing ? 84 : 305));
  return landing;
}

// Returns 1 when the aircraft was dealt with for standing on the runway, otherwise 0. A null entry
// selects the branch timed by the pilot's last tower call; with an entry, nextCheckTime does the
// timing.
int ATCBrain::CheckRunwayUse(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  AtcPilot* pilot = AtcPilotOf(plane);
  if (plane == nullptr || airbase_ == nullptr) return 0;
  const int end = IsOnRunwayOnGround(plane);
  const int runway = RunwayIndexOf(end);
  const VU_TIME now = Now();
  const bool typeOne = airbase_->GetType() == ObjectiveType::airbase;
  if (entry == nullptr) {
    // A last call time of 0 means that this aircraft is not being watched. WatchPlayerOnGround
    // sets the time when it drops a landed aircraft's entry, which starts the watch here.
    if (runway < 0 || pilot == nullptr || pilot->GetLastTowerCall() == 0) return 0;
    // At least a minute passes between calls. A time set ahead of now gives a negative difference
    // and so prolongs the quiet.
    if (static_cast<int32_t>(now - pilot->GetLastTowerCall()) <= kNoEntryPatience) return 0;
    const bool landing = CallRunwayUser(aircraft, runway);
    // No report is made when a lander is next, when the field is not of the airbase type or when
    // the pilot holds a runway time.
    if (!landing && typeOne && pilot->GetRunwayTime() == 0) ReportViolation(aircraft);
    pilot->SetLastTowerCall(now);
    return 1;
  }
  // A landed aircraft that is no longer on a runway has vacated it, so it moves on to lTaxiOff.
  // While airborne it is left alone, as it may only have bounced.
  if (entry->status == AtcStatus::lLanded && runway < 0) {
    if (!plane->OnGround()) return 0;
    entry->status = AtcStatus::lTaxiOff;
    output_->SendLanded(airbase_, aircraft);
    return 0;
  }
  if (runway < 0) return 0;
  // Works in two steps: the first pass on the runway only sets a check time 15 s ahead, and the
  // call comes if the aircraft is still there when that time is up. Zero means that no check is
  // pending.
  if (entry->nextCheckTime == 0) {
    const bool ownEnd = end == entry->runwayEnd || end == GetOppositeRunway(entry->runwayEnd) ||
                        RunwayIndexOf(entry->runwayEnd) == runway;
    // A landed aircraft gets 45 s after its last command, and on its own runway also 90 s after
    // its slot. With the command 50 s and the slot 60 s ago, the check is set only if it stands on
    // a different runway.
    const bool overstaying = static_cast<int32_t>(now - entry->commandTime) >= kLandedQuiet &&
                             (static_cast<int32_t>(now - entry->runwayTime) >= kLandedOverstay || !ownEnd);
    if (entry->status != AtcStatus::lLanded || overstaying) entry->nextCheckTime = now + kRecheck;
    return 0;
  }
  if (static_cast<int32_t>(now - entry->nextCheckTime) < 0) return 0;
  // Starts the cycle over, so an aircraft that stays put is called again after a new wait.
  entry->nextCheckTime = 0;
  const bool landing = CallRunwayUser(aircraft, runway);
  entry->commandTime = now;
  if (!landing && typeOne) ReportViolation(aircraft);
  return 1;
}

// A player's aircraft with an entry in a departing status (or landed and taxiing off).
bool ATCBrain::WatchPlayerOnGround(VU_ID aircraft, ATCQueueEntry* entry) {
  // Taken before the checks run, because the removals below delete the entry while the index is
  // still needed.
  const int runway = RunwayIndexOf(entry->runwayEnd);
  switch (entry->status) {
    case AtcStatus::lLanded: {
      // The pass ends at the first check that acted. CheckPlayerLanded acts only on the first pass
      // after touchdown, so the later steps run from the next pass on.
      if (CheckPlayerDeparture(aircraft, entry) != 0 || CheckPlayerLanded(aircraft, entry) != 0 ||
          CheckRunwayUse(aircraft, entry) != 0) {
        return true;
      }
      // Slowed below 50 kt (on the ground the true airspeed stands for the calibrated one).
      VortanEntity* plane = FindTraffic(aircraft);
      if (plane != nullptr && plane->GetSpeed() < kFiftyKnots) {
        // Must be set along with the removal: without an entry, this time is what keeps
        // CheckRunwayUse watching for an aircraft that stops on the runway.
        if (AtcPilot* pilot = AtcPilotOf(plane)) pilot->SetLastTowerCall(Now());
        RemoveFromQueue(aircraft, runway);
      }
      return true;
    }
    case AtcStatus::lTaxiOff:
      if (CheckPlayerDeparture(aircraft, entry) != 0) return true;
      RemoveFromQueue(aircraft, runway);
      // The entry has just been deleted, so the check has to be given null.
      CheckRunwayUse(aircraft, nullptr);
      return true;
    case AtcStatus::tGiveWayToTaxiing:
    case AtcStatus::tGiveWayToParked:
    case AtcStatus::tGiveWayAtJunction:
      CheckPlayerGivingWay(aircraft, entry);
      // Giving way may just have turned into tTaxi, which needs the same two checks. The runway is
      // checked only if the aircraft has not departed.
      if (CheckPlayerDeparture(aircraft, entry) == 0) CheckRunwayUse(aircraft, entry);
      return true;
    case AtcStatus::tTaxi:
    case AtcStatus::tReqTakeRunway:
    case AtcStatus::tHoldShort:
    case AtcStatus::tTaxiBack:
      if (CheckPlayerDeparture(aircraft, entry) == 0) CheckRunwayUse(aircraft, entry);
      return true;
    case AtcStatus::tEmerStop:
    case AtcStatus::tTakeRunway:
    // In these statuses standing on the runway is not timed; only the departure is watched.
    case AtcStatus::tTakeoff: CheckPlayerDeparture(aircraft, entry); return true;
    case AtcStatus::tFlyOut: {
      const auto* plane = dynamic_cast<const VortanEntity*>(FindTraffic(aircraft));
      // The entry is kept until the aircraft has left the ground. One that can no longer be found
      // is removed as well.
      if (plane != nullptr && plane->OnGround()) return true;
      if (AtcPilot* pilot = AtcPilotOf(FindTraffic(aircraft))) pilot->SetATCStatus(AtcStatus::noATC);
      RemoveFromQueue(aircraft, runway);
      return true;
    }
    default: return false;
  }
}
