#pragma once
// Looking up what the sample campaign loaded, for the start-up tests that work on its entities.
#include <cstdint>

#include "campaign/entities/CampBase.h"
#include "campaign/objectives/Objective.h"
#include "vu/core/VuIterator.h"

namespace sampleentities {

// The first objective of the type in the entity database, or null.
inline ObjectiveClass* FirstObjective(int type) {
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* objective = dynamic_cast<ObjectiveClass*>(entity);
    if (objective != nullptr && objective->GetType() == type) return objective;
  }
  return nullptr;
}

inline ObjectiveClass* FirstAirbase() { return FirstObjective(ObjectiveType::airbase); }

// An air unit of the sample campaign (a squadron or flight) for aircraft to belong to.
inline CampBaseClass* AirUnit() {
  constexpr uint8_t kAirDomain = 2;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<CampBaseClass*>(entity);
    if (unit != nullptr && unit->IsUnit() && unit->GetDomain() == kAirDomain) return unit;
  }
  return nullptr;
}

}  // namespace sampleentities
