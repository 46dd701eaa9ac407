#pragma once
// The game's view of the entity library's local session and its game: the player's fly state and
// compression request, what places a session's player, and whether the local session's game is
// hosted here.
#include <cstdint>

class VuEntity;
class VuSessionEntity;

// The local player's session.
void SetLocalFlyState(int flyState);   // VortanSessionEntity::SetFlyState of the local session
int LocalFlyState();                   // its fly state: 0 menus, 1 handing over, 2 attached, 3 flying, 4 no vehicle
// Whether any session of the local session's game has a fly state other than 0.
bool AnyLocalGameSessionFlying();
// VortanSessionEntity::SetTimeCompressionRequest of the local session.
void SetLocalTimeCompressionRequest(int compression);
// What places a session's player: its player entity, else its player squadron, else its player
// flight; null when it has none.
VuEntity* SessionPlayerPlace(VuSessionEntity* session);
// VortanSessionEntity::RefreshPlayerReferences: the session looks its flight, squadron and player
// entity up again from their ids.
void RefreshSessionReferences(VuSessionEntity* session);
// VortanEntity::GetTeam of a game entity; 0 for an entity of the library's own.
int EntityTeam(VuEntity* entity);
void ClearLocalCountdown();            // clears the player's "in countdown" state
// The local session's game: whether there is one (and it is not the player pool), whether it is
// hosted here, and its type.
bool LocalSessionHasGame();
// Whether the local session made its game (the game's id is the session's); true without a session.
bool LocalSessionMadeGame();
bool LocalGameIsLocal();
int LocalGameType();
