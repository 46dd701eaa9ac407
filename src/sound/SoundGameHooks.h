#pragma once
// What sound asks of the game: the sim's state and player vehicle, the view, the camera, the local
// session's player, the campaign's bullseye and grid, the player options, the navigation's tuned
// station. Those subsystems sit beside sound and call into it, so they register these answers at
// start-up (SetSoundGameHooks) instead of being included here. A hook not registered answers as a
// game that is not flying, with no player, would: the sound still plays, and effects gated on the
// player, distant radio voices and positions from the bullseye stay silent or plain.
#include <cstdint>

#include "vu/base/VU_ID.h"

struct SoundPlayerVehicle {
  VU_ID id;
  bool ejectedPilot = false;
  bool cockpitMuted = false;           // the vehicle's cockpit-mute query
  bool voiceWarningsArmed = false;     // both of its voice-warning state flags set
};

struct SoundLocalPlayer {
  VU_ID entity, flight, squadron;      // of the local session; the null id when unset
  int flyState = 0;                    // the local session's fly state
};

struct SoundGameHooks {
  bool (*simFlying)() = nullptr;                        // the sim's state is "flying" (6)
  bool (*realismSwitch)() = nullptr;                    // the program's realism switch
  bool (*playerVehicle)(SoundPlayerVehicle& out) = nullptr;  // the sim driver's player vehicle, if any
  bool (*cockpitView)() = nullptr;                      // view modes 1..5
  bool (*cameraPosition)(float out[3]) = nullptr;       // the out-the-window camera, world feet
  bool (*localPlayer)(SoundLocalPlayer& out) = nullptr;
  bool (*campaignGame)() = nullptr;                     // the game running is a campaign
  VU_ID (*flightController)(VU_ID flight) = nullptr;    // the controller speaking to the flight
  bool (*bullseye)(int16_t& gridX, int16_t& gridY) = nullptr;
  bool (*bullseyeCallsOn)() = nullptr;                  // the player option for bullseye calls
  bool (*tunedTower)(VU_ID& station) = nullptr;         // the station the navigation is tuned to
  // An entity's sim position (x north, y east, z down, feet). Unregistered: the entity database.
  bool (*entityPosition)(VU_ID id, float out[3]) = nullptr;
};

void SetSoundGameHooks(const SoundGameHooks& hooks);
SoundGameHooks CurrentSoundGameHooks();

// The answers, with the neutral ones for hooks not registered.
namespace SoundGame {
bool SimFlying();
bool RealismSwitch();
bool PlayerVehicle(SoundPlayerVehicle& out);
bool CockpitView();
bool CameraPosition(float out[3]);
bool LocalPlayer(SoundLocalPlayer& out);
bool CampaignGame();
VU_ID FlightController(VU_ID flight);
bool Bullseye(int16_t& gridX, int16_t& gridY);
bool BullseyeCallsOn();
bool TunedTower(VU_ID& station);
bool EntityPosition(VU_ID id, float out[3]);
// The campaign's grid: cells of 3279.98 feet.
float GridToFeet(int cell);
int FeetToGrid(float feet);
}  // namespace SoundGame
