#pragma once
// The take-off countdown: when the player commits to fly, campaign time runs faster until the
// player's flight is due, then stops and the game window is told to enter the sim. The player
// chooses one of three start modes (how long before take-off the sim starts); in a networked game
// the player in the flight's lowest slot decides for the flight. Also the small queries that tell
// the sim and the AI which sessions fly which entity and in which start mode.
//
// Idle (no start target) -> counting (target set, compression raised) -> stopped (compression 0,
// waiting for campaign time) -> sim entered (message posted, target cleared). Disarming, a lost
// flight or slot, or a refused entry returns to idle.
//
// The campaign thread runs CountdownStep at the start of every running pass; the screens arm it
// and choose the mode from the menus' thread (both atomic). The start target and limit are the
// game times PlayerStartTime and PlayerStartLimit (CampaignSimServices.h) the sim's clock reads.
#include <cstdint>

#include "vu/base/VuTime.h"

class FlightClass;
class VuEntity;

// The player's start modes (the screens' buttons 6019, 6016 and 6017 of window 6015).
namespace StartMode {
enum : int { atTakeoff = 0, twoMinutes = 1, twentyFiveMinutes = 2 };
}
inline constexpr VU_TIME kTwoMinuteStart = 120000;
inline constexpr VU_TIME kLongStart = 1500000;
inline constexpr VU_TIME kNetworkedTakeoffStart = 60000;

// What the countdown asks of the menus; the screens register it. Unset entries: no start window
// is shown, the comms start flag is clear, and each notice is reported as not built.
struct CountdownScreenHooks {
  bool (*startWindowShown)() = nullptr;
  void (*refreshCommsControls)() = nullptr;
  // A start button (6019, 6016, 6017): switched on or off, or enabled or disabled.
  void (*setStartButtonOn)(int control, bool on) = nullptr;
  void (*enableStartButton)(int control, bool enabled) = nullptr;
  bool (*commsStartFlag)() = nullptr;  // the host has started the flight (networked games)
  void (*playerFlightGone)() = nullptr;
  void (*playerSlotGone)() = nullptr;
  void (*flightCannotStart)() = nullptr;
  void (*cleanupCampaignUI)() = nullptr;
  void (*prepareForFlight)() = nullptr;
  void (*noteSimStartTime)(VU_TIME gameTime) = nullptr;
  // Whether the game is networked; unset: whether the comms manager is online.
  bool (*networked)() = nullptr;
};
void SetCountdownScreenHooks(const CountdownScreenHooks& hooks);
CountdownScreenHooks CurrentCountdownScreenHooks();

// The screens: armed when the player commits to fly; the chosen start mode.
void ArmCountdown(bool armed);
bool CountdownArmed();
void SetChosenStartMode(int mode);
int ChosenStartMode();

void CountdownStep();
// Takes the start times from the flight's take-off waypoint: -1 when it counts down to it, 1 when
// the flight has no take-off waypoint ahead (the sim starts now).
int SetPlayerFlightStart(FlightClass* flight);
void UpdateStartTimes(FlightClass* flight);
void ClearCountdown();
void UpdateStartButtons();
// Whether the flight can be entered now.
bool CanEnterFlight(const FlightClass* flight);
// The compression while the target is `remaining` ms of game time away: the remaining time over
// the stop point (MPTimeCompressionStopPoint seconds networked, 2.5 s locally), 1 to 64 and at
// most MaxSimTimeAcceleration.
int CountdownCompression(int32_t remaining, bool networked);
// The take-off time the countdown runs to (0 for none).
VU_TIME CountdownTakeoffTime();

// The sessions of the local game: the lowest pilot slot (4 for none) of a session that waits to
// fly the flight, and its start mode.
int BestWaitingSlot(VuEntity* flight, int* mode);
bool IsFlightStartingMode2(VuEntity* entity, bool any);
bool IsPlayerInEntity(VuEntity* entity);
bool IsPlayerInEntityMode0(VuEntity* entity);
bool IsRemotePlayerInEntity(VuEntity* entity);
// Whether the local player's entity is within 212,132 feet of the sim point.
bool IsNearPlayer(float x, float y);

// The sim's start loop asks the next full bubble rebuild to put everything to sleep.
void RequestBubbleFlush();
bool BubbleFlushPending();
// The full rebuild that served it (under "campCritical").
void ClearBubbleFlush();

// Forgets everything (tests, a new game).
void ResetCountdown();
