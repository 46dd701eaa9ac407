#pragma once
// SimVehicleClass: the sim object that can be hit and can die. Every aircraft, helicopter and
// ground or sea vehicle is one; the derived classes are made by the sim object factory, this
// class never by itself. On top of the mover it adds the hit points of its vehicle class data and
// the damage model, the dying sequence (fire and smoke, 5 % of the hit points burnt per second,
// the explosion with blast damage to its neighbours), the sensors of its class, the brain that
// drives it, the sensor of interest, its own waypoint chain, and the weapon-fire and radar-track
// messages it sends.
//
// Damage arrives only as a DamageMsg (CombatMessages.h), also from the vehicle itself: collisions
// and the ground send one to their own vehicle so that one path handles every hit. The death
// message made at the lethal hit is kept and sent reliably at the explosion.
//
// Life: alive (strengthRatio > 0) -> dying (the lethal hit: ratio <= 0, deathTimer 0) -> burning
// (effects by deathVariant) -> exploded (ratio <= -1, or at once on the ground: blast damage,
// exploding flag, death message sent); the sim driver then removes it.
//
// Cost: Exec is a few dozen operations while alive; SendBlastDamage walks the sim's object list
// once.
#include <cstdint>
#include <memory>

#include "sim/core/objects/SimMover.h"
#include "vortlib/messages/base/MessageTargets.h"

struct CombatParties;
class DamageMsg;
class DeathMsg;
class SimBrain;
class SimFireControl;
class SimInputsClass;
class SimStores;
struct DisplayMessageHooks;
class VuTargetEntity;
class WayPointClass;
struct VehicleClassData;

class SimVehicleClass : public SimMoverClass {
 public:
  // sensorOfInterest
  enum SOI : int { kHudSOI = 0, kRadarSOI = 1, kWeaponSOI = 2, kFccSOI = 3 };
  // StepSOI directions.
  enum SOIStep : int { kSOIUp = 1, kSOIDown = 2 };
  // The kinds of SendTrackMessage with a rate limit: a gun's shells and its tracers.
  static constexpr int kShellTrack = 11;
  static constexpr int kTracerTrack = 12;

  explicit SimVehicleClass(uint16_t typeId);
  ~SimVehicleClass() override;

  void InitData() override;
  void Init(const SimInitData* data) override;
  void Cleanup() override;
  void Sleep() override;
  bool Exec() override;
  int InsertionCallback() override;
  void ApplyDamage(const DamageMsg& message) override;
  bool IsVehicle() const override { return true; }

  // Detection factors and the radar of the class data.
  float GetRCSFactor() const override;
  float GetIRFactor() const override;
  int GetRadarType() const override;
  const uint8_t* GetDamageModifiers() const override;
  int GetPilotSlot() const override { return PilotSlot(); }
  float GetStrengthRatio() const override { return strengthRatio_; }
  // The vehicle's class data (null when its entry has none).
  const VehicleClassData* VehicleData() const;

  // What derived classes answer.
  virtual SimFireControl* GetFCC() const { return nullptr; }
  virtual SimStores* GetSMS() const { return nullptr; }
  virtual int GetFuel() const { return -1; }
  virtual bool HasPilot() const { return true; }
  // A ground vehicle that carries a weapon for low air targets.
  virtual bool HasLowAirWeapon() const { return false; }
  // The player's hand-over (the aircraft fill them): the vehicle becomes a player's, or an AI's
  // again; its first master mode; its autopilot type.
  virtual void MakePlayerVehicle();
  virtual void MakeNonPlayerVehicle();
  virtual void SetupInitialMasterMode();
  virtual void SetAutopilotType(int type);

  // The n-th waypoint of the chain counted from 1; null for n <= 0 or past the end.
  WayPointClass* GetWaypoint(int n) const;
  // Takes over a chain (the old one is freed unless it is the same).
  void SetWaypoints(WayPointClass* first);

  void SetSOI(int kind);
  void StepSOI(int direction);
  // A weapon-fire message about the shot (weapon kind 0 a gun; the new-shot flag starts a burst).
  void SendFireMessage(SimBaseClass* weapon, int weaponKind, bool newShot, SimTargetEntry* target, VU_ID targetId);
  void SendTrackMessage(SimTargetEntry* entry, int kind);
  void SendBlastDamage();

  std::unique_ptr<SimBrain> theBrain;
  std::unique_ptr<SimInputsClass> theInputs;
  float shakeMagnitude = 0.0f;
  float shakeOffset[3] = {};
  int deathVariant = 0;
  uint32_t timers[4] = {};
  int sensorOfInterest = kHudSOI;
  WayPointClass* curWaypoint = nullptr;
  WayPointClass* firstWaypoint = nullptr;
  std::unique_ptr<DeathMsg> deathMessage;
  float DeathTimer() const { return deathTimer_; }
  float LifeTimer() const { return lifeTimer_; }
  // The smoothed engine value of GetIRFactor.
  float IrFilter() const { return irFilter_; }

 protected:
  // The sound and shake of a hit, and its amount (ApplyDamage's first steps).
  float DamageAmount(const DamageMsg& message) const;
  void MakeDeathMessage(const DamageMsg& message);
  // A death message's parties: this vehicle as the one killed, and the shooter (a sim object
  // stands for its campaign unit, when it has one).
  void SetVictimParties(CombatParties& parties) const;
  static void SetShooterParties(CombatParties& parties, const VortanEntity& shooter);
  // Builds the sensor array from the vehicle class data's sensor table, plus the extra slots the
  // caller asks for (filled by the caller from `first extra`); the index of the first extra slot.
  int BuildSensors(int extraSlots, bool radarWhenNoneListed);
  // A hit of q points on a player's engine (aircraft).
  virtual void HitEngine(float) {}
  // The dying effects of one frame.
  void DyingEffects(float frame);
  void Explode();
  void KillCarrier();
  // An aircraft's or helicopter's explosion: four pieces of wreckage from the point, each a plain
  // sim object of this vehicle's type drawn with one of its class's debris visuals, with this
  // vehicle's attitude and velocity plus up to 50 ft/s per axis (upwards only on the ground), carried
  // by a burning-debris effect. `spin` takes each piece's roll, pitch and yaw rates (rad/s).
  void ThrowWreckage(float x, float y, float z, bool ground, float spin[4][3]) const;

 private:
  void FreeWaypoints();

  mutable float irFilter_ = 0.0f;
};

// Whether the object is this machine's player's vehicle (the sim driver's).
bool IsPlayerVehicle(const SimBaseClass* object);
// Where the vehicles' messages go: the session that owns an entity (null when it is not known),
// the local session's game (LocalGameTarget, from the game messages).
VuTargetEntity* OwnerSessionOf(const VuEntity* entity);

// The sim core's answers to the game's messages about its objects (damage, death, gun fire, the
// player's status: MessageHooks.h), added to the table start-up registers with the aircraft's.
struct SimMessageHooks;
void AddSimMessageAnswers(SimMessageHooks& hooks);
// The effects, sounds and recording the display messages ask for (CombatMessages.h).
void AddSimDisplayMessageHooks(DisplayMessageHooks& hooks);
// Those answers alone, for programs without the rest of the game layer.
void RegisterSimDisplayMessageHooks();
// The sim core's message answers alone (without the aircraft's) and its display answers.
void RegisterSimCombatHooks();
