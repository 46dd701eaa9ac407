// RadarSuperClass: construction, the requests and the overrides, the designate and cursor inputs
// that apply them, and the cursor's queries.
#include "sim/sensors/RadarSuper.h"

#include <algorithm>
#include <cmath>

#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/RadarPlanView.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr float kCursorLimit = 0.9f;
constexpr float kRangeBump = 0.8f;

}  // namespace

RadarSuperClass::RadarSuperClass(int radarType, SimMoverClass* carrier) : RadarClass(radarType, carrier) {
  mode = kAir;
  SetDisplayRange(20.0f);
}

float RadarSuperClass::ScanHalfAngle() const { return radarData != nullptr ? radarData->ScanHalfAngle : 0.0f; }
float RadarSuperClass::BeamHalfAngle() const { return radarData != nullptr ? radarData->BeamHalfAngle : 0.0f; }

// Rounds to whole miles, so 2.6 becomes 3, and keeps the three forms of the range in step. A value
// that rounds to 0 must not get here because of the division; SetDesignate checks its request
// against the limits first.
void RadarSuperClass::SetDisplayRange(float nm) {
  displayRange = std::round(nm);
  displayRangeFeet = displayRange * planview::kFeetPerNm;
  invDisplayRangeFeet = 1.0f / displayRangeFeet;
}

void RadarSuperClass::PushButton(int button, int mfd) {
  switch (button) {
    case 1: ArmAcm(); break;
    case 2: StepAAMode(); break;
    case 3: StepAGMode(); break;
    case 13: MfdRequestPage(mfd, 1); break;
    case 14: MfdRequestSwap(); break;
    case 18: RangeStep(-1); break;
    case 19: RangeStep(1); break;
    default: break;
  }
}

// Steps from the range on display, not from the last request, so two presses before SetDesignate
// runs ask for 40 from 20, not 80.
void RadarSuperClass::RangeStep(int direction) { wantRange = displayRange * (direction < 1 ? 0.5f : 2.0f); }

// In air mode already, the key arms and disarms ACM.
void RadarSuperClass::StepAAMode() {
  if (wantMode == kAir) {
    pendingCmd = pendingCmd == kAcm ? kNone : kAcm;
  } else {
    pendingCmd = kNone;
    wantMode = kAir;
  }
}

// The range and mode before the first of several overrides are the ones restored.
void RadarSuperClass::SaveForOverride() {
  // A savedRange of 0 or more means an override already stands; ClearOverrideMode sets it back to
  // -1.
  if (savedRange >= 0.0f) return;
  savedRange = displayRange;
  prevMode = mode;
}

void RadarSuperClass::SetDogfightMode() {
  SaveForOverride();
  wantMode = kAir;
  wantRange = 10.0f;
  pendingCmd = kAcm;
}

void RadarSuperClass::SetMissileOverrideMode() {
  SaveForOverride();
  wantMode = kAir;
  wantRange = 20.0f;
  pendingCmd = kNone;
}

void RadarSuperClass::ClearOverrideMode() {
  if (savedRange <= 0.0f) return;
  pendingCmd = kNone;
  wantRange = savedRange;
  wantMode = prevMode;
  savedRange = -1.0f;
}

// Applies the recorded requests in a fixed order: mode, range, then drop or command. The mode
// comes first because changing it clears the lock and, outside air mode, any command still
// waiting.
void RadarSuperClass::SetDesignate(int designate, int drop) {
  if (wantMode != mode) {
    mode = wantMode;
    ClearSensorTarget();
    if (mode != kAir) frameCmd = pendingCmd = kNone;
  }
  const float b = wantRange;
  if (b != displayRange && b >= kLeastRange && b <= kLargestRange) {
    // At 20 nm a cursorY of 0.6 lies 1.6 * 10 = 16 nm out. At 40 nm it becomes 0.5 * 1.6 - 1 =
    // -0.2, and 0.8 * 20 is 16 nm again.
    if ((flags & kCursorMoved) != 0) {
      // The cursor stays on the same distance at the new range.
      cursorY = (displayRange / b) * (cursorY + 1.0f) - 1.0f;
    } else {
      cursorX = 0.0f;
      cursorY = 0.5f;
    }
    SetDisplayRange(b);
  }
  if (drop != 0) {
    // The message needs the lock, so it has to go out before the lock is cleared.
    if (lockedTarget != nullptr) SendTrackMsg(lockedTarget, kDropped, 0);
    ClearSensorTarget();
    frameCmd = kNone;
  } else {
    frameCmd = designate != 0 ? kDesignate : pendingCmd;
  }
  // An armed ACM stays and is issued again on later calls that neither designate nor drop; other
  // commands last for one call.
  if (pendingCmd != kAcm) pendingCmd = kNone;
}

void RadarSuperClass::MoveCursor(float dx, float dy) {
  cursorX = std::clamp(cursorX + dx, -kCursorLimit, kCursorLimit);
  cursorY = std::clamp(cursorY + dy, -kCursorLimit, kCursorLimit);
  // Only a request is recorded, so a cursor held at the edge does not multiply the range before
  // SetDesignate applies it.
  if (cursorY >= kRangeBump) {
    RangeStep(1);
  } else if (cursorY <= -kRangeBump) {
    RangeStep(-1);
  }
  flags = (dx != 0.0f || dy != 0.0f) ? (flags | kCursorMoved) : (flags & ~kCursorMoved);
}

void RadarSuperClass::SetSensorTarget(SimTargetEntry* entry) {
  // The old entry is unmarked before the base class replaces it; setting the same entry again
  // keeps its state.
  if (lockedTarget != nullptr && entry != lockedTarget) lockedTarget->LocalData()->sensorState[SimSensor::kRadar] = 0;
  RadarClass::SetSensorTarget(entry);
}

void RadarSuperClass::ClearSensorTarget() {
  if (lockedTarget != nullptr) lockedTarget->LocalData()->sensorState[SimSensor::kRadar] = 0;
  RadarClass::ClearSensorTarget();
}

void RadarSuperClass::GetGMCursorPosition(float* x, float* y) const {
  if (platform == nullptr) {
    RadarClass::GetGMCursorPosition(x, y);
    return;
  }
  // A cursorY of -1 is the platform and +1 the full range. At 20 nm, cursorY 0.5 is 1.5 * 10 = 15
  // nm ahead and cursorX 0.5 is 5 nm to the right.
  const float half = 0.5f * displayRangeFeet;
  float px = 0.0f, py = 0.0f;
  planview::PointFromHeadingUp(platform, (cursorY + 1.0f) * half, cursorX * half, &px, &py);
  if (x != nullptr) *x = px;
  if (y != nullptr) *y = py;
}

void RadarSuperClass::GetCursorPosition(float* x, float* y) const {
  if (x != nullptr) *x = (cursorY + 1.0f) * displayRange * 0.5f;
  if (y != nullptr) *y = cursorX * displayRange;
}
