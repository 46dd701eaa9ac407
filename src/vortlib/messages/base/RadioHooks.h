#pragma once
// What the radio calls and their routing need to know of the layers above the game layer: who a
// speaker is (a flight's callsign, number, controller, voices and package, an aircraft's flight),
// what the sim knows of its aircraft (the player's vehicle, its autopilot and flags, the TACAN
// stations), the time of day, and the voice manager that speaks what is heard. Those layers sit
// above this one, so the program registers the answers at start-up (SetRadioHooks, from the
// shell, which sees them all). An unset hook answers as a world without that knowledge would (no
// flight, no callsign, no voice manager) and reports itself once as not built yet.
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class VuEntity;

struct RadioHooks {
  // The campaign unit or objective a sim object belongs to (an aircraft's flight); a campaign
  // entity is its own without asking.
  VuEntity* (*campaignObject)(VuEntity* entity) = nullptr;
  // A flight's callsign id and callsign number (-1 without one).
  int (*flightCallsign)(VuEntity* flight) = nullptr;
  int (*flightCallNumber)(VuEntity* flight) = nullptr;
  // The pilot call number of slot n of the flight (FlightClass::GetPilotCallNumber; -1 none).
  int (*pilotCallNumber)(VuEntity* flight, int slot) = nullptr;
  // The flight's controller (an AWACS or FAC flight), null without one.
  VuEntity* (*flightController)(VuEntity* flight) = nullptr;
  // The voice of the flight's player-slot pilot, and of the pilot of aircraft slot n.
  int (*flightVoice)(VuEntity* flight) = nullptr;
  int (*pilotVoice)(VuEntity* flight, int slot) = nullptr;
  // The package a flight belongs to, and a package's element i.
  VuEntity* (*package)(VuEntity* unit) = nullptr;
  VuEntity* (*packageElement)(VuEntity* package, int index) = nullptr;
  // Whether the entity is an airbase objective (class types 1 and 2).
  bool (*isAirbase)(VuEntity* entity) = nullptr;
  // The airbase controller's voice and its runway word for the aircraft (32766: none).
  int (*airbaseVoice)(VuEntity* airbase) = nullptr;
  int (*runwayWord)(VuEntity* airbase, VuEntity* aircraft) = nullptr;
  // The campaign's time of day, ms since midnight.
  VU_TIME (*timeOfDay)() = nullptr;

  // The sim: its player vehicle, an aircraft's autopilot mode and sim flag word, and whether an
  // entity is a station of the navigation's TACAN list.
  VuEntity* (*playerVehicle)() = nullptr;
  int (*autopilotMode)(VuEntity* aircraft) = nullptr;
  uint32_t (*simFlags)(VuEntity* aircraft) = nullptr;
  bool (*isTacanStation)(VuEntity* entity) = nullptr;

  // The voice manager: whether it runs, the addressee kind of a call (1, 2, 3; 0 none), whether
  // the call's place is within the player's hearing (it may rewrite the number and words), a voice
  // of the controllers' kind, and the queue (PlayRadioMessage).
  bool (*voiceManagerRuns)() = nullptr;
  int (*recipientKind)(int message) = nullptr;
  bool (*callWanted)(int* message, int16_t* words) = nullptr;
  int (*controllerVoice)() = nullptr;
  // A random pilot voice of the country (VoiceRangeTable::PickVoice).
  int (*countryVoice)(int country) = nullptr;
  // The voice manager's next pilot voice of a kind, and the variant a voice gives its pilot.
  int (*nextPilotVoice)(int kind) = nullptr;
  int (*voiceVariant)(int voice) = nullptr;
  void (*queueChatter)(int voice, int message, const int16_t* words, VU_TIME expiry, int flags, int priority,
                       VU_ID speaker, VU_ID addressee) = nullptr;
};

void SetRadioHooks(const RadioHooks& hooks);
RadioHooks CurrentRadioHooks();

namespace radiohooks {
VuEntity* CampaignObject(VuEntity* entity);
int FlightCallsign(VuEntity* flight);
int FlightCallNumber(VuEntity* flight);
int PilotCallNumber(VuEntity* flight, int slot);
VuEntity* FlightController(VuEntity* flight);
int FlightVoice(VuEntity* flight);
int PilotVoice(VuEntity* flight, int slot);
VuEntity* Package(VuEntity* unit);
VuEntity* PackageElement(VuEntity* package, int index);
bool IsAirbase(VuEntity* entity);
int AirbaseVoice(VuEntity* airbase);
int RunwayWord(VuEntity* airbase, VuEntity* aircraft);
VU_TIME TimeOfDay();
VuEntity* PlayerVehicle();
int AutopilotMode(VuEntity* aircraft);
uint32_t SimFlags(VuEntity* aircraft);
bool IsTacanStation(VuEntity* entity);
bool VoiceManagerRuns();
int RecipientKind(int message);
bool CallWanted(int* message, int16_t* words);
int ControllerVoice();
int CountryVoice(int country);
int NextPilotVoice(int kind);
int VoiceVariant(int voice);
void QueueChatter(int voice, int message, const int16_t* words, VU_TIME expiry, int flags, int priority,
                  VU_ID speaker, VU_ID addressee);
}  // namespace radiohooks
