#pragma once
// The game's side of the entity library: starting and stopping it, the player's session and
// game; the menus' comms manager is in UIComms.h.
#include <cstdint>

#include "platform/GameWindow.h"
#include "vortlib/GameTypes.h"
#include "vortlib/UIComms.h"  // the menus' comms manager, gCommsMgr

class VuEntity;
class VuGroupEntity;
class VuSessionEntity;

// Starts the entity library for the game (EntityLibraryGlue.h): the message filter, the main-thread
// object with its database and the local session, the entity numbers from 65007, the drivers'
// settings; ExitVU stops it. Start-up calls InitVU once the class tables are loaded.
void InitVU();
void ExitVU();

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
// Records the local session's game (its type, or none: the player pool, or the game it is leaving)
// and whether the comms are online, for a crash report; called wherever either changes.
void NoteLocalGameForCrashReport(const VuGroupEntity* leaving = nullptr);
// Applies upload and download speeds (bytes per second) to the communications layer and the local
// session; a non-zero argument replaces g_nUploadRate / g_nDownloadRate, a LAN game uses 0xFFFF.
void SetLocalBandwidth(int32_t upload, int32_t download);
// Every 2 s in a game, after answered campaign-data requests and when a session's requested
// compression changes: on the game's owner, the game's time and compression from the sessions'
// requests go to the game in a timing message, reliably when asked (TimingMsg.h).
void SendTimingMessage(int reliable);
// Sends a "Send UI Message" game message with the code to the owner of the local session's game.
void SendUIMessageToGameOwner(int code);
