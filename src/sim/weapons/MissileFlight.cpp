// The missile's flight model: the launcher's data, launch initialisation, the rail with its
// hold-back, free flight with the quaternion attitude, the atmosphere, the aerodynamics, the engine
// and the load factors. Single precision throughout; the table look-ups keep their brackets.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"

namespace {

constexpr float kG = 32.177f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSeaLevelPressure = 2116.22f;
// In ft/s, about 118 knots. GetParentData uses it as the floor for the launch speed.
constexpr float kMinLauncherSpeed = 200.0f;
constexpr float kFullAlphaKnots = 250.0f;
constexpr float kHoldBackPounds = 200.0f;
constexpr float kRailFraction = 0.6667f;
constexpr int kIgnitionEffect = 58;
// Speeds below this (ft/s) are taken as it in the divisions of the rate equations.
constexpr float kLeastSpeed = 1.0f;

// Zero counts as positive, so the result is never 0.
float Sign(float value) { return value < 0.0f ? -1.0f : 1.0f; }

// Body to stability (by alpha) and stability to wind (by beta) axes.
void ToStabilityAndWind(const float body[3], float sinA, float cosA, float sinB, float cosB, float stability[3],
                        float wind[3]) {
  stability[0] = body[2] * sinA + body[0] * cosA;
  stability[1] = body[1];
  stability[2] = body[2] * cosA - body[0] * sinA;
  wind[0] = stability[1] * sinB + stability[0] * cosB;
  wind[1] = stability[1] * cosB - stability[0] * sinB;
  wind[2] = stability[2];
}

// A look-up over (Mach, angle) of a coefficient table.
float Coefficient(const MissileAeroData& aero, const std::vector<float>& table, float mach, float angle, int* machIndex,
                  int* angleIndex) {
  // A table with fewer than two breakpoints on an axis, or with too few values for its grid,
  // yields no force instead of being read past its end.
  if (aero.numMach < 2 || aero.numAlpha < 2 || table.size() < static_cast<size_t>(aero.numMach) * aero.numAlpha) {
    return 0.0f;
  }
  return Table2D(mach, angle, aero.mach.data(), aero.alpha.data(), table.data(), aero.numMach, aero.numAlpha,
                 machIndex, angleIndex);
}

}  // namespace

// Takes height in feet and gives the temperature ratio theta and density ratio sigma. Up to 36089
// ft the temperature falls linearly: at 10000 ft theta is 0.931 and sigma about 0.74. Above that
// theta is constant and sigma decays exponentially; the two branches meet at the boundary.
MissileAtmosphere MissileAtmosphereAt(float h) {
  MissileAtmosphere a;
  if (h <= 36089.0f) {
    a.theta = 1.0f - 6.875e-06f * h;
    a.sigma = PowF(a.theta, 4.256f);
  } else {
    a.theta = 0.7519f;
    a.sigma = 0.2971f * ExpF((36089.0f - h) / 20807.32f);
  }
  return a;
}

// Places the missile on its launcher and copies the launcher's motion. LaunchInit calls it once
// and RailStep on each sub-step, so position, attitude, speed and rates set elsewhere are
// overwritten until free flight begins. alpha and beta are in degrees, the attitude angles in
// radians.
void MissileClass::GetParentData() {
  SimBaseClass* launcher = parent;
  campaignLauncher = launcher == nullptr;
  // Cleared first, because several returns below leave before the rates and load factors are
  // filled in.
  p = q = r = 0.0f;
  launcherN[0] = launcherN[1] = launcherN[2] = 0.0f;
  if (launcher == nullptr) {
    // No sim-object launcher: the missile starts where it stands, along its offsets.
    theta = initPitch;
    phi = 0.0f;
    psi = initYaw;
    alpha = beta = 0.0f;
    x = static_cast<float>(XPos());
    y = static_cast<float>(YPos());
    z = static_cast<float>(ZPos());
    vt = std::max(GetVt(), kMinLauncherSpeed);
    return;
  }
  vt = launcher->GetVt();
  const float(*m)[3] = launcher->DmxRows();
  const float lx = static_cast<float>(launcher->XPos());
  const float ly = static_cast<float>(launcher->YPos());
  const float lz = static_cast<float>(launcher->ZPos());
  // The rows of the matrix are the launcher's body axes in world coordinates, so multiplying down
  // the columns turns the body-axis offsets into world ones.
  x = lx + m[0][0] * initXLoc + m[1][0] * initYLoc + m[2][0] * initZLoc;
  y = ly + m[0][1] * initXLoc + m[1][1] * initYLoc + m[2][1] * initZLoc;
  z = lz + m[0][2] * initXLoc + m[1][2] * initYLoc + m[2][2] * initZLoc;
  theta = launcher->Pitch() + initPitch;
  phi = launcher->Roll();
  psi = launcher->Yaw() + initYaw;
  alpha = beta = 0.0f;
  // A launcher on the ground gets exactly the floor speed, even when it is rolling faster. Alpha,
  // beta, rates and load factors stay zero in this case.
  if (launcher->IsSetFlag(SimFlag::onGround) || vt <= kMinLauncherSpeed) {
    vt = kMinLauncherSpeed;
    return;
  }
  const auto* aircraft = dynamic_cast<const AircraftClass*>(launcher);
  const AirframeClass* af = aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
  if (af == nullptr) return;
  p = af->p;
  q = af->q;
  r = af->r;
  launcherN[0] = af->nxcgb;
  launcherN[1] = af->nycgb;
  launcherN[2] = af->nzcgb;
  alpha = af->alpha;
  beta = af->beta;
  // At low speed the inherited alpha and pitch rate are faded out in proportion: at 125 knots half
  // of each is kept. The other rates and beta are not scaled.
  if (af->vcas < kFullAlphaKnots) {
    const float f = af->vcas / kFullAlphaKnots;
    alpha *= f;
    q *= f;
  }
}

// Gives the missile's velocity in body axes: the flight velocity split by alpha and beta, plus the
// rotation rates crossed with the mounting offset, plus the rail speed along x. A roll rate of 1
// rad/s with a y offset of 10 ft adds 10 ft/s to w.
void MissileClass::LaunchVelocity(float railSpeed, float* u, float* v, float* w) const {
  const float a = alpha * kRadiansPerDegree;
  const float b = beta * kRadiansPerDegree;
  *u = vt * std::cos(a) * std::cos(b) + initZLoc * q - initYLoc * r + railSpeed;
  *v = vt * std::sin(b) + initXLoc * r - initZLoc * p;
  *w = vt * std::sin(a) * std::cos(b) + initYLoc * p - initXLoc * q;
}

// Prepares the flight state, which must already exist since ifd is used without a test. The
// missile is left in Carried, a state in which ExecLocal returns early, so another step has to put
// it on the rail.
void MissileClass::LaunchInit() {
  MissileFlightState& s = *ifd;
  GetParentData();
  alt = -z;
  mass = weight / kG;
  emptyMass = inputData != nullptr ? inputData->emptyWeight / kG : 0.0f;
  initialPropellantMass = inputData != nullptr ? inputData->propellantWeight / kG : 0.0f;
  propellantMass = wprop / kG;
  // Needs alt, vt and mass from above: the height sets the air, and the aerodynamic scale qsom is
  // divided by the mass. The Mach number it sets feeds the slope measurement below.
  Atmosphere();
  // The normal-force slope per degree, measured between 0 and 1 degree.
  const float inherited = alpha;
  if (aeroData != nullptr) {
    const float ca0 = Coefficient(*aeroData, aeroData->axial, mach, 0.0f, &s.machIndex, &s.alphaIndex);
    const float cn0 = Coefficient(*aeroData, aeroData->normal, mach, 0.0f, &s.machIndex, &s.alphaIndex);
    const float ca1 = Coefficient(*aeroData, aeroData->axial, mach, 1.0f, &s.machIndex, &s.alphaIndex);
    const float cn1 = Coefficient(*aeroData, aeroData->normal, mach, 1.0f, &s.machIndex, &s.alphaIndex);
    const float one = kRadiansPerDegree;
    // Each bracket is the negative of the stability-axis z coefficient, with sin 0 and cos 0
    // written out as 0 and 1. If the axial values are 0 and the normal one goes from 0 to -0.2,
    // the slope is about 0.2.
    s.normalSlope = (ca1 * std::sin(one) - cn1 * std::cos(one)) - (ca0 * 0.0f - cn0 * 1.0f);
  }
  s.yawSlope = -s.normalSlope;
  alpha = inherited;
  float u = 0.0f, v = 0.0f, w = 0.0f;
  // Speed, alpha and beta are worked out again from the components, so that they include what the
  // launcher's rotation adds at the mounting point.
  LaunchVelocity(0.0f, &u, &v, &w);
  vt = std::sqrt(u * u + v * v + w * w);
  alpha = std::atan2(w, u) * kDegreesPerRadian;
  beta = std::atan2(v, std::sqrt(u * u + w * w)) * kDegreesPerRadian;
  // The matrix comes first because UpdateTrig reads it for sigma, and WorldVelocity reads both the
  // matrix and the sines and cosines.
  BuildRotationMatrix(psi, theta, phi, DmxRows());
  UpdateTrig();
  WorldVelocity();
  s.x.SetOutput(x);
  s.y.SetOutput(y);
  s.z.SetOutput(z);
  runTime = 0.0f;
  launchState = Carried;
  nextTargetUpdate = 0.0f;
  guidancePhase = Boost;
  s.machIndex = s.alphaIndex = s.sideMachIndex = s.betaIndex = s.thrustIndex = 0;
  // A zeroed impulse means no propellant is counted as burned, and zeroed rail states start the
  // missile at rest at the rail's beginning.
  s.impulse = s.railSpeed = s.railTravel = LagState{};
  Aerodynamics();
  SetDelta(xdot, ydot, zdot);
  SetYPR(psi, theta, phi);
}

// Advances one sub-step according to launchState. When RailStep releases the missile, the same
// sub-step is also flown in free flight with the full dt. runTime advances in either case.
void MissileClass::FlyStep(float dt) {
  if (ifd == nullptr) return;
  if (launchState == OnRail) {
    RailStep(dt);
    if (launchState == InFlight) FreeFlightStep(dt);
  } else if (launchState == InFlight) {
    FreeFlightStep(dt);
  }
  runTime += dt;
}

// Carries the missile along with its launcher while the engine pushes it down the rail. Rail speed
// and travel are integrated separately from the launcher's motion, which GetParentData fetches
// afresh each time.
void MissileClass::RailStep(float dt) {
  MissileFlightState& s = *ifd;
  GetParentData();
  BuildRotationMatrix(psi, theta, phi, DmxRows());
  // Launch mode 1 has no rail run: the missile goes into free flight from its mounting point, with
  // the launcher's velocity.
  if (launchMode == 1) {
    launchState = InFlight;
    StartFreeFlight();
    return;
  }
  float u = 0.0f, v = 0.0f, w = 0.0f;
  LaunchVelocity(s.railSpeed.output, &u, &v, &w);
  alpha = std::atan2(w, u) * kDegreesPerRadian;
  // With 1 ft/s or less in the x-z plane the sideslip angle means little, so it is taken as zero.
  beta = u * u + w * w > 1.0f ? std::atan2(v, std::sqrt(u * u + w * w)) * kDegreesPerRadian : 0.0f;
  vt = std::sqrt(u * u + v * v + w * w);
  alt = -z;
  Atmosphere();
  UpdateTrig();
  Aerodynamics();
  Engine(dt);
  float a = s.thrustBody[0] + s.aeroBody[0];
  const float totalMass = emptyMass + initialPropellantMass;
  // The hold-back force is compared as an acceleration of the fully fuelled missile: at 10 slugs,
  // 20 ft/s² or less counts as none. A missile at rest then stays put; one already sliding keeps
  // its rail speed.
  if (totalMass <= 0.0f || a <= kHoldBackPounds / totalMass) a = 0.0f;
  const float railSpeed = IntegrateTrapezoid(a, dt, s.railSpeed);
  const float travel = IntegrateTrapezoid(railSpeed, dt, s.railTravel);
  WorldVelocity();
  // The missile's body load factors: the launcher's and the rail's, with the lever arm of the offsets.
  const float x0 = initXLoc, y0 = initYLoc, z0 = initZLoc;
  s.nBody[0] = launcherN[0] + (q * p * y0 + r * p * z0 + a - (q * q + r * r) * x0) / kG;
  s.nBody[1] = launcherN[1] + (r * q * z0 + q * p * x0 - (r * r + p * p) * y0) / kG;
  // The sign is reversed against body z, so an upward load is positive, as in LoadFactors. The
  // products of the rates are the centripetal terms at the mounting offset.
  s.nBody[2] = launcherN[2] + ((q * q + p * p) * z0 - r * p * x0 - r * q * y0) / kG;
  ToStabilityAndWind(s.nBody, s.sinAlpha, s.cosAlpha, s.sinBeta, s.cosBeta, s.nStability, s.nWind);
  const float speed = std::max(vt, kLeastSpeed);
  // These rates follow from the load factors just found and give free flight its starting vDot,
  // alphaRate and betaRate.
  s.vDot = (s.nWind[0] - s.sinGamma) * kG;
  s.alphaRate = q - (s.sinAlpha * r + s.cosAlpha * p) * s.tanBeta -
                (s.nWind[2] - s.cmu * s.cosGamma) * kG / (s.cosBeta * speed);
  s.betaRate = (s.sinAlpha * p - s.cosAlpha * r) + (s.smu * s.cosGamma + s.nWind[1]) * kG / speed;
  const float rail = inputData != nullptr ? inputData->railLength : 0.0f;
  // Release comes past two thirds of the rail: a 9 ft rail lets go just beyond 6 ft. With no rail
  // length the first positive travel releases it, while zero travel holds it.
  if (travel <= kRailFraction * rail) {
    if (travel > 0.0f) SetOnRailPosition(travel);
    return;
  }
  SetOnRailPosition(travel);
  launchState = InFlight;
  StartFreeFlight();
}

// Puts the missile at its mounting point shifted by the travel along the launcher's x axis. The
// launcher should have been updated before the missile in this frame; otherwise only a trace line
// is logged and the older launcher position is used.
void MissileClass::SetOnRailPosition(float travel) {
  SimBaseClass* launcher = parent;
  if (launcher == nullptr) return;
  const auto* launcherMover = dynamic_cast<const SimMoverClass*>(launcher);
  if (launcherMover != nullptr && launcherMover->SimDataCount() > SimDataCount()) {
    LogPrint(LogCat::weapon, LogLevel::trace, "MissileClass::SetOnRailPosition - Parent data is not yet updated!");
  }
  const float(*m)[3] = launcher->DmxRows();
  const float bx = initXLoc + travel;
  x = static_cast<float>(launcher->XPos()) + m[0][0] * bx + m[1][0] * initYLoc + m[2][0] * initZLoc;
  y = static_cast<float>(launcher->YPos()) + m[0][1] * bx + m[1][1] * initYLoc + m[2][1] * initZLoc;
  z = static_cast<float>(launcher->ZPos()) + m[0][2] * bx + m[1][2] * initYLoc + m[2][2] * initZLoc;
  alt = -z;
}

// Hands over from angles to the integrated state. The quaternion is built from half angles in yaw,
// pitch, roll order: a heading of 90 degrees alone gives e0 = ez = 0.707. The attitude, speed and
// position integrators are seeded here, since FreeFlightStep continues from their stored values
// and not from x, vt or psi.
void MissileClass::StartFreeFlight() {
  MissileFlightState& s = *ifd;
  const float cy = std::cos(psi / 2.0f), sy = std::sin(psi / 2.0f);
  const float cp = std::cos(theta / 2.0f), sp = std::sin(theta / 2.0f);
  const float cr = std::cos(phi / 2.0f), sr = std::sin(phi / 2.0f);
  s.e0 = cy * cp * cr + sy * sp * sr;
  s.ex = cy * cp * sr - sy * sp * cr;
  s.ey = cy * sp * cr + sy * cp * sr;
  s.ez = sy * cp * cr - cy * sp * sr;
  const float e[4] = {s.e0, s.ex, s.ey, s.ez};
  for (int i = 0; i < 4; ++i) s.quaternion[i] = LagState{}, s.quaternion[i].SetOutput(e[i]);
  BuildRotationMatrix(psi, theta, phi, DmxRows());
  UpdateTrig();
  Atmosphere();
  Aerodynamics();
  // Thrust is called and not Engine, so the seeding adds no impulse and burns no propellant.
  Thrust();
  for (MissileFlightState::Channel* channel : {&s.pitch, &s.yaw}) {
    const float start = channel == &s.pitch ? alpha : beta;
    // Filling the whole history with the present angle, in degrees, starts the response settled
    // there, without a jump at release.
    channel->response = SecondOrderState{start, start, start, start, start, start};
    channel->responseSteps = 2;
  }
  s.vDot = s.thrustWind[0] + s.aeroWind[0] - kG * s.sinGamma;
  WorldVelocity();
  // Each integrator starts at its value with its present derivative as the previous one.
  s.speed = LagState{};
  s.speed.SetOutput(vt);
  s.speed.previousInput = s.speed.input = s.vDot;
  const float positions[3] = {x, y, z}, rates[3] = {xdot, ydot, zdot};
  LagState* integrators[3] = {&s.x, &s.y, &s.z};
  for (int i = 0; i < 3; ++i) {
    *integrators[i] = LagState{};
    integrators[i]->SetOutput(positions[i]);
    integrators[i]->previousInput = integrators[i]->input = rates[i];
  }
}

// Forces and load factors are computed first, then body rates, attitude, speed and position. The
// order matters: each stage reads what the one before it left in the flight state.
void MissileClass::FreeFlightStep(float dt) {
  MissileFlightState& s = *ifd;
  // Display type 4 keeps its display in free flight; for the others it is released here. Clearing
  // display as well keeps it from pointing at an object that ownDisplay has freed.
  if (inputData != nullptr && inputData->displayType != 4) {
    display = nullptr;
    ownDisplay.reset();
  }
  Atmosphere();
  YawAutopilot(dt);
  Aerodynamics();
  Engine(dt);
  LoadFactors();
  const float speed = std::max(vt, kLeastSpeed);
  const float rw = (s.smu * s.cosGamma + s.nWind[1]) * kG / speed - s.betaRate;
  p = s.sinAlpha * rw;
  r = s.cosAlpha * rw;
  // This is RailStep's alphaRate equation solved for q. p and r must be set first because they
  // enter through the sideslip term.
  q = (s.cosAlpha * p + s.sinAlpha * r) * s.tanBeta + (s.nWind[2] - s.cmu * s.cosGamma) * kG / (s.cosBeta * speed) +
      s.alphaRate;
  // The quaternion's time derivative: half its product with the body rates p, q and r.
  const float de[4] = {-(s.ex * p + s.ey * q + s.ez * r) / 2.0f, (s.e0 * p + s.ey * r - s.ez * q) / 2.0f,
                       (s.e0 * q + s.ez * p - s.ex * r) / 2.0f, (s.e0 * r + s.ex * q - s.ey * p) / 2.0f};
  float e[4];
  for (int i = 0; i < 4; ++i) e[i] = IntegrateTrapezoid(de[i], dt, s.quaternion[i]);
  // Integration lets the length drift from 1, and the matrix below is a pure rotation only at
  // length 1. The normalised values also go back into the integrators, or the drift would return
  // in the next step.
  const float norm = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]);
  if (norm > 0.0f) {
    for (int i = 0; i < 4; ++i) {
      e[i] /= norm;
      s.quaternion[i].previousOutput = s.quaternion[i].output = e[i];
    }
  }
  s.e0 = e[0], s.ex = e[1], s.ey = e[2], s.ez = e[3];
  float(*m)[3] = DmxRows();
  m[0][0] = s.e0 * s.e0 + s.ex * s.ex - s.ey * s.ey - s.ez * s.ez;
  m[0][1] = 2.0f * (s.ex * s.ey + s.e0 * s.ez);
  // Rounding can push this element slightly past 1, which would put a negative number under the
  // square root for theta.
  m[0][2] = std::clamp(2.0f * (s.ex * s.ez - s.e0 * s.ey), -1.0f, 1.0f);
  m[1][0] = 2.0f * (s.ex * s.ey - s.e0 * s.ez);
  m[1][1] = s.e0 * s.e0 - s.ex * s.ex + s.ey * s.ey - s.ez * s.ez;
  m[1][2] = 2.0f * (s.ey * s.ez + s.e0 * s.ex);
  m[2][0] = 2.0f * (s.ex * s.ez + s.e0 * s.ey);
  m[2][1] = 2.0f * (s.ey * s.ez - s.e0 * s.ex);
  m[2][2] = s.e0 * s.e0 - s.ex * s.ex - s.ey * s.ey + s.ez * s.ez;
  psi = std::atan2(m[0][1], m[0][0]);
  // An arcsine written with atan2. With z down, a nose-up attitude has a negative element here:
  // -0.5 gives a theta of 30 degrees.
  theta = -std::atan2(m[0][2], std::sqrt(1.0f - m[0][2] * m[0][2]));
  phi = std::atan2(m[1][2], m[2][2]);
  UpdateTrig();
  // UpdateTrig has just renewed sinGamma, so gravity along the path belongs to the new attitude,
  // while thrust and drag are those found before the turn.
  s.vDot = s.thrustWind[0] + s.aeroWind[0] - kG * s.sinGamma;
  vt = IntegrateTrapezoid(s.vDot, dt, s.speed);
  WorldVelocity();
  // After a ground impact the position stays where it is, though attitude and speed still advance.
  if (done != GroundImpact) {
    x = IntegrateTrapezoid(xdot, dt, s.x);
    y = IntegrateTrapezoid(ydot, dt, s.y);
    z = IntegrateTrapezoid(zdot, dt, s.z);
    alt = -z;
  }
}

// Needs a current matrix and UpdateTrig's values. At 1000 ft/s and a climb angle of 60 degrees the
// horizontal speed is 250 ft/s and zdot is -866, negative because z points down.
void MissileClass::WorldVelocity() {
  const MissileFlightState& s = *ifd;
  const float(*m)[3] = DmxRows();
  const float bx = s.cosAlpha * s.cosBeta, by = s.sinBeta, bz = s.sinAlpha * s.cosBeta;
  const float hx = m[0][0] * bx + m[1][0] * by + m[2][0] * bz;
  const float hy = m[0][1] * bx + m[1][1] * by + m[2][1] * bz;
  // The horizontal part carries cos gamma twice (hx and hy already hold it once): climbs and dives
  // are steeper and slower over the ground than the speed alone gives.
  xdot = vt * hx * s.cosGamma;
  ydot = vt * hy * s.cosGamma;
  zdot = -vt * s.sinGamma;
}

// Derives the path angles from attitude, alpha and beta. It must follow each change of these and
// of the matrix, since the forces, WorldVelocity and the rate equations use the stored results.
void MissileClass::UpdateTrig() {
  MissileFlightState& s = *ifd;
  s.sinPsi = std::sin(psi), s.cosPsi = std::cos(psi);
  s.sinPhi = std::sin(phi), s.cosPhi = std::cos(phi);
  s.sinTheta = std::sin(theta), s.cosTheta = std::cos(theta);
  const float a = alpha * kRadiansPerDegree, b = beta * kRadiansPerDegree;
  s.sinAlpha = std::sin(a), s.cosAlpha = std::cos(a), s.tanAlpha = std::tan(a);
  s.sinBeta = std::sin(b), s.cosBeta = std::cos(b), s.tanBeta = std::tan(b);
  // With wings level and no sideslip this reduces to sin(theta - alpha): a pitch of 10 degrees
  // with an alpha of 4 gives a path angle of 6.
  s.sinGamma = (s.sinTheta * s.cosAlpha - s.cosPhi * s.sinAlpha * s.cosTheta) * s.cosBeta -
               s.sinPhi * s.sinBeta * s.cosTheta;
  s.sinGamma = std::clamp(s.sinGamma, -1.0f, 1.0f);
  s.cosGamma = std::sqrt(1.0f - s.sinGamma * s.sinGamma);
  s.gamma = std::asin(s.sinGamma);
  s.smu = s.sinPhi * s.cosBeta * s.cosTheta + (s.sinTheta * s.cosAlpha - s.cosPhi * s.cosTheta * s.sinAlpha) * s.sinBeta;
  s.cmu = s.cosPhi * s.cosTheta * s.cosAlpha + s.sinTheta * s.sinAlpha;
  s.mu = std::atan2(s.smu, s.cmu);
  const float(*m)[3] = DmxRows();
  const float bx = s.cosAlpha * s.cosBeta, by = s.sinBeta, bz = s.sinAlpha * s.cosBeta;
  // The heading of the velocity, which differs from psi when there is sideslip or alpha in a bank.
  s.sigma = std::atan2(m[0][1] * bx + m[1][1] * by + m[2][1] * bz, m[0][0] * bx + m[1][0] * by + m[2][0] * bz);
  // The total angle between the body x axis and the velocity: alpha 3 and beta 4 degrees give
  // about 5. The clamp keeps rounding from taking acos out of its domain.
  alphat = std::acos(std::clamp(s.cosBeta * s.cosAlpha, -1.0f, 1.0f)) * kDegreesPerRadian;
}

void MissileClass::Atmosphere() {
  MissileFlightState& s = *ifd;
  const MissileAtmosphere a = MissileAtmosphereAt(alt);
  rho = 0.0023769f * a.sigma;
  ps = kSeaLevelPressure * a.sigma * a.theta;
  mach = vt / (1116.44f * std::sqrt(a.theta));
  // Knots from the true speed and the density ratio alone, with no compressibility term.
  vcas = std::sqrt(a.sigma) * vt * 0.592474f;
  s.dynamicPressure = rho * vt * vt / 2.0f;
  const float refArea = inputData != nullptr ? inputData->refArea : 0.0f;
  // With zero mass the previous qsom is kept, so nothing is divided by zero.
  if (mass != 0.0f) s.qsom = refArea * s.dynamicPressure / mass;
  s.qovt = vt > 0.0f ? s.dynamicPressure / vt : 0.0f;
}

// Turns coefficients into accelerations through qsom, so Atmosphere must have run for the present
// speed and mass. The side force reads the normal table again by the size of beta, with bracket
// indices of its own so that the two look-ups do not disturb each other.
void MissileClass::Aerodynamics() {
  MissileFlightState& s = *ifd;
  if (aeroData == nullptr) {
    // Without data the forces must be cleared, as LoadFactors and the speed equation still add
    // them; thrust and gravity then act alone.
    for (float* v : {s.aeroBody, s.aeroStability, s.aeroWind}) v[0] = v[1] = v[2] = 0.0f;
    return;
  }
  const MissileAeroData& aero = *aeroData;
  s.aeroBody[0] = Coefficient(aero, aero.axial, mach, alphat, &s.machIndex, &s.alphaIndex) * s.qsom;
  s.aeroBody[1] =
      Coefficient(aero, aero.normal, mach, std::fabs(beta), &s.sideMachIndex, &s.betaIndex) * Sign(beta) * s.qsom;
  s.aeroBody[2] = Coefficient(aero, aero.normal, mach, alphat, &s.machIndex, &s.alphaIndex) * Sign(alpha) * s.qsom;
  ToStabilityAndWind(s.aeroBody, s.sinAlpha, s.cosAlpha, s.sinBeta, s.cosBeta, s.aeroStability, s.aeroWind);
}

// The thrust at the time of flight and its acceleration in the three frames.
void MissileClass::Thrust() {
  MissileFlightState& s = *ifd;
  thrust = 0.0f;
  const MissileEngineData* engine = engineData;
  // Past the last time in the table, or with arrays shorter than numBreaks, thrust stays zero. A
  // single entry gives constant thrust until its time.
  if (engine != nullptr && engine->numBreaks > 0 && engine->times.size() >= static_cast<size_t>(engine->numBreaks) &&
      engine->thrust.size() >= static_cast<size_t>(engine->numBreaks) && runTime <= engine->times.back()) {
    thrust = engine->numBreaks == 1 ? engine->thrust[0]
                                    : Table1D(runTime, engine->times.data(), engine->thrust.data(), engine->numBreaks,
                                              &s.thrustIndex);
  }
  // Thrust grows as the outside pressure falls: the factor is 1 at sea level, 1.5 at half that
  // pressure and approaches 2 in a vacuum.
  s.thrustBody[0] = mass > 0.0f ? (1.0f + (kSeaLevelPressure - ps) / kSeaLevelPressure) * thrust / mass : 0.0f;
  s.thrustBody[1] = s.thrustBody[2] = 0.0f;
  ToStabilityAndWind(s.thrustBody, s.sinAlpha, s.cosAlpha, s.sinBeta, s.cosBeta, s.thrustStability, s.thrustWind);
}

// Burns propellant by the impulse delivered and renews weight and mass. Thrust runs first, so this
// step's acceleration uses the mass from before the burn.
void MissileClass::Engine(float dt) {
  MissileFlightState& s = *ifd;
  Thrust();
  impulse = IntegrateTrapezoid(thrust, dt, s.impulse);
  if (inputData != nullptr) {
    const float total = inputData->totalImpulse;
    if (total > 0.0f) {
      // Half the total impulse spent leaves half the propellant. The floor of zero covers a thrust
      // table that delivers more than the stated total.
      wprop = std::max(0.0f, (1.0f - impulse / total) * inputData->propellantWeight);
    } else {
      // Without a total impulse the propellant lasts as long as the thrust table.
      wprop = thrust > 0.0f ? inputData->propellantWeight : 0.0f;
    }
    weight = inputData->emptyWeight + wprop;
    if (s.secondStageSeparated != 0 && auxData != nullptr) weight -= auxData->SecondStageWeight;
    mass = weight / kG;
    propellantMass = wprop / kG;
  }
  const bool burning = s.thrustBody[0] > 0.0f;
  // powerOutput still holds the previous step's state here, so this runs only when the engine goes
  // from off to burning. It must be tested before the assignment below.
  if (burning && powerOutput == 0.0f) {
    if (Drawable() != nullptr) {
      SimSfxRequest glow;
      glow.kind = kIgnitionEffect;
      glow.x = x, glow.y = y, glow.z = z;
      glow.timeToLive = 5.3f;
      glow.scale = 5.0f;
      simhook::AddSfx(glow);
    }
    if (simhook::Recording()) simhook::RecordPosition(SimRecordedPosition{runTime, Type(), this, x, y, z, psi, theta, phi, nullptr});
  }
  powerOutput = burning ? 1.0f : 0.0f;
  SetPowerLevel(powerOutput);
}

void MissileClass::LoadFactors() {
  MissileFlightState& s = *ifd;
  const float* thrustFrames[3] = {s.thrustBody, s.thrustStability, s.thrustWind};
  const float* aeroFrames[3] = {s.aeroBody, s.aeroStability, s.aeroWind};
  float* nFrames[3] = {s.nBody, s.nStability, s.nWind};
  for (int f = 0; f < 3; ++f) {
    nFrames[f][0] = (thrustFrames[f][0] + aeroFrames[f][0]) / kG;
    nFrames[f][1] = (thrustFrames[f][1] + aeroFrames[f][1]) / kG;
    // Dividing by -kG makes an upward load positive: -64.354 ft/s² along z is a load factor of 2.
    nFrames[f][2] = (thrustFrames[f][2] + aeroFrames[f][2]) / -kG;
  }
}
