// The brain in its flight: its position and lead, the wingman orders, and following the lead.
#include <cmath>

#include "app/log/MonoPrint.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"

namespace {

constexpr float kHalfPi = 1.5707963f;
// Squared, so that FollowLead can compare it with a squared distance and needs no square root.
constexpr float kJoinRange2 = 1200.0f * 1200.0f;
// Wingman command numbers.
constexpr int kLastFormation = 8, kBreakRight = 15, kBreakLeft = 16, kRejoin = 23, kFree = 38, kPromote = 39;

// These commands change no formation, break or lead, and being listed here keeps them out of the
// bad-order branch, which would reset the formation to 1.
bool Ignored(int command) { return command == 9 || (command >= 19 && command <= 21); }

bool SamePlace(const WayPointClass* a, const WayPointClass* b) {
  float ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
  const_cast<WayPointClass*>(a)->GetLocation(&ax, &ay, &az);
  const_cast<WayPointClass*>(b)->GetLocation(&bx, &by, &bz);
  return ax == bx || ay == by;
}

}  // namespace

// The position is the helicopter's component index in its campaign unit. A reset, or a campaign
// object that is no unit, gives 0, the value NextWaypoint takes as the one that reports route
// progress.
void HeliBrain::SetFlightPosition(bool reset) {
  if (reset) {
    flightPosition = 0;
    return;
  }
  const auto* unit = dynamic_cast<const CampBaseClass*>(self->GetCampaignObject());
  flightPosition = unit != nullptr ? unit->GetComponentIndex(self) : 0;
}

void HeliBrain::UpdateLead() {
  auto* unit = dynamic_cast<CampBaseClass*>(self->GetCampaignObject());
  if (unit == nullptr) return;
  self->formationIndex = unit->GetComponentIndex(self);
  if (self->formationIndex != 0 && self->formationIndex < unit->CountComponents()) {
    flightPosition = self->formationIndex;
    auto* lead = dynamic_cast<HelicopterClass*>(unit->GetComponentLead());
    // A lead that is no helicopter leaves this one as its own lead, which makes FollowLead orbit.
    self->flightLead = lead != nullptr ? lead : self;
  } else {
    flightPosition = 0;
  }
}

void HeliBrain::HandleOrder(int command) {
  if (!self->IsAwake()) return;
  if (command >= 0 && command <= kLastFormation) {
    formation = command;
    breakActive = 0;
  } else if (command == kBreakRight || command == kBreakLeft) {
    breakActive = 1;
    // The turn is measured from the yaw at the moment of the order and is not wrapped: yaw 3.0
    // with a right break stores about 4.57.
    breakHeading = self->Yaw() + (command == kBreakRight ? kHalfPi : -kHalfPi);
    breakZ = static_cast<float>(self->ZPos());
    orderCode = command;
  } else if (command == kRejoin) {
    breakActive = 0;
  } else if (command == kFree) {
    breakActive = 0;
    // With position 0 the refresh at the end of this method is skipped, so the component index
    // does not overwrite it.
    flightPosition = 0;
  } else if (command == kPromote) {
    // Position 3 becomes 2 and takes the unit's current lead; position 1 becomes 0 and the
    // helicopter leads itself.
    if (flightPosition > 0) --flightPosition;
    if (flightPosition == 0) {
      self->flightLead = self;
    } else if (auto* unit = dynamic_cast<CampBaseClass*>(self->GetCampaignObject()); unit != nullptr) {
      auto* lead = dynamic_cast<HelicopterClass*>(unit->GetComponentLead());
      if (lead != nullptr) self->flightLead = lead;
    }
  } else if (!Ignored(command)) {
    MonoPrint("Digi %d received bad order %d at\n", static_cast<int>(self->Id().num), command);
    formation = 1;
  }
  // Promotion is left out because the refresh would replace the lowered position with the
  // component index.
  if (command != kPromote && flightPosition != 0) SetFlightPosition(false);
  MonoPrint("Message received %d at %.2f\n", command, static_cast<double>(gSimElapsedMs.load()) / 1000.0);
}

void HeliBrain::FollowLead() {
  if (routeState != kLiftOff && routeState != kNoRouteWork) routeState = kEnRoute;
  HelicopterClass* lead = self->flightLead;
  if (lead == nullptr || lead == self) {
    Orbit();
    return;
  }
  // The lead's waypoint is looked up in this helicopter's own route, so curWaypoint keeps pointing
  // into that list. Without a match it stays as it was.
  if (const WayPointClass* leads = lead->curWaypoint; leads != nullptr) {
    WayPointClass* point = self->firstWaypoint;
    while (point != nullptr && !SamePlace(point, leads)) point = point->GetNextWP();
    if (point != nullptr) self->curWaypoint = point;
  }
  self->FormationPoint(&steerX, &steerY, &steerZ);
  const auto dx = static_cast<float>(steerX - self->XPos()), dy = static_cast<float>(steerY - self->YPos());
  const float d = dx * dx + dy * dy;
  // A lead without a brain counts as en route, so the follower keeps flying to its formation
  // point.
  const int leadState = lead->Brain() != nullptr ? lead->Brain()->routeState : kEnRoute;
  switch (leadState) {
    case kAtWaypoint: case kApproach: case kFinal: case kLandedWait: case kDrop: case kPickUp:
      // The distance is to the formation point, not to the lead: 1000 away gives 1,000,000, inside
      // the limit of 1,440,000, and a landing lead then draws the follower into its own approach.
      if (d > kJoinRange2) return;
      if (leadState == kApproach || leadState == kFinal || leadState == kLandedWait) routeState = kApproach;
      return;
    default: break;
  }
  self->UnSetFlag(SimFlag::onGround);
  routeState = kEnRoute;
  GoToPoint();
}
