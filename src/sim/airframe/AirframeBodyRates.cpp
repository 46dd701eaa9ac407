// AirframeClass::BodyRates: the body rates of a minor step, and on the ground the contact of the
// gear legs, wing tips, nose, tail and belly with the terrain.
//
// On the ground the attitude is not integrated from forces: a contact point that presses into the
// ground pushes pitch (alpha) or roll (mu) away from it, a free point limits how far the attitude
// may turn before it would touch, and an airframe resting on all its legs at zero speed settles
// level on them (alpha and mu halve every step, the struts keep their static compression).
// Positive pitch raises the nose, positive roll lowers the right wing; points are in body axes
// (x forward, y right, z down) from the reference point, a gear leg's x measured aft of the nose.
#include <algorithm>
#include <cmath>

#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeInternal.h"

namespace {

using airframe::kDegreesToRadians;
using airframe::kPi;
using airframe::kRadiansToDegrees;

constexpr float kTolerance = 0.1f;  // feet: contact tolerance
constexpr float kGroundGain = 3.0f;
constexpr float kNoseFallRate = 0.05235987f;  // 3 degrees per second
constexpr float kSpinPitchRate = 0.08726645f;  // 5 degrees per second
constexpr float kStrutAngleLimit = 0.5f;

// What the ground contact test found: the attitude limits (radians) and the pressing points.
struct Contact {
  float pitchMin = -kPi, pitchMax = kPi, rollMin = -kPi, rollMax = kPi;
  bool fore = false, aft = false, sideA = false, sideB = false;
  bool atRest = true, bellyClear = false;
};

// The angle-table sines and cosines BodyRates uses.
struct Angles {
  float sAlpha, cAlpha, cBeta, cGamma, sMu, cMu, sTheta, cTheta, sPhi, cPhi;
  // The world z offset of a body point: the z row of the body-to-world rotation.
  float Z(float bx, float by, float bz) const { return -sTheta * bx + sPhi * cTheta * by + cPhi * cTheta * bz; }
};

Angles AnglesOf(const float* t) {
  return {t[AngleEntry::sinAlpha], t[AngleEntry::cosAlpha], t[AngleEntry::cosBeta], t[AngleEntry::cosGamma],
          t[AngleEntry::sinMu],    t[AngleEntry::cosMu],    t[AngleEntry::sinTheta], t[AngleEntry::cosTheta],
          t[AngleEntry::sinPhi],   t[AngleEntry::cosPhi]};
}

// One leg: a single point under the reference, drawn in with the gear.
void SingleLegContact(const AirframeClass& af, const Angles& a, Contact& c) {
  if (af.NumGear() < 1 || af.IsSet(AirframeClass::GearFailed)) return;
  const float belly = af.TypeInput(AeroInput::bellyZ);
  const float legZ = af.GearValue(0, AeroInput::GearColumn::z);
  const double point = ((legZ - belly) * af.gearPos + belly) * std::max(a.cPhi, 0.0f) * a.cTheta + af.z;
  if (point <= af.groundZ - kTolerance) return;
  // The side that is down presses; a level airframe presses on neither.
  if (a.sPhi > 0.001f) c.sideA = true;
  if (a.sPhi < -0.001f) c.sideB = true;
  if (a.sTheta > 0.001f) c.aft = true;
  if (a.sTheta < -0.001f) c.fore = true;
}

// More legs: each intact leg's contact point, with its strut. The points come from the type's
// geometry, not from the drawn model, so that a machine that draws nothing moves its aircraft on
// the ground exactly as one that does.
void LegContacts(AirframeClass& af, float T, const Angles& a, Contact& c) {
  const float noseX = af.TypeInput(AeroInput::noseX);
  for (int i = 0; i < af.NumGear(); ++i) {
    GearData& leg = af.gear[static_cast<size_t>(i)];
    if ((leg.status & GearData::kBroken) != 0) continue;
    // The strut's angle away from its rest; the model holds no strut angles of its own yet, so
    // the strut rests at its static compression and its deflection dies away.
    const float strut = 0.0f;
    leg.strutDeflection = 0.3f * leg.strutDeflection - 0.2f * strut / T;
    if (std::fabs(leg.strutDeflection) < 0.005f) leg.strutDeflection = 0.0f;
    const float moved = std::fabs(strut) >= 0.001f || leg.strutDeflection != 0.0f
                            ? std::clamp(T * leg.strutDeflection + strut, -kStrutAngleLimit, kStrutAngleLimit)
                            : 0.0f;
    const float rest = af.GearValue(i, AeroInput::GearColumn::restAngle) * kDegreesToRadians;
    const float angle = rest;
    const float bx = noseX - af.GearValue(i, AeroInput::GearColumn::x);
    const float by = af.GearValue(i, AeroInput::GearColumn::y);
    const double point = af.z + a.Z(bx, by, airframe::LegReach(af, i));
    if (af.IsSet(AirframeClass::OnCarrier) || (point > af.groundZ - kTolerance && moved - strut > -T)) {
      if (angle < 0.85f * rest) c.atRest = false;
      (bx > 0.0f ? c.fore : c.aft) = true;
      if (by > 0.0f) c.sideA = true;
      if (by < 0.0f) c.sideB = true;
      continue;
    }
    c.atRest = false;
    const float h = static_cast<float>(af.groundZ - point);
    if (bx > 0.0f) c.pitchMin = std::max(c.pitchMin, -std::atan2(h, bx * a.cPhi));
    if (bx < 0.0f && af.IsSet(AirframeClass::WeightOnWheels)) c.pitchMax = std::min(c.pitchMax, std::atan2(h, -bx * a.cPhi));
    if (by > 0.0f) c.rollMax = std::min(c.rollMax, std::atan2(h, by * a.cPhi));
    if (by < 0.0f) c.rollMin = std::max(c.rollMin, -std::atan2(h, -by * a.cPhi));
  }
}

void WingTipContact(AirframeClass& af, const Angles& a, Contact& c) {
  const float halfSpan = af.TypeInput(AeroInput::wingSpan) / 2.0f;
  if (halfSpan <= 0.0f) return;
  const float drop = halfSpan * a.sPhi * a.cTheta;
  if (af.z + std::fabs(drop) < af.groundZ - kTolerance) {
    const float right = static_cast<float>(af.groundZ - (af.z + drop));
    const float left = static_cast<float>(af.groundZ - (af.z - drop));
    c.rollMax = std::min(c.rollMax, std::atan2(right, halfSpan * a.cPhi));
    c.rollMin = std::max(c.rollMin, -std::atan2(left, halfSpan * a.cPhi));
    return;
  }
  c.atRest = false;
  (a.sPhi > 0.0f ? c.sideA : c.sideB) = true;
  af.RollingEffects();
}

// The nose (arm > 0) or tail (arm < 0) point.
void EndPointContact(AirframeClass& af, float arm, const Angles& a, Contact& c) {
  if (arm == 0.0f) return;
  const double point = af.z + a.Z(arm, 0.0f, 0.0f);
  if (point < af.groundZ - kTolerance) {
    const float h = static_cast<float>(af.groundZ - point);
    if (arm > 0.0f) c.pitchMin = std::max(c.pitchMin, -std::atan2(h, arm * a.cTheta));
    if (arm < 0.0f) c.pitchMax = std::min(c.pitchMax, std::atan2(h, -arm * a.cTheta));
    return;
  }
  c.atRest = false;
  (arm > 0.0f ? c.fore : c.aft) = true;
  af.RollingEffects();
}

Contact GroundContact(AirframeClass& af, float T, const Angles& a) {
  Contact c;
  c.bellyClear = af.z + a.Z(0.0f, 0.0f, af.TypeInput(AeroInput::bellyZ)) < af.groundZ;
  if (af.NumGear() <= 1) {
    SingleLegContact(af, a, c);
  } else {
    LegContacts(af, T, a, c);
  }
  WingTipContact(af, a, c);
  EndPointContact(af, af.TypeInput(AeroInput::tailX), a, c);
  EndPointContact(af, af.TypeInput(AeroInput::noseX), a, c);
  return c;
}

// Pitch on the ground: alpha moves by the correction; returns nothing, the filters follow alpha.
void GroundPitch(AirframeClass& af, float T, Contact& c, const Angles& a) {
  const float load = std::max((af.zwprop + af.zwaero) * a.cMu, -kGravity) + kGravity;
  float correction = 0.0f;
  if (c.fore || c.aft || c.bellyClear) {
    if (c.atRest && c.fore && c.aft && af.vt == 0.0f) {
      af.alpha *= 0.5f;
      SecondOrderState& f = af.alphaFilter.second;
      f.output2 = f.output1 = f.output = f.input2 = 0.0f;
    } else if (c.bellyClear) {
      correction = load * (static_cast<float>(c.fore) - static_cast<float>(c.aft)) * kGroundGain * T * T;
    }
  } else {
    correction = load * kGroundGain * T * T;
    if (a.cTheta <= 0.0f) correction = -correction;
  }
  const bool pulling = af.pstick > 0.0f && af.alpha > 0.0f;
  if (pulling) c.pitchMin -= af.alpha * kDegreesToRadians;
  correction = std::clamp(correction, c.pitchMin * kRadiansToDegrees, c.pitchMax * kRadiansToDegrees);
  if (correction == 0.0f && pulling) correction = std::max(-load * kGroundGain * T * T, -af.alpha);
  af.alpha += correction;
  af.alphaFilter.second.output2 += correction;
  af.alphaFilter.second.output1 += correction;
  af.alpha1g = af.alpha;
  af.pitchIntegrator.lag.previousOutput = af.pitchIntegrator.lag.output = af.alpha;
}

// Roll on the ground: the correction added to p (radians per second).
float GroundRoll(AirframeClass& af, float T, const Contact& c, const Angles& a) {
  const float load = std::max((af.zwprop + af.zwaero) * a.cMu, -kGravity) + kGravity;
  if (c.sideA || c.sideB || c.bellyClear) {
    if (c.atRest && c.sideA && c.sideB && af.vt == 0.0f) {
      af.mu *= 0.5f;
      return 0.0f;
    }
    if (!c.bellyClear) return 0.0f;
    return load * (static_cast<float>(c.sideB) - static_cast<float>(c.sideA)) * kGroundGain * T * kDegreesToRadians;
  }
  const float correction = load * kGroundGain * T * kDegreesToRadians;
  return a.sPhi <= 0.0f ? -correction : correction;
}

}  // namespace

void AirframeClass::BodyRates(float T) {
  const Angles a = AnglesOf(AngleTable());
  const float V = std::fabs(vt) <= 4.0f ? std::copysign(4.0f, vt) : vt;
  const bool inAir = IsSet(InAir);
  Contact contact;
  float rollCorrection = 0.0f;
  if (!inAir) {
    contact = GroundContact(*this, T, a);
    GroundPitch(*this, T, contact, a);
    rollCorrection = GroundRoll(*this, T, contact, a);
  }
  if (IsSet(WeightOnWheels)) {
    p = 0.0f;
    NoseWheelSteering(T);
    q = 0.0f;
    gammaRateLag.lag = LagState{};
  } else {
    AirRates(T, V);
    NoseWheelSteering(T);
  }
  if (!inAir) {
    const float wanted = rollCorrection + p;
    p = std::clamp(wanted, 2.0f * contact.rollMin, 2.0f * contact.rollMax);
    if (p != wanted) rollLag.lag = LagState{};
  } else {
    p += rollCorrection;
  }
  p = std::clamp(p, -4.5f, 4.5f);
  q = std::clamp(q, -3.0f, 3.0f);
  r = std::clamp(r, -4.0f, 4.0f);
  bankFadeDone += p * T;
}

void AirframeClass::AirRates(float T, float V) {
  const Angles a = AnglesOf(AngleTable());
  const float sAlpha = a.sAlpha, cAlpha = a.cAlpha, cBeta = a.cBeta, cGamma = a.cGamma, sMu = a.sMu, cMu = a.cMu;
  const float sTheta = a.sTheta, cTheta = a.cTheta, sPhi = a.sPhi, cPhi = a.cPhi;
  const bool inAir = IsSet(InAir);
  // Slow and steeply nose-up, the nose falls through, faster the slower the airframe.
  const bool noseHigh = inAir && V < groundRefSpeed / 2.0f && sTheta > 0.9f;
  const float slowness = V <= 0.0f ? 5.0f : std::min(groundRefSpeed / V, 5.0f);
  const float fall = std::fabs(1.0f - cTheta) * kNoseFallRate * slowness;
  const float gearDrag = gearPos >= 1.0f ? 0.1f : 0.2f;
  float gammaDot = cBeta * departurePitchRate + std::atan(nzcgw * kGravity / V) - std::atan(qsom * gearPos * gearDrag / V);
  if (noseHigh) gammaDot += cPhi <= 0.0f ? fall : -fall;
  if (departureMode == 3) {
    departurePitchRate *= 0.9f;
    gammaDot += cPhi <= 0.0f ? kSpinPitchRate : -kSpinPitchRate;
  }
  const float elasticity = auxaeroData != nullptr ? auxaeroData->pitchElasticity : 1.0f;
  q = FirstOrderLag(gammaDot - std::atan(cMu * cGamma * kGravity / V), elasticity * alphaTau1, T, gammaRateLag.lag);
  if (departureMode < 4 || alpha >= -10.0f) {
    departureYawRate *= 0.97f;
    departurePitchRate *= 0.97f;
    r = (sMu * cGamma + nycgs) * kGravity / V;
    if (inAir) pcmd += std::fabs(ypedal) * (auxaeroData != nullptr ? auxaeroData->rollCouple : 0.0f) * ypedal;
    p = pcmd;
  } else {
    // Deep departure: the yaw rate builds on itself, the pedal and an asymmetric load.
    float& yaw = departureYawRate;
    yaw += 0.007f * yaw - 0.005f * ypedal + (weight > 0.0f ? 0.002f * lateralMoment / weight : 0.0f);
    yaw = std::clamp(yaw, -5.0f, 5.0f);
    if (std::fabs(yaw) < 0.0015f) yaw = 0.0f;
    p = pcmd;
    r = (sMu * cGamma + nycgs) * kGravity / V;
    if (departureMode == 6) p = q = r = 0.0f;  // tumbling
    if (departureMode >= 5) {
      gmma -= (gmma + kPi / 2.0f) * T / 5.0f;
      SetAttitudeQuat();
    }
  }
  if (noseHigh) r += fall * sPhi;
  r += cAlpha * departureYawRate;
  p += (departurePitchRate + departureYawRate) * sAlpha;
}
