#pragma once
// What the airframe's source files share: units and small helpers over the type data.
#include <vector>

#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"

namespace airframe {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegreesToRadians = 0.01745329f;
inline constexpr float kRadiansToDegrees = 57.29578f;
// 80 knots in ft/s: the taxi limit of the steering and the touch-down speeds.
inline constexpr float kTaxiSpeed = 135.02689f;

// The calibrated airspeed (knots) of a Mach number at an altitude (feet), by the pitot formulas
// of Atmosphere.
float CalibratedAirspeedForMach(float mach, float altitude);

// The type's auxiliary data, or the keywords' defaults for an airframe without any.
const AuxAeroData& Aux(const AirframeClass& af);

// A coefficient table of the aero data at (Mach, alpha) with the intervals given.
inline float AeroTable(const AeroData& a, const std::vector<float>& table, float mach, float alpha, int* machIndex,
                       int* alphaIndex) {
  return Table2D(mach, alpha, a.mach.data(), a.alpha.data(), table.data(), a.numMach, a.numAlpha, machIndex,
                 alphaIndex);
}

// A thrust table (0 idle, 1 military, 2 afterburner) at (altitude, Mach).
inline float ThrustTable(const EngineData& e, int setting, float altitude, float mach, int* altIndex, int* machIndex) {
  return Table2D(altitude, mach, e.alt.data(), e.mach.data(), e.thrust[static_cast<size_t>(setting)].data(), e.numAlt,
                 e.numMach, altIndex, machIndex);
}

// How far below the reference point a gear leg reaches (feet): from the belly out to the leg's
// extended length as the gear comes down.
inline float LegReach(const AirframeClass& af, int leg) {
  const float belly = af.TypeInput(AeroInput::bellyZ);
  return belly + (af.GearValue(leg, AeroInput::GearColumn::z) - belly) * af.gearPos;
}

// The limiter of a slot evaluated at x, or `absent` when the type has none there.
inline float LimiterOr(const LimiterSet* set, int slot, float x, float absent) {
  const Limiter* limiter = set != nullptr ? set->GetLimiter(slot) : nullptr;
  return limiter != nullptr ? limiter->Evaluate(x) : absent;
}

}  // namespace airframe
