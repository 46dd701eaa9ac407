#include "campaign/map/Persistents.h"

#include "app/NotBuiltYet.h"

void AddCratersAround(VuEntity* entity, int count) {
  if (entity != nullptr && count > 0) NotBuiltYet("AddCratersAround");
}

void AddRandomPersistent(VuEntity* entity, int) {
  if (entity != nullptr) NotBuiltYet("AddRandomPersistent");
}
