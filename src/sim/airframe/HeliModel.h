#pragma once
// HeliModel: the flight model of a helicopter. It owns the helicopter's motion state, takes four
// control inputs once per frame and advances the state by one sim frame, writing its owner's
// rotation matrix and angle table (either may be absent: a model without an owner only keeps its
// own state).
//
// Types 0 to 3 are a full rotorcraft model (flapping, main and tail rotor thrust with an iterated
// induced velocity, fuselage and tail surfaces, power and torque, rigid-body equations in body
// axes, a quaternion attitude) run in five fixed sub-steps per frame with no allocation; type 4 is
// a kinematic model of a handful of operations per frame, cheap enough for hundreds of computer
// helicopters. Distances are feet, speeds ft/s, angles radians (z and w positive down).
#include <cstdint>

#include "sim/airframe/HeliTypeData.h"
#include "sim/core/base/SimMath.h"

class SimBaseClass;

// Constants derived from a type record when the model is made.
struct HeliConstants {
  float m = 0, omega = 0, omegaTr = 0, omegaR = 0;
  float rho = 0, halfRho = 0;
  float lock = 0, K = 0, F1 = 0, F2 = 0, H1 = 0, H2 = 0;
  float CT = 0, aSigma = 0, da1du = 0, db1dv = 0;
  float kT = 0, Amr = 0, kP = 0;
  float xHub = 0, hHub = 0, xFus = 0, hFus = 0, xHt = 0, hHt = 0, xVf = 0, hVf = 0, xTr = 0, hTr = 0;
};

// The force, moment and power terms of the last full sub-step.
struct HeliTerms {
  float wr = 0, wb = 0;  // main rotor: relative and blade-plane inflow
  float wv = 0, eps = 0;  // rotor wake on the fuselage and its moment arm
  float Xfus = 0, Yfus = 0, Zfus = 0, Lfus = 0, Mfus = 0;
  float Ndamp = 0;
  float Xmr = 0, Ymr = 0, Zmr = 0, Lmr = 0, Mmr = 0;
  float powerInduced = 0, powerClimb = 0, powerParasite = 0, powerProfile = 0, power = 0, torque = 0, Nq = 0;
  float Ytr = 0, Ltr = 0, Ntr = 0;
  float wa = 0, Vht = 0, Zht = 0, Mht = 0;
  float va = 0, Vvf = 0, Yvf = 0, Lvf = 0, Nvf = 0;
  float X = 0, Y = 0, Z = 0, L = 0, M = 0, N = 0;
};

class HeliModel {
 public:
  static constexpr int kFullSubSteps = 5;
  static constexpr int kInflowIterations = 4;

  // Any type outside 0..4 flies type 2.
  HeliModel(SimBaseClass* owner, int type);

  // Position (ft, z down); w = −10 ft/s; the attitude restarts from φ, θ, ψ.
  void Place(double px, double py, double pz);
  // Shapes the inputs (dead bands unless computerInput) and sets the control angles.
  void SetControls(float pitch, float roll, float collective, float pedal);
  // One sim frame of gMajorFrameSec.
  void Step();

  // The parts of Step, for the owners' own stepping and for tests.
  void SimpleStep(float frameSec);
  void FullSubStep(float stepSec);
  void OutputStep();
  void ResetAttitude();

  float GetMass() const { return k.m; }
  const HeliTypeData& TypeData() const { return *data_; }
  const HeliConstants& Constants() const { return k; }
  const HeliTerms& Terms() const { return terms; }

  int type = 0;
  int32_t computerInput = 0;
  float dt = 0.0f;

  // State.
  double x = 0.0, y = 0.0, z = 0.0;
  float u = 0, v = 0, w = 0, p = 0, q = 0, r = 0;
  float xdot = 0, ydot = 0, zdot = 0;
  float phiDot = 0, thetaDot = 0, psiDot = 0;  // the simple model's angle rates
  float phi = 0, theta = 0, psi = 0;
  float sphi = 0, cphi = 1, sth = 0, cth = 1, spsi = 0, cpsi = 1;
  float a1 = 0, b1 = 0;
  float theta0 = 0, A1 = 0, B1 = 0, theta0Tr = 0;
  float P = 0, R = 0, C = 0, D = 0;  // shaped inputs
  float vi = 0, T = 0, viTr = 0, Ttr = 0;
  float e0 = 1, e1 = 0, e2 = 0, e3 = 0;

  // Outputs: α, β in degrees; γ, μ, σ in radians; indicated speed in knots; VT in ft/s.
  float alpha = 0, beta = 0, gmma = 0, mu = 0, sigma = 0, vcas = 0, vt = 0;

 private:
  void SetAngleSines();
  void WriteOwnerMatrix(const float (&m)[3][3]) const;
  void AttitudeStep();
  void AnglesFromQuaternion(const float (&m)[3][3]);
  void TailRotor();
  void HorizontalTail();
  void VerticalFin();
  void MainRotorThrust();
  void FuselageAndMainRotor();

  SimBaseClass* owner_;
  const HeliTypeData* data_;
  HeliConstants k;
  HeliTerms terms;

  // Previous values: derivatives of u, v, w, p, q, r; earth velocities; angle rates; flapping rates.
  float prevDot_[6] = {};
  float prevXdot_ = 0, prevYdot_ = 0, prevZdot_ = 0;
  float prevPhiDot_ = 0, prevThetaDot_ = 0, prevPsiDot_ = 0;
  float prevA1Dot_ = 0, prevB1Dot_ = 0;
  LagState eLag_[4];
};

// The derived constants of a type.
HeliConstants HeliDerivedConstants(const HeliTypeData& d);
