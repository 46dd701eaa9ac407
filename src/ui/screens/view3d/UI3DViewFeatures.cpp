// The 3D view's objective features (with their chain models, bridges and feature groups) and unit
// vehicles.
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/objectives/Objective.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableInfantry.h"
#include "sim/cockpit/CameraMath.h"
#include "ui/screens/view3d/UI3DView.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// A status value that also serves as a slot number: the picture for this status sits in
// visType[3]. Slots 4 to 6 hold the chain variants that AddFeature picks by hand.
constexpr int kDestroyed = 3;
// Tested against the flags of the feature's own entry, while the two bits below are tested against
// the class flags of its neighbours. The values match, but they are read from different words.
constexpr int kChainFlags = 0x4 | 0x8;
constexpr uint16_t kJoinsNext = 0x4, kJoinsPrevious = 0x8;
constexpr uint16_t kFeatureGroup = 0x100, kBridge = 0x200, kFogMark = 0x20, kTwoPartSegment = 0x8000;
constexpr float kFeatureRadiansPerDegree = 0.017453296f;
constexpr float kDeckHeight = 10.0f, kSegmentScale = 1.0f;
constexpr int kAirDomain = 2;
constexpr float kAirborneZ = -10.0f;

// The cast to a signed 16-bit value makes a stored 0xFFFF read as -1, which AddFeature takes to
// mean that there is no model.
int VisualOf(const ClassTableEntry& entry, int slot) { return static_cast<int16_t>(entry.visType[slot]); }

uint16_t FeatureFlagsOf(const ObjectiveClass& objective, int i) {
  // A neighbour beyond either end of the objective has no flags, so the first and last features
  // join nothing on their outer side.
  if (i < 0 || i >= objective.GetFeatureCount()) return 0;
  const int index = objective.GetFeatureClassIndex(i);
  if (index <= 0 || static_cast<size_t>(index) >= gClassTables.entries.size()) return 0;
  // The kind must be checked before the cast below, because the class data pointer is only a
  // FeatureClassData for entries of this kind.
  if (gClassTables.entries[static_cast<size_t>(index)].dataType != ClassDataKind::feature) return 0;
  const auto* data = static_cast<const FeatureClassData*>(GetClassDataPtr(index));
  return data != nullptr ? data->Flags : 0;
}

}  // namespace

// Gathers what the chain choice needs to know about a feature and its two neighbours, so that the
// AddFeature overload that does the work needs no objective. For feature 0 the previous status is
// 0, which never counts as destroyed.
FeatureChainSite FeatureSiteOf(const ObjectiveClass& objective, int i) {
  FeatureChainSite site;
  site.status = objective.GetFeatureStatus(i);
  site.previousStatus = i > 0 ? objective.GetFeatureStatus(i - 1) : 0;
  site.nextStatus = objective.GetFeatureStatus(i + 1);
  site.previousFlags = FeatureFlagsOf(objective, i - 1);
  site.nextFlags = FeatureFlagsOf(objective, i + 1);
  return site;
}

// Looks up the placement entry and hands over to the overload below. An entry index outside the
// table gives no flags and heading 0, so the feature is still added, but without any chain
// variant.
UI3DViewItem* UI3DView::AddFeature(uint32_t id, const ObjectiveClass& objective, int featureIndex, int entryIndex,
                                   const ClassTableEntry& classEntry, const FeatureClassData& data,
                                   const Tpoint& position, UI3DViewItem* container, UI3DViewItem** parent) {
  const std::vector<FeatureEntry>& entries = gClassTables.featureEntries;
  const bool known = entryIndex >= 0 && static_cast<size_t>(entryIndex) < entries.size();
  const int entryFlags = known ? entries[static_cast<size_t>(entryIndex)].Flags : 0;
  const float heading = known ? entries[static_cast<size_t>(entryIndex)].Heading : 0.0f;
  return AddFeature(id, FeatureSiteOf(objective, featureIndex), entryFlags, heading, classEntry, data.Flags, position,
                    container, parent);
}

// Picks the model for the feature's state, opens a bridge or group container if one is called for,
// then adds the feature to the container or on its own. Returns null when the feature has no model
// or the model cannot be held.
UI3DViewItem* UI3DView::AddFeature(uint32_t id, const FeatureChainSite& site, int entryFlags, float entryHeading,
                                   const ClassTableEntry& classEntry, uint16_t flags, const Tpoint& position,
                                   UI3DViewItem* container, UI3DViewItem** parent) {
  // Set before any early return, so the caller gets its own container back even when the feature
  // is refused. It is overwritten below if a new container is opened, which lets the caller pass
  // that one on with the next features.
  if (parent != nullptr) *parent = container;
  const int status = site.status & 3;
  int model = VisualOf(classEntry, status);
  if (model < 0) return nullptr;
  // A destroyed feature keeps its slot 3 model. Only a standing one changes shape to match a
  // destroyed neighbour.
  if (status != kDestroyed && (entryFlags & kChainFlags) != 0) {
    const uint16_t prev = site.previousFlags, next = site.nextFlags;
    // With the previous feature destroyed and flagged 0x4, slot 4 is used, or slot 6 if the next
    // one is also destroyed and flagged 0x8. With only the next one destroyed, slot 5 is used.
    if ((prev & kJoinsNext) != 0 && site.previousStatus == kDestroyed) {
      const bool nextJoins = (next & kJoinsPrevious) != 0;
      model = VisualOf(classEntry, nextJoins && site.nextStatus == kDestroyed ? 6 : 4);
    } else if ((next & kJoinsPrevious) != 0 && site.nextStatus == kDestroyed) {
      model = VisualOf(classEntry, 5);
    }
  }
  const float heading = entryHeading * kFeatureRadiansPerDegree;

  // Only a feature that arrives without a container can open one. When both flags are set, the
  // bridge wins.
  if (container == nullptr && (flags & (kBridge | kFeatureGroup)) != 0) {
    // The feature itself is appended under the plain ID, so the extra bit keeps the two items
    // apart.
    const uint32_t containerId = id | UI3DViewItem::kContainerBit;
    if ((flags & kBridge) != 0) {
      container = Append(containerId, UI3DViewItem::kBridge, new DrawableBridge(1.0f), nullptr);
    } else {
      container = Append(containerId, UI3DViewItem::kFeatureGroup, new DrawableFeatureGroup(1.0f), nullptr);
    }
    if (parent != nullptr) *parent = container;
  }

  UI3DViewItem* item = nullptr;
  if (container != nullptr && container->Kind == UI3DViewItem::kBridge) {
    if (model == 0 || !Hold(model)) return nullptr;
    // The second part is the visual that follows the chosen model, so model 40 pairs with 41. A
    // destroyed segment has one part, marked by -1.
    const int second = (flags & kTwoPartSegment) != 0 && status != kDestroyed ? model + 1 : -1;
    if (second > 0 && !Hold(second)) return nullptr;
    auto* segment = new DrawableBridgeSegment(model, second, position, heading, kDeckHeight,
                                              std::atan(1.0f / 14.0f), kSegmentScale);
    static_cast<DrawableBridge*>(container->object)->AddSegment(segment);
    item = Append(id, UI3DViewItem::kMember, segment, container);
  } else if (container != nullptr) {
    if (!Hold(model)) return nullptr;
    auto* feature = new DrawableFeature(model, position, heading, 1.0f);
    // Every container that is not a bridge is treated as a feature group here, so callers must
    // pass no other kind.
    auto* group = static_cast<DrawableFeatureGroup*>(container->object);
    if ((flags & (kFeatureGroup | kBridge)) != 0) {
      group->InsertFlatObject(feature);
    } else {
      group->InsertObject(feature);
    }
    item = Append(id, UI3DViewItem::kMember, feature, container);
  } else {
    if (!Hold(model)) return nullptr;
    item = Append(id, UI3DViewItem::kFeature, new DrawableFeature(model, position, heading, 1.0f), nullptr);
  }
  // Both the global fog state and the feature's class must carry the bit.
  if ((g_nFogRenderState & kFogMark) != 0 && (flags & kFogMark) != 0) item->object->extraDraw = true;
  return item;
}

UI3DViewItem* UI3DView::AddVehicle(uint32_t id, int visualId, const Tpoint& position, float heading, int domain,
                                   int flag1, int flag2) {
  if (!Hold(visualId)) return nullptr;
  DrawableObject* drawable = nullptr;
  // Height is negative z, so this holds for an air unit above 10 feet: z = -500 qualifies, z = -10
  // does not. An air unit lower than that is built by the branches below, like a ground unit.
  if (domain == kAirDomain && position.z < kAirborneZ) {
    float at[3], rotation[3][3];
    MakeCameraTransform(position.x, position.y, position.z, 0.0f, 0.0f, heading, at, rotation);
    auto* model = new DrawableBSP(visualId, position, rotation, 1.0f);
    model->SetSwitchMask(5, 1);
    if (visualId == MapVisId(1052)) model->SetSwitchMask(10, 1);
    drawable = model;
  } else if (flag1 != 0 && flag2 != 0) {
    drawable = new DrawableInfantry(visualId, position, heading, 1, 1.0f);
  } else {
    drawable = new DrawableGroundVehicle(visualId, position, heading, 1.0f);
  }
  return Append(id, UI3DViewItem::kModelWithHeading, drawable, nullptr);
}
