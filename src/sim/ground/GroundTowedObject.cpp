// The towed load of a ground vehicle whose class flags say it tows: made behind it when it wakes,
// following it every frame, taken out of the display when it sleeps.
#include "sim/ground/GroundTowedObject.h"

#include <cmath>

#include "campaign/teams/Team.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/ground/GroundClass.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

namespace {

GroundTowedObjectHooks gHooks;

constexpr float kPi = 3.14159265f;
constexpr float kTowDistance = 20.0f;  // feet behind the vehicle

// The towed loads are two drawn-only classes of the land domain (domain 3, class 5, type 1,
// subtype 1): specific type 2 for the teams of equipment sets 3 and 5, specific type 1 for every
// other set. The model shown is the class's visual id of the vehicle's damage state.
constexpr uint8_t kLand = 3, kDrawnOnly = 5, kTowedType = 1, kTowedSubtype = 1;
constexpr uint8_t kCommonSet = 1, kAlternateSet = 2;

float Reversed(float heading) { return heading > 0.0f ? heading - kPi : heading + kPi; }

}  // namespace

void SetGroundTowedObjectHooks(const GroundTowedObjectHooks& hooks) { gHooks = hooks; }
const GroundTowedObjectHooks& CurrentGroundTowedObjectHooks() { return gHooks; }

int TowedObjectClassIndex(int equipmentSet) {
  const uint8_t specific = equipmentSet == 3 || equipmentSet == 5 ? kAlternateSet : kCommonSet;
  return FindClassIndex(kLand, kDrawnOnly, kTowedType, kTowedSubtype, specific, 255, 255, 255);
}

void GroundClass::MakeTowedObject() {
  if ((gndFlags & kTowed) == 0 || towedObject != nullptr || gHooks.make == nullptr) return;
  const TeamClass* team = GetTeamObject(GetTeam());
  const int index = TowedObjectClassIndex(team != nullptr ? team->Data().equipment : 0);
  const ClassTableEntry* entry = index >= 0 ? GetClassEntry(index + VU_LAST_ENTITY_TYPE) : nullptr;
  if (entry == nullptr) return;
  const int visualId = static_cast<int16_t>(entry->visType[Status() & 7]);
  if (visualId < 0) return;
  const float heading = Yaw();
  const float at[3] = {static_cast<float>(XPos()) - kTowDistance * std::cos(heading),
                       static_cast<float>(YPos()) - kTowDistance * std::sin(heading), static_cast<float>(ZPos())};
  towedObject = gHooks.make(this, visualId, at, Reversed(heading));
}

void GroundClass::PlaceTowedObject(bool moving) {
  if (towedObject == nullptr || gHooks.place == nullptr) return;
  const float heading = Yaw();
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos());
  if (!moving) {
    // Unhitched: set down beside the vehicle, facing as it does.
    const float at[3] = {x + 2.0f * kTowDistance, y, 0.0f};
    gHooks.place(this, towedObject, at, heading);
    return;
  }
  const float at[3] = {x - kTowDistance * std::cos(heading), y - kTowDistance * std::sin(heading),
                       static_cast<float>(ZPos())};
  gHooks.place(this, towedObject, at, Reversed(heading));
}

void GroundClass::RemoveTowedObject() {
  if (towedObject == nullptr) return;
  if (gHooks.remove != nullptr) gHooks.remove(towedObject);
  towedObject = nullptr;
}
