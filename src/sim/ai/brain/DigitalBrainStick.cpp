// The pilot's hands on the stick and pedals: the load-factor command, the roll and rudder
// commands, the bank limit and its fade, and the flight-path-angle hold.
#include <algorithm>
#include <cmath>

#include "app/log/MonoPrint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"

namespace {

constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kDegreesPerRadian = 57.29578f;
// Three quarters of a degree in radians: the roll stick's share of a bank change.
constexpr float kRollStickPerDegree = 0.013089968f;
constexpr uint32_t kControlModeBits = 0x40 | 0x80 | 0x100 | 0x400;
constexpr float kSoftStartSpan = 30.0f;
// The smallest cosine of the bank the gamma hold divides by (about 84 degrees).
constexpr float kMinBankCosine = 0.1f;

// The load factor of a stick command in the mode; false for a mode the law does not know.
bool LoadFactorFor(float n, float limit, int mode, float* g) {
  switch (mode) {
    case DigitalBrain::kGSoftStart:
      if (n > kSoftStartSpan) {
        *g = limit;
      } else if (n > 0.0f) {
        *g = n * limit / kSoftStartSpan + 1.0f;
      } else if (n > -kSoftStartSpan) {
        *g = n * limit * 0.5f / kSoftStartSpan;
      } else {
        *g = -0.5f * limit;
      }
      return true;
    case DigitalBrain::kGClamped:
      *g = std::clamp(n, -limit, limit);
      return true;
    case DigitalBrain::kAngleOfAttack:
      *g = 0.75f * n;
      return true;
    default:
      return false;
  }
}

}  // namespace

float DigitalBrain::stickCmd(float n, float limit, int mode) {
  if (airframe != nullptr) airframe->flags &= ~kControlModeBits;
  float g = 1.0f;
  if (!LoadFactorFor(n, limit, mode, &g)) {
    // A caller's fault: the aircraft is held at 1 g rather than pushed over.
    MonoPrint("digi.w: : BAD COMMAND MODE IN stickCmd!!!!!!!!!\n");
    g = 1.0f;
  } else if (airframe != nullptr) {
    airframe->flags |= mode == kAngleOfAttack ? AirframeClass::ForcedAOAMode : AirframeClass::ForcedGMode;
  }
  const float cp = std::cos(self->Pitch());
  // The brain's own limit (never below 2.5 g): an airframe limit at or below 1 g would leave
  // nothing to divide by.
  const float s = g <= 1.0f ? -std::sqrt((1.0f - g) / (cp + 4.0f)) : std::sqrt((g - 1.0f) / (maxGs - cp));
  const float k = std::max(std::min(self->GetKias() - 150.0f, 150.0f) / 300.0f + 0.5f, 0.0f);
  pStick = 0.8f * s * k + 0.2f * pStick;
  return g;
}

// Beyond the airframe's bank limit a change is cut so that the bank comes back within it.
float DigitalBrain::RollCmd(float degrees) {
  if (airframe != nullptr && airframe->maxRoll >= 0.0f) {
    const float bank = self->Roll();
    const float limit = airframe->maxRoll;
    if (bank > limit) degrees = std::min(degrees, (limit - bank) * kDegreesPerRadian);
    if (bank < -limit) degrees = std::max(degrees, (-limit - bank) * kDegreesPerRadian);
  }
  const float authority = airframe != nullptr ? airframe->maxRollRate * airframe->rollTau : 0.0f;
  rStick = 0.2f * rStick + 0.8f * (degrees * kRollStickPerDegree / std::max(authority, 0.1f));
  return degrees;
}

float DigitalBrain::YawCmd(float value) {
  yPedal = 0.2f * yPedal - 0.5729578f * value;
  return value;
}

void DigitalBrain::SetMaxRoll(float degrees) {
  if (airframe != nullptr) airframe->maxRoll = degrees * kRadiansPerDegree;
}

void DigitalBrain::SetRollFade(float degrees) {
  if (airframe == nullptr) return;
  airframe->bankFadeLength = degrees * kRadiansPerDegree;
  airframe->bankFadeDone = 0.0f;
}

void DigitalBrain::ResetMaxRoll() {
  if (airframe != nullptr) airframe->ResetMaxRoll();
}

void DigitalBrain::PullToGamma(float degrees) {
  const float wanted = std::clamp(degrees, -30.0f, 30.0f);
  const float gamma = airframe != nullptr ? airframe->gmma : self->Pitch();
  float e = self->GetKias() * 0.25f / 350.0f * (wanted - gamma * kDegreesPerRadian);
  // The bank's cosine, its size kept at 0.1 or more (sign kept) so that a knife edge does not
  // divide by nothing.
  const float cr = std::cos(self->Roll());
  const float bankCosine = std::copysign(std::max(std::fabs(cr), kMinBankCosine), cr);
  if (std::fabs(gamma) < 45.0f * kRadiansPerDegree) e /= bankCosine;
  gammaIntegrator = std::clamp(gammaIntegrator + 0.0025f * e * std::fabs(e), -1.0f, 1.0f);
  const float n = std::clamp(1.0f / bankCosine + gammaIntegrator + e * std::fabs(e), -2.0f, 6.5f);
  stickCmd(n, maxGs, kGClamped);
}
