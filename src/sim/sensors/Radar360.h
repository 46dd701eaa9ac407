#pragma once
// Radar360Class: the player's radar at avionics level 0 (radar type 3). A plan display centred on
// the aircraft, heading up: every air target of the aircraft's target list within the display
// range is drawn all round, while locks are limited to the forward sector of 59.4 degrees either
// side of the nose. Two modes, air (18) and ground (14); ranges that double and halve between 5 nm
// and max(160, 1.5 x the range limit); lock commands instead of scan modes (designate, next,
// previous, closest, farthest, boresight). No scan pattern and no detection test: any object that
// passes the filters can be locked.
//
// The frame (Radar360Lock.cpp) walks the target list (air) or the sim driver's two combined
// collections (ground) once, twice when a step wraps; the display (Radar360Display.cpp) walks
// them once more. SimLoop thread only; the designate memory and the step latch are program-wide,
// one such radar being assumed.
#include <cstdint>

#include "sim/sensors/Radar.h"

class Radar360Class : public RadarClass {
 public:
  enum Mode : int32_t { kGround = 14, kAir = 18 };
  // Lock commands (the frame's and the pending one).
  enum Command : int32_t {
    kNone = 0, kDesignate = 2, kAcmBoresight = 3, kBoresight = 4, kNext = 5, kPrev = 6, kClosest = 7, kFarthest = 8,
  };
  // The radar type of the class data it reads.
  static constexpr int kRadarType = 3;
  static constexpr uint32_t kCursorMoved = 0x1;
  // The forward sector's half-angle (59.4 degrees) and symbol size.
  static constexpr float kSectorHalfAngle = 1.0367256f;
  static constexpr float kSymbol = 0.02f;
  static constexpr float kLockHalfWidth = 0.08726645f;
  static constexpr uint32_t kLockMessageMs = 2001;
  static constexpr uint32_t kLockColour = 0xFF00FFFFu;

  Radar360Class(int radarType, SimMoverClass* platform);

  // The drawable.
  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;

  // The sensor.
  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  void SetDesignate(int designate, int drop) override;
  void MoveCursor(float dx, float dy) override;
  void SetDesiredTarget(SimTargetEntry* entry) override;
  // A lock released or replaced loses the guiding mark its seeker looks for.
  void SetSensorTarget(SimTargetEntry* entry) override;
  void ClearSensorTarget() override;
  SimTargetEntry* LockedTarget() const override { return lockedTarget; }
  bool IsAirToGround() const override { return GetAGMode() != 0; }

  // The radar's commands and queries.
  void SetEmitting(int on) override;
  void RangeStep(int direction) override;
  void NextTarget(int enemy) override { Arm(kNext, enemy); }
  void PrevTarget(int enemy) override { Arm(kPrev, enemy); }
  void ClosestTarget(int enemy) override { Arm(kClosest, enemy); }
  void FarthestTarget(int enemy) override { Arm(kFarthest, enemy); }
  void BoresightTarget(int enemy) override { Arm(kBoresight, enemy); }
  void ACMBoresight() override { pendingCmd = kAcmBoresight; }
  void SelectAirMode() override { wantMode = kAir; }
  void StepAAMode() override { wantMode = kAir; }
  void SelectGroundMode() override { wantMode = kGround; }
  void StepAGMode() override { wantMode = kGround; }
  void SetMode(int newMode) override { wantMode = newMode; }
  void SetDogfightMode() override { EnterOverride(10.0f); }
  void SetMissileOverrideMode() override { EnterOverride(20.0f); }
  void ClearOverrideMode() override;
  int GetAGMode() const override { return mode == kGround ? 1 : 0; }
  void GetGMCursorPosition(float* x, float* y) const override;
  float GetRange() const override { return static_cast<float>(displayRange); }
  void GetCursorPosition(float* x, float* y) const override;
  void LockClosest(int enemy) override;
  void LockNext(int enemy) override;

  // The largest range a request may set (nm).
  float MaxRange() const;

  float rangeLimit = 40.0f;
  // 0: locks are limited to the forward sector (nothing sets another value).
  uint8_t forwardView = 0;
  int32_t displayRange = 20;
  float displayRangeFeet = 20.0f * 6076.2109375f;
  float invDisplayRangeFeet = 1.0f / (20.0f * 6076.2109375f);
  int32_t lockCmd = kNone;
  float cursorX = 0.0f;
  float cursorY = 0.5f;
  uint32_t flags = 0;
  float wantRange = 20.0f;
  int32_t wantMode = kAir;
  int32_t wantEnemy = 1;
  int32_t pendingCmd = kNone;
  // The mode and range before an override.
  int32_t prevMode = kAir;
  float savedRange = 20.0f;

  // Program-wide: whether SetDesignate has run, the designate value it last saw, and the latch
  // that turns further designate presses on empty space into steps outward.
  static inline bool designateSeen = false;
  static inline int previousDesignate = 0;
  static inline bool stepLatch = false;

 private:
  // One candidate of a frame: its object, entry (air) and where it lies.
  struct Candidate;
  // What a frame's command looks for.
  struct Search;

  void Arm(int command, int enemy) {
    pendingCmd = command;
    wantEnemy = enemy;
  }
  void EnterOverride(float range);
  void SetDisplayRange(float nm);
  int PrepareCommand(int command);
  Search StartSearch(int command, bool ground) const;
  void Consider(Search& search, const Candidate& c) const;
  bool SearchesEnemies() const { return wantEnemy != 0; }
  bool LockIsOfOtherSide(int command) const;
  bool InSector(float x, float y, bool ground, float angle) const;
  // The frames: the candidates, the command's choice, the lock change and the seeker.
  void AirFrame();
  void GroundFrame();
  VuEntity* ChooseAir(int command, VU_ID* underCursor);
  VuEntity* ChooseGround(int command, VU_ID* underCursor);
  void ChangeAirLock(SimTargetEntry* choice);
  void ChangeGroundLock(VuEntity* choice);
  void PublishEmission() const;
  void MarkLockGuiding() const;
  // The display's parts.
  void DrawFrame();
  void DrawLabels();
  void DrawBullseye();
  void DrawAirTargets();
  void DrawGroundTargets();
  void DrawLockName();
  uint32_t RelationColour(const VuEntity* object) const;

  // The entry the frame's list walk chose (air).
  SimTargetEntry* airChoice_ = nullptr;
  SimTargetEntry* targetList_ = nullptr;
};
