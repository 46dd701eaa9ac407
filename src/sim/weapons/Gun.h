#pragma once
// GunClass: the weapon object of every gun, kept by its carrier (never flown as a sim object):
// an aircraft's cannon, a ground vehicle's machine gun or light anti-aircraft gun, heavy flak.
// The carrier calls Exec every frame with its trigger, body axes and target list.
//
// Two kinds. A tracer gun flies a fixed pool of bullet slots: a bullet enters slot 0 at the muzzle,
// the pool shifts one slot per firing interval (the last bullet leaves), and every occupied slot
// moves, falls and is tested against ground features, targets and the terrain. A shell gun
// (heavy flak) fires one shell at a target entry and settles hit or miss 1.5 s later by chance.
//
// Weapon class bytes: 10 (the Flags word's low byte) bit 0x20 makes a tracer gun; 31 (the last
// byte of the name field) is the dispersion; 45 gives the muzzle velocity ((b >> 3) + 1) x 256 ft/s and
// the burst factor (b & 7) + 1; 59 (the last byte) the rate of fire, 100 rounds/s when 0.
//
// Frames: world x north, y east, z down (feet); body rows x nose, y right, z down.
// Sim loop thread only.
#include <cstdint>
#include <vector>

#include "sim/weapons/SimWeapon.h"

class SimDrawable;
class SimTargetEntry;
class SimVehicleClass;
class Drawable2D;
class DrawableTracer;
struct WeaponClassData;

class GunClass : public SimWeapon {
 public:
  enum Mode : int32_t { kShellGun = 0, kTracerGun = 1, kGroundTracerGun = 2 };
  // Exec's result bits.
  enum : int { kHitFeature = 0x1, kHitTarget = 0x2, kHitGround = 0x4 };
  static constexpr float kGravity = 32.177f;
  static constexpr uint32_t kShellFlight = 1500;

  struct Bullet {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    float burst = 0.0f;  // 0: slot empty
  };
  // The line a slot's tracer shows (shown false for an empty slot).
  struct Tracer {
    bool shown = false;
    float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f, x1 = 0.0f, y1 = 0.0f, z1 = 0.0f;
    DrawableTracer* drawable = nullptr;  // null without a display
  };
  // A muzzle streak of a firing gun: a short line from start along step (feet per second) for
  // a part of the frame, with its alpha and width.
  struct Smoke {
    bool shown = false;
    float start[3] = {0.0f, 0.0f, 0.0f};
    float step[3] = {0.0f, 0.0f, 0.0f};
    float size = 0.0f;
    float alpha = 0.0f;
    DrawableTracer* drawable = nullptr;  // null without a display
  };
  // Bit of the player's general option flags that lays the muzzle streaks.
  static constexpr int32_t kMuzzleStreaksOption = 0x8;
  static constexpr float kFlashFadeSeconds = 2.0f;

  explicit GunClass(uint16_t typeId);
  ~GunClass() override;

  bool IsGun() const override { return true; }

  void InitRounds(int count);
  void SetPosition(float x, float y, float z, float a, float b);
  bool IsShellGun() const { return mode == kShellGun; }
  bool IsTracerGun() const { return mode == kTracerGun || mode == kGroundTracerGun; }
  int GetTargetDomains() const { return targetDomains; }
  void CreateTracers();
  // trigger: the carrier's firing flag (cleared here when out of rounds); dmx: the carrier's body
  // axes; targetList: the carrier's targets; precise: every bullet looks up the ground.
  int Exec(int* trigger, const float (*dmx)[3], SimTargetEntry* targetList, int precise);
  using SimWeapon::Exec;
  void SetShellTarget(SimTargetEntry* entry);
  // The firing interval of this frame length (seconds).
  float FiringInterval(float frameTime) const;

  float muzzleX = 0.0f, muzzleY = 0.0f, muzzleZ = 0.0f, muzzleA = 0.0f, muzzleB = 0.0f;
  int32_t maxRounds = 0;
  float roundAccumulator = 0.0f;
  std::vector<Tracer> tracers;
  Drawable2D* muzzleFlash = nullptr;  // null while not firing
  std::vector<Smoke> smokes;
  int32_t smokeCycle = 0;  // 0..3
  float intervalTimer = 0.0f;
  float initBulletVelocity = 0.0f;
  std::vector<Bullet> bullet;
  int32_t roundsPerSecond = 100;
  int32_t burstFactor = 1;
  int32_t numRoundsRemaining = 0;
  int32_t numBullets = 0;
  int32_t numSmokes = 0;
  int32_t unlimitedAmmo = 0;
  int32_t bulletsInFlight = 0;
  uint8_t flakAltHeld = 1;
  uint32_t flakAltHoldTime = 0;
  float flakAlt = 0.0f;
  int32_t targetDomains = 0;
  SimTargetEntry* shellTarget = nullptr;
  int32_t mode = kTracerGun;
  uint32_t shellArrivalTime = 0;
  float minShellRange = 0.0f, maxShellRange = 0.0f;
  const WeaponClassData* wcPtr = nullptr;
  float burstCounter = 0.0f;

  // The total of bullets in flight over all guns.
  static int totalBulletsInFlight;

 private:
  SimVehicleClass* Carrier() const;
  int ExecTracers(int* trigger, const float (*dmx)[3], SimTargetEntry* targetList, int precise);
  void ExecShell();
  // The airborne victim a shell bursts at: another member of the first victim's flight within the
  // gun's reach and near the first (range becomes its distance), or the first.
  SimBaseClass* FlakVictim(SimBaseClass* first, float* range) const;
  // One occupied slot's step; the result bits it adds.
  int StepBullet(Bullet& b, float dt, bool lookUpGround, bool showImpact, bool carrierOnGround);
  // What a frame's bullets can strike, gathered once a frame: the features near the carrier and
  // the drawn targets within reach, with their place and box half-width.
  struct Candidate {
    SimBaseClass* object;
    SimDrawable* drawable;
    float x, y, z;
    float halfWidth;
    float scale;
  };
  void GatherCandidates(SimTargetEntry* targetList);
  bool HitsFeature(const Bullet& b, const float next[3], const float margin[3]);
  bool HitsTarget(const Bullet& b, const float m[3], const float next[3], const float margin[3]);
  void FireBullet(const float (*dmx)[3], float dt);
  void TakeRounds(float dt);
  void UpdateTracers(float dt);
  // Where the muzzle is: the carrier's position plus the muzzle offsets along its body axes.
  void MuzzlePoint(const float (*dmx)[3], float at[3]) const;
  void LayMuzzleStreaks(const float (*dmx)[3], float dt);
  // Firing stopped: the streaks leave the display and the flash fades out.
  void StopMuzzleEffects();
  void ClearSlot(Bullet& b);
  void SendShellEnd(SimBaseClass* victim, bool damaged, float missDistance);

  std::vector<Candidate> features_;
  std::vector<Candidate> targets_;
  float groundCache_ = 0.0f;
  float refill_ = 0.0f;
};

// The bullet velocity's tilt of a dispersion byte: the angle (radians) and the direction around
// the bore (degrees 0..359) from two draws; 0 without the dispersion bit or a divisor.
struct GunDispersion {
  float angle = 0.0f;
  int azimuth = 0;
};
GunDispersion DrawGunDispersion(int dispersionByte);
// Whether heavy flak of blast radius 0 hits an airborne victim: u the draw, speed the victim's
// calibrated speed (knots), range feet.
bool FlakHitsAirborne(float u, float speed, float range);
