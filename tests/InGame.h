#pragma once
// The local session in a game of a type for the helper's life: what a test needs of the game type
// without a game started through the menus.
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

class InGame {
 public:
  class LocalSession : public VortanSessionEntity {
   public:
    LocalSession() : VortanSessionEntity(0xFFFFFFFFu, "local") {}
    void EnterGameQuietly(VuGameEntity* game) { game_ = game; }
  };

  explicit InGame(int type = GameType::dogfight) : game_(new VortanGameEntity(7, "Game")), session_(new LocalSession) {
    game_->SetGameType(type);
    VuReferenceEntity(game_);
    VuReferenceEntity(session_);
    session_->EnterGameQuietly(game_);
    saved_ = vuLocalSessionEntity;
    vuLocalSessionEntity = session_;
  }
  ~InGame() {
    vuLocalSessionEntity = saved_;
    session_->EnterGameQuietly(nullptr);
    VuDeReferenceEntity(session_);
    VuDeReferenceEntity(game_);
  }
  InGame(const InGame&) = delete;
  InGame& operator=(const InGame&) = delete;
  LocalSession* Session() { return session_; }

 private:
  VortanGameEntity* game_;
  LocalSession* session_;
  VuSessionEntity* saved_ = nullptr;
};
