// AircraftClass: where the control commands come from (a dead pilot, the player, the autopilot
// laws, the brain), G-LOC, damage to the controls, the shake of a damaged aircraft, and the
// G-effect model.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/Campaign.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/UnitUpdate.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/SimInputs.h"
#include "vortlib/entities/GameRandom.h"
#include "vu/core/VuDatabase.h"

namespace {

// Fills the airframe's stick, pedal and throttle commands and works out the pilot's G-effect.
// ControlsExec lets one source (dead pilot, player or autopilot) write the commands, then adds
// trim, scales for lost strength, applies damage and adds shake. That order matters, because the
// sources assign commands outright while the later steps alter what is already there. The player
// and autopilot sources share the G-LOC flag in acFlags and the level gLoadEffect. CalcGEffect is
// separate: it integrates the load into gAccumulator and returns a level from -1 to 1.
constexpr float kPi = 3.14159265f;
constexpr int32_t kControlLabels = 0x80;
constexpr uint32_t kRefuelDoorOpen = 0x4;
constexpr uint32_t kBothHydraulics = 0x3;
constexpr uint32_t kFlightUpdateFlag = 0x1;
constexpr uint32_t kFlightUpdateIntervalMs = 1000;

}  // namespace

void AircraftClass::ControlsExec() {
  AirframeClass& af = *theAirframe;
  // A missing pilot or negative strength is tested before the autopilot mode, so no mode can fly
  // such an aircraft.
  if (!HasPilot() || strength_ < 0.0f) {
    DeadPilotControls();
  } else if (autopilotType == kAPOff) {
    PlayerControls();
  } else {
    AutopilotControls();
  }
  // The label shows the commands as the source left them, before trim, scaling and shake.
  if ((g_nShowDebugLabels & kControlLabels) != 0 && IsLocal() && Drawable() != nullptr) {
    char label[SimMoverClass::kLabelSize];
    std::snprintf(label, sizeof label, "%s P%1.3f R%1.3f T%1.3f Y%1.3f ", Drawable()->Label(), af.pstick, af.rstick,
                  af.throtl, af.ypedal);
    Drawable()->SetLabel(label);
  }
  SimBrain* brain = theBrain.get();
  if (autopilotType != kCombatAP && brain != nullptr) {
    brain->UpdateFlightPosition();
    const uint32_t now = gSimElapsedMs.load();
    // The signed difference stays right when the millisecond clock wraps: with a due time of
    // 0xFFFFFF00 and a clock of 0x10 it is 272, so the update is due.
    if (brain->flightPosition == 0 && static_cast<int32_t>(now - brainReactionMs[1]) >= 0) {
      if (auto* flight = dynamic_cast<FlightClass*>(GetCampaignObject()); flight != nullptr) {
        flight->ClearStatusBits(kFlightUpdateFlag);
        UpdateUnitStep(flight);
      }
      // The due time moves on even when the campaign object is not a flight, so the cast is tried
      // at most once per interval.
      brainReactionMs[1] = now + kFlightUpdateIntervalMs;
    }
  }
  if (brain != nullptr && af.IsSet(AirframeClass::InAir)) {
    brain->CheckElementPosition();
    if (HasPilot()) brain->SendFlightData();
  }
  if (strengthRatio_ > 0.0f) {
    // Trim goes in before the scaling, so it weakens together with the pilot's own command.
    af.pstick += af.pitchTrim;
    af.rstick += af.rollTrim;
    af.ypedal += af.yawTrim;
    if (af.modelKind == AirframeClass::kFullModel) {
      // The fourth root keeps the loss mild until little strength is left: a ratio of 0.5 leaves
      // 0.84 of each command, 0.0625 still leaves half.
      const float scale = std::pow(strengthRatio_, 0.25f);
      af.pstick *= scale;
      af.rstick *= scale;
      af.ypedal *= scale;
      af.throtl *= scale;
    }
  } else {
    // With no strength left, the trigger, the release consent and the commands the source has just
    // written are all overruled. The roll goes hard to the side already commanded, and a roll of
    // exactly 0 counts as positive.
    gunTrigger = 0;
    if (FCC) FCC->releaseConsent = false;
    af.pstick = 0.5f;
    af.rstick = af.rstick < 0.0f ? -0.5f : 0.5f;
    af.ypedal = 0.0f;
    af.throtl = af.modelKind == AirframeClass::kFullModel ? 0.0f : 0.5f;
  }
  // This runs after the trim, so a control it zeroes loses its trim too, and before the shake, so
  // a change to shakeMagnitude acts in this same pass.
  if (IsPlayerVehicle(this) && IsLocal()) DamageControls();
  if (g_bNewDamageEffects && autopilotType != kCombatAP) {
    af.rstick += shakeOffset[0];
    af.pstick += shakeOffset[1];
    af.ypedal += shakeOffset[2];
  }
  if (shakeMagnitude > 0.0f && af.IsSet(AirframeClass::InAir)) {
    // Each axis takes its own random draw, so the three do not move in step; the throttle is left
    // alone.
    af.ypedal += shakeMagnitude * RandomSigned();
    af.rstick += shakeMagnitude * RandomSigned();
    af.pstick += shakeMagnitude * RandomSigned();
  }
}

void AircraftClass::DeadPilotControls() {
  AirframeClass& af = *theAirframe;
  af.SetModelKind(AirframeClass::kFullModel);
  gunTrigger = 0;
  if (FCC) FCC->releaseConsent = false;
  af.pstick = 0.1f;
  // The roll command shrinks to 0 as the roll nears pi: wings level gives 0.031, a quarter turn
  // 0.016.
  af.rstick = (kPi - Roll()) * 0.01f;
  af.ypedal = 0.0f;
  af.throtl = 0.0f;
}

void AircraftClass::PlayerControls() {
  AirframeClass& af = *theAirframe;
  SimBrain* brain = theBrain.get();
  af.ResetMaxRoll();
  af.bankFadeLength = 1.7453293f;
  af.bankFadeDone = 0.0f;
  if (IsPlayerVehicle(this)) {
    if (!gHiddenVariant) af.SetModelKind(AirframeClass::kFullModel);
    const float pitch = UserInputs.pstick;
    const float roll = UserInputs.rstick;
    const float pedal = UserInputs.rudder;
    // Under G-LOC the commands continue from their last values. Above 0.25 they fade by 5% a pass
    // (0.8, 0.76, 0.722); below that each pass goes halfway to the player's input, so control
    // returns gradually.
    if ((acFlags & kInGLoc) != 0) {
      if (gLoadEffect > 0.25f) {
        af.pstick *= 0.95f;
        af.rstick *= 0.95f;
        af.ypedal *= 0.95f;
      } else {
        af.pstick = (af.pstick + pitch) / 2.0f;
        af.rstick = (af.rstick + roll) / 2.0f;
        af.ypedal = (af.ypedal + pedal) / 2.0f;
      }
      // G-LOC starts at 0.99 but ends only below 0.1, and only with the pitch stick near its
      // centre, so the switch back to direct input brings no jump in pitch.
      if (gLoadEffect < 0.1f && std::fabs(pitch) < 0.1f) acFlags &= ~kInGLoc;
    } else {
      if (gLoadEffect >= 0.99f) acFlags |= kInGLoc;
      af.pstick = pitch;
      af.ypedal = pedal;
      af.rstick = roll;
    }
    af.pitchTrim = UserInputs.pitchTrim;
    af.rollTrim = UserInputs.rollTrim;
    af.yawTrim = UserInputs.yawTrim;
    SeedKeyboardThrottle();
    af.throtl = UserInputs.throttle;
    if (brain != nullptr && brain->refuelStatus == SimBrain::kRefRefueling) {
      // The tanker is looked up by id on each pass, so one that has left the database, or an id
      // naming something other than an airplane, simply gives no assist.
      auto* tanker = dynamic_cast<VortanEntity*>(vuDatabase != nullptr ? vuDatabase->Find(brain->tankerId) : nullptr);
      if (tanker != nullptr && tanker->IsAirplane()) brain->RefuelAssist();
    }
    if (FCC) FCC->releaseConsent = UserInputs.pickleButton == 1;
    // Only trigger state 2 fires the gun; state 1 does not.
    gunTrigger = UserInputs.triggerState == 2 ? 1 : 0;
  } else {
    // An aircraft with its autopilot off that is not the player's gets centred controls, with 0.9
    // throttle in the air and idle on the ground.
    af.pstick = af.rstick = af.ypedal = 0.0f;
    af.throtl = af.IsSet(AirframeClass::InAir) ? 0.9f : 0.0f;
  }
  if (brain != nullptr) brain->UpdatePlayerTaxiPoint();
}

// A player who takes an aircraft in the air without a throttle axis finds the keyboard throttle
// where the aircraft's throttle stands (an air start's trimmed setting), so that hands off it
// flies on as it was flying, instead of falling back to idle.
void AircraftClass::SeedKeyboardThrottle() {
  if (throttleSeeded_) return;
  // The one try is spent before the tests, so an aircraft first handled on the ground is not
  // seeded later, once it is flying.
  throttleSeeded_ = true;
  const AirframeClass& af = *theAirframe;
  if (!af.IsSet(AirframeClass::InAir) || UserInputs.IsJoystickAxis(InputAxis::throttle)) return;
  gKeyboardControls.throttle = std::clamp(af.throtl, 0.0f, 1.5f);
}

void AircraftClass::AutopilotControls() {
  AirframeClass& af = *theAirframe;
  SimBrain* brain = theBrain.get();
  const bool player = IsPlayerVehicle(this);
  if (player && mFaults->GetFault(SimFaults::flcs) == SimFaults::kFlcsAutopilot) return;
  const float inputThrottle = UserInputs.throttle;
  const bool realistic = IsRealisticAvionics() && player;
  // This ends the mode but not the pass: the code after the switch still copies the brain's
  // commands this time.
  auto dropOut = [this] {
    SetAutopilot(kAPOff);
    apSwitches &= ~(kAltitudeSwitch | kAttitudeSwitch);
  };
  switch (autopilotType) {
    case kAltitudeHold:
      if (realistic) {
        // Any one of these conditions ends the hold; the navigation state counts only with the INS
        // option on.
        const bool disconnect = af.gearHandle > 0.0f || mFaults->GetFault(SimFaults::flcs) != 0 ||
                                (af.fuelSwitches & kRefuelDoorOpen) != 0 || !HasPower(kAutopilotBus) ||
                                trimApDisconnect != 0 || (g_bINS && (insFlags & kInsNavReady) == 0);
        if (disconnect) {
          dropOut();
        } else if (brain != nullptr) {
          brain->AutopilotLaw(SimBrain::kPitchRollHold, inputThrottle);
        }
      } else if (brain != nullptr) {
        brain->AutopilotLaw(SimBrain::kAltitudeHeadingHold, player ? inputThrottle : 0.0f);
      }
      break;
    case kWaypointAP:
      if (brain != nullptr) brain->AutopilotLaw(SimBrain::kWaypointSteering, 0.0f);
      break;
    case kCombatAP:
      // A dead aircraft or a sleeping brain skips the brain's frame, and the commands the brain
      // last held are copied below.
      if (!IsDead() && brain != nullptr && (brain->moreFlags & SimBrain::kAsleep) == 0) {
        brain->FrameExec(targetList, CurrentTarget());
      }
      break;
    case kTerrainFollowing:
      if (g_bTFRFixes && vehiclehook::TfrMode() == 3) vehiclehook::TfrClearSteering();
      if (realistic) {
        if (rfSwitch == kRFSilent || !HasPower(kAutopilotBus)) {
          dropOut();
        } else if (g_bINS) {
          if ((insFlags & kInsNavReady) != 0) {
            if (brain != nullptr) brain->AutopilotLaw(SimBrain::kTerrainFollowing, inputThrottle);
          } else {
            dropOut();
          }
        } else if (brain != nullptr) {
          brain->AutopilotLaw(SimBrain::kPitchRollHold, inputThrottle);
        }
      } else if (brain != nullptr) {
        brain->AutopilotLaw(SimBrain::kTerrainFollowing, player ? inputThrottle : 0.0f);
      }
      break;
    default:
      break;
  }
  if (brain == nullptr) return;
  SetTarget(brain->targetEntry);
  // The player's buttons are joined to the brain's flags, so the player can still fire and release
  // while the autopilot flies.
  bool release = (brain->flags & SimBrain::kRelease) != 0;
  bool trigger = (brain->flags & SimBrain::kGunFire) != 0;
  if (player) {
    release = release || UserInputs.pickleButton == 1;
    trigger = trigger || UserInputs.triggerState == 2;
  }
  if (FCC) FCC->releaseConsent = release;
  gunTrigger = trigger ? 1 : 0;
  if ((acFlags & kInGLoc) != 0) {
    af.pstick = GLocBlend(brain->pStick, af.pstick, gLoadEffect);
    af.rstick = GLocBlend(brain->rStick, af.rstick, gLoadEffect);
    af.ypedal = GLocBlend(brain->yPedal, af.ypedal, gLoadEffect);
    af.throtl = 0.6f;
    // Here G-LOC ends on the level alone, below 0.2, with no test of the stick as in
    // PlayerControls.
    if (gLoadEffect < 0.2f) acFlags &= ~kInGLoc;
  } else {
    af.pstick = brain->pStick;
    af.rstick = brain->rStick;
    af.ypedal = brain->yPedal;
    af.throtl = brain->throtl;
    if (gLoadEffect >= 0.99f) acFlags |= kInGLoc;
  }
}

// A command under G-LOC: fading while deep in it, more and more the brain's as it wears off.
float AircraftClass::GLocBlend(float brain, float current, float effect) const {
  // With a brain command of 1 and a current one of 0, an effect of 0.8 gives 0, 0.7 gives 0.25,
  // 0.5 gives 0.5 and 0.3 gives 0.75.
  if (effect > 0.75f) return current * 0.95f;
  if (effect > 0.6f) return 0.25f * brain + 0.75f * current;
  if (effect > 0.45f) return (brain + current) / 2.0f;
  return 0.75f * brain + 0.25f * current;
}

void AircraftClass::DamageControls() {
  AirframeClass& af = *theAirframe;
  // The factor starts at 1 and each kind of fault takes 0.05 off, so with all four present it is
  // 0.8.
  float factor = 1.0f;
  bool changed = false;
  if ((mFaults->GetFault(SimFaults::flcs) & SimFaults::kFlcsDual) != 0) {
    factor = 0.95f;
    changed = true;
  }
  const uint32_t engine = mFaults->GetFault(SimFaults::eng);
  for (const uint32_t bit : {SimFaults::kEngineFire, SimFaults::kEngineHydraulics}) {
    if ((engine & bit) != 0) {
      factor -= 0.05f;
      changed = true;
    }
  }
  const uint32_t isa = mFaults->GetFault(SimFaults::isa);
  if ((isa & SimFaults::kIsaAll) != 0) {
    factor -= 0.05f;
    changed = true;
  }
  if ((isa & SimFaults::kIsaRudder) != 0) af.ypedal = 0.0f;
  // One working hydraulic system is enough to keep the controls; only the loss of both centres
  // them.
  if ((af.hydraulics & kBothHydraulics) == 0) af.pstick = af.rstick = af.ypedal = 0.0f;
  // A mach number above the factor raises the shake and one below lowers it: mach 0.95 with a
  // factor of 0.9 adds 0.05.
  if (changed && !g_bDisableFunkyChicken) shakeMagnitude += af.mach - factor;
}

float AircraftClass::CalcGEffect() {
  const AirframeClass& af = *theAirframe;
  const float n = af.nzcgb;
  const float dt = gMajorFrameSec;
  // Tolerance to G: 1.1 for a human, and by skill for a digital pilot, 0.5 at skill 0 and 1.5 at
  // skill 4. A larger k both speeds recovery and moves the onsets further out.
  const float k = isDigital == 0 ? 1.1f : (static_cast<float>(theBrain ? theBrain->skillLevel : 0) + 2.0f) / 4.0f;
  float& a = gAccumulator;
  // With motion off the accumulator is frozen, but the effect is still worked out from it.
  if (SimDriver.motionOn.load() != 0) {
    // The accumulator's sign tells the two effects apart: positive builds towards blackout,
    // negative towards redout. Between the two G limits it decays towards 0, and a load past the
    // opposite limit also pushes it across to the other side.
    if (a >= 0.0f) {
      if (n > g_fG0Plus) {
        a += (n - g_fG0Plus) * dt * g_fBLACKOUT_RATE;
      } else {
        a *= 1.0f - g_fAWAKEN_RATE * dt * k;
        if (n <= g_fG0Neg) a -= (g_fG0Neg - n) * g_fREDOUT_RATE * dt;
      }
    } else if (n > g_fG0Neg) {
      a *= 1.0f - g_fUNREDDEN_RATE * dt * k;
      if (n >= g_fG0Plus) a += (n - g_fG0Plus) * dt * g_fBLACKOUT_RATE;
    } else {
      a += (n - g_fG0Neg) * g_fREDOUT_RATE * dt;
    }
  }
  if (a >= 0.0f) {
    // The level rises linearly from 0 at the greyout onset to 1 at the blackout onset, both scaled
    // by k. With onsets of 10 and 20 and k 1.1, an accumulator of 16.5 gives (16.5 - 11) / 11 =
    // 0.5.
    const float e = (a - g_fGREYOUT_ONSET * k) / ((g_fBLACKOUT_ONSET - g_fGREYOUT_ONSET) * k);
    return std::clamp(e, 0.0f, 1.0f);
  }
  // The same scale on the negative side: with onsets of -5 and -10 and k 1, an accumulator of -7.5
  // gives -2.5 / 5 = -0.5.
  const float e = (a - g_fPINKOUT_ONSET * k) / ((g_fPINKOUT_ONSET - g_fREDOUT_ONSET) * k);
  return std::clamp(e, -1.0f, 0.0f);
}
