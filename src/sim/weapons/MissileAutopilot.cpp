// The missile's autopilot: a gain schedule over dynamic pressure per speed and two PI channels that
// turn the guidance commands (g) into angle of attack and sideslip through second-order responses.
#include <cmath>

#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"

namespace {

constexpr float kG = 32.177f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kProportionalGain = 1.0f, kIntegralGain = 2.0f, kConstant = 2.085f, kNumerator = 0.2f,
                kDamping = 0.95f;
constexpr float kDefaultMaxGNormal = 40.0f, kDefaultMaxGTerminal = 100.0f;

// One channel's PI step and response: the angle (degrees) and its rate (rad/s).
float RunChannel(MissileFlightState::Channel& c, float error, float high, float low, float dt, float* rate) {
  const float e = error * c.K;
  float u = IntegrateTrapezoid(c.b * e, dt, c.integral) + c.a * e;
  if (u >= high || u <= low) {
    const float held = u >= high ? high : low;
    c.integral = LagState{};
    c.integral.SetOutput(held);
    u = held;
  }
  const float before = c.response.output;
  const float angle = SecondOrderLeadLag(u, c.tz, c.t1, c.t2, dt, c.response, c.responseSteps);
  *rate = dt > 0.0f ? (angle - before) / dt * kRadiansPerDegree : 0.0f;
  return angle;
}

}  // namespace

MissileAutopilotPoles MissileAutopilotPolesAt(float qovt) {
  MissileAutopilotPoles poles;
  const float c = kConstant, b = kIntegralGain, tz = kNumerator, zeta = kDamping;
  const float w = std::fmin(std::fmax((qovt - 0.12f) * 3.0f + 0.5f, 0.5f), 5.0f);
  const float f = w * w * tz * c / b - 2.0f * zeta * w - c;
  const float d = f * f - 4.0f * w * (2.0f * c * zeta + (1.0f - (1.0f / b + tz) * c) * w);
  poles.omega = w;
  poles.discriminant = d;
  poles.s1 = (std::sqrt(std::fmax(d, 0.0f)) - f) / 2.0f;
  poles.s2 = -f - poles.s1;
  poles.t1 = poles.s1 != 0.0f ? 1.0f / poles.s1 : 0.0f;
  poles.t2 = poles.s2 != 0.0f ? 1.0f / poles.s2 : 0.0f;
  return poles;
}

void MissileClass::AutopilotGains() {
  MissileFlightState& s = *ifd;
  const MissileAutopilotPoles poles = MissileAutopilotPolesAt(s.qovt);
  const float slopes[2] = {s.normalSlope, s.yawSlope};
  const float gravity[2] = {kG, -kG};
  MissileFlightState::Channel* channels[2] = {&s.pitch, &s.yaw};
  for (int i = 0; i < 2; ++i) {
    MissileFlightState::Channel& c = *channels[i];
    c.a = kProportionalGain, c.b = kIntegralGain, c.c = kConstant, c.tz = kNumerator, c.zeta = kDamping;
    c.omega = poles.omega, c.t1 = poles.t1, c.t2 = poles.t2;
    // A set without aerodynamic data, or whose normal force gives no lift (a flat table leaves only
    // the axial term of the slope), has nothing to command: the gain would be infinite or of the
    // wrong sign, so no commands reach the fins.
    const float divisor = slopes[i] * s.qsom * c.b * poles.s2 * poles.s1;
    c.K = s.normalSlope > 0.0f && divisor != 0.0f ? poles.omega * poles.omega * c.c * gravity[i] / divisor : 0.0f;
  }
}

void MissileClass::LimitCommands(float* yawG, float* pitchG) const {
  const bool terminal = (flags & kInFuseRange) != 0;
  const float limit = auxData != nullptr ? (terminal ? auxData->maxGTerminal : auxData->maxGNormal)
                                         : (terminal ? kDefaultMaxGTerminal : kDefaultMaxGNormal);
  const float magnitude = std::sqrt(*yawG * *yawG + *pitchG * *pitchG);
  if (magnitude > limit && magnitude > 0.0f) {
    *yawG *= limit / magnitude;
    *pitchG *= limit / magnitude;
  }
}

void MissileClass::PitchAutopilot(float dt) {
  MissileFlightState& s = *ifd;
  float yawG = s.yawCommand, pitchG = s.pitchCommand;
  LimitCommands(&yawG, &pitchG);
  const float high = inputData != nullptr ? inputData->alphaMax : 0.0f;
  const float low = inputData != nullptr ? inputData->alphaMin : 0.0f;
  alpha = RunChannel(s.pitch, -pitchG - s.nBody[2], high, low, dt, &s.alphaRate);
}

void MissileClass::YawAutopilot(float dt) {
  MissileFlightState& s = *ifd;
  AutopilotGains();
  PitchAutopilot(dt);
  float yawG = s.yawCommand, pitchG = s.pitchCommand;
  LimitCommands(&yawG, &pitchG);
  const float high = inputData != nullptr ? inputData->betaMax : 0.0f;
  const float low = inputData != nullptr ? inputData->betaMin : 0.0f;
  beta = RunChannel(s.yaw, -yawG + s.nBody[1], high, low, dt, &s.betaRate);
}
