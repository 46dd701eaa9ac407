// AirframeClass: the position step of the full model and the meeting with the ground: the wind-axis
// attitude quaternion, the velocity with the wind and a carrier's motion, the refuelling hold,
// positions (double precision in the air; a base and single-precision deltas on the ground), the
// touch-down test with the landing verdict of the aircraft or the bounce, take-off, the height of
// the wheels and the attitude on the ground.
#include <algorithm>
#include <cmath>

#include "campaign/CampaignSimServices.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/airframe/AirframeWorld.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/ForceFeedback.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

using airframe::kPi;

namespace {

// WheelHeight takes this off and TouchDownCheck adds it once more. With a lowest point 6 ft down
// and ground at 0, contact begins below z = -5.8 while the aircraft rests at -5.9, so it does not
// flicker between the two.
constexpr float kContactTolerance = 0.1f;
constexpr int kRunwayRumble = 3, kRunwayRumbleHigh = 4;
// The gap between the two values is a dead band: lift between 0.5 and 0.55 leaves the
// weight-on-wheels flag as it was.
constexpr float kTakeoffLift = 0.55f, kLandedLift = 0.5f;
constexpr float kStopSpeed = 5.0f;
constexpr uint32_t kCrashedWaitMs = 60000;

// The world z offset of a body point (x forward, y right, z down) under the angle table's pitch
// and roll.
float DropOf(const float* t, float bx, float by, float bz) {
  const float st = t[AngleEntry::sinTheta], ct = t[AngleEntry::cosTheta];
  const float sp = t[AngleEntry::sinPhi], cp = t[AngleEntry::cosPhi];
  return -st * bx + sp * ct * by + cp * ct * bz;
}

}  // namespace

// Null without a platform or when the platform is no vehicle; the vehicle test is what makes the
// static cast valid. The vehicle keeps ownership, so callers must not delete the pointer.
SimBrain* AirframeClass::Brain() const {
  if (platform == nullptr || !platform->IsVehicle()) return nullptr;
  return static_cast<SimVehicleClass*>(platform)->theBrain.get();
}

// Turns the wind-axis quaternion by the rates p, q and r over T and reads sigma, gmma and mu back
// from it. The quaternion is the master here: angles changed elsewhere are overwritten unless it
// has been rebuilt from them.
void AirframeClass::AttitudeStep(float T) {
  float* e = attitudeQuat;
  // The old components are copied first, because each new one needs the others from before the
  // step.
  const float q0 = e[0], q1 = e[1], q2 = e[2], q3 = e[3];
  const float h = T / 2.0f;
  e[0] = q0 + h * (-q1 * p - q2 * q - q3 * r);
  e[1] = q1 + h * (q0 * p + q2 * r - q3 * q);
  e[2] = q2 + h * (q0 * q + q3 * p - q1 * r);
  e[3] = q3 + h * (q0 * r + q1 * q - q2 * p);
  // The linear step lengthens the quaternion slightly, and without this the error would build up
  // and distort the angles. A zero length is left alone to avoid dividing by it.
  const float norm = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]);
  if (norm > 0.0f) {
    for (int i = 0; i < 4; ++i) e[i] /= norm;
  }
  sigma = std::atan2(2.0f * (e[1] * e[2] + e[0] * e[3]), e[0] * e[0] + e[1] * e[1] - e[2] * e[2] - e[3] * e[3]);
  // 2s is the sine of the flight-path angle. Rounding can bring it just past 1 near the vertical,
  // so the cosine's square is kept from going negative before the root.
  const float s = e[0] * e[2] - e[1] * e[3];
  // The flight-path angle as SetAttitudeQuat builds it in: taken with the opposite sign, every
  // step would mirror the climb into a dive (a pull-up with positive q would descend).
  gmma = std::atan2(2.0f * s, std::sqrt(std::max(1.0f - 4.0f * s * s, 0.0f)));
  mu = std::atan2(2.0f * (e[2] * e[3] + e[0] * e[1]), e[0] * e[0] - e[1] * e[1] - e[2] * e[2] + e[3] * e[3]);
}

// The inverse of the angle extraction in AttitudeStep. Code that assigns mu, gmma or sigma
// directly calls this to carry the change into the next step.
void AirframeClass::SetAttitudeQuat() {
  const float a = mu / 2.0f, b = gmma / 2.0f, c = sigma / 2.0f;
  const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
              sc = std::sin(c);
  attitudeQuat[0] = ca * cb * cc + sa * sb * sc;
  attitudeQuat[1] = sa * cb * cc - ca * sb * sc;
  attitudeQuat[2] = ca * sb * cc + sa * cb * sc;
  attitudeQuat[3] = ca * cb * sc - sa * sb * cc;
}

// Runs one full step in a fixed order: rates, attitude, acceleration, speed, velocity, position,
// then the meeting with the ground. Each stage reads what the one before has left in the members.
void AirframeClass::EquationsOfMotion(float T) {
  if (IsSet(InAir)) {
    // In the air the base follows the position with empty deltas, so a ground run always starts
    // from the current place.
    xBase = static_cast<float>(x), yBase = static_cast<float>(y);
    xDelta = yDelta = 0.0f;
  } else {
    groundType = simhook::GroundType(static_cast<float>(x), static_cast<float>(y));
  }
  BodyRates(T);
  AttitudeStep(T);
  CalcBodyOrientation();
  const float* t = AngleTable();
  const float acceleration = xsprop + xsaero - t[AngleEntry::sinGamma] * kGravity;
  // A force that is not a number is dropped and the last good vtDot stays, since one NaN would
  // spread through speed and position for good.
  if (!std::isnan(acceleration)) vtDot = acceleration;
  const float longitudinal = GroundRun(T);
  const float speed = vt * velocityScale;
  // In mode 1 and from mode 5 up the horizontal velocity is kept as it is, so a tumbling aircraft
  // travels on in its old direction instead of following its nose. Bounce relies on this when it
  // scales xdot and ydot.
  if (departureMode != 1 && departureMode < 5) {
    float windHeading = 0.0f, windSpeed = 0.0f;
    const bool onGround = platform != nullptr ? platform->IsOnGround() : !IsSet(InAir);
    // Wind carries the aircraft only when it is off the ground; otherwise a parked aircraft would
    // drift.
    if (!onGround) {
      airframeworld::Wind(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), &windHeading, &windSpeed);
    }
    const float cg = t[AngleEntry::cosGamma];
    xdot = t[AngleEntry::cosSigma] * cg * speed + std::cos(windHeading) * windSpeed;
    ydot = t[AngleEntry::sinSigma] * cg * speed + std::sin(windHeading) * windSpeed;
  }
  // World z points down, so a climb has a negative zdot.
  zdot = -t[AngleEntry::sinGamma] * speed;
  if (IsSet(InAir)) {
    // The correction changes the velocity, so it has to come before the position is advanced.
    RefuellingHold();
    x += static_cast<double>(T) * xdot;
    y += static_cast<double>(T) * ydot;
    z += static_cast<double>(T) * zdot;
  } else {
    FollowCarrier();
    // Small steps add up in the delta. A float coordinate near 1,000,000 ft moves in steps of
    // 0.0625 ft, and a roll of 1 ft/s over 0.02 s would vanish in it.
    xDelta += T * xdot;
    yDelta += T * ydot;
    x = static_cast<double>(xBase) + xDelta;
    y = static_cast<double>(yBase) + yDelta;
    z += static_cast<double>(T) * zdot;
  }
  TerrainUnder(x, y, &groundZ, groundNormal);
  if (rho > 0.0f && area > 0.0f) groundRefSpeed = std::sqrt(weight / (rho * area * 1.75f));
  if (IsSet(InAir)) {
    TouchDownCheck(T);
  } else {
    float slopePitch = 0.0f, slopeRoll = 0.0f;
    TerrainSlope(&slopePitch, &slopeRoll);
    const float lift = qsom * cnalpha - zwprop;
    if (lift < kLandedLift) {
      flags |= WeightOnWheels;
    } else if (lift > kTakeoffLift) {
      flags &= ~WeightOnWheels;
      // Leaving the ground takes an upward force of more than one g and a path steeper than the
      // slope. Up is negative in z, hence the minus sign.
      if (-(zwaero + zwprop) > kGravity && gmma > slopePitch) {
        // Airborne.
        if (SimFaults* faults = Owner().Faults(); faults != nullptr) {
          faults->AddHistory(SimFaults::kTakeOffEvent, 0, vuxGameTime.load());
        }
        flags |= InAir;
        if (platform != nullptr) platform->UnSetFlag(SimFlag::onGround);
        if (IsPlayer()) {
          JoystickStopEffect(kRunwayRumble);
          JoystickStopEffect(kRunwayRumbleHigh);
        }
        // The exit skips GroundAttitude, which would put the aircraft straight back on the ground.
        // It also skips RumbleEffects, so the rumble is stopped just above.
        return;
      }
    }
    GroundAttitude(T, longitudinal, slopePitch, slopeRoll);
  }
  RumbleEffects();
}

// Adds the ship's motion after the aircraft's own velocity is known, so vt remains the speed
// relative to the deck.
void AirframeClass::FollowCarrier() {
  float carrier[3];
  if (!IsSet(OnCarrier) || !Owner().CarrierVelocity(carrier)) return;
  xdot += carrier[0];
  ydot += carrier[1];
  zdot += carrier[2];
}

void AirframeClass::RumbleEffects() {
  if (!IsPlayer()) return;
  if (!IsSet(InAir) && vt > 1.0f) {
    // The effects restart only after a change of more than 15 ft/s, not on every step. The value
    // sent falls with speed: 100 ft/s gives about 305204, and from about 411 ft/s it stays at
    // 10000.
    if (std::fabs(vt - groundRumbleSpeed) > 15.0f) {
      groundRumbleSpeed = vt;
      const float v = 400000.0f - std::min(vt / 421.959f * 400000.0f, 390000.0f);
      JoystickPlayEffect(kRunwayRumble, static_cast<int>(std::lround(v)));
      JoystickPlayEffect(kRunwayRumbleHigh, static_cast<int>(std::lround(1.25f * v)));
    }
    return;
  }
  JoystickStopEffect(kRunwayRumble);
  JoystickStopEffect(kRunwayRumbleHigh);
}

void AirframeClass::RefuellingHold() {
  SimBrain* brain = Brain();
  // Brain returns null without a platform, so a brain that exists also proves that platform can be
  // used in this test and below.
  if (brain == nullptr || brain->refuelStatus != SimBrain::kRefRefueling || !IsPlayer() || !platform->IsLocal()) return;
  VuEntity* tanker = vuDatabase != nullptr ? vuDatabase->Find(brain->tankerId) : nullptr;
  // A campaign flight stands for its lead aircraft.
  if (auto* unit = dynamic_cast<VortanEntity*>(tanker); unit != nullptr && unit->IsCampaignEntity()) {
    tanker = CampBaseGetComponentLead(unit);
  }
  auto* lead = dynamic_cast<SimBaseClass*>(tanker);
  if (lead == nullptr) return;
  float offset[3];
  brain->GetBoomAimOffset(lead, offset);
  if (IsSet(Refueling)) {
    const float power = platform->GetPowerLevel();
    // The throttle overrides the measured offset so that the player can leave: low power holds the
    // tanker's speed minus 10 ft/s and drops back, high power holds it plus 5 and moves ahead.
    if (power < 0.76f) offset[0] = 10.0f;
    if (power > 0.95f) offset[0] = -5.0f;
    refuelHoldSpeed = lead->GetVt() - offset[0];
    offset[1] = std::clamp(offset[1], -3.0f, 3.0f);
    offset[2] = std::clamp(offset[2], -5.0f, 5.0f);
  } else {
    // Before contact only the height is corrected, by at most 3 ft/s, and the zero hold speed
    // leaves vtDot in GroundRun untouched.
    offset[0] = offset[1] = 0.0f;
    offset[2] = std::clamp(offset[2], -3.0f, 3.0f);
    refuelHoldSpeed = 0.0f;
  }
  const float yaw = lead->Yaw();
  // The offset is along the tanker's nose and right side, and its yaw turns it into world axes. At
  // yaw 0 the first part goes to x and the second to y.
  xdot -= std::cos(yaw) * offset[0] + std::cos(yaw + kPi / 2.0f) * offset[1];
  ydot -= std::sin(yaw) * offset[0] + std::sin(yaw + kPi / 2.0f) * offset[1];
  zdot -= offset[2];
}

// Gives the distance from the reference point down to the lowest part at the current attitude,
// whether leg, belly, wing tip, nose or tail. The ground height minus this is where the aircraft
// rests, so the angle table has to be current.
float AirframeClass::WheelHeight() const {
  const float* t = AngleTable();
  const float belly = TypeInput(AeroInput::bellyZ);
  float lowest = DropOf(t, 0.0f, 0.0f, belly);
  const int legs = NumGear();
  if (legs > 1) {
    const float noseX = TypeInput(AeroInput::noseX);
    for (int i = 0; i < legs; ++i) {
      // A broken leg holds nothing up, so the aircraft settles on the remaining legs or another
      // part.
      if ((gear[static_cast<size_t>(i)].status & GearData::kBroken) != 0) continue;
      lowest = std::max(lowest, DropOf(t, noseX - GearValue(i, AeroInput::GearColumn::x), GearValue(i, AeroInput::GearColumn::y),
                                       airframe::LegReach(*this, i)));
    }
  } else if (legs == 1) {
    // A single leg is scaled between belly and full length: belly 3, leg 7 and gear half down give
    // 5 ft when level. Failed gear leaves just the belly.
    const float failed = IsSet(GearFailed) ? 0.0f : 1.0f;
    const float leg = (failed * gearPos * (GearValue(0, AeroInput::GearColumn::z) - belly) + belly) *
                      std::max(t[AngleEntry::cosPhi], 0.0f) * t[AngleEntry::cosTheta];
    lowest = std::max(lowest, leg);
  }
  // The lower wing tip hangs by half the span times the sine of the bank: a span of 30 ft at 30
  // degrees gives 7.5 ft.
  const float tip = std::fabs(t[AngleEntry::sinPhi]) * t[AngleEntry::cosTheta] * TypeInput(AeroInput::wingSpan) / 2.0f;
  lowest = std::max(lowest, tip);
  // The lower of the nose and the tail.
  lowest = std::max({lowest, DropOf(t, TypeInput(AeroInput::noseX), 0.0f, 0.0f), DropOf(t, TypeInput(AeroInput::tailX), 0.0f, 0.0f)});
  return lowest - kContactTolerance;
}

// Splits the ground's tilt into pitch along the track sigma and roll across it, both in radians.
void AirframeClass::TerrainSlope(float* pitch, float* roll) const {
  const float nx = groundNormal[0], ny = groundNormal[1], nz = groundNormal[2];
  const float h = std::sqrt(nx * nx + ny * ny);
  // Level ground has no direction of slope, and the division by h below would fail.
  if (h == 0.0f || nz == 0.0f) {
    *pitch = *roll = 0.0f;
    return;
  }
  // A normal of (0.1, 0, -0.995) tilts the ground by 5.7 degrees. With sigma 0 the pitch becomes
  // -5.7 degrees, as the ground falls away ahead.
  const float s = std::atan(-h / nz);
  const float u = ny / h, v = nx / h;
  const float ss = std::sin(sigma), cs = std::cos(sigma);
  *pitch = -(u * ss + v * cs) * s;
  *roll = -(v * ss - u * cs) * s;
}

void AirframeClass::TouchDownCheck(float T) {
  const SimDrawable* drawable = platform != nullptr ? platform->Drawable() : nullptr;
  // A cheap way out when more than two radii above the ground, sparing the wheel height. Smaller z
  // is higher.
  if (drawable != nullptr && z < groundZ - 2.0 * drawable->Radius()) return;
  if (z <= groundZ - WheelHeight() + kContactTolerance) return;
  groundType = simhook::GroundType(static_cast<float>(x), static_cast<float>(y));
  const float* t = AngleTable();
  const float st = t[AngleEntry::sinTheta], ct = t[AngleEntry::cosTheta];
  const float nose[3] = {t[AngleEntry::cosPsi] * ct, t[AngleEntry::sinPsi] * ct, -st};
  const float speed = std::sqrt(xdot * xdot + ydot * ydot + zdot * zdot);
  const float* n = groundNormal;
  const float noseAngle = nose[0] * n[0] + nose[1] * n[1] + nose[2] * n[2];
  // The share of the speed that goes along the normal: 10 ft/s out of 200 is 0.05. It is 0 for an
  // aircraft without speed, which avoids dividing by zero.
  const float sinkRatio = speed > 0.0f ? std::fabs((xdot * n[0] + ydot * n[1] + zdot * n[2]) / speed) : 0.0f;
  if (Owner().LandingCheck(noseAngle, sinkRatio, groundType)) {
    TouchedDown(T);
  } else {
    Bounce(T, sinkRatio);
  }
  // Both outcomes change the attitude, so the angle table is brought up to date for what follows
  // in the step.
  CalcBodyOrientation();
}

// Switches from flight to ground: flags, a fresh base for the position, the attitude on the slope
// and an end to any departure.
void AirframeClass::TouchedDown(float T) {
  flags &= ~InAir;
  SimFaults* faults = Owner().Faults();
  if (faults != nullptr) faults->AddHistory(SimFaults::kTouchDownEvent, 0, vuxGameTime.load());
  xBase = static_cast<float>(x), yBase = static_cast<float>(y);
  xDelta = yDelta = 0.0f;
  if (platform != nullptr) platform->SetFlag(SimFlag::onGround);
  float slopePitch = 0.0f, slopeRoll = 0.0f;
  TerrainSlope(&slopePitch, &slopeRoll);
  // There is no measured deceleration at this moment, so one proportional to the speed is passed
  // in to make the struts give on contact.
  GroundAttitude(T, -vt * kFeetPerSecondPerKnot / 30.0f, slopePitch, slopeRoll);
  departureYawRate = departurePitchRate = 0.0f;
  departureMode = 0;
  if (!IsSet(GearFailed) && gearPos >= 0.1f) return;
  // A belly landing: the pilot is down off the runway's schedule.
  SimBrain* brain = Brain();
  const bool invulnerable = platform != nullptr && platform->IsEntityFlagSet(LocalFlag::invulnerable);
  // The bit and the status together are what RollOnGear looks for before it calls CrashLandedStop.
  // The wait applies to aircraft other than the player's.
  if (brain != nullptr && !invulnerable) {
    brain->atcFlags |= SimBrain::kCrashLanded;
    brain->atcStatus = SimBrain::kCrashedStatus;
    if (!IsPlayer()) brain->waitTimer = vuxGameTime.load() + kCrashedWaitMs;
    VuEntity* airbase = airframeworld::NearestAirbase(static_cast<float>(x), static_cast<float>(y));
    if (airbase != nullptr && airframeworld::OnRunway(airbase, static_cast<float>(x), static_cast<float>(y))) {
      brain->SendATCMsg(SimBrain::kCrashedStatus);
    }
  }
}

void AirframeClass::Bounce(float T, float sinkRatio) {
  const float failed = IsSet(GearFailed) ? 1.0f : 0.0f;
  // The aircraft is lifted clear in proportion to the impact: a sink ratio of 0.1 at 200 ft/s puts
  // it 1 ft up, or half that with failed gear. Left in the ground it would touch again at once.
  z = groundZ - WheelHeight() - sinkRatio * vt / 20.0f * (1.0f - 0.5f * failed);
  if (platform != nullptr && platform->IsEntityFlagSet(LocalFlag::invulnerable)) {
    InvulnerableBounce();
    return;
  }
  const float* t = AngleTable();
  const float st = std::fabs(t[AngleEntry::sinTheta]), ct = t[AngleEntry::cosTheta];
  const float sp = t[AngleEntry::sinPhi], cp = t[AngleEntry::cosPhi];
  const float sa = t[AngleEntry::sinAlpha], ca = t[AngleEntry::cosAlpha];
  const float sb = t[AngleEntry::sinBeta], cb = t[AngleEntry::cosBeta];
  // The ground kicks the nose and the wings away.
  const float kickedAlpha = std::clamp(std::fabs(st * cb) * cp * vt * 0.1f + alpha, -90.0f, 90.0f);
  const float kickedBeta = std::clamp(std::fabs(st * ca) * sp * vt * 0.1f + beta, -90.0f, 90.0f);
  FilterBeta(kickedBeta, T);
  FilterAlpha(kickedAlpha, T);
  RollRateCommand(std::clamp(r - sp * ct * sb * sa * vt * 0.1f, -3.9269903f, 3.9269903f), T);
  // The kicks add to the rates left by earlier bounces, so several moderate ones can together pass
  // the 0.6 that starts a departure.
  departureYawRate += std::fabs(st * ca) * sp * vt * 0.005f;
  departurePitchRate -= std::fabs(st * cb) * cp * vt * 0.005f;
  const float k = std::min(sinkRatio, 1.0f);
  // The harder the impact, the less speed is left: a ratio of 0 keeps 0.9, 0.5 keeps about 0.88
  // and 1 keeps 0.2.
  const float kept = std::min(0.2f * k + 0.9f * std::sqrt(std::max(1.0f - k * k, 0.0f)), 0.99f);
  vt = std::max(kept * vt, 0.001f);
  if (std::fabs(departureYawRate) > 0.6f || std::fabs(departurePitchRate) > 0.6f) {
    departureMode = 1;
    xdot *= kept;
    ydot *= kept;
  }
  // Too slow to bounce on, the aircraft is put to rest as a ground object. The departure mode set
  // just above is cleared again, and the position base starts afresh as in TouchedDown.
  if (vt < kStopSpeed) {
    departureMode = 0;
    departureAmplitude1 = 10.0f;
    flags &= ~InAir;
    vt = 0.001f;
    xBase = static_cast<float>(x), yBase = static_cast<float>(y);
    xDelta = yDelta = 0.0f;
    if (platform != nullptr) platform->SetFlag(SimFlag::onGround);
    departureYawRate = departurePitchRate = 0.0f;
    if (fuel <= 0.0f) flags |= EngineHold;
  }
  gmma = std::fabs(gmma / (3.0f - failed));
  BodyRates(T);
  AttitudeStep(T);
}

// Throws the aircraft back into the air, 10 ft clear and with its departure ended. Without fuel it
// is set down with the engine held instead.
void AirframeClass::InvulnerableBounce() {
  z = groundZ - WheelHeight() - 10.0f;
  // This has to read the departure mode before the mode is cleared below.
  if (departureMode > 0) gmma = 0.3490658f;
  departureAmplitude1 = 10.0f;
  departureMode = 0;
  departureYawRate = departurePitchRate = 0.0f;
  if (fuel > 0.0f) {
    // The descent is mirrored into a climb of half the angle, but at least 20 degrees: a path of
    // -1 rad becomes 0.5.
    gmma = std::max(std::fabs(gmma) / 2.0f, 0.3490658f);
  } else {
    gmma = 0.0f;
    flags &= ~InAir;
    if (platform != nullptr) platform->SetFlag(SimFlag::onGround);
    flags |= EngineHold;
  }
  vt = std::max(0.75f * vt, 500.0f);
  ResetFilters();
  alpha = 5.0f;
  beta = 0.0f;
  mu = 0.0f;
  SetAttitudeQuat();
}

// Clears the filters' stored values, so rates and angles from before the bounce do not carry on
// into the new flight path.
void AirframeClass::ResetFilters() {
  for (FilterRecord* f : {&engineTempLag, &pitchIntegrator, &alphaFilter, &pitchFilter2, &gammaRateLag, &rollLag,
                          &yawIntegrator, &betaLag, &thrustLag}) {
    f->Fill(0.0f);
  }
}

// Places the aircraft on the deck or terrain, moves the struts, fits the flight path to the slope
// and spends the bumps. The height comes first and uses the angles of the last body orientation.
void AirframeClass::GroundAttitude(float T, float acceleration, float terrainPitch, float) {
  z = IsSet(OnCarrier) ? static_cast<double>(deckHeight) : groundZ - WheelHeight();
  const int legs = NumGear();
  if (!IsSet(GearFailed) && legs > 1) {
    // The struts give under braking and acceleration and in turns.
    const float s = std::max(vt, 10.0f);
    const float brakes = IsSet(WheelBrakes) ? 1.0f : 0.0f;
    // Speeding up moves the struts little, by a factor of at most 0.05. Slowing uses 0.3 or more,
    // plus 0.4 with brakes on: 150 ft/s braked gives 0.85.
    const float m = acceleration > 0.0f ? std::min(1.0f / s, 0.05f) : std::max(0.003f * s, 0.3f) + 0.4f * brakes;
    const float f = acceleration * m;
    gear[0].strutDeflection += 0.8f * f;
    // The turn term r * vt has opposite signs on the two main legs, which leans the aircraft,
    // while the fore-and-aft part is the same on both.
    gear[1].strutDeflection -= r * vt * 0.3f + 0.2f * f;
    if (legs > 2) gear[2].strutDeflection -= 0.2f * f - r * vt * 0.3f;
  } else if (IsSet(GearFailed) && acceleration < 0.0f) {
    // On failed gear the nose sinks by one degree a second while slowing. The filter's stored
    // outputs drop by the same amount, or it would raise alpha again.
    alpha -= T;
    alphaFilter.second.output2 -= T;
    alphaFilter.second.output1 -= T;
  }
  // With weight on the wheels the path follows the slope exactly; with a light load it may rise
  // above the slope but not go below it.
  gmma = IsSet(WeightOnWheels) ? terrainPitch : std::max(gmma, terrainPitch);
  groundBumpPitch *= 0.95f;
  groundBumpRoll *= 0.95f;
  // The yaw jolt goes into the heading once and for good, so it is cleared. Pitch and roll bumps
  // instead lose 5 percent per call.
  sigma += groundBumpYaw;
  groundBumpYaw = 0.0f;
  SetAttitudeQuat();
  CalcBodyOrientation();
}

// Settles the aircraft on the slope under the last known ground normal without a motion step. Zero
// acceleration leaves just the turn term to move the struts.
void AirframeClass::GroundAttitudeStep() {
  float slopePitch = 0.0f, slopeRoll = 0.0f;
  TerrainSlope(&slopePitch, &slopeRoll);
  GroundAttitude(gMinorFrameSec, 0.0f, slopePitch, slopeRoll);
}
