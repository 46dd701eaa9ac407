// Radar360Class: construction, the requests the keys, buttons and overrides leave, the designate
// and cursor inputs that apply them, the cursor's queries and the direct lock operations.
#include "sim/sensors/Radar360.h"

#include <algorithm>
#include <cmath>

#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/RadarPlanView.h"
#include "vu/core/VuDatabase.h"

namespace {

// Both bounds are inclusive in SetDesignate. Halving from 20 nm gives 10, then 5, and the next
// request of 2.5 is refused, so the display stays at 5.
constexpr float kLeastRange = 5.0f;
constexpr float kLargestBaseRange = 160.0f;

}  // namespace

Radar360Class::Radar360Class(int radarType, SimMoverClass* carrier) : RadarClass(radarType, carrier) {
  mode = kAir;
  SetDisplayRange(20.0f);
}

// The range limit matters only above about 107 nm: the default 40 gives 60, so 160 wins, while 120
// would give 180.
float Radar360Class::MaxRange() const { return std::max(kLargestBaseRange, 1.5f * rangeLimit); }

// Keeps the whole-mile range, its value in feet and the inverse in step; change the range only
// through here. A value that rounds to zero would divide by zero, which the 5 nm floor in
// SetDesignate prevents.
void Radar360Class::SetDisplayRange(float nm) {
  displayRange = static_cast<int32_t>(std::lround(nm));
  displayRangeFeet = static_cast<float>(displayRange) * planview::kFeetPerNm;
  invDisplayRangeFeet = 1.0f / displayRangeFeet;
}

// The argument is ignored: emission is simply copied from isOn.
void Radar360Class::SetEmitting(int) { isEmitting = isOn; }

// Steps from the range in use, not from the last request, so two presses before the next
// SetDesignate count as one step. At 20 nm a direction of 1 asks for 40; 0 or less asks for 10.
void Radar360Class::RangeStep(int direction) {
  wantRange = static_cast<float>(displayRange) * (direction < 1 ? 0.5f : 2.0f);
}

// Saves the mode and range in force, then leaves requests; nothing changes until SetDesignate
// applies them.
void Radar360Class::EnterOverride(float range) {
  prevMode = mode;
  savedRange = static_cast<float>(displayRange);
  wantMode = kAir;
  wantRange = range;
}

// Also just a request. With no override entered before, the field defaults ask for air mode at 20
// nm.
void Radar360Class::ClearOverrideMode() {
  wantRange = savedRange;
  wantMode = prevMode;
}

// The mode and range buttons leave requests for SetDesignate, while the page and swap buttons act
// at once. The numbers must agree with those labelled in DrawLabels.
void Radar360Class::PushButton(int button, int mfd) {
  switch (button) {
    case 3: wantMode = kAir; break;
    case 4: wantMode = kGround; break;
    case 13: MfdRequestPage(mfd, 1); break;
    case 14: MfdRequestSwap(); break;
    case 18: RangeStep(-1); break;
    case 19: RangeStep(1); break;
    default: break;
  }
}

void Radar360Class::SetDesignate(int designate, int drop) {
  // Seeds the memory from the first input seen, so a designate already held at that moment does
  // not count as a press.
  if (!designateSeen) {
    designateSeen = true;
    previousDesignate = designate;
  }
  // A mode change drops the lock and any armed command, since both belong to the old mode's
  // targets. A fresh designate press in this same call still gets through below.
  if (wantMode != mode) {
    mode = wantMode;
    pendingCmd = kNone;
    ClearSensorTarget();
  }
  // A refused request stays in wantRange and is tested again on each call, so it can pass later if
  // rangeLimit grows.
  if (wantRange != static_cast<float>(displayRange) && wantRange >= kLeastRange && wantRange <= MaxRange()) {
    SetDisplayRange(wantRange);
  }
  // Drop wins over designate, and designate counts only when its value changes, so holding it does
  // not repeat. An armed command is used only when neither applies, and is discarded at the end
  // either way.
  if (drop != 0) {
    lockCmd = kNone;
    ClearSensorTarget();
  } else if (designate != 0 && designate != previousDesignate) {
    lockCmd = kDesignate;
  } else {
    lockCmd = pendingCmd;
  }
  previousDesignate = designate;
  pendingCmd = kNone;
}

// The cursor stays in the forward sector: |x| never exceeds tan(59.4 degrees) x y.
void Radar360Class::MoveCursor(float dx, float dy) {
  static const float t = std::tan(kSectorHalfAngle);
  if (dx != 0.0f) {
    cursorX = std::clamp(cursorX + dx, -1.0f, 1.0f);
    // Moving sideways pushes the cursor forward along the sector edge: with t about 1.69, x = 1.0
    // needs y of at least 0.59.
    if (std::fabs(cursorX) > t * cursorY) cursorY = std::fabs(cursorX) / t;
  }
  if (dy != 0.0f) {
    cursorY = std::clamp(cursorY + dy, 0.0f, 1.0f);
    // Moving back pulls the cursor inward instead: at y = 0.3 the limit is 0.51, so x = -0.6
    // becomes -0.51, its sign kept.
    if (std::fabs(cursorX) > t * cursorY) cursorX = std::copysign(t * cursorY, cursorX);
  }
  flags = (dx != 0.0f || dy != 0.0f) ? (flags | kCursorMoved) : (flags & ~kCursorMoved);
}

void Radar360Class::SetDesiredTarget(SimTargetEntry* entry) {
  RadarClass::SetDesiredTarget(entry);
  // Looks the object up by id, so one the database no longer finds clears the view target instead
  // of being shown.
  VuEntity* object = entry != nullptr && vuDatabase != nullptr ? vuDatabase->Find(entry->BaseData()->Id()) : nullptr;
  auto* sim = dynamic_cast<SimBaseClass*>(object);
  simhook::SetViewTarget(sim != nullptr && sim->IsSimEntity() && sim->Drawable() != nullptr ? sim : nullptr);
}

void Radar360Class::SetSensorTarget(SimTargetEntry* entry) {
  // Must run before the base call, while lockedTarget still names the old lock. Setting the same
  // entry again keeps its mark.
  if (lockedTarget != nullptr && entry != lockedTarget) lockedTarget->LocalData()->sensorState[SimSensor::kRadar] = 0;
  RadarClass::SetSensorTarget(entry);
}

void Radar360Class::ClearSensorTarget() {
  if (lockedTarget != nullptr) lockedTarget->LocalData()->sensorState[SimSensor::kRadar] = 0;
  RadarClass::ClearSensorTarget();
}

void Radar360Class::GetGMCursorPosition(float* x, float* y) const {
  if (platform == nullptr) {
    RadarClass::GetGMCursorPosition(x, y);
    return;
  }
  float px = 0.0f, py = 0.0f;
  // Display units times the range in feet: y is the distance ahead and x the distance to the
  // right. The default cursor (0, 0.5) at 20 nm lies 10 nm ahead, about 60,762 ft.
  planview::PointFromHeadingUp(platform, cursorY * displayRangeFeet, cursorX * displayRangeFeet, &px, &py);
  if (x != nullptr) *x = px;
  if (y != nullptr) *y = py;
}

// Gives nautical miles relative to the aircraft, with the axes exchanged: *x receives the distance
// ahead and *y the distance to the right.
void Radar360Class::GetCursorPosition(float* x, float* y) const {
  if (x != nullptr) *x = cursorY * static_cast<float>(displayRange);
  if (y != nullptr) *y = cursorX * static_cast<float>(displayRange);
}

// The targets LockClosest and LockNext consider: air objects at war (enemy) or not (friends).
namespace {

bool LockableBySide(const SimMoverClass* platform, const VuEntity* object, int enemy) {
  if (!planview::IsAirObject(object, false)) return false;
  const bool atWar = planview::Relation(platform, object) == planview::kAtWar;
  return enemy != 0 ? atWar : !atWar;
}

}  // namespace

// Works at once on the stored ranges, without the lock commands or the forward sector test. A
// target exactly at the display range is left out, and finding none leaves the present target
// alone.
void Radar360Class::LockClosest(int enemy) {
  if (platform == nullptr) return;
  SimTargetEntry* best = nullptr;
  float bestRange = displayRangeFeet;
  for (SimTargetEntry* e = platform->targetList; e != nullptr; e = e->next) {
    if (!LockableBySide(platform, e->BaseData(), enemy) || e->LocalData()->range >= bestRange) continue;
    best = e;
    bestRange = e->LocalData()->range;
  }
  if (best != nullptr) SetDesiredTarget(best);
}

void Radar360Class::LockNext(int enemy) {
  if (platform == nullptr || lockedTarget == nullptr) {
    LockClosest(enemy);
    return;
  }
  const float lockRange = lockedTarget->LocalData()->range;
  SimTargetEntry* best = nullptr;
  float bestRange = displayRangeFeet;
  for (SimTargetEntry* e = platform->targetList; e != nullptr; e = e->next) {
    const float range = e->LocalData()->range;
    // Takes the nearest target strictly beyond the lock. With the lock at 8 nm and others at 5, 12
    // and 15, it picks 12; from 15 nothing is left and LockClosest wraps to 5.
    if (!LockableBySide(platform, e->BaseData(), enemy) || range <= lockRange || range > bestRange) continue;
    best = e;
    bestRange = range;
  }
  if (best != nullptr) {
    SetDesiredTarget(best);
  } else {
    LockClosest(enemy);
  }
}
