#pragma once
// GroundClass: the sim object of every land and sea vehicle of a deaggregated battalion or task
// force (tanks, trucks, air-defence launchers and radars, guns, ships). It stands on the ground
// (or the sea) at its drawable's height, is driven by its GroundAIClass record along its unit's
// route in formation, carries a stores management system and perhaps a radar, tells the campaign
// what its radar sees, smokes when damaged and leaves a burning wreck when destroyed.
//
// The sim object factory makes it for every entity type of the land and sea domains
// (RegisterGroundFactory). Exec runs once per sim frame; on the owning machine it runs the AI's
// think (every 2 s), plan (every 6 s) and move (every frame) and moves the vehicle by its velocity.
#include <cstdint>
#include <memory>
#include <string>

#include "sim/core/objects/SimVehicle.h"

class GroundAIClass;
class SimDrawable;
class SimWeapon;
struct SimTargetLocalData;

class GroundClass : public SimVehicleClass {
 public:
  // gndFlags
  static constexpr uint32_t kShipWave = 0x001, kTowed = 0x002, kHasRadar = 0x004, kMotionModel = 0x008,
                            kGunFired = 0x010, kLowAirWeapon = 0x020, kGroundWeapon = 0x040, kTurret = 0x080,
                            kReady = 0x100, kSeaDomain = 0x200;
  static constexpr uint32_t kThinkInterval = 2000, kPlanInterval = 6000;
  static constexpr uint32_t kHitReactionTime = 120000;
  static constexpr int kRecordEveryFrames = 16;

  explicit GroundClass(uint16_t type);
  ~GroundClass() override;

  void InitData() override;
  void Init(const SimInitData* data) override;
  bool Exec() override;
  void Wake() override;
  void Sleep() override;
  void ApplyDamage(const DamageMsg& message) override;
  int RemovalCallback() override;
  bool IsGroundVehicle() const override { return true; }
  SimStores* GetSMS() const override { return sms.get(); }
  bool HasLowAirWeapon() const override { return (gndFlags & kLowAirWeapon) != 0; }

  // Gunnery (GroundFire.cpp, GroundTurret.cpp). Fire's results.
  enum FireResult : int { kNothingFired = 0, kMissileLaunched = 1, kTracersFired = 2, kShellFired = 4 };
  // Has the stores choose the best weapon against the current target (guns only: no missile);
  // forced lets every weapon qualify.
  void SelectWeapon(bool gunsOnly, bool forced);
  // Fires the chosen weapon at the current target: a FireResult.
  int Fire();
  // Aims and fires the current gun; 1 when it fired.
  int FireGun();
  // 1 when the current missile may be launched now (and the launcher is aimed).
  int CanFireMissile();
  // Steps the turret DOFs towards the turret commands over the frame.
  void AimTurret();
  // Steps every gun station for the frame.
  virtual void RunGuns();
  // The stores' current weapon (null for none).
  SimWeapon* CurrentWeapon() const;
  // Keeps the emitter whose radar guides the vehicle's missiles.
  void FindEmitter();
  // The gun matrix of a wanted world azimuth and elevation (radians).
  static void GunMatrix(float azimuth, float elevation, float out[3][3]);

  // The AI record from the creation data: formation position = slot x 3 + index in the slot.
  void MakeAI(const SimInitData& data);
  GroundAIClass* AI() const { return ai_.get(); }
  float SpeedFraction() const { return speedFraction_; }

  uint32_t gndFlags = 0;
  std::unique_ptr<SimStores> sms;
  SimDrawable* towedObject = nullptr;
  VuEntity* emitter = nullptr;
  uint32_t unitId = 0;
  float turretAzimuthCommand = 0.0f, turretElevationCommand = 0.0f;
  uint32_t firingStations = 0;
  float gunMatrix[3][3] = {};
  // A fire report (the weapon-fire messages of a gun's bursts) is open since the entity library's
  // time.
  bool fireReportOpen = false;
  uint32_t fireReportTime = 0;
  uint32_t nextRadarTime = 0;
  uint32_t nextThinkTime = 0, thinkInterval = kThinkInterval;
  uint32_t nextPlanTime = 0, planInterval = kPlanInterval;
  uint32_t readyTime = 0;
  uint32_t lastHitTime = 0;

 private:
  void InitFlags();
  void InitRadar(VortanEntity* unit);
  void InitRoute(const SimInitData& data);
  void InitStores(const SimInitData& data);
  void InitTurret();
  void LocalSteps(uint32_t now);
  void HitReaction(uint32_t now);
  void RadarSweep(uint32_t now);
  void EmissionHold();
  void DamagedSmoke();
  void ExplodeOnce();
  void UpdateSpeedFraction();
  void DebugLabels();
  void MotionLabels();
  float GroundZ(double x, double y) const;
  void TurretRest(float frame);
  void MotionEffects();
  // The towed load (GroundTowedObject.cpp): made 20 ft behind, placed standing or moving, removed.
  void MakeTowedObject();
  void PlaceTowedObject(bool moving);
  void RemoveTowedObject();
  void Record();
  int FireWithGun(SimWeapon* gun);
  int LaunchMissile(SimWeapon* weapon);
  void SetLeaderReadyTime();
  bool MissileEnvelope(SimWeapon* weapon, const SimTargetLocalData& local, bool airborne) const;
  void AimLauncher(SimWeapon* weapon, const SimTargetLocalData& local);
  int FireShell(SimWeapon* gun, SimTargetEntry* target, float azimuth, float elevation);
  int FireTracers(SimWeapon* gun, SimTargetEntry* target);

  std::unique_ptr<GroundAIClass> ai_;
  VU_ID emitterId_;
  float speedFraction_ = 0.0f;
  bool labelBlanked_ = false;
  std::string normalLabel_;  // the label shown before it was blanked
};

// Registers the ground vehicle's constructor with the sim object factory, keeping the others.
void RegisterGroundFactory();
// The campaign's questions the ground vehicles answer: the placement of a unit's vehicles in
// formation when it deaggregates.
struct CampaignSimHooks;
void AddGroundCampaignHooks(CampaignSimHooks& hooks);
