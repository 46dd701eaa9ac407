// AircraftClass: the autopilot types, their engagement, and the switch logic of the autopilot
// key commands.
#include <algorithm>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/input/SimInputs.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// More than half a turn, so a roll angle within plus or minus 180 degrees never reaches it.
constexpr float kAutopilotOffBankLimit = 3.3161251f;  // 190 degrees
constexpr uint32_t kEngineHoldFlags = AirframeClass::EngineHold | AirframeClass::AfterburnerLock;
constexpr int kTfrStandby = 3, kTfrEngaged = 4;
// Mask of the roll switch's exclusive positions; RollAPSwitch clears all of them before setting
// one.
constexpr uint32_t kRollPositions = AircraftClass::kRollHeadingSelect | AircraftClass::kRollAttitudeHold |
                                    AircraftClass::kRollStrgSelect;

// The pilot's choice of what the autopilot key engages: 0 the combat autopilot, 1 waypoint
// steering, 2 altitude and heading hold. The options record has no field for it yet.
int AutopilotOption() {
  NotBuiltYet("PlayerOptionsClass autopilot mode");
  return 0;
}

// The brain's routine that flies the autopilot the option engages.
const char* AutopilotLawName(int option) {
  // The name serves only as the text of the not-built notice; option 1 takes the default.
  switch (option) {
    case 0: return "DigitalBrain::CombatAutopilot";
    case 2: return "DigitalBrain::HoldAutopilot";
    default: return "DigitalBrain::AutopilotLaw";
  }
}

}  // namespace

// Stores the new type first, then runs its entry steps. Types that engage return from inside the
// switch; only switching off, or a terrain-following request that is refused, breaks out to the
// shared shutdown below it.
void AircraftClass::SetAutopilot(int type) {
  // Kept because the shutdown restores weapon and fire-control modes only when the combat
  // autopilot is the one being left.
  const int old = autopilotType;
  autopilotType = type;
  AirframeClass& af = *theAirframe;
  SimBrain* brain = theBrain.get();
  // Without stores or fire control the matching saved fields keep their earlier values.
  auto saveModes = [&] {
    if (Sms) {
      gSavedAutopilotModes.weaponType = Sms->CurWeaponType();
      gSavedAutopilotModes.weaponClass = Sms->CurWeaponClass();
    }
    if (FCC) {
      gSavedAutopilotModes.masterMode = FCC->GetMasterMode();
      gSavedAutopilotModes.subMode = FCC->GetSubMode();
    }
  };
  auto commonTail = [&] {
    af.flags &= ~kEngineHoldFlags;
    saveModes();
  };
  switch (type) {
    case kAltitudeHold:
      if (brain != nullptr) {
        // Z grows downwards, so the sign is flipped: a ZPos of -5000 is held as altitude 5000.
        brain->holdAltitude = static_cast<float>(-ZPos());
        brain->holdHeading = Yaw();
      }
      commonTail();
      return;
    case kWaypointAP:
      commonTail();
      return;
    case kCombatAP:
      af.flags &= ~kEngineHoldFlags;
      if (brain != nullptr) brain->atcFlags &= ~SimBrain::kPlayerTaxi;
      saveModes();
      if (brain != nullptr) brain->ResetTaxiState();
      // Only for an aircraft not flown by its brain, and only in the air; on the ground the lights
      // stay as they are.
      if (isDigital == 0 && af.IsSet(AirframeClass::InAir)) exteriorLights &= ~kLightsOn;
      return;
    case kTerrainFollowing:
      if (af.auxaeroData != nullptr && af.auxaeroData->Has_TFR >= 1) {
        if (brain != nullptr) {
          // Both values grow downwards, so the difference is height above ground: ground at -500
          // and aircraft at -2500 give 2000.
          brain->terrainHoldHeight = static_cast<float>(af.groundZ - ZPos());
          brain->terrainHoldHeading = Yaw();
        }
        commonTail();
        if (g_bTFRFixes) vehiclehook::TfrClearSteering();
        return;
      }
      // The type has no terrain following, so the stored type is corrected to off and the full
      // shutdown runs.
      autopilotType = kAPOff;
      break;
    case kAPOff:
      break;
    default:
      return;
  }
  // Off.
  if (brain != nullptr) brain->disengageTime = vuxGameTime.load();
  if (old == kCombatAP) {
    if (FCC) {
      FCC->SetMasterMode(gSavedAutopilotModes.masterMode);
      FCC->SetSubMode(gSavedAutopilotModes.subMode);
    }
    if (Sms) Sms->SelectWeapon(gSavedAutopilotModes.weaponType, gSavedAutopilotModes.weaponClass);
    if (brain != nullptr) brain->autopilotValue = 0.0f;
  }
  af.maxRoll = kAutopilotOffBankLimit;
  af.flags &= ~(AirframeClass::WheelBrakes | AirframeClass::ForcedGMode | AirframeClass::ForcedAOAMode);
  af.flags |= AirframeClass::AutoModeSelect;
  // On the ground the throttle must have one clear source. With a throttle axis, the hold flags
  // are set and its position is copied to the brain and to both airframe values, so they agree;
  // without one, the flags are cleared and the keyboard throttle starts from zero.
  if (!af.IsSet(AirframeClass::InAir)) {
    if (UserInputs.IsJoystickAxis(InputAxis::throttle)) {
      af.flags |= kEngineHoldFlags;
      const float throttle = UserInputs.throttle;
      if (brain != nullptr) brain->throtl = throttle;
      af.throtl = af.effectiveThrottle = throttle;
    } else {
      af.flags &= ~kEngineHoldFlags;
      gKeyboardControls.throttle = 0.0f;
    }
  }
  if (brain != nullptr) brain->ResetTaxiState();
}

// Either switch selects the same autopilot type; which of the two holds is in force stays readable
// only in apSwitches.
void AircraftClass::ApplyAPSwitches() {
  autopilotType = (apSwitches & (kAltitudeSwitch | kAttitudeSwitch)) != 0 ? kAltitudeHold : kAPOff;
}

void AircraftClass::CaptureRollHold() {
  // Held in degrees and limited to 60 either way: a 75 degree bank is captured as 60.
  if (theBrain) theBrain->rollHold = std::clamp(Roll() * kDegreesPerRadian, -60.0f, 60.0f);
}

void AircraftClass::CapturePitchHold() {
  if (theBrain) theBrain->pitchHold = Pitch() * kDegreesPerRadian;
}

void AircraftClass::CaptureAltitudeHold() {
  if (theBrain) theBrain->altitudeHold = static_cast<float>(-ZPos());
}

// Steps through off, altitude hold, attitude hold and back to off. Each hold captures its
// reference value as it is entered, so the aircraft keeps what it is doing at that moment.
void AircraftClass::RightAPSwitch() {
  if (!IsRealisticAvionics()) return;
  if ((apSwitches & (kAltitudeSwitch | kAttitudeSwitch)) == 0) {
    apSwitches |= kAltitudeSwitch;
    apSwitches &= ~kAttitudeSwitch;
    CaptureAltitudeHold();
  } else if ((apSwitches & kAltitudeSwitch) != 0) {
    apSwitches &= ~kAltitudeSwitch;
    apSwitches |= kAttitudeSwitch;
    CapturePitchHold();
    // Attitude hold needs a roll position; with neither of the other two chosen, roll attitude
    // hold becomes the default.
    if ((apSwitches & (kRollHeadingSelect | kRollStrgSelect)) == 0) {
      apSwitches |= kRollAttitudeHold;
      CaptureRollHold();
    }
  } else {
    apSwitches &= ~(kAltitudeSwitch | kAttitudeSwitch);
    powerSwitches &= ~kAutopilotBus;
    SetAutopilot(kAPOff);
    // SetAutopilot has already stored the off type, so the switches need not be applied again.
    return;
  }
  ApplyAPSwitches();
}

// Cycles attitude hold, heading select, strg select and back; with no position set it starts at
// attitude hold.
void AircraftClass::RollAPSwitch() {
  uint32_t next = kRollAttitudeHold;
  if ((apSwitches & kRollAttitudeHold) != 0) {
    next = kRollHeadingSelect;
  } else if ((apSwitches & kRollHeadingSelect) != 0) {
    next = kRollStrgSelect;
  }
  apSwitches = (apSwitches & ~kRollPositions) | next;
  // The bank is captured only while the attitude switch is on.
  if ((apSwitches & kAttitudeSwitch) != 0 && (apSwitches & kRollAttitudeHold) != 0) CaptureRollHold();
}

void AircraftClass::APOverride(bool pressed) {
  if (pressed) {
    // A press while already off keeps the earlier remembered type instead of overwriting it with
    // off.
    if (autopilotType != kAPOff) lastapType = autopilotType;
    SetAutopilot(kAPOff);
    apSwitches |= kOverride;
    return;
  }
  SetAutopilot(lastapType);
  apSwitches &= ~kOverride;
  // Leaves before the switches are applied, since they would replace terrain following with
  // altitude hold or off.
  if (lastapType == kTerrainFollowing) return;
  ApplyAPSwitches();
  // References are taken afresh on release, so the holds keep the attitude and altitude flown to
  // during the override, not those from before it.
  if ((apSwitches & kRollAttitudeHold) != 0) CaptureRollHold();
  if ((apSwitches & kAttitudeSwitch) != 0) CapturePitchHold();
  if ((apSwitches & kAltitudeSwitch) != 0) CaptureAltitudeHold();
}

// Engages only from off; with another autopilot type active, the first press just switches that
// off.
void AircraftClass::ToggleTFR() {
  if (autopilotType == kAPOff) {
    if (vehiclehook::TfrMode() == kTfrStandby) vehiclehook::TfrSetMode(kTfrEngaged);
    SetAutopilot(kTerrainFollowing);
    // Both hold switches are cleared so that they do not still claim a hold while terrain
    // following flies.
    apSwitches &= ~(kAltitudeSwitch | kAttitudeSwitch);
    lastapType = kTerrainFollowing;
    return;
  }
  SetAutopilot(kAPOff);
  lastapType = kAPOff;
}

void AircraftClass::ToggleAutopilot() {
  if (theBrain) theBrain->ResetElementPosition();
  if (autopilotType != kAPOff) {
    SetAutopilot(kAPOff);
    return;
  }
  const int option = AutopilotOption();
  // A brain-flown aircraft passes straight through; otherwise a brain must exist and report that
  // it can fly the player's autopilot.
  if (isDigital == 0 && (theBrain == nullptr || !theBrain->FliesThePlayersAutopilot())) {
    // Engaged, the autopilot would hand the controls to a brain that commands nothing (stick
    // centred, engine at idle): the player keeps the aircraft and learns why.
    NotBuiltYet(AutopilotLawName(option));
    return;
  }
  switch (option) {
    case 0:
      SetAutopilot(kCombatAP);
      if (isDigital == 0 && theAirframe->IsSet(AirframeClass::InAir)) exteriorLights &= ~kLightsOn;
      break;
    case 1: SetAutopilot(kWaypointAP); break;
    case 2: SetAutopilot(kAltitudeHold); break;
    default: break;
  }
}

bool PlayerUnderAutopilot() {
  // The cast gives null both for no player entity and for one that is not an aircraft, and either
  // counts as not under autopilot.
  const auto* aircraft = dynamic_cast<const AircraftClass*>(SimDriver.PlayerEntity());
  return aircraft != nullptr && aircraft->ejecting == 0 && !aircraft->IsDead() &&
         aircraft->autopilotType != AircraftClass::kAPOff;
}
