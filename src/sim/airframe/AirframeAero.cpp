// AirframeClass: the aerodynamic coefficients and accelerations, the body attitude from the wind
// angles, the alpha and beta filters, and the resets of a fresh start and of the full model
// resuming.
//
// Lift, drag and side force come from the type's tables at (Mach, alpha) with the flaps' shares;
// the accelerations are per unit mass in three axis sets: body (x nose, y right wing, z down),
// wind (x along the velocity) and stability (the wind axes turned back by beta). The trimmed air
// start is AirframeTrim.cpp.
#include <algorithm>
#include <cmath>

#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AuxAeroData.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"

using airframe::kDegreesToRadians;

namespace {

// Twice the degrees-to-radians factor: a flap's two surfaces summed over its maximum angle.
constexpr float kTwoDegrees = 0.03490658f;
constexpr float kGroundEffect = 1.13f;
constexpr float kGroundEffectFade = 0.13f;
constexpr float kGroundEffectHeight = 200.0f;

AuxAeroData MakeDefaults() {
  AuxAeroData aux;
  ApplyKeywordDefaults(&aux, AuxAeroDataRows());
  return aux;
}

}  // namespace

namespace airframe {

const AuxAeroData& Aux(const AirframeClass& af) {
  static const AuxAeroData defaults = MakeDefaults();
  return af.auxaeroData != nullptr ? *af.auxaeroData : defaults;
}

}  // namespace airframe

float AirframeClass::DofValue(int dof) const { return platform != nullptr ? platform->GetDOFValue(dof) : 0.0f; }

float AirframeClass::FlapPosition(int firstDof, int secondDof, float maxAngle) const {
  if (maxAngle == 0.0f) return 0.0f;
  return (DofValue(firstDof) + DofValue(secondDof)) / (maxAngle * kTwoDegrees);
}

void AirframeClass::Aerodynamics() {
  if (aeroData == nullptr) return;
  const AeroData& a = *aeroData;
  const AuxAeroData& aux = airframe::Aux(*this);
  const bool model = IsComplexModel();
  tefPos = 0.0f;
  if (aux.hasTef != 0) {
    const int first = model ? (aux.hasFlapperons != 0 ? 2 : 28) : (aux.hasFlapperons != 0 ? 6 : 19);
    if (aux.flap2Nozzle != 0) thrustVectorAngle = (DofValue(first) + DofValue(first + 1)) / 2.0f;
    tefPos = FlapPosition(first, first + 1, aux.tefMaxAngle);
  }
  lefPos = 0.0f;
  if (aux.hasLef != 0) {
    const int first = model ? 9 : 21;
    lefPos = FlapPosition(first, first + 1, aux.lefMaxAngle);
  }
  const float flapLift = aux.CLtefFactor * tefPos + 1.0f;
  const float alphaL = alpha + tefPos - lefPos;
  clift = airframe::AeroTable(a, a.clift, mach, alphaL, &aeroMachIndex, &aeroAlphaIndex) * a.clFactor * flapLift;
  cy = airframe::AeroTable(a, a.cy, mach, alpha, &aeroMachIndex, &aeroAlphaIndex) * a.cyFactor;
  const float sideAlpha = 0.6f * std::fabs(beta);
  float alphaD = std::max(alphaL, sideAlpha);
  if (IsSet(Forgiving)) alphaD = alphaL >= sideAlpha ? 0.75f * alphaL : 0.45f * std::fabs(beta);
  cdrag = airframe::AeroTable(a, a.cdrag, mach, alphaD, &aeroMachIndex, &aeroAlphaIndex) * a.cdFactor *
          (aux.CDtefFactor * tefPos + aux.CDlefFactor * lefPos + 1.0f);
  if (dragChute == 1) cdrag += aux.dragChuteCd;

  // Slopes: the Mach interval is the one just used; alpha is searched afresh.
  int alphaIndex = 0;
  auto raw = [&](const std::vector<float>& table, float at) {
    int machIndex = aeroMachIndex;
    return airframe::AeroTable(a, table, mach, at, &machIndex, &alphaIndex);
  };
  const float deltaLift = raw(a.clift, alphaL + 2.0f) - raw(a.clift, alphaL - 2.0f);
  const float deltaDrag = raw(a.cdrag, alphaD + 2.0f) - raw(a.cdrag, alphaD - 2.0f);
  const float* t = AngleTable();
  const float sinAlpha = t[AngleEntry::sinAlpha], cosAlpha = t[AngleEntry::cosAlpha];
  if (deltaLift != 0.0f) {
    clalphaLocal = flapLift * deltaLift * 0.25f;
    cnalpha = (aux.CDtefFactor * tefPos + 1.0f) * (deltaLift * cosAlpha + deltaDrag * sinAlpha) * 0.25f;
  }
  const float liftAtZero = raw(a.clift, 0.0f);
  clalpha = clalphaRef = (raw(a.clift, 10.0f) - liftAtZero) * flapLift * 0.1f;
  cl0 = flapLift * liftAtZero;

  const float storeDrag = airframe::LimiterOr(limiters, 14, mach, 0.0f) * (HasLimiter(14) ? dragIndex : 0.0f);
  GroundEffect();
  const float lift = departureMode == 6 || vt == 0.0f ? 0.0f : qsom * clift;
  float speedBrakeFactor = 1.0f;
  if (IsSet(Forgiving) && !IsSet(ComputerFlown) && vcas > cornerVcas / 2.0f && cornerVcas > 0.0f) {
    speedBrakeFactor = std::min((vcas - cornerVcas / 2.0f) * 2.0f / cornerVcas + 1.0f, 2.0f);
  }
  cdrag = aux.CDLDGFactor * gearPos + aux.CDSPDBFactor * speedBrake * speedBrakeFactor + cdrag + storeDrag;
  const float drag = cdrag * qsom;
  const float side = (beta - std::fabs(beta) * yshape * 0.5f) * cy * qsom;
  AeroAccelerations(lift, drag, side);
}

// Near the ground (for a pilot's aircraft) the wing lifts more: up to 13 % within a fifth of the
// span, fading out at one span.
void AirframeClass::GroundEffect() {
  if (IsSet(ComputerFlown) || groundZ - z >= kGroundEffectHeight) return;
  const float span = TypeInput(AeroInput::wingSpan);
  if (span <= 0.0f) return;
  const float h = static_cast<float>(std::fabs(groundZ - z));
  float factor = 1.0f;
  if (h < 0.2f * span) {
    factor = kGroundEffect;
  } else if (h < span) {
    factor = kGroundEffect - std::fabs(h - 0.2f * span) / (0.8f * span) * kGroundEffectFade;
  } else {
    return;
  }
  clift *= factor;
  clalphaRef *= factor;
  clalpha = clalphaRef;
  cl0 *= factor;
  clalphaLocal *= factor;
  cnalpha *= factor;
}

void AirframeClass::AeroAccelerations(float lift, float drag, float side) {
  const float* t = AngleTable();
  const float sa = t[AngleEntry::sinAlpha], ca = t[AngleEntry::cosAlpha];
  const float sb = t[AngleEntry::sinBeta], cb = t[AngleEntry::cosBeta];
  xaero = lift * sa - drag * ca;
  yaero = side;
  zaero = -lift * ca - drag * sa;
  xwaero = -drag;
  ywaero = side;
  zwaero = -lift;
  xsaero = -drag * cb + side * sb;
  ysaero = side * cb + drag * sb;
  zsaero = -lift;
}

void AirframeClass::CalcBodyOrientation() {
  float* t = AngleTable();
  const float a = alpha * kDegreesToRadians, b = beta * kDegreesToRadians;
  const float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
  const float ss = std::sin(sigma), cs = std::cos(sigma), sm = std::sin(mu), cm = std::cos(mu);
  const float sg = std::sin(gmma), cg = std::cos(gmma);
  t[AngleEntry::sinAlpha] = sa, t[AngleEntry::cosAlpha] = ca;
  t[AngleEntry::sinBeta] = sb, t[AngleEntry::cosBeta] = cb, t[AngleEntry::tanBeta] = std::tan(b);
  t[AngleEntry::sinSigma] = ss, t[AngleEntry::cosSigma] = cs;
  t[AngleEntry::sinMu] = sm, t[AngleEntry::cosMu] = cm;
  t[AngleEntry::sinGamma] = sg, t[AngleEntry::cosGamma] = cg;
  // The wind axes in the world (yaw sigma, pitch gamma, roll mu), then the body in the wind axes.
  const float w[3][3] = {{cg * cs, cg * ss, -sg},
                         {sm * sg * cs - cm * ss, sm * sg * ss + cm * cs, sm * cg},
                         {cm * sg * cs + sm * ss, cm * sg * ss - sm * cs, cm * cg}};
  const float p[3][3] = {{ca * cb, -ca * sb, -sa}, {sb, cb, 0.0f}, {sa * cb, -sa * sb, ca}};
  float (*m)[3] = platform != nullptr ? platform->DmxRows() : ownMatrix_;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i][j] = p[i][0] * w[0][j] + p[i][1] * w[1][j] + p[i][2] * w[2][j];
  }
  psi = std::atan2(m[0][1], m[0][0]);
  theta = -std::asin(std::clamp(m[0][2], -1.0f, 1.0f));
  phi = std::atan2(m[1][2], m[2][2]);
  t[AngleEntry::sinTheta] = std::sin(theta), t[AngleEntry::cosTheta] = std::cos(theta);
  t[AngleEntry::sinPhi] = std::sin(phi), t[AngleEntry::cosPhi] = std::cos(phi);
  t[AngleEntry::sinPsi] = std::sin(psi), t[AngleEntry::cosPsi] = std::cos(psi);
}

void AirframeClass::FilterAlpha(float command, float T) {
  const float momentum = airframe::Aux(*this).pitchMomentum;
  const float previous = alpha;
  SecondOrderState& f = alphaFilter.second;
  alpha = SecondOrderLeadLag(command, alphaTau1 * momentum, alphaTau2 * momentum, alphaTau3 * momentum, T, f,
                             alphaFilterSteps);
  alphaDot = T > 0.0f ? (alpha - previous) / T : 0.0f;
  // Past the half turn the filter's history turns with alpha, so the next step goes on smoothly.
  float shift = 0.0f;
  if (alpha > 180.0f) shift = -360.0f;
  if (alpha < -180.0f) shift = 360.0f;
  if (shift != 0.0f) {
    // Every input and output the next steps read turns, the last input too: left behind, it would
    // kick the filter by a full turn.
    f.output2 += shift, f.output1 += shift, f.output += shift, f.input2 += shift, f.input1 += shift, f.input += shift;
    alpha += shift;
  }
}

void AirframeClass::FilterBeta(float command, float T) {
  const float momentum = airframe::Aux(*this).yawMomentum;
  LagState& lag = betaLag.lag;
  beta = FirstOrderLag(command, momentum * yawPole1, T, lag);
  float shift = 0.0f;
  if (beta > 180.0f) shift = -360.0f;
  if (beta < -180.0f) shift = 360.0f;
  if (shift != 0.0f) {
    lag.previousOutput += shift, lag.output += shift, lag.previousInput += shift, lag.input += shift;
    beta += shift;
  }
}

void AirframeClass::InitializeEOM() {
  Accelerometers();
  alpha = beta = 0.0f;
  CalcBodyOrientation();
  const float cg = std::cos(gmma);
  xdot = std::cos(sigma) * cg * vt;
  ydot = std::sin(sigma) * cg * vt;
  zdot = -std::sin(gmma) * vt;
  SetAttitudeQuat();
  if (!IsSet(InAir)) {
    TerrainUnder(x, y, &groundZ, groundNormal);
    const double onWheels = groundZ - WheelHeight();
    if (z > onWheels + 0.01) z = onWheels;
  }
  ResetFilterRecords(true);
}

void AirframeClass::ReinitializeEOM() {
  beta = 0.0f;
  SetAttitudeQuat();
  CalcBodyOrientation();
  const float cg = std::cos(gmma);
  xdot = std::cos(sigma) * cg * vt;
  ydot = std::sin(sigma) * cg * vt;
  zdot = -std::sin(gmma) * vt;
  if (!IsSet(InAir)) {
    TerrainUnder(x, y, &groundZ, groundNormal);
    const double onWheels = groundZ - WheelHeight();
    if (z > onWheels + 0.01) z = onWheels;
  }
  ResetFilterRecords(false);
  Aerodynamics();
  SetGains();
}

void AirframeClass::ResetFilterRecords(bool freshStart) {
  engineTempLag.Fill(0.0f);
  LagState& integrator = pitchIntegrator.lag;
  // The pitch loop scales its alpha command by the dynamic-pressure gain in the air: its
  // integrator starts at the alpha that command gives, so a trimmed start holds its flight path.
  const float gain = IsSet(InAir) ? airframe::LimiterOr(limiters, 10, qbar, 1.0f) : 1.0f;
  const float held = gain > 0.0f ? alpha / gain : alpha;
  integrator.previousOutput = integrator.output = held;
  integrator.previousInput = integrator.input = 0.0f;
  alphaFilter.Fill(alpha);
  pitchFilter2.second = {0.0f, 0.0f, 0.0f, alpha, alpha, alpha};
  // The pitch-rate lag starts at its input of the current state (the load factor's turn of the
  // flight path less gravity's), so a trimmed start begins without a pitch rate.
  float gammaRate = 0.0f;
  if (vt != 0.0f) {
    const float* t = AngleTable();
    const float gearDrag = gearPos >= 1.0f ? 0.1f : 0.2f;
    gammaRate = std::atan(nzcgw * kGravity / vt) - std::atan(qsom * gearPos * gearDrag / vt) -
                std::atan(t[AngleEntry::cosMu] * t[AngleEntry::cosGamma] * kGravity / vt);
  }
  gammaRateLag.lag = {gammaRate, gammaRate, gammaRate, gammaRate};
  rollLag.Fill(0.0f);
  yawIntegrator.Fill(0.0f);
  betaLag.Fill(0.0f);
  if (!freshStart) return;
  thrustLag.lag = {thrustCmd, thrustCmd, thrustCmd, thrustCmd};
  thrustLoss = 0.0f;
  if (IsSet(InAir)) {
    rpmLag.lag = {0.75f, 0.75f, 0.75f, 0.75f};
    rpm = 0.75f;
  } else {
    rpm = 0.0f;
  }
  nzcgb = 1.0f;
}

