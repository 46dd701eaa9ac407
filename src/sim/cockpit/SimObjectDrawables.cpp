// The drawable of each kind of sim object: ground vehicles and infantry ground-following models,
// features fixed models chosen after their neighbours, everything else a model with a ground
// shadow. The display owns what it builds; an object only points at it.
#include "sim/cockpit/SimObjectDrawables.h"

#include "app/PlayerOptions.h"
#include "campaign/CampaignSimServices.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableInfantry.h"
#include "graphics/drawables/DrawableShadowed.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kLand = 3, kSea = 4;
constexpr int kFeatureClass = 2, kNoDrawableClass = 5, kVehicleClass = 7;
constexpr uint32_t kLabelRed = 0xff0000ff;

Tpoint PositionOf(const SimBaseClass* object) {
  return {static_cast<float>(object->XPos()), static_cast<float>(object->YPos()), static_cast<float>(object->ZPos())};
}

void Transposed(const SimBaseClass* object, float out[3][3]) {
  const float* m = object->Dmx();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) out[row][column] = m[column * 3 + row];
  }
}

// The damage state of the feature whose index is `offset` from this one's in the same campaign
// entity; a feature the entity does not hold counts as none.
int NeighbourState(const SimFeatureClass* feature, int offset) {
  VortanEntity* owner = feature->GetCampaignObject();
  if (owner == nullptr) return simdrawables::kNoNeighbour;
  const int wanted = feature->FeatureIndex() + offset, count = CampBaseCountComponents(owner);
  for (int i = 0; i < count; ++i) {
    const auto* other = dynamic_cast<const SimFeatureClass*>(CampBaseGetComponentByIndex(owner, i));
    if (other != nullptr && other->FeatureIndex() == wanted) return other->FeatureStatus();
  }
  return simdrawables::kNoNeighbour;
}

// An old drawable leaves the display lists and is deleted.
void Retire(DrawableObject* old) {
  if (old != nullptr) OTWDriver.RemoveObject(old, 1);
}

DrawableObject* DrawableOf(const SimBaseClass* object) { return dynamic_cast<DrawableObject*>(object->Drawable()); }

template <class Made>
void Give(SimBaseClass* object, Made* made) {
  object->SetDrawable(made);
  OTWDriver.InsertObject(made);
}

void CreateFeatureDrawable(SimFeatureClass* feature, int id) {
  id = simdrawables::FeatureNeighbourVisualId(id, feature->FeatureStatus(), feature->NeighbourFlags(),
                                              NeighbourState(feature, -1), NeighbourState(feature, +1));
  DrawableObject* old = DrawableOf(feature);
  if (old != nullptr) {
    const auto* model = dynamic_cast<const DrawableBSP*>(old);
    if (model != nullptr && model->GetID() == id) return;
    feature->SetDrawable(nullptr);
  }
  if (id >= 0) {
    auto* made = new DrawableFeature(id, PositionOf(feature), feature->Yaw(), 1.0f);
    feature->SetDrawable(made);
    if (gPlayerOptions.ObjectDetail >= feature->DetailThreshold()) OTWDriver.InsertObject(made);
  }
  Retire(old);
}

void CreateGroundDrawable(SimBaseClass* object, const ClassTableEntry& entry, int id, float scale) {
  DrawableObject* old = DrawableOf(object);
  object->SetDrawable(nullptr);
  const bool infantry = entry.Key(VU_TYPE) == 1 && entry.Key(VU_STYPE) == 1;
  if (infantry) {
    Give(object, new DrawableInfantry(id, PositionOf(object), object->Yaw(), 1, scale));
  } else {
    Give(object, new DrawableGroundVehicle(id, PositionOf(object), object->Yaw(), scale));
  }
  Retire(old);
}

void CreateShadowedDrawable(SimBaseClass* object, const ClassTableEntry& entry, int id, float scale) {
  DrawableObject* old = DrawableOf(object);
  object->SetDrawable(nullptr);
  float rotation[3][3];
  Transposed(object, rotation);
  Give(object, new DrawableShadowed(id, PositionOf(object), rotation, scale, static_cast<int16_t>(entry.visType[1])));
  Retire(old);
}

}  // namespace

namespace simdrawables {

int VisualIdFor(const ClassTableEntry* entry, int32_t state) {
  if (entry == nullptr) return -1;
  return static_cast<int16_t>(entry->visType[state & 7]);  // the low 3 bits index the eight ids
}

int FeatureNeighbourVisualId(int id, int ownState, uint32_t neighbourFlags, int previousState, int nextState) {
  if ((ownState & 7) == kDestroyed) return id;
  const bool previous = (neighbourFlags & SimFeatureClass::kRefreshPrevious) != 0 && previousState == kDestroyed;
  const bool next = (neighbourFlags & SimFeatureClass::kRefreshNext) != 0 && nextState == kDestroyed;
  if (previous) return next ? 6 : 4;
  return next ? 5 : id;
}

const char* LabelText(const SimBaseClass* object) {
  const ClassTableEntry* entry = GetClassEntry(object->Type());
  if (entry == nullptr || entry->dataPtr == nullptr || object->IsExploding()) return "";
  if (entry->dataType == ClassDataKind::vehicle) return static_cast<const VehicleClassData*>(entry->dataPtr)->NameText;
  if (entry->dataType == ClassDataKind::feature) return static_cast<const FeatureClassData*>(entry->dataPtr)->NameText;
  return "";
}

}  // namespace simdrawables

void CreateDrawableForObject(SimBaseClass* object, float scale) {
  if (object == nullptr) return;
  const ClassTableEntry* entry = GetClassEntry(object->Type());
  const int id = simdrawables::VisualIdFor(entry, object->Status());
  if (entry == nullptr || (id < 0 && object->Drawable() == nullptr)) return;
  const int domain = entry->Key(VU_DOMAIN), kind = entry->Key(VU_CLASS);
  if (domain == kLand || domain == kSea) {
    if (kind == kVehicleClass) {
      CreateGroundDrawable(object, *entry, id, scale);
    } else if (auto* feature = dynamic_cast<SimFeatureClass*>(object); feature != nullptr && kind == kFeatureClass) {
      CreateFeatureDrawable(feature, id);
    } else if (kind != kNoDrawableClass) {
      CreateShadowedDrawable(object, *entry, id, scale);
    }
  } else if (kind != kNoDrawableClass) {
    CreateShadowedDrawable(object, *entry, id, scale);
  }
  SetLabel(object);
}

void SetLabel(SimBaseClass* object) {
  if (auto* drawable = DrawableOf(object)) drawable->SetLabel(simdrawables::LabelText(object), kLabelRed);
}

void OTWDriverClass::CreateVisualObject(SimBaseClass* object, float scale) { CreateDrawableForObject(object, scale); }

SimDrawable* OTWDriverClass::CreateDrawableBSP(SimBaseClass* object, int modelId, float scale) {
  float rotation[3][3];
  Transposed(object, rotation);
  return CreateDrawableBSPAt(object, modelId, PositionOf(object), rotation, scale);
}

SimDrawable* OTWDriverClass::CreateDrawableBSPAt(SimBaseClass* object, int modelId, const Tpoint& position,
                                                 const float rotation[3][3], float scale) {
  auto* model = new DrawableBSP(modelId, position, rotation, scale);
  object->SetDrawable(model);
  return model;
}
