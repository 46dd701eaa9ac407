#pragma once
// What the game's sim-family and campaign-family messages do to the layers above the game layer:
// the sim's objects, the campaign's entities, the mission evaluation, and the out-the-window
// display with its sound and the flight recorder (the weather messages have their own hooks,
// WeatherMessages.h). Each layer registers its own table once
// at start-up (the sim: RegisterSimCombatHooks; the campaign: RegisterCampaignCombatHooks); the
// messages never include those layers. An unset hook does the least its caller needs (nothing,
// false, null, or the answer named beside it) and reports the function that will own it, once, as
// not built yet.
//
// Every hook runs on the thread that processes the message (the sim loop for the sim family, the
// campaign thread for the campaign family) and may be called with any entity the message names;
// a hook answers for the kinds it knows and ignores the others.
#include <cstdint>
#include <memory>
#include <vector>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class ATCViolationMsg;
class CampWeaponFireMsg;
class ControlSurfaceMsg;
class DLinkMsg;
class DamageMsg;
class DeathMsg;
class EjectMsg;
class LandingMsg;
class MissileEndMsg;
class PlayerStatusMsg;
class VuEntity;
class VuSessionEntity;
class WeaponFireMsg;

// A special effect (SfxClass) in one of its forms, queued with the display
// (OTWDriverClass::AddSfxRequest). plain: a time to live and a scale; moving: also flags and a
// velocity; burst: a count and an interval (seconds); spray: a vector, a count and an interval.
// The sender is the session whose message asked for it (none for local effects).
struct GameSfx {
  enum class Form : uint8_t { plain, moving, burst, spray };
  Form form = Form::plain;
  int type = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float vx = 0.0f, vy = 0.0f, vz = 0.0f;  // moving: the velocity; spray: the vector
  float timeToLive = 0.0f;
  float scale = 0.0f;
  int count = 0;
  float interval = 0.0f;
  int flags = 0;
  VU_ID sender;
  bool operator==(const GameSfx&) const = default;
};

// A persistent object (craters and the like) of the campaign: bound to an entity (kind 97) or at a
// map position until a campaign time (kind 98).
struct PersistentObjectRequest {
  int kind = 98;
  int type = 0;
  uint32_t time = 0;
  float x = 0.0f, y = 0.0f;
  VU_ID entity;
  bool operator==(const PersistentObjectRequest&) const = default;
};

// Who speaks for a flight's pilot slot: the pilot's voice, the flight's callsign and the pilot's
// number word.
struct FlightRadioIdentity {
  int voice = 0;
  int callsign = -1;
  int callNumber = -1;
};

struct SimMessageHooks {
  // A received damage or death message about one of its objects: the object's damage routine and
  // death routine.
  void (*damageSimEntity)(VuEntity* entity, const DamageMsg& message) = nullptr;
  void (*deathSimEntity)(VuEntity* entity, const DeathMsg& message) = nullptr;
  // Weapon fire: a remote shooter's gun takes the three tracer values (its state marked changed)
  // and its gun-firing flag (64); the radio voice of an object's pilot (unset 0); a missile fired
  // at a target; a weapon was fired (the start-of-flight hold state becomes 2).
  void (*remoteGunFire)(VuEntity* shooter, const float tracer[3], bool firing) = nullptr;
  int (*pilotVoice)(VuEntity* object) = nullptr;
  void (*incomingMissile)(VuEntity* target, VuEntity* missile) = nullptr;
  void (*weaponFired)() = nullptr;
  // Whether the sim runs (unset false); the sim's clock (SimLibElapsedTime, ms; unset 0).
  bool (*simRunning)() = nullptr;
  uint32_t (*simClock)() = nullptr;
  // The length of a sim frame, seconds (unset 0).
  float (*frameSeconds)() = nullptr;
  // A remote object marked dead (its set-dead operation with 1); the ground elevation under an
  // object as the object keeps it (z, feet; false when it keeps none).
  void (*setDead)(VuEntity* object) = nullptr;
  bool (*groundElevation)(VuEntity* object, float* z) = nullptr;
  // Sim flag bits of an object set or cleared (SimBaseClass::SetFlag, UnSetFlag).
  void (*setSimFlag)(VuEntity* object, int32_t bits, bool on) = nullptr;
  // A position answer for an airplane: its airframe takes the position and speed, then the
  // attitude.
  void (*setAirframePosition)(VuEntity* airplane, float x, float y, float z, float speed) = nullptr;
  void (*setAirframeAttitude)(VuEntity* airplane, float yaw, float pitch, float roll) = nullptr;
  // Control surfaces: a remote aircraft takes the message's arrays and state block (false: not an
  // aircraft, nothing taken); its airframe notes the time of the update.
  bool (*applyControlSurfaces)(VuEntity* aircraft, const ControlSurfaceMsg& message) = nullptr;
  void (*noteControlSurfaceTime)(VuEntity* aircraft) = nullptr;
  // Radar tracks: a remote airplane's second sensor locks the target (or, null, none); the
  // missile-warning state of an object; a remote airplane's stores (8 jettison all, 9 select the
  // station, 10 detach the station's next weapon); the last-tracked (11) and second (12) times of
  // an object stamped with the sim clock; an airplane's warning receivers (sensor types 2 and 4)
  // told of a track event.
  void (*lockSensor)(VuEntity* platform, VuEntity* target) = nullptr;
  void (*setMissileWarning)(VuEntity* object, int state) = nullptr;
  void (*storesEvent)(VuEntity* airplane, int kind, int station) = nullptr;
  void (*stampTracked)(VuEntity* object, int kind) = nullptr;
  void (*warningReceivers)(VuEntity* airplane, VuEntity* platform, int kind, int value) = nullptr;
  // The AI: a wingman command to an aircraft about another entity (AiSendCommand).
  void (*aiCommand)(VuEntity* to, int command, int extent, VuEntity* about) = nullptr;
  // The game manager's part of a player status message: the player's session and the vehicle
  // (null for a kind 4 about a vehicle not here).
  void (*playerStatus)(const PlayerStatusMsg& message, VuSessionEntity* session, VuEntity* vehicle) = nullptr;
};

struct CampaignCombatMessageHooks {
  // The campaign time (ms).
  VU_TIME (*time)() = nullptr;
  // The campaign entity of a campaign id (FindCampEntityByCampId); whether an entity is part of
  // the player's mission (campaign flag 0x4).
  VuEntity* (*findByCampId)(uint16_t campId) = nullptr;
  bool (*inPackage)(VuEntity* entity) = nullptr;
  // A campaign entity hit by a damage message.
  void (*damage)(VuEntity* damaged, const DamageMsg& message) = nullptr;
  // A death's campaign side: the unit's components and losses, and the kill scoring (ScoreKill),
  // with the campaign objects of the dead and of the killer (either may be null).
  void (*death)(const DeathMsg& message, VuEntity* dead, VuEntity* deadCampaign, VuEntity* killer,
                VuEntity* killerCampaign) = nullptr;
  // The voice and callsign of a flight's pilot slot (false when the entity is no flight).
  bool (*flightRadio)(VuEntity* flight, int slot, FlightRadioIdentity* identity) = nullptr;
  // The team that owns a map cell (the ownership grid); a squadron pilot's status by the flight's
  // pilot slot.
  int (*cellOwner)(int16_t x, int16_t y) = nullptr;
  void (*setPilotStatus)(VuEntity* flight, int slot, int status) = nullptr;
  // Campaign weapon fire at a target (the message's work once shooter and target are known).
  int (*weaponFire)(CampWeaponFireMsg& message, VuEntity* target, VuEntity* shooter) = nullptr;
  // A flight locked (3) or launched at (5) by a platform.
  void (*flightTracked)(VuEntity* flight, VuEntity* platform, int kind) = nullptr;
  // Sim Camp: what a campaign entity does for a requester (codes 0 to 4 and 6), and a player
  // entering the sim (code 7: the time compression becomes 1 and every local deaggregated entity
  // sends its deaggregation data to the game).
  void (*simCamp)(VuEntity* entity, VuSessionEntity* requester, int code, const std::vector<uint8_t>& data) = nullptr;
  void (*playerEnteringSim)() = nullptr;
  // A Camp Data message of kind 0 from the entity's owner: an objective's components handed to a
  // new owner (its id, then the feature-status bytes behind their count).
  void (*ownershipNotice)(VuEntity* entity, const std::vector<uint8_t>& data) = nullptr;
  // A persistent object added.
  void (*addPersistent)(const PersistentObjectRequest& request) = nullptr;
};

struct EvaluationMessageHooks {
  // Whether the mission evaluation exists (unset false).
  bool (*exists)() = nullptr;
  void (*damage)(const DamageMsg& message) = nullptr;
  void (*shot)(const WeaponFireMsg& message) = nullptr;
  void (*shotAtPlayer)(const WeaponFireMsg& message, int16_t flightCampId, int pilotSlot) = nullptr;
  // A kill of the category with the dead pilot's final status; the loss of a vehicle slot (255
  // without a dead vehicle) between the campaign objects.
  void (*kill)(const DeathMsg& message, int category, int status) = nullptr;
  void (*loss)(const DeathMsg& message, VuEntity* deadCampaign, VuEntity* killerCampaign, int slot) = nullptr;
  void (*eject)(const EjectMsg& message, int status) = nullptr;
  void (*landing)(const LandingMsg& message) = nullptr;
  void (*atcViolation)(const ATCViolationMsg& message) = nullptr;
};

struct DisplayMessageHooks {
  // The out-the-window driver: effects; the effect of a campaign shell that applies its damage
  // when it arrives (the hook takes both messages over); the ground type under a point (unset 4,
  // land; 1 and 2 are water); the renderer's flash; a text shown for some seconds.
  void (*addSfx)(const GameSfx& effect) = nullptr;
  void (*addShellEffect)(std::unique_ptr<MissileEndMsg> endgame, std::unique_ptr<DamageMsg> damage) = nullptr;
  int (*groundType)(float x, float y) = nullptr;
  void (*flash)() = nullptr;
  void (*showMessage)(const char* text, float seconds) = nullptr;
  // Sound: an effect at a position.
  void (*playSfxAt)(int id, float x, float y, float z) = nullptr;
  // The flight recorder: whether it records, its time offset (seconds), an effect event.
  bool (*recording)() = nullptr;
  float (*recordingTimeOffset)() = nullptr;
  void (*recordEffect)(float time, float x, float y, float z, int type, float life, float scale) = nullptr;
  // The navigation system takes a data link's points; the cockpit raises its data-link indicator.
  void (*dataLink)(const DLinkMsg& message) = nullptr;
  void (*dataLinkIndicator)() = nullptr;
};

// Each copies its table; an empty table clears it.
void SetSimMessageHooks(const SimMessageHooks& hooks);
void SetCampaignCombatMessageHooks(const CampaignCombatMessageHooks& hooks);
CampaignCombatMessageHooks CurrentCampaignCombatMessageHooks();
void SetEvaluationMessageHooks(const EvaluationMessageHooks& hooks);
EvaluationMessageHooks CurrentEvaluationMessageHooks();
void SetDisplayMessageHooks(const DisplayMessageHooks& hooks);
// Copies of the tables as they are now (a layer that fills only its part of a table).
SimMessageHooks CurrentSimMessageHooks();
DisplayMessageHooks CurrentDisplayMessageHooks();

// The calls, each with the least its caller needs while the hook is unset.
namespace msghook {
// The sim.
void DamageSimEntity(VuEntity* entity, const DamageMsg& message);
void DeathSimEntity(VuEntity* entity, const DeathMsg& message);
void RemoteGunFire(VuEntity* shooter, const float tracer[3], bool firing);
int PilotVoice(VuEntity* object);
void IncomingMissile(VuEntity* target, VuEntity* missile);
void WeaponFired();
bool SimRunning();
uint32_t SimClock();
float FrameSeconds();
void SetDead(VuEntity* object);
bool GroundElevation(VuEntity* object, float* z);
void SetSimFlag(VuEntity* object, int32_t bits, bool on);
void SetAirframePosition(VuEntity* airplane, float x, float y, float z, float speed);
void SetAirframeAttitude(VuEntity* airplane, float yaw, float pitch, float roll);
bool ApplyControlSurfaces(VuEntity* aircraft, const ControlSurfaceMsg& message);
void NoteControlSurfaceTime(VuEntity* aircraft);
void LockSensor(VuEntity* platform, VuEntity* target);
void SetMissileWarning(VuEntity* object, int state);
void StoresEvent(VuEntity* airplane, int kind, int station);
void StampTracked(VuEntity* object, int kind);
void WarningReceivers(VuEntity* airplane, VuEntity* platform, int kind, int value);
void AiCommand(VuEntity* to, int command, int extent, VuEntity* about);
void PlayerStatus(const PlayerStatusMsg& message, VuSessionEntity* session, VuEntity* vehicle);
// The campaign.
VU_TIME CampaignNow();
VuEntity* FindByCampId(uint16_t campId);
bool InPackage(VuEntity* entity);
void CampaignDamage(VuEntity* damaged, const DamageMsg& message);
void CampaignDeath(const DeathMsg& message, VuEntity* dead, VuEntity* deadCampaign, VuEntity* killer,
                   VuEntity* killerCampaign);
bool FlightRadio(VuEntity* flight, int slot, FlightRadioIdentity* identity);
int CellOwner(int16_t x, int16_t y);
void SetPilotStatus(VuEntity* flight, int slot, int status);
int CampaignWeaponFire(CampWeaponFireMsg& message, VuEntity* target, VuEntity* shooter);
void FlightTracked(VuEntity* flight, VuEntity* platform, int kind);
void SimCamp(VuEntity* entity, VuSessionEntity* requester, int code, const std::vector<uint8_t>& data);
void PlayerEnteringSim();
void OwnershipNotice(VuEntity* entity, const std::vector<uint8_t>& data);
void AddPersistent(const PersistentObjectRequest& request);
// The mission evaluation.
bool EvaluationExists();
void EvaluateDamage(const DamageMsg& message);
void EvaluateShot(const WeaponFireMsg& message);
void EvaluateShotAtPlayer(const WeaponFireMsg& message, int16_t flightCampId, int pilotSlot);
void EvaluateKill(const DeathMsg& message, int category, int status);
void EvaluateLoss(const DeathMsg& message, VuEntity* deadCampaign, VuEntity* killerCampaign, int slot);
void EvaluateEject(const EjectMsg& message, int status);
void EvaluateLanding(const LandingMsg& message);
void EvaluateAtcViolation(const ATCViolationMsg& message);
// The display, sound and recorder.
void AddSfx(const GameSfx& effect);
// Unset: the damage is sent at once (to its target, reliably) and the endgame dropped.
void AddShellEffect(std::unique_ptr<MissileEndMsg> endgame, std::unique_ptr<DamageMsg> damage);
int GroundType(float x, float y);
void Flash();
void ShowMessage(const char* text, float seconds);
void PlaySfxAt(int id, float x, float y, float z);
bool Recording();
float RecordingTimeOffset();
void RecordEffect(float time, float x, float y, float z, int type, float life, float scale);
void DataLink(const DLinkMsg& message);
void DataLinkIndicator();
}  // namespace msghook
