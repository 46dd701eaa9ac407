// The taxi towards the runway: the choice of the next point by the type of the point before, the
// aircraft standing in the way (waited for, or passed by side steps once patience runs out), the
// taxi back to parking after an abort, and the start point a flight's take-off time gives.
#include <algorithm>
#include <cmath>

#include "app/Rules.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr uint32_t kReleaseSpot = 4;
constexpr VU_TIME kStopPointSpacing = 15000;
constexpr VU_TIME kLongWaitMs = 300000;
constexpr int64_t kParkedLaterMs = 240000;
constexpr float kRunwaySpeed = 50.635082f;

VU_TIME Now() { return gSimElapsedMs.load(); }
bool Passed(VU_TIME time) { return static_cast<int64_t>(Now()) - static_cast<int64_t>(time) >= 0; }

bool IsParking(int point) {
  const int type = GetPointType(point);
  return type == PointType::smallPark || type == PointType::largePark;
}

bool EndsList(int point) {
  const PointData* data = GetPointData(point);
  return data == nullptr || (data->flags & PointData::kLast) != 0;
}

const DigitalBrain* BrainOf(const SimBaseClass* object) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(object);
  return aircraft != nullptr ? dynamic_cast<const DigitalBrain*>(aircraft->theBrain.get()) : nullptr;
}

}  // namespace

int DigitalBrain::FindStartPointByTime(uint32_t takeoffTime) {
  const uint32_t now = TakeoffClock();
  const int64_t ahead = static_cast<int64_t>(takeoffTime) - static_cast<int64_t>(now);
  const int64_t n = ahead > 0 ? ahead / kStopPointSpacing : 0;
  int point = GetPointHeaderFirstPoint(rwIndex);
  int found = point;
  for (int64_t i = 0; i < n && point != 0 && i < kMaxPointSteps; ++i) {
    point = GetNextStopPoint(point, 0);
    if (point == 0) break;
    found = point;
    if (GetPointType(point) == PointType::criticalTaxi) break;
  }
  return found;
}

// The furthest a wingman may taxi: the runway end of its list, raised to the point of the member
// ahead and of its lead while they are on the ground (a larger index lies further from the runway).
int DigitalBrain::TaxiLimit() const {
  int limit = GetPointHeaderFirstPoint(taxiHeader);
  if (flightPosition == 0) return limit;
  for (const AircraftClass* other : {static_cast<const AircraftClass*>(MemberBefore()),
                                     static_cast<const AircraftClass*>(flightLead)}) {
    const DigitalBrain* theirs = BrainOf(other);
    if (theirs != nullptr && other->OnGround() && theirs->atcStatus != AtcStatus::tTaxiBack) {
      limit = std::max(limit, theirs->curTaxiPoint);
    }
  }
  return limit;
}

void DigitalBrain::MoveToPoint(int point) {
  if (point == 0) return;
  curTaxiPoint = point;
  float x = 0.0f, y = 0.0f;
  PointPosition(point, &x, &y);
  trackX = x, trackY = y;
  CalcTaxiSpeed(5.0f);
  waitTimer = CalcWaitTime();
}

void DigitalBrain::StopHere() {
  OffsetTrackPoint(50.0f, 9);
  CalcTaxiSpeed(5.0f);
}

void DigitalBrain::ChooseNextPoint(VuEntity*) {
  desiredSpeed = 0.0f;
  const int limit = TaxiLimit();
  const int direction = TaxiDirection();
  const int previous = GetPrevPoint(curTaxiPoint, direction);
  const int type = GetPointType(previous);
  const bool wing = flightPosition != 0;
  if (previous == 0) return;
  if (atcStatus == AtcStatus::tTaxi &&
      (GetPointType(curTaxiPoint) == PointType::takeRunway || type == PointType::takeRunway)) {
    if ((moreFlags & kTakeRunwayAnswer) != 0) {
      moreFlags &= ~kTakeRunwayAnswer;
      atcFlags &= ~kTakeoffAsked;
      atcStatus = AtcStatus::tReqTakeRunway;
      return;
    }
    if (!Passed(takeRunwayRequestTime)) return;
    SendATCMsg(AtcStatus::mAnyReqTakeRunway);
    takeRunwayRequestTime = Now() + 30000;
    return;
  }
  switch (type) {
    case PointType::runway:
      if (wing && !WingMayTakeRunway(nullptr, MemberBefore(), flightLead)) {
        if (OnRunway()) StopHere();
        return;
      }
      if (!wing && (atcFlags & kClearedOntoRunway) == 0) {
        if (OnRunway()) StopHere();
        return;
      }
      atcFlags |= kClearedOntoRunway;
      if (atcStatus != AtcStatus::tTakeRunway && atcStatus != AtcStatus::tTakeoff) atcStatus = AtcStatus::tTakeRunway;
      {
        float x = 0.0f, y = 0.0f;
        const int point = TowerRunwayPt(flightPosition, &x, &y);
        curTaxiPoint = point != 0 ? point : previous;
        trackX = x, trackY = y;
      }
      desiredSpeed = kRunwaySpeed;
      return;
    case PointType::takeoff:
      if (wing && previous <= limit && limit > GetPointHeaderFirstPoint(taxiHeader)) return;
      if (!wing && (atcFlags & kClearedOntoRunway) == 0) {
        if (OnRunway()) {
          StopHere();
        } else if (GetPointType(curTaxiPoint) != PointType::takeRunway && (atcFlags & kHoldingShort) == 0) {
          SendATCMsg(AtcStatus::tHoldShort);
        }
        return;
      }
      if (wing && !OnRunway() && !WingMayTakeRunway(nullptr, MemberBefore(), flightLead)) return;
      atcFlags |= kClearedOntoRunway;
      {
        float x = 0.0f, y = 0.0f;
        const int point = TowerTakeoffPt(flightPosition, &x, &y);
        curTaxiPoint = point != 0 ? point : previous;
        trackX = x, trackY = y;
      }
      CalcTaxiSpeed(5.0f);
      if (atcStatus != AtcStatus::tTakeRunway) {
        atcStatus = AtcStatus::tTakeRunway;
        SendATCMsg(AtcStatus::tTakeRunway);
      }
      return;
    case PointType::takeRunway:
      if ((moreFlags & kHoldShortOrder) != 0 && holdShortOrdered) {
        atcFlags |= kClearedOntoRunway | kHoldingShort;
        atcStatus = AtcStatus::tTakeRunway;
        SendATCMsg(AtcStatus::tTakeRunway);
      }
      if (!wing && (atcFlags & kClearedOntoRunway) == 0) {
        if (!TowerPointOnRunway(GetPrevPoint(previous, direction))) {
          atcStatus = AtcStatus::tTakeRunway;
          MoveToPoint(previous);
        }
        return;
      }
      MoveToPoint(previous);
      return;
    default:
      break;
  }
  // Parking and taxi points: on to the stop point before unless someone waits there. A wingman
  // waits while the member ahead has not yet gone past that stop point (not just the next point:
  // the stop point may lie beyond it, where the member ahead is heading).
  const int target = IsParking(previous) || type == PointType::taxi || type == PointType::criticalTaxi
                         ? (GetPrevStopPoint(curTaxiPoint, direction) != 0 ? GetPrevStopPoint(curTaxiPoint, direction)
                                                                           : previous)
                         : previous;
  if (wing && target <= limit && limit > GetPointHeaderFirstPoint(taxiHeader)) return;
  float x = 0.0f, y = 0.0f;
  PointPosition(target, &x, &y);
  const DigitalBrain* there = BrainOf(AircraftAtPoint(x, y, false));
  if (there != nullptr && there->curTaxiPoint >= target) {
    const int s = there->atcStatus;
    if (s == AtcStatus::tGiveWayToParked || s == AtcStatus::tGiveWayAtJunction || s == AtcStatus::tTaxi ||
        s == AtcStatus::tReqTakeRunway || s == AtcStatus::tHoldShort || s == AtcStatus::tTakeRunway) {
      return;
    }
  }
  MoveToPoint(target);
}

// Where the current point puts the aircraft: the tower's runway or take-off spot for the flight's
// slot on those points, else the point itself.
void DigitalBrain::NextTaxiPosition(float* x, float* y) {
  const int type = GetPointType(curTaxiPoint);
  if (type == PointType::runway) {
    TowerRunwayPt(flightPosition, x, y);
  } else if (type == PointType::takeoff) {
    TowerTakeoffPt(flightPosition, x, y);
  } else {
    PointPosition(curTaxiPoint, x, y);
  }
}

void DigitalBrain::TrackNextTaxiPosition() {
  float x = 0.0f, y = 0.0f;
  NextTaxiPosition(&x, &y);
  trackX = x, trackY = y;
}

// Held short of the runway by the tower, a taxiing aircraft short of the hold-short point queues
// behind anyone standing on the points up to it instead of stepping around them.
bool DigitalBrain::QueuedBeforeHoldShort() {
  const int type = GetPointType(curTaxiPoint);
  if (type == PointType::runway || type == PointType::takeoff || type == PointType::takeRunway) return false;
  const int direction = TaxiDirection();
  for (int p = curTaxiPoint, steps = 0; p != 0 && steps < kMaxPointSteps; p = GetPrevPoint(p, direction), ++steps) {
    float x = 0.0f, y = 0.0f;
    PointPosition(p, &x, &y);
    const SimBaseClass* there = AircraftAtPoint(x, y, false);
    if (there != nullptr && there != self) return true;
    if (GetPointType(p) == PointType::takeRunway) break;
  }
  return false;
}

// While taxiing, an aircraft standing outside the tower's care whose flight leaves more than four
// minutes after this one's is not waited for.
bool DigitalBrain::ParkedForLater(SimBaseClass* blocker) {
  auto* aircraft = dynamic_cast<AircraftClass*>(blocker);
  auto* theirs = aircraft != nullptr ? dynamic_cast<DigitalBrain*>(aircraft->theBrain.get()) : nullptr;
  if (atcStatus != AtcStatus::tTaxi || theirs == nullptr || theirs->atcStatus != AtcStatus::noATC) return false;
  return static_cast<int64_t>(theirs->FirstWaypointTime()) - static_cast<int64_t>(FirstWaypointTime()) >
         kParkedLaterMs;
}

void DigitalBrain::DealWithBlocker(SimBaseClass* blocker, VuEntity*) {
  desiredSpeed = 0.0f;
  const auto* blockingAircraft = dynamic_cast<const AircraftClass*>(blocker);
  const DigitalBrain* theirs = BrainOf(blocker);
  const bool sameFlight = theirs != nullptr && self->GetCampaignObject() != nullptr &&
                          blockingAircraft->GetCampaignObject() == self->GetCampaignObject();
  if (sameFlight && theirs->flightPosition < flightPosition) return;
  if (flightPosition != 0 && TaxiLimit() >= curTaxiPoint) return;
  if (atcStatus == AtcStatus::tTaxi && (moreFlags & kHoldShortOrder) != 0 && QueuedBeforeHoldShort()) return;
  if (atcStatus == AtcStatus::tTakeRunway) return;
  if (waitTimer == kNoWaitMarker) waitTimer = Now() + 5000;
  VU_TIME patience = static_cast<VU_TIME>(std::max(gRules[0].AiPatience, 0));
  if (static_cast<int64_t>(rwTime) - static_cast<int64_t>(Now()) > 0 && Passed(pointChangeTime + kLongWaitMs)) {
    patience += (rwTime - Now()) / 10;
  }
  if (theirs != nullptr && theirs->flightLead != nullptr) {
    // The blocker's lead giving way behind this aircraft: the blocker is held for this one.
    const AircraftClass* lead = theirs->flightLead;
    const DigitalBrain* leads = BrainOf(lead);
    const bool behind = (lead->XPos() - self->XPos()) * std::cos(self->Yaw()) +
                            (lead->YPos() - self->YPos()) * std::sin(self->Yaw()) < 0.0;
    if (leads != nullptr && behind &&
        (leads->atcStatus == AtcStatus::tGiveWayToParked || leads->atcStatus == AtcStatus::tGiveWayAtJunction)) {
      return;
    }
  }
  if (sameFlight || ParkedForLater(blocker)) patience = 0;
  if (patience == 0) {
    TrackNextTaxiPosition();
    waitTimer = CalcWaitTime();
    CalcTaxiSpeed(5.0f);
    return;
  }
  // Only past one standing on the next position itself, or one not due on the runway after this
  // one, does the lead (or a member behind its element partner) step around.
  float nx = 0.0f, ny = 0.0f;
  NextTaxiPosition(&nx, &ny);
  const bool secondBlocker = AircraftAtPoint(nx, ny, false) != nullptr;
  const bool notLater = blockingAircraft != nullptr && (theirs == nullptr || theirs->rwTime <= rwTime);
  if (!secondBlocker && !notLater) return;
  if (flightPosition != 0 && !BehindPartner()) return;
  if (blocker->GetVt() >= 5.0f || !Passed(waitTimer + patience)) return;
  // Out of patience: a step to the side of the blocker away from the aircraft's axis.
  const float hx = std::cos(self->Yaw()), hy = std::sin(self->Yaw());
  const float bx = static_cast<float>(blocker->XPos() - self->XPos());
  const float by = static_cast<float>(blocker->YPos() - self->YPos());
  const bool blockerRight = hx * by - hy * bx > 0.0f;
  const int type = GetPointType(curTaxiPoint);
  if ((type == PointType::runway || type == PointType::takeoff) && (atcFlags & kClearedOntoRunway) != 0) {
    OffsetTrackPoint(20.0f, 7);
    CalcTaxiSpeed(3.0f);
  } else {
    OffsetTrackPoint(10.0f, blockerRight ? 4 : 2);
    CalcTaxiSpeed(type == PointType::takeRunway && (atcFlags & kClearedOntoRunway) != 0 ? 3.0f : 5.0f);
  }
}

bool DigitalBrain::BehindPartner() const {
  const AircraftClass* partner = Partner();
  if (partner == nullptr) return false;
  return (partner->XPos() - self->XPos()) * std::cos(self->Yaw()) +
             (partner->YPos() - self->YPos()) * std::sin(self->Yaw()) > 0.0;
}

int DigitalBrain::TaxiBack(VuEntity*) {
  if (atcStatus != AtcStatus::lTaxiOff) {
    atcStatus = AtcStatus::lTaxiOff;
    SendATCMsg(AtcStatus::noATC);
  }
  const int type = GetPointType(curTaxiPoint);
  const bool nearRunway = type == PointType::runway || type == PointType::takeoff || type == PointType::takeRunway;
  if (nearRunway || AtTrackPoint()) {
    if (!IsPlayerVehicle(self) && EndsList(curTaxiPoint)) {
      if (parkingPoint != 0) SendParkingMessage(kReleaseSpot, parkingPoint);
      RegisterLanding();
      return 0;
    }
    const int out = GetNextStopPoint(curTaxiPoint, 0);
    if (out != 0) {
      curTaxiPoint = out;
      TrackCurrentPoint(trackZ);
      OffsetTrackPoint(nearRunway ? 120.0f : 80.0f, 2);
    }
  }
  CalcTaxiSpeed(10.0f);
  return SimpleGroundTrack(desiredSpeed);
}
