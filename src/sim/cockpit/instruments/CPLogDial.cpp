/*
 * Computes a needle's corner points from a value and draws them as two triangles. Exec runs the
 * callback and then Update, which stores the points in whole pixels; DisplayDraw only reads them,
 * so a new value needs an Update before it shows.
 */
#include "sim/cockpit/instruments/CPLogDial.h"

#include <algorithm>
#include <cmath>

#include "graphics/device/TimeOfDayLight.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CockpitHost.h"

namespace {

constexpr float kTurn = 6.2831855f, kHalfTurn = 3.1415927f, kOpposite = 3.1415923f;

int Nearest(float v) { return NearestInt(v); }

}  // namespace

CPLogDial::CPLogDial(const CPObjectInit& init, const Setup& r)
    : CPObject(init),
      minValue(r.minValue),
      maxValue(r.maxValue),
      startAngle(r.startAngle),
      logFactor(r.logFactor),
      length(ScalePixel(r.length, init.scale)),
      tailFactor(r.tailFactor),
      sideAngle(r.sideAngle),
      colour1(r.colour1),
      colour2(r.colour2),
      nvgColour1(NVGColor(colour1)),
      nvgColour2(NVGColor(colour2)) {
  cx = ClampInt(destRect.left + (int64_t{destRect.right} - destRect.left) / 2);
  cy = ClampInt(destRect.top + (int64_t{destRect.bottom} - destRect.top) / 2);
  // With all points on the centre, the needle has no area until the first Update.
  tip = side1 = side2 = CPPoint{cx, cy};
}

void CPLogDial::Update() {
  value = std::max(std::min(value, maxValue), minValue);
  const float positive = std::max(value, kSmallestValue);
  // With startAngle 1.5 and logFactor 0.5, value 1 gives 1.5 and value 100 gives 1.5 - 4.605 x
  // 0.5, about -0.80.
  angle = startAngle - std::log(positive) * logFactor;
  // One turn at most is added or taken off: -4 becomes about 2.28.
  if (angle < -kHalfTurn) {
    angle += kTurn;
  } else if (angle > kHalfTurn) {
    angle -= kTurn;
  }
  const float l = static_cast<float>(length), l2 = l * tailFactor;
  // Screen y grows downward, so the sine is subtracted: angle 0 points right and a positive angle
  // turns the needle up.
  tip = {ClampInt(int64_t{cx} + Nearest(l * std::cos(angle))), ClampInt(int64_t{cy} - Nearest(l * std::sin(angle)))};
  // The side points lie behind the centre, sideAngle to either side of the needle's line; length
  // 40 with tailFactor 0.25 puts them 10 pixels out.
  const float a1 = angle - kOpposite + sideAngle, a2 = angle - kOpposite - sideAngle;
  side1 = {ClampInt(int64_t{cx} + Nearest(l2 * std::cos(a1))), ClampInt(int64_t{cy} - Nearest(l2 * std::sin(a1)))};
  side2 = {ClampInt(int64_t{cx} + Nearest(l2 * std::cos(a2))), ClampInt(int64_t{cy} - Nearest(l2 * std::sin(a2)))};
}

void CPLogDial::Exec(SimVehicleClass*) {
  if (execFunction != nullptr) execFunction(this);
  Update();
  dirty = 1;
}

void CPLogDial::DisplayDraw() {
  dirty = 1;
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (renderer == nullptr) return;
  // Night vision is read at each draw, so the colours switch without an Exec.
  const bool nvg = CurrentTimeOfDayLight().nightVision;
  const auto f = [](int v) { return static_cast<float>(v); };
  renderer->SetColor(nvg ? nvgColour1 : colour1);
  renderer->PixelTriangle(f(cx), f(cy), f(tip.x), f(tip.y), f(side1.x), f(side1.y), 0, 0, 0);
  renderer->SetColor(nvg ? nvgColour2 : colour2);
  renderer->PixelTriangle(f(cx), f(cy), f(tip.x), f(tip.y), f(side2.x), f(side2.y), 0, 0, 0);
  dirty = 0;
}
