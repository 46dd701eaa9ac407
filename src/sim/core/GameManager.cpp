#include "sim/core/GameManager.h"

#include "app/NotBuiltYet.h"
#include "vortlib/entities/VortanEntity.h"

// Until the game manager exists no session flies anything: the flag says so.
bool GameManagerCheckPlayerEntity(VortanEntity* entity) {
  NotBuiltYet("GameManagerClass::CheckPlayerEntity");
  return entity != nullptr && entity->IsEntityFlagSet(LocalFlag::flownByPlayer);
}

void GameManagerReleasePlayerEntity(VuSessionEntity*, VuEntity*) {
  NotBuiltYet("GameManagerClass::ReleasePlayerEntity");
}
