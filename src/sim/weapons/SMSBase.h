#pragma once
// SMSBaseClass: the stores management system every armed sim vehicle owns, in the plain form the
// ground vehicles have (SMSClass, SMS.h, is the aircraft's full form). It builds the hardpoints from
// the vehicle class data and the loadout, owns the weapon objects hanging there (each station's
// chain, headed by rack slot 0), draws them on the vehicle's model, and for a ground vehicle picks
// and fires the weapon against a target.
//
// Hardpoints: numHardpoints = 1 + the highest hardpoint whose class-data weapon id is non-zero.
// A loadout entry with both a weapon id and a count hangs its weapons by the weapon's kind (from
// the classification bytes of its class-table entry):
//
//   type byte  further condition  kind
//   3          class 8            gun (one object standing for its rounds; smsFlags 0x200)
//   2                             bomb
//   3          class 7            bomb
//   4 or 7     subtype 1          bomb
//   5          subtype 2          rocket pod (rockets by the rocket table, else 19 default rockets)
//   6 or 8                        missile
//   any other                     unknown: logged, the hardpoint stays empty
//
// A weapon whose class-data flags byte has 0x80 counts ten times its loadout count; a hardpoint
// outside the rack mask gets one object standing for all its stores.
//
// Hardpoint indices outside 0 .. numHardpoints - 1 are ignored by every operation taking one.
// Sim loop thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/core/base/SimStores.h"
#include "sim/weapons/WeaponStation.h"

class SimWeapon;
struct ClassTableEntry;
struct VehicleClassData;

class SMSBaseClass : public SimStores {
 public:
  static constexpr int kMaxHardpoints = 16;
  static constexpr int kDefaultRocketCount = 19;
  // smsFlags
  static constexpr uint32_t kUnlimitedStores = 0x08;
  static constexpr uint32_t kEmergencyJettisonDone = 0x10;
  static constexpr uint32_t kReleaseInProgress = 0x20;
  static constexpr uint32_t kHasClass9 = 0x40;
  static constexpr uint32_t kHasClass7 = 0x80;
  static constexpr uint32_t kHasClass4 = 0x100;
  static constexpr uint32_t kHasGun = 0x200;
  static constexpr uint32_t kTanksDropped = 0x800;
  // The kinds of store the classification bytes give.
  enum class StoreKind { unknown, gun, bomb, rocketPod, missile };

  // The loadout: per hardpoint a weapon id and a count. With detailed the stations are
  // DetailedWeaponStation records (the aircraft's), else WeaponStation records.
  SMSBaseClass(SimVehicleClass* vehicle, const uint16_t* weaponIds, const uint8_t* counts, bool detailed);
  ~SMSBaseClass() override;

  void AddWeaponGraphics() override;
  void FreeWeaponGraphics() override;
  virtual SimWeapon* GetCurrentWeapon() const;

  // The SimStores questions.
  int NumHardpoints() const override { return numHardpoints; }
  bool HasWeapons() const override;
  HardpointStore StoreOnHardpoint(int n) const override;
  uint32_t Flags() const override { return smsFlags; }
  void ClearLaserGuidance() override { smsFlags &= ~kLaserGuidance; }
  int CurHardpoint() const override { return curHardpoint; }
  bool HasGun() const override { return (smsFlags & kHasGun) != 0; }
  // The gun of hardpoint 0: its muzzle, whether it has rounds.
  void SetGunPosition(float x, float y, float z) override;
  bool GunHasRounds() const override;

  WeaponStation* Hardpoint(int n) const;
  // Unlinks the weapon from hardpoint n's chain (nothing when it is not there).
  void DetachFromStation(int n, SimWeapon* weapon);
  // The ground vehicle's choice of hardpoint against a target (writes curHardpoint; -1 when no
  // hardpoint scores above 0). targetData: the target's damage modifiers; targetKind: the weapon
  // class data's target kind (4 and 5 air); range in kilometres and altitude difference in feet,
  // -1 when unknown.
  void SelectBestWeapon(const uint8_t* targetData, int targetKind, float range, int mode, float altitude, bool forced);
  // The ground vehicle's release of its current weapon.
  void LaunchFromVehicle();

  // The store kind of a class-table entry.
  static StoreKind KindOf(const ClassTableEntry& entry);
  SimVehicleClass* Ownship() const { return ownship; }

  std::vector<std::unique_ptr<WeaponStation>> hardpoints;
  int32_t coolantState = 0;
  uint8_t avionicsFlag1 = 1;
  uint8_t gndJettEnable = 0;
  uint8_t avionicsFlag3 = 0;
  uint8_t avionicsFlag4 = 0;
  uint8_t mavPower = 0;
  float mavTimer = 5.0f;
  int32_t seekerModeStep = 0;
  int32_t numHardpoints = 0;
  int32_t curHardpoint = -1;
  int32_t curWeaponCount = 0;
  uint32_t smsFlags = 0;
  SimVehicleClass* ownship;

 protected:
  const VehicleClassData* VehicleClass() const;
  // Whether bit n of the vehicle's rack or visible mask is set.
  bool OnRack(int n) const;
  bool Visible(int n) const;
  // The model slot of hardpoint n's stores: n - 1 when a gun holds hardpoint 0.
  int ModelSlot(int n) const;

 private:
  void BuildHardpoint(int n, int weaponId, int count, bool detailed);
  void HangWeapons(WeaponStation& station, StoreKind kind, int objects);
  void HangRocketPod(WeaponStation& station);
  // A hardpoint's score against the target, 0 when it is dropped.
  float ScoreHardpoint(int n, const uint8_t* targetData, int targetKind, float range, int mode, float altitude,
                       bool forced) const;
  bool OutOfReach(const WeaponStation& station, int targetKind, float range, float altitude) const;
};

// The lowest height difference (feet) at which a surface-to-air missile engages: its minimum
// engagement altitude, falling with range beyond its minimum engagement range down to a third.
float LowestEngagementAltitude(float minAltitude, float rangeFeet, float minRange);

// The weapon kinds' creation functions: a weapon object for the weapon id on the vehicle, at a rack
// slot (missiles and bombs) or for a count of rounds (the gun). Until the missiles, bombs and the
// gun are built each makes a plain SimWeapon of the weapon's type, its parent and country set.
SimWeapon* CreateMissile(SimVehicleClass* vehicle, int weaponId, int rackSlot);
SimWeapon* CreateBomb(SimVehicleClass* vehicle, int weaponId, int rackSlot);
SimWeapon* CreateGun(SimVehicleClass* vehicle, int weaponId, int rounds);
