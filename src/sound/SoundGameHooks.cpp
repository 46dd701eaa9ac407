#include "sound/SoundGameHooks.h"

#include <mutex>

#include "app/NotBuiltYet.h"
#include "vu/VuDatabase.h"
#include "vu/VuEntity.h"
#include "vu/VuLock.h"

namespace {

std::mutex gHooksLock;
SoundGameHooks gHooks;

SoundGameHooks Hooks() {
  std::lock_guard lock(gHooksLock);
  return gHooks;
}

bool DatabasePosition(VU_ID id, float out[3]) {
  if (id == vuNullId || vuDatabase == nullptr) return false;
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

namespace SoundGame {

bool SimFlying() {
  if (const auto hook = Hooks().simFlying) return hook();
  NotBuiltYet("SimDriverClass::InSim");
  return false;
}

bool RealismSwitch() {
  const auto hook = Hooks().realismSwitch;
  return hook != nullptr && hook();
}

bool PlayerVehicle(SoundPlayerVehicle& out) {
  if (const auto hook = Hooks().playerVehicle) return hook(out);
  NotBuiltYet("SimDriverClass::GetPlayerEntity");
  return false;
}

bool CockpitView() {
  if (const auto hook = Hooks().cockpitView) return hook();
  NotBuiltYet("OTWDriverClass::GetOTWDisplayMode");
  return false;
}

bool CameraPosition(float out[3]) {
  if (const auto hook = Hooks().cameraPosition) return hook(out);
  NotBuiltYet("OTWDriverClass::GetCameraPosition");
  return false;
}

bool LocalPlayer(SoundLocalPlayer& out) {
  if (const auto hook = Hooks().localPlayer) return hook(out);
  NotBuiltYet("VortanSessionEntity::GetPlayerEntity");
  return false;
}

bool CampaignGame() {
  if (const auto hook = Hooks().campaignGame) return hook();
  NotBuiltYet("VortanGameEntity::GetGameType");
  return false;
}

VU_ID FlightController(VU_ID flight) {
  if (const auto hook = Hooks().flightController) return hook(flight);
  NotBuiltYet("FlightClass::FindFlightController");
  return vuNullId;
}

bool Bullseye(int16_t& gridX, int16_t& gridY) {
  if (const auto hook = Hooks().bullseye) return hook(gridX, gridY);
  NotBuiltYet("CampaignClass::GetBullseye");
  return false;
}

bool BullseyeCallsOn() {
  if (const auto hook = Hooks().bullseyeCallsOn) return hook();
  NotBuiltYet("PlayerOptionsClass bullseye calls");
  return false;
}

bool TunedTower(VU_ID& station) {
  if (const auto hook = Hooks().tunedTower) return hook(station);
  NotBuiltYet("NavigationSystem::GetTacanTower");
  return false;
}

bool EntityPosition(VU_ID id, float out[3]) {
  if (const auto hook = Hooks().entityPosition) return hook(id, out);
  return DatabasePosition(id, out);
}

float GridToFeet(int cell) { return static_cast<float>(cell) * 3279.98f + 1639.99f; }

int FeetToGrid(float feet) { return static_cast<int>(feet / 3279.98f); }

}  // namespace SoundGame
