#pragma once
// RadarSuperClass: the player's radar at avionics level 1 (radar type 2). In air mode (18) a
// B-scope of the scan volume (azimuth across, range upwards from -1 at the aircraft to 1 at the
// display range) with a data block for the lock; in the ground modes GM (14) and GMT (16) a plan
// view ahead of the aircraft, which stands at the bottom edge. No scan pattern: the radar class's
// scan half-angle and the return strength decide what is seen and locked, and locks are made by
// commands (ACM, designate, boresight, next and previous). Ranges 5 .. 40 nm.
//
// The frame (RadarSuperLock.cpp) walks the target list (air; one return strength per candidate
// while a command runs) or one of the sim driver's combined collections (ground); the display
// (RadarSuperDisplay.cpp) walks it again. SimLoop thread only.
#include <cstdint>
#include <functional>

#include "sim/sensors/Radar.h"

class VuFilteredHashTable;

class RadarSuperClass : public RadarClass {
 public:
  enum Mode : int32_t { kGroundMap = 14, kGroundMovingTarget = 16, kAir = 18 };
  enum Command : int32_t { kNone = 0, kAcm = 1, kDesignate = 2, kBoresight = 3, kStepNext = 4, kStepPrev = 5 };
  // The radar type of the class data it reads.
  static constexpr int kRadarType = 2;
  static constexpr uint32_t kCursorMoved = 0x1;
  static constexpr uint32_t kLockMessageMs = 2001;
  static constexpr float kLeastRange = 5.0f;
  static constexpr float kLargestRange = 40.0f;

  RadarSuperClass(int radarType, SimMoverClass* platform);

  // The drawable.
  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;

  // The sensor.
  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  void SetDesignate(int designate, int drop) override;
  void MoveCursor(float dx, float dy) override;
  // A lock released or replaced loses the guiding mark its seeker looks for.
  void SetSensorTarget(SimTargetEntry* entry) override;
  void ClearSensorTarget() override;
  SimTargetEntry* LockedTarget() const override { return lockedTarget; }
  bool IsAirToGround() const override { return GetAGMode() != 0; }

  // The radar's commands and queries.
  void RangeStep(int direction) override;
  void SelectAirMode() override { wantMode = kAir; }
  void StepAAMode() override;
  void SelectGroundMode() override { wantMode = kGroundMap; }
  void StepAGMode() override { wantMode = mode == kGroundMap ? kGroundMovingTarget : kGroundMap; }
  void SetMode(int newMode) override { wantMode = newMode; }
  void SetDogfightMode() override;
  void SetMissileOverrideMode() override;
  void ClearOverrideMode() override;
  void ACMVertical() override { ArmAcm(); }
  void ACMSlew() override { ArmAcm(); }
  void ACM30x20() override { ArmAcm(); }
  void ACMBoresight() override { pendingCmd = kBoresight; }
  int GetAGMode() const override { return mode != kAir ? 1 : 0; }
  void GetGMCursorPosition(float* x, float* y) const override;
  float GetRange() const override { return displayRange; }
  void GetCursorPosition(float* x, float* y) const override;
  void StepNextTarget() { pendingCmd = kStepNext; }
  void StepPrevTarget() { pendingCmd = kStepPrev; }

  float ScanHalfAngle() const;
  float BeamHalfAngle() const;

  float displayRange = 20.0f;
  float displayRangeFeet = 20.0f * 6076.2109375f;
  float invDisplayRangeFeet = 1.0f / (20.0f * 6076.2109375f);
  float savedRange = -1.0f;
  int32_t frameCmd = kNone;
  float cursorX = 0.0f;
  float cursorY = 0.5f;
  uint32_t flags = 0;
  float wantRange = 20.0f;
  int32_t wantMode = kAir;
  int32_t pendingCmd = kNone;
  // The mode before an override.
  int32_t prevMode = kAir;

 private:
  struct AirCandidate;
  void ArmAcm() {
    if (mode == kAir) pendingCmd = kAcm;
  }
  void SaveForOverride();
  void SetDisplayRange(float nm);
  // The frames.
  void AirFrame();
  void DropLeavingLock();
  void GroundFrame();
  VuFilteredHashTable* GroundCollection() const;
  // Each air candidate (in range and in the scan volume) with its B-scope position.
  void ForEachAirCandidate(const std::function<void(SimTargetEntry*, float, float)>& visit) const;
  void PointAndPublish();
  // The display's parts.
  void DrawLabels();
  void DrawCursor();
  void DrawHorizon();
  void DrawBullseye();
  void DrawAirTargets(uint32_t colour);
  void DrawAirLock(uint32_t colour, float x, float y);
  void DrawLockCarets();
  void DrawGroundTargets();
  uint32_t DimmedColour(uint32_t colour) const { return (colour >> 4) & 0xFF00u; }
};
