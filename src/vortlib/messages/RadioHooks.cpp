/*
 * Answers questions about flights, airbases, voices and the player for the radio code by
 * forwarding each one to a hook in a single process-wide table. SetRadioHooks swaps the whole
 * table under gLock; each query copies the table under the same lock and calls its hook after the
 * lock is released. A query whose hook is null reports its owner's name to NotBuiltYet and returns
 * a fixed fallback, so callers must be ready for that value.
 */
#include "vortlib/messages/RadioHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

std::mutex gLock;
RadioHooks gHooks;

// Returns a copy, so no hook runs while gLock is held and a hook may itself call SetRadioHooks
// without deadlock. The price is that a hook replaced on another thread can still be called
// shortly afterwards, so what it uses must outlive the swap.
RadioHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gLock);
  return gHooks;
}

}  // namespace

// Null puts back the default table. Hooks left unset in a new table are not merged with the old
// ones.
void SetRadioHooks(const RadioHooks* hooks) {
  const std::lock_guard<std::mutex> hold(gLock);
  gHooks = hooks != nullptr ? *hooks : RadioHooks{};
}

RadioHooks CurrentRadioHooks() { return Hooks(); }

namespace radiohooks {

// Ends with a return and no semicolon, so it must be the last statement of its function, and the
// arguments must follow the hook's own order.
#define RADIO_HOOK(name, owner, fallback, ...)                                    \
  if (const auto hook = Hooks().name; hook != nullptr) return hook(__VA_ARGS__); \
  NotBuiltYet(owner);                                                             \
  return fallback

// An entity that is already a campaign entity is its own answer and needs no hook; others,
// including those that are not a VortanEntity, go to the hook.
VuEntity* CampaignObject(VuEntity* entity) {
  if (entity == nullptr) return nullptr;
  if (auto* game = dynamic_cast<VortanEntity*>(entity); game != nullptr && game->IsCampaignEntity()) return entity;
  RADIO_HOOK(campaignObject, "SimBaseClass::GetCampaignObject", nullptr, entity);
}
int FlightCallsign(VuEntity* flight) { RADIO_HOOK(flightCallsign, "FlightClass::GetCallsignId", -1, flight); }
int FlightCallNumber(VuEntity* flight) { RADIO_HOOK(flightCallNumber, "FlightClass::GetCallsignNumber", -1, flight); }
int PilotCallNumber(VuEntity* flight, int slot) {
  RADIO_HOOK(pilotCallNumber, "FlightClass::GetPilotCallNumber", -1, flight, slot);
}
VuEntity* FlightController(VuEntity* flight) {
  RADIO_HOOK(flightController, "FlightClass::FindFlightController", nullptr, flight);
}
int FlightVoice(VuEntity* flight) { RADIO_HOOK(flightVoice, "FlightClass::GetPlayerVoiceId", 0, flight); }
int PilotVoice(VuEntity* flight, int slot) { RADIO_HOOK(pilotVoice, "FlightClass::GetPilotVoiceId", 0, flight, slot); }
VuEntity* Package(VuEntity* unit) { RADIO_HOOK(package, "FlightClass::GetUnitParent", nullptr, unit); }
VuEntity* PackageElement(VuEntity* package, int index) {
  RADIO_HOOK(packageElement, "PackageClass::GetElement", nullptr, package, index);
}
bool IsAirbase(VuEntity* entity) { RADIO_HOOK(isAirbase, "ObjectiveClass airbase test", false, entity); }
int AirbaseVoice(VuEntity* airbase) { RADIO_HOOK(airbaseVoice, "ATCBrain controller voice", 0, airbase); }
int RunwayWord(VuEntity* airbase, VuEntity* aircraft) {
  RADIO_HOOK(runwayWord, "ATCBrain runway word", 32766, airbase, aircraft);
}
VU_TIME TimeOfDay() { RADIO_HOOK(timeOfDay, "CampaignClass time of day", VU_TIME{0}); }
VuEntity* PlayerVehicle() { RADIO_HOOK(playerVehicle, "SimDriverClass player vehicle", nullptr); }
int AutopilotMode(VuEntity* aircraft) { RADIO_HOOK(autopilotMode, "AircraftClass autopilot", 0, aircraft); }
uint32_t SimFlags(VuEntity* aircraft) { RADIO_HOOK(simFlags, "SimBaseClass flags", 0u, aircraft); }
bool IsTacanStation(VuEntity* entity) { RADIO_HOOK(isTacanStation, "TacanList", false, entity); }
bool VoiceManagerRuns() { RADIO_HOOK(voiceManagerRuns, "VoiceManager", false); }
int RecipientKind(int message) { RADIO_HOOK(recipientKind, "VoiceFilter::GetRecipientKind", 0, message); }
// Both pointers are non-const, so the hook can change the caller's message number and words as
// well as answer.
bool CallWanted(int* message, int16_t* words) {
  RADIO_HOOK(callWanted, "VoiceFilter::EvaluatePosition", false, message, words);
}
int ControllerVoice() { RADIO_HOOK(controllerVoice, "VoiceRangeTable controller voice", 0); }
int CountryVoice(int country) { RADIO_HOOK(countryVoice, "VoiceRangeTable::PickVoice", 0, country); }
int NextPilotVoice(int kind) { RADIO_HOOK(nextPilotVoice, "VoiceManager next pilot voice", 1, kind); }
int VoiceVariant(int voice) { RADIO_HOOK(voiceVariant, "VoiceManager voice variant", 0, voice); }
// The fallback void() is there because the macro's return needs an expression, even in a function
// that returns nothing.
void QueueChatter(int voice, int message, const int16_t* words, VU_TIME expiry, int flags, int priority,
                  VU_ID speaker, VU_ID addressee) {
  RADIO_HOOK(queueChatter, "VoiceManager::QueueChatter", void(), voice, message, words, expiry, flags, priority,
             speaker, addressee);
}

#undef RADIO_HOOK

}  // namespace radiohooks
