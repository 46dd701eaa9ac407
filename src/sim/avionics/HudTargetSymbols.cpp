// HudClass: the target and missile symbols of the missile modes — the target designator box (or
// circle) with its off-HUD locator line, the missile reticle with its range arc and aspect caret,
// the two seeker symbols, the steering dot in its allowable-steering-error circle, the break X and
// the air-to-ground missile's azimuth steering line.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/weapons/Missile.h"

namespace {

using hudmath::kPi;
// Slightly less than a quarter turn, so a direction exactly abeam fails the OnHud test.
constexpr float kHalfPi = 1.5707961f;
// The range, in feet, that one full turn of the missile reticle stands for.
constexpr float kReticleScale = 12000.0f;
constexpr float kReticleDepression = -0.10471974f;
constexpr int kSpecialSrm = 17;

}  // namespace

// The depression is 6 degrees. The reticle, the steering dot and the break X all centre here, so
// they move together.
float HudClass::ReticleCentreY() const { return BoresightY() + RadToHudUnits(kReticleDepression); }

// Without an ownship there is no missile; callers must accept null.
MissileClass* HudClass::HudMissile() const {
  return ownship != nullptr ? CurrentMissileOf(ownship->GetSMS()) : nullptr;
}

// x and y are offsets from the boresight. The angle tests come first to reject targets abeam or
// behind, and only the vertical test adds the boresight, so a raised boresight leaves less room at
// the top.
bool HudClass::OnHud(float az, float el, float x, float y, float limit) const {
  return std::fabs(az) < kHalfPi && std::fabs(el) < kHalfPi && std::fabs(x) < limit && std::fabs(BoresightY() + y) < limit;
}

void HudClass::DrawOffHudLocator(float az, float el, float droll, bool angleText) {
  // The caller must have moved the origin to the boresight. The line starts there and points
  // toward the target: a droll of 0 is straight up and a positive one leans right.
  const float locator = MRToHudUnits(45.0f);
  display->Line(0.0f, 0.0f, std::sin(droll) * locator, std::cos(droll) * locator);
  if (!angleText) return;
  char text[16];
  // The product of the cosines gives the total angle off the nose, so 60 degrees of azimuth at
  // zero elevation reads 60. The clamp stops a rounding error from pushing acos outside its range.
  std::snprintf(text, sizeof text, "%.0f",
                std::acos(std::clamp(std::cos(az) * std::cos(el), -1.0f, 1.0f)) * hudmath::kRadToDeg);
  display->TextTopRight(-0.075f, display->TextHeight(text) / 2.0f, text);
}

void HudClass::DrawTargetBox(float az, float el, float droll, float size) {
  const float bx = BoresightX(), by = BoresightY();
  // Every path through the method reaches the opposite shift at the end. An early return in
  // between would leave later symbols displaced.
  display->AdjustOriginInViewport(bx, by);
  const float x = RadToHudUnits(az), y = RadToHudUnits(el);
  if (OnHud(az, el, x, y, 0.9f)) {
    const SimStores* stores = ownship->GetSMS();
    const MissileClass* missile = HudMissile();
    const bool agm = stores != nullptr && stores->CurWeaponType() == FireControlComputer::wtAgm65;
    // A circle replaces the box only for this air-to-ground missile in seeker mode 1 once
    // preDesignate is off; without a missile or a fire control computer it stays a box.
    if (agm && missile != nullptr && stores->AgMissileSeekerMode() == 1 && fcc != nullptr && !fcc->preDesignate) {
      display->Circle(x, y, size);
    } else {
      display->Line(x - size, y - size, x + size, y - size);
      display->Line(x + size, y - size, x + size, y + size);
      display->Line(x + size, y + size, x - size, y + size);
      display->Line(x - size, y + size, x - size, y - size);
    }
    // The prompt appears for two seeker types while the radar is not in single-target track. With
    // no such radar on board the cast gives null and nothing is written.
    if (IsRealisticAvionics() && !agm && missile != nullptr && (missile->SeekerType() == 6 || missile->SeekerType() == 7)) {
      const auto* radar = dynamic_cast<const FireControlRadarClass*>(ownship->FindSensor(SimSensor::kRadar));
      if (radar != nullptr && (radar->flags & FireControlRadarClass::kSingleTarget) == 0) {
        display->TextTopCentre(x, y - 0.1f, "GO STT");
      }
    }
  } else {
    DrawOffHudLocator(az, el, droll, true);
  }
  display->AdjustOriginInViewport(-bx, -by);
}

// No target data means no symbol at all, not even the locator line.
void HudClass::DrawTargetBoxAA() {
  if (targetData != nullptr) DrawTargetBox(targetData->az, targetData->el, targetData->droll, 0.07f);
}

void HudClass::DrawTargetBoxSmall() {
  if (targetData != nullptr) DrawTargetBox(targetData->az, targetData->el, targetData->droll, 0.03f);
}

// The angles come from the caller, not from targetData, so a point that is not a tracked target
// can be marked, as DrawLADD does with the computer's own target angles.
void HudClass::DrawTargetMarker(int kind, float az, float el, float droll) {
  const float bx = BoresightX(), by = BoresightY();
  display->AdjustOriginInViewport(bx, by);
  const float x = RadToHudUnits(az), y = RadToHudUnits(el);
  if (OnHud(az, el, x, y, 0.9f)) {
    if (kind == 1) {
      display->Line(x - 0.05f, y - 0.05f, x + 0.05f, y - 0.05f);
      display->Line(x + 0.05f, y - 0.05f, x + 0.05f, y + 0.05f);
      display->Line(x + 0.05f, y + 0.05f, x - 0.05f, y + 0.05f);
      display->Line(x - 0.05f, y + 0.05f, x - 0.05f, y - 0.05f);
    } else {
      display->Circle(x, y, 0.05f);
    }
  } else {
    DrawOffHudLocator(az, el, droll, gPlayerOptions.AvionicsLevel != 0);
  }
  display->AdjustOriginInViewport(-bx, -by);
}

void HudClass::DrawTargetBoxLegacy() {
  if (targetData != nullptr) DrawTargetMarker(1, targetData->az, targetData->el, targetData->droll);
}

void HudClass::DrawMissileReticle(float r, bool arc, bool aspectTick) {
  const float cy = ReticleCentreY(), cx = BoresightX();
  // Without target data there is no range or aspect to show, so a plain circle is drawn in
  // viewport coordinates and the origin is left alone.
  if (targetData == nullptr) {
    display->Circle(cx, cy, r);
    return;
  }
  display->AdjustOriginInViewport(cx, cy);
  const float range = targetData->range;
  if (range < kReticleScale) {
    // Range runs clockwise from the top, a full turn being 12,000 ft: at 3,000 ft the mark is a
    // quarter turn round, on the right. At or beyond 12,000 ft there is no mark, just the circle.
    const float a = range / kReticleScale * 2.0f * kPi;
    if (arc) {
      DrawRangeArc(0.0f, 0.0f, r, a);
    } else {
      display->Circle(0.0f, 0.0f, r);
    }
    display->Line(r * std::sin(a), r * std::cos(a), 0.9f * r * std::sin(a), 0.9f * r * std::cos(a));
  } else {
    display->Circle(0.0f, 0.0f, r);
  }
  const int level = gPlayerOptions.AvionicsLevel;
  // At levels 2 and 3 the four outer ticks appear only once the range mark is in use; other levels
  // show them at any range.
  if (range < kReticleScale || (level != 2 && level != 3)) {
    display->Line(0.0f, r, 0.0f, r + 0.04f);
    display->Line(0.0f, -r, 0.0f, -r - 0.04f);
    display->Line(r, 0.0f, r + 0.04f, 0.0f);
    display->Line(-r, 0.0f, -r - 0.04f, 0.0f);
  }
  if (aspectTick) {
    const float angleOff = targetData->aspect;
    // The caret is drawn at the top and turned by the aspect angle, to the side that the sign of
    // azFrom selects.
    display->AdjustRotationAboutOrigin(targetData->azFrom < 0.0f ? angleOff : -angleOff);
    if (IsRealisticAvionics()) {
      display->Line(0.0f, r, -0.03f, r + 0.03f);
      display->Line(0.0f, r, 0.03f, r + 0.03f);
      display->Line(-0.03f, r + 0.03f, 0.03f, r + 0.03f);
    } else {
      display->Line(0.0f, r, -0.04f, r + 0.04f);
      display->Line(0.0f, r, 0.04f, r + 0.04f);
    }
    // This path ends through ResetTransform because a rotation is in force as well as the shift;
    // the path without the caret undoes its shift by hand.
    display->ResetTransform();
    return;
  }
  display->AdjustOriginInViewport(-cx, -cy);
}

// half is the distance from the centre to each corner. The ticks reach out as far again, so with
// them the symbol is twice as large.
void HudClass::DrawSeekerDiamond(float x, float y, float half, bool ticks) {
  display->Line(x, y + half, x + half, y);
  display->Line(x + half, y, x, y - half);
  display->Line(x, y - half, x - half, y);
  display->Line(x - half, y, x, y + half);
  if (!ticks) return;
  display->Line(x, y + half, x, y + 2.0f * half);
  display->Line(x, y - half, x, y - 2.0f * half);
  display->Line(x + half, y, x + 2.0f * half, y);
  display->Line(x - half, y, x - 2.0f * half, y);
}

void HudClass::DrawMrmSeeker() {
  if (fcc == nullptr) return;
  const MissileClass* missile = HudMissile();
  // Within maximum range, a missile with isSlave set makes the symbol flash in realistic mode by
  // skipping the off half of the blink.
  if (IsRealisticAvionics() && targetData != nullptr && targetData->range < fcc->missileRMax && missile != nullptr &&
      missile->isSlave != 0 && !frame_.slowBlink) {
    return;
  }
  // Without a shoot cue the seeker symbol rests 6 degrees below the boresight, which is the centre
  // of the missile reticle. With one it follows the target angles.
  const float x = fcc->shootCue ? RadToHudUnits(fcc->missileTargetAz) : 0.0f;
  const float y = fcc->shootCue ? RadToHudUnits(fcc->missileTargetEl) : RadToHudUnits(-0.10471974f);
  if (std::fabs(x) >= 0.9f || std::fabs(BoresightY() + y) >= 0.9f) return;
  const float bx = BoresightX(), by = BoresightY();
  display->AdjustOriginInViewport(bx, by);
  DrawSeekerDiamond(x, y, 0.025f, true);
  display->AdjustOriginInViewport(-bx, -by);
}

void HudClass::DrawSrmSeeker() {
  const MissileClass* missile = HudMissile();
  if (missile == nullptr || fcc == nullptr) return;
  const float x = RadToHudUnits(fcc->missileTargetAz), y = RadToHudUnits(fcc->missileTargetEl);
  if (std::fabs(x) >= 0.9f || std::fabs(BoresightY() + y) >= 0.9f) return;
  float half = 0.03f;
  if (IsRealisticAvionics()) {
    const SimStores* stores = ownship->GetSMS();
    // Realistic mode needs power and the master arm off safe before anything is drawn. The simple
    // modes show the small steady diamond whenever a missile is selected.
    if (!MissileReady(missile) || stores == nullptr || stores->GetMasterArm() == SimStores::kSafe) return;
    // Between minimum and maximum range the diamond flashes, using the faster or slower blink flag
    // that belongs to the mode; outside those limits it is steady.
    if (targetData != nullptr && targetData->range > fcc->missileRMin && targetData->range < fcc->missileRMax) {
      const bool on = frame_.masterMode == FireControlComputer::Dogfight ? frame_.dogfightBlink : frame_.slowBlink;
      if (!on) return;
    }
    // Uncaging doubles the diamond.
    half = missile->isCaged != 0 ? 0.03f : 0.06f;
  }
  const float bx = BoresightX(), by = BoresightY();
  display->AdjustOriginInViewport(bx, by);
  DrawSeekerDiamond(x, y, half, false);
  display->AdjustOriginInViewport(-bx, -by);
}

// The missile's readiness as the stores see it: its power up.
bool HudClass::MissileReady(const MissileClass* missile) const {
  const SimStores* stores = ownship->GetSMS();
  // This type counts as ready whatever the power state, so the test comes before the stores are
  // looked at.
  if (MissileSpecificType(missile) == kSpecialSrm) return true;
  return stores != nullptr && (stores->MissilePowerState() == 2 || stores->MissilePowerState() == 3);
}

HudClass::SteeringDot HudClass::SteeringDotFor(const float own[3], const float intercept[3], float range) const {
  // The offset to the intercept point is first found in world axes, then turned into the
  // aircraft's axes by the rows of the rotation matrix: f is forward, s to the right and w down.
  float d[3] = {intercept[0] - own[0], intercept[1] - own[1], intercept[2] - own[2]};
  // Raises the aim point, since z points down, by an amount that grows with range and own
  // altitude. At 40,000 ft range and 10,000 ft altitude it is 0.1646 * 60000, about 9,900 ft.
  d[2] -= range * 0.0001646f / 40.0f * (-own[2] + 50000.0f);
  const float(*m)[3] = ownship->DmxRows();
  const float f = m[0][0] * d[0] + m[0][1] * d[1] + m[0][2] * d[2];
  const float s = m[1][0] * d[0] + m[1][1] * d[1] + m[1][2] * d[2];
  const float w = m[2][0] * d[0] + m[2][1] * d[1] + m[2][2] * d[2];
  SteeringDot dot;
  // Dividing by 6 lets the dot show errors six times larger than true HUD scale would. Both axes
  // need the same factor or the dot's direction would be wrong.
  dot.u = RadToHudUnits(std::atan2(s, f)) / 6.0f;
  // atan2 keeps the angle defined for an intercept steeply above or below.
  dot.v = RadToHudUnits(std::atan2(-w, std::sqrt(s * s + f * f))) / 6.0f;
  // Without a fire control computer the circle is taken as 0.6.
  const float c = fcc != nullptr ? fcc->GetSteeringCircleSize(range) : 0.6f;
  const float distance = std::hypot(dot.u, dot.v);
  if (distance > c) {
    dot.outside = true;
    // Pulls the dot back along its own direction to just inside the circle, allowing for its
    // radius of 0.03. With a circle of 0.6 and a dot at 1.2 the scale is 0.475, which gives 0.57.
    const float scale = (c - 0.03f) / distance;
    dot.u *= scale;
    dot.v *= scale;
  }
  // The cross marks a dot that had to be pulled in or a target beyond maximum range.
  dot.cross = dot.outside || (fcc != nullptr && range > fcc->missileRMax);
  return dot;
}

void HudClass::DrawSteeringDot() {
  const float cx = BoresightX(), cy = ReticleCentreY();
  display->AdjustOriginInViewport(cx, cy);
  float point[3] = {};
  VuEntity* target = targetEntry != nullptr ? targetEntry->BaseData() : nullptr;
  // A missing target, missing data or no intercept solution all fall to the other branch, where a
  // crossed dot flashes at the centre instead.
  if (target != nullptr && targetData != nullptr && CalcInterceptPoint(target, ownship, point, 2500.0f * 2500.0f) != 0) {
    const float own[3] = {static_cast<float>(ownship->XPos()), static_cast<float>(ownship->YPos()),
                          static_cast<float>(ownship->ZPos())};
    const SteeringDot dot = SteeringDotFor(own, point, targetData->range);
    display->Circle(dot.u, dot.v, 0.03f);
    if (dot.cross) {
      display->Line(dot.u - 0.018f, dot.v - 0.018f, dot.u + 0.018f, dot.v + 0.018f);
      display->Line(dot.u - 0.018f, dot.v + 0.018f, dot.u + 0.018f, dot.v - 0.018f);
    }
  } else if (frame_.slowBlink) {
    display->Circle(0.0f, 0.0f, 0.03f);
    display->Line(-0.018f, -0.018f, 0.018f, 0.018f);
    display->Line(-0.018f, 0.018f, 0.018f, -0.018f);
  }
  display->AdjustOriginInViewport(-cx, -cy);
}

void HudClass::DrawBreakX() {
  // The X is skipped while slowBlink is set, so it flashes opposite to the symbols that are drawn
  // in that half.
  if (targetEntry == nullptr || targetEntry->BaseData() == nullptr || frame_.slowBlink) return;
  const VuEntity* target = targetEntry->BaseData();
  // The step vectors cover five major frames of motion at the present velocities.
  const float dt = gMajorFrameSec * 5.0f;
  float p1[3] = {static_cast<float>(ownship->XPos()), static_cast<float>(ownship->YPos()), static_cast<float>(ownship->ZPos())};
  float s1[3] = {ownship->XDelta() * dt, ownship->YDelta() * dt, ownship->ZDelta() * dt};
  float p2[3] = {static_cast<float>(target->XPos()), static_cast<float>(target->YPos()), static_cast<float>(target->ZPos())};
  float s2[3] = {target->XDelta() * dt, target->YDelta() * dt, target->ZDelta() * dt};
  // The paths ahead: start each point at its position five frames on, so the steps walk back to now.
  for (int i = 0; i < 3; ++i) {
    p1[i] += s1[i];
    p2[i] += s2[i];
  }
  // The warning needs the two paths to pass within 500 ft of each other.
  if (CalcClosestApproach(p1, s1, p2, s2) >= 500.0f) return;
  const float cx = BoresightX(), cy = ReticleCentreY();
  display->AdjustOriginInViewport(cx, cy);
  display->Line(0.4f, 0.4f, -0.4f, -0.4f);
  display->Line(0.4f, -0.4f, -0.4f, 0.4f);
  display->AdjustOriginInViewport(-cx, -cy);
}

void HudClass::DrawAgmSteeringLine() {
  if (fcc == nullptr) return;
  // The line is offset from fpmX, not from the boresight as in SteeringLineX: a target 10 degrees
  // right puts it 0.5 right of fpmX. Beyond the edge it is held there.
  const float x = std::clamp(fcc->targetAz / 0.3490658f + fpmX, -1.0f, 1.0f);
  display->Line(x, 1.0f, x, -1.0f);
}
