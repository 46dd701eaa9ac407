// Route following: the steering point and speed towards the current waypoint, the arrival,
// hover and hold at it, the shuttle between repeating waypoints, and the step to the next one.
#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignTime.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/base/Unit.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kArrived = 600.0f;
constexpr float kLandingReach = 1200.0f;
constexpr float kCruiseHeight = 1000.0f;
constexpr float kFullSpeedFps = 303.8105f;
constexpr int32_t kLeaveBeforeMs = 30000;
constexpr float kLeaveClimb = 100.0f;
constexpr uint32_t kRepeat = 0x40, kShuttle = 0x1000, kHold = 0x100;
constexpr uint8_t kPickUpAction = RouteAction::pickup, kLandingAction = RouteAction::land;

// Signed, because the callers test for a time gone by: a moment 5 seconds ahead gives 5000, one 5
// seconds ago gives -5000.
int32_t MsUntil(CampaignTime at) { return static_cast<int32_t>(at - GetCampaignTime()); }

// In these states FollowRoute hands the frame to LandingWork and computes no steering itself. En
// route and hovering are the states that stay with the route code.
bool LandingMachineState(int state) {
  switch (state) {
    case HeliBrain::kAtWaypoint: case HeliBrain::kApproach: case HeliBrain::kFinal: case HeliBrain::kLandedWait:
    case HeliBrain::kDrop: case HeliBrain::kPickUp: case HeliBrain::kLiftOff: case HeliBrain::kNoRouteWork:
      return true;
    default: return false;
  }
}

}  // namespace

void HeliBrain::FollowRoute() {
  WayPointClass* waypoint = Waypoint();
  if (waypoint == nullptr) {
    RequestMode(kOrbitMode);
    Orbit();
    return;
  }
  if (LandingMachineState(routeState)) {
    LandingWork();
    return;
  }
  float x = 0, y = 0, z = 0;
  waypoint->GetLocation(&x, &y, &z);
  // On the way to a pick-up the helicopter steers for the cargo's present position, since the
  // cargo need not stand at the waypoint. The height still comes from the waypoint.
  if (waypoint->GetWPAction() == kPickUpAction && routeState == kEnRoute) {
    if (const CampBaseClass* cargo = waypoint->GetWPTarget(); cargo != nullptr) {
      x = static_cast<float>(cargo->XPos()), y = static_cast<float>(cargo->YPos());
    }
  }
  steerX = x, steerY = y, steerZ = z;
  // Heights are negative upwards, so subtracting climbs: ground at -200 gives a cruise height of
  // -1200.
  cruiseZ = GroundAhead() - kCruiseHeight;
  const float e = BearingError(x, y);
  const auto dx = static_cast<float>(x - self->XPos()), dy = static_cast<float>(y - self->YPos());
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Tested before the arrival below, whose radius is smaller, so a landing waypoint starts its
  // approach before it could turn into a hover.
  if (waypoint->GetWPAction() == kLandingAction && distance < kLandingReach) {
    routeState = kApproach;
    LandingWork();
    return;
  }
  // An overdue departure counts as an arrival even far from the waypoint, so a late helicopter
  // does not stay bound to it.
  if (distance < kArrived || routeState != kEnRoute || MsUntil(waypoint->GetWPDepartureTime()) < 0) {
    if (routeState == kEnRoute) {
      routeState = kAtWaypoint;
    } else if (routeState == kHovering) {
      LeaveWaypointWhenDue(*waypoint);
    }
    // An arrival passes through kAtWaypoint to hovering within one call, and the departure is
    // first tested on the next. With the hold flag the state stays kAtWaypoint, which sends the
    // next call to LandingWork.
    if (routeState == kAtWaypoint && (waypoint->GetWPFlags() & kHold) == 0) routeState = kHovering;
  }
  if (routeState != kEnRoute && routeState != kHovering) return;
  // Read again because leaving the waypoint may have replaced it.
  waypoint = Waypoint();
  if (waypoint == nullptr) return;
  // Exactly at the arrival time the speed is that of after it, not a division by zero.
  const int32_t ms = MsUntil(waypoint->GetWPArrivalTime());
  // The share of full speed that arrives on time: 6000 ft in 40 s needs 150 ft/s, about 0.49. With
  // 10 s left it would need 600 ft/s and is capped at 1.
  float speed = ms > 0 ? std::min(distance / (static_cast<float>(ms) / 1000.0f) / kFullSpeedFps, 1.0f) : 1.0f;
  float rollGain = std::fabs(e) / kPi;
  if (distance < kArrived) speed = 0.0f, rollGain = 0.0f;
  if (self->OnGround()) self->UnSetFlag(SimFlag::onGround);
  SetRoll(rollGain, e < 0.0f ? -1.0f : 1.0f);
  SetHeight(cruiseZ);
  SetPitch(speed);
}

// A plain waypoint is left up to 30 seconds before its departure time, a repeating one only after
// that time: with 20 seconds to go the first is left and the second is held.
void HeliBrain::LeaveWaypointWhenDue(WayPointClass& waypoint) {
  const uint32_t repeat = waypoint.GetWPFlags() & (kRepeat | kShuttle);
  const bool departed = MsUntil(waypoint.GetWPDepartureTime()) < 0;
  if (repeat != 0) {
    if ((repeat & kShuttle) == 0 && departed) {
      NextWaypoint();
    } else if (departed) {
      ShiftRepeatingPair(waypoint);
    }
  } else if (MsUntil(waypoint.GetWPDepartureTime()) < kLeaveBeforeMs) {
    NextWaypoint();
  }
}

// The pair moves on by the leg's time and the helicopter turns back to the previous waypoint.
void HeliBrain::ShiftRepeatingPair(WayPointClass& waypoint) {
  WayPointClass* next = waypoint.GetNextWP();
  WayPointClass* previous = waypoint.GetPrevWP();
  // At either end of the route there is no pair to shift, so the helicopter simply goes on.
  if (next == nullptr || previous == nullptr) {
    NextWaypoint();
    return;
  }
  // Taken before the writes below, which change both of its terms. With a departure at 100 and the
  // next arrival at 160 the leg is 60, and those times become 160 and 220.
  const CampaignTime leg = next->GetWPArrivalTime() - waypoint.GetWPDepartureTime();
  next->SetWPArrive(next->GetWPArrivalTime() + leg);
  next->SetWPDepartTime(next->GetWPDepartureTime() + leg);
  waypoint.SetWPArrive(waypoint.GetWPArrivalTime() + leg);
  waypoint.SetWPDepartTime(waypoint.GetWPDepartureTime() + leg);
  self->curWaypoint = previous;
  routeState = kEnRoute;
}

void HeliBrain::NextWaypoint() {
  WayPointClass* waypoint = Waypoint();
  WayPointClass* next = waypoint != nullptr ? waypoint->GetNextWP() : nullptr;
  // After the last waypoint, or without a current one, the route starts again from its first.
  if (next == nullptr) next = self->firstWaypoint;
  self->curWaypoint = next;
  // Only position 0 of a local unit reports progress, so the followers do not move the unit's
  // waypoint number. Numbers count from 1: the third waypoint of the list is 3.
  if (UnitClass* unit = Unit(); unit != nullptr && flightPosition == 0 && unit->IsLocal()) {
    uint16_t number = 1;
    for (const WayPointClass* point = self->firstWaypoint; point != nullptr && point != next; point = point->GetNextWP()) {
      ++number;
    }
    if (unit->GetCurrentWaypointNum() != number) unit->SetCurrentWaypointNum(number);
  }
  routeState = kEnRoute;
  if (self->OnGround() || IsSet(kLanded)) {
    // Leaving from the ground releases the model the touch-down held.
    self->UnSetFlag(SimFlag::onGround);
    Clear(kLanded);
    // Raises the height by 100 ft for the SetHeight that follows in the same FollowRoute call; its
    // next steering pass computes cruiseZ anew.
    cruiseZ -= kLeaveClimb;
  }
}
