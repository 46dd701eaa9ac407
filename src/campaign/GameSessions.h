#pragma once
// The sessions of the local session's game, visited in the game's order as the given session kind
// (others skipped); nothing while the local session is in no game.
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

template <class Session = VuSessionEntity, class Visit>
void ForEachGameSession(Visit visit) {
  VuSessionEntity* local = vuLocalSessionEntity;
  if (local == nullptr || local->Game() == nullptr) return;
  VuSessionsIterator walk(local->Game());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* session = dynamic_cast<Session*>(entity); session != nullptr) visit(session);
  }
}
