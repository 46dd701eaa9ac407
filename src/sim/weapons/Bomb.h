#pragma once
// BombClass: the free-falling weapon (general-purpose, high-drag, cluster and laser-guided bombs)
// and the base of the chaff and flare decoys. It hangs on a station until the stores release it;
// from then on the owning machine flies it ballistically with drag, steers a guided one, opens a
// cluster bomb at its burst height, detonates it on a feature or the ground, and tells every
// machine of its end (the others only keep a copy).
//
// Fall (each frame, dt seconds): new position = position + velocity dt; during the first second no
// drag, afterwards each horizontal component loses 140 x dragFactor x dt x |component| / h
// (h = sqrt(vx^2 + vy^2 + 0.1)) and stops at 0; gravity 32.177 ft/s^2, 20.915 for high drag
// (dragFactor >= 1). A high-drag bomb whose horizontal motion stops dives with 500 ft/s more.
//
// The record: SimWeapon's, then bombKind (32 bits).
// Sim loop thread only.
#include <cstdint>

#include "sim/weapons/SimWeapon.h"

class SimTargetEntry;
class SimVehicleClass;

class BombClass : public SimWeapon {
 public:
  enum Kind : int32_t { kBomb = 0, kChaff = 1, kFlare = 2 };
  // bombFlags
  enum : uint32_t {
    kReleasedThisFrame = 0x01, kFlareFlag = 0x02, kChaffFlag = 0x04, kFlareFlag2 = 0x10, kLaserGuided = 0x20,
    kHighDrag = 0x40, kHighDragStopped = 0x80,
  };
  static constexpr int32_t kOpenedFlag = 0x100;  // sim flag: opened or ended
  static constexpr float kGravity = 32.177f;
  static constexpr float kHighDragGravity = 20.915f;
  static constexpr float kDragRate = 140.0f;
  static constexpr uint32_t kNoDragTime = 1000;
  static constexpr uint32_t kBurstDelay = 2000;
  static constexpr int kVisualCrater = 127;
  static constexpr int kVisualFeatureCrater = 129;

  explicit BombClass(uint16_t typeId, int32_t kind = kBomb);
  explicit BombClass(platform::ByteReader& stream);
  ~BombClass() override;

  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  using SimWeapon::Save;
  bool IsBomb() const override { return true; }
  void Wake() override;
  void Sleep() override;
  void InitData() override;
  void Init(const SimInitData* creationData) override;
  bool Exec() override;
  void Start() override;

  virtual void CalcOrientation();
  void ApplyNewPosition();
  virtual void EndFlight();
  virtual void UpdateModelSwitch();
  virtual void Release(const float position[3], const float velocity[3], float drag, SimTargetEntry* target);
  void SetTarget(SimTargetEntry* entry);
  SimTargetEntry* Target() const { return target_; }
  void ApplyProximitydamage(float burstZ, float height, VU_ID excludedId);
  void LogMissDistance();
  uint32_t ReleaseTime() const { return releaseTime_; }

  int32_t drawableClass = -1;
  int32_t bombKind = kBomb;
  float guidedVelocity[3] = {};
  float burstAltitude = 0.0f;
  float burstHeight = 0.0f;
  float dragFactor = 0.0f;
  SimBaseClass* struckFeature = nullptr;
  int32_t craterSlot = -1;
  VU_ID craterObjective;
  uint32_t bombFlags = 0;
  float newX = 0.0f, newY = 0.0f, newZ = 0.0f;
  float impactVelocity[3] = {};

 protected:
  // What chaff and flares add: their per-frame work (run by Exec), the clean-up of their extra
  // drawables, their set-up and their drawable.
  virtual void ExtraExec() {}
  virtual void CleanupExtras() {}
  virtual void ExtraSetup() {}
  virtual void CreateDrawable() {}
  // The ballistic step of one frame.
  void BallisticStep(float dt);
  void Guide(float dt);
  void GroundTest(float dt, float oldZ);
  void OpenCluster(float dt, float groundZ);
  void SendEndMessage(uint32_t reason, uint8_t groundType, const float at[3], const float velocity[3]);
  bool Armed() const;
  uint32_t releaseTime_ = 0;

 private:
  void Detonate(float groundZ, VU_ID excluded);
  SimTargetEntry* target_ = nullptr;
};

// The time (s) a fall from vertical speed vz (ft/s, down) takes to a height dz feet below (above
// when negative); -1 when the fall never reaches it.
float BombFallTime(float vz, float dz);

// The entries of the stores and of the other machines.
SimWeapon* CreateBomb(SimVehicleClass* vehicle, int weaponId, int rackSlot);
VuEntity* CreateBombFromStream(uint16_t type, uint16_t size, const uint8_t* data);
