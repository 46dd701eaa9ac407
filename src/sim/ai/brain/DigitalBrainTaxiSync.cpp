// Bringing the departure back in step with where the aircraft is: after a time jump or a move
// (the autopilot switches), the player's own taxi point, the reset of the tower state, and
// whether the flight's take-off time is still ahead.
#include <cmath>

#include "campaign/map/WayPoint.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Re-derives the departure's taxi point, track point and tower status from the aircraft's actual
// position. ResetTaxiState searches the airbase's points for the nearest one and then hands over
// to ResumeLineUp, to ChooseNextPoint or to the point itself; UpdatePlayerTaxiPoint does a
// narrower search around the current point. Both write curTaxiPoint, which the speed and wait
// calculations read afterwards. ResetATC drops the whole tower state when a departure status no
// longer fits.
constexpr uint8_t kLandAction = 7;
constexpr uint32_t kKeepAirbase = 1u << 4;
// Squared distance, to spare a square root: 2000 ft times 2000 ft.
constexpr float kSearch2 = 4000000.0f;
constexpr float kEightyKnots = 135.02689f;
constexpr float kAligned = 0.99619f;  // cos 5 degrees
constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kRunwayLeft = 3000.0f;

bool IsParking(int point) {
  const int type = GetPointType(point);
  return type == PointType::smallPark || type == PointType::largePark;
}

bool IsTakeoffStatus(int status) { return status >= AtcStatus::tReqTaxi && status <= AtcStatus::tTaxiBack; }

}  // namespace

void DigitalBrain::ResetATC() {
  // Unless the flag holds the airbase, it becomes the target of the first landing waypoint. With
  // no such waypoint the old airbaseId stays.
  if ((moreFlags & kKeepAirbase) == 0) {
    for (const WayPointClass* w = self->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
      if (w->GetWPAction() == kLandAction) {
        airbaseId = w->GetWPTargetID();
        break;
      }
    }
  }
  rwIndex = 0;
  atcStatus = AtcStatus::noATC;
  curTaxiPoint = taxiHeader = parkingPoint = 0;
  waitTimer = 0;
  rwTime = 0;
  pointChangeTime = startDelay = nextCheckTime = amINextTime = takeRunwayRequestTime = 0;
  climbOutRefresh = partnerWaitTime = 0;
  holdShortOrdered = leaderHoldWord = climbOutDone = repickStartPoint = emergencyStepDone = false;
  parkingExitFrames = 0;
}

void DigitalBrain::ResetTaxiState() {
  // In the air or without a tower only a departure status is reset; a landing status is left
  // alone.
  if (!AirbaseHasTower(LandingAirbase()) || !self->OnGround()) {
    if (IsTakeoffStatus(atcStatus)) ResetATC();
    return;
  }
  const int first = AirbaseFirstPointHeader();
  // Starting at the search limit means that curTaxiPoint and taxiHeader keep their old values when
  // no point is within 2000 ft.
  float best = kSearch2;
  const float ax = static_cast<float>(self->XPos()), ay = static_cast<float>(self->YPos());
  ForEachPointHeader(first, [&](int header) {
    const int start = GetPointHeaderFirstPoint(header);
    const int type = GetPointType(start);
    if (type != PointType::runway && type != PointType::taxi) return;
    // The step limit ends the walk even if the points form a loop.
    for (int p = start, steps = 0; p != 0 && steps < kMaxPointSteps; p = GetNextPoint(p, 0), ++steps) {
      float x = 0.0f, y = 0.0f;
      PointPosition(p, &x, &y);
      const float d2 = (x - ax) * (x - ax) + (y - ay) * (y - ay);
      // best is shared by all the headers, so the nearest point of the whole airbase wins; on a
      // tie the earlier one stays.
      if (d2 < best) best = d2, curTaxiPoint = p, taxiHeader = header;
    }
  });
  // With the autopilot off the pilot steers, so only the taxi point is updated, not the track
  // point or the status.
  if (self->autopilotType == AircraftClass::kAPOff) return;
  const int type = GetPointType(curTaxiPoint);
  const bool rolling = OnRunway() && self->GetVt() > kEightyKnots;
  if ((atcStatus == AtcStatus::tTakeRunway || atcStatus == AtcStatus::tTakeoff) &&
      (type == PointType::runway || type == PointType::takeoff || rolling)) {
    ResumeLineUp();
    return;
  }
  float x = 0.0f, y = 0.0f;
  PointPosition(curTaxiPoint, &x, &y);
  // Projects the offset to the point onto the nose direction. Heading north at x 1000 with the
  // point at x 900 gives -100: it lies behind, and another point is chosen rather than turning
  // back.
  const float along = (x - ax) * std::cos(self->Yaw()) + (y - ay) * std::sin(self->Yaw());
  if (along < 0.0f) {
    ChooseNextPoint(LandingAirbase());
  } else {
    trackX = x, trackY = y;
  }
}

// Back to lining up: towards the runway point when heading down the runway (within 5 degrees)
// with more than 3000 ft of it ahead, else back to the take-off point; the tower lines the
// aircraft up again in its queue.
void DigitalBrain::ResumeLineUp() {
  ATCBrain* tower = AirbaseBrain(LandingAirbase());
  const PointHeader* header = GetPointHeader(rwIndex);
  // Without a header the aircraft's own yaw stands in, which makes the alignment test below pass.
  const float h = header != nullptr ? static_cast<float>(header->heading) * kDegreesToRadians : self->Yaw();
  const float ax = static_cast<float>(self->XPos()), ay = static_cast<float>(self->YPos());
  float ahead = 0.0f;
  if (tower != nullptr) {
    const ATCRunway runway = tower->GetRunway(tower->RunwayIndexOf(rwIndex));
    // Distance to the far end along the heading. With a half length of 5000, an aircraft 3000 ft
    // short of the centre has 8000 left, and one 3000 ft past it has 2000, too little to go on.
    // Without a tower it stays 0, which selects the take-off point.
    ahead = runway.halfLength + (runway.centerX - ax) * std::cos(h) + (runway.centerY - ay) * std::sin(h);
  }
  float x = 0.0f, y = 0.0f;
  // Comparing cosines copes with the wrap of angles: 359 and 1 degrees count as 2 apart.
  const bool downTheRunway = std::cos(self->Yaw() - h) > kAligned && ahead > kRunwayLeft;
  const int point = downTheRunway ? TowerRunwayPt(flightPosition, &x, &y) : TowerTakeoffPt(flightPosition, &x, &y);
  if (point != 0) curTaxiPoint = point;
  trackX = x, trackY = y;
  atcStatus = AtcStatus::tTakeRunway;
  // UpdatePlayerTaxiPoint reads this flag to choose the status to return to after a taxi back.
  atcFlags |= kClearedOntoRunway;
  if (tower != nullptr) tower->ResetTakeRunway(self->Id(), rwIndex);
}

// Only while departing: the landing's taxi to parking keeps its own points.
void DigitalBrain::UpdatePlayerTaxiPoint() {
  if (!self->OnGround() || !IsPlayerVehicle(self) || !IsTakeoffStatus(atcStatus)) return;
  const int direction = TaxiDirection();
  int start = curTaxiPoint;
  while (start != 0 && IsParking(start)) start = GetPrevPoint(start, direction);
  if (start == 0) return;
  const float ax = static_cast<float>(self->XPos()), ay = static_cast<float>(self->YPos());
  float best = kSearch2;
  int nearest = 0;
  // Looks at four points at most: the one after start, start itself and the two before it. If
  // nothing follows start, the walk begins at start.
  int p = GetNextPoint(start, direction) != 0 ? GetNextPoint(start, direction) : start;
  for (int i = 0; i < 4 && p != 0; ++i, p = GetPrevPoint(p, direction)) {
    float x = 0.0f, y = 0.0f;
    PointPosition(p, &x, &y);
    const float d2 = (x - ax) * (x - ax) + (y - ay) * (y - ay);
    if (d2 < best) best = d2, nearest = p;
  }
  if (nearest == 0) return;
  // Point numbers serve as the order along the route, so renumbering points would change what
  // counts as outward.
  const bool outward = nearest > curTaxiPoint;
  if (outward && self->autopilotType == AircraftClass::kAPOff) {
    atcFlags |= kPassedParkingExit;
    // One outward step is not enough. As curTaxiPoint follows the nearest point, going from 10 to
    // 11 counts one and on to 12 counts two, which starts the taxi back. The status test keeps the
    // message from being sent again.
    if (++parkingExitFrames >= 2 && atcStatus != AtcStatus::tTaxiBack) {
      atcStatus = AtcStatus::tTaxiBack;
      SendATCMsg(AtcStatus::tTaxiBack);
    }
  } else if (!outward && nearest < curTaxiPoint && atcStatus == AtcStatus::tTaxiBack) {
    atcStatus = (atcFlags & kClearedOntoRunway) != 0 ? AtcStatus::tTakeRunway : AtcStatus::tTaxi;
    SendATCMsg(atcStatus);
    atcFlags &= ~kPassedParkingExit;
    parkingExitFrames = 0;
  }
  // The point and the status must be set before the calls below, which work from them.
  curTaxiPoint = nearest;
  TrackCurrentPoint(trackZ);
  CalcTaxiSpeed(5.0f);
  waitTimer = CalcWaitTime();
}

// With no first waypoint time or no tower there is nothing to miss, so the answer is true. The
// sums are signed because the span may exceed the time: 60000 less 90000 must give -30000, not a
// huge number.
bool DigitalBrain::TakeoffTimeLeft() {
  const uint32_t first = FirstWaypointTime();
  if (first == 0 || !AirbaseHasTower(LandingAirbase())) return true;
  return static_cast<int64_t>(first) - static_cast<int64_t>(TowerTakeoffSpan()) >=
         static_cast<int64_t>(TakeoffClock());
}
