#include "sim/ai/atc/AirbaseProximity.h"

#include <cmath>

#include "campaign/entities/CampBase.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

constexpr float kDefaultRadius = 40.0f;
constexpr float kMargin = 40.0f;
constexpr float kStandingMargin = 5.0f;
constexpr float kBareReach = 80.0f;
constexpr float kStandingSpeed = 5.0f;
constexpr float kFasterIgnored = 20.0f;
constexpr float kAtOnce = 100.0f;

float RadiusOf(const SimBaseClass* object) {
  return object->Drawable() != nullptr ? object->Drawable()->Radius() : kDefaultRadius;
}

// Within an object's reach: its radius + 40 ft, or 80 ft without a drawable.
float GroundReach(const SimBaseClass* object) {
  return object->Drawable() != nullptr ? object->Drawable()->Radius() + kMargin : kBareReach;
}

float Distance2D(const SimBaseClass* object, float x, float y) {
  return static_cast<float>(std::hypot(object->XPos() - x, object->YPos() - y));
}

// Visits the sim's objects until the visitor returns true; that object is the result. The family
// tag tells a sim object without a type search per object.
template <class Visit>
SimBaseClass* FirstSimObject(Visit visit) {
  if (SimDriver.SimDobj == nullptr) return nullptr;
  VuHashIterator objects(SimDriver.SimDobj);
  for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
    SimBaseClass* object = AsSimBase(entity);
    if (object != nullptr && visit(object)) return object;
  }
  return nullptr;
}

}  // namespace

SimBaseClass* FindObjectNear(const SimBaseClass* searcher, float x, float y) {
  const float own = searcher != nullptr ? RadiusOf(searcher) : kDefaultRadius;
  return FirstSimObject([&](const SimBaseClass* object) {
    return object != searcher && Distance2D(object, x, y) < own + RadiusOf(object);
  });
}

SimBaseClass* FindGroundObjectNear(const CampBaseClass* objective, float x, float y) {
  if (SimBaseClass* found = FirstSimObject([&](const SimBaseClass* object) {
        return object->OnGround() && Distance2D(object, x, y) < GroundReach(object);
      })) {
    return found;
  }
  VuLinkedList* features = objective != nullptr ? objective->GetComponentList() : nullptr;
  if (features == nullptr) return nullptr;
  VuListIterator walk(features);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* feature = dynamic_cast<SimBaseClass*>(entity);
    if (feature != nullptr && Distance2D(feature, x, y) < kBareReach) return feature;
  }
  return nullptr;
}

namespace {

// The reach of a candidate: both radii and a margin of 40 ft, only 5 ft for a standing searcher
// that is not moving off; 80 ft plus the searcher's radius for a candidate without a drawable.
// The candidates come from `each`, which hands every one to its visitor until that returns true.
template <class Each>
SimBaseClass* NearestGroundObject(const SimBaseClass* searcher, float x, float y, bool moving, Each each) {
  const float own = searcher != nullptr ? RadiusOf(searcher) : kDefaultRadius;
  const float ownSpeed = searcher != nullptr ? searcher->GetSpeed() : 0.0f;
  const bool standing = !moving && (searcher == nullptr || ownSpeed <= kStandingSpeed);
  const float margin = standing ? kStandingMargin : kMargin;
  SimBaseClass* best = nullptr;
  float bestDistance = 0.0f;
  SimBaseClass* atOnce = nullptr;
  each([&](const GroundObjectSnapshot::Seen& c) {
    if (c.object == searcher || !c.onGround) return false;
    if (searcher != nullptr && c.speed >= ownSpeed + kFasterIgnored) return false;
    const float reach = c.radius >= 0.0f ? own + c.radius + margin : kBareReach + own;
    // The square first: most of the list stands far away, and only a candidate needs its root.
    const double dx = c.x - x, dy = c.y - y;
    const double d2 = dx * dx + dy * dy;
    if (d2 >= static_cast<double>(reach) * reach) return false;
    const auto d = static_cast<float>(std::sqrt(d2));
    if (d >= reach) return false;
    if (best != nullptr && d < bestDistance && d < kAtOnce) {
      atOnce = c.object;
      return true;
    }
    if (best == nullptr || d < bestDistance) {
      best = c.object;
      bestDistance = d;
    }
    return false;
  });
  return atOnce != nullptr ? atOnce : best;
}

GroundObjectSnapshot::Seen SeenOf(SimBaseClass* object) {
  GroundObjectSnapshot::Seen seen;
  seen.object = object;
  seen.x = object->XPos();
  seen.y = object->YPos();
  seen.radius = object->Drawable() != nullptr ? object->Drawable()->Radius() : -1.0f;
  seen.speed = object->GetSpeed();
  seen.onGround = object->OnGround();
  return seen;
}

}  // namespace

SimBaseClass* FindNearestGroundObject(const SimBaseClass* searcher, float x, float y, bool moving) {
  return NearestGroundObject(searcher, x, y, moving, [](auto visit) {
    FirstSimObject([&](SimBaseClass* object) { return visit(SeenOf(object)); });
  });
}

GroundObjectSnapshot::GroundObjectSnapshot() {
  if (SimDriver.SimDobj == nullptr) return;
  FirstSimObject([&](SimBaseClass* object) {
    held_.emplace_back(object);
    seen_.push_back(SeenOf(object));
    return false;
  });
}

SimBaseClass* GroundObjectSnapshot::Nearest(const SimBaseClass* searcher, float x, float y, bool moving) const {
  return NearestGroundObject(searcher, x, y, moving, [this](auto visit) {
    for (const Seen& seen : seen_) {
      if (visit(seen)) return;
    }
  });
}

SimBaseClass* FindAirborneObjectNear(float x, float y, float z) {
  return FirstSimObject([&](const SimBaseClass* object) {
    if (object->OnGround()) return false;
    const double d = std::sqrt(std::pow(object->XPos() - x, 2) + std::pow(object->YPos() - y, 2) + std::pow(object->ZPos() - z, 2));
    return d < GroundReach(object);
  });
}
