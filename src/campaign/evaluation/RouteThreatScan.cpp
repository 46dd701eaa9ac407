// The threats along the primary flight's route: the first five enemy ground units whose weapons
// reach the route, found every five cells along it at the scanned waypoint's altitude.
#include <algorithm>
#include <cmath>

#include "app/NamedCriticalSection.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GridCell.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuRedBlackTree.h"
#include "vu/core/VuTreeIterator.h"

namespace {

// Marks a free slot. It outranks a held threat that is nearer than 999 cells, so TryThreat picks
// free slots first.
constexpr int kEmptyDistance = 999;
constexpr int kLegStep = 5;
constexpr int kMinimumHitChance = 10;
constexpr int kMovementLowAir = 4, kMovementAir = 5;
constexpr int kEnemyRole = 4;

// Works in doubles, so the squares cannot overflow an int.
int RoundedDistance(int dx, int dy) {
  return static_cast<int>(std::lround(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy)));
}

}  // namespace

// Fills threats_ afresh, first around the waypoint itself and then leg by leg from the start of
// the route up to it. A null flight or waypoint leaves the earlier threats in place.
void MissionEvaluationClass::ScanRouteThreats(FlightClass* flight, const WayPointClass* waypoint) {
  const NamedLockGuard lock(campCritical);
  if (flight == nullptr || waypoint == nullptr) return;
  threats_.fill(EvalThreat{});
  threatDistances_.fill(kEmptyDistance);
  // Held only for the length of this scan: TryThreat reads it when it asks a unit for its best
  // weapon, and it is cleared at the end.
  threatModifiers_ = flight->GetDamageModifiers();
  const int altitude = waypoint->GetWPAltitude();
  ScanThreats(waypoint->GetWPX(), waypoint->GetWPY(), altitude);
  const WayPointClass* from = flight->GetFirstUnitWP();
  // The leg that ends at the waypoint is the last one, since the loop stops once from has reached
  // it. A route with no or one steerpoint has no legs.
  for (const WayPointClass* to = from != nullptr ? from->GetNextWP() : nullptr; to != nullptr && from != waypoint;
       from = to, to = to->GetNextWP()) {
    const int dx = to->GetWPX() - from->GetWPX(), dy = to->GetWPY() - from->GetWPY();
    const int length = RoundedDistance(dx, dy);
    // A leg of 12 cells is scanned at 0, 5 and 10. Its end is the next leg's offset 0, and the end
    // of the last leg was scanned above. Slots fill from the front, so a vehicle type in the last
    // one means the list is full.
    for (int offset = 0; offset <= length && threats_[kThreats - 1].vehicleType == 0; offset += kLegStep) {
      // Two steerpoints in one cell give length 0; the check avoids a division by zero and scans
      // that cell once.
      const double f = length > 0 ? static_cast<double>(offset) / length : 0.0;
      ScanThreats(static_cast<int16_t>(from->GetWPX() + std::lround(dx * f)),
                  static_cast<int16_t>(from->GetWPY() + std::lround(dy * f)), altitude);
    }
  }
  threatModifiers_ = nullptr;
}

void MissionEvaluationClass::TryThreat(UnitClass* unit, int movement, int distance) {
  GridIndex x = 0, y = 0;
  unit->GetLocation(&x, &y);
  // Scans five cells apart overlap and meet the same unit again. One threat is held per cell, so a
  // second unit in that cell is left out too.
  for (const EvalThreat& held : threats_) {
    if (held.vehicleType != 0 && held.x == x && held.y == y) return;
  }
  for (int slot = 0; slot < 16; ++slot) {
    const int weapon = unit->GetBestVehicleWeapon(slot, threatModifiers_, movement, distance, nullptr);
    if (weapon == 0 || GetWeaponHitChance(weapon, movement) < kMinimumHitChance) continue;
    // Among equal distances max_element returns the first, so free slots are taken in order, which
    // the test for a full list relies on.
    auto worst = std::max_element(threatDistances_.begin(), threatDistances_.end());
    if (*worst <= distance) return;
    const size_t i = static_cast<size_t>(worst - threatDistances_.begin());
    threatDistances_[i] = distance;
    threats_[i] = {static_cast<int16_t>(unit->GetSlotVehicleType(slot)), static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return;
  }
}

// Takes the same lock that ScanRouteThreats already holds, so the lock has to be one its owner can
// take again.
void MissionEvaluationClass::ScanThreats(int16_t x, int16_t y, int altitudeFeet) {
  const NamedLockGuard lock(campCritical);
  if (RealUnitProxList == nullptr) return;
  // About one cell for 3300 feet: 20000 feet gives 6.
  const int cells = static_cast<int>(std::lround(altitudeFeet * 0.000303));
  const int movement = altitudeFeet > gCampAIInputs.LowAltitudeCutoff ? kMovementAir : kMovementLowAir;
  std::array<bool, kNumTeams> enemy{};
  for (size_t t = 0; t < enemy.size(); ++t) enemy[t] = TeamInfo[t] != nullptr && GetRoE(static_cast<int>(t), playerTeam, kEnemyRole) != 0;
  VuGridIterator walk(RealUnitProxList, GridToFeet(x), GridToFeet(y),
                      GridToFeet(static_cast<GridIndex>(gCampAIInputs.AirSearchDistance)));
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr && threats_[kThreats - 1].vehicleType == 0;
       entity = walk.GetNext()) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    // The team number is checked against the array's size before it is used as an index.
    if (unit == nullptr || unit->GetTeam() >= enemy.size() || !enemy[unit->GetTeam()] || unit->GetDomain() == 2) continue;
    GridIndex ux = 0, uy = 0;
    unit->GetLocation(&ux, &uy);
    const int d = RoundedDistance(ux - x, uy - y);
    const int first = unit->EstimateHitChance(movement, d);
    if (first <= 0) continue;
    if (movement == kMovementAir) {
      // The height counts threefold, as 9 is 3 squared: at 8 cells away and 2 cells up, the
      // distance is sqrt(64 + 36) = 10. A unit that reaches the ground position but not this
      // distance is no threat to a high flight.
      const int slant = static_cast<int>(std::lround(std::sqrt(static_cast<double>(d) * d + 9.0 * cells * cells)));
      if (unit->EstimateHitChance(movement, slant) <= 0) continue;
    }
    TryThreat(unit, movement, d);
  }
}
