#include "vu/VuSessionEntity.h"

#include "app/NotBuiltYet.h"
#include "vu/VuDatabase.h"
#include "vu/VuGroupEntity.h"

VuSessionEntity* vuLocalSessionEntity = nullptr;

VuSessionEntity::VuSessionEntity(uint32_t domainMask, const char* name)
    : VuTargetEntity(VU_SESSION_ENTITY_TYPE), domainMask_(domainMask), name_(name != nullptr ? name : "anonymous") {
  SetId(VuSessionId(0));
  SetOwnerIdQuietly(Id());
}

VuGameEntity* VuSessionEntity::Game() {
  if (game_ != nullptr) return game_;
  if (gameId_ == vuNullId || vuDatabase == nullptr) return nullptr;
  VuEntity* found = vuDatabase->Find(gameId_);
  if (found != nullptr && found->IsGame()) game_ = static_cast<VuGameEntity*>(found);
  return game_;
}

int VuSessionEntity::JoinGame(VuGameEntity* game) {
  NotBuiltYet("VuSessionEntity::JoinGame");
  if (game == game_ && game != nullptr) return 0;
  game_ = game;
  gameId_ = game != nullptr ? game->Id() : vuNullId;
  return 1;
}
