// The formation: the slot offsets added at placement and the follower's desired point.
#include <cmath>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/map/WayPoint.h"
#include "platform/Rand.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundAITables.h"

using namespace groundai;

namespace {

// (rand mod s) - s/2 with s the spread rounded to an integer (0 for a spread below a half).
float RandomSpread(float spread) {
  // For a non-negative draw, s = 5 gives -2..2 and s = 4 gives -2..1, so an even spread reaches
  // one foot further to the negative side. The test on s also keeps the modulo from dividing by
  // zero.
  const int s = static_cast<int>(std::lround(spread));
  return s > 0 ? static_cast<float>(platform::Rand() % s - s / 2) : 0.0f;
}

}  // namespace

// Works on the point passed in, so x and y must hold the unit's position on entry, and a second
// call would add the offsets again.
void PlaceInFormation(int slot, int formation, float heading, float* x, float* y) {
  if (formation < 0 || formation >= kFormations) formation = kNoUnitFormation;
  const float cosH = std::cos(heading), sinH = std::sin(heading);
  int s = slot >= 0 && slot < kSlots ? slot : -1;
  if (s < 0) {  // beyond the table: a vehicle at index 1 under the leader
    OffsetPair pair = kVehicleOffsets[formation][1];
    pair.side += RandomSpread(kSpread[formation][0]);
    pair.along += RandomSpread(kSpread[formation][1]);
    AddRotated(pair, cosH, sinH, x, y);
    return;
  }
  // The walk ends at slot 0, so the unit leader gets no offset. All levels turn by the same
  // heading, which lets their offsets simply be summed on the way up.
  for (; s > 0; s = kSlotTable[s].parent) {
    const SlotRow& row = kSlotTable[s];
    if (row.mode == kVehicle) {
      // The row is copied because the spread must not change the shared table. Platoon and company
      // rows are added without spread.
      OffsetPair pair = kVehicleOffsets[formation][row.index];
      pair.side += RandomSpread(kSpread[formation][0]);
      pair.along += RandomSpread(kSpread[formation][1]);
      AddRotated(pair, cosH, sinH, x, y);
    } else if (row.mode == kPlatoonLeader) {
      AddRotated(kPlatoonOffsets[formation][row.index], cosH, sinH, x, y);
    } else if (row.mode == kCompanyLeader) {
      AddRotated(kCompanyOffsets[formation][row.index], cosH, sinH, x, y);
    }
  }
}

void PlaceVehicleInFormation(CampaignVehicleRecord* record) {
  if (record == nullptr) return;
  const std::unique_ptr<GroundAIUnit> unit = GroundAIUnitOf(record->unit);
  const int formation = unit != nullptr ? unit->TacticFormation() : kNoUnitFormation;
  // Three table slots belong to each roster slot: roster slot 2 with index 1 is table slot 7.
  PlaceInFormation(record->slot * 3 + record->indexInSlot, formation, record->heading, &record->x, &record->y);
  record->z = 0.0f;
}

void GroundAIClass::PlaceInitially() {
  if (vehicle == nullptr) return;
  float x = static_cast<float>(vehicle->XPos()), y = static_cast<float>(vehicle->YPos());
  PlaceInFormation(slot, formation, vehicle->Yaw(), &x, &y);
  vehicle->SetPosition(x, y, 0.0);
  // Starting with the desired point on the vehicle makes the leader's first route step count as
  // arrived, so it picks a real destination at once.
  desiredX = x, desiredY = y;
}

void GroundAIClass::Formation() {
  // A record with no parent but its own waypoint list is promoted to leader here; its route step
  // starts with the next call.
  if (parentAI == nullptr && vehicle != nullptr && vehicle->curWaypoint != nullptr && moveMode != kUnitLeader) {
    moveMode = kUnitLeader;
    return;
  }
  if (moveMode == kCompanyLeader || moveMode == kPlatoonLeader || moveMode == kVehicle) {
    FollowerStep();
  } else {
    FollowRoute();
  }
  if (canMove != 1 || vehicle == nullptr || vehicle->curWaypoint == nullptr) return;
  // The comparison is exact, so the list advances only when the step above left the desired point
  // on the vehicle itself. After the last waypoint it starts again from the first.
  if (static_cast<float>(vehicle->XPos()) != desiredX || static_cast<float>(vehicle->YPos()) != desiredY) return;
  WayPointClass* next = vehicle->curWaypoint->GetNextWP();
  vehicle->curWaypoint = next != nullptr ? next : vehicle->firstWaypoint;
}

void GroundAIClass::FollowerStep() {
  if (parentAI == nullptr || battalionLead == nullptr) return;
  if (canMove == 0) {
    if ((moveFlags & kHoldHeading) == 0) desiredHeading = parentAI->desiredHeading;
    return;
  }
  const GroundAIClass& lead = *battalionLead;
  formation = lead.formation;
  if (formation == 1) {
    // In formation 1 the follower first drives to the anchor, the spot where the leader stood when
    // it took its new point. A changed anchor clears the arrived flag; Move sets it again within
    // 10 feet, and the slot offsets below then apply. A zero in either coordinate means no anchor.
    if (lead.anchorX != anchorX || lead.anchorY != anchorY) {
      anchorX = lead.anchorX, anchorY = lead.anchorY;
      moveFlags &= static_cast<uint16_t>(~kArrived);
    }
    if ((moveFlags & kArrived) == 0 && anchorX != 0.0f && anchorY != 0.0f) {
      desiredX = anchorX, desiredY = anchorY;
      return;
    }
  }
  const SimVehicleClass* leadVehicle = lead.vehicle;
  // Once both this vehicle and the leader's stand still, the point is kept. Otherwise a vehicle
  // would draw a fresh random spread at each call and keep shuffling about its slot.
  if (vehicle != nullptr && desiredX == static_cast<float>(vehicle->XPos()) &&
      desiredY == static_cast<float>(vehicle->YPos()) && leadVehicle != nullptr && leadVehicle->XDelta() == 0.0f &&
      leadVehicle->YDelta() == 0.0f) {
    return;
  }
  const int f = formation >= 0 && formation < kFormations ? formation : kNoUnitFormation;
  float x = parentAI->desiredX, y = parentAI->desiredY;
  // These come from the leader's last chosen route heading, not its momentary yaw, so the
  // formation does not swing while the leader is still turning.
  const float c = lead.leaderCos, s = lead.leaderSin;
  OffsetPair company = kCompanyOffsets[f][companyPos];
  if (moveMode == kVehicle) {
    company.side += RandomSpread(kSpread[f][0]);
    company.along += RandomSpread(kSpread[f][0]);
  }
  AddRotated(company, c, s, &x, &y);
  if (moveMode != kCompanyLeader) AddRotated(kPlatoonOffsets[f][platoonPos], c, s, &x, &y);
  if (moveMode == kVehicle) AddRotated(kVehicleOffsets[f][vehiclePos], c, s, &x, &y);
  desiredX = x, desiredY = y;
}
