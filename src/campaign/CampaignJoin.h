#pragma once
// Joining a game hosted elsewhere, and the completion step a game started here goes through too.
//
// A join runs in two requests to the game's owner: first the campaign state alone (the preload,
// bit 0x1000000); once it has arrived the joining machine reads the scenario's static files from
// its own copy, then asks for every kind of live data at once (0x3EE00000 for a campaign or a
// tactical engagement, 0x04E00000 for instant action and dogfight). Each kind that arrives clears
// its bit of the campaign flags word (the join data messages, vortlib/joindata) and the game
// window hears it as 1039; once no bit is left the game is started (1040, CampaignJoinComplete).
// While data is awaited the menus' timer calls CampaignConnectionTimer, which fails the join
// (1041) after more than kJoinTimeoutTicks intervals without progress.
//
// Join state (main thread): idle, requesting the campaign state, requesting the data.
//
// The window messages and where they lead (shell/GameWindowProc.cpp): 1035 loads a game here,
// 1036 with 1 or 2 JoinRemoteGame, 1036 with 3 RequestRemoteGameData, 1039 with the state bit
// ContinueJoin (RequestRemainingCampaignData), other 1039 GotJoinData, 1040
// CampaignJoinComplete (StartJoinedCampaign), 1041 JoinFailed (FailedJoinCleanup).
#include <cstdint>
#include <string>

#include "vu/base/VU_ID.h"

class VuGameEntity;

namespace CampaignJoinState {
enum : int { idle = 0, requestingState = 2, requestingData = 3 };
}

inline constexpr int kJoinTimeoutTicks = 600;

struct CampaignJoinStatus {
  int state = CampaignJoinState::idle;
  uint32_t lastProgress = 0;  // tick of the last progress
  uint32_t interval = 0;      // ms between counted ticks
  int counter = 0;            // intervals without progress
  int gameType = 0;
};
CampaignJoinStatus GetCampaignJoinStatus();

// The time-out interval of a connection kind (vortlib/connection/CommsConnection.h): 1000 ms for
// kinds 1, 2, 5, 6 and 7, 0 for the others.
uint32_t JoinTimeoutInterval(int connectionKind);
// The data a join asks for once the campaign state is in, by game type.
uint32_t JoinDataRequestBits(int gameType);
// A scenario name a joining machine may open: a plain file name (no folder separators, no "..",
// no drive, at most 39 characters).
bool IsJoinableScenarioName(const std::string& name);

// A part of the campaign data arrived: the time-out starts again.
void ResetJoinTimer();
// The campaign state of a remote game has arrived (1039 with 0x1000000): the data request follows
// (1036 with 3 and the join's game type).
void ContinueJoin(bool remote);
// 1041: the join is given up; StopCampaignLoad ends the game (1042 with 4).
void JoinFailed();
void StopCampaignLoad();
// A joined game whose data is all in runs: the lists are rebuilt, the campaign resumes at
// compression 1; 1, else 0 (nothing changes).
int StartJoinedGame();
// The rules text of the index for the current game type, at most 79 characters.
std::string GetGameRulesText(int index);

// What the join asks of the menus, which register it; an unset hook does nothing.
struct CampaignJoinHooks {
  // The menus' window handler's timer callbacks.
  void (*addTimer)(void (*callback)()) = nullptr;
  void (*removeTimer)(void (*callback)()) = nullptr;
  // The join progress display starts again (a join begins).
  void (*resetJoinProgress)() = nullptr;
  // A failed join: the join window closes and the failure is shown.
  void (*showJoinFailed)() = nullptr;
  // The save name the screens hold (the campaign screen's name field); empty: none.
  std::string (*screenSaveName)() = nullptr;
  // The game of the type is running: the menus show its screens (dogfight, engagement, campaign).
  void (*showGameScreens)(int gameType, bool joined) = nullptr;
  // The comms controls are refreshed.
  void (*refreshCommsControls)() = nullptr;
  // The entity the player chose on the campaign screens (null id: none).
  VU_ID (*chosenEntity)() = nullptr;
};
void SetCampaignJoinHooks(const CampaignJoinHooks& hooks);
CampaignJoinHooks CurrentCampaignJoinHooks();
