#pragma once
// SMSClass: the full stores management system aircraft and helicopters own. On the hardpoints of
// SMSBaseClass (DetailedWeaponStation records) it sets up each station from the weapon's sim weapon
// data (class, type, loading data, racks and rack points), draws racks, pods and stores on the
// model, tells the airframe what the stores weigh and drag and the g and speed limits they allow,
// and replays on the other machines the releases the owner announces.
//
// Racks: a hardpoint on the rack mask takes the rack table's common rack for the airframe's rack
// group and the weapon's (a helicopter uses rack 125) when one fits; otherwise the default rack by
// count (ChooseDefaultRack):
//
//   condition (in order)          points  rack
//   weapon class 1 (rockets)      1       none (the pod is drawn as the rack)
//   count 1                       1       class 0: rack kind 5; others: rack kind 1
//   count 2 or less and class 0   2       rack kind 6
//   count 3 or less               3       class 6: rack kind 7; others: rack kind 2
//   count 4                       4       rack kind 4
//   more than 4                   6       rack kind 3
//
// Stores limits (with the airframe's stores-limit option; heavy classes 1, 2, 5 to 9): without
// realistic avionics CAT III and 7.5 g for a tank, 6.0 g otherwise; with realistic avionics a tank
// on the centre hardpoint caps at 7.0 g and 600 knots, a tank elsewhere at 6.5 g and 600, any other
// heavy store at 5.5 g and 550; with no heavy store left the airframe's base g limit and 800.
//
// Sim loop thread only.
#include <cstdint>

#include "sim/weapons/SMSBase.h"

class AirframeClass;
class SmsDrawable;
struct WeaponClassData;

class SMSClass : public SMSBaseClass {
 public:
  static constexpr int kWeaponClasses = 12;
  static constexpr int kNoClass = 11;
  static constexpr int kHelicopterRack = 125;
  static constexpr float kNoSpeedLimit = 800.0f;

  SMSClass(SimVehicleClass* vehicle, const uint16_t* weaponIds, const uint8_t* counts);
  ~SMSClass() override;

  void AddWeaponGraphics() override;
  void FreeWeaponGraphics() override;
  SimWeapon* GetCurrentWeapon() const override { return curWeapon; }

  // The first weapon of hardpoint n when it is a gun, else null.
  SimWeapon* GetHardpointWeapon(int n) const;
  // The aircraft's weapons step: the gun run for a frame, the gun and the current weapon.
  bool GunExec(bool fire, const float (*dmx)[3], SimTargetEntry* targetList, bool player) override;
  SimBaseClass* GunObject() const override;
  SimBaseClass* CurrentWeaponObject() const override;
  // A current missile whose seeker homes on radar: active (seeker 1) or semi-active (6, 7).
  bool CurrentWeaponRadarGuided() const override;
  // The seeker of a missile on the stores, as the AI pilot's shot decision reads it.
  MissileSeeker SeekerOf(const SimBaseClass* weapon) const override;
  // The readied missile is given the shot's target; its guidance flies at it after the launch.
  void SetMissileTarget(SimBaseClass* weapon, SimTargetEntry* target) override;
  float EstimateTimeOfFlight(float altitude, float launcherSpeed, float targetAspect, float targetSpeed,
                             float range) const override;
  float CurrentMissileRMax(float altitude, float launcherSpeed, float offAngle) const override;
  // A store's weight and drag to and from the airframe (an aircraft's, without unlimited stores).
  void AddStore(int n, int weaponId, bool visible);
  void RemoveStore(int n, int weaponId);
  void UpdateStoresLimits();
  void SetUnlimitedStores(bool on);
  void SetUnlimitedAmmo(bool on) override { SetUnlimitedStores(on); }
  int HasWeaponClass(int weaponClass) const;
  int HasClusterStores() const;
  // The other machines' side of a release announced by the owner (radar track code 10).
  void RemoteRelease(int n) override;
  // The stores that hit the ground on a hard landing, by the body's lateral axis z component.
  void StoreStrike(float value);
  // Selection: the master arm and its coolant, the per-frame step, the current weapon and every
  // way of changing it (SMSSelect.cpp, SMSSelectAA.cpp).
  void SetMasterArm(int state) override;
  // The master arm switch's step: safe to simulate to arm (each marking the arm changed) to safe.
  void StepMasterArm();
  void Exec() override;
  void SetCurrentHardpoint(int n, SimWeapon* weapon);
  void ResetCurrentWeapon(int n);
  void RestorePreviousSelection();
  void SetWeaponType(int type) override;
  void SelectWeapon(int type, int weaponClass) override;
  int FindWeaponClass(int weaponClass, int clearIfNone) override;
  int FindWeaponType(int type) override;
  void SelectNextWeapon(int afterRelease) override;
  int StepWeaponClass(int domain);
  void StepAAMissile();
  void SelectIRMissile(int specific);
  void SelectRadarMissile(int specific);
  void SelectGun();
  void SelectSrmById(int specific) override { SelectIRMissile(specific); }
  void SelectMrmById(int specific) override { SelectRadarMissile(specific); }
  void SetModeForWeaponType(int type, int from);
  void StepMissileSeekerMode(int reset);
  int CurWeaponType() const override { return curWeaponType; }
  int CurWeaponClass() const override { return curWeaponClass; }
  int GetCurrentWeaponType() const override { return curWeaponType; }
  bool HasCurrentWeapon() const override { return curWeapon != nullptr; }
  int CurWeaponDomain() const override { return static_cast<int>(curWeaponDomain); }
  int CurWeaponCount() const override { return curWeaponCount; }
  // The specific byte of a weapon's class-table entry (0 without one).
  static int SpecificOf(const SimWeapon* weapon);

  // Bomb settings, releases, jettison (SMSRelease.cpp, SMSJettison.cpp).
  void SetPair(int on);
  void IncrementRippleCount();
  void IncrementRippleSpacing();
  // The ripple count and spacing stepped down (come with the stores page's bomb settings).
  void DecrementRippleCount();
  void DecrementRippleSpacing();
  void IncrementArmingDelay();
  void IncrementBurstAltitude();
  void DecrementBurstAltitude();
  int DropBomb(int allowRipple) override;
  int LaunchMissile() override;
  int LaunchRocket() override;
  void ReplaceBomb(int n, SimWeapon* old);
  void ReplaceMissile(int n, SimWeapon* old);
  void ReloadRocketPod(int n, SimWeapon* old);
  void DetachWeapon(int n, int silent);
  void JettisonStation(int n) override;
  void SelectiveJettison(uint32_t mask);
  void EmergencyJettison() override;
  void AIJettison();
  void DropEmptyTanks();
  // The interval between ripple releases (ms) at the vehicle's ground speed.
  uint32_t RippleInterval() const;

  // Hardpoint n's default rack by its weapon class and count: the point count, and the rack id
  // (0 for none) written unless the rule leaves it.
  static int ChooseDefaultRack(int weaponClass, int count, int* rackId);

  int32_t rippleSpacing = 125;
  int32_t pair = 0;
  int32_t rippleCount = 0;
  int32_t ripplesLeft = 0;
  float burstAltitude = 1500.0f;
  uint32_t nextRippleTime = 0;
  uint32_t nextRocketTime = 0;
  int32_t classCount[kWeaponClasses] = {};
  int32_t curRackPoint = -1;
  int32_t prevHardpoint = -1;
  int32_t prevRackPoint = -1;
  int32_t curWeaponType = wtNone;
  uint32_t curWeaponDomain = 0;
  int32_t curWeaponClass = kNoClass;
  SimWeapon* curWeapon = nullptr;
  int16_t curWeaponId = -1;
  float armingDelay = 480.0f;
  // The radar missile's ID code 0..3 (the stores page's "ID").
  int32_t missileId = 0;
  float coolTimer = 3.0f;
  float coolantLeft = 5400.0f;
  float warmTimer = 0.0f;
  struct BombProfile {
    int32_t rippleCount;
    int32_t rippleSpacing;
    int32_t fuze;
  };
  BombProfile profiles[2] = {{0, 175, 0}, {3, 25, 1}};
  int32_t clusterBurstAltitude = 500;
  int32_t releaseAngle = 23;
  float noseArmingDelay = 600.0f;
  float armingDelayOther = 150.0f;
  float clusterArmingDelay = 400.0f;
  uint8_t profilePair[2] = {0, 1};
  uint8_t profileSelector = 0;
  int32_t profileSubMode[2] = {7, 6};
  int32_t savedHardpoint[4] = {-1, -1, -1, -1};
  int32_t lastAAStepType = wtNone;
  // Set when the pilot moved the master arm (the stores page reads and clears it).
  uint8_t changed = 0;
  // The stores page (null until the avionics ask for it through SetDisplay; owned).
  SmsDrawable* drawable = nullptr;
  // Set by the stores page when it is made.
  int32_t pageVisible = 0;
  // The last weapon released (the stores page's view follows it; not owned).
  SimWeapon* lastReleased = nullptr;
  // The gun-scoring switch of the stores page's gun page.
  uint8_t gunScoring = 0;
  // Station flag: the store bursts at a set altitude (cluster).
  static constexpr uint32_t kStationClusterBit = 0x10;
  bool GunScoring() const override { return gunScoring != 0; }
  // 1: the stores page is made (through the page hooks, once); 0: it is deleted.
  void SetDisplay(int on);
  // The elapsed-time counter of the stores page (hundredths of a second while airborne).
  int32_t pageElapsed = 0;

 private:
  AirframeClass* Airframe() const;
  void SetupStation(int n);
  void SetupRackPoints(int n, DetailedWeaponStation& station, const WeaponClassData* data);
  int FindRack(int n, const WeaponClassData* data, int count) const;
  void SetLimitFlags();
  // Whether the weapon class counts as heavy for the airframe limits; whether it is a tank.
  static bool IsHeavy(int weaponClass);
  void ApplyStoreLimit(int n, int weaponClass, float* gLimit, float* speedLimit) const;
  void DrawStation(int n, DetailedWeaponStation& station);
  void ReleaseStationGraphics(int n, DetailedWeaponStation& station);
  // The air-to-air finders: a hardpoint and its first weapon, or -1.
  struct Found {
    int n = -1;
    SimWeapon* weapon = nullptr;
    int type = wtNone;
  };
  Found FindMissile(int type, int specific);
  Found FindGun();
  Found PickRadarMissile();
  bool Take(const Found& found);
  int MasterMode() const;
  int ModeGroup() const;
  bool Airborne() const;
  float LoadFactor() const;
  bool ReleaseOne(int n);

  // The spacing counter all rocket pods share.
  int rocketSpacing_ = 0;
  // Whether `drawable` was made here (a page set from outside is not deleted).
  bool ownsDrawable_ = false;
};

// What the stores ask of the avionics' stores page: its making and deleting (SetDisplay), and its
// frame update. The avionics register them at start-up; unset, no page is made.
struct SmsPageHooks {
  SmsDrawable* (*make)(SMSClass* sms) = nullptr;
  void (*destroy)(SmsDrawable* page) = nullptr;
  void (*update)(SmsDrawable* page) = nullptr;
};
void SetSmsPageHooks(const SmsPageHooks& hooks);
const SmsPageHooks& CurrentSmsPageHooks();

// The stores of aircraft and helicopters as the vehicles' factory makes them (the vehicle hooks).
std::unique_ptr<SimStores> MakeAircraftStores(SimVehicleClass* vehicle, const uint16_t* weaponIds, const uint8_t* counts);
