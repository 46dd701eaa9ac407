/*
 * Answers sound's questions about the game through function pointers that the game registers at
 * start-up. Each question copies the whole hook table under a mutex and calls the pointer from
 * that copy after the mutex is released, so a slow hook does not block registration and a hook may
 * itself register hooks. Most answers go through CallHook with the hook's name; the realism switch
 * and the entity position handle an absent hook themselves.
 */
#include "sound/SoundGameHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"

namespace {

std::mutex gHooksLock;
SoundGameHooks gHooks;

SoundGameHooks Hooks() {
  std::lock_guard lock(gHooksLock);
  return gHooks;
}

bool DatabasePosition(VU_ID id, float out[3]) {
  // On a null id, no database or an unknown entity the answer is false and out keeps its old
  // contents.
  if (id == vuNullId || vuDatabase == nullptr) return false;
  // Held from the search to the last coordinate, so the three values are read under one lock.
  VuScopedLock lock;
  VuEntity* entity = vuDatabase->Find(id);
  if (entity == nullptr) return false;
  out[0] = static_cast<float>(entity->XPos());
  out[1] = static_cast<float>(entity->YPos());
  out[2] = static_cast<float>(entity->ZPos());
  return true;
}

}  // namespace

void SetSoundGameHooks(const SoundGameHooks& hooks) {
  std::lock_guard lock(gHooksLock);
  gHooks = hooks;
}
SoundGameHooks CurrentSoundGameHooks() {
  std::lock_guard lock(gHooksLock);
  return gHooks;
}

namespace SoundGame {

bool SimFlying() { return CallHook(Hooks().simFlying, "SimDriverClass::InSim"); }

// Off unless a realism switch is registered: sound has no notice of its own to give for it.
bool RealismSwitch() {
  // One copy serves both the null test and the call, so a registration in between cannot split
  // them.
  const auto hook = Hooks().realismSwitch;
  return hook != nullptr && hook();
}

bool PlayerVehicle(SoundPlayerVehicle& out) {
  return CallHook(Hooks().playerVehicle, "SimDriverClass::GetPlayerEntity", out);
}

bool CockpitView() { return CallHook(Hooks().cockpitView, "OTWDriverClass::GetOTWDisplayMode"); }

bool CameraPosition(float out[3]) {
  return CallHook(Hooks().cameraPosition, "OTWDriverClass::GetCameraPosition", out);
}

bool LocalPlayer(SoundLocalPlayer& out) {
  return CallHook(Hooks().localPlayer, "VortanSessionEntity::GetPlayerEntity", out);
}

bool CampaignGame() { return CallHook(Hooks().campaignGame, "VortanGameEntity::GetGameType"); }

VU_ID FlightController(VU_ID flight) {
  return CallHookOr(vuNullId, Hooks().flightController, "FlightClass::FindFlightController", flight);
}

bool Bullseye(int16_t& gridX, int16_t& gridY) {
  return CallHook(Hooks().bullseye, "CampaignClass::GetBullseye", gridX, gridY);
}

bool BullseyeCallsOn() { return CallHook(Hooks().bullseyeCallsOn, "PlayerOptionsClass bullseye calls"); }

bool TunedTower(VU_ID& station) {
  return CallHook(Hooks().tunedTower, "NavigationSystem::GetTacanTower", station);
}

bool EntityPosition(VU_ID id, float out[3]) {
  // A registered hook replaces the database lookup: when it answers false, the database is not
  // tried.
  if (const auto hook = Hooks().entityPosition) return hook(id, out);
  return DatabasePosition(id, out);
}

// Gives the middle of the cell, 1639.99 being half of 3279.98: cell 2 gives 8199.95 feet, which
// FeetToGrid turns back into 2.
float GridToFeet(int cell) { return static_cast<float>(cell) * 3279.98f + 1639.99f; }

int FeetToGrid(float feet) { return static_cast<int>(feet / 3279.98f); }

}  // namespace SoundGame
