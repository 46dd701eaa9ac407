#pragma once
// The local player's session of a campaign test: a game session of the local id, joined to a game
// when one is given, standing in for the library's local session while the test runs.
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuGroupEntity.h"

class TestPlayerSession : public VortanSessionEntity {
 public:
  explicit TestPlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
  void Join(VuGameEntity* game) {
    game_ = game;
    gameId_ = game != nullptr ? game->Id() : vuNullId;
  }
};
