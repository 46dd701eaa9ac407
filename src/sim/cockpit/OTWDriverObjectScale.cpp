// The magnification of every drawn object (the scale keys): the drawables of the sim's objects and
// features rescaled together, their radii with them. The object detail's share: which features are
// drawn.
#include <algorithm>

#include "app/Rules.h"
#include "graphics/otw/DrawableObject.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/connection/UIComms.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// Repeated presses would otherwise drive the scale to zero, which the next rescaling divides by.
constexpr float kSmallestScale = 1.0f / 16.0f;

bool OnlineGame() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

void Rescale(VuFilteredHashTable* list, float scale) {
  if (list == nullptr) return;
  VuHashIterator objects(list);
  for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
    const auto* object = dynamic_cast<const SimBaseClass*>(entity);
    auto* drawable = object != nullptr ? dynamic_cast<DrawableObject*>(object->Drawable()) : nullptr;
    if (drawable != nullptr) drawable->SetScale(scale);  // radius x new / old with it
  }
}

}  // namespace

void OTWDriverClass::ScaleDown() {
  if (OnlineGame()) return;
  const float smaller = objectScale * 0.8f;
  objectScale = smaller >= kSmallestScale ? smaller : std::min(objectScale, kSmallestScale);
  ApplyObjectScale();
}

void OTWDriverClass::ScaleUp() {
  const float largest = gCurrentRules.MaxObjectScale;
  if (OnlineGame() || objectScale == largest) return;
  objectScale = std::min(objectScale * 1.25f, largest);
  ApplyObjectScale();
}

void OTWDriverClass::ApplyObjectScale() {
  Rescale(SimDriver.SimDobj, objectScale);
  Rescale(SimDriver.SimDfeature, objectScale);
}

void OTWDriverClass::ShowFeaturesForDetail(int from, int to) {
  if (from == to || SimDriver.SimDfeature == nullptr) return;
  VuHashIterator features(SimDriver.SimDfeature);
  for (VuEntity* entity = features.GetFirst(); entity != nullptr; entity = features.GetNext()) {
    const auto* feature = dynamic_cast<const SimFeatureClass*>(entity);
    auto* drawable = feature != nullptr ? dynamic_cast<DrawableObject*>(feature->Drawable()) : nullptr;
    // A bridge's or group's features stay in their container whatever the detail.
    if (drawable == nullptr || simdrawables::HeldByContainer(feature)) continue;
    const int threshold = feature->DetailThreshold();
    if (from >= threshold && threshold > to) {
      RemoveObject(drawable, 0);
    } else if (from < threshold && threshold <= to) {
      InsertObject(drawable);
    }
  }
}
