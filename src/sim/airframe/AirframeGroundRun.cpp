// AirframeClass: the ground run (speed with rolling and braking friction, the surface under the
// wheels, bumps, scrapes and gear damage, water), the friction of a surface, nose-wheel steering
// and the effects of a contact point rolling on the ground.
//
// Ground types: 1 and 2 water; 6 to 9 rough ground; 10 a hard surface; the others ordinary ground.
// Every sound of the ground run plays 5 ft ahead of the reference point.
#include <algorithm>
#include <cmath>

#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/airframe/AirframeWorld.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/SimInputs.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/base/VuTime.h"

using airframe::kDegreesToRadians;
using airframe::kTaxiSpeed;

namespace {

constexpr float kBellyCosPhi = 0.9659f;  // 15 degrees of bank
constexpr float kHardSurface = 10;
constexpr float kHookArrestSpeed = 67.51344f;  // 40 knots
constexpr float kBumpSpeedUnit = 8.43918f;     // 5 knots
constexpr int kScrapeSound = 174, kBellySound = 168, kSoftBellySound = 169, kBumpSound = 171, kTyreSound = 172;
constexpr int kRollingSound = 168, kCockpitRollingSound = 169;
constexpr int kSkidSound = 172;
constexpr float kParkingBrakeReleaseRpm = 0.87f;
constexpr float kSinkingSpeed = 5.0f;
constexpr uint32_t kSteeringLogMs = 1000;
constexpr float kLeastAirspeed = 0.01f;  // ft/s: the in-air speed step never goes below it

// Dividing by 32767 maps a draw of 0 to 0 and a draw of 32767 to 1. Signed turns the same range
// into 1 down to -1, so a jolt goes either way with equal weight.
float Random() { return static_cast<float>(platform::Rand()) / 32767.0f; }
float Signed() { return 1.0f - 2.0f * Random(); }

bool IsWater(int type) { return type == 1 || type == 2; }
// Water counts as rough here, so a caller that means rough land only has to test IsWater as well.
bool IsRough(int type) { return IsWater(type) || (type >= 6 && type <= 9); }

bool InCockpit() {
  const int mode = simhook::ViewMode();
  return mode >= 1 && mode <= 5;
}

}  // namespace

// Standing on a feature makes the ground hard whatever its type. Without a platform the type alone
// decides, and water then counts as soft.
bool AirframeClass::SoftGround(int type) const {
  const bool flatFeature = platform != nullptr && platform->OnFeature() != 0;
  return !flatFeature && type != kHardSurface;
}

// Advances vt by one step and returns the acceleration really achieved, which the strut movement
// in GroundAttitude uses. It needs vtDot from the current step and has to run before the velocity
// components are built from vt.
float AirframeClass::GroundRun(float T) {
  const float before = vt;
  const float px = static_cast<float>(x), py = static_cast<float>(y);
  VuEntity* airbase = airframeworld::NearestAirbase(px, py);
  // Both place flags are refreshed before the airborne exit, so they are current in flight too. A
  // carrier deck counts as runway; GroundFriction, RollOnGear and NoseWheelSteering read the
  // result.
  if (IsSet(OnCarrier) || (airbase != nullptr && airframeworld::OnRunway(airbase, px, py))) {
    flags |= OnRunway;
  } else {
    flags &= ~OnRunway;
  }
  if (airbase != nullptr && airframeworld::IsAirstrip(airbase)) {
    flags |= OnAirstrip;
  } else {
    flags &= ~OnAirstrip;
  }
  if (vt > 10.0f) gEndOfFlightAsked = true;
  if (IsSet(InAir)) {
    flags &= ~NoseSteering;
    // The hold replaces vtDot by the speed difference, so the gap closes gradually: a hold speed
    // of 500 against 490 gives 10 ft/s per second. RefuellingHold runs later in the step, so the
    // value used here comes from the step before, and zero means no hold.
    if (IsSet(Refueling) && IsPlayer() && refuelHoldSpeed != 0.0f && platform != nullptr) {
      vtDot = refuelHoldSpeed - platform->GetVt();
    }
    // The flight path only runs forward: a climb that runs out of speed hangs at the least speed
    // while gravity turns the path down (BodyRates), and never flies on backwards.
    vt = std::max(vt + T * vtDot, kLeastAirspeed);
    // The result is taken from the limited speed, not from vtDot, and a zero step yields 0 instead
    // of a division by zero.
    return T > 0.0f ? (vt - before) / T : 0.0f;
  }
  const float phase = static_cast<float>(vuxGameTime.load()) * vt / 100000.0f;
  phaseSin = std::sin(phase);
  phaseCos = std::cos(phase);
  // For these aircraft the steering engages by itself below 80 knots with the pitch under one
  // degree. In the remaining case the flag is left as it was set elsewhere.
  if (IsSet(ComputerFlown) || !IsRealisticAvionics()) {
    if (vt < kTaxiSpeed && theta < kDegreesToRadians) {
      flags |= NoseSteering;
    } else {
      flags &= ~NoseSteering;
    }
  }
  const bool deck = IsSet(OnCarrier);
  const float sideSlip = AngleTable()[AngleEntry::sinBeta];
  float mu = 0.0f, deceleration = 0.0f;
  // With the whole weight carried by lift the wheels have no load and give no friction. On a deck
  // GroundFriction is still asked, because a caught wire pulls regardless of the load; its values
  // up to 1 are dropped.
  if (nzcgw >= 1.0f) {
    if (deck) {
      mu = GroundFriction(groundType);
      if (mu <= 1.0f) mu = 0.0f;
    }
    if (mu > 1.0f) deceleration = mu;
  } else {
    mu = SurfaceFriction(T, groundType);
    // The deceleration is in g and shrinks as lift takes the load: nzcgw 0.25, mu 0.1 and no
    // sideslip give 0.75 * 0.08 = 0.06 g. The wire's value is used whole, without the load factor.
    deceleration = deck && mu > 1.0f ? mu : (1.0f - nzcgw) * (0.8f * mu + std::fabs(0.8f * sideSlip));
  }
  if (deck && mu > 1.0f && vt > kTaxiSpeed && !IsSet(ComputerFlown) && TheLogFile.Passes(LogCat::airframe, LogLevel::debug)) {
    LogPrint(LogCat::airframe, LogLevel::debug, "Caught a wire. vt = %0.3f kts, nzcgs= %0.3f", vt * kKnotsPerFootPerSecond,
             nzcgw);
  }
  // The floor at zero lets friction stop the aircraft but not push it backwards.
  vt = std::max(vt + T * vtDot - deceleration * T * kGravity, 0.0f);
  const float result = T > 0.0f ? (vt - before) / T : 0.0f;
  // Brake squeal: the friction alone decelerating by more than a quarter g.
  if (IsSet(WheelBrakes) && IsPlayer() && vt > kTaxiSpeed && !IsSet(GearFailed) && gearPos >= 0.8f &&
      AngleTable()[AngleEntry::cosPhi] > kBellyCosPhi && result - vtDot < -0.25f * kGravity) {
    simhook::PlaySfxAt(kTyreSound, px + 5.0f, py, static_cast<float>(z), 1.0f);
  }
  return result;
}

// Applies the surface's effects first and takes the coefficient last, so a main leg broken in this
// step already weakens the braking of the same step.
float AirframeClass::SurfaceFriction(float T, int type) {
  const bool deck = IsSet(OnCarrier);
  const bool water = IsWater(type) && !deck;
  // Below 5 ft/s on water the damage equals the full strength. The dead and exploding tests keep
  // it from being sent again while the wreck remains.
  if (water && vt < kSinkingSpeed) {
    // It sinks.
    if (platform != nullptr && !platform->IsDead() && !platform->IsExploding()) {
      Owner().SendSelfDamage(Owner().MaxStrength(), DamageKind::GroundCollisionDamage, 0.0f);
    }
    return GroundFriction(type);
  }
  // Failed gear, gear at most 30 percent down, more than 15 degrees of bank or water each put the
  // aircraft on its belly. A deck rules this out and goes to RollOnGear.
  const bool belly = !deck && (IsSet(GearFailed) || gearPos <= 0.3f || AngleTable()[AngleEntry::cosPhi] < kBellyCosPhi || water);
  if (belly) {
    BellySlide(T, type);
  } else {
    RollOnGear(T, type);
  }
  return GroundFriction(type);
}

// The damage grows with the load on the ground, the speed and the roughness, times a random draw.
// It sets how strong the jolts are as well.
void AirframeClass::BellySlide(float, int type) {
  const bool deck = IsSet(OnCarrier);
  const float k = IsRough(type) ? 0.02f : 0.01f;
  // With a draw of 0.5, no lift and 200 ft/s, ordinary ground gives 1 point and rough ground 2.
  // Rounding makes slow slides free of damage.
  const int damage = static_cast<int>(std::lround(Random() * (1.0f - nzcgw) * vt * k));
  if (damage != 0) Owner().SendSelfDamage(static_cast<float>(damage), DamageKind::GroundCollisionDamage, 0.0f);
  const float ahead = static_cast<float>(x) + 5.0f, side = static_cast<float>(y), down = static_cast<float>(z);
  if (IsWater(type) && !deck) {
    // Water breaks every leg at once. The failed flag set after the loop keeps later steps on the
    // belly branch even when the aircraft leaves the water.
    for (int i = 0; i < NumGear(); ++i) {
      gear[static_cast<size_t>(i)].status |= GearData::kBroken | GearData::kShownBroken;
      if (IsComplexModel() && platform != nullptr) platform->SetDOF(19 + i, 0.0f);
    }
    flags |= GearFailed;
  }
  // One point is not enough for a jolt. Roll, pitch and yaw each get their own random sign;
  // GroundAttitude later fades the first two and turns the yaw into heading.
  if (damage > 1) {
    simhook::PlaySfxAt(kScrapeSound + platform::Rand() % 4, ahead, side, down, 1.0f);
    const float n = static_cast<float>(damage);
    groundBumpRoll += Signed() * n * vt / 400.0f;
    groundBumpPitch += Signed() * n * vt / 200.0f * kDegreesToRadians;
    groundBumpYaw += Signed() * n * vt / 200.0f * kDegreesToRadians;
  }
  // This stands outside the damage test, so a slide too slow to hurt still holds the engine and
  // records the flameout.
  if (!deck) {
    flags |= EngineHold;
    SetFault(SimFaults::eng, SimFaults::kEngineFlameout);
  }
  if (vt > 1.0f) {
    const bool ordinarySoft = SoftGround(type) && !IsRough(type);
    simhook::PlaySfxAt(ordinarySoft ? kSoftBellySound : kBellySound, ahead, side, down, 1.0f);
  }
}

void AirframeClass::RollOnGear(float T, int type) {
  const bool soft = SoftGround(type);
  // k is the tolerance of the surface: 1 on a hard runway, 0.3 on soft ground away from it, and up
  // to 1.5 on the runway for a forgiving, computer-flown aircraft.
  float k = 1.0f + 0.25f * ((IsSet(Forgiving) ? 1.0f : 0.0f) + (IsSet(ComputerFlown) ? 1.0f : 0.0f));
  if (soft) k -= 0.3f;
  if (!IsSet(OnRunway)) k -= 0.4f;
  // The square makes poor ground far stricter: with a minVcas of 120 knots the limit is 120 knots
  // at k = 1 but 10.8 knots at k = 0.3.
  const float limit = k * k * minVcas * kFeetPerSecondPerKnot;
  const float ahead = static_cast<float>(x) + 5.0f, side = static_cast<float>(y), down = static_cast<float>(z);
  // The chance is scaled by T, so the bump rate does not depend on the step length. At k = 1, a
  // speed 5 knots over the limit and a step of 0.05 s give 5 percent. With k below 1 bumps begin
  // under the gear limit, and the smaller divisor d makes them harder.
  if (Random() < (vt - limit * k) / (kBumpSpeedUnit * k) * T) {
    simhook::PlaySfxAt(kBumpSound, ahead, side, down, std::clamp(100.0f / vt, 0.5f, 2.0f));
    const float d = 2000.0f * k;
    groundBumpRoll += Signed() * vt / d;
    groundBumpPitch += Signed() * vt / d * kDegreesToRadians;
    groundBumpYaw += Signed() * vt / d * kDegreesToRadians;
  }
  const bool invulnerable = platform != nullptr && platform->IsEntityFlagSet(LocalFlag::invulnerable);
  if (!invulnerable && vt > limit) GearLegDamage(T, limit);
  if (!IsSet(ComputerFlown) && !IsSet(InAir) && vt > 1.0f && InCockpit()) {
    simhook::PlaySfxAt(kCockpitRollingSound, ahead, side, down, std::clamp(vt / 100.0f, 0.1f, 1.0f));
  }
  // The crash-landed bit is also the pilot's on-the-ground bit (a ground start, a landing): only
  // with the crashed status does a stopped aircraft end its flight.
  const SimBrain* brain = Brain();
  if (brain != nullptr && (brain->atcFlags & SimBrain::kCrashLanded) != 0 &&
      brain->atcStatus == SimBrain::kCrashedStatus && vt < 1.0f) {
    CrashLandedStop();
  }
}

// At most one randomly chosen leg suffers per call, and only when vt exceeds the limit that
// RollOnGear worked out. The early exit for no legs also protects the remainder operation.
void AirframeClass::GearLegDamage(float T, float limit) {
  const int legs = NumGear();
  if (legs == 0) return;
  const int i = platform::Rand() % legs;
  if (Random() >= (vt - limit) / kBumpSpeedUnit * T) return;
  // With T = 0.1, an excess of 16.87836 ft/s and a draw of 0.5, the leg loses half a point.
  const float damage = (T / 0.1f) * (vt - limit) * Random() / 16.87836f;
  GearData& leg = gear[static_cast<size_t>(i)];
  // Leg 0 is the nose leg. With the pitch at one degree or more it is taken to be off the ground
  // and loses no strength.
  if (theta < kDegreesToRadians || i > 0) leg.strength -= damage;
  if ((leg.status & GearData::kBroken) == 0 && leg.strength <= 0.0f) {
    // A leg driven through its strength breaks.
    leg.status |= GearData::kBroken | GearData::kShownBroken;
    if (IsComplexModel() && legs > 1 && platform != nullptr) platform->SetDOF(19 + i, 0.0f);
    PlayAtAirframe(airframe::Aux(*this).sndWheelBrakes);
  } else if (leg.strength < 50.0f) {
    SetFault(SimFaults::gear, SimFaults::kGearFailed);
    leg.status |= GearData::kDamaged;
    if (IsComplexModel() && legs > 1 && platform != nullptr) {
      const float bent = Random() * 0.8726645f;
      // The angle is only ever lowered, so a later and milder draw cannot straighten a leg that is
      // already bent.
      if (platform->GetDOFValue(19 + i) > bent) platform->SetDOF(19 + i, bent);
    }
  }
  if (damage > 2.0f) {
    simhook::PlaySfxAt(kScrapeSound + platform::Rand() % 4, static_cast<float>(x) + 5.0f, static_cast<float>(y),
                       static_cast<float>(z), 1.0f);
    groundBumpRoll += Signed() * damage * vt / 400.0f;
    groundBumpPitch += Signed() * damage * vt / 400.0f * kDegreesToRadians;
    groundBumpYaw += Signed() * damage * vt / 400.0f * kDegreesToRadians;
  }
}

void AirframeClass::CrashLandedStop() {
  if (platform != nullptr && IsPlayerVehicle(platform)) {
    if (!gEndOfFlightAsked) {
      gEndOfFlightAsked = true;
      simhook::EndFlight();
    }
    return;
  }
  const SimBrain* brain = Brain();
  // The signed difference stays correct when the millisecond clock wraps: a timer of 0xFFFFFFF0
  // and a clock of 5 give 21, which counts as elapsed. Until the wait is over the difference is
  // negative.
  if (brain != nullptr && static_cast<int32_t>(vuxGameTime.load() - brain->waitTimer) > 0 && platform != nullptr) {
    if (auto* flight = dynamic_cast<FlightClass*>(platform->GetCampaignObject()); flight != nullptr) {
      flight->RegisterLanding(platform);
    }
  }
}

// Besides returning the coefficient this can set the brakes, release the parking brake and level
// the aircraft on the wire, so an extra call is not free of effects.
float AirframeClass::GroundFriction(int type) {
  const bool soft = SoftGround(type);
  const float onRunway = IsSet(OnRunway) ? 1.0f : 0.0f;
  const float* t = AngleTable();
  if (IsSet(GearFailed) || gearPos <= 0.3f || t[AngleEntry::cosPhi] < kBellyCosPhi) {
    // Sliding friction ignores the brakes: 0.6 on a hard surface, 0.9 on soft ground, and 0.1 more
    // on a runway. The exit comes before the parking brake, whose latch stays as it was.
    return 0.6f + 0.3f * (soft ? 1.0f : 0.0f) + 0.1f * onRunway;
  }
  // The latch applies the wheel brakes again on each call until the engine reaches 87 percent,
  // where the parking brake is toggled.
  if (parkingBrakeLatch != 0) {
    flags |= WheelBrakes;
    if (rpm >= kParkingBrakeReleaseRpm) ToggleParkingBrake();
  }
  const float brakes = IsSet(WheelBrakes) ? 1.0f : 0.0f;
  float b = brakes;
  if (NumGear() > 1) {
    int intact = 0;
    // Only legs 1 and 2, the main legs, brake. One of them broken leaves half the braking, both
    // broken leave none.
    for (int i = 1; i <= 2 && i < NumGear(); ++i) intact += (gear[static_cast<size_t>(i)].status & GearData::kBroken) == 0 ? 1 : 0;
    b = brakes * static_cast<float>(intact) / 2.0f;
  }
  float mu = IsSet(OnRunway) || IsSet(OnCarrier) ? 0.0f : 0.04f - 0.1f * b;
  if (IsSet(OnCarrier) && IsSet(TailHookDown)) {
    // The wire holds the aircraft level and stops it.
    mu = 2.5f;
    if (vt < kHookArrestSpeed) {
      // The member mu is the wind-axis bank angle, hidden here by the local friction coefficient.
      // The quaternion must be rebuilt before the body orientation is worked out from the levelled
      // angles.
      alpha = beta = this->mu = 0.0f;
      SetAttitudeQuat();
      CalcBodyOrientation();
    }
  }
  const float softness = (0.4f - 0.1f * brakes) * (soft ? 1.0f : 0.0f);
  const float strip = IsSet(OnAirstrip) ? 0.2f : 0.0f;
  const float sideSlip = std::fabs(t[AngleEntry::sinBeta]);
  // A standing aircraft grips harder than a rolling one. On a hard runway without sideslip the sum
  // is 0.06 free and 0.50 braked at rest, against 0.04 and 0.40 when rolling.
  if (vt < 0.1f) {
    mu += softness + b * (0.44f + strip) + 0.4f * sideSlip + 0.06f;
  } else {
    mu += softness + b * (0.36f + strip) + 0.5f * sideSlip + 0.04f;
  }
  // This bonus uses the brake command itself, so broken main legs do not reduce it.
  if (Owner().AutopilotType() == AirframeOwner::kCombatAutopilot || IsSet(Forgiving)) mu += 0.2f * brakes;
  return mu;
}

// Sets the yaw rate r in radians per second and the sideslip beta in degrees. Each path that
// changes beta also fills betaLag with it, so the filter does not pull back towards an older
// angle.
void AirframeClass::NoseWheelSteering(float T) {
  if (IsSet(InAir)) return;
  if (const SimFaults* faults = Owner().Faults(); faults != nullptr && faults->GetWarning(SimFaults::kNoseSteeringOff)) return;
  if (IsRealisticAvionics() && theta > 3.0f * kDegreesToRadians) flags &= ~NoseSteering;
  // The test for zero speed also guards the division by vt in the grip rate further down.
  if (gearPos < 0.9f || IsSet(GearFailed) || vt <= 0.0f) {
    r = 0.0f;
    beta *= 0.8f;
    betaLag.Fill(beta);
    return;
  }
  const bool player = IsPlayer();
  const bool rudderAxis = player && UserInputs.IsJoystickAxis(InputAxis::rudder);
  const bool useRudder = rudderAxis || IsSet(ComputerFlown);
  const float wy = yawNaturalFrequency;
  const bool nose = NumGear() > 0 && (gear[0].status & GearData::kDamaged) != 0;
  const bool onGround = platform == nullptr || platform->IsOnGround();
  if (!IsSet(NoseSteering) || nose || !onGround) {
    // Steering by the rudder (or the roll stick) alone.
    const float input = useRudder ? ypedal : rstick;
    const float shaped = useRudder ? yshape : rshape;
    // Without the nose wheel the turn comes from air loads, so qsom makes it fade as the aircraft
    // slows.
    r = std::clamp(std::fabs(shaped) * wy * qsom * cy * input * 0.5f, -0.5f, 0.5f);
    beta = std::clamp(0.9f * beta + std::fabs(rshape) * rstick * wy * qsom * cy * T * 25.7831f, -15.0f, 15.0f);
    betaLag.Fill(beta);
    return;
  }
  float input = useRudder ? ypedal - yawTrim : rstick - rollTrim;
  float command;
  if (IsSet(ComputerFlown)) {
    command = yshape;
  } else {
    // The player's command ramps up while the input holds its side.
    if ((input > 0.0f) != (nwsLastInput > 0.0f) || std::fabs(input) <= 0.02f) {
      nwsCommand = 0.0f;
    } else {
      nwsCommand += 0.2f * T;
    }
    nwsCommand = std::clamp(nwsCommand, -1.0f, 1.0f);
    nwsLastInput = input;
    const uint32_t now = vuxGameTime.load();
    if ((!nwsLogged_ || now - nwsLogTime_ >= kSteeringLogMs) && TheLogFile.Passes(LogCat::airframe, LogLevel::debug)) {
      LogPrint(LogCat::airframe, LogLevel::debug, "NWSCommand: %1.1f", nwsCommand);
      nwsLogTime_ = now;
      nwsLogged_ = true;
    }
    command = nwsCommand;
  }
  if (rudderAxis) input = -input / 2.0f;
  const float wheel = std::sin(std::fabs(command) * input * 0.55856f);
  // The factor falls from 1 at rest to 0.5 at 80 knots and reaches its floor of 0.01 near 267
  // ft/s, which softens the steering at speed.
  const float speedFactor = std::max((kTaxiSpeed - vt) / 270.05377f + 0.5f, 0.01f);
  const float wanted = speedFactor * vt * wheel / 13.167f;
  const float soft = SoftGround(groundType) ? 1.0f : 0.0f;
  const float grip = 0.6f - 0.3f * soft - (IsSet(OnRunway) ? 0.0f : 0.2f);
  // A turn at rate r needs a sideways acceleration of r * vt, so the tyres allow grip * g / vt. At
  // 100 ft/s with no lift and a grip of 0.6 that is about 0.19 rad/s.
  const float gripRate = (1.0f - nzcgw) * grip * kGravity / vt;
  if (std::fabs(wanted) <= gripRate) {
    beta *= 0.6f;
    if (std::fabs(beta) < 0.1f) beta = 0.0f;
    r = wanted;
  } else {
    // Beyond the tyres' grip the aircraft skids.
    const float sign = wanted < 0.0f ? -1.0f : 1.0f;
    r = sign * gripRate;
    beta -= sign * (std::fabs(wanted) - gripRate) * T * 5.729578f;
    beta = std::clamp(beta, -45.0f, 45.0f) * 0.9f;
  }
  const float skid = std::cos(beta * kDegreesToRadians) * r * vt;
  const bool paved = IsSet(OnRunway) || (platform != nullptr && platform->OnFeature() != 0) || groundType == kHardSurface;
  if (player && std::fabs(skid) > 3.0f && vt > 42.1959f && paved) {
    simhook::PlaySfxAt(kSkidSound, static_cast<float>(x) + 5.0f, static_cast<float>(y), static_cast<float>(z),
                       std::max(2500.0f - 100.0f * skid * skid, 0.0f));
  }
  betaLag.Fill(beta);
}

void AirframeClass::RollingEffects() {
  SimBrain* brain = Brain();
  if (vt <= 0.0f) {
    // The status test makes this happen once per stop. The 60 s wait set here for other aircraft
    // is the one CrashLandedStop checks before registering the landing.
    if (brain != nullptr && brain->atcStatus != SimBrain::kCrashedStatus) {
      brain->atcStatus = SimBrain::kCrashedStatus;
      if (!IsPlayer()) brain->waitTimer = vuxGameTime.load() + 60000;
      const float px = static_cast<float>(x), py = static_cast<float>(y);
      VuEntity* airbase = airframeworld::NearestAirbase(px, py);
      if (airbase != nullptr && airframeworld::OnRunway(airbase, px, py)) brain->SendATCMsg(SimBrain::kCrashedStatus);
    }
    return;
  }
  if (vt <= 1.0f) return;
  simhook::PlaySfxAt(kRollingSound, static_cast<float>(x) + 5.0f, static_cast<float>(y), static_cast<float>(z),
                     std::clamp(vt / 70.0f, 0.2f, 2.0f));
  const float load = 1.0f - nzcgw;
  // Forgiving mode gets half the rolling drag and leaves before the damage.
  if (IsSet(Forgiving)) {
    xsaero -= load * 6.4353995f;
    return;
  }
  // Rolling stops doing damage once the strength is down to half, so it cannot wear the aircraft
  // down to nothing by itself.
  if (platform != nullptr && platform->GetStrengthRatio() > 0.5f) {
    // A full draw of 32767 with half the weight on the wheels at 200 ft/s gives 1 point. The floor
    // at zero covers lift greater than the weight.
    const int damage = static_cast<int>(std::lround(static_cast<float>(platform::Rand()) * std::max(load * vt * 0.01f, 0.0f) / 32767.0f));
    if (damage != 0) Owner().SendSelfDamage(static_cast<float>(damage), DamageKind::GroundCollisionDamage, 0.0f);
  }
  xsaero -= load * 12.870799f;
}
