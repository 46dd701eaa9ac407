// An objective's runway links (the branches that leave its runway and taxi lists) and its
// schedule of parking spots: who holds a spot and until when, and the choice of spots for the
// aircraft of a unit.
#include <algorithm>
#include <limits>

#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr CampaignTime kParkingHold = 900000;
constexpr CampaignTime kParkingRecheck = 300000;
constexpr int kFarDistance = 9999;
constexpr int kGroupReach = 4;
// A squared distance: spots up to 100 units apart still count as near.
constexpr float kGroupNearSquared = 10000.0f;

CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

bool IsParkingType(int type) {
  return type == PointType::smallPark || type == PointType::largePark || type == PointType::helicopterPark;
}

// Calls visit(point) along a header's list from its first point, within the step cap.
template <class Visit>
void ForEachPointOf(int header, Visit visit) {
  int point = GetPointHeaderFirstPoint(header);
  for (int steps = 0; point != 0 && steps < kMaxPointSteps; ++steps) {
    visit(point);
    point = GetNextPoint(point, 0);
  }
}

}  // namespace

// Must run before BuildSchedules, which traces parking spots back over these links. Both lists are
// rebuilt from the class data, so a second call does not double them.
void ObjectiveClass::BuildRunwayLinks() {
  runwayLinks_.clear();
  junctions_.clear();
  if (classData_ == nullptr) return;
  const int chain = classData_->FirstPointHeader;
  ForEachPointHeader(chain, [&](int header) {
    ForEachPointOf(header, [&](int point) {
      const int joined = GetPointData(point)->junctionLink;
      const int joinedHeader = joined != 0 ? FindPointHeaderOfPoint(joined, chain) : 0;
      if (joinedHeader != 0) junctions_.push_back(TaxiJunction{point, joined, joinedHeader, TaxiJunction::kTaxiway});
    });
  });
  // GetNextJunctionSource relies on this order: its first match above after is then also the
  // smallest.
  std::sort(junctions_.begin(), junctions_.end(), [](const TaxiJunction& l, const TaxiJunction& r) { return l.a < r.a; });
  ForEachPointHeader(chain, [&](int header) {
    const int firstType = GetPointType(GetPointHeaderFirstPoint(header));
    if (firstType != PointType::runway && firstType != PointType::taxi) return;
    ForEachPointOf(header, [&](int point) {
      const PointData* data = GetPointData(point);
      for (const auto& [branch, direction] : {std::pair<int, int>{data->branchForward, 1}, {data->branchBack, -1}}) {
        if (branch == 0) continue;
        const int branchHeader = FindPointHeaderOfPoint(branch, chain);
        if (branchHeader == 0) continue;
        // Insertion at the front puts the links in reverse order, and a point's back link ahead of
        // its forward one. Look-ups that stop at the first match, such as GetBranchTarget, depend
        // on that order.
        runwayLinks_.insert(runwayLinks_.begin(), RunwayLink{point, branch, header, branchHeader, direction});
      }
    });
  });
}

// The result is the highest a at or below the point, whatever list it lies on; FindJunctionTarget
// also asks that the point be in the junction's header.
int ObjectiveClass::FindJunctionSource(int kind, int point) const {
  int found = 0;
  for (const TaxiJunction& j : junctions_) {
    if (j.kind == kind && j.a <= point) found = std::max(found, static_cast<int>(j.a));
  }
  return found;
}

int ObjectiveClass::GetJunctionTarget(int a) const {
  for (const TaxiJunction& j : junctions_) {
    if (j.a == a) return j.b;
  }
  return 0;
}

int ObjectiveClass::FindJunctionTarget(int kind, int point) const {
  int found = 0;
  for (const TaxiJunction& j : junctions_) {
    if (j.kind == kind && j.b <= point && PointHeaderHolds(j.header, point)) found = std::max(found, static_cast<int>(j.b));
  }
  return found;
}

int ObjectiveClass::GetFirstJunctionSource(int b) const { return GetNextJunctionSource(b, 0); }

// Feed each result back as after to go through the sources: with 5 and 9 joined to 30, the calls
// give 5, 9, then 0.
int ObjectiveClass::GetNextJunctionSource(int b, int after) const {
  for (const TaxiJunction& j : junctions_) {
    if (j.b == b && j.a > after) return j.a;
  }
  return 0;
}

void ObjectiveClass::BuildSchedules() {
  schedules_.clear();
  if (classData_ == nullptr) return;
  const int chain = classData_->FirstPointHeader;
  ForEachPointHeader(chain, [&](int header) {
    const int first = GetPointHeaderFirstPoint(header);
    const int firstType = GetPointType(first);
    if (firstType != PointType::runway && firstType != PointType::taxi && firstType != PointType::helicopterPark) return;
    ForEachPointOf(header, [&](int point) {
      const int type = GetPointType(point);
      if (!IsParkingType(type)) return;
      ScheduleEntry entry;
      entry.point = point;
      entry.header = header;
      entry.type = type;
      if (firstType == PointType::runway) {
        entry.runwayHeader = header;
        entry.distance = CountPointsBetween(first, point);
      } else if (firstType == PointType::taxi) {
        int b = FindBranchPointBefore(point, 0);
        entry.distance = CountPointsBetween(point, b);
        // Goes back from branch to branch until a runway header is reached, adding up the steps.
        // With a taxi list from 20, a branch at 22 to runway point 3 and a runway list from 1,
        // spot 26 gets 4 steps to 22 plus 2 from 3 to 1, so distance 6. Should the trail end
        // before a runway, runwayHeader keeps the last header that was reached.
        for (int steps = 0; b != 0 && steps < kMaxPointSteps; ++steps) {
          const PointData* at = GetPointData(b);
          // One back branch on the way is enough to mark the spot, and AssignParkingGroup then
          // does not pick it as the first of a group.
          if (at != nullptr && at->branchBack != 0) entry.direction = -1;
          const int e = GetBranchTarget(b);
          if (e == 0) break;
          const int h = FindPointHeaderOfPoint(e, chain);
          entry.runwayHeader = h;
          if (GetPointHeader(h) != nullptr && GetPointHeader(h)->type == kRunwayHeader) {
            entry.distance += CountPointsBetween(GetPointHeaderFirstPoint(h), e);
            break;
          }
          entry.distance += CountPointsBetween(e, b);
          b = FindBranchPointBefore(e, 0);
        }
      }
      // The last spots of the chain come first, and searches that take the first free entry follow
      // that order.
      schedules_.insert(schedules_.begin(), entry);
    });
  });
}

int ObjectiveClass::FindBranchPointBefore(int point, int direction) const {
  int best = 0;
  for (const RunwayLink& link : runwayLinks_) {
    if ((direction == 0 || link.direction == direction) && link.source <= point) best = std::max(best, link.source);
  }
  return best;
}

int ObjectiveClass::GetBranchTarget(int point) const {
  for (const RunwayLink& link : runwayLinks_) {
    if (link.source == point) return link.branch;
  }
  return 0;
}

int ObjectiveClass::FindBranchTargetBefore(int point, int direction) const {
  int best = 0;
  for (const RunwayLink& link : runwayLinks_) {
    if ((direction != 0 && link.direction != direction) || link.branch > point || link.branch <= best) continue;
    // The chain walk is the costly test, so it runs only for a link that would raise best.
    if (FindPointHeaderOfPoint(point, link.branchHeader) != 0) best = link.branch;
  }
  return best;
}

int ObjectiveClass::GetBranchSource(int point) const { return GetNextBranchSource(point, 0); }

int ObjectiveClass::GetNextBranchSource(int point, int after) const {
  // The after argument marks a place in the stored order and is not compared by size, so it must
  // be a source returned before for the same point; an unknown one gives 0.
  bool passed = after == 0;
  for (const RunwayLink& link : runwayLinks_) {
    if (link.branch != point) continue;
    if (passed) return link.source;
    if (link.source == after) passed = true;
  }
  return 0;
}

bool ObjectiveClass::IsSpotClear(int point) const {
  float x = 0.0f, y = 0.0f;
  GetPointPosition(const_cast<ObjectiveClass*>(this), point, &x, &y);
  return FindObjectAtPoint(x, y) == nullptr;
}

const ScheduleEntry* ObjectiveClass::FirstEntryOf(int point) const {
  for (const ScheduleEntry& entry : schedules_) {
    if (entry.point == point) return &entry;
  }
  return nullptr;
}

ScheduleEntry* ObjectiveClass::FirstEntryOf(int point) {
  return const_cast<ScheduleEntry*>(static_cast<const ObjectiveClass*>(this)->FirstEntryOf(point));
}

bool ObjectiveClass::IsParkingFree(int point) const {
  const ScheduleEntry* entry = FirstEntryOf(point);
  // A point without a schedule entry has no holder and counts as free without a look at what
  // stands on it.
  if (entry == nullptr) return true;
  return entry->unit == vuNullId && IsSpotClear(point);
}

void ObjectiveClass::ResetSchedules() {
  for (ScheduleEntry& entry : schedules_) {
    entry.unit = vuNullId;
    entry.time = 0;
    entry.slot = 0;
  }
}

void ObjectiveClass::SetScheduleEntryTime(int point, CampaignTime delay) {
  if (ScheduleEntry* entry = FirstEntryOf(point); entry != nullptr) entry->time = Now() + delay;
}

void ObjectiveClass::AssignScheduleEntry(int point, VU_ID unit, CampaignTime delay, int slot) {
  ScheduleEntry* entry = FirstEntryOf(point);
  if (entry == nullptr) return;
  // A holder is overwritten without a test, so callers choose a free entry first.
  entry->unit = unit;
  entry->time = Now() + delay;
  entry->slot = slot;
}

void ObjectiveClass::RefreshSchedules() {
  const CampaignTime now = Now();
  for (ScheduleEntry& entry : schedules_) {
    if (entry.unit == vuNullId || entry.time > now) continue;
    if (!IsSpotClear(entry.point)) {
      // A hold that has run out is not enough to free a spot: while something still stands there,
      // its unit keeps it for another five minutes, after which it is looked at again.
      entry.time = now + kParkingRecheck;
    } else {
      entry.unit = vuNullId;
      entry.slot = 0;
      entry.time = 0;
    }
  }
}

int ObjectiveClass::AssignParkingPoint(VU_ID unit, int slot) {
  const ScheduleEntry* chosen = nullptr;
  // Helicopter spots are tried first, the other types only when none of those is free.
  for (bool helicopterSpots : {true, false}) {
    for (const ScheduleEntry& entry : schedules_) {
      if ((entry.type == PointType::helicopterPark) != helicopterSpots) continue;
      if (entry.unit == vuNullId && IsSpotClear(entry.point)) {
        chosen = &entry;
        break;
      }
    }
    if (chosen != nullptr) break;
  }
  if (chosen == nullptr) return 0;
  const int point = chosen->point;
  AssignScheduleEntry(point, unit, kParkingHold, slot);
  return point;
}

CampaignTime ObjectiveClass::UnitDelay(VU_ID) const {
  // A unit's current waypoint gives its take-off time once units have waypoints; until then the
  // spot is held for the default time.
  return kParkingRecheck;
}

int ObjectiveClass::AssignParkingNearRunway(int runwayHeader, int type, int slot, VU_ID unit) {
  for (const ScheduleEntry& entry : schedules_) {
    // A unit that asks again for the same slot keeps its spot. The null id is excluded because
    // free entries carry it.
    if (entry.unit == unit && unit != vuNullId && entry.slot == slot) return entry.point;
  }
  const ScheduleEntry* best = nullptr;
  int bestDistance = kFarDistance;
  for (const ScheduleEntry& entry : schedules_) {
    if (entry.runwayHeader != runwayHeader || entry.type != type || entry.unit != vuNullId) continue;
    // The distance is compared first, so the search for an object at the spot is made only for a
    // nearer one; equal distances keep the entry found first.
    if (entry.distance < bestDistance && IsSpotClear(entry.point)) {
      bestDistance = entry.distance;
      best = &entry;
    }
  }
  if (best == nullptr) return 0;
  const int point = best->point;
  // For a unit that cannot be found the spot is returned but not booked, so a later call can
  // return it again.
  if (FindCampEntityById(unit) != nullptr) AssignScheduleEntry(point, unit, UnitDelay(unit), slot);
  return point;
}

int ObjectiveClass::AssignParkingGroup(int runwayHeader, int type, int count, int slot, VU_ID unit, bool findOnly) {
  float refX = 0.0f, refY = 0.0f;
  // The second point of the runway's list is the reference that decides between spots at equal
  // distance.
  GetPointPosition(this, GetPointHeaderFirstPoint(runwayHeader) + 1, &refX, &refY);
  // Slot 0 makes the choice for the whole group; the others find the spot that was booked for them
  // then, as slot i holds the group's spot i. With findOnly, slot 0 therefore gets 0.
  if (slot != 0) {
    for (const ScheduleEntry& entry : schedules_) {
      if (entry.unit == unit && entry.slot == slot) return entry.point;
    }
  }
  if (findOnly) return 0;
  const ScheduleEntry* best = nullptr;
  float bestNear = std::numeric_limits<float>::max();
  for (const ScheduleEntry& entry : schedules_) {
    if (entry.runwayHeader != runwayHeader || entry.type != type || entry.unit != vuNullId || entry.direction == -1) continue;
    float x = 0.0f, y = 0.0f;
    GetPointPosition(this, entry.point, &x, &y);
    const float near = (x - refX) * (x - refX) + (y - refY) * (y - refY);
    // Steps along the lists count first; the straight-line distance only breaks ties.
    const bool better = best == nullptr || entry.distance < best->distance || (entry.distance == best->distance && near < bestNear);
    if (better && IsSpotClear(entry.point)) {
      best = &entry;
      bestNear = near;
    }
  }
  if (best == nullptr) return 0;
  std::vector<int> group;
  GrowParkingGroup(group, *best, type, count);
  if (FindCampEntityById(unit) != nullptr) {
    for (size_t i = 0; i < group.size(); ++i) AssignScheduleEntry(group[i], unit, UnitDelay(unit), static_cast<int>(i));
  }
  return group.front();
}

int ObjectiveClass::GrowParkingGroup(std::vector<int>& group, const ScheduleEntry& best, int type, int count) {
  group.push_back(best.point);
  int last = best.point;
  // A run of spots close behind one another in the list.
  while (static_cast<int>(group.size()) < count) {
    const int next = FindNextPointOfType(last, type);
    // After spot 20, spot 24 still joins the run, while 25 ends it.
    if (next == 0 || next - last > kGroupReach || !IsParkingFree(next)) break;
    group.push_back(next);
    last = next;
  }
  // The rest one by one: the free spot of the same runway and distance nearest the last one.
  while (static_cast<int>(group.size()) < count) {
    float lastX = 0.0f, lastY = 0.0f;
    GetPointPosition(this, last, &lastX, &lastY);
    int nearest = 0;
    // The reach is measured from the last spot added, so a group can stretch beyond 100 units in
    // all.
    float nearestSquared = kGroupNearSquared;
    for (const ScheduleEntry& entry : schedules_) {
      if (entry.runwayHeader != best.runwayHeader || entry.distance != best.distance || entry.type != type) continue;
      // Spots of the group are booked only after it is complete, so IsParkingFree still reports
      // them as free and they must be left out here.
      if (std::find(group.begin(), group.end(), entry.point) != group.end() || !IsParkingFree(entry.point)) continue;
      float x = 0.0f, y = 0.0f;
      GetPointPosition(this, entry.point, &x, &y);
      const float squared = (x - lastX) * (x - lastX) + (y - lastY) * (y - lastY);
      if (squared <= nearestSquared) {
        nearestSquared = squared;
        nearest = entry.point;
      }
    }
    if (nearest == 0) break;
    group.push_back(nearest);
    last = nearest;
  }
  return static_cast<int>(group.size());
}
