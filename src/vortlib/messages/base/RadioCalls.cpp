/*
 * Builds numbered radio calls and sends them. Each builder finds the aircraft's flight and the
 * flight's controller through the radio hooks, gets a message from NewRadioCall with ids, voice
 * and number, then writes callsigns and number words into fixed word positions. The Send forms
 * pass the result to SendRadioChatter, while users of the Create forms may change words or time to
 * live before doing so. The default controller's name and voice come from gRadioSettings, which is
 * shared by all calls.
 */
#include "vortlib/messages/base/RadioCalls.h"

#include "app/PlayerOptions.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"

RadioSettings gRadioSettings;

namespace {

// Must stay equal to the fallback that radiohooks::RunwayWord passes, since FillATCWords
// recognises a missing runway by this value.
constexpr int16_t kNoRunway = 32766;
constexpr uint32_t kShortTimeToLive = 500;
constexpr uint32_t kAcknowledgeTimeToLive = 2000;
constexpr int kAcknowledgeCall = 179;

// Gives null for a null entity and for one that is not a VortanEntity, so callers test the result
// before using it.
VortanEntity* Game(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }
VU_ID IdOf(const VuEntity* entity) { return entity != nullptr ? entity->Id() : vuNullId; }

// The callsign and number word a call names a party by.
struct CallName {
  // The defaults of -1 mean no word, so an empty CallName can be written into a call as it stands.
  int16_t callsign = -1;
  int16_t number = -1;
};

// A flight: its callsign and its number word.
CallName FlightName(VuEntity* flight) {
  if (flight == nullptr) return {};
  // Slot -1 selects the flight form of the number word: callsign number 2 gives 38.
  return {static_cast<int16_t>(radiohooks::FlightCallsign(flight)),
          static_cast<int16_t>(GetCallNumberWord(radiohooks::FlightCallNumber(flight), -1))};
}

// An aircraft: its flight's callsign and the pilot's number word.
CallName PilotName(VuEntity* aircraft) {
  // A campaign entity comes back as itself here, so a flight may be passed in place of an
  // aircraft.
  VuEntity* flight = radiohooks::CampaignObject(aircraft);
  if (flight == nullptr) return {};
  const VortanEntity* game = Game(aircraft);
  // Without a slot the number word falls back to the flight form instead of naming a pilot.
  const int slot = game != nullptr ? game->GetPilotSlot() : -1;
  return {static_cast<int16_t>(radiohooks::FlightCallsign(flight)),
          static_cast<int16_t>(GetCallNumberWord(radiohooks::FlightCallNumber(flight), slot))};
}

// A controller: the flight's, or the default controller's.
CallName ControllerName(VuEntity* controller) {
  if (controller != nullptr) return FlightName(controller);
  // With the initial settings this is callsign 45 and number word 1 + 36 = 37.
  return {gRadioSettings.defaultCallsign,
          static_cast<int16_t>(GetCallNumberWord(gRadioSettings.defaultCallNumber, -1))};
}

// Follows the same choice as ControllerName, so the voice heard and the callsign spoken belong to
// the same controller.
int ControllerVoiceOf(VuEntity* controller) {
  return controller != nullptr ? radiohooks::FlightVoice(controller) : GetDefaultControllerVoice();
}

int PilotVoiceOf(VuEntity* aircraft) {
  VuEntity* flight = radiohooks::CampaignObject(aircraft);
  const VortanEntity* game = Game(aircraft);
  // A missing slot counts as 0 here, not -1 as in PilotName, because a voice must be picked;
  // without a flight the voice is 0.
  return flight != nullptr ? radiohooks::PilotVoice(flight, game != nullptr ? game->GetPilotSlot() : 0) : 0;
}

// Takes two neighbouring words, callsign then number; first is 0 for the addressee and 2 for the
// speaker in the usual layout.
void PutName(RadioChatterMsg* call, int first, CallName name) {
  call->words[first] = name.callsign;
  call->words[first + 1] = name.number;
}

// Fills from word 0 and leaves later words as the message was constructed. The list length is not
// checked against the array, so it must fit.
void PutWords(RadioChatterMsg* call, std::initializer_list<int> words) {
  int i = 0;
  for (const int word : words) call->words[i++] = static_cast<int16_t>(word);
}

bool Among(int number, std::initializer_list<int> numbers) {
  for (const int each : numbers) {
    if (each == number) return true;
  }
  return false;
}

bool Within(int number, int first, int last) { return number >= first && number <= last; }

// Each number appears in one branch at most, so the order of the tests does not matter; a number
// in none leaves the words untouched. Two number words are at hand: for callsign number 2 and slot
// 1, pilot.number is 4 * 2 + 1 - 3 = 6 while callNumberWord is 38, so call 36 names the pilot and
// call 287 the whole flight.
void FillATCWords(RadioChatterMsg* call, int number, CallName pilot, int callNumberWord, int runway) {
  const int c = pilot.callsign, w = pilot.number, r = runway;
  const int greeting = GreetingForTimeOfDay(radiohooks::TimeOfDay());
  // Call 39 with runway word 5 ends in 5, 0; with no runway it ends in 32766, -1.
  const int rUnset = r == kNoRunway ? -1 : 0;
  if (number == 27) {
    PutWords(call, {c, callNumberWord, -1, -1});
  } else if (Among(number, {36, 94, 220, 289, 324, 325}) || Within(number, 296, 300)) {
    PutWords(call, {c, w, r, 1});
  } else if (Among(number, {38, 301, 357})) {
    PutWords(call, {greeting, c, w, r, rUnset});
  } else if (Among(number, {39, 95}) || Within(number, 304, 312) || Within(number, 361, 363)) {
    PutWords(call, {c, w, r, rUnset});
  } else if (Among(number, {48, 84, 85, 96, 284, 290, 291, 292, 294, 295, 302, 303, 340})) {
    PutWords(call, {c, w});
  } else if (Among(number, {286, 288})) {
    PutWords(call, {greeting, c, callNumberWord, r, 1});
  } else if (number == 287) {
    PutWords(call, {c, callNumberWord, r, 1});
  } else if (number == 334) {
    PutWords(call, {c, w, r, 2});
  } else if (Among(number, {335, 359, 367})) {
    PutWords(call, {c, w, kNoRunway, -1});
  }
}

}  // namespace

int GetDefaultControllerVoice() {
  // 255 marks a voice not chosen yet, so the hook is asked on first use and its answer kept for
  // later calls.
  if (gRadioSettings.defaultVoice == 255) gRadioSettings.defaultVoice = static_cast<uint8_t>(radiohooks::ControllerVoice());
  return gRadioSettings.defaultVoice;
}

int GetCallNumberWord(int callNumber, int pilotSlot) {
  // Packs four slots per callsign number, counting from number 1: number 1 with slots 0 to 3 gives
  // 1 to 4, and number 2 with slot 0 gives 5. The combined case has to be tested first, as the
  // single cases below would also match it.
  if (callNumber >= 0 && pilotSlot >= 0) return 4 * callNumber + pilotSlot - 3;
  if (callNumber >= 0) return callNumber + 36;
  if (pilotSlot >= 0) return pilotSlot + 45;
  return -1;
}

int GreetingForTimeOfDay(uint32_t timeOfDay) {
  // Division drops the part minute, so each limit belongs to the later period: 61,200,000 ms is
  // minute 1020 and gives 1, while one millisecond less is minute 1019 and gives 2.
  const uint32_t minute = timeOfDay / 60000;
  if (minute < 180) return 1;
  if (minute < 720) return 0;
  if (minute < 1020) return 2;
  return 1;
}

bool OwnChatterOn() { return gPlayerOptions.MessageOption != 0; }
bool MenuChatterOn() { return gPlayerOptions.SimDisplayOptionB != 0; }

// The short time replaces the given one and is not a cap: with the option off, both 2000 and 200
// become 500.
uint32_t CallTimeToLive(uint32_t ttl) { return OwnChatterOn() ? ttl : kShortTimeToLive; }

// The caller receives a new message and is expected to finish it and pass it to SendRadioChatter.
// Voice is narrowed to 8 bits and number to 16, so larger values would wrap.
RadioChatterMsg* NewRadioCall(VU_ID addressee, VU_ID speaker, int voice, int number, VuTargetEntity* target) {
  auto* call = new RadioChatterMsg(addressee, target, true);
  call->speakerId = speaker;
  call->audience = 3;
  call->timeToLive = 0;
  call->voiceId = static_cast<uint8_t>(voice);
  call->messageNumber = static_cast<uint16_t>(number);
  return call;
}

void SendRadioChatter(RadioChatterMsg* call) {
  if (call != nullptr) VortanSendMessage(call, false);
}

RadioChatterMsg* CreateATCRadioCall(VuEntity* airbase, VuEntity* aircraft, int number, VuTargetEntity* target) {
  RadioChatterMsg* call =
      NewRadioCall(IdOf(aircraft), IdOf(airbase), radiohooks::AirbaseVoice(airbase), number, target);
  VuEntity* flight = radiohooks::CampaignObject(aircraft);
  // The flight is tested so that a missing one gives -1; the pilot's word is worked out separately
  // in PilotName.
  const int callNumberWord = flight != nullptr ? GetCallNumberWord(radiohooks::FlightCallNumber(flight), -1) : -1;
  FillATCWords(call, number, PilotName(aircraft), callNumberWord, radiohooks::RunwayWord(airbase, aircraft));
  return call;
}

void SendATCRadioCall(VuEntity* airbase, VuEntity* aircraft, int number, VuTargetEntity* target) {
  SendRadioChatter(CreateATCRadioCall(airbase, aircraft, number, target));
}

RadioChatterMsg* CreateTowerRequestCall(VuEntity* aircraft, VU_ID addressee, VuTargetEntity* target, int number) {
  RadioChatterMsg* call = NewRadioCall(addressee, IdOf(aircraft), PilotVoiceOf(aircraft), number, target);
  const CallName pilot = PilotName(aircraft);
  // The position of the callsign depends on the number: these calls keep the addressee's words at
  // -1, the next group starts with the pilot, and 322 leaves one word before it. Other numbers get
  // no words.
  if (Among(number, {15, 103, 104, 128, 205, 348})) {
    PutWords(call, {-1, -1, pilot.callsign, pilot.number});
  } else if (Among(number, {317, 356, 360, 365, 366})) {
    PutWords(call, {pilot.callsign, pilot.number});
  } else if (number == 322) {
    PutWords(call, {-1, pilot.callsign, pilot.number});
  }
  return call;
}

void SendTowerRequestCall(VuEntity* aircraft, VU_ID addressee, VuTargetEntity* target, int number) {
  SendRadioChatter(CreateTowerRequestCall(aircraft, addressee, target, number));
}

RadioChatterMsg* CreatePilotRadioCall(VuEntity* aircraft, VuTargetEntity* target, int number) {
  VuEntity* flight = radiohooks::CampaignObject(aircraft);
  // An aircraft without a flight ends up with no controller, so the call goes to the null id but
  // still speaks the default controller's name.
  VuEntity* controller = flight != nullptr ? radiohooks::FlightController(flight) : nullptr;
  RadioChatterMsg* call = NewRadioCall(IdOf(controller), IdOf(aircraft), PilotVoiceOf(aircraft), number, target);
  PutName(call, 0, ControllerName(controller));
  const CallName pilot = PilotName(aircraft);
  call->words[2] = pilot.callsign;
  call->words[3] = pilot.number;
  return call;
}

void SendFlightRadioCall(VuEntity* aircraft, VuTargetEntity* target, int number) {
  SendRadioChatter(CreatePilotRadioCall(aircraft, target, number));
}

RadioChatterMsg* CreateFlightToControllerCall(VuEntity* flight, int number, VuTargetEntity* target) {
  VuEntity* controller = radiohooks::FlightController(flight);
  RadioChatterMsg* call = NewRadioCall(IdOf(controller), IdOf(flight), radiohooks::FlightVoice(flight), number, target);
  // Addressee first, then speaker; CreateFlightRadioCall swaps both the ids and these pairs for
  // the opposite direction.
  PutName(call, 0, ControllerName(controller));
  PutName(call, 2, FlightName(flight));
  return call;
}

void SendFlightToControllerCall(VuEntity* flight, int number, VuTargetEntity* target) {
  SendRadioChatter(CreateFlightToControllerCall(flight, number, target));
}

RadioChatterMsg* CreateFlightRadioCall(VuEntity* flight, int number, VuTargetEntity* target) {
  VuEntity* controller = radiohooks::FlightController(flight);
  // Without a controller the speaker id is null, while the voice and words 2-3 still come from the
  // default settings.
  RadioChatterMsg* call = NewRadioCall(IdOf(flight), IdOf(controller), ControllerVoiceOf(controller), number, target);
  PutName(call, 0, FlightName(flight));
  PutName(call, 2, ControllerName(controller));
  return call;
}

void SendControllerToFlightCall(VuEntity* flight, int number, VuTargetEntity* target) {
  SendRadioChatter(CreateFlightRadioCall(flight, number, target));
}

RadioChatterMsg* CreateControllerToPilotCall(VuEntity* aircraft, int number, VuTargetEntity* target) {
  VuEntity* flight = radiohooks::CampaignObject(aircraft);
  VuEntity* controller = flight != nullptr ? radiohooks::FlightController(flight) : nullptr;
  // The flight is the addressee, so only words 0-1 single out the pilot: callsign number 1 and
  // slot 2 put 3 in word 1.
  RadioChatterMsg* call = NewRadioCall(IdOf(flight), IdOf(controller), ControllerVoiceOf(controller), number, target);
  PutName(call, 0, PilotName(aircraft));
  PutName(call, 2, ControllerName(controller));
  return call;
}

RadioChatterMsg* CreateRadioCall(VuEntity* addressee, VuEntity* speaker, int number, VuTargetEntity* target) {
  const VortanEntity* game = Game(speaker);
  // Starts from the default controller's voice and an empty name; a speaker that is neither
  // airplane nor flight keeps both, though its own id is still sent. Unlike ControllerName, this
  // puts no default callsign into the words.
  int voice = GetDefaultControllerVoice();
  CallName speakerName;
  if (game != nullptr && game->IsAirplane()) {
    voice = PilotVoiceOf(speaker);
    speakerName = PilotName(speaker);
  } else if (game != nullptr && game->IsFlight()) {
    voice = radiohooks::FlightVoice(speaker);
    speakerName = FlightName(speaker);
  }
  RadioChatterMsg* call = NewRadioCall(IdOf(addressee), IdOf(speaker), voice, number, target);
  PutName(call, 0, addressee != nullptr ? PilotName(addressee) : CallName{});
  PutName(call, 2, speakerName);
  return call;
}

void SendRadioCall(VuEntity* addressee, VuEntity* speaker, int number, VuTargetEntity* target) {
  SendRadioChatter(CreateRadioCall(addressee, speaker, number, target));
}

void SendAcknowledgeCall(VuEntity* addressee, VuEntity* speaker, VuTargetEntity* target) {
  if (speaker == nullptr) return;
  RadioChatterMsg* call = CreateRadioCall(addressee, speaker, kAcknowledgeCall, target);
  // Overwrites the addressee's name that CreateRadioCall wrote; words 2-3 keep the speaker's.
  call->words[0] = -1;
  call->words[1] = 1;
  // Replaces the 0 set by NewRadioCall: 2000 ms, or 500 with the player's own chatter off.
  call->timeToLive = CallTimeToLive(kAcknowledgeTimeToLive);
  SendRadioChatter(call);
}
