#pragma once
// What a vehicle asks of its stores management system (the weapons implement it): the master
// arm, the stations and their weapons, the gun of station 0, the flag word and the steps the
// aircraft runs. Its operations report their owner's function as not built yet until an
// implementation overrides them; this base is the system a vehicle has without one (no stations).
#include <cstdint>

class SimSensor;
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
  virtual uint32_t Flags() const { return 0; }
  virtual int GetMasterArm() const { return masterArm_; }
  virtual void SetMasterArm(int arm);
  virtual void SetUnlimitedAmmo(bool on);
  // The current weapon: its type and class (saved and restored across autopilot engagements), and
  // the seeker of a missile whose seeker kind is 1, 2 or 4 (null otherwise).
  virtual int CurWeaponType() const { return 0; }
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
  virtual void ScrapeOff(float noseAngle);

 protected:
  SimVehicleClass* owner_;
  int masterArm_ = kSafe;
};
