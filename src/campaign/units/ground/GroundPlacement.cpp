/*
 * Turns class-table point lists and a unit's state into the numbers a placed vehicle needs. An
 * objective's type leads to its class data, whose first header index starts a chain linked by
 * index; each header spans a run of consecutive points, and a point holds offsets from the
 * objective. Index 0 ends both walks, so 0 doubles as "none" in the results. Nothing is kept
 * between calls: callers hold the current header and point themselves.
 */
#include "campaign/units/ground/GroundPlacement.h"

#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuTime.h"

namespace {

// Bounds the walk along the header links, so a chain that loops back on itself still ends, with 0
// as the answer.
constexpr int kMaxChainSteps = 4096;
constexpr uint8_t kNoPlayer = 255;
constexpr float kOctantRadians = 0.78539807f;
// Cells per hour to feet per second.
constexpr float kCellsPerHourToFeetPerSecond = 0.9111053f;

const ObjectiveClassData* ObjectiveDataOf(const CampBaseClass* objective) {
  const ClassTableEntry* entry = objective != nullptr ? GetClassEntry(objective->Type()) : nullptr;
  if (entry == nullptr || entry->dataType != ClassDataKind::objective) return nullptr;
  return static_cast<const ObjectiveClassData*>(entry->dataPtr);
}

}  // namespace

const PointHeader* PlacementHeaderAt(int header) {
  const auto& headers = gClassTables.pointHeaders;
  return header > 0 && header < static_cast<int>(headers.size()) ? &headers[static_cast<size_t>(header)] : nullptr;
}

const PointData* PlacementPointAt(int point) {
  const auto& points = gClassTables.points;
  return point > 0 && point < static_cast<int>(points.size()) ? &points[static_cast<size_t>(point)] : nullptr;
}

int FindObjectiveHeaderOfType(const CampBaseClass* objective, int type) {
  const ObjectiveClassData* data = ObjectiveDataOf(objective);
  int header = data != nullptr ? data->FirstPointHeader : 0;
  for (int steps = 0; header != 0 && steps < kMaxChainSteps; ++steps) {
    const PointHeader* h = PlacementHeaderAt(header);
    if (h == nullptr) return 0;
    if (h->type == type) return header;
    header = h->next;
  }
  return 0;
}

int NextPointInHeader(const PointHeader& header, int point) {
  const int next = point + 1;
  // The offset is inclusive: with first 10 and lastOffset 3 the list is points 10 to 13, and the
  // call for 13 returns 0.
  return next <= header.first + header.lastOffset && PlacementPointAt(next) != nullptr ? next : 0;
}

void PointWorldPosition(const CampBaseClass& objective, const PointData& point, float* north, float* east) {
  *north = static_cast<float>(objective.XPos()) + point.offsetNorth;
  *east = static_cast<float>(objective.YPos()) + point.offsetEast;
}

void FillGroundVehicleCrew(UnitClass& unit, CampaignVehicleRecord* record) {
  const int slot = record->slot;
  // A team skill of 0.8 gives (80 - 60) / 10 = 2, and the random step makes it 1 to 3. The
  // division drops the fraction toward zero, so 0.55 gives 0, not -1.
  const int skill = static_cast<int>(platform::Rand() % 3) - 1 +
                    (static_cast<int>(std::lround(GetTeamSkill(unit.GetTeam(), 1) * 100.0f)) - 60) / 10;
  record->skill = static_cast<int16_t>(std::clamp(skill, 0, 4));
  for (int h = 0; h < CampaignVehicleRecord::kHardpoints; ++h) {
    const int id = unit.GetWeaponId(h, slot);
    record->weaponIds[h] = static_cast<uint16_t>(id);
    // The count is stored in one byte, so it is clamped before the cast; 300 becomes 255 instead
    // of wrapping to 44.
    record->weaponCounts[h] = id != 0 ? static_cast<uint8_t>(std::clamp(unit.GetWeaponCount(h, slot), 0, 255)) : 0;
  }
  record->playerSlot = kNoPlayer;
}

void PositionBetweenCells(float x0, float y0, int octant, CampaignTime lastMove, int speed, float* x, float* y) {
  const CampaignTime t = vuxGameTime.load();
  *x = x0;
  *y = y0;
  if (octant < 0 || octant >= 8 || t < lastMove) return;
  // Clock times are in milliseconds, hence the 1000. Speed 10 for 60000 ms gives about 547 feet,
  // all added to x for octant 0 and to y for octant 2.
  const float e = static_cast<float>(speed) * kCellsPerHourToFeetPerSecond * static_cast<float>(t - lastMove) / 1000.0f;
  *x = x0 + std::cos(static_cast<float>(octant) * kOctantRadians) * e;
  *y = y0 + std::sin(static_cast<float>(octant) * kOctantRadians) * e;
}
