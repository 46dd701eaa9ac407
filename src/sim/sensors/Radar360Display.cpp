// Radar360Class::Display: the plan display, heading up and centred on the aircraft: the range
// rings and the forward sector, the range with its arrows, the page labels, the cursor and its
// bullseye readout, the targets by team relation and heading, and the lock's name.
#include <cmath>
#include <cstdio>

#include "graphics/render/Display2D.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/Radar360.h"
#include "sim/sensors/RadarPlanView.h"

namespace {

constexpr float kS = Radar360Class::kSymbol;
constexpr uint32_t kAtWarColour = 0xFF0000FFu;
constexpr uint32_t kAlliedColour = 0xFFFF0000u;
constexpr uint32_t kOtherColour = 0xFF00FF00u;
constexpr uint32_t kCursorTargetTint = 0x707070u;

}  // namespace

// Stores the renderer first because the drawing helpers reach it through the display member. The
// colour is saved since the target symbols change it.
void Radar360Class::Display(Display2D* renderer) {
  display = renderer;
  if (display == nullptr || isEmitting == 0 || platform == nullptr) return;
  const uint32_t colour = display->GetColor();
  DrawFrame();
  DrawLabels();
  DrawBullseye();
  // Any mode other than air is drawn as ground, the same split Exec makes.
  if (mode == kAir) {
    DrawAirTargets();
  } else {
    DrawGroundTargets();
  }
  // Puts the caller's colour back before the name is drawn, so the name does not take the last
  // target's colour.
  display->SetColor(colour);
  DrawLockName();
}

void Radar360Class::DrawFrame() {
  // The display range is 1.0 in display units, so the inner ring marks half of it. Sine goes to x
  // and cosine to y because the nose points up; the sector lines end near (0.86, 0.51) and its
  // mirror image.
  static const float s = std::sin(kSectorHalfAngle), c = std::cos(kSectorHalfAngle);
  display->Circle(0.0f, 0.0f, 0.5f);
  display->Circle(0.0f, 0.0f, 0.99f);
  display->Line(0.0f, 0.0f, s, c);
  display->Line(0.0f, 0.0f, -s, c);
  // The two bars stand 0.04 either side of the cursor and reach 0.04 up and down, bounding the
  // square in which a lock frame finds an object under the cursor.
  display->Line(cursorX - 2.0f * kS, cursorY - 2.0f * kS, cursorX - 2.0f * kS, cursorY + 2.0f * kS);
  display->Line(cursorX + 2.0f * kS, cursorY - 2.0f * kS, cursorX + 2.0f * kS, cursorY + 2.0f * kS);
}

void Radar360Class::DrawLabels() {
  float x18 = 0.0f, y18 = 0.0f, x19 = 0.0f, y19 = 0.0f;
  GetOsbPosition(18, &x18, &y18);
  GetOsbPosition(19, &x19, &y19);
  char text[16];
  std::snprintf(text, sizeof text, "%0.0f", static_cast<double>(displayRange));
  // The range is written midway between buttons 18 and 19, which halve and double it.
  display->TextMiddleCentre(x18, 0.5f * (y18 + y19), text);
  planview::FilledArrow(display, x19, y19, true);
  planview::FilledArrow(display, x18, y18, false);
  LabelButton(3, "AA", nullptr, mode == kAir);
  LabelButton(4, "AG", nullptr, mode == kGround);
  LabelButton(13, "FCR", nullptr, true);
  LabelButton(14, "SWAP");
}

void Radar360Class::DrawBullseye() {
  float x = 0.0f, y = 0.0f, bearing = 0.0f, range = 0.0f;
  GetGMCursorPosition(&x, &y);
  planview::FromBullseye(x, y, &bearing, &range);
  char text[32];
  // Pads the bearing to three digits and the range to two: 45 and 7 read "045 07".
  std::snprintf(text, sizeof text, "%03.0f %02.0f", static_cast<double>(bearing), static_cast<double>(range));
  LabelButton(15, text, "BULLSEYE");
}

uint32_t Radar360Class::RelationColour(const VuEntity* object) const {
  const int relation = planview::Relation(platform, object);
  uint32_t colour = relation == planview::kAtWar ? kAtWarColour : relation == 1 ? kAlliedColour : kOtherColour;
  // The tint is OR-ed in, so it lightens the relation colour without replacing it: 0xFF0000FF
  // becomes 0xFF7070FF. The id is the one the last lock frame stored.
  if (object->Id() == cursorTargetId) colour |= kCursorTargetTint;
  return colour;
}

void Radar360Class::DrawAirTargets() {
  const VuEntity* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  for (SimTargetEntry* e = platform->targetList; e != nullptr; e = e->next) {
    VuEntity* object = e->BaseData();
    if (!planview::IsAirObject(object, true)) continue;
    const planview::Offset o = planview::HorizontalOffset(platform, object);
    // Air targets are cut off by a circle of the display range, measured horizontally.
    if (o.distance > displayRangeFeet) continue;
    float x = 0.0f, y = 0.0f;
    planview::HeadingUp(platform->Yaw(), o, invDisplayRangeFeet, &x, &y);
    // The symbols below use coordinates about their own centre; this object moves the origin to
    // the target and turns it by the heading difference. It is declared inside the loop so that
    // each target gets its own.
    const planview::MovedOrigin turned(display, x, y, object->Yaw() - platform->Yaw());
    if (static_cast<const VortanEntity*>(object)->IsMissile()) {
      display->SetColor(RelationColour(object));
      display->Line(0.0f, -2.0f * kS, 0.0f, 2.0f * kS);
      continue;
    }
    // The lock colour replaces the relation colour and with it the cursor tint. Missiles have
    // already left the loop body by here, so they never show it.
    display->SetColor(object == lockObject ? kLockColour : RelationColour(object));
    display->Triangle(-2.0f * kS, -2.4f * kS, 0.0f, 2.4f * kS, 2.0f * kS, -2.4f * kS);
  }
}

// Ground objects inside the display square; a lock outside it (or gone) is released.
void Radar360Class::DrawGroundTargets() {
  const VuEntity* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  bool lockShown = false;
  float lockX = 0.0f, lockY = 0.0f;
  const auto draw = [&](VuEntity* object, bool features) {
    if (!planview::IsGroundObject(object, features, true)) return;
    float x = 0.0f, y = 0.0f;
    planview::HeadingUp(platform->Yaw(), planview::HorizontalOffset(platform, object), invDisplayRangeFeet, &x, &y);
    // This is a square, not the air display's circle: an object at (0.9, 0.9) is drawn though it
    // lies at 1.27 times the display range, where Consider would not take it.
    if (std::fabs(x) > 1.0f || std::fabs(y) > 1.0f) return;
    display->SetColor(RelationColour(object));
    planview::FilledSquare(display, x, y, kS);
    // Remembers where the lock lies so that it can be painted again after both walks, on top of
    // its neighbours.
    if (object == lockObject) {
      lockShown = true;
      lockX = x;
      lockY = y;
    }
  };
  planview::ForEachInCollection(SimDriver.SimDcombf, [&](VuEntity* object) { draw(object, true); });
  planview::ForEachInCollection(SimDriver.SimDcomb, [&](VuEntity* object) { draw(object, false); });
  if (lockObject == nullptr) return;
  // Drawing changes the radar's state here. Shortening the range until the lock leaves the square
  // releases it, as does an object that is no longer in either collection or fails the filter.
  if (!lockShown) {
    ClearSensorTarget();
    lockCmd = kNone;
    return;
  }
  display->SetColor(kLockColour);
  planview::FilledSquare(display, lockX, lockY, kS);
}

void Radar360Class::DrawLockName() {
  if (lockedTarget == nullptr) return;
  const auto* sim = dynamic_cast<const SimBaseClass*>(lockedTarget->BaseData());
  // Locks without a sim object, and those already exploding, get no name.
  if (sim == nullptr || !sim->IsSimEntity() || sim->IsExploding()) return;
  display->TextMiddleCentre(0.0f, 0.75f, planview::LockLabel(sim, true));
}
