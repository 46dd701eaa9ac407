#pragma once
// The records in which a stores management system keeps what each hardpoint carries.
//
// WeaponStation: the plain record of the ground vehicles' system: the weapon id (index of the
// weapon class data, 0 for none), the count of rounds or stores left and the chain of weapon
// objects (null for stores kept as a count). Nearly all of its operations do nothing and its getters
// answer 0.
//
// DetailedWeaponStation: the aircraft's record, which also knows where its weapons sit (its
// position and rotation, and per rack point five arrays), its rack, pod and gun, a copy of the
// weapon's loading data and the weapon type. With one point the point "arrays" are the station's
// own position and rotation fields, so setting point 0 moves the station. Sub-point accessors do
// not check the index: callers keep it below NumPoints.
#include <cstdint>
#include <memory>

class SimDrawable;
class SimWeapon;

// The eleven words of a weapon's loading data a station keeps (the head of its SWD record).
struct StationWeaponData {
  uint32_t flags = 0;
  float dragFactor = 0.0f;
  float weight = 0.0f;
  float area = 0.0f;
  float xEjection = 0.0f, yEjection = 0.0f, zEjection = 0.0f;
  char mnemonic[8] = {};
  int32_t weaponClass = 11;
  uint32_t domain = 0;
};

// Weapon types.
enum WeaponType : int32_t {
  wtGuns = 0, wtAim9 = 1, wtAim120 = 2, wtAgm88 = 3, wtAgm65 = 4, wtMk82 = 5, wtMk84 = 6, wtGBU = 7, wtSAM = 8,
  wtLAU = 9, wtFixed = 10, wtGPS = 11, wtNone = 12,
};

class WeaponStation {
 public:
  WeaponStation() = default;
  virtual ~WeaponStation();
  WeaponStation(const WeaponStation&) = delete;
  WeaponStation& operator=(const WeaponStation&) = delete;

  virtual void Cleanup() {}
  virtual void SetPosition(float, float, float) {}
  virtual void SetRotation(float, float) {}
  virtual void GetPosition(float* x, float* y, float* z) const;
  virtual void GetRotation(float* az, float* el) const;
  virtual void SetSubPosition(int, float, float, float) {}
  virtual void SetSubRotation(int, float, float) {}
  virtual void GetSubPosition(int i, float* x, float* y, float* z) const;
  virtual void GetSubRotation(int i, float* az, float* el) const;
  virtual void SetupPoints(int) {}
  virtual int NumPoints() const { return 0; }
  virtual SimDrawable* GetRackDrawable() const { return nullptr; }
  virtual void SetRackDrawable(SimDrawable*) {}
  virtual int GetRackId() const { return 0; }
  virtual void SetRackId(int) {}
  virtual int GetPodId() const { return 0; }
  virtual void SetPodId(int) {}
  virtual SimDrawable* GetPodDrawable() const { return nullptr; }
  virtual void SetPodDrawable(SimDrawable*) {}
  virtual StationWeaponData* GetWeaponData() { return nullptr; }
  virtual void SetWeaponData(const StationWeaponData&) {}
  virtual int GetWeaponType() const { return 0; }
  virtual void SetWeaponType(int) {}
  virtual int GetWeaponClass() const { return 0; }
  virtual uint32_t GetWeaponDomain() const { return 0; }
  virtual void SetWeaponClass(int) {}
  // The gun mounted on the station: the plain record's first weapon when it is a gun.
  virtual SimWeapon* GetGun() const;
  virtual void SetGun(SimWeapon*) {}

  int16_t weaponId = 0;
  int16_t weaponCount = 0;
  SimWeapon* weapons = nullptr;
};

class DetailedWeaponStation : public WeaponStation {
 public:
  DetailedWeaponStation() = default;
  ~DetailedWeaponStation() override;

  void Cleanup() override;
  void SetPosition(float x, float y, float z) override;
  void SetRotation(float az, float el) override;
  void GetPosition(float* x, float* y, float* z) const override;
  void GetRotation(float* az, float* el) const override;
  void SetSubPosition(int i, float x, float y, float z) override;
  void SetSubRotation(int i, float az, float el) override;
  void GetSubPosition(int i, float* x, float* y, float* z) const override;
  void GetSubRotation(int i, float* az, float* el) const override;
  void SetupPoints(int n) override;
  int NumPoints() const override { return numPoints; }
  SimDrawable* GetRackDrawable() const override { return rackDrawable; }
  void SetRackDrawable(SimDrawable* drawable) override { rackDrawable = drawable; }
  int GetRackId() const override { return rackId; }
  void SetRackId(int id) override { rackId = id; }
  int GetPodId() const override { return podId; }
  void SetPodId(int id) override { podId = id; }
  SimDrawable* GetPodDrawable() const override { return podDrawable; }
  void SetPodDrawable(SimDrawable* drawable) override { podDrawable = drawable; }
  StationWeaponData* GetWeaponData() override { return &weaponData; }
  void SetWeaponData(const StationWeaponData& data) override { weaponData = data; }
  int GetWeaponType() const override { return weaponType; }
  void SetWeaponType(int type) override { weaponType = type; }
  int GetWeaponClass() const override { return weaponData.weaponClass; }
  uint32_t GetWeaponDomain() const override { return weaponData.domain; }
  void SetWeaponClass(int weaponClass) override { weaponData.weaponClass = weaponClass; }
  SimWeapon* GetGun() const override { return gun; }
  void SetGun(SimWeapon* mounted) override { gun = mounted; }

  float xPos = 0.0f, yPos = 0.0f, zPos = 0.0f;
  float az = 0.0f, el = 0.0f;
  // Whether the rack's weight and drag are on the airframe (its graphics were added).
  bool rackCounted = false;

 private:
  // The five point arrays of a station with more than one point, one after another.
  std::unique_ptr<float[]> pointStorage;
  float* xSub = nullptr;
  float* ySub = nullptr;
  float* zSub = nullptr;
  float* azSub = nullptr;
  float* elSub = nullptr;
  int32_t numPoints = 0;
  SimDrawable* rackDrawable = nullptr;
  int32_t rackId = 0;
  int32_t podId = 0;
  SimDrawable* podDrawable = nullptr;
  SimWeapon* gun = nullptr;
  StationWeaponData weaponData;
  int32_t weaponType = wtNone;
};
