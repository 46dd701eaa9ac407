#pragma once
// The walks the finders share: the campaign entities of a proximity grid near a cell, of a list,
// and the choice of the nearest among them. Private to the finders.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuRedBlackTree.h"
#include "vu/core/VuTreeIterator.h"

namespace find_scan {

// A radius of 0 means the AI inputs' ground search distance.
inline int SearchRadius(int radius) { return radius != 0 ? radius : gCampAIInputs.GroundSearchDistance; }

inline void CellOf(const CampBaseClass* entity, GridIndex* x, GridIndex* y) { entity->GetLocation(x, y); }

inline int64_t DistanceSquaredTo(const CampBaseClass* entity, GridIndex x, GridIndex y) {
  GridIndex ex = 0, ey = 0;
  entity->GetLocation(&ex, &ey);
  return GridDistanceSquared(x, y, ex, ey);
}

// The whole cells to the entity.
inline int RoundedDistanceTo(const CampBaseClass* entity, GridIndex x, GridIndex y) {
  return static_cast<int>(std::lround(std::sqrt(static_cast<float>(DistanceSquaredTo(entity, x, y)))));
}

// Each campaign entity the grid returns for the circle of the radius (cells) around the cell.
template <class Visit>
void ForEachNear(VuGridTree* grid, GridIndex x, GridIndex y, int radius, Visit visit) {
  if (grid == nullptr) return;
  VuGridIterator walk(grid, GridToFeet(x), GridToFeet(y), static_cast<float>(radius) * kGridCellFeet);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (CampBaseClass* camp = AsCampBase(entity); camp != nullptr) visit(camp);
  }
}

// The nearest by squared distance of what is offered; the first of equals.
class Nearest {
 public:
  explicit Nearest(int64_t boundSquared = INT64_MAX) : bestSquared_(boundSquared) {}
  void Offer(CampBaseClass* entity, int64_t squared) {
    if (squared < bestSquared_) {
      best_ = entity;
      bestSquared_ = squared;
    }
  }
  CampBaseClass* Best() const { return best_; }
  float Distance() const { return best_ != nullptr ? std::sqrt(static_cast<float>(bestSquared_)) : std::sqrt(FLT_MAX); }

 private:
  CampBaseClass* best_ = nullptr;
  int64_t bestSquared_;
};

// The in/out minimum distance: what lies at or within it is skipped.
class Minimum {
 public:
  explicit Minimum(const float* minDistance)
      : limit_(minDistance != nullptr && *minDistance >= 0.0f ? *minDistance * *minDistance + 0.1f : -1.0f) {}
  bool Beyond(int64_t squared) const { return limit_ < 0.0f || static_cast<float>(squared) > limit_; }

 private:
  float limit_;
};

}  // namespace find_scan
