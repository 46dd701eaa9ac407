#pragma once
// The weapon displays a TV- or IR-guided missile owns before launch, which an MFD page shows:
// MissileDisplayBase (the missile it belongs to, its renderer) and MissileSeekerDisplay (the
// seeker's picture with its crosshair, range ticks, lock box, "NOT SOI" legend and seeker cue).
// Display units run from -1 to 1 on both axes.
#include <cstdint>

#include "sim/sensors/Drawable.h"

class MissileClass;

class MissileDisplayBase : public DrawableClass {
 public:
  static constexpr uint32_t kRendererReady = 0x2;
  static constexpr uint32_t kGreen = 0xFF00FF00u;

  explicit MissileDisplayBase(MissileClass* owner) : missile(owner) {}
  void Display(Display2D*) override {}
  void DisplayInit(ImageBuffer* image) override;
  void PushButton(int, int) override {}

  int32_t displayKind = 3;
  MissileClass* missile;
  uint32_t flags = 0;
};

class MissileSeekerDisplay : public MissileDisplayBase {
 public:
  static constexpr float kWideFov = 0.10471974f;  // 6 degrees
  enum LockState : int32_t { NoLock = 0, Tracking = 1, Locked = 2 };

  explicit MissileSeekerDisplay(MissileClass* owner);
  void Display(Display2D* renderer) override;
  void DisplayInit(ImageBuffer* image) override;
  void PushButton(int, int) override {}

  // The fire control computer's three lock operations: locked or tracking when the missile holds a
  // target (else none), and none.
  void SetLockStateLocked();
  void SetLockStateTracking();
  void SetLockStateNone() { lockState = NoLock; }
  // A zoom change for the next picture; the field of view it gives.
  void RequestZoom() { zoomChange = 1; }
  void ApplyZoom();

  uint8_t pictureFlag = 1;
  void* unused = nullptr;
  uint8_t zoomChange = 0;
  float cursorX = 0.0f, cursorY = 0.0f;
  float fov = kWideFov;
  int32_t lockState = NoLock;
  // The display clock (ms) the pulsing box and the blinking cue follow; the sim clock by default.
  uint32_t clockOverride = 0;
  bool useClockOverride = false;

 private:
  void DrawCrosshair(Display2D* r, bool realistic) const;
  void DrawBox(Display2D* r, bool realistic, uint32_t clock) const;
  void DrawSeekerCue(Display2D* r, bool realistic, uint32_t clock) const;
};

// Corner brackets of a box: corners at +-corner, each with two marks reaching to +-mark.
void DrawCornerBrackets(Display2D* renderer, float corner, float mark);
