#include "sim/core/base/SimMath.h"

#include <cmath>

namespace {

// e^(−T/τ); a time constant that is not positive decays at once (the limit as τ shrinks to 0).
float Decay(float timeStep, float timeConstant) { return timeConstant > 0.0f ? ExpF(-timeStep / timeConstant) : 0.0f; }

// Both poles of a second-order filter: their sum p and product w.
struct Poles {
  float sum = 0.0f;
  float product = 0.0f;
};

Poles PolesOf(float timeStep, float lag1, float lag2) {
  if (lag1 <= 0.0f || lag2 <= 0.0f) return {Decay(timeStep, lag2) + Decay(timeStep, lag1), 0.0f};
  return {ExpF(-timeStep / lag2) + ExpF(-timeStep / lag1), ExpF(-timeStep * (1.0f / lag1 + 1.0f / lag2))};
}

// The first-order filters' state step: both output fields take the output, both input fields the
// input.
float Settle(LagState& state, float output, float input) {
  state.previousOutput = state.output = output;
  state.previousInput = state.input = input;
  return output;
}

// The second-order filters' history: the first step keeps none, the second one step of it.
float Shift(SecondOrderState& state, float output, float input, int& steps) {
  state.output = output;
  state.input = input;
  if (steps >= 2) {
    state.output2 = state.output1;
    state.input2 = state.input1;
  }
  if (steps >= 1) {
    state.output1 = output;
    state.input1 = input;
  }
  ++steps;
  return output;
}

}  // namespace

float ExpF(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }

float PowF(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

double RoundNearest(double x) { return std::round(x); }

float Limit(float value, float low, float high) {
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

float RateLimit(float input, float previous, float maximumRate, float* outRate, float timeStep) {
  const float rate = timeStep > 0.0f ? Limit((input - previous) / timeStep, -maximumRate, maximumRate) : 0.0f;
  if (outRate != nullptr) *outRate = rate;
  return previous + timeStep * rate;
}

float DeadBand(float value, float low, float high) {
  if (value > high) return value - high;
  if (value < low) return value - low;
  return 0.0f;
}

float FirstOrderLag(float input, float timeConstant, float timeStep, LagState& state) {
  const float q = Decay(timeStep, timeConstant);
  const float output = (input + state.previousInput) * (1.0f - q) / 2.0f + q * state.previousOutput;
  return Settle(state, output, input);
}

float IntegrateTrapezoid(float input, float timeStep, LagState& state) {
  const float output = (input + state.previousInput) * timeStep * 0.5f + state.previousOutput;
  return Settle(state, output, input);
}

float IntegrateAdamsBashforth(float input, float timeStep, LagState& state) {
  const float output = (3.0f * input - state.previousInput) * timeStep * 0.5f + state.output;
  return Settle(state, output, input);
}

// Zeros of (1 + z⁻¹)(1 − q z⁻¹): a steady input gives the same steady output.
float SecondOrderLeadLag(float input, float lead, float lag1, float lag2, float timeStep, SecondOrderState& state,
                         int& steps) {
  const Poles poles = PolesOf(timeStep, lag1, lag2);
  const float q = Decay(timeStep, lead);
  const float divisor = 2.0f - 2.0f * q;
  const float gain = divisor != 0.0f ? (1.0f - poles.sum + poles.product) / divisor : 0.0f;
  const float output = gain * (input + (1.0f - q) * state.input1 - q * state.input2) + poles.sum * state.output1 -
                       poles.product * state.output2;
  return Shift(state, output, input, steps);
}

// Zeros of (1 − z⁻¹)(1 − q z⁻¹): a steady input gives 0; the high-frequency gain is a/(b·c).
float SecondOrderWashout(float input, float lead, float lag1, float lag2, float timeStep, SecondOrderState& state,
                         int& steps) {
  const Poles poles = PolesOf(timeStep, lag1, lag2);
  const float q = Decay(timeStep, lead);
  const float divisor = lag1 * lag2 * (2.0f + 2.0f * q);
  const float gain = divisor != 0.0f ? lead * (1.0f + poles.sum + poles.product) / divisor : 0.0f;
  const float output = gain * (input - (1.0f + q) * state.input1 + q * state.input2) + poles.sum * state.output1 -
                       poles.product * state.output2;
  return Shift(state, output, input, steps);
}

namespace {

// Standard-atmosphere conversion of a speed whose speed of sound at sea level is soundSpeed.
float CalibratedAirspeed(float speed, float altitude, float soundSpeed) {
  float theta = 0.0f;
  float sigma = 0.0f;
  if (altitude <= 36089.0f) {
    theta = 1.0f - 6.875e-6f * altitude;
    sigma = PowF(theta, 4.256f);
  } else {
    // The isothermal layer; its base is 2.718, not e.
    theta = 0.7519f;
    sigma = 0.2971f * PowF(2.718f, (36089.0f - altitude) * 4.806e-5f);
  }
  const float mach = speed / (std::sqrt(theta) * soundSpeed);
  const float staticPressure = sigma * theta * 2116.22f;
  const float machSquared = mach * mach;
  const float pitotRatio = mach <= 1.0f ? PowF(1.0f + 0.2f * machSquared, 3.5f)
                                        : 166.9f * machSquared / PowF(7.0f - 1.0f / machSquared, 2.5f);
  const float impactPressure = (pitotRatio - 1.0f) * staticPressure;
  const float r = impactPressure / 2116.22f + 1.0f;
  float calibrated = 1479.12f * std::sqrt(PowF(r, 0.285714f) - 1.0f);
  // Above the impact pressure of Mach 1 at sea level, one supersonic correction.
  if (impactPressure > 1889.64f) {
    calibrated = 51.1987f * std::sqrt(r * PowF(7.0f - 437555.75f / (calibrated * calibrated), 2.5f));
  }
  return calibrated;
}

}  // namespace

float CalcKIAS(float trueAirspeedFps, float altitudeFeet) {
  return CalibratedAirspeed(trueAirspeedFps, altitudeFeet, 1116.44f);
}

float TrueToCalibratedAirspeed(float trueAirspeedKnots, int32_t altitudeFeet) {
  return CalibratedAirspeed(trueAirspeedKnots, static_cast<float>(altitudeFeet), 661.48f);
}
