// Engagement tests, move times and the parent alert of aggregate units.
#include "campaign/units/UnitCombat.h"

#include <algorithm>
#include <cmath>

#include "campaign/entities/FindGeometry.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/Unit.h"

namespace {

constexpr CampaignTime kMinimumMoveTime = 1000;
// Two aircraft fight within this many cells whatever their ground weapons reach.
constexpr int kAirToAirRange = 37;
// Only an aircraft whose best weapon against aircraft reaches at least this many cells gets the
// wider air-to-air range in CanFire.
constexpr int kMinimumAirToAirWeaponRange = 2;
// Allies and better: a battalion does not close with them.
constexpr int kHostileRelation = 2;

float AltitudeFeet(const VortanEntity* entity) { return static_cast<float>(-entity->ZPos()); }

// Answers for whole cells of range. CanEngage calls it whether or not a detects b, so firing and
// detecting are independent answers.
bool CanFire(UnitClass* a, VortanEntity* b, int range) {
  const int ma = a->GetMovementType(), mb = b->GetMovementType();
  const int classRange = a->GetClassWeaponRange(mb);
  // Strafing: an aircraft with nothing for this kind of target still reaches the next cell.
  if (ma == MoveAir && classRange == 0 && range <= 1) return true;
  // The class range bounds both tests below: with a class range of 20 cells, a target 30 cells
  // away is refused here although 30 is within kAirToAirRange.
  if (classRange < range) return false;
  if (ma == MoveAir && mb == MoveAir && range <= kAirToAirRange &&
      a->GetBestWeaponRange(MoveAir, nullptr) >= kMinimumAirToAirWeaponRange) {
    return true;
  }
  // b may be an entity that is no campaign object; the cast then gives null and the range is asked
  // for the movement type alone.
  return a->GetBestWeaponRange(mb, dynamic_cast<CampBaseClass*>(b)) >= range;
}

}  // namespace

// A null a or b leaves both flags as they were, so a caller sets them to 0 first, as
// CheckEngagement does.
void CanEngage(CampBaseClass* a, VortanEntity* b, int range, int* detects, int* canFire) {
  if (a == nullptr || b == nullptr) return;
  if (a->CanDetect(b) != 0 && detects != nullptr) *detects = 1;
  UnitClass* unit = AsUnit(a);
  if (unit != nullptr && CanFire(unit, b, range) && canFire != nullptr) *canFire = 1;
}

// With a null a or b the answer is 0 and *distance is not written.
int CheckEngagement(CampBaseClass* a, VortanEntity* b, float* distance) {
  if (a == nullptr || b == nullptr) return 0;
  const float cells = DistanceXY(a->XPos(), a->YPos(), b->XPos(), b->YPos()) / kFeetPerCell;
  if (distance != nullptr) *distance = cells;
  if (cells < 1.0f) {
    const float altitudeA = AltitudeFeet(a), altitudeB = AltitudeFeet(b);
    int bits = 0;
    if (altitudeA - altitudeB < kContactAltitudeFeet) bits |= 0x1b;
    if (altitudeB - altitudeA < kContactAltitudeFeet) bits |= 0x1e;
    // Only the contact bit is taken away; the detection and fire bits of the shared cell stay.
    if (a->IsBattalion() && GetRelations(a->GetTeam(), b->GetTeam()) < kHostileRelation) bits &= ~Engagement::contact;
    return bits;
  }
  // Rounded to the nearest cell: 1.4 cells count as 1, still within strafing reach, and 1.6 count
  // as 2.
  const int range = static_cast<int>(std::lround(cells));
  int bits = 0;
  int detects = 0, fires = 0;
  CanEngage(a, b, range, &detects, &fires);
  if (detects != 0) bits |= Engagement::aDetects;
  if (fires != 0) bits |= Engagement::aFires;
  // The same test with the roles swapped fills b's bits, but only when b is itself a campaign
  // unit.
  if (auto* other = dynamic_cast<CampBaseClass*>(b); other != nullptr && other->IsUnit()) {
    int backDetects = 0, backFires = 0;
    CanEngage(other, a, range, &backDetects, &backFires);
    if (backDetects != 0) bits |= Engagement::bDetects;
    if (backFires != 0) bits |= Engagement::bFires;
  } else if (b->IsSimEntity() && b->IsAirplane() && detects != 0) {
    bits |= Engagement::bDetects;  // an aircraft sees what sees it
  }
  return bits;
}

CampaignTime GetMoveTime(UnitClass* unit, int direction) {
  const int speed = unit->GetUnitSpeed();
  if (direction < 0 || direction > 7 || speed < 1) return unit->TimeSinceMove();
  GridIndex x = 0, y = 0;
  unit->GetLocation(&x, &y);
  // Held inside the map: a cell past the edge has no cost of its own.
  const auto nx = static_cast<GridIndex>(std::clamp(x + kOctantDx[direction], 0, std::max(GridWidth() - 1, 0)));
  // The inner max keeps the upper bound from falling below 0 on an empty grid, since std::clamp
  // needs low <= high. At y = 0 a step of -1 stays at 0.
  const auto ny = static_cast<GridIndex>(std::clamp(y + kOctantDy[direction], 0, std::max(GridHeight() - 1, 0)));
  const int flags = unit->GetTactic() == 1 ? CellCostFlag::roads : 0;
  const float cost = GetCellCost(nx, ny, unit->GetMovementType(), flags, direction);
  const int32_t time = TimeToArrive(cost, static_cast<float>(speed));
  // A time of zero or less becomes 0 before the minimum applies: -5 and 400 both give 1000, while
  // 2500 stays 2500.
  return std::max<CampaignTime>(time > 0 ? static_cast<CampaignTime>(time) : 0, kMinimumMoveTime);
}

// A parent already engaged keeps the target it has. The target is set before the engaged flag.
int AlertParentUnit(UnitClass* unit, CampBaseClass* target) {
  if (unit == nullptr) return 0;
  UnitClass* parent = unit->GetUnitParent();
  if (parent == nullptr || parent->IsEngaged()) return 0;
  parent->SetTarget(target);
  parent->SetEngaged(true);
  return 1;
}
