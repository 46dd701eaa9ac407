/*
 * Joins the message code to the sim, campaign, mission evaluation and display layers without
 * linking to them. Each layer registers a table of functions, and the msghook wrappers copy the
 * matching table under its lock, pick one entry and pass their arguments on. The entry runs after
 * the lock is released. Wrappers that return a value also name a fallback for an entry nobody
 * registered, so messages can be processed before a layer has been set up.
 */
#include "vortlib/messages/game/MessageHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace {

// Each table is replaced whole: a registration (at start-up, or a test's) copies a new table in,
// and a caller reads the table as it stood when it looked.
template <class Table>
class HookTable {
 public:
  // Overwrites the whole table, so entries left empty in the new one are lost, not merged. To
  // change one entry, take the current table, alter it and set it again. Those are two separate
  // lock holds, so two threads doing this at once can lose one of the changes.
  void Set(const Table& hooks) {
    const std::lock_guard<std::mutex> hold(mutex_);
    table_ = hooks;
  }
  // Returns a copy, which is built before the guard is destroyed and so is never half replaced. A
  // reference would let Set overwrite entries while the caller reads them. As no lock is held
  // afterwards, a hook may register tables or call other wrappers without deadlock. The old hook
  // can still be running, or about to run, when Set returns, so whatever it uses must outlive the
  // replacement.
  Table Current() const {
    const std::lock_guard<std::mutex> hold(mutex_);
    return table_;
  }

 private:
  // Mutable because Current is const and still has to lock it.
  mutable std::mutex mutex_;
  Table table_;
};

// Each table has its own mutex, so work on one does not hold up the others. Nothing ties them
// together: a reader that looks at two of them may see one before and the other after a change of
// registrations.
HookTable<SimMessageHooks> gSim;
HookTable<CampaignCombatMessageHooks> gCampaign;
HookTable<EvaluationMessageHooks> gEvaluation;
HookTable<DisplayMessageHooks> gDisplay;

}  // namespace

void SetSimMessageHooks(const SimMessageHooks& hooks) { gSim.Set(hooks); }
void SetCampaignCombatMessageHooks(const CampaignCombatMessageHooks& hooks) { gCampaign.Set(hooks); }
CampaignCombatMessageHooks CurrentCampaignCombatMessageHooks() { return gCampaign.Current(); }
void SetEvaluationMessageHooks(const EvaluationMessageHooks& hooks) { gEvaluation.Set(hooks); }
EvaluationMessageHooks CurrentEvaluationMessageHooks() { return gEvaluation.Current(); }
void SetDisplayMessageHooks(const DisplayMessageHooks& hooks) { gDisplay.Set(hooks); }
SimMessageHooks CurrentSimMessageHooks() { return gSim.Current(); }
DisplayMessageHooks CurrentDisplayMessageHooks() { return gDisplay.Current(); }

namespace msghook {

// The temporary table lives until the end of the full expression, so the entry stays valid while
// CallHook uses it. The message is passed by reference, so a hook that needs it later must take
// its own copy.
void DamageSimEntity(VuEntity* entity, const DamageMsg& message) {
  return CallHook(gSim.Current().damageSimEntity, "SimBaseClass::ApplyDamage", entity, message);
}
void DeathSimEntity(VuEntity* entity, const DeathMsg& message) {
  return CallHook(gSim.Current().deathSimEntity, "SimBaseClass::ApplyDeathMessage", entity, message);
}
// The array parameter is really a pointer: the compiler does not check that the caller supplies
// three floats.
void RemoteGunFire(VuEntity* shooter, const float tracer[3], bool firing) {
  return CallHook(gSim.Current().remoteGunFire, "GunClass remote tracer state", shooter, tracer, firing);
}
int PilotVoice(VuEntity* object) { return CallHookOr(0, gSim.Current().pilotVoice, "SimBaseClass::GetVoiceId", object); }
void IncomingMissile(VuEntity* target, VuEntity* missile) {
  return CallHook(gSim.Current().incomingMissile, "SimBaseClass::SetIncomingMissile", target, missile);
}
void WeaponFired() { return CallHook(gSim.Current().weaponFired, "the start-of-flight hold state"); }
bool SimRunning() { return CallHookOr(false, gSim.Current().simRunning, "SimDriverClass::RunningGraphics"); }
uint32_t SimClock() { return CallHookOr(0u, gSim.Current().simClock, "SimLibElapsedTime"); }
// The fallback is 0 seconds, so a caller that divides by the frame time must allow for zero.
float FrameSeconds() { return CallHookOr(0.0f, gSim.Current().frameSeconds, "SimDriverClass frame time"); }
void SetDead(VuEntity* object) { return CallHook(gSim.Current().setDead, "SimBaseClass::SetDead", object); }
// With no hook registered the result is false and z is left unwritten, so callers must test the
// result before reading it.
bool GroundElevation(VuEntity* object, float* z) {
  return CallHookOr(false, gSim.Current().groundElevation, "SimMoverClass ground elevation", object, z);
}
void SetSimFlag(VuEntity* object, int32_t bits, bool on) {
  return CallHook(gSim.Current().setSimFlag, "SimBaseClass::SetFlag", object, bits, on);
}
void SetAirframePosition(VuEntity* airplane, float x, float y, float z, float speed) {
  return CallHook(gSim.Current().setAirframePosition, "AirframeClass position", airplane, x, y, z, speed);
}
void SetAirframeAttitude(VuEntity* airplane, float yaw, float pitch, float roll) {
  return CallHook(gSim.Current().setAirframeAttitude, "AirframeClass attitude", airplane, yaw, pitch, roll);
}
bool ApplyControlSurfaces(VuEntity* aircraft, const ControlSurfaceMsg& message) {
  return CallHookOr(false, gSim.Current().applyControlSurfaces, "AircraftClass control surfaces", aircraft, message);
}
void NoteControlSurfaceTime(VuEntity* aircraft) {
  return CallHook(gSim.Current().noteControlSurfaceTime, "AirframeClass control-surface time", aircraft);
}
void LockSensor(VuEntity* platform, VuEntity* target) {
  return CallHook(gSim.Current().lockSensor, "SensorClass::SetDesiredTarget", platform, target);
}
void SetMissileWarning(VuEntity* object, int state) {
  return CallHook(gSim.Current().setMissileWarning, "SimVehicleClass missile warning", object, state);
}
void StoresEvent(VuEntity* airplane, int kind, int station) {
  return CallHook(gSim.Current().storesEvent, "SMSClass remote stores", airplane, kind, station);
}
void StampTracked(VuEntity* object, int kind) {
  return CallHook(gSim.Current().stampTracked, "SimBaseClass tracked times", object, kind);
}
void WarningReceivers(VuEntity* airplane, VuEntity* platform, int kind, int value) {
  return CallHook(gSim.Current().warningReceivers, "RwrClass::ObjectDetected", airplane, platform, kind, value);
}
void AiCommand(VuEntity* to, int command, int extent, VuEntity* about) {
  return CallHook(gSim.Current().aiCommand, "AiSendCommand", to, command, extent, about);
}
// Shares its name with the global PlayerStatus namespace that holds the message kinds; being
// inside msghook keeps the two from clashing.
void PlayerStatus(const PlayerStatusMsg& message, VuSessionEntity* session, VuEntity* vehicle) {
  return CallHook(gSim.Current().playerStatus, "GameManagerClass player status", message, session, vehicle);
}

VU_TIME CampaignNow() { return CallHookOr(VU_TIME{0}, gCampaign.Current().time, "CampaignClass::CurrentTime"); }
// Null is also the fallback, so a caller cannot tell an unknown id from an unregistered campaign
// and must check the pointer in either case.
VuEntity* FindByCampId(uint16_t campId) {
  return CallHookOr(nullptr, gCampaign.Current().findByCampId, "FindCampEntityByCampId", campId);
}
bool InPackage(VuEntity* entity) { return CallHookOr(false, gCampaign.Current().inPackage, "CampBaseClass::InPackage", entity); }
void CampaignDamage(VuEntity* damaged, const DamageMsg& message) {
  return CallHook(gCampaign.Current().damage, "CampBaseClass damage by message", damaged, message);
}
// The four entities have the same type, so swapping two of them compiles without complaint. The
// order is the dead object, its campaign entity, the killer, then the killer's campaign entity.
void CampaignDeath(const DeathMsg& message, VuEntity* dead, VuEntity* deadCampaign, VuEntity* killer,
                   VuEntity* killerCampaign) {
  return CallHook(gCampaign.Current().death, "ScoreKill", message, dead, deadCampaign, killer, killerCampaign);
}
// As with GroundElevation, the fallback of false leaves identity unwritten.
bool FlightRadio(VuEntity* flight, int slot, FlightRadioIdentity* identity) {
  return CallHookOr(false, gCampaign.Current().flightRadio, "FlightClass::GetPilotVoiceID", flight, slot, identity);
}
int CellOwner(int16_t x, int16_t y) { return CallHookOr(0, gCampaign.Current().cellOwner, "GetOwner", x, y); }
void SetPilotStatus(VuEntity* flight, int slot, int status) {
  return CallHook(gCampaign.Current().setPilotStatus, "SquadronClass pilot status", flight, slot, status);
}
// The message is not const here, unlike in the damage and death wrappers, so the hook may change
// it and the caller then sees the changes.
int CampaignWeaponFire(CampWeaponFireMsg& message, VuEntity* target, VuEntity* shooter) {
  return CallHookOr(0, gCampaign.Current().weaponFire, "CampWeaponFireMsg campaign damage", message, target, shooter);
}
void FlightTracked(VuEntity* flight, VuEntity* platform, int kind) {
  return CallHook(gCampaign.Current().flightTracked, "FlightClass radar track reaction", flight, platform, kind);
}
void SimCamp(VuEntity* entity, VuSessionEntity* requester, int code, const std::vector<uint8_t>& data) {
  return CallHook(gCampaign.Current().simCamp, "CampBaseClass deaggregation", entity, requester, code, data);
}
void PlayerEnteringSim() {
  return CallHook(gCampaign.Current().playerEnteringSim, "CampBaseClass::SendDeaggregateData");
}
void OwnershipNotice(VuEntity* entity, const std::vector<uint8_t>& data) {
  return CallHook(gCampaign.Current().ownershipNotice, "ObjectiveClass::TransferOwnershipFromData", entity, data);
}
void AddPersistent(const PersistentObjectRequest& request) {
  return CallHook(gCampaign.Current().addPersistent, "AddPersistentObject", request);
}

bool EvaluationExists() { return CallHookOr(false, gEvaluation.Current().exists, "MissionEvaluationClass"); }
void EvaluateDamage(const DamageMsg& message) {
  return CallHook(gEvaluation.Current().damage, "MissionEvaluationClass::RegisterDamage", message);
}
void EvaluateShot(const WeaponFireMsg& message) {
  return CallHook(gEvaluation.Current().shot, "MissionEvaluationClass::RegisterShot", message);
}
void EvaluateShotAtPlayer(const WeaponFireMsg& message, int16_t flightCampId, int pilotSlot) {
  return CallHook(gEvaluation.Current().shotAtPlayer, "MissionEvaluationClass::RegisterShotAtPlayer", message, flightCampId, pilotSlot);
}
void EvaluateKill(const DeathMsg& message, int category, int status) {
  return CallHook(gEvaluation.Current().kill, "MissionEvaluationClass::RegisterKill", message, category, status);
}
void EvaluateLoss(const DeathMsg& message, VuEntity* deadCampaign, VuEntity* killerCampaign, int slot) {
  return CallHook(gEvaluation.Current().loss, "MissionEvaluationClass::RegisterLoss", message, deadCampaign, killerCampaign, slot);
}
void EvaluateEject(const EjectMsg& message, int status) {
  return CallHook(gEvaluation.Current().eject, "MissionEvaluationClass::RegisterEjection", message, status);
}
void EvaluateLanding(const LandingMsg& message) {
  return CallHook(gEvaluation.Current().landing, "MissionEvaluationClass::RegisterLanding", message);
}
void EvaluateAtcViolation(const ATCViolationMsg& message) {
  return CallHook(gEvaluation.Current().atcViolation, "MissionEvaluationClass::RegisterATCViolation", message);
}

void AddSfx(const GameSfx& effect) { return CallHook(gDisplay.Current().addSfx, "OTWDriverClass::AddSfxRequest", effect); }
// Takes ownership of both messages. A registered hook receives them and alone decides what becomes
// of the damage, since nothing is sent from here in that case. Without a hook the effect is
// dropped and endgame is freed on return, but the damage still goes out, so a missing display does
// not cancel a hit.
void AddShellEffect(std::unique_ptr<MissileEndMsg> endgame, std::unique_ptr<DamageMsg> damage) {
  // The entry is read once into a local, so the pointer tested is the one called even if another
  // thread replaces the table in between.
  if (const auto hook = gDisplay.Current().addShellEffect; hook != nullptr) {
    hook(std::move(endgame), std::move(damage));
    return;
  }
  NotBuiltYet("OTWDriverClass::AddSfxRequest");
  // release() gives up ownership before the raw pointer is handed on; with get() the message would
  // also be deleted when this function returns. A null damage means there is nothing to send.
  if (damage != nullptr) VortanSendMessage(damage.release(), true);
}
// The fallback is 4, not the 0 used by the other integer wrappers, so a zero result does not
// indicate a missing hook.
int GroundType(float x, float y) { return CallHookOr(4, gDisplay.Current().groundType, "OTWDriverClass::GetGroundType", x, y); }
void Flash() { return CallHook(gDisplay.Current().flash, "RenderOTW flash"); }
// Only the pointer is passed on, so a hook that keeps the text on show after returning needs its
// own copy.
void ShowMessage(const char* text, float seconds) {
  return CallHook(gDisplay.Current().showMessage, "OTWDriverClass::ShowMessage", text, seconds);
}
void PlaySfxAt(int id, float x, float y, float z) {
  return CallHook(gDisplay.Current().playSfxAt, "PlaySfxAtPos", id, x, y, z);
}
bool Recording() { return CallHookOr(false, gDisplay.Current().recording, "ACMIRecorder::IsRecording"); }
float RecordingTimeOffset() { return CallHookOr(0.0f, gDisplay.Current().recordingTimeOffset, "ACMIRecorder time offset"); }
// Type is an int between floats, and the language converts silently between them, so a misplaced
// argument compiles: a life of 2.5 passed as type would arrive as 2.
void RecordEffect(float time, float x, float y, float z, int type, float life, float scale) {
  return CallHook(gDisplay.Current().recordEffect, "ACMIRecorder::RecordEffectEvent", time, x, y, z, type, life, scale);
}
void DataLink(const DLinkMsg& message) {
  return CallHook(gDisplay.Current().dataLink, "NavigationSystem::SetDLinkPoints", message);
}
void DataLinkIndicator() { return CallHook(gDisplay.Current().dataLinkIndicator, "the cockpit's data-link indicator"); }

}  // namespace msghook
