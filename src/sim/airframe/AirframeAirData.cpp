// AirframeClass: the standard atmosphere and air data, airspeed conversions and load factors.
#include <algorithm>
#include <cmath>

#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/input/ForceFeedback.h"

namespace {

// Models the air around the aircraft and converts between Mach, calibrated and true airspeed.
// StandardAtmosphere supplies temperature, density and pressure ratios for an altitude, and the
// other conversions scale the sea-level constants by them. Atmosphere turns vt into mach, qbar,
// vcas, qsom and qovt, while CalcMach runs the opposite way, from calibrated airspeed to Mach.
// Accelerometers is separate and divides summed accelerations by gravity.
constexpr float kSeaLevelDensity = 0.0023769f;      // slug/ft^3
constexpr float kSeaLevelPressure = 2116.22f;       // lb/ft^2
constexpr float kSeaLevelSoundSpeed = 1116.44f;     // ft/s
constexpr float kSeaLevelSoundKnots = 661.4785f;
constexpr float kTropopause = 36089.0f;             // feet
constexpr float kStratosphereTop = 65617.0f;
// Supersonic impact pressures (Rayleigh pitot), as the closed forms and Newton's method use them.
constexpr float kRayleigh = 166.921f;
// Seven times kRayleigh, from differentiating m^7 / (7m^2 - 1)^2.5, so the two constants must
// change together.
constexpr float kRayleighDerivative = 1168.447f;
constexpr float kClosedFormLimit = 0.892929f;       // qc/p at Mach 1
constexpr int kNewtonRounds = 50;
// Force feedback: the stick's air-load effect and its strength, re-sent when qbar moves this much.
constexpr int kAirLoadEffect = 2;
constexpr int kAirLoadMagnitude = 10000;
constexpr float kAirLoadStep = 5.0f;

// Impact pressure over static pressure at a Mach number.
float ImpactRatio(float m) {
  if (m <= 1.0f) return PowF(1.0f + 0.2f * m * m, 3.5f) - 1.0f;
  return 166.9f * m * m / PowF(7.0f - 1.0f / (m * m), 2.5f) - 1.0f;
}

// Calibrated airspeed in knots from the impact pressure (lb/ft^2).
float CalibratedFromImpact(float qc) {
  const float r = qc / kSeaLevelPressure + 1.0f;
  float vcas = 1479.12f * std::sqrt(std::max(PowF(r, 0.285714f) - 1.0f, 0.0f));
  // The threshold is sea-level pressure times 0.892929, the impact pressure at Mach 1, where the
  // formula above gives about 661.5 knots. Beyond it that result only serves as the first guess
  // for one pass of the supersonic formula.
  if (qc > 1889.64f) {
    const float base = 7.0f - 437555.75f / (vcas * vcas);
    const float x = base < 0.0f ? 0.1f : r * PowF(base, 2.5f);
    vcas = 51.1987f * std::sqrt(x);
  }
  return vcas;
}

}  // namespace

namespace airframe {

float CalibratedAirspeedForMach(float mach, float altitude) {
  float theta, sigma;
  const float delta = AirframeClass::StandardAtmosphere(altitude, &theta, &sigma);
  return CalibratedFromImpact(delta * kSeaLevelPressure * ImpactRatio(mach));
}

}  // namespace airframe

float AirframeClass::StandardAtmosphere(float h, float* temperatureRatio, float* densityRatio) {
  float theta, sigma;
  if (h <= kTropopause) {
    theta = 1.0f - 6.875e-6f * h;
    sigma = PowF(theta, 4.255876f);
  } else if (h < kStratosphereTop) {
    theta = 0.751865f;
    sigma = 0.297076f * ExpF((kTropopause - h) * 4.806e-5f);
  } else {
    theta = h / 945374.0f + 0.682457f;
    sigma = PowF(h / 659515.0f + 0.978261f, -35.16319f);
  }
  *temperatureRatio = theta;
  *densityRatio = sigma;
  // By the ideal gas law, the pressure ratio is density ratio times temperature ratio.
  return theta * sigma;
}

void AirframeClass::Atmosphere() {
  float theta, sigma;
  const float delta = StandardAtmosphere(static_cast<float>(-z), &theta, &sigma);
  const float soundSpeed = kSeaLevelSoundSpeed * std::sqrt(theta);
  rho = sigma * kSeaLevelDensity;
  const float pressure = delta * kSeaLevelPressure;
  // Until the initial speed is settled, mach may hold either unit: 0.8 is taken as Mach, 300 as
  // knots. The next line then replaces it with a true Mach number.
  if (IsSet(InitialSpeedPending)) vt = mach <= 3.0f ? soundSpeed * mach : mach * kFeetPerSecondPerKnot;
  mach = vt / soundSpeed;
  if (std::fabs(vt) <= 1.0f) {
    // Standing still: small positive values keep the divisions by them finite.
    vcas = std::max(vt * kKnotsPerFootPerSecond, 0.001f);
    qsom = qovt = 0.1f;
    qbar = mach = 0.001f;
  } else {
    qbar = 0.5f * rho * vt * vt;
    vcas = CalibratedFromImpact(pressure * ImpactRatio(mach));
    qsom = mass > 0.0f ? area * qbar / mass : 0.0f;
    qovt = qbar / vt;
  }
  // The comparison is with the last value sent, so slow drift adds up: from 100, 104 sends nothing
  // but 106 does. A negative reportedQbar_ forces a send.
  if (IsPlayer() && (reportedQbar_ < 0.0f || std::fabs(qbar - reportedQbar_) > kAirLoadStep)) {
    JoystickPlayEffect(kAirLoadEffect, kAirLoadMagnitude);
    reportedQbar_ = qbar;
  }
}

float AirframeClass::CalcMach(float vcas, float pressureRatio) {
  const float v = vcas / kSeaLevelSoundKnots;
  const float qcOverP0 = v < 1.0f ? PowF(1.0f + 0.2f * v * v, 3.5f) - 1.0f
                                  : kRayleigh * PowF(v, 7.0f) / PowF(7.0f * v * v - 1.0f, 2.5f) - 1.0f;
  // Rebases the impact pressure from sea-level to local static pressure, so pressureRatio must not
  // be zero. At ratio 0.5, 500 knots gives 0.46 / 0.5 = 0.92, already supersonic.
  const float qcOverP = qcOverP0 / pressureRatio;
  if (qcOverP < kClosedFormLimit) return std::sqrt((PowF(qcOverP + 1.0f, 0.2857143f) - 1.0f) / 0.2f);
  float m = 2.0f;
  for (int round = 0; round < kNewtonRounds; ++round) {
    const float k = 7.0f * m * m - 1.0f;
    const float w = kRayleigh * PowF(m, 7.0f) / PowF(k, 2.5f) - (qcOverP + 1.0f);
    const float slope = kRayleighDerivative * PowF(m, 6.0f) * (2.0f * m * m - 1.0f) / PowF(k, 3.5f);
    // The step is applied before the residual test, so the returned m is one correction better
    // than the one tested.
    m -= w / slope;
    if (std::fabs(w) <= 0.001f) break;
  }
  return m;
}

float AirframeClass::CalcTrueAirspeedKnots(float calibrated) const {
  float theta, sigma;
  const float delta = StandardAtmosphere(static_cast<float>(-z), &theta, &sigma);
  return CalcMach(calibrated, delta) * kSeaLevelSoundSpeed * std::sqrt(theta) * 3600.0f / 6080.0f;
}

void AirframeClass::Accelerometers() {
  // Must run before nzcgw is overwritten below, or the previous value is lost.
  lastNzcgw = nzcgw;
  nxcgb = (xprop + xaero) / kGravity;
  nycgb = (yprop + yaero) / kGravity;
  nzcgb = (zprop + zaero) / -kGravity;
  // On the ground only nzcgb is held at 1 or more; nzcgw and nzcgs keep their computed values.
  if (!IsSet(InAir)) nzcgb = std::max(nzcgb, 1.0f);
  nxcgw = (xwprop + xwaero) / kGravity;
  nycgw = (ywprop + ywaero) / kGravity;
  nzcgw = (zwprop + zwaero) / -kGravity;
  nxcgs = (xsprop + xsaero) / kGravity;
  nycgs = (ysprop + ysaero) / kGravity;
  nzcgs = (zsprop + zsaero) / -kGravity;
}
