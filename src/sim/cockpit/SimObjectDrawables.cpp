// The drawable of each kind of sim object: ground vehicles and infantry ground-following models,
// features fixed models chosen after their neighbours, everything else a model with a ground
// shadow. The display owns what it builds; an object only points at it.
#include "sim/cockpit/SimObjectDrawables.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/base/Unit.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableContainer.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableInfantry.h"
#include "graphics/drawables/DrawableShadowed.h"
#include "graphics/otw/TeamLabelColours.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kLand = 3, kSea = 4;
constexpr int kFeatureClass = 2, kNoDrawableClass = 5, kVehicleClass = 7;
constexpr uint32_t kLabelRed = 0xff0000ff;
// A unit flag that keeps a flight's label to its aircraft type.
constexpr uint32_t kUnitPlainLabel = 0x80;
// The fog pass draws features with this class flag again while FogRenderState has it too.
constexpr uint32_t kFogMark = 0x20;
// Feature class flags: a member of a group, a bridge part, a deck segment with a second model.
constexpr uint32_t kGroupFeature = 0x100, kBridgeFeature = 0x200, kDeckSegment = 0x8000;
// A deck rising 1 in 14.
const float kDeckSlope = std::atan(0.071428575f);

// A null feature or one without class data gives 0, so every flag test on the result fails.
uint32_t FeatureFlags(const SimFeatureClass* feature) {
  const FeatureClassData* data = feature != nullptr ? feature->ClassData() : nullptr;
  return data != nullptr ? data->Flags : 0;
}

// The bridge or feature group that draws all the features of an objective, held by its lead
// feature as the lead's second drawable (released when the lead sleeps).
class FeatureContainerHolder final : public InertSimDrawable {
 public:
  // Takes ownership of the container; the holder deletes it unless Release hands it over first.
  explicit FeatureContainerHolder(DrawableObject* container) : container_(container) {}
  DrawableObject* Container() const { return container_.get(); }
  // After this the holder is empty, and its radius and position read as 0.
  DrawableObject* Release() { return container_.release(); }

  float Radius() const override { return container_ ? container_->Radius() : 0.0f; }
  double X() const override { return container_ ? container_->X() : 0.0; }
  double Y() const override { return container_ ? container_->Y() : 0.0; }

 private:
  std::unique_ptr<DrawableObject> container_;
};

Tpoint PositionOf(const SimBaseClass* object) {
  return {static_cast<float>(object->XPos()), static_cast<float>(object->YPos()), static_cast<float>(object->ZPos())};
}

void Transposed(const SimBaseClass* object, float out[3][3]) {
  const float* m = object->Dmx();
  for (int row = 0; row < 3; ++row) {
    // Dmx is read as nine floats in a row, and the indices are swapped: out[0][1] takes m[3] and
    // out[1][0] takes m[1].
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
    // Empty places and components that are not features are skipped; the match is on the feature
    // index, not on the position in the entity's list.
    const auto* other = dynamic_cast<const SimFeatureClass*>(CampBaseGetComponentByIndex(owner, i));
    if (other != nullptr && other->FeatureIndex() == wanted) return other->FeatureStatus();
  }
  return simdrawables::kNoNeighbour;
}

// An old drawable leaves the display lists and is deleted.
void Retire(DrawableObject* old) {
  if (old != nullptr) OTWDriver.RemoveObject(old, 1);
}

// Null both for an object without a drawable and for one whose drawable is not a DrawableObject,
// such as an InertSimDrawable holder.
DrawableObject* DrawableOf(const SimBaseClass* object) { return dynamic_cast<DrawableObject*>(object->Drawable()); }

template <class Made>
void Give(SimBaseClass* object, Made* made) {
  // Callers read the old drawable before this call overwrites the object's pointer, and retire it
  // afterwards.
  object->SetDrawable(made);
  OTWDriver.InsertObject(made);
}

// Null when the feature belongs to no campaign entity, or when that entity has no lead that is a
// feature.
SimFeatureClass* LeadOf(const SimFeatureClass* feature) {
  VortanEntity* owner = feature->GetCampaignObject();
  return owner != nullptr ? dynamic_cast<SimFeatureClass*>(CampBaseGetComponentLead(owner)) : nullptr;
}

// The lead's container, made by the lead's flags when it has none yet (null for a lead that is
// neither a bridge nor a group).
DrawableObject* ContainerOf(SimFeatureClass* lead) {
  if (lead == nullptr) return nullptr;
  // The first feature of an objective to get here makes the container; the later ones find it on
  // the lead and share it.
  if (DrawableObject* held = simdrawables::FeatureContainer(lead)) return held;
  const uint32_t flags = FeatureFlags(lead);
  DrawableObject* made = nullptr;
  // The bridge flag is tested first, so a lead with both flags (0x300) gets a bridge.
  if ((flags & kBridgeFeature) != 0) {
    made = new DrawableBridge(1.0f);
  } else if ((flags & kGroupFeature) != 0) {
    made = new DrawableFeatureGroup(1.0f);
  } else {
    return nullptr;
  }
  // The holder on the lead owns the container, while the driver's list only draws it.
  // RemoveFeatureContainer undoes both.
  lead->SetSecondDrawable(std::make_unique<FeatureContainerHolder>(made));
  OTWDriver.InsertObject(made);
  return made;
}

bool Shown(const SimFeatureClass* feature) { return gPlayerOptions.ObjectDetail >= feature->DetailThreshold(); }

// Picks the model from the feature's own and its neighbours' damage, then places it in the lead's
// bridge, in the lead's group or straight in the driver's list. It is also the way to refresh a
// feature after a damage change, since it replaces whatever drawable is there.
void CreateFeatureDrawable(SimFeatureClass* feature, const ClassTableEntry& entry) {
  const int slot = simdrawables::FeatureVisualSlot(feature->FeatureStatus(), feature->NeighbourFlags(),
                                                   NeighbourState(feature, -1), NeighbourState(feature, +1));
  const int id = simdrawables::VisualIdFor(&entry, slot);
  DrawableObject* old = DrawableOf(feature);
  if (old != nullptr) {
    const auto* model = dynamic_cast<const DrawableBSP*>(old);
    // A state change that leads to the same visual id keeps the present model, with its place in
    // the display list.
    if (model != nullptr && model->GetID() == id) return;
    // If no model is made below, for instance with a negative id, the feature is left with no
    // drawable instead of a pointer to the one retired at the end.
    feature->SetDrawable(nullptr);
  }
  const Tpoint at = PositionOf(feature);
  const float heading = feature->Yaw();
  DrawableObject* container = ContainerOf(LeadOf(feature));
  if (auto* bridge = dynamic_cast<DrawableBridge*>(container)) {
    // A bridge part needs an id above 0, while the branch for other features also accepts 0.
    if (id > 0) {
      // A deck segment that is not destroyed takes the next visual id as its second model: id 200
      // also loads 201. All other parts pass -1 for none.
      const bool deck = (FeatureFlags(feature) & kDeckSegment) != 0 && feature->FeatureStatus() != simdrawables::kDestroyed;
      auto* segment = new DrawableBridgeSegment(id, deck ? id + 1 : -1, at, heading, DrawableBridgeSegment::kDeckHeight,
                                                kDeckSlope, 1.0f);
      feature->SetDrawable(segment);
      // A listed part is swapped in place, so the new segment takes over its position in the
      // parent's list; otherwise it is added to the bridge as a new segment.
      if (old != nullptr && old->InDisplayList()) {
        ReplaceInParentList(old, segment);
      } else {
        bridge->AddSegment(segment);
      }
    }
  } else if (id >= 0) {
    auto* made = new DrawableFeature(id, at, heading, 1.0f);
    // Set even when the detail option hides the feature: the model then exists and can be found
    // through the feature, but is in no display list.
    feature->SetDrawable(made);
    if (auto* group = dynamic_cast<DrawableFeatureGroup*>(container)) {
      // In a group, features flagged as group or bridge members go in as flat objects and the rest
      // as ordinary ones.
      if (Shown(feature) && (FeatureFlags(feature) & (kGroupFeature | kBridgeFeature)) != 0) {
        group->InsertFlatObject(made);
      } else if (Shown(feature)) {
        group->InsertObject(made);
      }
    } else if (Shown(feature)) {
      OTWDriver.InsertObject(made);
    }
  }
  // Must come last: ReplaceInParentList still needs the old drawable in its list, and this call
  // deletes it.
  Retire(old);
}

// Replaces the object's drawable: the old one is remembered, the pointer cleared, the new one
// given and only then the old one deleted, so the object never points at a deleted drawable.
void CreateGroundDrawable(SimBaseClass* object, const ClassTableEntry& entry, int id, float scale) {
  DrawableObject* old = DrawableOf(object);
  object->SetDrawable(nullptr);
  // Type 1 with subtype 1 of the vehicle class is infantry; every other pair becomes a ground
  // vehicle.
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
  // The last argument is slot 1 of the class's visual ids whatever the object's state, while id
  // comes from the slot of the current state.
  Give(object, new DrawableShadowed(id, PositionOf(object), rotation, scale, static_cast<int16_t>(entry.visType[1])));
  Retire(old);
}

// Does nothing for objects that are not features or have no class data. It only ever sets the
// mark, so it has to run after the drawable has been made or replaced.
void MarkForFog(const SimBaseClass* object) {
  const auto* feature = dynamic_cast<const SimFeatureClass*>(object);
  const FeatureClassData* data = feature != nullptr ? feature->ClassData() : nullptr;
  DrawableObject* drawable = DrawableOf(object);
  if (drawable == nullptr || data == nullptr) return;
  if ((static_cast<uint32_t>(g_nFogRenderState) & kFogMark) != 0 && (data->Flags & kFogMark) != 0) drawable->extraDraw = true;
}

}  // namespace

namespace simdrawables {

// The cast reads the id as a signed 16-bit number, so 0xffff gives -1, the same result as a
// missing entry; callers take a negative id as no model. A state of 9 uses slot 1.
int VisualIdFor(const ClassTableEntry* entry, int32_t state) {
  if (entry == nullptr) return -1;
  return static_cast<int16_t>(entry->visType[state & 7]);  // the low 3 bits index the eight ids
}

// Slots 4 to 6 are the variants beside destroyed neighbours: 4 for the previous one, 5 for the
// next, 6 for both. A neighbour counts only if its refresh flag is set too. With both flags set
// and only the next neighbour destroyed, an undestroyed feature gets 5, whatever its own damage; a
// destroyed one keeps its own slot.
int FeatureVisualSlot(int ownState, uint32_t neighbourFlags, int previousState, int nextState) {
  const int own = ownState & 7;
  if (own == kDestroyed) return own;
  const bool previous = (neighbourFlags & SimFeatureClass::kRefreshPrevious) != 0 && previousState == kDestroyed;
  const bool next = (neighbourFlags & SimFeatureClass::kRefreshNext) != 0 && nextState == kDestroyed;
  if (previous) return next ? 6 : 4;
  return next ? 5 : own;
}

std::string LabelText(const SimBaseClass* object, const VortanEntity* playerUnit, uint32_t debugLabels) {
  const ClassTableEntry* entry = GetClassEntry(object->Type());
  // An exploding object loses its label, as does a class without data.
  if (entry == nullptr || entry->dataPtr == nullptr || object->IsExploding()) return "";
  if (entry->dataType == ClassDataKind::feature) return static_cast<const FeatureClassData*>(entry->dataPtr)->NameText;
  if (entry->dataType != ClassDataKind::vehicle) return "";
  const char* name = static_cast<const VehicleClassData*>(entry->dataPtr)->NameText;
  const auto* unit = dynamic_cast<const UnitClass*>(object->GetCampaignObject());
  const bool showDebug = (debugLabels & kDebugCallsignLabels) != 0;
  // The callsign form is kept for flights on the player's own team, or on any team with the debug
  // bit. Without a player unit there is no team to compare, so the type name is used.
  if (unit == nullptr || !unit->IsFlight() || (unit->GetUnitFlags() & kUnitPlainLabel) != 0 || playerUnit == nullptr ||
      (unit->GetTeam() != playerUnit->GetTeam() && !showDebug)) {
    return name;
  }
  const std::string callsign = GetFlightCallsignText(unit->GetCallsignId(), unit->GetCallsignNumber());
  // Pilot slots count from 0 and labels from 1.
  const int number = object->GetPilotSlot() + 1;
  char text[160];
  // For callsign text X, type name N and pilot slot 1, the plain label is "X2". With the debug bit
  // it is "X2 N:2" for the player's team and "N:2 X2" for another team. Text too long for its
  // buffer is cut off.
  if (!showDebug) {
    std::snprintf(text, sizeof text, "%s%d", callsign.c_str(), number);
    return text;
  }
  char typed[64];
  std::snprintf(typed, sizeof typed, "%s:%d", name, number);
  if (unit->GetTeam() == playerUnit->GetTeam()) {
    std::snprintf(text, sizeof text, "%s%d %s", callsign.c_str(), number, typed);
  } else {
    std::snprintf(text, sizeof text, "%s %s%d", typed, callsign.c_str(), number);
  }
  return text;
}

DrawableObject* FeatureContainer(const SimFeatureClass* lead) {
  // The second drawable may be of another kind; the cast then gives null, and ContainerOf takes
  // the lead as having no container.
  const auto* holder = lead != nullptr ? dynamic_cast<const FeatureContainerHolder*>(lead->SecondDrawable()) : nullptr;
  return holder != nullptr ? holder->Container() : nullptr;
}

bool HeldByContainer(const SimFeatureClass* feature) {
  const SimFeatureClass* lead = LeadOf(feature);
  if (lead == nullptr) return false;
  const uint32_t flags = FeatureFlags(lead);
  // The two kinds are judged differently: a bridge by its container being there, a group by the
  // lead having a drawable of its own.
  return ((flags & kBridgeFeature) != 0 && FeatureContainer(lead) != nullptr) ||
         ((flags & kGroupFeature) != 0 && lead->Drawable() != nullptr);
}

void RemoveFeatureContainer(SimDrawable* held) {
  // Release takes the pointer out of the holder first, because RemoveObject deletes the container
  // and the holder's own destructor would otherwise delete it a second time. Any other kind of
  // drawable is ignored.
  if (auto* holder = dynamic_cast<FeatureContainerHolder*>(held)) OTWDriver.RemoveObject(holder->Release(), 1);
}

uint32_t LabelColour(const SimBaseClass* object) {
  const TeamClass* team = GetTeamObject(object->GetTeam());
  // An object whose team has no team object gets the red label.
  return team != nullptr ? TeamLabelColour(team->Data().colour) : kLabelRed;
}

}  // namespace simdrawables

void CreateDrawableForObject(SimBaseClass* object, float scale) {
  if (object == nullptr) return;
  const ClassTableEntry* entry = GetClassEntry(object->Type());
  // This comes before the null test on the entry, which works because VisualIdFor answers -1 for a
  // null entry.
  const int id = simdrawables::VisualIdFor(entry, object->Status());
  // With no model for this state and nothing drawn so far there is nothing to do. An object that
  // already has a drawable goes on, so that the old one can be replaced or removed.
  if (entry == nullptr || (id < 0 && object->Drawable() == nullptr)) return;
  const int domain = entry->Key(VU_DOMAIN), kind = entry->Key(VU_CLASS);
  // Only land and sea objects are split into vehicles, features and the rest; in other domains
  // every class but 5 gets a shadowed model.
  if (domain == kLand || domain == kSea) {
    if (kind == kVehicleClass) {
      CreateGroundDrawable(object, *entry, id, scale);
    } else if (auto* feature = dynamic_cast<SimFeatureClass*>(object); feature != nullptr && kind == kFeatureClass) {
      CreateFeatureDrawable(feature, *entry);
    } else if (kind != kNoDrawableClass) {
      CreateShadowedDrawable(object, *entry, id, scale);
    }
    MarkForFog(object);
  } else if (kind != kNoDrawableClass) {
    CreateShadowedDrawable(object, *entry, id, scale);
  }
  // Comes last because the label is put on the current drawable, and a replacement starts without
  // the old one's label.
  SetLabel(object);
}

namespace {

// The name of the player whose session flies the object, when one does.
const char* PlayerNameOf(const SimBaseClass* object) {
  VuSessionsIterator sessions;
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    const auto* session = dynamic_cast<const VortanSessionEntity*>(s);
    // The first session whose player entity is this object gives the name; entities that are not
    // sessions of this type are passed over.
    if (session != nullptr && session->PlayerEntity() == object) return session->PlayerName();
  }
  return nullptr;
}

}  // namespace

void SetLabel(SimBaseClass* object) {
  DrawableObject* drawable = object != nullptr ? DrawableOf(object) : nullptr;
  // Without a drawable there is nowhere to put the label, so this can be called for any object,
  // null included.
  if (drawable == nullptr) return;
  const VortanSessionEntity* local = LocalSession();
  // Stays null without a local session or player flight; LabelText then falls back to type names
  // for aircraft in flights.
  const auto* playerUnit = dynamic_cast<const VortanEntity*>(local != nullptr ? local->PlayerFlight() : nullptr);
  std::string text = simdrawables::LabelText(object, playerUnit, static_cast<uint32_t>(g_nShowDebugLabels));
  if (object->IsEntityFlagSet(LocalFlag::flownByPlayer)) {
    // A player's name replaces the whole text, even an empty one, but the colour is still the
    // team's. If no session claims the object, the text stays as built.
    if (const char* name = PlayerNameOf(object)) text = name;
  }
  drawable->SetLabel(text.c_str(), simdrawables::LabelColour(object));
}

void OTWDriverClass::CreateVisualObject(SimBaseClass* object, float scale) { CreateDrawableForObject(object, scale); }

// Builds the model at the object's present position and attitude, then leaves the rest to
// CreateDrawableBSPAt.
SimDrawable* OTWDriverClass::CreateDrawableBSP(SimBaseClass* object, int modelId, float scale) {
  float rotation[3][3];
  Transposed(object, rotation);
  return CreateDrawableBSPAt(object, modelId, PositionOf(object), rotation, scale);
}

SimDrawable* OTWDriverClass::CreateDrawableBSPAt(SimBaseClass* object, int modelId, const Tpoint& position,
                                                 const float rotation[3][3], float scale) {
  auto* model = new DrawableBSP(modelId, position, rotation, scale);
  // Unlike Give, this only points the object at the model. Inserting it in the display lists and
  // retiring an earlier drawable are left to the caller.
  object->SetDrawable(model);
  return model;
}
