/*
 * Shapes pilot inputs into rotor control angles, advances the helicopter by one frame and
 * publishes the resulting angles to its owner. Step uses the angles last set by SetControls; type
 * 4 goes through SimpleStep, while the others run FullSubStep five times and then OutputStep. The
 * stored sines and cosines are shared state: both models refresh them after moving the angles, and
 * OutputStep and the next sub-step's gravity terms read them.
 */
#include "sim/airframe/HeliModel.h"

#include <algorithm>
#include <cmath>

#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHeliGravity = 32.177f;
constexpr float kSeaLevelDensity = 0.0023769f;
constexpr float kHalfSeaLevelDensity = 0.00118845f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kAngleDegToRad = 0.01745329f;
constexpr float kKnotsPerFps = 0.592474f;

// (value ∓ band) / (1 − band) outside ±band, else 0.
float PlayerDeadBand(float value, float band) {
  // Subtracting the band makes the output start from 0 at its edge instead of jumping, and the
  // division restores full travel. With a band of 0.05, an input of 0.525 gives 0.475 / 0.95 =
  // 0.5, and 1 still gives 1.
  if (value > band) return (value - band) / (1.0f - band);
  if (value < -band) return (value + band) / (1.0f - band);
  return 0.0f;
}

// Inches become feet here. The result is positive for a part aft of the centre of gravity or, with
// waterlines, above it.
float Arm(float station, float cgStation) { return (station - cgStation) / 12.0f; }

}  // namespace

HeliConstants HeliDerivedConstants(const HeliTypeData& d) {
  HeliConstants k;
  const float R = d.radius, e = d.hingeOffset, a = d.liftSlope, c = d.chord, b = d.bladeCount;
  k.m = d.weight / kHeliGravity;
  k.omega = d.rpm * kTwoPi / 60.0f;
  k.omegaTr = d.trRpm * kTwoPi / 60.0f;
  k.omegaR = k.omega * R;
  k.rho = kSeaLevelDensity;
  k.halfRho = kHalfSeaLevelDensity;
  k.lock = a * c * R * R * R * R * k.rho / d.bladeInertia * k.omega / 16.0f * (1.0f + 2.6666667f * e / R);
  k.K = k.omega * e * 0.75f / R / k.lock + d.K1;
  const float ratio = k.omega / k.lock;
  k.F1 = k.omega / (1.0f + ratio * ratio);
  k.F2 = k.omega * k.F1 / k.lock;
  // This override has to follow F2, which is derived from the general F1. With F1 at 0, each
  // flapping rate in FullSubStep depends on only one of E1 and E2.
  if (d.type == 0) k.F1 = 0.0f, k.F2 = k.lock;
  k.H1 = k.omega * k.omega * (1.5f * e * d.bladeInertia / R) * b / 2.0f;
  k.H2 = k.omegaR * a * e * k.omegaR * b * R * c * kHalfSeaLevelDensity / 6.0f;
  if (d.type == 0) k.H2 /= 8.0f;
  if (d.type == 3) k.H2 *= 0.8f;
  k.CT = d.weight / (R * R * k.omegaR * k.omegaR * 0.0074672517f);
  k.aSigma = a * b * c / R / kPi;
  k.da1du = (8.0f * k.CT / k.aSigma + std::sqrt(k.CT / 2.0f)) * 2.0f / (k.omega * R);
  k.db1dv = -k.da1du;
  k.kT = R * c * b * a * k.rho * R * k.omega / 4.0f;
  k.Amr = R * k.rho * R * kPi;
  k.kP = b * R * c * d.cd0;
  k.xHub = Arm(d.hubStation, d.cgStation), k.hHub = Arm(d.hubWaterline, d.cgWaterline);
  k.xFus = Arm(d.fusStation, d.cgStation), k.hFus = Arm(d.fusWaterline, d.cgWaterline);
  k.xHt = Arm(d.htStation, d.cgStation), k.hHt = Arm(d.htWaterline, d.cgWaterline);
  k.xVf = Arm(d.vfStation, d.cgStation), k.hVf = Arm(d.vfWaterline, d.cgWaterline);
  k.xTr = Arm(d.trStation, d.cgStation), k.hTr = Arm(d.trWaterline, d.cgWaterline);
  return k;
}

// Members are initialised in their declared order, so data_ must stay declared ahead of k, which
// is computed from it.
HeliModel::HeliModel(SimBaseClass* owner, int kind)
    : type(HeliTypeNumber(kind)), owner_(owner), data_(&HeliTypeRecord(kind)), k(HeliDerivedConstants(*data_)) {
  SetAngleSines();
}

// Set phi, theta and psi beforehand, because ResetAttitude builds the quaternion from them. As z
// is positive down, the starting w is a 10 ft/s climb.
void HeliModel::Place(double px, double py, double pz) {
  x = px, y = py, z = pz;
  w = -10.0f;
  ResetAttitude();
}

void HeliModel::SetControls(float pitch, float roll, float collective, float pedal) {
  C = collective;
  if (computerInput != 0) {
    P = pitch, R = roll, D = pedal;
  } else {
    // The dead band returns exactly 0 for a nearly centred stick, and SimpleStep relies on that:
    // its R != 0 test chooses between turning and levelling the roll.
    P = PlayerDeadBand(pitch, 0.05f);
    R = PlayerDeadBand(roll, 0.15f);
    D = PlayerDeadBand(pedal, 0.3f);
  }
  const HeliTypeData& d = *data_;
  B1 = (-P * d.B1Gain + d.B1Offset) * kDegToRad;
  A1 = (R * d.A1Gain + d.A1Offset) * kDegToRad;
  theta0 = (C * d.theta0Gain + d.theta0Offset) * kDegToRad;
  theta0Tr = (D * d.theta0TrGain + d.theta0TrOffset) * kDegToRad;
}

void HeliModel::Step() {
  if (type == 4) {
    // SimpleStep calls OutputStep itself, hence the early return.
    SimpleStep(gMajorFrameSec);
    return;
  }
  const float sub = gMajorFrameSec / static_cast<float>(kFullSubSteps);
  for (int i = 0; i < kFullSubSteps; ++i) FullSubStep(sub);
  OutputStep();
}

void HeliModel::SetAngleSines() {
  sphi = std::sin(phi), cphi = std::cos(phi);
  sth = std::sin(theta), cth = std::cos(theta);
  spsi = std::sin(psi), cpsi = std::cos(psi);
}

void HeliModel::OutputStep() {
  const float sa = std::sin(alpha * kAngleDegToRad), ca = std::cos(alpha * kAngleDegToRad);
  const float sb = std::sin(beta * kAngleDegToRad), cb = std::cos(beta * kAngleDegToRad);
  // The sines and cosines of φ, θ, ψ are the last step's, taken after its angles.
  // Rounding can take the sine a hair past 1; the cosine's square is held at 0 or above.
  const float sg = (sth * ca - cphi * sa * cth) * cb - cth * sphi * sb;
  const float cg = std::sqrt(std::max(0.0f, 1.0f - sg * sg));
  // The cosine is never negative, so gmma stays within ±90°. With alpha and beta at 0, sg reduces
  // to sth and gmma equals theta.
  gmma = std::atan2(sg, cg);
  mu = std::atan2((ca * sth - cphi * cth * sa) * sb + cth * sphi * cb, sth * sa + ca * cphi * cth);
  const float G = cb * (cth * ca + sa * cphi * sth) + sb * sphi * sth;
  sigma = std::atan2((cphi * sb - sphi * sa * cb) * cpsi + G * spsi, (sphi * sa * cb - cphi * sb) * spsi + G * cpsi);
  // Type 4 has already set vcas from its signed speed, which is negative when the nose is up; a
  // square root here would lose that sign.
  if (type != 4) vcas = std::sqrt(u * u + v * v) * kKnotsPerFps;
  float* table = owner_ != nullptr ? owner_->AngleTable() : nullptr;
  // Without a table the angles above are still updated in the model's own members.
  if (table == nullptr) return;
  namespace A = AngleEntry;
  table[A::sinTheta] = sth, table[A::cosTheta] = cth;
  table[A::sinPhi] = sphi, table[A::cosPhi] = cphi;
  table[A::sinPsi] = spsi, table[A::cosPsi] = cpsi;
  table[A::sinAlpha] = sa, table[A::cosAlpha] = ca;
  table[A::sinBeta] = sb, table[A::cosBeta] = cb, table[A::tanBeta] = std::tan(beta * kAngleDegToRad);
  table[A::sinGamma] = std::sin(gmma), table[A::cosGamma] = std::cos(gmma);
  table[A::sinMu] = std::sin(mu), table[A::cosMu] = std::cos(mu);
  table[A::sinSigma] = std::sin(sigma), table[A::cosSigma] = std::cos(sigma);
}

void HeliModel::WriteOwnerMatrix(const float (&m)[3][3]) const {
  if (owner_ == nullptr) return;
  float (*dmx)[3] = owner_->DmxRows();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) dmx[i][j] = m[i][j];
}
