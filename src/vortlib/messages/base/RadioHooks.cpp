/*
 * Lets the radio code ask about flights, aircraft, airbases and voices through a table of
 * functions installed from outside. Setting and reading the table copy it whole under gLock. Each
 * function in radiohooks takes a fresh copy and passes one hook on with a label and, where it
 * returns a value, a fallback.
 */
#include "vortlib/messages/base/RadioHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

std::mutex gLock;
RadioHooks gHooks;

// Returns a copy so the lock is released before a hook runs. A hook may therefore call back into
// this code without deadlock, and a call under way keeps the hook it started with.
RadioHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gLock);
  return gHooks;
}

}  // namespace

// Replaces the whole table, so to change one hook, start from CurrentRadioHooks and set the edited
// copy. The two steps are not one locked operation; concurrent edits could lose a change.
void SetRadioHooks(const RadioHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gLock);
  gHooks = hooks;
}

RadioHooks CurrentRadioHooks() { return Hooks(); }

namespace radiohooks {

VuEntity* CampaignObject(VuEntity* entity) {
  if (entity == nullptr) return nullptr;
  // A campaign entity is its own campaign object and needs no hook; anything else that is not null
  // is passed on.
  if (auto* game = dynamic_cast<VortanEntity*>(entity); game != nullptr && game->IsCampaignEntity()) return entity;
  return CallHookOr(nullptr, Hooks().campaignObject, "SimBaseClass::GetCampaignObject", entity);
}
int FlightCallsign(VuEntity* flight) { return CallHookOr(-1, Hooks().flightCallsign, "FlightClass::GetCallsignId", flight); }
// The fallback -1 is what GetCallNumberWord reads as absent, so with slot -1 the number word is
// also -1.
int FlightCallNumber(VuEntity* flight) { return CallHookOr(-1, Hooks().flightCallNumber, "FlightClass::GetCallsignNumber", flight); }
int PilotCallNumber(VuEntity* flight, int slot) {
  return CallHookOr(-1, Hooks().pilotCallNumber, "FlightClass::GetPilotCallNumber", flight, slot);
}
VuEntity* FlightController(VuEntity* flight) {
  return CallHookOr(nullptr, Hooks().flightController, "FlightClass::FindFlightController", flight);
}
int FlightVoice(VuEntity* flight) { return CallHookOr(0, Hooks().flightVoice, "FlightClass::GetPlayerVoiceId", flight); }
int PilotVoice(VuEntity* flight, int slot) { return CallHookOr(0, Hooks().pilotVoice, "FlightClass::GetPilotVoiceId", flight, slot); }
VuEntity* Package(VuEntity* unit) { return CallHookOr(nullptr, Hooks().package, "FlightClass::GetUnitParent", unit); }
VuEntity* PackageElement(VuEntity* package, int index) {
  return CallHookOr(nullptr, Hooks().packageElement, "PackageClass::GetElement", package, index);
}
bool IsAirbase(VuEntity* entity) { return CallHookOr(false, Hooks().isAirbase, "ObjectiveClass airbase test", entity); }
int AirbaseVoice(VuEntity* airbase) { return CallHookOr(0, Hooks().airbaseVoice, "ATCBrain controller voice", airbase); }
int RunwayWord(VuEntity* airbase, VuEntity* aircraft) {
  // 32766 is the runway word for none, the value kNoRunway in RadioCalls.cpp compares against.
  return CallHookOr(32766, Hooks().runwayWord, "ATCBrain runway word", airbase, aircraft);
}
// The fallback is typed to match the hook's time value; a time of 0 falls in minute 0, for which
// GreetingForTimeOfDay gives 1.
VU_TIME TimeOfDay() { return CallHookOr(VU_TIME{0}, Hooks().timeOfDay, "CampaignClass time of day"); }
VuEntity* PlayerVehicle() { return CallHookOr(nullptr, Hooks().playerVehicle, "SimDriverClass player vehicle"); }
int AutopilotMode(VuEntity* aircraft) { return CallHookOr(0, Hooks().autopilotMode, "AircraftClass autopilot", aircraft); }
uint32_t SimFlags(VuEntity* aircraft) { return CallHookOr(0u, Hooks().simFlags, "SimBaseClass flags", aircraft); }
bool IsTacanStation(VuEntity* entity) { return CallHookOr(false, Hooks().isTacanStation, "TacanList", entity); }
bool VoiceManagerRuns() { return CallHookOr(false, Hooks().voiceManagerRuns, "VoiceManager"); }
int RecipientKind(int message) { return CallHookOr(0, Hooks().recipientKind, "VoiceFilter::GetRecipientKind", message); }
// Message and words are passed as writable pointers, so the hook can change the call in place as
// well as judge it.
bool CallWanted(int* message, int16_t* words) {
  return CallHookOr(false, Hooks().callWanted, "VoiceFilter::EvaluatePosition", message, words);
}
// GetDefaultControllerVoice keeps this answer, so hooks installed later do not alter a voice
// already chosen.
int ControllerVoice() { return CallHookOr(0, Hooks().controllerVoice, "VoiceRangeTable controller voice"); }
int CountryVoice(int country) { return CallHookOr(0, Hooks().countryVoice, "VoiceRangeTable::PickVoice", country); }
// The fallback is voice 1 here, where the other voice queries use 0.
int NextPilotVoice(int kind) { return CallHookOr(1, Hooks().nextPilotVoice, "VoiceManager next pilot voice", kind); }
int VoiceVariant(int voice) { return CallHookOr(0, Hooks().voiceVariant, "VoiceManager voice variant", voice); }
// There is no result and no fallback value. The words go on as a bare pointer without a length, so
// the array must stay valid during the call.
void QueueChatter(int voice, int message, const int16_t* words, VU_TIME expiry, int flags, int priority,
                  VU_ID speaker, VU_ID addressee) {
  return CallHook(Hooks().queueChatter, "VoiceManager::QueueChatter", voice, message, words, expiry, flags, priority, speaker, addressee);
}

}  // namespace radiohooks
