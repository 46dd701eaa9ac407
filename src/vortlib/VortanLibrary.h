#pragma once
// The game's side of the entity library: starting and stopping it, the player's session and
// game, the class tables, the game clock and the menus' comms manager.
#include <cstdint>

#include "platform/GameWindow.h"

// Starts the entity library with its lock and the main-thread object; ExitVU shuts it down.
void InitVU();
void ExitVU();

void UnloadClassTables();

// Time compression of the game clock (0 paused).
void SetTimeCompression(int compression);

// The local player's session.
void SetLocalFlyState(int flyState);   // VortanSessionEntity::SetFlyState of the local session
void ClearLocalCountdown();            // clears the player's "in countdown" state
// Game types of a game entity.
namespace GameType {
enum : int { none = 0, instantAction = 1, dogfight = 2, tacticalEngagement = 3, campaign = 4 };
}
// The local session's game: whether there is one (and it is not the player pool), whether it is
// hosted here, and its type.
bool LocalSessionHasGame();
bool LocalGameIsLocal();
int LocalGameType();
// Sends a "Send UI Message" game message with the code to the owner of the local session's game.
void SendUIMessageToGameOwner(int code);

// The menus' comms manager.
class UIComms {
 public:
  void Setup(platform::WindowHandle window, const char* userName);
  void Cleanup();
  // The game this machine is joining or playing; none when there is none.
  bool HasTargetGame() const;
  bool TargetGameIsPlayerPool() const;
  void LeaveGame();
  // Keeps the local pilot's settings in the pilot record list.
  void StoreLocalPilotSettings();
};

extern UIComms* gCommsMgr;
