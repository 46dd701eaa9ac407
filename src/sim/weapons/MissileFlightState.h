#pragma once
// The state of a missile's flight model while it flies: created zeroed at launch, freed with the
// missile's death (MissileClass owns it). Units: feet, seconds, g for the commands and load
// factors, degrees for the angle-of-attack responses, radians elsewhere.
#include <cstdint>

#include "sim/core/base/SimMath.h"

struct MissileFlightState {
  // The gains of one autopilot channel (gain schedule) and its PI and response states.
  struct Channel {
    float a = 0.0f, b = 0.0f, c = 0.0f, K = 0.0f;
    float tz = 0.0f, t1 = 0.0f, t2 = 0.0f, omega = 0.0f, zeta = 0.0f;
    LagState integral;
    SecondOrderState response;
    int responseSteps = 0;
  };

  // Guidance commands (g): yaw (body y) and pitch (body z).
  float yawCommand = 0.0f, pitchCommand = 0.0f;
  Channel pitch, yaw;

  float sinAlpha = 0.0f, cosAlpha = 1.0f, tanAlpha = 0.0f, sinBeta = 0.0f, cosBeta = 1.0f, tanBeta = 0.0f;
  float sinTheta = 0.0f, cosTheta = 1.0f, sinPhi = 0.0f, cosPhi = 1.0f, sinPsi = 0.0f, cosPsi = 1.0f;
  float gamma = 0.0f, sinGamma = 0.0f, cosGamma = 1.0f, sigma = 0.0f, mu = 0.0f, smu = 0.0f, cmu = 1.0f;
  // Alpha and beta rates (rad/s) and the speed's derivative.
  float alphaRate = 0.0f, betaRate = 0.0f, vDot = 0.0f;

  // The attitude quaternion and the integrators.
  float e0 = 1.0f, ex = 0.0f, ey = 0.0f, ez = 0.0f;
  LagState quaternion[4];
  LagState speed, x, y, z, impulse, railSpeed, railTravel;

  // Look-up bracket indices: Mach and total angle of attack, Mach and |beta|, the thrust table.
  int machIndex = 0, alphaIndex = 0, sideMachIndex = 0, betaIndex = 0, thrustIndex = 0;

  // Accelerations (ft/s²) and load factors (g) in body, stability and wind axes (x, y, z).
  float aeroBody[3] = {}, aeroStability[3] = {}, aeroWind[3] = {};
  float thrustBody[3] = {}, thrustStability[3] = {}, thrustWind[3] = {};
  float nBody[3] = {}, nStability[3] = {}, nWind[3] = {};

  float dynamicPressure = 0.0f, qsom = 0.0f, qovt = 0.0f;
  // Normal-force slopes per degree measured at launch (pitch, and its negative for yaw).
  float normalSlope = 0.0f, yawSlope = 0.0f;
  uint8_t secondStageSeparated = 0;
};
