// BattalionClass: where the vehicles of a deaggregating battalion stand. An air defence or
// artillery battalion standing on an objective that offers site points of its kind puts its
// launchers, radars, guns and other vehicles on them (the list again, 50 ft further east, once it
// runs out); a battalion that was reaggregated where it stands puts each vehicle back where it
// was; any other takes the sim's formation.
//
// The point search lives in the vehicle record of one deaggregation, never in shared state: the
// StartLoop thread and the campaign thread may each deaggregate a battalion at the same time.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/GroundPlacement.h"
#include "platform/files/FileSystem.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

// An eighth of a full turn. Multiplying a heading octant by it gives radians, so octant 2 becomes
// about 1.57, a quarter turn.
constexpr float kOctantRadians = 0.78539807f;
constexpr float kPassOffsetFeet = 50.0f;
constexpr int kGroundPlaced = 0x40000;

// Point list types and point types of the site lists.
constexpr int kAirDefenceList = 4, kArtilleryList = 5, kAaaList = 6;
constexpr int kLauncherPoint = 4, kArtilleryPoint = 5, kAaaPoint = 6, kRadarPoint = 7, kOtherPoint = 9;
constexpr int kAirDefenceRole = 5, kArtilleryRole = 6;
// The vehicle class data's site marks (its second flags byte).
constexpr uint8_t kLauncherSiteMark = 0x01, kArtillerySiteMark = 0x02;

// The class table holds entries of several kinds, so the kind is checked before the cast. A null
// result means that the type is unknown or is not a vehicle.
const VehicleClassData* VehicleDataOf(int vehicleClass) {
  const ClassTableEntry* entry = GetClassEntry(vehicleClass + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr);
}

// The point type that counts as the main one of a list. GetFormationPoint compares against it to
// decide which running position a vehicle uses; 0 equals none of the point types used here.
int MainPointType(int listType) {
  switch (listType) {
    case kAirDefenceList: return kLauncherPoint;
    case kArtilleryList: return kArtilleryPoint;
    case kAaaList: return kAaaPoint;
    default: return 0;
  }
}

// The buffer is terminated first, so a null objective yields an empty name. Returning the buffer
// lets the call stand directly among the arguments of a log line.
const char* ObjectiveName(CampBaseClass* objective, char* buffer, int size) {
  buffer[0] = '\0';
  if (objective != nullptr) objective->GetName(buffer, size, 0);
  return buffer;
}

}  // namespace

// Formation points.

void BattalionClass::FreeFormationPoints() { formationPoints_.reset(); }

std::unique_ptr<FormationPointSet> BattalionClass::TakeFormationPoints() { return std::move(formationPoints_); }

void BattalionClass::KeepFormationPoints(std::unique_ptr<FormationPointSet> points) {
  formationPoints_ = std::move(points);
}

// Records where the vehicles stand now, for GetDeaggregationData to read back. Each entry starts
// out with the battalion's own position and heading, so an entry that no vehicle fills still holds
// a usable place.
void BattalionClass::KeepPositionSnapshot() {
  auto set = std::make_unique<FormationPointSet>();
  const auto heading = static_cast<float>(heading_) * kOctantRadians;
  for (int i = 0; i < FormationPointSet::kEntries; ++i) {
    set->points[i * 3] = static_cast<float>(XPos());
    set->points[i * 3 + 1] = static_cast<float>(YPos());
    set->points[i * 3 + 2] = heading;
  }
  // Counts the vehicles recorded so far per slot. The count serves as the vehicle's index within
  // its slot, and GetDeaggregationData looks the entry up by indexInSlot.
  int used[kSlots] = {};
  if (VuLinkedList* list = GetComponentList(); list != nullptr) {
    const NamedLockGuard hold(campCritical);
    VuListIterator walk(list);
    for (VuEntity* vehicle = walk.GetFirst(); vehicle != nullptr; vehicle = walk.GetNext()) {
      CampaignVehicleReport report;
      ReadCampaignVehicle(vehicle, &report);
      // A slot outside the range would index past the end of used and of the points, so such a
      // vehicle is left out.
      if (report.slot < 0 || report.slot >= kSlots) continue;
      const int j = used[report.slot];
      // Vehicles beyond the room of a slot are not recorded; writing them would run into the
      // entries of the next slot.
      if (j >= FormationPointSet::kPerSlot) continue;
      // Entries are grouped by slot, three floats each: x, y and heading. The second vehicle of
      // slot 3 starts at float (3 * kPerSlot + 1) * 3.
      float* triple = &set->points[(report.slot * FormationPointSet::kPerSlot + j) * 3];
      triple[0] = static_cast<float>(vehicle->XPos());
      triple[1] = static_cast<float>(vehicle->YPos());
      triple[2] = vehicle->Yaw();
      ++used[report.slot];
      ++set->recorded;
    }
  }
  // The cell is stored with the points because they hold only while the battalion stays in it.
  GetLocation(&set->x, &set->y);
  formationPoints_ = std::move(set);
}

// The site points.

int BattalionClass::GetFormationPoint(int slot, CampaignVehicleRecord::PointSearch& search, bool prepare) {
  char name[64];
  // The method has two uses. With prepare it picks the objective and its point list and returns
  // the header number; without it, it returns the next point for a vehicle of the slot and moves
  // the search on. Either way 0 means there is none, and a search has to be prepared before points
  // are asked for.
  if (prepare) {
    // The passes over the list count for the whole deaggregation.
    const int passes = search.passes;
    // Clearing the search forgets the last points handed out, so the next request starts at the
    // head of the list again. It also leaves header 0 for each early return below.
    search = {};
    search.passes = passes;
    if ((GetUnitFlags() & UnitFlag::moving) != 0) return 0;
    const int role = GetUnitNormalRole();
    const UnitClassData* data = GetUnitClassData();
    int list = 0;
    if (role == kAirDefenceRole) {
      list = data != nullptr && platform::fs::EqualsIgnoreCase(data->Name(), "AAA") ? kAaaList : kAirDefenceList;
    } else if (role == kArtilleryRole) {
      list = kArtilleryList;
    } else {
      return 0;
    }
    GridIndex x = 0, y = 0;
    GetLocation(&x, &y);
    CampBaseClass* objective = GetObjectiveAt(x, y);
    if (objective == nullptr) return 0;
    search.objective = objective->Id();
    search.listType = list;
    search.header = FindObjectiveHeaderOfType(objective, list);
    if (search.header == 0) {
      LogPrint(LogCat::groundtasking, LogLevel::trace, "Obj %s @ %d,%d: No header list of type %d.\n",
               ObjectiveName(objective, name, sizeof name), x, y, list);
      // Only the AAA list has a substitute. The list type changes along with the header, since it
      // later decides which point types are asked for: marked vehicles then look for launcher
      // points instead of AAA points.
      if (list == kAaaList) {
        search.listType = kAirDefenceList;
        search.header = FindObjectiveHeaderOfType(objective, kAirDefenceList);
      }
    }
    return search.header;
  }
  const PointHeader* header = PlacementHeaderAt(search.header);
  if (header == nullptr) return 0;
  const VehicleClassData* vehicle = VehicleDataOf(GetSlotVehicleType(slot));
  // A vehicle without class data has no marks and is treated as one of the other vehicles.
  const uint8_t marks = vehicle != nullptr ? vehicle->Flags2 : 0;
  const UnitClassData* data = GetUnitClassData();
  int type = kOtherPoint;
  switch (search.listType) {
    case kAirDefenceList:
      // The radar test comes first, so the battalion's radar slot gets a radar point even if its
      // vehicle also carries the launcher mark.
      if (data != nullptr && data->RadarVehicle == slot) {
        type = kRadarPoint;
      } else if ((marks & kLauncherSiteMark) != 0) {
        type = kLauncherPoint;
      }
      break;
    case kAaaList: type = (marks & kLauncherSiteMark) != 0 ? kAaaPoint : kOtherPoint; break;
    case kArtilleryList: type = (marks & kArtillerySiteMark) != 0 ? kArtilleryPoint : kOtherPoint; break;
    default: return 0;
  }
  CampBaseClass* objective = FindObjectiveById(search.objective);
  GridIndex x = 0, y = 0;
  if (objective != nullptr) objective->GetLocation(&x, &y);
  const int main = MainPointType(search.listType);
  // Main and other points each keep their own running position. Radar points have none, so each
  // request for one scans from the start and finds the first radar point again.
  int* last = type == main ? &search.lastMain : type == kOtherPoint ? &search.lastOther : nullptr;
  if (last != nullptr && *last != 0) {
    // Later requests take the point right behind the last one. Once that has another type, the run
    // counts as used up, so points of one type are expected to stand next to each other in the
    // list.
    const int next = NextPointInHeader(*header, *last);
    const PointData* point = PlacementPointAt(next);
    if (point == nullptr || point->type != type) {
      LogPrint(LogCat::groundtasking, LogLevel::trace, "HeaderList %d (Obj %s @ %d,%d): Insufficient points of type %d.\n",
               search.header, ObjectiveName(objective, name, sizeof name), x, y, type);
      return 0;
    }
    *last = next;
    return next;
  }
  // The first request scans for the type. The end is inclusive: with first 10 and lastOffset 3 it
  // looks at points 10 to 13.
  for (int point = header->first; point != 0 && point <= header->first + header->lastOffset; ++point) {
    const PointData* data2 = PlacementPointAt(point);
    if (data2 == nullptr) break;
    if (data2->type != type) continue;
    if (last != nullptr) *last = point;
    return point;
  }
  LogPrint(LogCat::groundtasking, LogLevel::trace, "HeaderList %d (Obj %s @ %d,%d): No points of type %d.\n",
           search.header, ObjectiveName(objective, name, sizeof name), x, y, type);
  return 0;
}

// One vehicle.

int BattalionClass::GetDeaggregationData(CampaignVehicleRecord* record, bool remote) {
  auto& search = record->pointSearch;
  const int slot = record->slot;
  if (record->placementCounter < 0) {
    record->placementCounter = 0;
    search = {};
    record->pointIndex = 0;
    // A trial for slot 0 decides whether the battalion uses site points at all: pointIndex stays 0
    // if no point is found. The second prepare rewinds the search, so the trial does not use up a
    // point.
    if (!remote && GetFormationPoint(0, search, true) != 0) {
      record->pointIndex = GetFormationPoint(0, search, false);
      GetFormationPoint(0, search, true);
    }
    search.passes = 0;
  } else {
    ++record->placementCounter;
  }
  // For a remote call the position and heading in the record stay as they came; only the crew is
  // filled in below.
  if (!remote) {
    const auto heading = static_cast<float>(heading_) * kOctantRadians;
    if (formationPoints_ == nullptr) {
      if (record->pointIndex != 0) {
        SetFlag80(true);
        int point = GetFormationPoint(slot, search, false);
        // No point left for this type: the search is rewound and asked once more. The rewind
        // affects main and other points alike, and both share the pass count that shifts them
        // east. After two passes the shift is 100 ft.
        if (point == 0) {
          GetFormationPoint(slot, search, true);
          point = GetFormationPoint(slot, search, false);
          ++search.passes;
        }
        CampBaseClass* objective = FindObjectiveById(search.objective);
        const PointData* data = PlacementPointAt(point);
        // If the second try fails too, or the objective or point data cannot be found, this
        // vehicle alone falls back to the formation.
        if (point == 0 || objective == nullptr || data == nullptr) {
          record->heading = heading;
          ApplyFormationOffset(record);
        } else {
          // The old position is saved before it is overwritten, because the heading is computed
          // from the step between the two.
          const float oldX = record->x, oldY = record->y;
          record->x = static_cast<float>(objective->XPos()) + data->offsetNorth;
          record->y = static_cast<float>(objective->YPos()) + data->offsetEast + kPassOffsetFeet * search.passes;
          record->heading = std::atan2(record->x - oldX, record->y - oldY);
          record->z = 0.0f;
        }
      } else {
        record->heading = heading;
        ApplyFormationOffset(record);
      }
    } else {
      // Here pointIndex is just 0 or 1, taken from a unit flag, and not a point number.
      record->pointIndex = (GetUnitFlags() & UnitFlag::onSitePoints) != 0 ? 1 : 0;
      GridIndex x = 0, y = 0;
      GetLocation(&x, &y);
      const int j = record->indexInSlot;
      // A recorded place is used only in the cell where it was taken and for an index inside the
      // set. Otherwise the vehicle takes the formation with the battalion's heading.
      if (x == formationPoints_->x && y == formationPoints_->y && slot >= 0 && slot < kSlots && j >= 0 &&
          j < FormationPointSet::kPerSlot) {
        const float* triple = &formationPoints_->points[(slot * FormationPointSet::kPerSlot + j) * 3];
        record->x = triple[0];
        record->y = triple[1];
        record->heading = triple[2];
        record->z = 0.0f;
      } else {
        record->heading = heading;
        ApplyFormationOffset(record);
      }
    }
  }
  FillGroundVehicleCrew(*this, record);
  return kGroundPlaced;
}

// The position between two cells.

void BattalionClass::GetUnitPosition3D(float* x, float* y, float* z) const {
  // The position depends on the next path step, the time of the last move and the speed. x and y
  // have to be written first, as the terrain height is looked up at them.
  PositionBetweenCells(static_cast<float>(XPos()), static_cast<float>(YPos()), path_.GetNextStep(), lastMove_,
                       GetUnitSpeed(), x, y);
  *z = TerrainMEA(*x, *y);
}
