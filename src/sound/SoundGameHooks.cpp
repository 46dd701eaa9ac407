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
SoundGameHooks CurrentSoundGameHooks() {
  std::lock_guard lock(gHooksLock);
  return gHooks;
}

namespace {

// The registered hook's answer, or the neutral one, reported once as the game's function that
// will give it.
template <class R, class... Args>
R Ask(R (*SoundGameHooks::*hook)(Args...), const char* function, R neutral, Args... args) {
  if (const auto registered = Hooks().*hook) return registered(args...);
  if (function != nullptr) NotBuiltYet(function);
  return neutral;
}

}  // namespace

namespace SoundGame {

bool SimFlying() { return Ask(&SoundGameHooks::simFlying, "SimDriverClass::InSim", false); }

bool RealismSwitch() { return Ask(&SoundGameHooks::realismSwitch, nullptr, false); }

bool PlayerVehicle(SoundPlayerVehicle& out) {
  return Ask<bool, SoundPlayerVehicle&>(&SoundGameHooks::playerVehicle, "SimDriverClass::GetPlayerEntity", false, out);
}

bool CockpitView() { return Ask(&SoundGameHooks::cockpitView, "OTWDriverClass::GetOTWDisplayMode", false); }

bool CameraPosition(float out[3]) {
  return Ask<bool, float*>(&SoundGameHooks::cameraPosition, "OTWDriverClass::GetCameraPosition", false, out);
}

bool LocalPlayer(SoundLocalPlayer& out) {
  return Ask<bool, SoundLocalPlayer&>(&SoundGameHooks::localPlayer, "VortanSessionEntity::GetPlayerEntity", false, out);
}

bool CampaignGame() { return Ask(&SoundGameHooks::campaignGame, "VortanGameEntity::GetGameType", false); }

VU_ID FlightController(VU_ID flight) {
  return Ask<VU_ID, VU_ID>(&SoundGameHooks::flightController, "FlightClass::FindFlightController", vuNullId, flight);
}

bool Bullseye(int16_t& gridX, int16_t& gridY) {
  return Ask<bool, int16_t&, int16_t&>(&SoundGameHooks::bullseye, "CampaignClass::GetBullseye", false, gridX, gridY);
}

bool BullseyeCallsOn() { return Ask(&SoundGameHooks::bullseyeCallsOn, "PlayerOptionsClass bullseye calls", false); }

bool TunedTower(VU_ID& station) {
  return Ask<bool, VU_ID&>(&SoundGameHooks::tunedTower, "NavigationSystem::GetTacanTower", false, station);
}

bool EntityPosition(VU_ID id, float out[3]) {
  if (const auto hook = Hooks().entityPosition) return hook(id, out);
  return DatabasePosition(id, out);
}

float GridToFeet(int cell) { return static_cast<float>(cell) * 3279.98f + 1639.99f; }

int FeetToGrid(float feet) { return static_cast<int>(feet / 3279.98f); }

}  // namespace SoundGame
