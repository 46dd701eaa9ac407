/*
 * Steps through the lists of points around an objective, mostly by plain index arithmetic over the
 * class tables. A single step is decided in one place: nothing past a point with the end flag,
 * else the branch of the asked direction, else the neighbouring index. The next and previous steps
 * differ only in the flag and sign they pass, and the stop-point and type walks repeat them under
 * a cap. Header searches follow the next links instead, and the position and status queries
 * combine a point or header with its objective.
 */
#include "campaign/objectives/ObjectivePoints.h"

#include <algorithm>
#include <vector>

#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

bool IsStopPoint(int point) {
  const int type = GetPointType(point);
  return type == PointType::taxi || type == PointType::criticalTaxi;
}

uint8_t PointFlags(int point) {
  const PointData* data = GetPointData(point);
  return data != nullptr ? data->flags : 0;
}

int Branch(int point, int direction) {
  const PointData* data = GetPointData(point);
  if (data == nullptr) return 0;
  return direction == 1 ? data->branchForward : data->branchBack;
}

// A step checked against the table: an index beyond it ends the walk.
int Checked(int point) { return GetPointData(point) != nullptr ? point : 0; }

// The end flag is tested before the branch, so the last point of a list gives 0 here even when it
// has a branch; only StepClamped follows that one. The branch is picked by direction and not by
// along: a backward step with direction 1 takes branchForward. A branch outside the table ends the
// walk and does not fall back to the neighbour.
int Step(int point, int direction, uint8_t endFlag, int along) {
  if (GetPointData(point) == nullptr || (PointFlags(point) & endFlag) != 0) return 0;
  if (direction == 0) return Checked(point + along);
  if (direction != 1 && direction != -1) return 0;
  const int branch = Branch(point, direction);
  return Checked(branch != 0 ? branch : point + along);
}

int StepClamped(int point, int direction, uint8_t endFlag, int along) {
  if (GetPointData(point) == nullptr) return 0;
  if ((PointFlags(point) & endFlag) == 0) {
    const int next = Step(point, direction, endFlag, along);
    return next != 0 ? next : point;
  }
  // On an end point the branch is the only way on; a missing or invalid one leaves the caller
  // where it stands.
  if (direction == 1 || direction == -1) {
    const int branch = Checked(Branch(point, direction));
    if (branch != 0) return branch;
  }
  return point;
}

void LogStepCap(const char* walk, int start) {
  LogPrint(LogCat::campaign, LogLevel::warn, "Point data: the %s from point %d took more than %d steps: stopped\n",
           walk, start, kMaxPointSteps);
}

template <class Next>
int UntilStop(int point, const char* walk, Next next) {
  for (int steps = 0; steps < kMaxPointSteps; ++steps) {
    // The step comes before the test, so a walk that starts on a stop point reports the next one
    // and not its start.
    point = next(point);
    if (point == 0 || IsStopPoint(point)) return point;
  }
  LogStepCap(walk, point);
  return 0;
}

}  // namespace

const PointHeader* GetPointHeader(int header) {
  const std::vector<PointHeader>& headers = gClassTables.pointHeaders;
  return header > 0 && header < static_cast<int>(headers.size()) ? &headers[static_cast<size_t>(header)] : nullptr;
}

const PointData* GetPointData(int point) {
  const std::vector<PointData>& points = gClassTables.points;
  return point > 0 && point < static_cast<int>(points.size()) ? &points[static_cast<size_t>(point)] : nullptr;
}

int GetPointType(int point) {
  const PointData* data = GetPointData(point);
  return data != nullptr ? data->type : 0;
}

int GetPointHeaderFirstPoint(int header) {
  const PointHeader* h = GetPointHeader(header);
  return h != nullptr ? Checked(h->first) : 0;
}

int GetPointHeaderByte24(int header) {
  const PointHeader* h = GetPointHeader(header);
  return h != nullptr ? h->runwayNumber : 0;
}

bool PointHeaderHolds(int header, int point) {
  const PointHeader* h = GetPointHeader(header);
  return h != nullptr && point >= h->first && point <= h->first + h->lastOffset;
}

void ForEachPointHeader(int first, const std::function<void(int header)>& visit) {
  std::vector<bool> seen(gClassTables.pointHeaders.size(), false);
  int header = first;
  for (int steps = 0; GetPointHeader(header) != nullptr; ++steps) {
    // A header is marked before its visit, so a chain 3, 5, 3 visits 3 and 5 once and ends when 3
    // comes up again. The index fits into seen, which has the size of the table GetPointHeader has
    // just checked.
    if (seen[static_cast<size_t>(header)] || steps >= kMaxPointSteps) {
      LogPrint(LogCat::campaign, LogLevel::warn,
               "Point data: the header chain from header %d comes back to header %d: stopped\n", first, header);
      return;
    }
    seen[static_cast<size_t>(header)] = true;
    visit(header);
    header = GetPointHeader(header)->next;
  }
}

int FindPointHeaderOfPoint(int point, int header) {
  int found = 0;
  ForEachPointHeader(header, [&](int h) {
    if (found == 0 && PointHeaderHolds(h, point)) found = h;
  });
  return found;
}

int GetNextPoint(int point, int direction) { return Step(point, direction, PointData::kLast, 1); }
int GetPrevPoint(int point, int direction) { return Step(point, direction, PointData::kFirst, -1); }
int GetNextPointClamped(int point, int direction) { return StepClamped(point, direction, PointData::kLast, 1); }
int GetPrevPointClamped(int point, int direction) { return StepClamped(point, direction, PointData::kFirst, -1); }

int GetNextStopPoint(int point, int direction) {
  return UntilStop(point, "walk to the next stop point", [direction](int p) { return GetNextPoint(p, direction); });
}

int GetPrevStopPoint(int point, int direction) {
  return UntilStop(point, "walk to the previous stop point", [direction](int p) { return GetPrevPoint(p, direction); });
}

int GetPrevStopPointClamped(int point, int direction) {
  for (int steps = 0; steps < kMaxPointSteps; ++steps) {
    const int previous = GetPrevPointClamped(point, direction);
    // A clamped step answers a blocked move with the point itself, so an unmoved point means there
    // is nothing further back.
    if (previous == 0 || previous == point) return 0;
    point = previous;
    if (IsStopPoint(point)) return point;
  }
  LogStepCap("clamped walk to the previous stop point", point);
  return 0;
}

int CountStopPointsBefore(int point) {
  int count = 0;
  for (int steps = 0; steps < kMaxPointSteps; ++steps) {
    point = GetPrevStopPointClamped(point, 1);
    if (point == 0) return count;
    ++count;
  }
  LogStepCap("count of stop points", point);
  return count;
}

int GetNextType16Point(int point) {
  for (int steps = 0; steps < kMaxPointSteps; ++steps) {
    point = GetNextPoint(point, 0);
    if (point == 0 || GetPointType(point) == PointType::helicopterPark) return point;
  }
  return 0;
}

int FindNextPointOfType(int point, int type) {
  for (int steps = 0; steps < kMaxPointSteps; ++steps) {
    point = GetNextPoint(point, 0);
    if (point == 0 || GetPointType(point) == type) return point;
  }
  return 0;
}

int GetStopPointNumber(int point, int header, int direction) {
  int current = GetPointHeaderFirstPoint(header);
  for (int number = 0; current != 0 && number < kMaxPointSteps; ++number) {
    // In a list 10 to 14 without branches, whose stop points are 12 and 14, point 12 gives 1 and
    // point 14 gives 2. The list's first point gives 0, the same answer as a point the walk does
    // not meet.
    if (current == point) return number;
    current = GetNextStopPoint(current, direction);
  }
  return 0;
}

int CountPointsBetween(int a, int b) {
  int point = std::max(a, b);
  const int low = std::min(a, b);
  int count = 0;
  // From 12 down to 9 takes three steps. If the list begins at 11, the step off it to 0 is counted
  // too, which gives 2.
  while (point > low && point != 0 && count < kMaxPointSteps) {
    point = GetPrevPoint(point, 0);
    ++count;
  }
  return count;
}

void GetPointPositionDouble(CampBaseClass* objective, int point, double* x, double* y) {
  const PointData* data = GetPointData(point);
  if (objective == nullptr || !objective->IsObjective() || data == nullptr) return;
  *x = objective->XPos() + data->offsetNorth;
  *y = objective->YPos() + data->offsetEast;
}

void GetPointPosition(CampBaseClass* objective, int point, float* x, float* y) {
  double north = 0.0, east = 0.0;
  // The checks are repeated here so that a failed look-up leaves the caller's values alone;
  // without them the zeros above would be written out.
  if (objective == nullptr || !objective->IsObjective() || GetPointData(point) == nullptr) return;
  GetPointPositionDouble(objective, point, &north, &east);
  *x = static_cast<float>(north);
  *y = static_cast<float>(east);
}

int GetRunwayStatus(CampBaseClass* objective, int header) {
  auto* target = AsObjective(objective);
  const PointHeader* h = GetPointHeader(header);
  if (target == nullptr || h == nullptr) return 0;
  int worst = 0;
  for (uint8_t feature : h->features) {
    if (feature == PointHeader::kNoFeature) continue;
    worst = std::max(worst, target->GetFeatureStatus(feature));
    if (worst == FeatureStatus::destroyed) break;
  }
  return worst;
}
