// RadarSuperClass::Display: the range and its arrows, the page labels, the cursor with the
// altitudes the scan covers, the horizon line, the cursor's bullseye readout, then the B-scope's
// targets and the lock's data block (air) or the plan view ahead (ground).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "graphics/render/Display2D.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/RadarPlanView.h"
#include "sim/sensors/RadarSuper.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kSquare = 0.02f;
constexpr float kHorizonPitchLimit = 0.78539807f;
constexpr float kHorizonScale = 1.0471975f;
constexpr float kVelocityScale = 0.0000625f;
constexpr float kNearestShownFeet = 1000.0f;

// Caps the angle at a right angle, so that a steep pitch plus the scan half-angle does not fold
// back: 80 + 30 degrees gives 1, where the plain sine of 110 degrees would give 0.94.
float SineWithin(float angle) {
  if (angle > kHalfPi) return 1.0f;
  if (angle < -kHalfPi) return -1.0f;
  return std::sin(angle);
}

// Truncates rather than rounds, and clamps to the two digits that the readouts have room for:
// 23,900 ft gives 23, a height below zero gives 0.
int Thousands(float feet) { return std::clamp(static_cast<int>(feet / 1000.0f), 0, 99); }

}  // namespace

void RadarSuperClass::Display(Display2D* renderer) {
  // The drawing parts use this member and platform unchecked, so they may run only after the test
  // that follows.
  display = renderer;
  if (display == nullptr || isEmitting == 0 || platform == nullptr) return;
  const uint32_t colour = display->GetColor();
  DrawLabels();
  DrawCursor();
  DrawHorizon();
  DrawBullseye();
  if (mode == kAir) {
    DrawAirTargets(colour);
  } else {
    DrawGroundTargets();
  }
  display->SetColor(colour);
}

void RadarSuperClass::DrawLabels() {
  char text[16];
  std::snprintf(text, sizeof text, "%0.0f", static_cast<double>(displayRange));
  display->TextMiddleCentre(-0.8767f, 0.385f, text);
  planview::FilledArrow(display, -0.92f, 0.5f, true);
  planview::FilledArrow(display, -0.92f, 0.25f, false);
  // ACM is labelled only in air mode, the one mode in which ArmAcm accepts the command.
  if (mode == kAir) LabelButton(1, "ACM", nullptr, frameCmd == kAcm);
  LabelButton(2, "AA", nullptr, mode == kAir);
  LabelButton(3, mode == kGroundMovingTarget ? "GMT" : "GM", nullptr, mode == kGroundMap || mode == kGroundMovingTarget);
  LabelButton(13, "FCR", nullptr, true);
  LabelButton(14, "SWAP");
}

void RadarSuperClass::DrawCursor() {
  display->Line(cursorX - 0.03f, cursorY - 0.03f, cursorX - 0.03f, cursorY + 0.03f);
  display->Line(cursorX + 0.03f, cursorY - 0.03f, cursorX + 0.03f, cursorY + 0.03f);
  const float pitch = platform->Pitch(), z = static_cast<float>(platform->ZPos());
  // Z grows downwards, so subtracting it adds the aircraft's height. The figures are the heights
  // of the scan's edges at the display range: level at 20,000 ft with a 30 degree half-angle and
  // 20 nm (121,524 ft), the top is 60,762 + 20,000 = 80,762 ft, shown as 80, while the bottom
  // falls below zero and shows 00.
  const float top = displayRangeFeet * SineWithin(pitch + ScanHalfAngle()) - z;
  const float bottom = displayRangeFeet * SineWithin(pitch - ScanHalfAngle()) - z;
  char text[16];
  std::snprintf(text, sizeof text, "%02d", Thousands(top));
  display->TextMiddleLeft(cursorX + 0.06f, cursorY + 0.055f, text);
  std::snprintf(text, sizeof text, "%02d", Thousands(bottom));
  display->TextMiddleLeft(cursorX + 0.06f, cursorY - 0.035f, text);
}

void RadarSuperClass::DrawHorizon() {
  // Nose up moves the line down. Pitch is limited to 45 degrees and 60 degrees make one display
  // unit, so the line stays within 0.75 of the centre; 30 degrees nose up puts it at -0.5.
  const float p = std::clamp(-platform->Pitch(), -kHorizonPitchLimit, kHorizonPitchLimit);
  const float b = p / kHorizonScale, roll = -platform->Roll();
  // The shift is turned with the roll, so that in a bank the line moves at right angles to itself.
  const planview::MovedOrigin horizon(display, b * std::sin(roll), b * std::cos(roll), roll);
  display->Line(0.4f, -0.04f, 0.4f, 0.0f);
  display->Line(0.4f, 0.0f, 0.08f, 0.0f);
  display->Line(-0.4f, -0.04f, -0.4f, 0.0f);
  display->Line(-0.4f, 0.0f, -0.08f, 0.0f);
}

void RadarSuperClass::DrawBullseye() {
  float x = 0.0f, y = 0.0f;
  if (mode == kAir) {
    // Inverts the B-scope: cursorX is a share of the scan half-angle off the nose, and cursorY
    // runs from -1 at no range to 1 at the display range. The initial cursor (0, 0.5) at 20 nm
    // therefore lies 1.5 * 20 / 2 = 15 nm dead ahead.
    const float a = platform->Yaw() + cursorX * ScanHalfAngle();
    const float r = (cursorY + 1.0f) * displayRangeFeet * 0.5f;
    x = static_cast<float>(platform->XPos()) + r * std::cos(a);
    y = static_cast<float>(platform->YPos()) + r * std::sin(a);
  } else {
    GetGMCursorPosition(&x, &y);
  }
  float bearing = 0.0f, range = 0.0f;
  planview::FromBullseye(x, y, &bearing, &range);
  char text[32];
  std::snprintf(text, sizeof text, "%03.0f %02.0f NM", static_cast<double>(bearing), static_cast<double>(range));
  display->TextMiddleLeft(-0.95f, -0.75f, text);
  display->TextMiddleLeft(-0.95f, -0.65f, "BULLSEYE");
}

// --- Air ---

void RadarSuperClass::DrawAirTargets(uint32_t colour) {
  // The walk only notes where the lock is; its symbol is drawn afterwards, over the plain squares.
  // A lock that is not among the candidates, for instance one beyond the display range, gets the
  // carets alone.
  bool lockShown = false;
  float lockX = 0.0f, lockY = 0.0f;
  ForEachAirCandidate([&](SimTargetEntry* e, float x, float y) {
    // Objects are compared, not entries, so the match does not depend on the lock sharing the
    // list's entry.
    if (lockedTarget != nullptr && e->BaseData() == lockedTarget->BaseData()) {
      lockShown = true;
      lockX = x;
      lockY = y;
      return;
    }
    // Dimming shifts and masks the colour: 0x00FF00 becomes 0x000F00.
    display->SetColor(ReturnStrength(e) < 1.0f ? DimmedColour(colour) : colour);
    planview::FilledSquare(display, x, y, kSquare);
    // cursorTargetId is the pick of the last radar frame. Its height is rounded, so 23,900 ft
    // reads 24 here, where the truncated height of a lock reads 23.
    if (e->BaseData()->Id() != cursorTargetId) return;
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(-e->BaseData()->ZPos() / 1000.0));
    display->SetColor(colour);
    display->TextMiddleCentre(x, y - 0.03f, text);
  });
  display->SetColor(colour);
  if (lockedTarget == nullptr) return;
  DrawLockCarets();
  if (lockShown) DrawAirLock(colour, lockX, lockY);
}

// The lock's data block along the top: aspect, heading, speed and closure, and its name.
void RadarSuperClass::DrawAirLock(uint32_t colour, float x, float y) {
  // Reads lockedTarget unchecked; the caller has already established that there is a lock and that
  // it is among the candidates.
  const SimTargetLocalData& ld = *lockedTarget->LocalData();
  VuEntity* target = lockedTarget->BaseData();
  const auto* vortan = static_cast<const VortanEntity*>(target);
  char text[32];
  std::snprintf(text, sizeof text, "%02.0f%c", static_cast<double>((kPi - ld.ataFrom) * planview::kRadToDeg),
                ld.azFrom > 0.0f ? 'R' : 'L');
  display->TextMiddleLeft(-0.875f, 0.825f, text);
  float heading = target->Yaw() * planview::kRadToDeg;
  // Brings a negative yaw into the compass range (-90 reads 270) and shows north as 360, not 000.
  // The floor below keeps 360.6 from being printed as 361.
  if (heading < 1.0f) heading += 360.0f;
  std::snprintf(text, sizeof text, "%03.0f", std::floor(static_cast<double>(heading)));
  display->TextMiddleLeft(-0.5f, 0.825f, text);
  std::snprintf(text, sizeof text, "%03.0fkt", static_cast<double>(vortan->GetSpeed() * planview::kKnotsPerFps));
  display->TextMiddleRight(0.4f, 0.825f, text);
  // rangeDot is negative while the range shrinks, so the sign is turned to make closing positive.
  // That turns a zero rate into minus zero, which would print with a minus sign; hence the test
  // for zero.
  const float closure = -ld.rangeDot * planview::kKnotsPerFps;
  std::snprintf(text, sizeof text, "%03.0f", static_cast<double>(closure == 0.0f ? 0.0f : closure));
  display->TextMiddleRight(0.875f, 0.825f, text);
  if (const char* name = planview::VehicleName(target); name != nullptr && !vortan->IsExploding()) {
    display->TextMiddleCentre(0.0f, 0.75f, name);
  }
  const float strength = ReturnStrength(lockedTarget);
  display->SetColor(strength < 1.0f ? DimmedColour(colour) : colour);
  {
    const planview::MovedOrigin at(display, x, y);
    display->Circle(0.0f, 0.0f, 0.05f);
  }
  {
    // x times the half-angle is the lock's azimuth, so the symbol is turned relative to the line
    // of sight. With own yaw 0, a target 30 degrees to the right that also heads 30 degrees points
    // straight up: it is flying directly away.
    const planview::MovedOrigin turned(display, x, y, target->Yaw() - platform->Yaw() - x * ScanHalfAngle());
    display->Triangle(0.0f, 0.05f, 0.0433f, -0.025f, -0.0433f, -0.025f);
    display->Line(0.0f, 0.05f, 0.0f, 0.05f + vortan->GetSpeed() * kVelocityScale);
  }
  display->SetColor(colour);
  std::snprintf(text, sizeof text, "%02d", Thousands(static_cast<float>(-target->ZPos())));
  display->TextMiddleCentre(x, y - 0.06f, text);
}

// The lock's elevation at the left edge and its azimuth along the bottom.
void RadarSuperClass::DrawLockCarets() {
  const SimTargetLocalData& ld = *lockedTarget->LocalData();
  // A zero half-angle would divide by zero. Otherwise the edges of the scan map to -1 and 1, so 15
  // degrees in a 30 degree half-angle sits at 0.5.
  const float scanHalf = ScanHalfAngle() > 0.0f ? ScanHalfAngle() : 1.0f;
  const float e = ld.el / scanHalf, a = ld.az / scanHalf;
  display->Line(-0.85f, e, -0.8f, e);
  display->Line(-0.85f, e + 0.02f, -0.85f, e - 0.02f);
  display->Line(a, -0.8f, a, -0.85f);
  display->Line(a + 0.02f, -0.85f, a - 0.02f, -0.85f);
}

// --- Ground ---

void RadarSuperClass::DrawGroundTargets() {
  const VuEntity* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  // The aircraft stands at the bottom edge, so the display range fills the full height of 2: at 20
  // nm, an object 10 nm ahead is drawn 1 above the bottom, at mid-screen.
  const float scale = 2.0f * invDisplayRangeFeet;
  {
    const planview::MovedOrigin bottom(display, 0.0f, -1.0f);
    planview::ForEachInCollection(GroundCollection(), [&](VuEntity* object) {
      if (!static_cast<VortanEntity*>(object)->OnGround()) return;
      const planview::Offset o = planview::HorizontalOffset(platform, object);
      const float dz = static_cast<float>(object->ZPos() - platform->ZPos());
      // The limits here apply to the slant distance, height difference included, whereas
      // GroundFrame tests the horizontal distance.
      const float distance = std::sqrt(o.distance * o.distance + dz * dz);
      if (distance < kNearestShownFeet || distance > displayRangeFeet) return;
      float x = 0.0f, y = 0.0f;
      planview::HeadingUp(platform->Yaw(), o, scale, &x, &y);
      planview::FilledSquare(display, x, y, kSquare);
      if (object != lockObject) return;
      display->Line(x, y + 0.05f, x + 0.05f, y);
      display->Line(x + 0.05f, y, x, y - 0.05f);
      display->Line(x, y - 0.05f, x - 0.05f, y);
      display->Line(x - 0.05f, y, x, y + 0.05f);
    });
  }
  if (lockObject == nullptr) return;
  // Only an object that is a SimBaseClass can be labelled; for others the cast gives null and the
  // carets are drawn without a name.
  const auto* sim = dynamic_cast<const SimBaseClass*>(lockObject);
  if (sim != nullptr && sim->IsSimEntity() && !sim->IsExploding()) {
    const char* label = planview::LockLabel(sim, false);
    // Without a vehicle name, only the label BLDG is shown. The string_view needs a label that is
    // not null.
    if (planview::VehicleName(sim) != nullptr || std::string_view(label) == "BLDG") display->TextMiddleCentre(0.0f, 0.75f, label);
  }
  DrawLockCarets();
}
