// TaskForceClass: where the ships of a deaggregating task force stand. A task force on an
// objective that offers a ship-station list puts each ship on a station point facing the next one
// (the list again, shifted by one station's step, once it runs out); any other stands its ships in
// a square pattern around its own position, the first ship in the middle. Each ship follows the
// task force's waypoints in the sim.
//
// The point search lives in the vehicle record of one deaggregation, never in shared state.
#include <cmath>

#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/ground/GroundPlacement.h"
#include "campaign/units/ground/TaskForce.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr int kStationList = 16;
constexpr int kStationPoint = 14;
constexpr int kNavalPlaced = 0x40000;

// The square pattern: vehicle n (from -1 for the first) on ring n / 4, side n mod 4.
void SquarePosition(float cx, float cy, int counter, float* x, float* y) {
  const int n = counter - 1;
  const int ring = n >> 2;
  const int side = n < 0 ? 3 : n % 4;
  const float near = TaskForceClass::kSquareSpacing + TaskForceClass::kSquareSpacing * static_cast<float>(ring);
  *x = side == 0 || side == 3 ? cx - near : cx + near;
  *y = side == 0 || side == 1 ? cy - near : cy + near;
}

}  // namespace

int TaskForceClass::GetFormationPoint(int, CampaignVehicleRecord::PointSearch& search, bool prepare) {
  if (prepare) {
    // The passes over the list count for the whole deaggregation.
    const int passes = search.passes;
    search = {};
    search.passes = passes;
    if ((GetUnitFlags() & UnitFlag::moving) != 0) return 0;
    GridIndex x = 0, y = 0;
    GetLocation(&x, &y);
    CampBaseClass* objective = FindNearestObjective(x, y, nullptr, 0);
    if (objective == nullptr) return 0;
    search.objective = objective->Id();
    search.listType = kStationList;
    search.header = FindObjectiveHeaderOfType(objective, kStationList);
    return search.header;
  }
  const PointHeader* header = PlacementHeaderAt(search.header);
  if (header == nullptr) return 0;
  int point = 0;
  if (search.lastMain != 0) {
    point = NextPointInHeader(*header, search.lastMain);
  } else {
    for (int p = header->first; p != 0 && p <= header->first + header->lastOffset; ++p) {
      const PointData* data = PlacementPointAt(p);
      if (data == nullptr) break;
      if (data->type == kStationPoint) {
        point = p;
        break;
      }
    }
  }
  search.lastMain = point;
  return point;
}

int TaskForceClass::GetDeaggregationData(CampaignVehicleRecord* record, bool remote) {
  auto& search = record->pointSearch;
  const int slot = record->slot;
  if (record->placementCounter < 0) {
    record->placementCounter = 0;
    search = {};
    if (!remote) {
      // Station points need two in a row: the ship stands on one and faces the next.
      int index = GetFormationPoint(0, search, true);
      if (index != 0) index = GetFormationPoint(0, search, false);
      if (index != 0) index = GetFormationPoint(0, search, false);
      GetFormationPoint(0, search, true);
      search.passes = 0;
      record->pointIndex = index;
      if (const WayPointClass* w = GetCurrentWaypoint(); w != nullptr) {
        GridIndex x = 0, y = 0;
        GetLocation(&x, &y);
        record->heading = AngleTo(x, y, w->GetWPX(), w->GetWPY());
      }
    }
  } else {
    ++record->placementCounter;
  }
  if (!remote) {
    bool placed = false;
    if (record->pointIndex != 0) {
      int p = GetFormationPoint(slot, search, false);
      int q = GetFormationPoint(slot, search, false);
      // A list that ran out on either point starts over, one step further on: an even number of
      // points ends on the first of a pair, and point 0 is none.
      if (p == 0 || q == 0) {
        GetFormationPoint(slot, search, true);
        p = GetFormationPoint(slot, search, false);
        q = GetFormationPoint(slot, search, false);
        ++search.passes;
      }
      const CampBaseClass* objective = FindObjectiveById(search.objective);
      const PointData* from = PlacementPointAt(p);
      const PointData* to = PlacementPointAt(q);
      if (objective != nullptr && from != nullptr && to != nullptr) {
        const float dx = to->offsetNorth - from->offsetNorth, dy = to->offsetEast - from->offsetEast;
        PointWorldPosition(*objective, *from, &record->x, &record->y);
        record->heading = std::atan2(dx, dy);
        record->x += static_cast<float>(search.passes) * dx;
        record->y += static_cast<float>(search.passes) * dy;
        placed = true;
      }
    }
    if (!placed) {
      SquarePosition(static_cast<float>(XPos()), static_cast<float>(YPos()), record->placementCounter, &record->x,
                     &record->y);
    }
  }
  record->z = 0.0f;
  FillGroundVehicleCrew(*this, record);
  record->waypoints = CopyRouteUntil(GetFirstUnitWP(), nullptr);
  return kNavalPlaced;
}

void TaskForceClass::GetUnitPosition3D(float* x, float* y, float* z) const {
  PositionBetweenCells(static_cast<float>(XPos()), static_cast<float>(YPos()), path_.GetNextStep(), lastMove_,
                       GetUnitSpeed(), x, y);
  *z = TerrainMEA(static_cast<float>(XPos()), static_cast<float>(YPos()));
}
