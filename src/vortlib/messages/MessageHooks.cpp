/*
 * Lets message processing call into the sim, campaign, evaluation and display layers through hooks
 * registered at run time. Four tables, each behind its own mutex, hold the hooks. A msghook
 * function copies the table, picks one entry and calls it with the lock already released; the
 * arguments reach the hook unchecked. A null entry is reported under its owner's name and the
 * caller gets a fixed fallback, so a call may come before registration.
 */
#include "vortlib/messages/MessageHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"
#include "vortlib/messages/CombatMessages.h"
#include "vortlib/messages/VortanSendMessage.h"

namespace {

// Each table is replaced whole: a registration (at start-up, or a test's) copies a new table in,
// and a caller reads the table as it stood when it looked.
template <class Table>
class HookTable {
 public:
  // Null puts back a default-built table. Otherwise the whole table is copied, so the caller's may
  // be a local that dies after the call. A table with one hook filled in replaces all the earlier
  // hooks, not just that one.
  void Set(const Table* hooks) {
    const std::lock_guard<std::mutex> hold(mutex_);
    table_ = hooks != nullptr ? *hooks : Table{};
  }
  // Returns by value: the copy is finished before the lock goes, so a half-replaced table is never
  // seen. As hooks then run without the mutex, a hook may itself register or call other hooks
  // without deadlock. In return, a hook fetched just before Set can still run after Set has
  // returned, so whatever it uses must stay alive that long.
  Table Current() const {
    const std::lock_guard<std::mutex> hold(mutex_);
    return table_;
  }

 private:
  // Mutable because Current() is const yet has to lock it.
  mutable std::mutex mutex_;
  Table table_;
};

// One table and one lock per layer: registering the display's hooks neither waits for the sim's
// nor disturbs them.
HookTable<SimMessageHooks> gSim;
HookTable<CampaignCombatMessageHooks> gCampaign;
HookTable<EvaluationMessageHooks> gEvaluation;
HookTable<DisplayMessageHooks> gDisplay;

}  // namespace

void SetSimMessageHooks(const SimMessageHooks* hooks) { gSim.Set(hooks); }
void SetCampaignCombatMessageHooks(const CampaignCombatMessageHooks* hooks) { gCampaign.Set(hooks); }
void SetEvaluationMessageHooks(const EvaluationMessageHooks* hooks) { gEvaluation.Set(hooks); }
void SetDisplayMessageHooks(const DisplayMessageHooks* hooks) { gDisplay.Set(hooks); }
// Gives a snapshot in which a caller can test a hook for null without triggering the report, or
// use several hooks from one registration. Separate msghook calls each look afresh and may fall on
// either side of a replacement.
SimMessageHooks CurrentSimMessageHooks() { return gSim.Current(); }
DisplayMessageHooks CurrentDisplayMessageHooks() { return gDisplay.Current(); }

namespace msghook {

// Calls the table's hook with the arguments, or reports the owner's function as not built yet and
// gives the fallback.
#define MESSAGE_HOOK(table, name, owner, fallback, ...)            \
  if (const auto hook = table.Current().name; hook != nullptr) { \
    return hook(__VA_ARGS__);                                    \
  }                                                              \
  NotBuiltYet(owner);                                            \
  return fallback

// The void() fallback lets functions without a result share the macro: C++ allows a void function
// to return a void expression. The same rule means the hook behind each of them must itself return
// void.
void DamageSimEntity(VuEntity* entity, const DamageMsg& message) {
  MESSAGE_HOOK(gSim, damageSimEntity, "SimBaseClass::ApplyDamage", void(), entity, message);
}
void DeathSimEntity(VuEntity* entity, const DeathMsg& message) {
  MESSAGE_HOOK(gSim, deathSimEntity, "SimBaseClass::ApplyDeathMessage", void(), entity, message);
}
// The array parameter is really a pointer, so the 3 is not enforced: the caller must supply three
// floats that stay valid during the call.
void RemoteGunFire(VuEntity* shooter, const float tracer[3], bool firing) {
  MESSAGE_HOOK(gSim, remoteGunFire, "GunClass remote tracer state", void(), shooter, tracer, firing);
}
int PilotVoice(VuEntity* object) { MESSAGE_HOOK(gSim, pilotVoice, "SimBaseClass::GetVoiceId", 0, object); }
void IncomingMissile(VuEntity* target, VuEntity* missile) {
  MESSAGE_HOOK(gSim, incomingMissile, "SimBaseClass::SetIncomingMissile", void(), target, missile);
}
void WeaponFired() { MESSAGE_HOOK(gSim, weaponFired, "the start-of-flight hold state", void()); }
bool SimRunning() { MESSAGE_HOOK(gSim, simRunning, "SimDriverClass::RunningGraphics", false); }
// With no hook each reading is 0, so the time between two readings is 0 as well and a wait
// measured by this clock does not end.
uint32_t SimClock() { MESSAGE_HOOK(gSim, simClock, "SimLibElapsedTime", 0u); }
float FrameSeconds() { MESSAGE_HOOK(gSim, frameSeconds, "SimDriverClass frame time", 0.0f); }
void SetDead(VuEntity* object) { MESSAGE_HOOK(gSim, setDead, "SimBaseClass::SetDead", void(), object); }
// With no hook the result is false and z is left unwritten, so the caller has to test the result
// or set z beforehand.
bool GroundElevation(VuEntity* object, float* z) {
  MESSAGE_HOOK(gSim, groundElevation, "SimMoverClass ground elevation", false, object, z);
}
void SetSimFlag(VuEntity* object, int32_t bits, bool on) {
  MESSAGE_HOOK(gSim, setSimFlag, "SimBaseClass::SetFlag", void(), object, bits, on);
}
void SetAirframePosition(VuEntity* airplane, float x, float y, float z, float speed) {
  MESSAGE_HOOK(gSim, setAirframePosition, "AirframeClass position", void(), airplane, x, y, z, speed);
}
void SetAirframeAttitude(VuEntity* airplane, float yaw, float pitch, float roll) {
  MESSAGE_HOOK(gSim, setAirframeAttitude, "AirframeClass attitude", void(), airplane, yaw, pitch, roll);
}
bool ApplyControlSurfaces(VuEntity* aircraft, const ControlSurfaceMsg& message) {
  MESSAGE_HOOK(gSim, applyControlSurfaces, "AircraftClass control surfaces", false, aircraft, message);
}
void NoteControlSurfaceTime(VuEntity* aircraft) {
  MESSAGE_HOOK(gSim, noteControlSurfaceTime, "AirframeClass control-surface time", void(), aircraft);
}
void LockSensor(VuEntity* platform, VuEntity* target) {
  MESSAGE_HOOK(gSim, lockSensor, "SensorClass::SetDesiredTarget", void(), platform, target);
}
void SetMissileWarning(VuEntity* object, int state) {
  MESSAGE_HOOK(gSim, setMissileWarning, "SimVehicleClass missile warning", void(), object, state);
}
void StoresEvent(VuEntity* airplane, int kind, int station) {
  MESSAGE_HOOK(gSim, storesEvent, "SMSClass remote stores", void(), airplane, kind, station);
}
void StampTracked(VuEntity* object, int kind) {
  MESSAGE_HOOK(gSim, stampTracked, "SimBaseClass tracked times", void(), object, kind);
}
void WarningReceivers(VuEntity* airplane, VuEntity* platform, int kind, int value) {
  MESSAGE_HOOK(gSim, warningReceivers, "RwrClass::ObjectDetected", void(), airplane, platform, kind, value);
}
void AiCommand(VuEntity* to, int command, int extent, VuEntity* about) {
  MESSAGE_HOOK(gSim, aiCommand, "AiSendCommand", void(), to, command, extent, about);
}
void PlayerStatus(const PlayerStatusMsg& message, VuSessionEntity* session, VuEntity* vehicle) {
  MESSAGE_HOOK(gSim, playerStatus, "GameManagerClass player status", void(), message, session, vehicle);
}

VU_TIME CampaignNow() { MESSAGE_HOOK(gCampaign, time, "CampaignClass::CurrentTime", VU_TIME{0}); }
// Gives null when no hook is registered, so callers need a null check before using the entity.
VuEntity* FindByCampId(uint16_t campId) {
  MESSAGE_HOOK(gCampaign, findByCampId, "FindCampEntityByCampId", nullptr, campId);
}
bool InPackage(VuEntity* entity) { MESSAGE_HOOK(gCampaign, inPackage, "CampBaseClass::InPackage", false, entity); }
void CampaignDamage(VuEntity* damaged, const DamageMsg& message) {
  MESSAGE_HOOK(gCampaign, damage, "CampBaseClass damage by message", void(), damaged, message);
}
void CampaignDeath(const DeathMsg& message, VuEntity* dead, VuEntity* deadCampaign, VuEntity* killer,
                   VuEntity* killerCampaign) {
  MESSAGE_HOOK(gCampaign, death, "ScoreKill", void(), message, dead, deadCampaign, killer, killerCampaign);
}
// As with the ground elevation, false from the fallback leaves identity as the caller had it.
bool FlightRadio(VuEntity* flight, int slot, FlightRadioIdentity* identity) {
  MESSAGE_HOOK(gCampaign, flightRadio, "FlightClass::GetPilotVoiceID", false, flight, slot, identity);
}
// The fallback 0 cannot be told from a hook that answers 0.
int CellOwner(int16_t x, int16_t y) { MESSAGE_HOOK(gCampaign, cellOwner, "GetOwner", 0, x, y); }
void SetPilotStatus(VuEntity* flight, int slot, int status) {
  MESSAGE_HOOK(gCampaign, setPilotStatus, "SquadronClass pilot status", void(), flight, slot, status);
}
// The message is passed as non-const, unlike in the other hooks that take one by reference, so the
// hook may change it and the caller sees the changes.
int CampaignWeaponFire(CampWeaponFireMsg& message, VuEntity* target, VuEntity* shooter) {
  MESSAGE_HOOK(gCampaign, weaponFire, "CampWeaponFireMsg campaign damage", 0, message, target, shooter);
}
void FlightTracked(VuEntity* flight, VuEntity* platform, int kind) {
  MESSAGE_HOOK(gCampaign, flightTracked, "FlightClass radar track reaction", void(), flight, platform, kind);
}
// The data is lent for the call only: a hook that works on it later must take its own copy.
void SimCamp(VuEntity* entity, VuSessionEntity* requester, int code, const std::vector<uint8_t>& data) {
  MESSAGE_HOOK(gCampaign, simCamp, "CampBaseClass deaggregation", void(), entity, requester, code, data);
}
void PlayerEnteringSim() {
  MESSAGE_HOOK(gCampaign, playerEnteringSim, "CampBaseClass::SendDeaggregateData", void());
}
void OwnershipNotice(VuEntity* entity, const std::vector<uint8_t>& data) {
  MESSAGE_HOOK(gCampaign, ownershipNotice, "ObjectiveClass::TransferOwnershipFromData", void(), entity, data);
}
void AddPersistent(const PersistentObjectRequest& request) {
  MESSAGE_HOOK(gCampaign, addPersistent, "AddPersistentObject", void(), request);
}

// False without a hook, the same answer as when the hook finds no evaluation.
bool EvaluationExists() { MESSAGE_HOOK(gEvaluation, exists, "MissionEvaluationClass", false); }
void EvaluateDamage(const DamageMsg& message) {
  MESSAGE_HOOK(gEvaluation, damage, "MissionEvaluationClass::RegisterDamage", void(), message);
}
void EvaluateShot(const WeaponFireMsg& message) {
  MESSAGE_HOOK(gEvaluation, shot, "MissionEvaluationClass::RegisterShot", void(), message);
}
void EvaluateShotAtPlayer(const WeaponFireMsg& message, int16_t flightCampId, int pilotSlot) {
  MESSAGE_HOOK(gEvaluation, shotAtPlayer, "MissionEvaluationClass::RegisterShotAtPlayer", void(), message,
               flightCampId, pilotSlot);
}
void EvaluateKill(const DeathMsg& message, int category, int status) {
  MESSAGE_HOOK(gEvaluation, kill, "MissionEvaluationClass::RegisterKill", void(), message, category, status);
}
void EvaluateLoss(const DeathMsg& message, VuEntity* deadCampaign, VuEntity* killerCampaign, int slot) {
  MESSAGE_HOOK(gEvaluation, loss, "MissionEvaluationClass::RegisterLoss", void(), message, deadCampaign,
               killerCampaign, slot);
}
void EvaluateEject(const EjectMsg& message, int status) {
  MESSAGE_HOOK(gEvaluation, eject, "MissionEvaluationClass::RegisterEjection", void(), message, status);
}
void EvaluateLanding(const LandingMsg& message) {
  MESSAGE_HOOK(gEvaluation, landing, "MissionEvaluationClass::RegisterLanding", void(), message);
}
void EvaluateAtcViolation(const ATCViolationMsg& message) {
  MESSAGE_HOOK(gEvaluation, atcViolation, "MissionEvaluationClass::RegisterATCViolation", void(), message);
}

void AddSfx(const GameSfx& effect) { MESSAGE_HOOK(gDisplay, addSfx, "OTWDriverClass::AddSfxRequest", void(), effect); }
// Written out instead of using the macro, because the two owned messages must be moved into the
// hook and the damage needs handling even when there is no hook. Either way the caller gives up
// both messages.
void AddShellEffect(std::unique_ptr<MissileEndMsg> endgame, std::unique_ptr<DamageMsg> damage) {
  if (const auto hook = gDisplay.Current().addShellEffect; hook != nullptr) {
    hook(std::move(endgame), std::move(damage));
    // Ends the hooked path here: the hook has taken the messages, and going on would report a hook
    // that exists as not built.
    return;
  }
  NotBuiltYet("OTWDriverClass::AddSfxRequest");
  // Without the effect hook the damage is sent at once instead of being lost with the effect. The
  // send path takes ownership, hence release(): keeping the pointer here too would delete the
  // message twice. The endgame message is freed on return, and a null damage sends nothing.
  if (damage != nullptr) VortanSendMessage(damage.release(), true);
}
// The one fallback that is not zero, false or null: with no hook every position gives 4.
int GroundType(float x, float y) { MESSAGE_HOOK(gDisplay, groundType, "OTWDriverClass::GetGroundType", 4, x, y); }
void Flash() { MESSAGE_HOOK(gDisplay, flash, "RenderOTW flash", void()); }
// The text is passed as a bare pointer, so a hook that shows it for the given seconds must copy it
// before returning.
void ShowMessage(const char* text, float seconds) {
  MESSAGE_HOOK(gDisplay, showMessage, "OTWDriverClass::ShowMessage", void(), text, seconds);
}
void PlaySfxAt(int id, float x, float y, float z) {
  MESSAGE_HOOK(gDisplay, playSfxAt, "PlaySfxAtPos", void(), id, x, y, z);
}
bool Recording() { MESSAGE_HOOK(gDisplay, recording, "ACMIRecorder::IsRecording", false); }
// The fallback 0.0f leaves a time unchanged when it is added as an offset.
float RecordingTimeOffset() { MESSAGE_HOOK(gDisplay, recordingTimeOffset, "ACMIRecorder time offset", 0.0f); }
void RecordEffect(float time, float x, float y, float z, int type, float life, float scale) {
  MESSAGE_HOOK(gDisplay, recordEffect, "ACMIRecorder::RecordEffectEvent", void(), time, x, y, z, type, life, scale);
}
void DataLink(const DLinkMsg& message) {
  MESSAGE_HOOK(gDisplay, dataLink, "NavigationSystem::SetDLinkPoints", void(), message);
}
void DataLinkIndicator() { MESSAGE_HOOK(gDisplay, dataLinkIndicator, "the cockpit's data-link indicator", void()); }

#undef MESSAGE_HOOK

}  // namespace msghook
