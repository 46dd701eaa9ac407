// AirframeClass: the flight control system. The stick commands load factor (G mode) or alpha
// (AOA mode) through a PI loop whose poles are placed each step from the dynamic pressure; the
// alpha filter then brings alpha to the command. The roll stick commands a roll rate through a
// lag, the rudder a sideslip. CAT I and CAT III limiters, the manual pitch override (MPO) and the
// automatic pull-out shape the commands; the departure model (AirframeDeparture.cpp) overrides
// them while the aircraft is out of control.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/core/objects/SimDriver.h"

using airframe::LimiterOr;

namespace {

constexpr float kGearDown = 0.9f;
// (|p| + |q| / 2) in tenths of degrees per second: the alpha margin of the rates.
constexpr float kRateMargin = 5.729578f;
constexpr float kYawRateMargin = 22.918312f;

// Clamps the caller's own variable as well, then squares it with its sign kept, for finer control
// near the centre: 0.5 becomes 0.25 and -0.5 becomes -0.25.
float Shaped(float& input) {
  input = std::clamp(input, -1.0f, 1.0f);
  return input * std::fabs(input);
}

}  // namespace

bool AirframeClass::IsF16() const { return (Owner().AircraftFlags() & AirframeOwner::kF16Type) != 0; }

bool AirframeClass::IsComplexModel() const { return (Owner().AircraftFlags() & AirframeOwner::kComplexModel) != 0; }

bool AirframeClass::HasLimiter(int slot) const { return limiters != nullptr && limiters->HasLimiter(slot); }

// Degrees of alpha per g at the present dynamic pressure and lift slope. When the division has no
// finite result the last good factor is returned, so callers still guard against 0 before dividing
// by it.
float AirframeClass::GToAlpha() {
  const float product = qsom * cnalpha;
  if (product != 0.0f) {
    const float factor = kGravity / product;
    if (std::isfinite(factor)) gToAlpha_ = factor;
  }
  return gToAlpha_;
}

// Any gear extension counts, not just gear fully down. An open refuelling door gives the same
// softened gains.
bool AirframeClass::LandingGains() const {
  return gearPos != 0.0f || (fuelSwitches & kRefuelDoorOpen) != 0 || IsSet(Refueling);
}

// SetGains has to come first: it shapes the stick inputs and sets the loop gains, roll limit and
// lags that Pitch, Roll and Yaw use in the same step.
void AirframeClass::FlightControlSystem(float T) {
  pitchGain = yawGain = LimiterOr(limiters, 10, qbar, 1.0f);
  slot11Gain = LimiterOr(limiters, 11, qbar, 1.0f);
  SetGains();
  Departure();
  Pitch(T);
  Roll(T);
  Yaw(T);
  MoveSurfaces(T);
}

void AirframeClass::SetGains() {
  // Without airspeed the divisions by dynamic pressure below have no meaning, so every gain keeps
  // its last value.
  if (vt == 0.0f) return;
  const AuxAeroData& aux = airframe::Aux(*this);
  const float* t = AngleTable();
  // Past 90 degrees of bank the gravity share counts as 0 instead of turning negative.
  const float cosMuPlus = std::max(t[AngleEntry::cosMu], 0.0f), cosGamma = t[AngleEntry::cosGamma];
  const bool landing = LandingGains();
  if (IsSet(InAir)) {
    // The alpha that carries the aircraft's weight at this speed, found from the lift needed less
    // the lift already there at zero alpha. Pitch uses it as the neutral point in AOA mode. On the
    // ground the last value stays.
    alpha1g = clalpha == 0.0f ? 0.0f
                              : ((gearPos * 0.1f + cosMuPlus * cosGamma * kGravity / qsom) -
                                 (aux.CLtefFactor * tefPos + 1.0f) * cl0) /
                                        clalpha -
                                    tefPos + lefPos;
    alpha1g = std::clamp(alpha1g, 0.0f, g_bNewFm ? aoaMax / 3.0f : aoaMax);
  }
  // The load factor that the wing can reach at aoaMax right now. It falls with dynamic pressure
  // and bounds the G command on both sides.
  curMaxGs = aoaMax * clalphaRef * qsom / kGravity;

  if (IsSet(AutoModeSelect)) {
    bool gLimited;
    if (IsSet(CATIII) && HasLimiter(5)) {
      gLimited = LimiterOr(limiters, 5, vcas, 0.0f) > alpha;
    } else if (HasLimiter(12)) {
      gLimited = LimiterOr(limiters, 12, alpha, 0.0f) > alpha;
    } else {
      // Without limiters, G mode is chosen when the wing could pull more than maxGs, for then load
      // is the tighter limit. At low speed alpha is, and AOA mode takes over.
      gLimited = curMaxGs > maxGs;
    }
    // Extended gear forces AOA mode, except that failed gear is treated as up.
    const bool gearUp = gearPos == 0.0f || IsSet(GearFailed);
    if (gLimited && gearUp) {
      flags &= ~AOAMode;
    } else {
      flags |= AOAMode;
    }
  } else if (IsSet(ForcedGMode)) {
    flags &= ~AOAMode;
  } else if (IsSet(ForcedAOAMode)) {
    flags |= AOAMode;
  }

  const float tau = std::max(vt / (clalpha * qsom * airframe::kRadiansToDegrees), 0.1f);
  // Tau is at least 0.1 s and omega at least 1, which bounds the loop: tau 0.1 gives about 15.4,
  // while tau 2 would give 0.77 and is raised to 1.
  const float omega = std::max(1.0f / (0.65f * tau), 1.0f);
  pshape = Shaped(pstick);
  alphaTau1 = 0.2f;
  pitchDamping = 0.9f;
  if (!IsSet(Forgiving) && modelKind == kFullModel) {
    // Damping suffers at dynamic pressures below 25, from departure shake and from a weight ratio
    // above 1.3. With qbar near 0 and nothing else it is about 0.765; it never goes below 0.5.
    pitchDamping = std::max((1.0f - 0.15f * std::max(1.0f - qbar / 25.0f, 0.0f) - departureShake -
                             std::max((weightRatio - 1.3f) * 0.01f, 0.0f)) *
                                0.9f,
                            0.5f);
  }
  const float level = std::max(t[AngleEntry::cosPhi], 0.0f) * t[AngleEntry::cosTheta];
  // The command is measured from level flight, so the level share is taken off the pull and added
  // to the push. Upright with maxGs 9, full aft asks for 8 g more and full forward for 5 g less.
  stickToG = pshape <= 0.0f ? level + 4.0f : (IsSet(Forgiving) ? 2.0f * maxGs : maxGs) - level;
  pitchGain1 = 1.0f;
  pitchGain2 = 2.0f;
  pitchNaturalFrequency =
      IsSet(InAir) && departureMode < 3 ? LimiterOr(limiters, 13, qbar, 1.0f) * omega : 2.0f * omega;

  // Poles of the pitch loop with its PI gains (1 and 2) and the alpha filter's lead of 0.2 s.
  const float wn = pitchNaturalFrequency, zeta = pitchDamping;
  // For wn 2 and zeta 0.9, b is -4.8 and d 0.64, so r1 is 2.8 and the other root 2.0. That gives
  // alphaTau2 0.357, alphaTau3 0.5 and a gain of 0.714.
  const float b = 0.2f * wn * wn - 2.0f * zeta * wn - 2.0f;
  // A negative discriminant is taken as 0, which gives a double real root and keeps the square
  // root valid.
  const float d = std::max(b * b - (4.0f * zeta * wn - 0.4f * wn * wn) * 4.0f, 0.0f);
  const float r1 = (std::sqrt(d) - b) / 2.0f;
  alphaTau2 = 1.0f / r1;
  alphaTau3 = std::max(1.0f / (-b - r1), 0.5f);
  float gain = alphaTau3 * alphaTau2 * wn * wn;
  // In G mode the error is in g, so the gain also converts it to degrees of alpha. In AOA mode the
  // error is in degrees already.
  if (!IsSet(AOAMode)) {
    const float perG = GToAlpha();
    if (perG != 0.0f) gain *= perG;
  }
  if (landing) gain *= aux.pitchGearGain;
  // On the ground the pitch loop fades in with speed: nothing up to qbar 20, half at 42.5, full
  // from 65.
  if (!IsSet(InAir)) gain *= std::min(std::max((qbar - 20.0f) / 45.0f, 0.0f), 1.0f);
  pitchLoopGain = gain;

  // The two pieces meet at qbar 250: the line gives 0.416 at 100 and falls to about 0.25 there.
  // YawGains divides by this value, so it must be set before that call.
  rollTau = qbar < 250.0f ? 0.416f - (qbar - 100.0f) * 0.001111f : 0.25f;
  rshape = Shaped(rstick);
  // Without roll data maxRollRate keeps whatever it held.
  if (rollData != nullptr) {
    const RollData& rd = *rollData;
    float rate = Table2D(alpha, qbar, rd.alpha.data(), rd.qbar.data(), rd.roll.data(), rd.numAlpha, rd.numQbar,
                         &rollAlphaIndex, &rollQbarIndex) *
                 rd.rollScale * airframe::kDegreesToRadians;
    if (IsSet(Forgiving)) {
      // A local alpha index serves the second lookup, so that the one kept for the real alpha is
      // not moved to the zero-alpha end of the table.
      int alphaIndex = 0, qbarIndex = rollQbarIndex;
      const float level0 = Table2D(0.0f, qbar, rd.alpha.data(), rd.qbar.data(), rd.roll.data(), rd.numAlpha,
                                   rd.numQbar, &alphaIndex, &qbarIndex) *
                           rd.rollScale * airframe::kDegreesToRadians;
      // Half the roll rate lost to alpha is given back: 60 degrees per second here and 200 at zero
      // alpha make 130.
      rate = (rate + level0) / 2.0f;
    }
    if (landing) rate *= aux.rollGearGain;
    maxRollRate = rate;
  }
  YawGains(landing);
  yshape = Shaped(ypedal);
}

void AirframeClass::YawGains(bool landing) {
  const AuxAeroData& aux = airframe::Aux(*this);
  // The yaw loop follows the roll lag. With rollTau 0.25, wy is 1.2, d 0.1024 and r1 2.0, so the
  // poles become 0.5 and about 0.595 s.
  float wy = 0.3f / rollTau;
  if (!IsSet(Forgiving) && modelKind == kFullModel) wy *= 1.0f - weightRatio * 0.1f;
  yawNaturalFrequency = wy;
  yawGain1 = 0.7f, yawGain2 = 1.0f, yawGain3 = 1.0f, yawGain4 = 2.0f;
  const float b = -1.4f * wy - 2.0f;
  const float d = std::max(b * b - 11.2f * wy, 0.0f);
  const float r1 = (std::sqrt(d) - b) / 2.0f;
  yawPole1 = 1.0f / r1;
  yawPole2 = 1.0f / (-b - r1);
  if (cy == 0.0f) return;
  // The leading minus turns a negative side-force slope into a positive loop gain.
  float gain = -wy * wy * kGravity / ((-b - r1) * qsom * r1 * cy);
  if (landing) gain *= aux.yawGearGain;
  // A side-force slope or a dynamic pressure near 0 keeps the last finite gain.
  if (std::isfinite(gain)) yawLoopGain = gain;
}

void AirframeClass::Pitch(float T) {
  // With weight on the wheels the whole loop stands still, its integrator included.
  if (IsSet(WeightOnWheels)) return;
  const float* t = AngleTable();
  const float cosMuPlus = std::max(t[AngleEntry::cosMu], 0.0f), cosGamma = t[AngleEntry::cosGamma];
  const float forgivingScale = IsPlayer() && IsSet(Forgiving) ? 2.0f : 1.0f;
  // The alpha at which the load would reach its limit: present alpha plus the degrees for the g
  // still unused. With 2 degrees per g, a limit of 9, 5 g already carried and alpha 10, it is 18.
  // PitchAoaMode caps its limit with it.
  const float maxgcmd =
      GToAlpha() * (maxGs * forgivingScale - clift * qsom / kGravity - cosMuPlus * cosGamma) + alpha;
  if (TheLogFile.Passes(LogCat::airframe, LogLevel::fm)) {
    LogPrint(LogCat::airframe, LogLevel::fm, "CATI Limiter -> AOA: %.3f, maxGs: %.3f, maxgcmd: %.3f", alpha,
             g_bPitchGLimiterFix ? LimiterOr(limiters, 1, alpha, maxGs) : maxGs, maxgcmd);
  }
  float margin = 0.0f;
  float command, reference;
  if (!IsSet(AOAMode)) {
    command = PitchGMode(cosMuPlus, cosGamma);
    // Forgiving handling keeps the sign of cosMu, so inverted flight changes the neutral load;
    // otherwise it is held at 0 there.
    const float level = IsSet(Forgiving) ? t[AngleEntry::cosMu] : cosMuPlus;
    reference = nzcgw - level * cosGamma - gearPos * qsom * 0.1f / kGravity;
  } else {
    command = PitchAoaMode(cosMuPlus, cosGamma, maxgcmd, &margin);
    // Both references are taken from steady flight, so a centred stick, which commands 0, holds
    // the flight path load or the 1 g alpha.
    reference = alpha - alpha1g;
  }
  const float error = (command - reference) * pitchLoopGain;
  float proportional = error * pitchGain1;
  LagState& integrator = pitchIntegrator.lag;
  float integral = IntegrateAdamsBashforth(error * pitchGain2, T, integrator);
  // Anti-windup: the integrator holds within the type's alpha range (widened at low dynamic
  // pressure by the margin of the rates or of the alpha correction).
  const float low = qbar <= 100.0f ? aoaMin - margin : aoaMin;
  const float high = qbar <= 100.0f ? aoaMax + margin : aoaMax;
  if (integral < low || integral > high) {
    integral = std::clamp(integral, low, high);
    // The stored output and the input history are both reset. An old slope left in the history
    // would push the integral past its limit again in the next step.
    integrator.previousOutput = integrator.output = integral;
    integrator.previousInput = integrator.input = 0.0f;
    proportional = 0.0f;
  }
  float alphaCommand = integral + proportional;
  if (IsSet(InAir)) alphaCommand *= pitchGain;
  // The departure model has two chances to act: on the command before the filter, and on the
  // filtered alpha after it.
  alphaCommand = DepartureAlphaCommand(alphaCommand, T);
  FilterAlpha(alphaCommand, T);
  DepartureAlphaAfterFilter(T);
}

float AirframeClass::PitchGMode(float cosMuPlus, float cosGamma) {
  const bool player = IsPlayer();
  const float perG = GToAlpha();
  float command = stickToG * pshape;
  float negative = -3.0f;
  float positive = gsLimit;
  // A player's F-16 uses 9 g in place of the type's gsLimit, doubled below with forgiving
  // handling.
  if (player && IsF16()) positive = 9.0f;
  if (player && IsSet(Forgiving)) positive *= 2.0f;
  if (IsF16()) {
    if (!IsSet(ManualPitchOverride)) {
      negative = LimiterOr(limiters, 0, vcas, -3.0f);
      // Negative load is also held to what -10 degrees of alpha would give: at 2 degrees per g
      // that is -5 g. The limit nearer to 0 wins.
      if (perG != 0.0f) negative = std::max(negative, -10.0f / perG);
      // The automatic pull-out: below -10 degrees alpha the stick is pulled back.
      if (alpha < -10.0f) {
        pshape = std::min((aoaMin - alpha) / 4.0f, 1.0f);
        command = stickToG * pshape;
      }
    } else {
      // The override lifts the usual negative limit, leaving just what the wing can deliver.
      negative = -curMaxGs;
    }
  }
  if (IsSet(CATIII)) {
    // This limiter gives an alpha, so dividing by degrees per g turns it into a load. The gravity
    // share comes off below because the command counts from level flight.
    if (HasLimiter(6) && perG != 0.0f) positive = LimiterOr(limiters, 6, alpha, 0.0f) / perG;
    positive = std::min(positive, player && IsF16() ? 9.0f : gsLimit) - cosMuPlus * cosGamma;
  }
  return Limit(command, std::max(-curMaxGs, negative), std::min(positive, curMaxGs));
}

float AirframeClass::PitchAoaMode(float cosMuPlus, float cosGamma, float maxgcmd, float* windupMargin) {
  const bool player = IsPlayer();
  const float perG = GToAlpha();
  // Fast roll and pitch rates widen the alpha range: a roll of 1 radian per second adds about 5.7
  // degrees. On the ground there is no margin.
  const float rateMargin = IsSet(InAir) ? (std::fabs(p) + std::fabs(q / 2.0f)) * kRateMargin : 0.0f;
  const float loadLimit = g_bPitchGLimiterFix ? LimiterOr(limiters, 1, alpha, maxGs) : maxGs;
  const float liftG = clift * qsom / kGravity + cosMuPlus * cosGamma;
  const float forgivingScale = player && IsSet(Forgiving) ? 2.0f : 1.0f;
  float limit = aoaMax + rateMargin;
  // With the override on and alpha above 29 degrees, the g and alpha limiters are skipped and the
  // limit stays at aoaMax plus the rate margin.
  if (!(IsSet(ManualPitchOverride) && alpha > 29.0f)) {
    if (!IsSet(CATIII)) {
      const float alphaAtLimit = perG * (loadLimit * forgivingScale - liftG) + alpha;
      limit = std::min(g_bNewFm ? aoaMax : aoaMax + rateMargin, alphaAtLimit);
      limit = std::max(limit, 0.0f);
      if (g_bNewFm && HasLimiter(17)) limit = std::min(limit, LimiterOr(limiters, 17, alpha, limit));
    } else {
      limit = LimiterOr(limiters, 6, alpha - rateMargin, aoaMax + rateMargin);
      const float alphaAtLimit = perG * ((player && IsF16() ? 9.0f : gsLimit) - liftG) + alpha;
      // The lower of the limiter's alpha and the alpha at the load limit applies.
      limit = limit + rateMargin < alphaAtLimit ? limit + rateMargin : alphaAtLimit;
    }
  }
  float minimum = aoaMin - rateMargin;
  float correction = 0.0f;
  bool corrected = false;
  if (IsF16()) {
    if (!IsSet(ManualPitchOverride)) {
      // With the gear down the push is limited to -1 g. The result is an alpha, never below -10
      // degrees.
      const float negative = gearPos > kGearDown ? -1.0f : LimiterOr(limiters, 0, vcas, -3.0f);
      minimum = std::max(negative * perG, -10.0f);
    } else {
      minimum = std::max(-curMaxGs * perG, -9.0f);
    }
    if (g_bNewFm && departureMode == 0) {
      corrected = true;
      // The correction works from a point 2 degrees inside the limit. With limit 25 and alpha 20,
      // d is 3 and the correction 0.3; at alpha 26, d is -3 and it starts from -1.2 before the
      // alpha rate is added.
      const float d = limit - 2.0f - alpha;
      if (d >= 0.0f) {
        correction = IsSet(CATIII) ? 0.0f : 0.1f * d;
      } else {
        correction = 0.4f * d;
        if (alphaDot <= 0.0f) {
          correction -= 0.9f * alphaDot;
        } else {
          // The slow-speed share grows from 0 at 200 knots to 1 at standstill, so the alpha rate
          // weighs more as airspeed runs out.
          const float slow = vcas < 200.0f ? (200.0f - vcas) / 200.0f : 0.0f;
          correction += (0.7f * slow + 0.2f) * std::min(alphaDot, 10.0f);
        }
        if (vcas < 90.0f) correction += ((90.0f - vcas) / 90.0f) * std::fabs(alphaDot) * 10.0f;
      }
    }
    if (g_bNewFm) {
      // A maxgcmd of exactly 0 counts as no cap. The next line keeps the limit from dropping under
      // the minimum, which would turn the stick range around.
      if (maxgcmd != 0.0f) limit = std::min(limit + correction, maxgcmd);
      limit = std::max(limit, minimum);
    }
    // Outside the range the stick is overridden: below the minimum pshape becomes a pull that is
    // full at 4 degrees of shortfall.
    if (alpha - correction <= limit && alpha + correction < minimum) {
      pshape = std::min((minimum - alpha + correction) / 4.0f, 1.0f);
    } else if (alpha - correction > limit) {
      if (!g_bNewFm) {
        pshape = std::max((limit - alpha - correction) / 4.0f, -1.0f);
      } else if (departureMode == 0) {
        // Here the push is added to the pilot's input, one full stick for 3 degrees of excess, and
        // it may carry pshape beyond -1.
        pshape -= (alpha - correction - limit) / 3.0f;
      }
    }
  }
  *windupMargin = corrected ? correction : rateMargin;
  // Each half of the stick has its own scale: with a minimum of -10 and a limit of 25, half
  // forward gives -5 and half aft 12.5.
  return pshape < 0.0f ? -minimum * pshape : limit * pshape;
}

void AirframeClass::Roll(float T) {
  if (IsSet(WeightOnWheels)) return;
  float command = Limit(maxRollRate * rshape, -maxRollRate, maxRollRate);
  if (!IsF16()) {
    command *= LimiterOr(limiters, 2, alpha, 1.0f);
  } else {
    // Rotation lowers the alpha used for the lookup, so the limiter does not cut a roll for alpha
    // that the rates allow.
    command *= LimiterOr(limiters, 2, alpha - (std::fabs(p) + std::fabs(q / 2.0f)) * kRateMargin, 1.0f);
    const float knee = g_bNewFm ? 220.0f : 250.0f;
    // Roll authority fades in proportion below the knee: with a knee of 220 knots, 110 knots
    // leaves half.
    if (vcas < knee) command *= vcas / knee;
    if (gearPos > kGearDown) command *= g_bNewFm ? 0.6f : 0.5f;
    if (IsSet(CATIII) && HasLimiter(7)) command = LimiterOr(limiters, 7, command, command);
    // With the stick centred the command opposes the present roll rate and so stops the roll.
    if (std::fabs(command) < 0.001f) command = -p;
  }
  if (!IsSet(Forgiving)) command = RollDepartureCommand(command);
  RollRateCommand(command, T);
}

void AirframeClass::RollRateCommand(float command, float T) {
  if (TypeInput(AeroInput::maxRoll) > maxRoll) {
    // The autopilot or the AI lowered the bank limit: beyond it the command rolls back.
    if (phi > maxRoll) command = (maxRoll - phi) * maxRollRate;
    // Beyond the limit the command points back with a strength that grows with the excess,
    // replacing the stick.
    if (phi < -maxRoll) command = (-maxRoll - phi) * maxRollRate;
    // The command fades as the fade proceeds: 1 of 4 done leaves 75 percent. A length of 0 gives
    // no command and avoids the division.
    command = bankFadeLength != 0.0f ? command * (1.0f - bankFadeDone / bankFadeLength) : 0.0f;
  }
  pcmd = FirstOrderLag(command, airframe::Aux(*this).rollMomentum * rollTau, T, rollLag.lag);
}

void AirframeClass::Yaw(float T) {
  if (!IsSet(InAir)) return;
  const float rateMargin = IsF16() ? (std::fabs(p) / 2.0f + std::fabs(q)) * kYawRateMargin : 0.0f;
  // Pedal authority is limited by the side load that betaMax can produce, so at low dynamic
  // pressure a full pedal asks for less than 2.
  float command = std::clamp(2.0f * yshape, -2.0f, 2.0f) * std::min(qsom * betaMax * 0.05f / kGravity / 2.0f, 1.0f);
  const bool cat3 = IsSet(CATIII);
  command *= LimiterOr(limiters, cat3 ? 8 : 3, alpha - rateMargin, 1.0f);
  command *= LimiterOr(limiters, cat3 ? 9 : 4, p * airframe::kRadiansToDegrees, 1.0f);
  if (HasLimiter(5) && std::fabs(yshape) >= 0.1f) command *= 5.0f / LimiterOr(limiters, 5, 0.8f * vcas, 5.0f);
  if (HasLimiter(10)) command *= LimiterOr(limiters, 10, (350.0f - vcas) * 0.2f, 1.0f);
  // Measured side load closes the loop: with the pedals centred the integrator works until that
  // load is gone.
  command += nycgw;
  command *= yawLoopGain;
  LagState& integrator = yawIntegrator.lag;
  float integral = IntegrateAdamsBashforth(command * 2.0f, T, integrator);
  // The same anti-windup as in Pitch, with betaMin and betaMax as bounds. The proportional part is
  // kept here, so the sum is clamped once more below.
  if (integral > betaMax || integral < betaMin) {
    integral = std::clamp(integral, betaMin, betaMax);
    integrator.previousOutput = integrator.output = integral;
    integrator.previousInput = integrator.input = 0.0f;
  }
  const float sideslip = std::clamp(integral + command, betaMin, betaMax);
  FilterBeta(sideslip * yawGain, T);
}
