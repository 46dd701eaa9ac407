/*
 * Turns damage to a runway feature into a line between two map points and hands that line to
 * PlaceRunwayCraters. The feature is looked up in the runway point lists of the objective's class
 * data, and the ends are the first two points of the list found.
 */
#include "campaign/objectives/RunwayCraters.h"

#include <algorithm>

#include "campaign/map/Persistents.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// The runway list of the objective that names the feature among its feature slots; 0 for none.
int RunwayListOf(const ObjectiveClass* objective, int feature) {
  const ObjectiveClassData* data = objective->GetObjectiveClassData();
  if (data == nullptr) return 0;
  int found = 0;
  ForEachPointHeader(data->FirstPointHeader, [&](int header) {
    const PointHeader* list = GetPointHeader(header);
    // Once a list is found the remaining headers are passed over, so the first runway list that
    // names the feature wins.
    if (found != 0 || list == nullptr || list->type != PointType::runway) return;
    if (std::find(std::begin(list->features), std::end(list->features), feature) != std::end(list->features)) {
      found = header;
    }
  });
  return found;
}

}  // namespace

void AddRunwayCraters(CampBaseClass* objective, int feature, int count) {
  auto* target = dynamic_cast<ObjectiveClass*>(objective);
  if (target == nullptr || count <= 0 || feature < 0 || feature >= PointHeader::kNoFeature) return;
  const int header = RunwayListOf(target, feature);
  const int first = GetPointHeaderFirstPoint(header);
  const int second = GetNextPoint(first, 0);
  // A runway needs two distinct ends: a list with fewer than two points gets no craters.
  if (first == 0 || second == 0) return;
  float p0x = 0, p0y = 0, p1x = 0, p1y = 0;
  GetPointPosition(target, first, &p0x, &p0y);
  GetPointPosition(target, second, &p1x, &p1y);
  PlaceRunwayCraters(target->Id(), feature, count, p0x, p0y, p1x, p1y);
}
