/*
 * Holds the one table of callbacks through which the upper layers answer the game layer, and wraps
 * them in plain functions. Such a function usually hands a member pointer to Tell, for a hook
 * without a result, or to Ask, for one with a result; both copy the hook through Take and call it
 * once the lock is released. An unset hook gives a fallback instead.
 */
#include "vortlib/entities/GameHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuEntity.h"

namespace {

// Set once at start-up, read by every thread.
std::mutex gHooksLock;
VortanGameHooks gHooks;

// Returns a copy so that the mutex is free before the hook runs; a hook may then call back into
// these functions, which would otherwise deadlock on the non-recursive mutex.
template <class Hook>
Hook Take(Hook VortanGameHooks::*member) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks.*member;
}

// The registered hook's answer, or the least one, reported once under the name of the function
// that will give it (none: not reported).
template <class R, class... Args>
R Ask(R (*VortanGameHooks::*member)(Args...), const char* function, R least, Args... args) {
  const auto hook = Take(member);
  if (hook == nullptr && function == nullptr) return least;
  return CallHookOr(least, hook, function, args...);
}

template <class... Args>
void Tell(void (*VortanGameHooks::*member)(Args...), const char* function, Args... args) {
  CallHook(Take(member), function, args...);
}

}  // namespace

// Replaces the whole table. To add hooks to those already set, start from CurrentGameHooks, fill
// in the new ones and set the result; the lock is not held between the two calls.
void SetVortanGameHooks(const VortanGameHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}

VortanGameHooks CurrentGameHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

void HookRecheckPlayerEntities() { Tell(&VortanGameHooks::recheckPlayerEntities, "GameManager::CheckPlayerEntities"); }
bool HookCampaignFastForwardPending() {
  return Ask(&VortanGameHooks::campaignFastForwardPending, "CampaignClass fast-forward target", false);
}
void HookClearCampaignFastForward() {
  Tell(&VortanGameHooks::clearCampaignFastForward, "CampaignClass fast-forward target");
}
bool HookSessionChanged(VuSessionEntity* session) {
  return Ask(&VortanGameHooks::sessionChanged, "CommsEventQueue::AddEvent", false, session);
}
bool HookMenusRunning() { return Ask(&VortanGameHooks::menusRunning, "menus running", false); }
void HookRefreshHostControls() { Tell(&VortanGameHooks::refreshHostControls, "comms screen host controls"); }
void HookRegisterPlayer(VuSessionEntity* session) {
  Tell(&VortanGameHooks::registerPlayer, "MissionEvaluationClass::RegisterPlayer", session);
}
void HookRebuildLabel(VuEntity* entity) { Tell(&VortanGameHooks::rebuildLabel, "DrawableBSP label rebuild", entity); }
void HookCommsEvent(int kind, VU_ID session, VU_ID group) {
  Tell(&VortanGameHooks::commsEvent, "CommsEventQueue::AddEvent", kind, session, group);
}
void HookAddCommsHistory(const char* name, const char* theater, const char* address, uint32_t host) {
  Tell(&VortanGameHooks::addCommsHistory, "comms history", name, theater, address, host);
}
void HookHidePasswordWindow() { Tell(&VortanGameHooks::hidePasswordWindow, "password window"); }
void HookPostChatLine(const char* text) { Tell(&VortanGameHooks::postChatLine, "PostChatLine", text); }
// Calls the hook directly: through Tell, Args would be deduced as a reference from the member but
// as a value from the argument, and the call would not compile.
void HookServerListEntry(const LobbyServerEntry& entry) {
  if (const auto hook = Take(&VortanGameHooks::serverListEntry)) return hook(entry);
  NotBuiltYet("lobby server list");
}
void HookReleaseAircraftSlot(VuEntity* flight, int aircraftSlot) {
  Tell(&VortanGameHooks::releaseAircraftSlot, "ReleaseAircraftSlot", flight, aircraftSlot);
}
void HookPlayerLeftVehicle(VuEntity* flight, int aircraftSlot) {
  Tell(&VortanGameHooks::playerLeftVehicle, "SimVehicleClass player left", flight, aircraftSlot);
}
// Unset, the class's own: the distance its entity type gives the drivers.
float HookBubbleDistance(VuEntity* entity) {
  // A registered hook receives the entity unchecked, null included; the fallback gives 0 when the
  // entity or its type is missing.
  if (const auto hook = Take(&VortanGameHooks::bubbleDistance)) return hook(entity);
  const VuEntityType* type = entity != nullptr ? entity->EntityType() : nullptr;
  return type != nullptr ? type->originCameraDistance : 0.0f;
}
// No function name is given, so an unset hook answers 1 without being reported.
float HookCameraBubbleFactor(VuEntity* camera) {
  return Ask(&VortanGameHooks::cameraBubbleFactor, nullptr, 1.0f, camera);
}
int HookCountryTeam(int country) { return Ask(&VortanGameHooks::countryTeam, "GetTeam", 0, country); }
