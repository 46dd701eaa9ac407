/*
 * Holds the table of callbacks through which this layer reaches the game's other layers.
 * SetVortanGameHooks replaces the table whole, and CurrentGameHooks hands out a copy of it. Each
 * Hook function takes its one entry from the table and calls it; when the entry is empty, it
 * returns a fixed fallback or does nothing. One mutex guards the table, but no callback runs while
 * it is held.
 */
#include "vortlib/GameHooks.h"

#include <mutex>

#include "app/NotBuiltYet.h"

namespace {

// Set once at start-up, read by every thread.
std::mutex gHooksLock;
VortanGameHooks gHooks;

template <class Hook>
Hook Take(Hook VortanGameHooks::*member) {
  // The lock covers only the copying of the entry. It is released before the caller invokes the
  // hook, so a hook may call other Hook functions, or register a new table, without deadlock.
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks.*member;
}

}  // namespace

void SetVortanGameHooks(const VortanGameHooks* hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  // Null restores a default-constructed table, which puts the functions below back on their
  // fallbacks.
  gHooks = hooks != nullptr ? *hooks : VortanGameHooks{};
}

VortanGameHooks CurrentGameHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  // The copy is made before the guard releases the lock, so it never mixes two registrations.
  return gHooks;
}

int HookEntityCountry(VuEntity* entity) {
  if (auto hook = Take(&VortanGameHooks::entityCountry)) return hook(entity);
  NotBuiltYet("VortanEntity::GetCountry");
  // Callers get 255 rather than 0 while no hook is registered.
  return 255;
}

void HookSetEntityFlag(VuEntity* entity, int bits) {
  if (auto hook = Take(&VortanGameHooks::setEntityFlag)) return hook(entity, bits);
  NotBuiltYet("VortanEntity::SetEntityFlag");
}

void HookRecheckPlayerEntities() {
  if (auto hook = Take(&VortanGameHooks::recheckPlayerEntities)) return hook();
  NotBuiltYet("GameManager::CheckPlayerEntities");
}

bool HookCampaignFastForwardPending() {
  if (auto hook = Take(&VortanGameHooks::campaignFastForwardPending)) return hook();
  NotBuiltYet("CampaignClass fast-forward target");
  return false;
}

void HookClearCampaignFastForward() {
  if (auto hook = Take(&VortanGameHooks::clearCampaignFastForward)) return hook();
  NotBuiltYet("CampaignClass fast-forward target");
}

bool HookSessionChanged(VuSessionEntity* session) {
  if (auto hook = Take(&VortanGameHooks::sessionChanged)) return hook(session);
  NotBuiltYet("CommsEventQueue::AddEvent");
  return false;
}

bool HookMenusRunning() {
  if (auto hook = Take(&VortanGameHooks::menusRunning)) return hook();
  NotBuiltYet("menus running");
  return false;
}

void HookRefreshHostControls() {
  if (auto hook = Take(&VortanGameHooks::refreshHostControls)) return hook();
  NotBuiltYet("comms screen host controls");
}

void HookRegisterPlayer(VuSessionEntity* session) {
  if (auto hook = Take(&VortanGameHooks::registerPlayer)) return hook(session);
  NotBuiltYet("MissionEvaluationClass::RegisterPlayer");
}

void HookRebuildLabel(VuEntity* entity) {
  if (auto hook = Take(&VortanGameHooks::rebuildLabel)) return hook(entity);
  NotBuiltYet("DrawableBSP label rebuild");
}

bool HookIsPrivateRemoteAddress(uint32_t address) {
  if (auto hook = Take(&VortanGameHooks::isPrivateRemoteAddress)) return hook(address);
  NotBuiltYet("private address test");
  return false;
}

float HookBubbleDistance(VuEntity* entity) {
  if (auto hook = Take(&VortanGameHooks::bubbleDistance)) return hook(entity);
  NotBuiltYet("class bubble distance");
  return 0.0f;
}

float HookCameraBubbleFactor(VuEntity* camera) {
  if (auto hook = Take(&VortanGameHooks::cameraBubbleFactor)) return hook(camera);
  // An empty entry is not reported here, unlike in the other Hook functions; 1.0 is simply the
  // default.
  return 1.0f;
}

int HookCountryTeam(int country) {
  if (auto hook = Take(&VortanGameHooks::countryTeam)) return hook(country);
  NotBuiltYet("GetTeam");
  // Without a hook, every country maps to team 0, so all countries compare as one team.
  return 0;
}
