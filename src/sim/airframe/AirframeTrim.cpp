// AirframeClass: the trimmed air start. Two unknowns, alpha and the throttle, and two residuals
// in wind axes for level flight: Fx along the flight path (thrust against drag) and Fz across it
// (lift and thrust against weight). Secant steps move alpha by Fz and the throttle by Fx; alpha
// stays between the lowest alpha of the type's aero table and 13 degrees, so a fast start may fly
// a small negative alpha. A start is trimmed only when both residuals vanish. Where level flight
// cannot be balanced at the Mach number asked (too slow for the wing's lift at 13 degrees, too
// fast for full thrust), the start moves to the nearest Mach number at which it can, and the log
// says so.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "sim/airframe/AirframeInternal.h"

using airframe::kDegreesToRadians;

namespace {

constexpr float kTrimAlphaMax = 13.0f;
constexpr float kTrimTolerance = 1e-4f;
constexpr int kTrimIterations = 50;
constexpr float kFullThrottle = 1.5f;
// The search for the nearest Mach number that trims: steps of 2.5 % of the asked Mach number
// either way, then halving between the last step that failed and the first that trimmed.
constexpr float kMachSearchStep = 0.025f;
constexpr int kMachSearchSteps = 60;
constexpr int kMachRefinements = 12;
constexpr float kLowestTrimMach = 0.05f;
constexpr int kBracketRounds = 60;

}  // namespace

float AirframeClass::SecantStep(float x1, float x2, float f1, float f2) {
  if (std::fabs(f2 - f1) > 1e-6f) return x2 - (x2 - x1) * f2 / (f2 - f1);
  return (x1 + x2) / 2.0f;
}

// One trial point of the trim: the forces at the current alpha and throttle. The engine is asked
// without advancing time, so that the search burns no fuel and moves no system between points.
void AirframeClass::TrimPoint(float* fx, float* fz) {
  CalcBodyOrientation();
  Aerodynamics();
  EngineModel(0.0f);
  *fx = xwaero + xwprop;
  *fz = zwaero + zwprop + kGravity;
}

float AirframeClass::TrimAlphaMin() const {
  if (aeroData == nullptr || aeroData->alpha.empty()) return 0.0f;
  return std::min(aeroData->alpha.front(), 0.0f);
}

bool AirframeClass::TrimSearch() { return SecantTrim() || BracketedTrim(); }

bool AirframeClass::SecantTrim() {
  const float alphaMin = TrimAlphaMin();
  alpha = 0.0f, theta = 0.0f, throtl = 0.0f;
  float alpha1 = 0.0f, throttle1 = 0.0f, fx1, fz1;
  TrimPoint(&fx1, &fz1);
  alpha = 5.0f, theta = 0.08726645f, throtl = kFullThrottle;
  float alpha2 = alpha, throttle2 = throtl, fx2, fz2;
  TrimPoint(&fx2, &fz2);
  for (int i = 0; i < kTrimIterations; ++i) {
    if (std::fabs(fx2) < kTrimTolerance && std::fabs(fz2) < kTrimTolerance) return true;
    float nextAlpha = SecantStep(alpha1, alpha2, fz1, fz2);
    float nextThrottle = SecantStep(throttle1, throttle2, fx1, fx2);
    if (nextAlpha > kTrimAlphaMax) {
      nextAlpha = kTrimAlphaMax;
    } else if (nextAlpha < alphaMin) {
      nextAlpha = alphaMin;
    } else if (zaero > 0.0f) {
      nextAlpha += 1.0f;
    }
    if (nextThrottle <= kFullThrottle) {
      throttle1 = throttle2;
      fx1 = fx2;
    } else {
      nextThrottle = kFullThrottle;
    }
    alpha1 = alpha2;
    fz1 = fz2;
    alpha = nextAlpha, throtl = nextThrottle, theta = nextAlpha * kDegreesToRadians;
    TrimPoint(&fx2, &fz2);
    alpha2 = alpha, throttle2 = throtl;
  }
  return std::fabs(fx2) <= kTrimTolerance && std::fabs(fz2) <= kTrimTolerance;
}

namespace {

// A root of f between lo and hi where f changes sign (regula falsi with the Illinois step): true
// with *x at a point where |f| is within the tolerance.
template <class F>
bool SolveBracketed(F f, float lo, float hi, float tolerance, float* x) {
  float flo = f(lo), fhi = f(hi);
  if (std::isnan(flo) || std::isnan(fhi) || (flo > 0.0f) == (fhi > 0.0f)) return false;
  int side = 0;
  for (int round = 0; round < kBracketRounds; ++round) {
    *x = (lo * fhi - hi * flo) / (fhi - flo);
    if (!(*x > std::min(lo, hi) && *x < std::max(lo, hi))) *x = (lo + hi) / 2.0f;
    const float fx = f(*x);
    if (std::isnan(fx)) return false;
    if (std::fabs(fx) < tolerance) return true;
    if ((fx > 0.0f) == (fhi > 0.0f)) {
      hi = *x, fhi = fx;
      if (side == 1) flo /= 2.0f;
      side = 1;
    } else {
      lo = *x, flo = fx;
      if (side == -1) fhi /= 2.0f;
      side = -1;
    }
  }
  return false;
}

}  // namespace

// The search the secant steps cannot finish (their alpha and throttle steps pull on each other
// where alpha moves far): for each trial throttle alpha balances the weight, and the throttle is
// found that balances the drag.
bool AirframeClass::BracketedTrim() {
  float fx = 0.0f, fz = 0.0f;
  const float alphaMin = TrimAlphaMin();
  const auto across = [&](float a) {
    alpha = a, theta = a * kDegreesToRadians;
    TrimPoint(&fx, &fz);
    return fz;
  };
  const auto along = [&](float t) {
    throtl = t;
    float a = alpha;
    if (!SolveBracketed(across, alphaMin, kTrimAlphaMax, kTrimTolerance, &a)) return std::nanf("");
    return fx;
  };
  float throttle = throtl;
  if (!SolveBracketed(along, 0.0f, kFullThrottle, kTrimTolerance, &throttle)) return false;
  return std::fabs(fx) < kTrimTolerance && std::fabs(fz) < kTrimTolerance;
}

bool AirframeClass::TrimAtMach(float m) {
  mach = m;
  Atmosphere();
  return TrimSearch();
}

float AirframeClass::NearestTrimmedMach(float asked) {
  for (int k = 1; k <= kMachSearchSteps; ++k) {
    for (const float side : {1.0f, -1.0f}) {
      const float m = asked * (1.0f + side * kMachSearchStep * static_cast<float>(k));
      if (m < kLowestTrimMach || !TrimAtMach(m)) continue;
      // Halve towards the asked Mach number while the nearer half still trims.
      float failed = asked * (1.0f + side * kMachSearchStep * static_cast<float>(k - 1)), trimmed = m;
      for (int round = 0; round < kMachRefinements; ++round) {
        const float middle = (failed + trimmed) / 2.0f;
        (TrimAtMach(middle) ? trimmed : failed) = middle;
      }
      return trimmed;
    }
  }
  return -1.0f;
}

void AirframeClass::Trim() {
  flags |= InitialSpeedPending;
  const float asked = mach;
  if (!TrimSearch()) {
    const float altitude = static_cast<float>(-z);
    const float found = NearestTrimmedMach(asked);
    if (found > 0.0f) {
      TrimAtMach(found);
      LogPrint(LogCat::airframe, LogLevel::warn,
               "Trim: level flight at Mach %.2f and %.0f ft cannot be balanced; the air start flies at Mach %.2f",
               asked, altitude, found);
    } else {
      TrimAtMach(asked);
      LogPrint(LogCat::airframe, LogLevel::warn,
               "Trim: level flight at Mach %.2f and %.0f ft cannot be balanced at any speed; the air start flies "
               "unbalanced at alpha %.1f and throttle %.2f",
               asked, altitude, alpha, throtl);
    }
  }
  CalcBodyOrientation();
  Aerodynamics();
  EngineModel(0.0f);
  Accelerometers();
  // The filters start at the trimmed state: the pitch loop holds the trimmed alpha from the first
  // step instead of pulling the nose towards the zero alpha of the fresh start.
  ResetFilterRecords(false);
  flags &= ~InitialSpeedPending;
}
