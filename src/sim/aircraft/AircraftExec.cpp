// AircraftClass::Exec: one sim frame in its fixed order, and the local requests (ejection,
// jettison, the recorder's run-on, the INS and radar-altimeter timers).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/MonoPrint.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/ForceFeedback.h"
#include "sim/input/SimInputs.h"
#include "vu/core/VuHashTable.h"

namespace {

constexpr int32_t kFuelLabels = 0x2000;
constexpr int kBurningSound = 105;
constexpr int kCockpitView2D = 2;
constexpr int32_t kDeadRequested = 0x400;
constexpr float kAutoSimSlowSpeed = 60.0f;
constexpr float kAutoSimLowFuel = 100.0f;
constexpr int kExplosionEffect = 1;
constexpr uint32_t kNoGEffectsOption = 0x2;

}  // namespace

bool AircraftClass::Exec() {
  if (!theAirframe) return true;
  AirframeClass& af = *theAirframe;
  AutoSimChecks();
  if ((g_nShowDebugLabels & kFuelLabels) != 0 && IsLocal() && Drawable() != nullptr) {
    char label[SimMoverClass::kLabelSize];
    std::snprintf(label, sizeof label, "%s %.2f %s", Drawable()->Label(), af.fuel + af.externalFuel,
                  af.IsSet(AirframeClass::CATIII) ? "CATIII" : "CATI");
    Drawable()->SetLabel(label);
  }
  if (IsDead()) return true;
  if (IsLocal()) LocalRequests();
  SimVehicleClass::Exec();
  if (IsExploding()) {
    ExplodeOnce();
    return true;
  }
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  // At zero strength or less the aircraft burns instead of sounding its engines, and the sound
  // value sinks with the ratio: -0.5 gives 0.9.
  if (strengthRatio_ <= 0.0f) {
    simhook::PlaySfxAt(kBurningSound, x, y, z, strengthRatio_ * 0.2f + 1.0f);
    af.SetModelKind(AirframeClass::kFullModel);
  } else {
    EngineSounds();
  }
  LandingLightStep();
  RecordPosition();
  DebugLabels();
  if (!IsLocal()) {
    // A remote copy's model follows what its owner's status bits and afterburner state say.
    AnimateModel();
    TrailsExec();
    af.RemoteUpdate();
    return false;
  }
  ++frameCounter;
  if (autopilotType != kCombatAP && HasPilot()) RebuildTargets();
  PowerExec();
  // Runs ahead of the controls and the airframe, so that a start position changed in there is the
  // one they work from.
  if (frameCounter == 1) FirstFrameChecks();
  if (isDigital == 0) CollisionCheck();
  ControlsExec();
  retiredSensors.clear();
  if (IsPlayerVehicle(this) || g_bAIGloc) {
    gLoadEffect = (gPlayerOptions.SimFlags & kNoGEffectsOption) != 0 ? 0.0f : CalcGEffect();
  }
  StrikeRadioCall();
  if (IsPlayerVehicle(this)) UpdateTargetSpots();
  PullUpWarning();
  GroundContact();
  if (!af.IsSet(AirframeClass::InAir)) {
    if (isDigital == 0 && IsRealisticAvionics()) UnSetFlag(SimFlag::ecmOn);
    InstantActionEnd();
  } else {
    DustAndSpray();
  }
  if (SimDriver.motionOn.load() != 0) af.Exec(CurrentFrameTiming());
  if (IsPlayerVehicle(this)) vehiclehook::TfrStep(this);
  SpeedBrakeNoise();
  RefuelStep();
  // Copies the airframe's new state to the sim object; it has to come after af.Exec so that fire
  // control and weapons find this frame's position on the object.
  FollowAirframe();
  FireControlStep();
  WeaponsExec();
  if (Sms) Sms->Exec();
  if (IsPlayerVehicle(this) && Sms && Sms->HasGun()) vehiclehook::HudGunSight(this);
  if (IsSetFlag(kDeadRequested)) SetDead(true);
  ExecCountermeasures();
  CampaignFollowUp();
  SystemsStep();
  if (!IsExploding()) AnimateModel();
  if (!IsDead()) TrailsExec();
  if (af.IsSet(AirframeClass::InAir)) af.frameContact = 0;
  return true;
}

void AircraftClass::AutoSimChecks() {
  if (!IsPlayerVehicle(this) || !IsLocal()) return;
  const AirframeClass& af = *theAirframe;
  // Noted ahead of the auto-sim test, because the slow-landing condition below has to know that
  // the aircraft has flown; a parked one would otherwise end the flight at once.
  if (!OnGround()) gPlayerHasBeenAirborne = true;
  if (g_nAutoSIM == 0) return;
  if (gAutoSimAutopilot.load()) autopilotType = kCombatAP;
  const bool grounded = OnGround();
  // On the ground any lost strength ends the flight, in the air half of it: a ratio of 0.8 ends it
  // after touchdown, 0.5 anywhere.
  const bool end = mainPower == kMainPowerOff || (grounded && af.vt < kAutoSimSlowSpeed && gPlayerHasBeenAirborne) ||
                   af.fuel + af.externalFuel < kAutoSimLowFuel || (grounded && strengthRatio_ < 1.0f) ||
                   strengthRatio_ <= 0.5f;
  if (end) simhook::EndFlight();
}

void AircraftClass::LocalRequests() {
  AirframeClass& af = *theAirframe;
  const float frame = gMajorFrameSec;
  const bool player = IsPlayerVehicle(this);
  if (g_bDarkHudFix && player && theBrain && !theBrain->hudBrightened && simhook::ViewMode() != kCockpitView2D) {
    vehiclehook::HudFullBrightness(this);
    theBrain->hudBrightened = true;
  }
  if (ejectRequest != 0) {
    // The request has to last until the timer is below zero: from 1.0 at 0.25 s a frame it reads 0
    // on the fifth frame, and the sixth starts the ejection. A load effect of 0.95 or more, of
    // either sign, holds this back while the timer runs on.
    if (ejecting == 0 && ejectTimer < 0.0f && std::fabs(gLoadEffect) < 0.95f) {
      MonoPrint("Initiating ejection sequence at player's request.\n");
      ejecting = 1;
      SetAutopilot(kAPOff);
      simhook::StopRadioConversations();
    }
    ejectTimer -= frame;
  }
  // An aircraft with isDigital set ejects within a narrow band of negative strength, and just for
  // these values of deathVariant: at -0.5 it does, at -0.7 it no longer can.
  const bool brainEjects = isDigital != 0 && strengthRatio_ > -0.6f && strengthRatio_ < -0.4f &&
                           (deathVariant == 0 || deathVariant == 2 || deathVariant == 4 || deathVariant == 5 ||
                            deathVariant == 6);
  // Eject sets the flag tested here, which keeps later frames from making a second crew. Its
  // regenerating case sets the aircraft dead instead, and Exec then returns before this method.
  if ((ejecting != 0 || brainEjects) && !IsSetFlag(SimFlag::ejected)) {
    Eject();
    if (af.auxaeroData != nullptr) {
      simhook::PlaySfxAt(af.auxaeroData->sndEject, static_cast<float>(XPos()), static_cast<float>(YPos()),
                         static_cast<float>(ZPos()));
    }
  }
  if (IsRealisticAvionics()) {
    if (jettisonRequest != 0) {
      if (jettisonTimer < 0.0f && jettisonNow == 0) {
        MonoPrint("Initiating Jettison sequence at player's request.\n");
        jettisonNow = 1;
      }
      jettisonTimer -= frame;
    }
    if (jettisonNow != 0) {
      if (Sms) Sms->EmergencyJettison();
      jettisonNow = 0;
    }
    // Testing for a timer above zero before subtracting limits the stop to the frame that crosses:
    // 0.05 less a 0.1 s frame stops the recording, and the next frame finds the timer already
    // negative.
    if ((avtrSwitch & kAvtrAuto) != 0 && avtrTimer > 0.0f) {
      avtrTimer -= frame;
      if (avtrTimer < 0.0f) simhook::StopRecording();
    }
    if (player && g_bINS) {
      // Until the alignment is built the INS counts as aligned and navigating, so that what the
      // HUD draws on its attitude (the pitch ladder, the flight path marker) shows.
      if (!vehiclehook::InsAlignmentStep(this)) insFlags = (insFlags & ~kInsOff) | kInsReadyBits | kInsNavReady;
      // On main power an empty charge fills in 30 seconds (540 at 18 a second); otherwise it
      // drains by 1 a second, so a full one lasts nine minutes.
      insCharge = mainPower == kMainPowerMain ? std::min(insCharge + 18.0f * frame, 540.0f) : insCharge - frame;
      if (insCharge > 0.0f) {
        insFlags |= kInsCharged;
      } else {
        insFlags &= ~kInsCharged;
      }
      // With power the value falls until it is at -1 or just below, then hovers there in steps of
      // one frame; without power it climbs with no upper limit.
      podCooldown += HasPower(kRightHardpoint) && podCooldown > -1.0f ? -frame : frame;
    }
    // The same kind of count as the pod's, but it also needs a nonzero radarAltState besides the
    // powered bus.
    const bool warming = HasPower(kRadarAltimeterBus) && radarAltWarmup > -1.0f && radarAltState != 0;
    radarAltWarmup += warming ? -frame : frame;
  }
}

void AircraftClass::ExplodeOnce() {
  if (!IsSetFlag(SimFlag::deathHandled)) {
    Explode();
    SetFlag(SimFlag::deathHandled);
    if (IsPlayerVehicle(this)) {
      JoystickPlayEffect(kExplosionEffect, 0);
      if (FCC) {
        gSavedAutopilotModes.masterMode = FCC->GetMasterMode();
        gSavedAutopilotModes.subMode = FCC->GetSubMode();
      }
    }
  }
  SetDead(true);
}

void AircraftClass::RebuildTargets() {
  // The order matters: the list is brought up to date first, then its relative geometry, so that
  // the sensors run on current values.
  targetList = UpdateTargetList(targetList, this, SimDriver.SimDcomb);
  CalcRelGeom(this, targetList, nullptr, gMajorFrameRate);
  SensorsExec();
  if (Sms && Sms->GunHasRounds()) {
    SetFlag(kGunLoaded);
  } else {
    UnSetFlag(kGunLoaded);
  }
}
