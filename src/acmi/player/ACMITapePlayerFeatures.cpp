// ACMITapePlayer: the recorded ground features, their drawables (bridge spans and feature groups
// in their lead's container, end pieces beside destroyed neighbours) and their damage as now
// crosses the feature events.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "acmi/player/ACMITapePlayer.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// kFlatMembers is the two container bits together (0x100 | 0x200), and it is tested with != 0, so
// either bit alone is enough.
constexpr uint32_t kGroupContainer = 0x100, kBridgeContainer = 0x200, kFlatMembers = 0x300, kSecondModel = 0x8000;
constexpr int kDestroyed = 3, kDamaged = 2;
// These share one number range with the feature statuses, because FeatureVisualId hands either
// kind to VisualIdFor through the same argument.
constexpr int kPreviousEnd = 4, kNextEnd = 5, kBothEnds = 6;
// A tangent, not an angle: its arctangent, about 4.1 degrees, is what a bridge segment is given.
constexpr float kBridgeSlope = 0.0714285746f;

Tpoint PositionOf(const SimFeatureClass& object) {
  return {static_cast<float>(object.XPos()), static_cast<float>(object.YPos()), static_cast<float>(object.ZPos())};
}

}  // namespace

// Works in two passes. The first makes every simulation object, the second the drawables, because
// choosing a model reads the lead, slot and status of the other features in the group.
void ACMITapePlayer::BuildFeatures() {
  const int32_t count = std::max(0, Header().featureCount);
  features_.clear();
  features_.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    ACMIFeatureData& f = features_[static_cast<size_t>(i)];
    TapeFeatureRecord record;
    records_.Feature(i, &record);
    TapeChainRecord first;
    // When the first position cannot be read, first holds nothing usable, so every use of it below
    // depends on placed and the object keeps the default start data.
    const bool placed = records_.Position(record.firstPosition, &first);
    f.object = std::make_unique<SimFeatureClass>(static_cast<uint16_t>(record.type));
    f.flags = record.flags;
    // A lead outside the table becomes -1, so the rest of the code may use any lead >= 0 as an
    // index without checking. With 10 features, a recorded lead of 10 is dropped.
    f.lead = record.lead >= 0 && record.lead < count ? record.lead : -1;
    f.slot = record.slot;
    SimInitData data;
    data.featureValue = record.neighbourFlags;
    data.slot = record.slot;
    if (placed) {
      // The chain record keeps coordinates as raw float bits, so they are reinterpreted here; a
      // numeric conversion would give a wrong place.
      data.x = std::bit_cast<float>(first.a);
      data.y = std::bit_cast<float>(first.b);
      data.z = std::bit_cast<float>(first.c);
      data.heading = first.yaw;
    }
    f.object->Init(&data);
    f.object->SetDelta(0.0f, 0.0f, 0.0f);
    f.object->SetRotationRates(0.0f, 0.0f, 0.0f);
    if (placed) f.object->SetYPR(first.yaw, first.pitch, first.roll);
    if (const FeatureClassData* classData = f.object->ClassData()) f.featureFlags = classData->Flags;
    CalcTransformMatrix(f.object.get());
  }
  for (int32_t i = 0; i < count; ++i) BuildFeatureDrawable(i);
}

// Looks through all features for the one with the same lead at the given distance in slots; the
// first match wins. It returns -1 for no neighbour, which never equals kDestroyed, so callers need
// no separate test. The feature index must be valid.
int ACMITapePlayer::NeighbourStatus(int feature, int slotOffset) const {
  const ACMIFeatureData& f = features_[static_cast<size_t>(feature)];
  // A feature without a lead belongs to no group and has no neighbours.
  if (f.lead < 0) return -1;
  for (const ACMIFeatureData& other : features_) {
    // The slots are the tape's: its first or last slot of the int range has no neighbour beyond.
    if (other.lead == f.lead && int64_t{other.slot} == int64_t{f.slot} + slotOffset) {
      return other.object->FeatureStatus();
    }
  }
  return -1;
}

// Starts from the feature's own status and replaces it with an end-piece position when a flagged
// side borders a destroyed neighbour. With both sides flagged, slot 3 destroyed and slot 5 intact,
// the feature in slot 4 gets 4; with both destroyed it gets 6.
int ACMITapePlayer::FeatureVisualId(int feature) const {
  const ACMIFeatureData& f = features_[static_cast<size_t>(feature)];
  const ClassTableEntry* entry = GetClassEntry(f.object->Type());
  const int status = f.object->FeatureStatus();
  const uint32_t neighbours = f.object->NeighbourFlags();
  int position = status;
  // A destroyed feature keeps its own destroyed model whatever stands beside it. For other
  // statuses, damaged included, an end piece takes precedence over the status.
  if (status != kDestroyed && (neighbours & (SimFeatureClass::kRefreshPrevious | SimFeatureClass::kRefreshNext)) != 0) {
    const bool previousGone = (neighbours & SimFeatureClass::kRefreshPrevious) != 0 &&
                              NeighbourStatus(feature, -1) == kDestroyed;
    const bool nextGone = (neighbours & SimFeatureClass::kRefreshNext) != 0 && NeighbourStatus(feature, +1) == kDestroyed;
    if (previousGone) {
      position = nextGone ? kBothEnds : kPreviousEnd;
    } else if (nextGone) {
      position = kNextEnd;
    }
  }
  return simdrawables::VisualIdFor(entry, position);
}

// Made on first use and owned by the lead's entry, so every member of a group gets the same
// container. A feature without a lead counts as its own lead. The result is null when the lead has
// neither container flag, and the feature is then drawn alone.
DrawableObject* ACMITapePlayer::FeatureContainer(int feature) {
  const int leadIndex = features_[static_cast<size_t>(feature)].lead >= 0 ? features_[static_cast<size_t>(feature)].lead
                                                                           : feature;
  ACMIFeatureData& lead = features_[static_cast<size_t>(leadIndex)];
  if (!lead.container) {
    // The bridge bit is tested first, so a lead with both bits set gets a bridge.
    if ((lead.featureFlags & kBridgeContainer) != 0) {
      lead.container = std::make_unique<DrawableBridge>(1.0f);
    } else if ((lead.featureFlags & kGroupContainer) != 0) {
      lead.container = std::make_unique<DrawableFeatureGroup>(1.0f);
    }
    Show(lead.container.get());
  }
  return lead.container.get();
}

void ACMITapePlayer::BuildFeatureDrawable(int feature) {
  if (feature < 0 || feature >= FeatureCount()) return;
  ACMIFeatureData& f = features_[static_cast<size_t>(feature)];
  SimFeatureClass& object = *f.object;
  const int id = FeatureVisualId(feature);
  // The visual id decides whether anything is rebuilt. Callers can therefore ask for a rebuild
  // freely, as ApplyFeatureStatus does for the neighbours, and an unchanged model stays in place.
  if (const auto* current = dynamic_cast<const DrawableBSP*>(f.drawable.get()); current != nullptr && current->GetID() == id) {
    return;
  }
  // The old drawable stays alive until the function returns: the object must first be pointed at
  // its replacement, and the old one must still exist when it is taken out of its list.
  std::unique_ptr<DrawableObject> old = std::move(f.drawable);
  DrawableObject* container = FeatureContainer(feature);
  const Tpoint at = PositionOf(object);
  if (auto* bridge = dynamic_cast<DrawableBridge*>(container)) {
    if (id > 0) {
      // The second model is the visual id after the first, and -1 means none: id 200 gives 201
      // while the feature stands and -1 once it is destroyed.
      const int second = (f.featureFlags & kSecondModel) != 0 && object.FeatureStatus() != kDestroyed ? id + 1 : -1;
      auto* segment = new DrawableBridgeSegment(id, second, at, object.Yaw(), DrawableBridgeSegment::kDeckHeight,
                                                std::atan(kBridgeSlope), 1.0f);
      // f.drawable owns the segment; the bridge is handed the bare pointer.
      f.drawable.reset(segment);
      bridge->AddSegment(segment);
    }
  } else if (auto* group = dynamic_cast<DrawableFeatureGroup*>(container)) {
    auto* member = new DrawableFeature(id, at, object.Yaw(), 1.0f);
    f.drawable.reset(member);
    if ((f.featureFlags & kFlatMembers) != 0) {
      group->InsertFlatObject(member);
    } else {
      group->InsertObject(member);
    }
  } else if (id >= 0) {
    f.drawable = std::make_unique<DrawableFeature>(id, at, object.Yaw(), 1.0f);
    Show(f.drawable.get());
  }
  // The cast gives null when no drawable was made, which also clears the pointer to the old one
  // before that is destroyed.
  object.SetDrawable(dynamic_cast<SimDrawable*>(f.drawable.get()));
  if (old && old->ParentList() != nullptr) old->ParentList()->RemoveObject(old.get());
}

// Serves both directions of play: AdvanceFeatureEvents passes an event's new status going forward
// and its previous status going back.
void ACMITapePlayer::ApplyFeatureStatus(int feature, int status) {
  if (feature < 0 || feature >= FeatureCount()) return;
  ACMIFeatureData& f = features_[static_cast<size_t>(feature)];
  // The status fills the low three bits and the other bits are kept: 0x4A with status 3 becomes
  // 0x4B. This must come before the rebuild, which picks the model from the status.
  f.object->SetStatus((f.object->Status() & ~7) | (status & 7));
  BuildFeatureDrawable(feature);
  // A model kept across the change (the same visual id) must not keep the damaged textures when
  // play goes back before the damage.
  if (auto* model = dynamic_cast<DrawableBSP*>(f.drawable.get()); model != nullptr && model->TextureSetCount() > 1) {
    model->SetTextureSet((status & 7) == kDamaged ? 1 : 0);
  }
  // The neighbours' end pieces follow this feature's state.
  if (f.lead < 0) return;
  // Only the slots directly beside this one can change their end piece. The neighbours are rebuilt
  // without a status change of their own, so the update does not spread further along the group.
  for (int i = 0; i < FeatureCount(); ++i) {
    const ACMIFeatureData& other = features_[static_cast<size_t>(i)];
    if (i != feature && other.lead == f.lead && std::abs(other.slot - f.slot) == 1) BuildFeatureDrawable(i);
  }
}

// featureCursor_ is the index of the last event applied, -1 when none is. With events at 10, 20
// and 30 and the cursor at 1, moving now from 25 to 5 undoes events 1 and 0 and leaves -1.
void ACMITapePlayer::AdvanceFeatureEvents() {
  TapeFeatureEvent event;
  // Undoing runs from the newest event to the oldest, so a feature hit twice ends with the status
  // it had before its first hit.
  while (featureCursor_ >= 0 && records_.FeatureEvent(featureCursor_, &event) && now_ < event.time) {
    ApplyFeatureStatus(event.feature, event.previous);
    --featureCursor_;
  }
  // An event at exactly now counts as applied; the strict comparison in the loop above keeps the
  // two loops from disagreeing about it.
  while (records_.FeatureEvent(featureCursor_ + 1, &event) && now_ >= event.time) {
    ++featureCursor_;
    ApplyFeatureStatus(event.feature, event.status);
  }
}
