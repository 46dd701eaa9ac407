#pragma once
// The sim's small maths library: float wrappers of exp and pow, rounding, limiting, a rate limiter
// and a dead band, discrete filters and integrators whose state lives in records the caller owns,
// table look-ups in one, two and three dimensions with cached interval indices, and true to
// calibrated airspeed over the standard atmosphere.
//
// Everything here is a pure function of its arguments and the state record it is handed: no
// allocation, no lock, no error reporting. One state record may be stepped from any one thread at
// a time. Every call is a handful of float operations; the table look-ups are constant time while
// the input stays in or next to the cached interval and walk the axis otherwise.
//
// Using the filters (the flight model's pattern): keep one state record per filtered signal in the
// owning object, zero it (or put the initial output into both output fields with SetOutput) when
// the object starts, and step it once per sub-step with that sub-step's length:
//
//   LagState rollLag;                          // member of the airframe
//   rollLag.SetOutput(0.0f);                   // at Init
//   p = FirstOrderLag(pCommand, 0.1f, gMinorFrameSec, rollLag);   // each sub-step
//
// The second-order filters also take a step counter kept beside their state:
//
//   SecondOrderState washout;  int washoutSteps = 0;
//   out = SecondOrderWashout(in, a, b, c, dt, washout, washoutSteps);
//
// Guards: a time constant of 0 (or below) would divide by zero. It is taken as vanishing: its
// decay factor e^(−T/τ) is 0, the value it tends to as τ shrinks, so a first-order lag then gives
// the mean of its last two inputs. A second-order gain whose divisor is 0 is 0, and a rate limiter
// with a time step of 0 (or below) holds the previous value with a rate of 0. Every result stays
// finite for finite inputs.
//
// Tables: breakpoints ascend strictly, each axis has at least two. The caller keeps one last
// interval index per axis (0 to start: the search begins at the first interval); the functions
// write back the interval they used. A 2D table stores value (i, j) at i * count2 + j, a 3D table
// (i, j, k) at (i * count2 + j) * count3 + k. Inputs outside an axis are held to its ends (no
// extrapolation). An interval of zero width, which the data should not have, gives its lower value.
#include <cstdint>

// State of FirstOrderLag and the two integrators: previous output, output, previous input, input.
struct LagState {
  float previousOutput = 0.0f;
  float output = 0.0f;
  float previousInput = 0.0f;
  float input = 0.0f;

  // Starts the filter at an output (both output fields).
  void SetOutput(float value) { previousOutput = output = value; }
};

// State of the second-order filters: outputs two and one steps back and now, inputs likewise.
struct SecondOrderState {
  float output2 = 0.0f;  // two steps back
  float output1 = 0.0f;  // one step back
  float output = 0.0f;
  float input2 = 0.0f;
  float input1 = 0.0f;
  float input = 0.0f;
};

// e^x and base^exponent, computed in double precision.
float ExpF(float x);
float PowF(float base, float exponent);
// The nearest whole number; an exact half goes away from zero (2.5 → 3, −2.5 → −3); −0.0 stays.
double RoundNearest(double x);
// value held to [low, high]; when low > high the result is high.
float Limit(float value, float low, float high);
// Moves previous towards input by at most maximumRate per second over timeStep seconds; the rate
// used is stored through outRate (when not null).
float RateLimit(float input, float previous, float maximumRate, float* outRate, float timeStep);
// value − high above high, value − low below low, else 0.
float DeadBand(float value, float low, float high);

float FirstOrderLag(float input, float timeConstant, float timeStep, LagState& state);
float IntegrateTrapezoid(float input, float timeStep, LagState& state);
float IntegrateAdamsBashforth(float input, float timeStep, LagState& state);
float SecondOrderLeadLag(float input, float lead, float lag1, float lag2, float timeStep, SecondOrderState& state,
                         int& steps);
float SecondOrderWashout(float input, float lead, float lag1, float lag2, float timeStep, SecondOrderState& state,
                         int& steps);

float Table1D(float x, const float* breakpoints, const float* values, int count, int* lastIndex);
float Table2D(float x, float y, const float* breakpoints1, const float* breakpoints2, const float* data, int count1,
              int count2, int* lastIndex1, int* lastIndex2);
float Table3D(float x, float y, float z, const float* breakpoints1, const float* breakpoints2, const float* breakpoints3,
              const float* data, int count1, int count2, int count3, int* lastIndex1, int* lastIndex2,
              int* lastIndex3);

// Calibrated airspeed in knots of a true airspeed in feet per second at an altitude in feet.
float CalcKIAS(float trueAirspeedFps, float altitudeFeet);
// The same for a true airspeed in knots and an altitude in whole feet.
float TrueToCalibratedAirspeed(float trueAirspeedKnots, int32_t altitudeFeet);

// Units the sim uses (feet, seconds).
inline constexpr float kFeetPerNauticalMile = 6076.2109375f;
inline constexpr float kFeetPerSecondPerKnot = 1.687836f;
inline constexpr float kKnotsPerFootPerSecond = 0.592474f;
inline constexpr float kGravity = 32.177f;
