/*
 * Gives callers plain values about the local session and its game, and passes settings on to that
 * session. The session is looked up again on each call instead of being kept, so the setters do
 * nothing while there is none, and the readers fall back to a default. Functions that follow the
 * game pointer hold the library lock from the look-up to the last use.
 */
#include "vortlib/entities/LocalSession.h"

#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuGroupEntity.h"

namespace {

VuGameEntity* LocalGame() {
  VortanSessionEntity* local = LocalSession();
  return local != nullptr ? local->Game() : nullptr;
}

}  // namespace

void SetLocalFlyState(int flyState) {
  if (VortanSessionEntity* local = LocalSession()) local->SetFlyState(static_cast<uint8_t>(flyState));
}

int LocalFlyState() {
  const VortanSessionEntity* local = LocalSession();
  return local != nullptr ? local->GetFlyState() : 0;
}

bool AnyLocalGameSessionFlying() {
  const VuScopedLock lock;
  VuGameEntity* game = LocalGame();
  if (game == nullptr) return false;
  for (VuSessionEntity* member : game->Members()) {
    // Members of another session class have no fly state to read and are skipped.
    const auto* session = dynamic_cast<const VortanSessionEntity*>(member);
    if (session != nullptr && session->GetFlyState() != FlyState::menus) return true;
  }
  return false;
}

void SetLocalTimeCompressionRequest(int compression) {
  if (VortanSessionEntity* local = LocalSession()) local->SetTimeCompressionRequest(static_cast<int16_t>(compression));
}

VuEntity* SessionPlayerPlace(VuSessionEntity* session) {
  // The cast also turns a null session into null, so callers need not test first.
  const auto* ours = dynamic_cast<const VortanSessionEntity*>(session);
  if (ours == nullptr) return nullptr;
  if (ours->PlayerEntity() != nullptr) return ours->PlayerEntity();
  if (ours->PlayerSquadron() != nullptr) return ours->PlayerSquadron();
  return ours->PlayerFlight();
}

void RefreshSessionReferences(VuSessionEntity* session) {
  if (auto* ours = dynamic_cast<VortanSessionEntity*>(session)) ours->ResolvePlayerIds();
}

int EntityTeam(VuEntity* entity) {
  // A null entity fails the cast too and counts as team 0.
  const auto* game = dynamic_cast<const VortanEntity*>(entity);
  return game != nullptr ? game->GetTeam() : 0;
}

void ClearLocalCountdown() {
  if (VortanSessionEntity* local = LocalSession()) local->SetInCountdown(0);
}

// The look-ups of the local session's game run whole under the library lock: the sim loop asks them
// while the main thread may close the game or let the player pool go (DeinitializeComms).
bool LocalSessionHasGame() {
  const VuScopedLock lock;
  VuGameEntity* game = LocalGame();
  // The pool is recognised by its object and by its id, so a game that carries the pool's id
  // counts as none even when it is not the object vuPlayerpoolGroup points to.
  return game != nullptr && game != vuPlayerpoolGroup && game->Id() != vuPlayerPoolId;
}

bool LocalSessionMadeGame() {
  return vuLocalSessionEntity == nullptr || vuLocalSessionEntity->GameId() == vuLocalSessionEntity->Id();
}

bool LocalGameIsLocal() {
  const VuScopedLock lock;
  // LocalSessionHasGame takes the same lock again, so the lock must allow nesting. Holding it here
  // keeps the game from closing between the check and the second look-up, whose result is used
  // without a null test.
  return LocalSessionHasGame() && LocalGame()->IsLocal();
}

int LocalGameType() {
  const VuScopedLock lock;
  return VortanGameEntity::GetGameType(LocalGame());
}

