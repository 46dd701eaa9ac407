// The unit leader's route step: arrival, the detour around an objective on the route, the ground
// target's standoff, the vehicle's own waypoints, the campaign path and the water stop.
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundAITables.h"
#include "vortlib/entities/VortanEntity.h"

using namespace groundai;

namespace {

constexpr float kDetourNear = 3038.1f, kDetourFar = 12152.42f;  // feet from the unit's waypoint
constexpr float kSideTestDistance = 1519.05f, kDetourDistance = 607.62f;
constexpr float kQuarterTurn = 1.5707964f, kEighthTurn = 0.7853982f;
// Squared, in grid cells: the limit is 2.5 cells. An offset of (2, 1) gives 5 and is still near;
// (2, 2) gives 8 and is past it.
constexpr float kDetourEndCellsSq = 6.25f;
constexpr int kWater = 0;
constexpr int kBridgeObjective = 6, kBridgeSpan = 16, kDestroyed = 3;
constexpr int kFriendlyRelation = 3;

float DistSq(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  return dx * dx + dy * dy;
}

}  // namespace

void GroundAIClass::TakeNewPoint(float x, float y, float heading) {
  desiredX = x, desiredY = y, desiredHeading = heading;
}

// Putting the desired point on the vehicle makes Move stop it, and makes the next FollowRoute see
// an arrival and choose again. The caller must have checked that the vehicle is not null.
void GroundAIClass::StandStill() {
  desiredX = static_cast<float>(vehicle->XPos());
  desiredY = static_cast<float>(vehicle->YPos());
}

void GroundAIClass::FollowRoute() {
  if (vehicle == nullptr) return;
  moveFlags |= kRouteStepRan;
  const float vx = static_cast<float>(vehicle->XPos()), vy = static_cast<float>(vehicle->YPos());
  if (canMove == 0) {
    StandStill();
    distSq = 0.0f;
  } else {
    if (campUnit != nullptr) campUnit->SetLocation(vx, vy);
    distSq = DistSq(vx, vy, desiredX, desiredY);
    // A new point is chosen only on arrival, within about 7 feet. Move pulls the desired point
    // onto the vehicle already within 10 feet, so a leader that stops a little short still gets
    // here.
    if (distSq < kArrivalSq) {
      ObjectiveCheck();
      // The order is the priority, and the first step that returns true ends the chain: ground
      // target, own waypoints, a running detour, then the campaign path. ObjectiveCheck runs
      // before it because it may set the detourState tested here.
      if (!GroundTargetStep() && !OwnWaypointStep() && !(detourState > 0 && DetourStep())) PathStep();
      // FollowerStep reads these to rotate the slots, so they must follow each newly chosen
      // heading.
      leaderCos = std::cos(desiredHeading);
      leaderSin = std::sin(desiredHeading);
      distSq = DistSq(vx, vy, desiredX, desiredY);
    }
  }
  // Both run on every call, also between arrivals. DetourEnd goes first because it may zero
  // distSq, which makes WaterTest return at once.
  DetourEnd();
  WaterTest();
}

// Arms a detour when the unit nears a waypoint whose cell holds a friendly objective of class type
// 1, 2 or 3 that the unit does not stand in.
bool GroundAIClass::ObjectiveCheck() {
  GroundAIUnit::Waypoint waypoint;
  if (campUnit == nullptr || !campUnit->CurrentWaypoint(&waypoint)) return false;
  // The axes swap between the two systems: feet have x north and y east, while the grid has x east
  // and y north. PathStep swaps them back.
  routeCellX = FeetToGrid(waypoint.y), routeCellY = FeetToGrid(waypoint.x);
  const float d = std::sqrt(DistSq(static_cast<float>(vehicle->XPos()), static_cast<float>(vehicle->YPos()),
                                   waypoint.x, waypoint.y));
  if (d <= kDetourNear || d >= kDetourFar || detourState != 0) return false;
  GroundAIUnit::Objective objective;
  if (!campUnit->ObjectiveAt(routeCellX, routeCellY, &objective)) return false;
  // Remembering the last objective keeps the unit from starting a second detour around the one it
  // has just handled.
  if (objective.classType < 1 || objective.classType > 3 || objective.id == detourObjective) return false;
  GridIndex ux = 0, uy = 0;
  campUnit->GetCell(&ux, &uy);
  if (ux == routeCellX && uy == routeCellY) return false;
  if (campUnit->Relations(objective.country, campUnit->Country()) > kFriendlyRelation) return false;
  detourObjective = objective.id;
  detourCellX = objective.cellX, detourCellY = objective.cellY;
  detourState = 1;
  return true;
}

bool GroundAIClass::GroundTargetStep() {
  SimTargetEntry* target = vehicle->CurrentTarget();
  VuEntity* base = target != nullptr ? target->BaseData() : nullptr;
  auto* entity = dynamic_cast<VortanEntity*>(base);
  if (entity == nullptr || !entity->OnGround()) return false;
  detourState = 0;
  const float vx = static_cast<float>(vehicle->XPos()), vy = static_cast<float>(vehicle->YPos());
  const float tx = static_cast<float>(base->XPos()), ty = static_cast<float>(base->YPos());
  desiredHeading = GroundBearing(vx, vy, tx, ty);
  // The standoff is one cell by default. Without first class orders it is one cell less than the
  // best weapon range: a range of 4 gives three cells, and a range of 1 gives zero, so the vehicle
  // keeps closing.
  float standoff = kGridCellFeet;
  if (campUnit != nullptr && !campUnit->HasFirstClassOrders()) {
    standoff = static_cast<float>(campUnit->BestWeaponRange(base) - 1) * kGridCellFeet;
  }
  const float range = target->LocalData() != nullptr ? target->LocalData()->range : std::sqrt(DistSq(vx, vy, tx, ty));
  if (range < standoff) {
    StandStill();
  } else {
    // Going only a quarter of the way has the target and range looked at again after each leg.
    // From 8000 feet off a standing target the first leg is 2000 feet and the next 1500.
    desiredX = vx + (tx - vx) / 4.0f, desiredY = vy + (ty - vy) / 4.0f;
  }
  return true;
}

bool GroundAIClass::OwnWaypointStep() {
  // With canMove at 2, a vehicle that has a unit leaves its own waypoints aside and goes on to the
  // detour or path step.
  if (canMove == 2 && campUnit != nullptr) return false;
  if (vehicle->curWaypoint == nullptr) return false;
  detourState = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  vehicle->curWaypoint->GetLocation(&x, &y, &z);
  TakeNewPoint(x, y, GroundBearing(static_cast<float>(vehicle->XPos()), static_cast<float>(vehicle->YPos()), x, y));
  return true;
}

bool GroundAIClass::DetourStep() {
  GroundAIUnit::Objective objective;
  if (campUnit == nullptr || !campUnit->ObjectiveAt(detourCellX, detourCellY, &objective)) {
    detourState = 0;
    StandStill();
    return true;
  }
  const float vx = static_cast<float>(vehicle->XPos()), vy = static_cast<float>(vehicle->YPos());
  // The bearing runs from the objective to the vehicle, so the points below are laid out around
  // the objective starting at the vehicle's present side.
  const float b = GroundBearing(objective.x, objective.y, vx, vy);
  const float r = objective.radius;
  if (detourState == 1) {
    detourSide = 1;
    GroundAIUnit::Waypoint waypoint;
    if (campUnit->CurrentWaypoint(&waypoint) && waypoint.hasNext) {
      const float d = r + kSideTestDistance;
      const float ax = objective.x + d * std::cos(b + kQuarterTurn), ay = objective.y + d * std::sin(b + kQuarterTurn);
      const float bx = objective.x + d * std::cos(b - kQuarterTurn), by = objective.y + d * std::sin(b - kQuarterTurn);
      // Point a lies a quarter turn clockwise and b a quarter turn the other way. Water at a, or b
      // being nearer to the next waypoint, turns the detour to b's side; with no next waypoint it
      // stays clockwise.
      if (campUnit->GroundCover(FeetToGrid(ay), FeetToGrid(ax)) == kWater) detourSide = -1;
      if (DistSq(bx, by, waypoint.nextX, waypoint.nextY) < DistSq(ax, ay, waypoint.nextX, waypoint.nextY)) {
        detourSide = -1;
      }
    }
  }
  // Each arrival adds one leg an eighth of a turn further round. Starting north of the objective
  // with side 1, the four points lie at about 45, 90, 135 and 180 degrees, which ends on the far
  // side. State 5 then closes the detour.
  if (detourState >= 1 && detourState <= 4) {
    const float d = r + kDetourDistance, bearing = b + static_cast<float>(detourSide) * kEighthTurn;
    const float px = objective.x + d * std::cos(bearing), py = objective.y + d * std::sin(bearing);
    TakeNewPoint(px, py, GroundBearing(vx, vy, px, py));
    // Formation 1 with an anchor at the leader's present position sends the followers through the
    // spot it is leaving, so they trail it round instead of cutting across.
    formation = 1;
    anchorX = vx, anchorY = vy;
    ++detourState;
    return true;
  }
  StandStill();
  detourState = 0;
  campUnit->SetDetourEnded();
  return true;
}

bool GroundAIClass::PathStep() {
  if (campUnit == nullptr) return false;
  campUnit->GetCell(&routeCellX, &routeCellY);
  // With a saved formation of -1 the unit's tactic and path decide; any other value leaves the
  // formation alone and picks one of the eight directions at random.
  if (savedFormation == -1) {
    const int value = campUnit->TacticFormation();
    formation = value >= 0 && value < kFormations ? value : kNoUnitFormation;
    pathDirection = campUnit->NextPathDirection();
  } else {
    pathDirection = platform::Rand() % 8;
  }
  // Clears what a detour or an earlier step left, since FollowerStep takes a zero anchor as none.
  anchorX = 0.0f, anchorY = 0.0f;
  // Without a valid direction the desired point stays as it was, and the step still counts as
  // done.
  if (pathDirection < 0 || pathDirection >= 8) {
    campUnit->ClearLastCheck();
    return true;
  }
  const GridIndex cx = static_cast<GridIndex>(routeCellX + PathStepX(pathDirection));
  const GridIndex cy = static_cast<GridIndex>(routeCellY + PathStepY(pathDirection));
  desiredX = GridToFeet(cy), desiredY = GridToFeet(cx);
  if (formation == 1) anchorX = static_cast<float>(vehicle->XPos()), anchorY = static_cast<float>(vehicle->YPos());
  // Directions count clockwise from north in eighths of a turn, so 2 gives 90 degrees, due east.
  desiredHeading = static_cast<float>(pathDirection) * kEighthTurn;
  return true;
}

void GroundAIClass::DetourEnd() {
  // State 4 is reached once the third leg has been set, so earlier legs are never cut short by
  // distance, even if the unit is already far from the objective.
  if (detourState <= 3 || campUnit == nullptr) return;
  GridIndex ux = 0, uy = 0;
  campUnit->GetCell(&ux, &uy);
  const float dx = static_cast<float>(ux - detourCellX), dy = static_cast<float>(uy - detourCellY);
  if (dx * dx + dy * dy <= kDetourEndCellsSq) return;
  StandStill();
  distSq = 0.0f;
  detourState = 0;
  campUnit->SetDetourEnded();
}

void GroundAIClass::WaterTest() {
  if (distSq == 0.0f || campUnit == nullptr) return;
  GridIndex ux = 0, uy = 0;
  campUnit->GetCell(&ux, &uy);
  const int n = g_nlookAroundWaterTiles;
  GroundAIUnit::Objective objective;
  bool found = campUnit->ObjectiveAt(ux, uy, &objective);
  // The unit's own cell was tried first; here only water cells are searched, and the first
  // objective found wins. With n = 1 the loops cover just the own cell, with n = 2 a block of 3 by
  // 3.
  for (int dy = 1 - n; !found && dy <= n - 1; ++dy) {
    for (int dx = 1 - n; !found && dx <= n - 1; ++dx) {
      const auto cx = static_cast<GridIndex>(ux + dx), cy = static_cast<GridIndex>(uy + dy);
      if (campUnit->GroundCover(cx, cy) == kWater) found = campUnit->ObjectiveAt(cx, cy, &objective);
    }
  }
  bool stop = false;
  // A task force stops as soon as any cell in the block is not water. Other units are tested only
  // on their own cell, and may stand on water only where the objective found is a bridge without a
  // destroyed span.
  if (campUnit->IsTaskForce()) {
    for (int dy = 1 - n; !stop && dy <= n - 1; ++dy) {
      for (int dx = 1 - n; !stop && dx <= n - 1; ++dx) {
        stop = campUnit->GroundCover(static_cast<GridIndex>(ux + dx), static_cast<GridIndex>(uy + dy)) != kWater;
      }
    }
  } else if (campUnit->GroundCover(ux, uy) == kWater) {
    if (!found || objective.classType != kBridgeObjective) {
      stop = true;
    } else {
      for (const GroundAIUnit::Objective::Feature& feature : objective.features) {
        if (feature.classType == kBridgeSpan && feature.status == kDestroyed) {
          stop = true;
          break;
        }
      }
    }
  }
  if (!stop) return;
  // Move also reads the leader's canMove, so this halts the whole unit. FollowRoute then stands
  // still on later calls, and nothing in the route step sets the value back.
  canMove = 0;
  StandStill();
}
