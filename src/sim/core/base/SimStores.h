#pragma once
// What a vehicle asks of its stores management system (the weapons implement it): the master
// arm, the stations and their weapons, the gun of station 0, the flag word and the steps the
// aircraft runs. Its operations report their owner's function as not built yet until an
// implementation overrides them; this base is the system a vehicle has without one (no stations).
#include <cstdint>

class SimBaseClass;
class SimSensor;
class SimTargetEntry;
class SimVehicleClass;

class SimStores {
 public:
  enum MasterArm : int { kSafe = 0, kSim = 1, kArm = 2 };
  // flags
  static constexpr uint32_t kLaserGuidance = 0x20;
  static constexpr uint32_t kHasTargetingPod = 0x40;
  static constexpr uint32_t kHasHts = 0x80;
  static constexpr uint32_t kSmsFlag = 0x100;
  static constexpr uint32_t kUnlimitedAmmo = 0x100;

  explicit SimStores(SimVehicleClass* owner) : owner_(owner) {}
  virtual ~SimStores() = default;
  SimStores(const SimStores&) = delete;
  SimStores& operator=(const SimStores&) = delete;

  virtual int NumHardpoints() const { return 0; }
  virtual bool HasWeapons() const { return false; }
  // The hardpoint group of station n (1, 2, 5 .. 9; -1 unknown), which over-stress damages by, and
  // whether the stores carry a jammer.
  virtual int HardpointGroup(int) const { return -1; }
  virtual bool HasEcm() const { return false; }
  // What hardpoint n carries, as the pilots count their missiles when they start: the weapon type
  // (the fire control computer's numbering, 12 for none), the weapon's class-data index (0 for
  // none) and the greatest range of its missile data in nautical miles (0 without missile data);
  // the stores left on it and the weapon's class (the weapon data's weaponClass).
  struct HardpointStore {
    int weaponType = 12;
    int weaponId = 0;
    float missileRangeNm = 0.0f;
    int count = 0;
    int weaponClass = 0;
  };
  virtual HardpointStore StoreOnHardpoint(int n) const;
  virtual uint32_t Flags() const { return 0; }
  // The laser-guidance bit dropped (a rocket step without a pod or a release).
  virtual void ClearLaserGuidance() {}
  virtual int GetMasterArm() const { return masterArm_; }
  virtual void SetMasterArm(int arm);
  virtual void SetUnlimitedAmmo(bool on);
  // The current weapon: its type and class (saved and restored across autopilot engagements), and
  // the seeker of a missile whose seeker kind is 1, 2 or 4 (null otherwise).
  virtual int CurWeaponType() const { return weaponType_; }
  // Whether the current weapon passes its check (the radar page shows RDY, else MAL).
  virtual bool WeaponCheck() const { return true; }
  virtual int CurWeaponClass() const { return 0; }
  virtual void SelectWeapon(int type, int weaponClass);
  virtual SimSensor* CurrentSeeker() const { return nullptr; }
  // The gun of station 0: whether there is one, its mount point, whether it still holds rounds.
  virtual bool HasGun() const { return false; }
  virtual void SetGunPosition(float x, float y, float z);
  virtual bool GunHasRounds() const { return false; }
  // The per-frame step, the emergency jettison, and the scrape-off of stations on a hard landing
  // or crash (the sine of the nose angle).
  virtual void Exec();
  virtual void EmergencyJettison();
  // The owner's jettison of hardpoint n, repeated on the copies.
  virtual void JettisonStation(int n);
  virtual void ScrapeOff(float noseAngle);
  // The stores drawn on the vehicle's model once its drawable exists, and taken away before it
  // goes (their weight and drag with them); a system without stations has none.
  virtual void AddWeaponGraphics() {}
  virtual void FreeWeaponGraphics() {}
  // One store of hardpoint n released on the machine that owns the vehicle (the copies' side).
  virtual void RemoteRelease(int hardpoint);

  // What the fire control computer asks when it picks a weapon for its mode. The weapon types and
  // classes are the fire control computer's numbering (FireControlComputer.h). A system without
  // stations finds nothing: the finders answer 0, the current weapon is absent and no store is
  // selected (hardpoint -1).
  // Selects the next hardpoint whose store has the class; 1 when found, else none is selected
  // (keep 1) or an empty station of that class (keep 0).
  virtual int FindWeaponClass(int weaponClass, int keep);
  // Selects a hardpoint with a loaded store of the type; 1 when found.
  virtual int FindWeaponType(int type);
  // The current weapon type the system keeps (set by SetWeaponType; wtNone for none).
  virtual void SetWeaponType(int type);
  // The weapon type of the current hardpoint's store, 0 without one.
  virtual int GetCurrentWeaponType() const { return 0; }
  // The current hardpoint (-1 when none is selected), whether its store holds a weapon, its domain
  // code, and the count of stores of the current kind (negative: no count shown).
  virtual int CurHardpoint() const { return -1; }
  virtual bool HasCurrentWeapon() const { return false; }
  virtual int CurWeaponDomain() const { return 0; }
  virtual int CurWeaponCount() const { return -1; }
  // The remembered air-to-air missiles by specific type byte, the next store of the same kind
  // after a release.
  virtual void SelectSrmById(int specificType);
  virtual void SelectMrmById(int specificType);
  virtual void SelectNextWeapon(int flag);
  // The missiles' power: the state (0 off, 1 warming up, 2 and 3 ready) and the pilot's setting.
  virtual int MissilePowerState() const { return 0; }
  virtual int MissilePowerSetting() const { return 0; }
  virtual void SetMissilePowerState(int state);
  // Whether the gun's hits are scored (the HUD then marks the bullets in the air).
  virtual bool GunScoring() const { return false; }
  // The missiles' two warm-up timers (ms; 0 without them).
  virtual float MissilePowerTimer(int) const { return 0.0f; }
  // The air-to-ground missile's seeker mode (0 PRE, 1 VIS, 2 BORE).
  virtual int AgMissileSeekerMode() const { return 0; }
  // The stores page's display mode (3 jettison; 0 without a page).
  virtual int StoresPageMode() const { return 0; }
  // The bomb sub mode the active release profile remembers.
  virtual void SetProfileBombSubMode(int subMode);

  // What the AI pilot's shot decision asks about the missile it readied: its seeker (valid only
  // when the missile has a sensor list: the first sensor's type, the data's homing type and gimbal
  // limit in radians), the target it is given, and the estimated time of flight (seconds; negative
  // for none) from the altitude (feet), launcher speed, target aspect, target speed and range.
  struct MissileSeeker {
    bool valid = false;
    int firstSensorType = -1;
    int homingType = 0;
    float gimbalLimit = 0.0f;
  };
  virtual MissileSeeker SeekerOf(const SimBaseClass*) const { return {}; }
  virtual void SetMissileTarget(SimBaseClass*, SimTargetEntry*) {}
  virtual float EstimateTimeOfFlight(float, float, float, float, float) const { return -1.0f; }
  // The current weapon's maximum range (feet) from the altitude (feet) and launcher speed at the
  // off-boresight angle, against a target at rest: 0 when it is no missile or has no range data.
  virtual float CurrentMissileRMax(float, float, float) const { return 0.0f; }

  // The aircraft's weapons step: the gun of station 0 run for one frame with the firing request
  // (the answer is whether it fires: false once it runs out of rounds), the release of the current
  // missile, bombs (ripple allowed) or rocket (each 1 when a store left), and whether the current
  // weapon is a radar-guided missile.
  virtual bool GunExec(bool fire, const float (*dmx)[3], SimTargetEntry* targetList, bool player);
  virtual int LaunchMissile();
  virtual int DropBomb(int allowRipple);
  virtual int LaunchRocket();
  virtual bool CurrentWeaponRadarGuided() const { return false; }
  // The objects the messages name: the gun, the current weapon (null for none).
  virtual SimBaseClass* GunObject() const { return nullptr; }
  virtual SimBaseClass* CurrentWeaponObject() const { return nullptr; }
  // A laser-guidance station of the current weapon in laser mode with a lock, and its release.
  virtual bool LaserDesignating() const { return false; }
  virtual void LaserRelease();
  // The laser-guided bomb sequence for the sub mode and target, before the bombs are released.
  virtual void LaserBombSequence(int subMode, SimTargetEntry* target);
  // The sound of the current rocket pod (0 for none).
  virtual int RocketPodSound() const { return 0; }

 protected:
  SimVehicleClass* owner_;
  int masterArm_ = kSafe;
  int weaponType_ = 0;
};
