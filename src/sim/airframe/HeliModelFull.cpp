// One sub-step of the full rotorcraft model (types 0 to 3): air data, flapping, main-rotor
// thrust, fuselage, main-rotor forces, power and torque, tail rotor, tail surfaces, the sums, the
// body-axis equations of motion, the earth velocities, attitude and position.
#include <algorithm>
#include <cmath>

#include "sim/airframe/HeliModel.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHeliGravity = 32.177f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kRateLimit = 6.2831855f;

// One pass of the induced-velocity iteration: thrust from the inflow, then the induced velocity
// from momentum theory with the in-plane and through-disc flow.
// The iteration of a rotor's thrust and induced velocity (momentum theory with the through-disc
// inflow and the cross flow), from the last step's induced velocity. Taken in double: in fast
// flight it is the root of a difference of near-equal terms, and its passes amplify rounding.
void IterateInflow(double bladeInflow, double inflow, double crossFlowSquared, double thrustSlope, double area,
                   float& thrust, float& induced) {
  double T = thrust, vi = induced;
  for (int i = 0; i < HeliModel::kInflowIterations; ++i) {
    T = (bladeInflow - vi) * thrustSlope;
    const double H = (inflow * (inflow - 2.0 * vi) + crossFlowSquared) / 2.0;
    const double half = T / 2.0 / area;
    vi = std::sqrt(std::fabs(std::sqrt(H * H + half * half) - H));
  }
  thrust = static_cast<float>(T), induced = static_cast<float>(vi);
}

// A tail surface's force: the stall-limited form once the flow angle is large.
float SurfaceForce(float flow, float u, float speed, float maxCoefficient, float slopeCoefficient, float uuCoefficient,
                   float halfRho) {
  if (std::fabs(flow) > 0.3f * std::fabs(u)) return std::fabs(speed) * maxCoefficient * halfRho * flow;
  return (std::fabs(u) * slopeCoefficient * flow + uuCoefficient * u * u) * halfRho;
}

}  // namespace

void HeliModel::MainRotorThrust() {
  const HeliTypeData& d = *data_;
  terms.wr = (a1 - d.shaftTilt) * u + w - b1 * v;
  terms.wb = (0.75f * d.twist + theta0) * k.omegaR * 0.6666667f + terms.wr;
  IterateInflow(terms.wb, terms.wr, u * u + v * v, k.kT, k.Amr, T, vi);
}

void HeliModel::FuselageAndMainRotor() {
  const HeliTypeData& d = *data_;
  HeliTerms& t = terms;
  const float U2 = u * u, V2 = v * v;
  t.wv = type == 3 ? 0.0f : w - vi;
  t.eps = t.wv == 0.0f ? 0.0f : (k.hHub - k.hFus) * (-u / t.wv) - (k.xFus - k.xHub);
  t.Xfus = k.halfRho * d.fusXuu * U2;
  t.Yfus = k.halfRho * d.fusYvv * V2;
  t.Zfus = k.halfRho * d.fusZww * t.wv * t.wv;
  t.Lfus = k.hFus * t.Yfus;
  t.Mfus = t.eps * t.Zfus - k.hFus * t.Xfus;
  t.Ndamp = -0.004f * std::fabs(r) * k.m * r;
  t.Xmr = -(a1 - d.shaftTilt) * T;
  t.Ymr = T * b1;
  t.Zmr = -T;
  t.Lmr = (a1 + B1 - d.K1 * b1) * k.H2 + T * b1 * k.hHub + b1 * k.H1;
  t.Mmr = k.H2 * (A1 - b1 - d.K1 * a1) - T * k.xHub - k.hHub * t.Xmr + a1 * k.H1;
  t.powerInduced = T * vi;
  t.powerClimb = d.weight * zdot;
  t.powerParasite = -(u * t.Xfus + v * t.Yfus + t.wv * t.Zfus);
  t.powerProfile = k.omegaR * (k.omegaR * k.omegaR + 4.6f * (U2 + V2)) * k.kP / 4.0f * k.halfRho;
  t.power = t.powerInduced + t.powerClimb + t.powerParasite + t.powerProfile;
  t.torque = t.power / k.omega;
  t.Nq = (type == 3 ? 0.2f : 0.53f) * t.torque;
}

void HeliModel::TailRotor() {
  const HeliTypeData& d = *data_;
  const float vr = -(v - r * k.xTr + p * k.hTr);
  const float wb = (0.75f * d.trTwist + theta0Tr) * d.trRadius * k.omegaTr * 0.6666667f + vr;
  const float wTr = w + q * k.xTr;
  const float Rtr = d.trRadius;
  const float kTtr = k.rho * k.omegaTr * Rtr * Rtr * Rtr * d.trLiftSlope * d.trSolidity * kPi / 4.0f;
  const float area = kPi * Rtr * Rtr * k.rho;
  IterateInflow(wb, vr, u * u + wTr * wTr, kTtr, area, Ttr, viTr);
  terms.Ytr = Ttr;
  terms.Ltr = Ttr * k.hTr;
  terms.Ntr = -Ttr * k.xTr;

}

void HeliModel::HorizontalTail() {
  const HeliTypeData& d = *data_;
  HeliTerms& t = terms;
  if (type == 3) {
    t.wa = q * k.xHt;
  } else {
    const float dv = vi - w;
    float wake = 0.0f;
    if (dv != 0.0f) {
      float Xw = (k.hHub - k.hHt) * u / dv - (k.xHt - k.xHub - d.radius);
      if (type == 0) Xw += 1.0f;
      if (Xw > 0.0f && Xw < d.radius) wake = 2.0f * (1.0f - Xw / d.radius);
    }
    t.wa = w - vi * wake + q * k.xHt;
  }
  t.Vht = std::sqrt(t.wa * t.wa + v * v + u * u);
  t.Zht = SurfaceForce(t.wa, u, t.Vht, d.htZmax, d.htZuw, d.htZuu, k.halfRho);
  t.Mht = t.Zht * k.xHt;
}

void HeliModel::VerticalFin() {
  const HeliTypeData& d = *data_;
  HeliTerms& t = terms;
  t.va = (type == 3 ? 0.0f : viTr) + v - r * k.xVf;
  t.Vvf = std::sqrt(t.va * t.va + u * u);
  t.Yvf = SurfaceForce(t.va, u, t.Vvf, d.vfYmax, d.vfYuv, d.vfYuu, k.halfRho);
  t.Lvf = k.hVf * t.Yvf;
  t.Nvf = -t.Yvf * k.xVf;
}

void HeliModel::FullSubStep(float stepSec) {
  const HeliTypeData& d = *data_;
  HeliTerms& t = terms;
  dt = stepSec;
  vt = std::sqrt(u * u + v * v + w * w);

  // Flapping.
  const float E1 = v * k.da1du + (b1 - A1) + k.K * a1;
  const float E2 = a1 + B1 - k.K * b1 + u * k.db1dv;
  const float a1Dot = -k.F2 * E2 - k.F1 * E1 - q;
  const float b1Dot = k.F1 * E2 - k.F2 * E1 - p;
  a1 += dt * 0.5f * (prevA1Dot_ + a1Dot);
  b1 += dt * 0.5f * (prevB1Dot_ + b1Dot);
  prevA1Dot_ = a1Dot, prevB1Dot_ = b1Dot;

  MainRotorThrust();
  FuselageAndMainRotor();
  TailRotor();
  HorizontalTail();
  VerticalFin();

  const float gm = kHeliGravity * k.m;
  t.X = t.Xmr + t.Xfus - gm * sth;
  t.Y = t.Yvf + t.Ytr + t.Ymr + t.Yfus + gm * cth * sphi;
  t.Z = t.Zht + t.Zmr + t.Zfus + gm * cth * cphi;
  t.L = (t.Lvf + t.Ltr) / d.tailMomentDivisor + t.Lmr + t.Lfus;
  t.M = t.Mht + t.Mmr + t.Mfus;
  t.N = t.Nvf + t.Ntr + t.Nq + t.Ndamp;

  const float pDot = t.L / d.Ixx;
  const float dots[6] = {
      t.X / k.m - (w * q - v * r),
      w * p - r * u + t.Y / k.m,
      q * u - v * p + t.Z / k.m,
      pDot,
      t.M / d.Iyy - (d.Ixx - d.Izz) * r * p / d.Iyy + (r * r - p * p) * d.Ixz / d.Iyy,
      d.Ixz * pDot / d.Izz + t.N / d.Izz,
  };
  float* state[6] = {&u, &v, &w, &p, &q, &r};
  for (int i = 0; i < 6; ++i) {
    *state[i] += dt * (1.5f * dots[i] - 0.5f * prevDot_[i]);
    prevDot_[i] = dots[i];
  }
  // A tumbling airframe's rates would grow until the explicit steps above lose the state; no
  // helicopter turns faster than once a second about any axis.
  p = std::clamp(p, -kRateLimit, kRateLimit);
  q = std::clamp(q, -kRateLimit, kRateLimit);
  r = std::clamp(r, -kRateLimit, kRateLimit);

  xdot = (u * cth + w * sth) * cphi * cpsi;
  ydot = v * cpsi + u * spsi;
  zdot = -(u * sth - w * cth) * cphi;
  AttitudeStep();
  x += dt * 0.5f * (prevXdot_ + xdot);
  y += dt * 0.5f * (prevYdot_ + ydot);
  z += dt * 0.5f * (prevZdot_ + zdot);
  prevXdot_ = xdot, prevYdot_ = ydot, prevZdot_ = zdot;

  SetAngleSines();
  alpha = std::atan2(w, u) * kRadToDeg;
  beta = std::atan2(v, u) * kRadToDeg;
}
