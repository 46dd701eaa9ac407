#pragma once
// The radio call builders: every spoken call of the simulation is a RadioChatterMsg
// (RadioMessages.h) that one of these fills in a fixed way: who speaks, to whom (the message's
// entity), which voice, which of the 368 numbered calls and its words. The forms named Create...
// return the call for the caller to finish and send; the Send... forms send it at once, not
// reliably, looped back to this machine where the target includes it. Builders made with audience
// 3 and a time to live of 0 unless said.
//
// Words by convention: 0-1 the addressee's callsign and number word, 2-3 the speaker's, 4-9 the
// call's values. A flight's number word is its callsign number + 36, a pilot's 4 c + slot - 3
// (GetCallNumberWord).
//
// A flight without a controller is spoken to and for by the default controller: the null id with
// the settings' callsign, number and voice (RadioSettings below).
//
// Facts about flights, aircraft and airbases come through RadioHooks.h.
#include <cstdint>

#include "vu/base/VU_ID.h"

class RadioChatterMsg;
class VuEntity;
class VuTargetEntity;

// The program-wide radio settings.
struct RadioSettings {
  uint32_t awacsCallsOn = 1;         // toggled and set by AWACS requests 2 and 3; threat calls need it
  int16_t defaultCallsign = 45;      // the speaker callsign of a flight without a controller
  int32_t defaultCallNumber = 1;     // its number word is 1 + 36
  float radioRange = 1822800.0f;     // feet: no call from farther is heard
  float nearRange = 243050.0f;       // feet: the near flag; twice this limits own-side calls to no one
  uint8_t defaultVoice = 255;        // 255 not chosen yet (GetDefaultControllerVoice)
};
extern RadioSettings gRadioSettings;

// The default controller's voice: chosen once (a voice of the controllers' kind) and kept.
int GetDefaultControllerVoice();
// The number word of a flight's callsign number c and a pilot's slot p (either below 0 when
// absent): 4 c + p - 3 for both, c + 36 for the flight, p + 45 for the pilot; -1 for neither.
int GetCallNumberWord(int callNumber, int pilotSlot);
// The greeting of the time of day (ms since midnight): 1 before 03:00 and from 17:00, 0 until
// 12:00, 2 until 17:00.
int GreetingForTimeOfDay(uint32_t timeOfDay);
// The time to live of a call, ms: the given one, or 500 when the player's own chatter option is
// off.
uint32_t CallTimeToLive(uint32_t ttl);
// Whether radio option A (the player's own chatter, set-up control 70203) and option B (chatter in
// the menus, 70204) are on.
bool OwnChatterOn();
bool MenuChatterOn();

// The call, empty but for speaker, addressee, voice and number.
RadioChatterMsg* NewRadioCall(VU_ID addressee, VU_ID speaker, int voice, int number, VuTargetEntity* target);
// Sends the call, not reliably.
void SendRadioChatter(RadioChatterMsg* call);

// The airbase's controller to an aircraft; the words by number (c the aircraft's flight callsign,
// w the pilot's number word, r the controller's runway word, 32766 none):
//   27                                      c, callsign number + 36, -1, -1
//   36 94 220 289 296-300 324 325           c, w, r, 1
//   38 301 357                              greeting, c, w, r, -1 when r is 32766 else 0
//   39 95 304-312 361-363                   c, w, r, -1 when r is 32766 else 0
//   48 84 85 96 284 290-292 294 295 302 303 340   c, w
//   286 288                                 greeting, c, callsign number + 36, r, 1
//   287                                     c, callsign number + 36, r, 1
//   334                                     c, w, r, 2
//   335 359 367                             c, w, 32766, -1
RadioChatterMsg* CreateATCRadioCall(VuEntity* airbase, VuEntity* aircraft, int number, VuTargetEntity* target);
void SendATCRadioCall(VuEntity* airbase, VuEntity* aircraft, int number, VuTargetEntity* target);
// The aircraft's pilot to the id (a tower): 15 103 104 128 205 348: -1, -1, callsign, w;
// 317 356 360 365 366: callsign, w; 322: -1, callsign, w.
RadioChatterMsg* CreateTowerRequestCall(VuEntity* aircraft, VU_ID addressee, VuTargetEntity* target, int number);
void SendTowerRequestCall(VuEntity* aircraft, VU_ID addressee, VuTargetEntity* target, int number);
// The aircraft's pilot to its flight's controller: controller's callsign and number word, the
// flight's callsign, the pilot's number word.
RadioChatterMsg* CreatePilotRadioCall(VuEntity* aircraft, VuTargetEntity* target, int number);
void SendFlightRadioCall(VuEntity* aircraft, VuTargetEntity* target, int number);
// The flight to its controller (its player-slot voice): the controller's words, the flight's.
RadioChatterMsg* CreateFlightToControllerCall(VuEntity* flight, int number, VuTargetEntity* target);
void SendFlightToControllerCall(VuEntity* flight, int number, VuTargetEntity* target);
// The controller to the flight (the controller flight's player-slot voice, or the default
// controller's): the flight's words, the controller's.
RadioChatterMsg* CreateFlightRadioCall(VuEntity* flight, int number, VuTargetEntity* target);
void SendControllerToFlightCall(VuEntity* flight, int number, VuTargetEntity* target);
// The flight's controller to one pilot (addressed to the aircraft's flight): the flight's
// callsign, the pilot's number word, the controller's words.
RadioChatterMsg* CreateControllerToPilotCall(VuEntity* aircraft, int number, VuTargetEntity* target);
// A call from a speaker (none: the default controller; an airplane; a flight) to an aircraft or
// to nobody: the addressee's flight callsign and pilot word (-1, -1 for nobody), the speaker's
// (-1, -1 for the default controller or a speaker that is neither).
RadioChatterMsg* CreateRadioCall(VuEntity* addressee, VuEntity* speaker, int number, VuTargetEntity* target);
void SendRadioCall(VuEntity* addressee, VuEntity* speaker, int number, VuTargetEntity* target);
// Call 179 from the speaker (nothing without one) to the addressee: words -1, 1; 2000 ms to live.
void SendAcknowledgeCall(VuEntity* addressee, VuEntity* speaker, VuTargetEntity* target);
