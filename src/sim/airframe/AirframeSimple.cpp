// AirframeClass::SimpleModel: the kinematic model of model kind 1, stepped once per frame. The
// stick turns the flight path directly (pitch rate towards 89 degrees of climb, bank towards the
// type's limit with a coordinated turn), the speed follows thrust and drag, and alpha follows the
// load factor the path needs; the ground run and touch-down are the full model's.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimMover.h"

namespace {

constexpr float kMaxAngle = 1.5533428f;        // 89 degrees
constexpr float kNoseDrop = -0.78539807f;       // 45 degrees
constexpr float kHalfTurn = 3.1415923f;
constexpr float kFullTurn = 6.2831845f;
constexpr float kSlowTurnRate = 0.3490658f;     // 20 degrees per second of roll stick
constexpr float kLeastTurnRate = 0.03490658f;
constexpr float kLeastSpeed = 1e-5f;
constexpr float kTakeoffAlpha = 13.0f;
// The brain's landing and take-off modes fly without the coordinated turn.
constexpr int kLandingMode = 5, kTakeoffMode = 7;

// NaN fails every comparison, so HoldAngle and WrapHeading would pass it through and it would stay
// in the integrated angle.
float Finite(float value) { return std::isnan(value) ? 0.0f : value; }

// value held to +-limit; the rate is stopped at the limit.
void HoldAngle(float& angle, float& rate) {
  if (angle > kMaxAngle) {
    angle = kMaxAngle;
    rate = 0.0f;
  } else if (angle < -kMaxAngle) {
    angle = -kMaxAngle;
    rate = 0.0f;
  }
}

// One turn at most is taken off or added, enough while a step is shorter than a turn: 3.2 becomes
// about -3.083.
float WrapHeading(float heading) {
  if (heading > kHalfTurn) return heading - kFullTurn;
  if (heading < -kHalfTurn) return heading + kFullTurn;
  return heading;
}

}  // namespace

// The order matters: the rates move the path angles, the new bank sets the load factor, and speed
// and alpha must be settled before the position moves. Lift-off happens in SimpleGroundStep, so
// the first touch-down check comes a frame later.
void AirframeClass::SimpleModel(float T) {
  const float ps = pstick;
  const bool hidden = gHiddenVariant && IsPlayer() && Owner().AutopilotType() == AirframeOwner::kAutopilotOff;
  bool groundTarget = false;
  int mode = -1;
  const bool hasBrain = platform != nullptr && simhook::BrainState(platform, &groundTarget, &mode);
  SimpleRates(hidden, hasBrain && (mode == kLandingMode || mode == kTakeoffMode));
  mu = Finite(mu + T * p);
  sigma = Finite(sigma + T * r);
  gmma = Finite(gmma + T * q);
  HoldAngle(mu, p);
  HoldAngle(gmma, q);
  sigma = WrapHeading(sigma);

  const float loadFactor = SimpleLoadFactor();
  // Gravity acts along the path: a 30 degree climb costs half of kGravity.
  vtDot = xsprop + xsaero - std::sin(gmma) * kGravity;
  const float acceleration = GroundRun(T);
  if (hidden) HiddenSpeed(T);
  SimpleAlpha(loadFactor, hidden, T);
  beta = 0.0f;
  CalcBodyOrientation();
  SimpleMove(T);
  if (IsSet(InAir)) {
    TouchDownCheck(T);
    return;
  }
  SimpleGroundStep(T, acceleration, ps);
}

void AirframeClass::SimpleRates(bool hidden, bool brainLands) {
  const float ps = pstick, rs = rstick;
  const float liftSlope = qsom * cnalpha;
  if (!IsSet(InAir)) {
    p = -mu;
    // Steering fades in up to 25 ft/s and saturates at half stick: 12.5 ft/s with rs 0.25 gives
    // 0.25 rad/s.
    r = std::min(vt / 25.0f, 1.0f) * std::clamp(2.0f * rs, -1.0f, 1.0f);
    const bool rotating = ps > 0.0f && (-zaero > kGravity || alphaFilter.second.output == kTakeoffAlpha);
    q = rotating ? (ps * kMaxAngle - gmma) * 0.75f : -gmma;
    return;
  }
  flags &= ~(NoseSteering | WeightOnWheels);
  // Below a liftSlope of 1.5 the path sags in proportion: 0.75 gives half of kNoseDrop, 22.5
  // degrees down.
  const float drop = liftSlope >= 1.5f || hidden ? 0.0f : (1.0f - liftSlope / 1.5f) * kNoseDrop;
  q = ps == 0.0f ? (drop - gmma) * 0.75f : (ps * kMaxAngle - gmma + drop) * 0.75f;
  if (rs == 0.0f) {
    p = -mu;
    r = -r;
    if (r < kLeastTurnRate) r = 0.0f;
  } else {
    SimpleTurn(rs, brainLands);
  }
  if (!hidden) {
    // A second sink sets in below a liftSlope of 0.8, at half strength at 0.4. The floor of 4 ft/s
    // keeps the division finite at rest.
    q -= std::atan(std::cos(mu) * std::cos(gmma) * kGravity / std::max(vt, 4.0f)) *
         std::max(1.0f - liftSlope / 0.8f, 0.0f);
  }
}

void AirframeClass::SimpleTurn(float rs, bool brainLands) {
  float bank = std::min(TypeInput(AeroInput::maxRoll), kMaxAngle);
  const bool updates = g_bSimpleFMUpdates && gearPos < 0.7f && !brainLands;
  if (updates) {
    float g = std::min(curMaxGs, gsLimit);
    // The floor keeps 1/g within the domain of acos and leaves at least 48 degrees of bank; 2 g
    // allows 60.
    if (g <= 1.5f) g = 1.5f;
    bank = std::min(bank, std::acos(1.0f / g));
  }
  // The rate closes on the commanded bank, so it shrinks as mu arrives. Half stick aims at 0.6 of
  // the limit.
  p = bank * rs * 1.2f - mu;
  bool coordinated = updates && vt > 1.0f;
  SimBrain* brain = Brain();
  if (g_bTankerFMFix && brain != nullptr && brain->IsTanker() && brain->TankerHoldingTrack()) coordinated = true;
  if (coordinated) {
    const float bankAngle = std::clamp(phi, -bank, bank);
    // The constants reduce to g * tan(bank) / vt in rad/s, with g near 32.18 ft/s2: 45 degrees at
    // 322 ft/s turns about 0.1 rad/s.
    r = std::tan(bankAngle) * 11583.72f / (vt * 6.2831855f) * airframe::kDegreesToRadians;
  } else {
    r = rs * kSlowTurnRate;
  }
}

// In the air this is the load factor of a level turn, 2 at 60 degrees of bank, capped at maxGs. On
// the ground it stays 0 until the stick is pulled.
float AirframeClass::SimpleLoadFactor() const {
  if (IsSet(InAir)) {
    const float c = std::cos(mu);
    return c == 0.0f ? maxGs : std::min(1.0f / c, maxGs);
  }
  if (pstick <= 0.0f) return 0.0f;
  return std::max((15.0f - weight / (0.5f * rho * clalpha * area * vt * vt)) * 0.25f, 0.0f);
}

void AirframeClass::HiddenSpeed(float T) {
  const float target = 3000.0f * throtl;
  const float previous = vt;
  vt = std::max(target + (target - previous) * T, kLeastSpeed);
  vtDot = vt - previous;
  sigma = WrapHeading(sigma + T * r);
  nzcgb = 0.0f;
}

void AirframeClass::SimpleAlpha(float loadFactor, bool hidden, float T) {
  if (vt == 0.0f || hidden) {
    alpha = 0.0f;
    SecondOrderState& f = alphaFilter.second;
    // The filter's outputs are cleared along with alpha, because AlphaForLoadFactor builds on the
    // last output.
    f.output2 = f.output1 = f.output = 0.0f;
    return;
  }
  SetGains();
  float wanted = AlphaForLoadFactor(loadFactor);
  if (!IsSet(InAir)) {
    wanted = loadFactor == 0.0f ? 0.0f : std::clamp(wanted, 0.0f, kTakeoffAlpha);
  } else {
    wanted = std::clamp(wanted, -5.0f, kTakeoffAlpha);
  }
  FilterAlpha(wanted, T);
}

void AirframeClass::SimpleMove(float T) {
  const float S = velocityScale;
  if (vt <= kLeastSpeed) {
    xdot = ydot = zdot = 0.0f;
    // A small nonzero speed is left for the code that divides by vt.
    vt = 1e-4f;
  } else {
    const float cg = std::cos(gmma);
    xdot = std::cos(sigma) * cg * vt;
    ydot = std::sin(sigma) * cg * vt;
    zdot = -std::sin(gmma) * vt;
  }
  // Positions add in double precision.
  if (!IsSet(InAir)) {
    // On the ground the base stays fixed and the steps gather in the deltas; in flight the base
    // follows the position and the deltas return to zero, ready for the next ground run.
    xDelta += S * xdot * T;
    yDelta += S * ydot * T;
    x = static_cast<double>(xBase) + xDelta;
    y = static_cast<double>(yBase) + yDelta;
    z += static_cast<double>(S) * T * zdot;
  } else {
    x += static_cast<double>(S) * xdot * T;
    y += static_cast<double>(S) * ydot * T;
    z += static_cast<double>(S) * zdot * T;
    xBase = static_cast<float>(x), yBase = static_cast<float>(y);
    xDelta = yDelta = 0.0f;
  }
  // The terrain is sampled after the move, so the ground height belongs to the new position.
  TerrainUnder(x, y, &groundZ, groundNormal);
}

void AirframeClass::SimpleGroundStep(float T, float acceleration, float ps) {
  float slopePitch = 0.0f, slopeRoll = 0.0f;
  TerrainSlope(&slopePitch, &slopeRoll);
  const float lift = qsom * cnalpha;
  // Between 0.5 and 0.55 the flag keeps its state, so it does not flicker around one threshold.
  if (lift < 0.5f) {
    flags |= WeightOnWheels;
  } else if (lift > 0.55f) {
    flags &= ~WeightOnWheels;
    if ((-zaero > kGravity || alphaFilter.second.output == kTakeoffAlpha) && gmma > slopePitch && ps > 0.0f) {
      flags |= InAir;
      if (platform != nullptr) platform->UnSetFlag(SimFlag::onGround);
      // Returning here keeps GroundAttitude from acting on an aircraft that has just lifted off.
      return;
    }
  }
  GroundAttitude(T, acceleration, slopePitch, slopeRoll);
}
