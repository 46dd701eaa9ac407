#pragma once
// The local session in a dogfight game for the helper's life: what a test needs of the game type
// without a game started through the menus.
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

class InDogfight {
 public:
  InDogfight() : game_(new VortanGameEntity(7, "Dogfight")), session_(new InGameSession) {
    game_->SetGameType(GameType::dogfight);
    VuReferenceEntity(game_);
    VuReferenceEntity(session_);
    session_->EnterGameQuietly(game_);
    saved_ = vuLocalSessionEntity;
    vuLocalSessionEntity = session_;
  }
  ~InDogfight() {
    vuLocalSessionEntity = saved_;
    session_->EnterGameQuietly(nullptr);
    VuDeReferenceEntity(session_);
    VuDeReferenceEntity(game_);
  }
  InDogfight(const InDogfight&) = delete;
  InDogfight& operator=(const InDogfight&) = delete;

 private:
  class InGameSession : public VortanSessionEntity {
   public:
    InGameSession() : VortanSessionEntity(0xFFFFFFFFu, "local") {}
    void EnterGameQuietly(VuGameEntity* game) { game_ = game; }
  };

  VortanGameEntity* game_;
  InGameSession* session_;
  VuSessionEntity* saved_ = nullptr;
};
