// AirframeClass: the departure model of the aircraft with the F-16 handling flag (stalls, spins and
// tumbling, while the autopilot is off) and the low-speed warning.
//
//   0 normal -> 3 departed -> 2 deep stall <-> 3;  3 -> 4 developed spin -> 5 -> 6 tumbling;
//   5 -> 4;  4 -> 2 recovery (in Pitch);  2 -> 0 recovered.
//
// While departed, the pitch, roll and yaw channels are overridden here: alpha is driven towards
// the large angles of a spin, with an oscillation whose phase follows the game time.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vu/base/VuTime.h"

namespace {

// Steps departureMode through stall, spin and tumble, and shapes the alpha and roll commands to
// suit each mode. Departure selects the mode and refreshes phaseSin and phaseCos, which the
// command methods use for their oscillations; the step from mode 4 back to 2 is taken in
// DepartureAlphaCommand instead. departureAlphaRef carries an alpha value or offset between modes,
// so its meaning depends on the mode that set it. The departure pitch and yaw rates set here feed
// AirRates, which also decays or builds them.
float Random() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// New oscillation amplitudes of a departure: larger when the aircraft rolls right.
void DrawAmplitudes(AirframeClass& af, float sinMu) {
  float amplitude = sinMu > 0.0f ? 10.0f : 5.0f;
  amplitude = ((1.0f - 2.0f * Random()) * 5.0f + amplitude) * af.weightRatio;
  // Both start equal. In mode 4 the first then varies with the stick, while the second remains the
  // value it relaxes to.
  af.departureAmplitude1 = af.departureAmplitude2 = amplitude;
}

}  // namespace

void AirframeClass::Departure() {
  const float absPitch = std::fabs(pstick), absRoll = std::fabs(rstick), absRudder = std::fabs(ypedal);
  pstickChange = absPitch - lastPstick;
  rstickChange = absRoll - lastRstick;
  ypedalChange = absRudder - lastYpedal;
  lastPstick = absPitch, lastRstick = absRoll, lastYpedal = absRudder;
  // The stick history above is updated first, so the changes still span one call when the model
  // switches on. Returning here also skips the phase update and LowSpeedWarning.
  if (!IsF16() || Owner().AutopilotType() != AirframeOwner::kAutopilotOff) return;
  const float* t = AngleTable();
  const float sinTheta = t[AngleEntry::sinTheta], cosPhi = t[AngleEntry::cosPhi];
  switch (departureMode) {
    case 0:
      departureShake *= 0.99f;
      if (vcas > 0.0f) {
        // Rapid pitch input combined with roll or pedal input shakes more at low speed: changes of
        // 0.5 in pitch and roll at 150 knots give 0.0018, hence a shake of 0.009.
        const float wobble = (ypedalChange + rstickChange + 0.05f) * pstickChange / vcas;
        if (wobble > 0.0005f) departureShake = std::min(5.0f * wobble, 0.2f);
      }
      if (!IsSet(Forgiving)) {
        const bool hard = (std::fabs(pshape) > 0.85f && std::fabs(rshape) > 0.85f) || std::fabs(alpha) > 18.0f ||
                          (std::fabs(pshape) > 0.6f && std::fabs(rshape) > 0.6f && IsSet(LowSpeedHorn));
        if ((IsSet(InAir) && vcas < 180.0f) || hard) DepartureCheck();
      }
      break;
    case 2:
      // Renewed departure is tested before recovery and needs the nose more than 20 degrees up.
      if ((alpha > g_fRecoveryAOA || alpha < -11.0f) && sinTheta > 0.342f) {
        departureMode = 3;
        DrawAmplitudes(*this, t[AngleEntry::sinMu]);
      } else if (qbar > 30.0f && alpha < 18.0f) {
        departureMode = 0;
      }
      break;
    case 3:
      if (sinTheta < -0.766044f) {
        // Nose more than 50 degrees down, recovery is partly chance: with alpha 20 and cosPhi 0.5,
        // a draw below 0.25 passes.
        if (std::fabs((Random() + cosPhi) * alpha) < 15.0f) departureMode = 2;
      } else if (sinTheta < 0.342f && std::fabs(cosPhi) > 0.82f) {
        const float swing = departureAmplitude1 * phaseSin * std::max((0.3f - std::fabs(r)) * 3.3f, 0.0f);
        const bool turning = q * phaseCos > 0.0f;
        // The cosine is the slope of the sine, so this requires q to move the same way as the
        // oscillation.
        if (alpha > 0.0f && std::fabs(alpha - (swing + 60.0f)) < 10.0f && turning) {
          departureMode = 4;
          // Keeps the distance from the spin's centre, 6 for an alpha of 66.
          // DepartureAlphaAfterFilter adds it back and fades it out, which avoids a jump in alpha.
          departureAlphaRef() = alpha - 60.0f;
        } else if (alpha < 0.0f && std::fabs(alpha - (swing - 40.0f)) < 10.0f && turning) {
          departureMode = 4;
          departureAlphaRef() = alpha + 40.0f;
        }
      }
      break;
    case 4:
      departurePitchRate *= 0.9f;
      if (std::fabs(departureYawRate) > 0.3f && alpha < -10.0f) {
        departureMode = 5;
        departureAlphaRef() = alpha;
      }
      break;
    case 5:
      if (std::fabs(departureYawRate) > 1.0f) {
        flags |= EngineHold;
        // Entry to mode 5 needs a yaw rate above 0.3 and the return to 4 one below 0.25; the gap
        // prevents flicker between them.
        departureMode = 6;
      } else if (std::fabs(departureYawRate) < 0.25f) {
        departureMode = 4;
        departureAlphaRef() = alpha <= 0.0f ? alpha + 40.0f : alpha - 60.0f;
      }
      break;
    default:
      break;
  }
  // Tested after the switch, so a mode entered in this call already has a current phase. A larger
  // weightRatio shortens the period.
  if (departureMode >= 2 && departureMode <= 5 && weightRatio > 0.0f) {
    const float phase = static_cast<float>(vuxGameTime.load()) / (1200.0f / weightRatio);
    phaseSin = std::sin(phase);
    phaseCos = std::cos(phase);
  }
  LowSpeedWarning();
}

void AirframeClass::DepartureCheck() {
  const float w = weightRatio;
  const float moment = weight > 0.0f ? std::fabs(lateralMoment / weight) : 0.0f;
  const float horn = IsSet(LowSpeedHorn) ? 1.0f : 0.0f;
  bool departs;
  if (IsSet(InAir) && vcas < 60.0f) {
    departs = true;
  } else {
    // Extra weight narrows the alpha range: with no lateral moment or horn, a ratio of 1.3 departs
    // above 31 or below -14, a ratio of 2 above 24.7 or below -13.3.
    departs = (IsSet(InAir) && std::fabs(alpha) > 18.0f && vcas < 100.0f * moment + (w - 0.3f) * 60.0f) ||
              alpha > 31.0f - (w - 1.3f) * 9.0f + 10.0f * moment ||
              alpha < 5.0f * moment + (w - 1.3f) + 3.0f * horn - 14.0f;
  }
  if (departs) Depart();
}

void AirframeClass::Depart() {
  const float* t = AngleTable();
  departureMode = 3;
  departurePitchRate = std::fabs(t[AngleEntry::sinGamma]) * t[AngleEntry::cosPhi] * qbar / (alpha >= 0.0f ? -30.0f : -10.0f);
  // Has to precede the yaw rate below, which is scaled by the new amplitude.
  DrawAmplitudes(*this, t[AngleEntry::sinMu]);
  const float side = t[AngleEntry::sinMu] * t[AngleEntry::cosGamma] >= 0.0f ? 1.0f : -1.0f;
  departureYawRate = side * departureAmplitude1 * 0.0003490658f + (weight > 0.0f ? lateralMoment / weight * 0.05f : 0.0f);
  departureAlphaRef() = 0.0f;
}

void AirframeClass::LowSpeedWarning() {
  const float* t = AngleTable();
  // The speed limit rises with pitch: at theta 0.7854 it is 85 + 45 = 130 knots.
  const bool steepAndSlow = t[AngleEntry::sinTheta] > 0.707f && vcas < theta * 108.22027f + 45.0f;
  const bool alive = platform == nullptr || (!platform->IsDead() && !platform->IsExploding());
  const bool slowApproach = IsRealisticAvionics() && gearPos > 0.9f && IsPlayer() && alpha >= 15.0f && alive;
  if (steepAndSlow || slowApproach) {
    if (!IsSet(HornSilenced)) {
      flags |= LowSpeedHorn;
      simhook::PlaySfx(airframe::Aux(*this).sndLowSpeed);
    }
  } else if (IsSet(LowSpeedHorn)) {
    // Clearing both flags once the condition ends lets the horn sound again next time, even if it
    // was silenced.
    flags &= ~(LowSpeedHorn | HornSilenced);
  }
}

float AirframeClass::DepartureAlphaCommand(float command, float T) {
  const float cosAlpha = AngleTable()[AngleEntry::cosAlpha];
  float& target = departureAlphaRef();
  switch (departureMode) {
    case 2:
      // Moves the command 80% of the way to the fading target: target 40 and command 10 give 34,
      // and the target then drops to 36.
      command = (target - command) * 0.8f + command;
      target *= 0.9f;
      break;
    case 3:
      command = pshape * 5.0f + (alpha > 0.0f ? 60.0f : -40.0f);
      break;
    case 4: {
      const bool pressure = cosAlpha * qbar >= 135.0f;
      // True when alpha lies within -20 to 35, or at any alpha once the pressure is sufficient.
      // Past this block alpha is therefore outside that range, so exactly one of the offsets below
      // applies.
      if ((alpha <= 35.0f || pressure) && (alpha >= -20.0f || pressure)) {
        // The spin recovers into the deep stall.
        departureMode = 2;
        departurePitchRate = q;
        departureYawRate = r;
        departureAmplitude1 = 10.0f;
        target = alpha;
        break;
      }
      // Pitch stick authority fades with yaw rate: half at 22.5 degrees per second, none from 45.
      pshape *= std::max(1.0f - std::fabs(r) * airframe::kRadiansToDegrees / 45.0f, 0.0f);
      const float w2 = weightRatio * weightRatio;
      float& first = departureAmplitude1;
      if (pshape == 0.0f) {
        if (departureAmplitude2 != 0.0f) first += (departureAmplitude2 - first) / departureAmplitude2 * T / 3.0f;
      } else if (pshape * phaseSin > 0.0f) {
        first += std::fabs(pshape) * T * 10.0f / w2;
      } else {
        first -= std::fabs(pshape) * T * 10.0f / w2;
      }
      command = pshape * 5.0f + std::max((0.3f - std::fabs(r)) * 3.3f, 0.0f) * first * phaseSin;
      if (alpha > 35.0f) command += 60.0f;
      if (alpha < -20.0f) command -= 40.0f;
      break;
    }
    case 5: {
      const float swing = phaseSin * 5.0f / (r != 0.0f ? std::fabs(r) : 1.0f);
      command = AngleTable()[AngleEntry::cosPhi] <= 0.0f ? -40.0f - swing : swing + 60.0f;
      break;
    }
    default:
      break;
  }
  return command;
}

void AirframeClass::DepartureAlphaAfterFilter(float T) {
  float& target = departureAlphaRef();
  switch (departureMode) {
    case 4:
      target *= 0.97f;
      alpha += target;
      break;
    case 5:
      // Closes on -85 by a fifth of the remaining gap per unit of T: from -25 with T 0.05, the
      // target becomes -25.6.
      target -= (target + 85.0f) * T * 0.2f;
      alpha = target + phaseSin * 5.0f;
      break;
    case 6:
      target -= (target + 90.0f) * T * 0.2f;
      alpha = target;
      break;
    default:
      break;
  }
}

float AirframeClass::RollDepartureCommand(float command) {
  const float* t = AngleTable();
  const float sinPhi = t[AngleEntry::sinPhi], cosPhi = t[AngleEntry::cosPhi];
  switch (departureMode) {
    case 0: {
      // Asymmetric stores roll the aircraft under load.
      if (weight <= 0.0f) break;
      const float k = lateralMoment / weight * 0.04f;
      float roll = (nzcgw - 1.0f) * k;
      // Keeps only roll with the sign of cosMu times the moment. Upright with moment over weight
      // of 1, nzcgw 3 adds 0.08, while 0.5 would give -0.02 and is cut to zero.
      roll = t[AngleEntry::cosMu] * lateralMoment <= 0.0f ? std::min(roll, 0.0f) : std::max(roll, 0.0f);
      command += roll;
      break;
    }
    case 3:
      // The stick keeps a tenth of its roll rate; the other term rolls towards the nearer level
      // attitude, upright or inverted.
      command = 0.1f * maxRollRate * rshape + (cosPhi > 0.0f ? -sinPhi : sinPhi) * 0.6981316f;
      break;
    case 4:
      command = sinPhi * (cosPhi > 0.0f ? -0.08726645f : 0.08726645f) +
                std::max(weightRatio - 1.3f, 0.0f) * phaseSin * std::max((0.4f - std::fabs(r)) * 2.5f, 0.0f) *
                    0.6981316f;
      break;
    case 5:
      command = phaseSin * 0.01745329f;
      break;
    case 6:
      // Positive with the right wing down, so this rolls away from upright towards inverted.
      command = sinPhi * 0.08726645f;
      break;
    default:
      break;
  }
  return command;
}
