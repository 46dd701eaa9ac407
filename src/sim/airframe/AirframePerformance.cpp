// AirframeClass: the performance questions of the AI, the autopilot and the avionics: the throttle
// that holds a speed, the alpha of a load factor, the speed of an alpha, the reference and cruise
// speeds, the cruise altitude, excess power, the sustainable load factor, the fuel flow and the
// roll rate. Each reads the current state and changes nothing but cached table intervals.
#include <algorithm>
#include <cmath>

#include "sim/airframe/AirframeInternal.h"

namespace {

constexpr float kSeaLevelDensity = 0.0023769f;
constexpr float kSeaLevelSoundSpeed = 1116.44f;
constexpr float kReferenceMach = 0.7f;
constexpr float kMachLimits[3] = {0.86f, 0.78f, 0.85f};
constexpr float kSpeedOffsets[3] = {100.0f, 0.0f, 30.0f};

}  // namespace

float AirframeClass::AlphaForLoadFactor(float loadFactor) {
  const float product = qsom * clalphaLocal;
  if (product != 0.0f) {
    const float factor = kGravity / product;
    // A lift slope that reaches 0 keeps the last finite factor.
    if (std::isfinite(factor)) alphaForG_ = factor;
  }
  return (loadFactor - nzcgb) * alphaForG_ + alphaFilter.second.output;
}

float AirframeClass::CalcSpeedForAlpha(float alphaDegrees) const {
  const float lift = (alphaDegrees - alphaFilter.second.output) * clalphaLocal + clift;
  if (lift <= 0.0f || rho <= 0.0f || area <= 0.0f) return vt;
  return std::sqrt(mass * 64.354f / (rho * area * lift));
}

namespace {

// The calibrated airspeed (knots) at which the type flies at the reference lift for its stores.
float ReferenceLiftSpeed(const AirframeClass& af) {
  if (af.aeroData == nullptr || af.area <= 0.0f) return 0.0f;
  const AeroData& a = *af.aeroData;
  int machIndex = 0, alphaIndex = 0;
  const float alpha = af.dragIndex / 60.0f - 1.4f + 7.0f;
  const float lift = airframe::AeroTable(a, a.clift, kReferenceMach, alpha, &machIndex, &alphaIndex) * a.clFactor;
  if (lift <= 0.0f) return 0.0f;
  return std::sqrt(2.0f * af.weight / (lift * af.area * kSeaLevelDensity)) * kKnotsPerFootPerSecond;
}

}  // namespace

float AirframeClass::CalcReferenceSpeed(int kind) const {
  kind = std::clamp(kind, 0, 2);
  const float speed = ReferenceLiftSpeed(*this) + kSpeedOffsets[kind];
  const float limit = airframe::CalibratedAirspeedForMach(kMachLimits[kind], static_cast<float>(-z));
  return std::min(speed, limit);
}

float AirframeClass::CruiseMach() const {
  float theta, sigma;
  const float delta = StandardAtmosphere(static_cast<float>(-z), &theta, &sigma);
  return CalcMach(ReferenceLiftSpeed(*this), delta);
}

float AirframeClass::CruiseAltitude() const { return 59784.57f - (weight * 0.6774f + dragIndex * 60.3675f); }

float AirframeClass::ThrottleForSpeed(float v) {
  if (vt > 1.1f * v || v <= 0.0f) return 0.0f;
  float s = v, k = 1.0f;
  if (vt < v) {
    if (vt < 10.0f) return 1.5f;
    k = 1.2f;
    s = vt >= 0.2f * v ? v * v / vt : 5.0f * v;
  }
  if (engineData == nullptr || aeroData == nullptr || mass <= 0.0f) return 0.0f;
  const float m = std::min(s / kSeaLevelSoundSpeed, 2.0f);
  const float altitude = static_cast<float>(-z);
  int altIndex = 0, machIndex = 0;
  const float idle = airframe::ThrustTable(*engineData, 0, altitude, m, &altIndex, &machIndex);
  const float military = airframe::ThrustTable(*engineData, 1, altitude, m, &altIndex, &machIndex);
  const AeroData& a = *aeroData;
  int aeroMach = 0, aeroAlpha = 0;
  const float drag = (airframe::Aux(*this).CDLDGFactor * gearPos +
                      airframe::AeroTable(a, a.cdrag, m, alpha, &aeroMach, &aeroAlpha) * a.cdFactor + 0.002f) *
                     rho * area * v * v * 0.5f / mass;
  // The ground's friction holds back an aircraft on its wheels; in the air there is none.
  const float friction = IsSet(InAir) ? 0.0f : GroundFriction(groundType);
  const float efficiency = engineEfficiency != 0.0f ? engineEfficiency : 1.0f;
  if (military == idle) return 1.5f;
  const float throttle =
      k * (((1.0f - nzcgw) * friction * kGravity + drag) / efficiency * mass - idle) / (military - idle);
  return std::min(throttle, 1.5f);
}

namespace {

float ThrustAt(AirframeClass& af, bool afterburner) {
  if (af.engineData == nullptr) return 0.0f;
  return airframe::ThrustTable(*af.engineData, afterburner ? 2 : 1, static_cast<float>(-af.z), af.mach,
                               &af.engineAltIndex, &af.engineMachIndex);
}

}  // namespace

float AirframeClass::SpecificExcessPower(bool afterburner) {
  if (engineData == nullptr || weight <= 0.0f) return 0.0f;
  return (xsaero * mass + ThrustAt(*this, afterburner) * engineData->thrustFactor) * vt / weight;
}

float AirframeClass::SustainedGs(bool afterburner) {
  if (engineData == nullptr || aeroData == nullptr || qbar <= 0.0f || area <= 0.0f) return 0.0f;
  const AuxAeroData& aux = airframe::Aux(*this);
  const float available = ThrustAt(*this, afterburner) * engineData->thrustFactor / (qbar * area) -
                          (aux.CDSPDBFactor * speedBrake + aux.CDLDGFactor * gearPos);
  const AeroData& a = *aeroData;
  float sustained = 0.0f;
  int machIndex = aeroMachIndex, alphaIndex = 0;
  for (float at = 0.0f;; at += 0.5f) {
    sustained = at;
    if (airframe::AeroTable(a, a.cdrag, mach, at, &machIndex, &alphaIndex) * a.cdFactor >= available || at >= aoaMax) break;
  }
  return qsom * clalpha * sustained / kGravity;
}

float AirframeClass::MaxFuelFlow(bool afterburner) {
  if (engineData == nullptr) return 0.0f;
  const AuxAeroData& aux = airframe::Aux(*this);
  return ThrustAt(*this, afterburner) * (afterburner ? aux.fuelFlowFactorAb : aux.fuelFlowFactorNormal) *
         engineData->thrustFactor / 3600.0f;
}

float AirframeClass::MaxRollRate() {
  if (rollData == nullptr) return 0.0f;
  const RollData& rd = *rollData;
  return Table2D(alpha, qbar, rd.alpha.data(), rd.qbar.data(), rd.roll.data(), rd.numAlpha, rd.numQbar,
                 &rollAlphaIndex, &rollQbarIndex) *
         rd.rollScale;
}
