/*
 * Moves a held target entry to the form in which its target now exists. A dead sim object leads up
 * to its aggregated campaign unit, and a deaggregated unit leads down to one of its live
 * components; in other cases the entry stays or null is returned. Either move ends in EntryFor,
 * which searches the caller's list before it makes a new entry.
 */
#include "sim/core/objects/SimCampHandoff.h"

#include "campaign/entities/CampBase.h"
#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"

namespace {

bool Alive(const VortanEntity* entity) { return entity != nullptr && !entity->IsDead(); }

// Reusing the listed entry keeps a target from getting a second one. A new entry is not linked
// here, so the caller has to take charge of it.
SimTargetEntry* EntryFor(SimTargetEntry* targetList, VuEntity* object) {
  SimTargetEntry* listed = FindTargetEntry(targetList, object);
  return listed != nullptr ? listed : new SimTargetEntry(object);
}

VortanEntity* FirstOfRadarType(const CampBaseClass& unit) {
  const int count = unit.CountComponents();
  for (int i = 0; i < count; ++i) {
    VortanEntity* component = unit.GetComponentByIndex(i);
    if (Alive(component) && component->GetRadarType() == unit.GetRadarType()) return component;
  }
  return nullptr;
}

// A live component from a random start, wrapping round.
VortanEntity* RandomLive(const CampBaseClass& unit) {
  const int count = unit.CountComponents();
  // Guards the remainder below, which would divide by zero for a unit with no components.
  if (count <= 0) return nullptr;
  const int start = platform::Rand() % count;
  for (int step = 0; step < count; ++step) {
    // With 5 components and a start of 3 the order is 3, 4, 0, 1, 2, so each is tried once.
    VortanEntity* component = unit.GetComponentByIndex((start + step) % count);
    if (Alive(component)) return component;
  }
  return nullptr;
}

// Only mode 0 looks at the radar type; other values share the random choice.
VortanEntity* ChooseComponent(const CampBaseClass& unit, int mode) {
  if (mode == 0) {
    // An emitter stays on an emitter; without one any live component will do.
    VortanEntity* emitter = FirstOfRadarType(unit);
    return emitter != nullptr ? emitter : RandomLive(unit);
  }
  return RandomLive(unit);
}

}  // namespace

SimTargetEntry* FindTargetEntry(SimTargetEntry* targetList, const VuEntity* object) {
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    if (entry->BaseData() == object) return entry;
  }
  return nullptr;
}

SimTargetEntry* SimCampHandoff(SimTargetEntry* entry, SimTargetEntry* targetList, int mode) {
  if (entry == nullptr) return nullptr;
  auto* object = dynamic_cast<VortanEntity*>(entry->BaseData());
  if (object == nullptr) return entry;
  if (object->IsSimEntity()) {
    if (!object->IsDead()) return entry;
    auto* unit = dynamic_cast<CampBaseClass*>(object->GetCampaignObject());
    // Only a living, aggregated unit can stand in for its dead component; otherwise the target is
    // lost.
    if (unit == nullptr || !unit->IsAggregate() || unit->IsDead()) return nullptr;
    return EntryFor(targetList, unit);
  }
  auto* unit = dynamic_cast<CampBaseClass*>(object);
  // An aggregated unit has not split into components, so its own entry is still the right one.
  if (unit == nullptr || unit->IsAggregate()) return entry;
  VortanEntity* component = ChooseComponent(*unit, mode);
  return component != nullptr ? EntryFor(targetList, component) : nullptr;
}
