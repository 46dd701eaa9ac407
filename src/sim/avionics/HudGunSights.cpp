// HudClass: the gun sights of the fire control computer's gun sub modes — the EEGS funnel with its
// no-target cue, director and target reticle, the LCOS pipper, the snapshot sight — the gun's range
// and closure texts, and the EEGS firing stages that take the funnel away while the trigger is held.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"

namespace {

using hudmath::kPi;
// Twice kOneNm; beyond this range the target keeps its reticle but gets no director.
constexpr float kDirectorRange = 12152.421875f;
// The range at which the reticle's arc closes into a full circle; nearer targets get a
// proportional part of it.
constexpr float kReticleScale = 12000.0f;
constexpr float kBulletRangeCap = 9000.0f, kNoTargetBulletRange = 1500.0f;
constexpr float kOneNm = 6076.2109375f;
constexpr float kKnotsPerFps = 0.592474f;
constexpr uint32_t kArmDelayMs = 150, kDisarmDelayMs = 1000;

// The director's index into the funnel points and the fraction between d and d + 1 for a time of
// flight (ms, fraction dropped).
struct FunnelStep {
  int d;
  float g;
};
// Point d stands for a bullet (d + 1) * 200 ms old, so 1100 ms gives d = 4 and g = 0.5. The clamp
// keeps d + 1 within the 24 points, but g is not clamped: 100 ms gives d = 0 and g = -0.5, a point
// extrapolated in front of the first. The muzzle velocity must not be zero, which MuzzleVelocity
// ensures by falling back to its default.
FunnelStep StepFor(float range, float muzzle) {
  const int t = static_cast<int>(range / muzzle * 1000.0f);
  const int d = std::clamp(t / 200 - 1, 0, 22);
  return {d, static_cast<float>(t - 200 * (d + 1)) / 200.0f};
}

float Lerp(float a, float b, float g) { return a + (b - a) * g; }

}  // namespace

// The range arc from twelve o'clock clockwise over the angle L (a full circle from 2 pi).
void HudClass::DrawRangeArc(float x, float y, float r, float sweep) {
  // Arc's angles start at three o'clock and grow clockwise, so twelve o'clock is 3/2 pi. A sweep
  // past a quarter circle is split at three o'clock to keep each call within 0 to 2 pi: half a
  // circle becomes 0 to pi/2 plus 3/2 pi to 2 pi.
  constexpr float kTwelve = 3.0f * kPi / 2.0f;
  if (sweep > kPi / 2.0f) {
    display->Arc(x, y, r, 0.0f, sweep - kPi / 2.0f);
    display->Arc(x, y, r, kTwelve, 2.0f * kPi);
  } else {
    display->Arc(x, y, r, kTwelve, kTwelve + sweep);
  }
}

// DrawFunnel must come first, because the director takes its direction and position from the edges
// smoothed there.
void HudClass::DrawEEGS() {
  DrawFunnel();
  if (targetData == nullptr) {
    DrawEEGSNoTarget();
    return;
  }
  if (targetData->range < kDirectorRange) DrawEEGSDirector();
  DrawGunTargetReticle();
}

// Draws short strokes on both sides of the lowest point of a circle of radius 0.75, breathing in
// and out over 4096 ms.
void HudClass::DrawEEGSNoTarget() {
  const float c = static_cast<float>(gSimElapsedMs.load() % 4096u);
  // The angle p runs from 3 degrees up to 6 at mid cycle and back. The strokes at p, 2p, 4p and 8p
  // therefore stand at 3, 6, 12 and 24 degrees at the start and at twice that in the middle.
  const float p = (2.0f - std::fabs(1.0f - c / 2047.0f)) * 0.05235987f;
  for (const float a : {p, 2.0f * p, 4.0f * p, 8.0f * p}) {
    const float s = std::sin(a), co = std::cos(a);
    display->Line(0.75f * s, -0.75f * co, 0.65f * s, -0.65f * co);
    display->Line(-0.75f * s, -0.75f * co, -0.65f * s, -0.65f * co);
  }
  display->Line(0.0f, -0.75f, 0.0f, -0.65f);
}

// Needs a target, which DrawEEGS has checked. Everything is laid out along the unit vector (ux,
// uy) across the funnel, so the symbols lean with it.
void HudClass::DrawEEGSDirector() {
  const float bx = BoresightX(), by = BoresightY();
  display->AdjustOriginInViewport(bx, by);
  const float muzzle = MuzzleVelocity();
  const FunnelStep step = StepFor(targetData->range, muzzle);
  // Point 1 is the bullet fired 0.4 s ago, near the funnel's wide end; the wing lines and the
  // small cross are fixed to it.
  const float l1x = funnel[kFunnelLeftX][1], l1y = funnel[kFunnelLeftY][1];
  const float r1x = funnel[kFunnelRightX][1], r1y = funnel[kFunnelRightY][1];
  const float length = std::hypot(r1x - l1x, r1y - l1y);
  // Edges still where a new ownship zeroed them give no direction: the symbols lie level.
  const float ux = length >= 1e-6f ? (r1x - l1x) / length : 1.0f;
  const float uy = length >= 1e-6f ? (r1y - l1y) / length : 0.0f;
  display->Line(r1x, r1y, r1x + 0.15f * ux, r1y + 0.15f * uy);
  display->Line(l1x, l1y, l1x - 0.15f * ux, l1y - 0.15f * uy);
  const float mx = (l1x + r1x) / 2.0f, my = (l1y + r1y) / 2.0f;
  display->Line(mx, my - 0.025f, mx, my + 0.025f);
  display->Line(mx - 0.025f, my, mx + 0.025f, my);
  const int d = step.d;
  // The mean of the two smoothed edges at the target's time of flight, so the circle lies midway
  // between them at the target's range.
  const float cx = (Lerp(funnel[kFunnelLeftX][d], funnel[kFunnelLeftX][d + 1], step.g) +
                    Lerp(funnel[kFunnelRightX][d], funnel[kFunnelRightX][d + 1], step.g)) / 2.0f;
  const float cy = (Lerp(funnel[kFunnelLeftY][d], funnel[kFunnelLeftY][d + 1], step.g) +
                    Lerp(funnel[kFunnelRightY][d], funnel[kFunnelRightY][d + 1], step.g)) / 2.0f;
  display->Circle(cx, cy, 0.012f);
  if (IsRealisticAvionics() && eegsStage2 != 0) {
    // The firing-stage marks on the funnel's centre line at the bullets' range.
    const FunnelStep fire = StepFor(std::min(targetData->range, kBulletRangeCap), muzzle);
    // Uses the raw centre line, unlike the circle above, and caps the range at 9000.
    const float fx = Lerp(funnel[kFunnelAz][fire.d], funnel[kFunnelAz][fire.d + 1], fire.g);
    const float fy = Lerp(funnel[kFunnelEl][fire.d], funnel[kFunnelEl][fire.d + 1], fire.g);
    display->Circle(fx, fy, 0.02f);
    display->Circle(fx, fy, 0.0015f);
  }
  // Maps the aspect angle to a scale: 0 gives +1, 90 degrees gives 0 and 180 degrees gives -1. The
  // bar is then moved by that much at right angles to the funnel's width, starting from the
  // circle.
  const float m = (targetData->ataFrom - kPi / 2.0f) / (-kPi / 2.0f);
  const float px = cx + m * -uy, py = cy + m * ux;
  display->Line(px - 0.025f * ux, py - 0.025f * uy, px + 0.025f * ux, py + 0.025f * uy);
  display->AdjustOriginInViewport(-bx, -by);
}

void HudClass::DrawGunTargetReticle() {
  const float bx = BoresightX(), by = BoresightY();
  display->AdjustOriginInViewport(bx, by);
  const float x = RadToHudUnits(targetData->az), y = RadToHudUnits(targetData->el);
  const float range = targetData->range;
  // A range of 3000 gives a quarter circle; from 12000 outwards the circle is full and the tick at
  // its end is left out.
  const float sweep = std::min(range, kReticleScale) / kReticleScale * 2.0f * kPi;
  auto tick = [&](float px, float py) {
    if (range >= kReticleScale) return;
    display->Line(px + 0.15f * std::sin(sweep), py + 0.15f * std::cos(sweep), px + 0.115f * std::sin(sweep),
                  py + 0.115f * std::cos(sweep));
  };
  if (std::fabs(x) <= 0.9f && std::fabs(by + y) <= 0.825f) {
    DrawRangeArc(x, y, 0.15f, sweep);
    display->Circle(x + 0.175f, y, 0.01f);
    tick(x, y);
  } else {
    // The target is off the display, so its roll angle alone gives the direction: 0 points up,
    // positive to the right. A line of 45 mils from the boresight shows it.
    const float rho = targetData->droll;
    const float dx = std::sin(rho), dy = std::cos(rho);
    const float locator = MRToHudUnits(45.0f);
    display->Line(0.0f, 0.0f, locator * dx, locator * dy);
    float distance = 0.04f;
    // Steps outwards by 0.02 until the point leaves the 0.825 box, then goes back one step. With
    // the boresight at height 0 and the target straight up it stops at 0.84 and returns to 0.82.
    // The limit of 4.0 ends the loop in any case.
    while (std::fabs(distance * dx) < 0.825f && std::fabs(by + distance * dy) < 0.825f && distance < 4.0f) {
      distance += 0.02f;
    }
    // Never nearer than the start of 0.04, even when the walk ended at once.
    distance = std::max(distance - 0.02f, 0.04f);
    const float px = distance * dx, py = distance * dy;
    if (!IsRealisticAvionics()) {
      display->Circle(px, py, 0.15f);
      display->Line(px + 0.05f, py + 0.05f, px - 0.05f, py - 0.05f);
      display->Line(px + 0.05f, py - 0.05f, px - 0.05f, py + 0.05f);
    } else {
      DrawRangeArc(px, py, 0.15f, sweep);
      display->Circle(px + 0.175f, py, 0.01f);
      display->Line(px + 0.02f, py + 0.02f, px - 0.02f, py - 0.02f);
      display->Line(px + 0.02f, py - 0.02f, px - 0.02f, py + 0.02f);
      tick(px, py);
    }
  }
  display->AdjustOriginInViewport(-bx, -by);
}

// The pipper is funnel point 5, the bullet fired 1.2 s ago. The origin is moved onto it, so the
// boresight lies at (-px, -py) in the coordinates used here.
void HudClass::DrawLCOS() {
  const float px = funnel[kFunnelAz][5], py = funnel[kFunnelEl][5];
  const float ox = BoresightX() + px, oy = BoresightY() + py;
  display->AdjustOriginInViewport(ox, oy);
  const float a = std::atan2(-py, -px);
  // Joins the ring to the boresight, while the next line continues the same direction out of the
  // ring's far side.
  display->Line(0.2f * std::cos(a), 0.2f * std::sin(a), -px, -py);
  display->Line(-0.2f * std::cos(a), -0.2f * std::sin(a), -0.4f * std::cos(a), -0.4f * std::sin(a));
  if (targetData != nullptr) {
    const float range = targetData->range;
    if (range < kReticleScale) {
      const float sweep = range / kReticleScale * 2.0f * kPi;
      DrawRangeArc(0.0f, 0.0f, 0.2f, sweep);
      // Line works with angles counted anticlockwise from three o'clock, so the arc's clockwise
      // sweep from twelve is converted to put the tick at the arc's end.
      const float beta = kPi / 2.0f - sweep;
      display->Line(0.2f * std::cos(beta), 0.2f * std::sin(beta), 0.175f * std::cos(beta), 0.175f * std::sin(beta));
    } else {
      display->Circle(0.0f, 0.0f, 0.2f);
    }
    // Closing counts as positive, one unit for each 100 of closure, limited to 5 units.
    const float v = std::clamp(-targetData->rangeDot * 0.01f, -5.0f, 5.0f);
    // Each unit turns the caret 30 degrees clockwise from twelve: a closure of 300 puts it at
    // three o'clock. The limit stops it at 150 degrees either way, so opening and closing cannot
    // meet at six o'clock.
    const float g = kPi / 2.0f - v * 0.5235987f;
    constexpr float kSpread = 0.08726645f;
    display->Line(0.2f * std::cos(g), 0.2f * std::sin(g), 0.175f * std::cos(g + kSpread), 0.175f * std::sin(g + kSpread));
    display->Line(0.2f * std::cos(g), 0.2f * std::sin(g), 0.175f * std::cos(g - kSpread), 0.175f * std::sin(g - kSpread));
  } else {
    display->Circle(0.0f, 0.0f, 0.2f);
  }
  const float pipper = MRToHudUnits(10.0f);
  display->Circle(0.0f, 0.0f, pipper);
  // Movement of no more than the pipper's own radius is ignored. Otherwise a line runs from the
  // pipper along its movement, twice as long as the shift since the last drawing.
  if (std::fabs(lcosLastX - px) > pipper || std::fabs(lcosLastY - py) > pipper) {
    display->Line(2.0f * (px - lcosLastX), 2.0f * (py - lcosLastY), 0.0f, 0.0f);
  }
  lcosLastX = px;
  lcosLastY = py;
  display->AdjustOriginInViewport(-ox, -oy);
}

void HudClass::DrawSnapshot() {
  const float bx = BoresightX(), by = BoresightY();
  display->AdjustOriginInViewport(bx, by);
  const float s = MRToHudUnits(5.0f);
  float lastX = 0.0f, lastY = 0.0f;
  // These points are the bullets fired 0.6, 1.2 and 1.6 s ago; the line starts at the boresight
  // and a short bar marks each one.
  for (const int k : {2, 5, 7}) {
    const float x = funnel[kFunnelAz][k], y = funnel[kFunnelEl][k];
    display->Line(lastX, lastY, x, y);
    display->Line(x - s, y, x + s, y);
    lastX = x;
    lastY = y;
  }
  // Without a target the pipper is placed for 1500, the same range that the gun text then shows.
  const float range = targetData != nullptr ? std::min(targetData->range, kBulletRangeCap) : kNoTargetBulletRange;
  const FunnelStep step = StepFor(range, MuzzleVelocity());
  const float qx = Lerp(funnel[kFunnelAz][step.d], funnel[kFunnelAz][step.d + 1], step.g);
  const float qy = Lerp(funnel[kFunnelEl][step.d], funnel[kFunnelEl][step.d + 1], step.g);
  display->Circle(qx, qy, s);
  // The ring is as wide as a target of the set wingspan would look at that range: a span of 40
  // gives a radius of about 13 mils.
  if (targetData == nullptr) display->Circle(qx, qy, RadToHudUnits(std::atan2(wingspan * 0.5f, kNoTargetBulletRange)));
  display->AdjustOriginInViewport(-bx, -by);
}

// Above one nautical mile the text is in miles with one decimal, so 12152 reads 2.0; otherwise it
// is in hundreds of feet, so 2500 reads 025. The clamps also bound the text's length.
void HudClass::FormatGunRange(char* out, int size, float range) {
  if (range > kOneNm) {
    std::snprintf(out, static_cast<size_t>(size), "F %4.1f", std::clamp(range * 0.0001646f, 0.0f, 100.0f));
  } else {
    std::snprintf(out, static_cast<size_t>(size), "F %03.0f", std::clamp(range * 0.01f, 0.0f, 10000.0f));
  }
}

void HudClass::DrawGunTexts() {
  const bool realistic = IsRealisticAvionics();
  char range[16];
  if (targetData != nullptr) {
    char closure[16];
    // Negated so that closing reads positive: a rangeDot of -500 shows as 296.
    std::snprintf(closure, sizeof closure, "%.0f", std::clamp(-targetData->rangeDot * kKnotsPerFps, -10000.0f, 10000.0f));
    if (realistic) {
      display->TextTopLeft(0.4f, -0.46f, closure);
    } else {
      DrawWindowString(13, closure);
    }
    FormatGunRange(range, sizeof range, targetData->range);
  } else {
    // Both texts stand for a range of 1500, in feet for realistic avionics and in hundreds for the
    // simple one. No closure is drawn.
    std::snprintf(range, sizeof range, "%s", realistic ? "M1500" : "M  015");
  }
  if (realistic) {
    display->TextTopLeft(0.4f, -0.39f, range);
  } else {
    DrawWindowString(10, range);
  }
}

// A held trigger arms at once, reaches stage 2 after 150 ms and so takes the funnel's lines away;
// releasing it starts a 1000 ms wait before they return. Letting go before 150 ms never reaches
// stage 2.
void HudClass::StepEegsStages() {
  const uint32_t now = gSimElapsedMs.load();
  const SimStores* stores = ownship->GetSMS();
  const bool firing = ownship->IsSetFlag(SimFlag::firing) && stores != nullptr && stores->GetMasterArm() != SimStores::kSafe;
  // The signed difference keeps the comparison right when the 32-bit clock wraps, as long as the
  // two times are less than about 24 days apart.
  const auto reached = [now](int32_t stamp) { return static_cast<int32_t>(now - static_cast<uint32_t>(stamp)) >= 0; };
  if (firing && eegsStage2 == 0 && eegsArming == 0) {
    eegsArmTime = static_cast<int32_t>(now + kArmDelayMs);
    eegsArming = 1;
  }
  // On the ground the arming is remembered but stage 2 waits until the aircraft is airborne.
  if (firing && !ownship->OnGround() && eegsStage2 == 0 && reached(eegsArmTime)) {
    eegsStage2 = 1;
    eegsDisarming = 0;
  }
  // Clearing the arming flag along with setting the other makes the deadline get set once for a
  // release and not pushed back every frame.
  if (!firing && eegsArming != 0 && eegsDisarming == 0) {
    eegsDisarming = 1;
    eegsArming = 0;
    eegsDisarmTime = static_cast<int32_t>(now + kDisarmDelayMs);
  }
  if (!firing && eegsStage2 != 0 && reached(eegsDisarmTime)) {
    eegsStage2 = 0;
    eegsDisarming = 0;
  }
}

// Computes the bullets, writes the texts, draws the sight for the sub mode and then advances the
// firing stages.
void HudClass::DrawGuns() {
  const SimStores* stores = ownship != nullptr ? ownship->GetSMS() : nullptr;
  if (stores == nullptr || !stores->HasGun()) return;
  CalcFunnel();
  if (gPlayerOptions.AvionicsLevel != 0) DrawGunTexts();
  const bool realistic = IsRealisticAvionics();
  const ICPClass* icp = realistic ? avionicshook::UpFrontControls() : nullptr;
  // Must be set before the sights, since the funnel's width and the snapshot ring are computed
  // from it.
  wingspan = icp != nullptr ? icp->wingspan : kDefaultWingspan;
  // The -1 stands for a missing fire control computer and falls to the default, which draws no
  // sight.
  switch (fcc != nullptr ? fcc->GetSubMode() : -1) {
    case FireControlComputer::EEGS: DrawEEGS(); break;
    case FireControlComputer::LCOS: DrawLCOS(); break;
    case FireControlComputer::Snapshot: DrawSnapshot(); break;
    default: break;
  }
  // Stepped after drawing, so a change of stage shows from the next frame.
  if (realistic) StepEegsStages();
}
