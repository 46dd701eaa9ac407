// AircraftClass: electrical power, the main power switch, the hot start, master arm at start, the
// EWS switches and the recorder's run-on.
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/SimDriver.h"
#include "sim/core/SimFaults.h"
#include "sim/core/SimHooks.h"
#include "sim/core/SimSensor.h"
#include "sim/core/SimStores.h"
#include "sim/core/SimVehicleHooks.h"
#include "vortlib/VortanLibrary.h"

namespace {

// The airframe's electrical state (its engine systems word).
constexpr int32_t kMainGeneratorOnline = 0x400;
constexpr int32_t kStandbyGeneratorOnline = 0x40;
constexpr int32_t kEpuRunning = 0x4;
// The switch bits PowerExec rewrites according to the source. The other bits of powerSwitches are
// left as they were set.
constexpr uint32_t kAllBuses = AircraftClass::kRadarAltimeterBus | AircraftClass::kAutopilotBus |
                               AircraftClass::kBus80000 | AircraftClass::kBus100000;
constexpr uint32_t kMasterFuelOff = 0x2;
constexpr int32_t kLightStatusBits = 0xE000;
constexpr int kCockpitView2D = 2;
constexpr int kSwitchAntiCollision = 7, kSwitchWingLights = 8;
// Waypoint flags that arm the player's weapons at start.
constexpr uint32_t kArmNearWaypoint = 0x8;
constexpr uint32_t kArmWaypoint = 0x1;
constexpr float kArmDistance = 10.0f;

}  // namespace

// Each requested bit must be both fed by the present power state and switched on: asking for 0x3
// when the state's mask holds only 0x1 fails. No bits at all gives true, and a state out of range
// uses entry 0 of the table.
bool AircraftClass::HasPower(uint32_t bits) const {
  const uint32_t mask = kPowerStateMask[currentPower >= 0 && currentPower <= kPowerMainGen ? currentPower : 0];
  return bits == (mask & powerSwitches & bits);
}

// Takes the best source available, in the order main generator, standby generator, EPU, battery.
// The airframe's engine systems decide the first three and the cockpit switch only the last,
// except on the ground.
void AircraftClass::PowerExec() {
  const AirframeClass& af = *theAirframe;
  // Realistic avionics show the loss as a caution, otherwise it is a warning.
  auto noMainPower = [this] {
    if (IsRealisticAvionics()) {
      mFaults->SetCaution(SimFaults::kNoMainPower);
    } else {
      mFaults->SetWarning(SimFaults::kNoMainPower);
    }
  };
  // The switch cuts everything only on the ground. In the air with the switch off, a running
  // generator or the EPU still supplies power.
  if (!af.IsSet(AirframeClass::InAir) && mainPower == kMainPowerOff) {
    currentPower = kPowerNone;
    noMainPower();
    return;
  }
  if ((af.engineSystems & kMainGeneratorOnline) != 0) {
    currentPower = kPowerMainGen;
    // Written on every call, so a bus bit cleared elsewhere comes back at the next PowerExec while
    // this generator is online.
    powerSwitches |= kAllBuses;
  } else if ((af.engineSystems & kStandbyGeneratorOnline) != 0) {
    currentPower = kPowerStandbyGen;
    // The standby generator carries two of the four buses; the EPU below carries none of them.
    powerSwitches &= ~(kBus80000 | kBus100000);
    powerSwitches |= kRadarAltimeterBus | kAutopilotBus;
  } else if ((af.engineSystems & kEpuRunning) != 0) {
    currentPower = kPowerEPU;
    powerSwitches &= ~kAllBuses;
  } else {
    // The bus bits stay as the last source left them; HasPower still limits them by the mask of
    // the new state.
    currentPower = mainPower != kMainPowerOff ? kPowerBattery : kPowerNone;
  }
  powerSource = 0;
  // Nonzero only on the battery, where the switch position tells which source bit is set.
  // WriteLampWord3 turns these bits into lamps.
  if (currentPower == kPowerBattery) powerSource = mainPower == kMainPowerBattery ? kSourceBattery : kSourceMain;
  // From here on it is only the indication for an aircraft with isDigital 0.
  if (isDigital != 0) return;
  if (currentPower != kPowerMainGen) {
    noMainPower();
  } else {
    // Both are cleared, since the avionics setting decides which of them noMainPower raised.
    mFaults->ClearWarning(SimFaults::kNoMainPower);
    mFaults->ClearCaution(SimFaults::kNoMainPower);
  }
}

// Steps off, battery, main and stays at main. Without the INS option, leaving off makes the INS
// ready and switches both instruments on at once; MainPowerDec undoes this only on the step back
// to off, not from main to battery.
void AircraftClass::MainPowerInc() {
  if (mainPower == kMainPowerOff) {
    mainPower = kMainPowerBattery;
    if (!g_bINS) {
      insFlags |= kInsReadyBits;
      instrumentMode[0] = instrumentMode[1] = 1;
    }
  } else if (mainPower == kMainPowerBattery) {
    mainPower = kMainPowerMain;
  }
}

void AircraftClass::MainPowerDec() {
  if (mainPower == kMainPowerBattery) {
    mainPower = kMainPowerOff;
    if (!g_bINS) {
      insFlags &= ~kInsReadyBits;
      instrumentMode[0] = instrumentMode[1] = 0;
    }
  } else if (mainPower == kMainPowerMain) {
    mainPower = kMainPowerBattery;
  }
}

// Puts the aircraft straight into its running state, with no start-up sequence. The airframe must
// exist; the stores may be absent.
void AircraftClass::HotStart() {
  AirframeClass& af = *theAirframe;
  radarAltWarmup = -1.0f;
  radarAltState = 2;
  af.fuelSwitches &= ~kMasterFuelOff;
  af.fuelQtySelector = 0;
  af.fuelPump = 1;
  af.airSource = 1;
  af.canopyOpen = af.wingsFolded = 0;
  af.HotStartEngine();
  const bool onGround = !af.IsSet(AirframeClass::InAir);
  if (onGround) {
    af.TEFTakeoff();
    af.LEFGround();
  }
  seatArmed = 1;
  mainPower = kMainPowerMain;
  // Set directly so that HasPower already answers for the main generator before PowerExec has run.
  currentPower = kPowerMainGen;
  SetEWSMode(2);
  SetInitialMasterArm();
  powerSwitches |= kAllSwitches;
  exteriorLights |= kLightsOn | kAntiCollision | kWingLightsBright;
  SetStatusBit(kLightStatusBits);
  if ((acFlags & kComplexModel) != 0) {
    SetSwitch(kSwitchWingLights, 1);
    SetSwitch(kSwitchAntiCollision, 1);
  }
  // Takes back one bit set a few lines above: airborne aircraft flown by the computer or the
  // combat autopilot start without kLightsOn, but keep the anti-collision and wing light bits.
  if (!onGround && (isDigital != 0 || autopilotType == kCombatAP)) exteriorLights &= ~kLightsOn;
  insFlags &= ~0x3u;
  insFlags |= kInsHotStarted;
  if (!g_bINS) insFlags |= kInsReadyBits;
  insReady = 1;
  insAlignment = 480.0f;
  insAlignStatus = 10;
  insAlignStart = vuxGameTime.load();
  cockpitValue = 0.0f;
  insCharge = 540.0f;
  podCooldown = 0.0f;
  // The HUD and landing light steps that follow concern the player's aircraft only.
  if (!IsPlayerVehicle(this)) return;
  const int view = simhook::ViewMode();
  // A ground start in the 2D cockpit is the one case that leaves the HUD brightness alone; in the
  // other views a ground start also lights the landing light.
  if (!(onGround && view == kCockpitView2D)) vehiclehook::HudFullBrightness(this);
  if (view != kCockpitView2D && onGround) af.landingLight = 1;
}

// Aircraft with isDigital nonzero start armed. The player starts safe unless the current waypoint,
// the game type or the simplest avionics level says otherwise.
void AircraftClass::SetInitialMasterArm() {
  if (!Sms) return;
  int arm = SimStores::kArm;
  if (isDigital == 0) {
    arm = SimStores::kSafe;
    if (curWaypoint != nullptr) {
      const uint32_t flags = curWaypoint->GetWPFlags();
      // This flag shuts out the one below: if it is set and the waypoint is too far off,
      // kArmWaypoint is not looked at.
      if ((flags & kArmNearWaypoint) != 0) {
        float north = 0.0f, east = 0.0f, z = 0.0f;
        curWaypoint->GetLocation(&north, &east, &z);
        const float dx = north - static_cast<float>(XPos()), dy = east - static_cast<float>(YPos());
        // Altitude does not count. Offsets of 6 and 8 give exactly 10 and arm; 6 and 9 give about
        // 10.8 and stay safe.
        if (std::sqrt(dx * dx + dy * dy) <= kArmDistance) arm = SimStores::kArm;
      } else if ((flags & kArmWaypoint) != 0) {
        arm = SimStores::kArm;
      }
    }
    const int game = LocalGameType();
    if (game == GameType::tacticalEngagement) NotBuiltYet("TacticalEngagement training mission");
    // Comes after the waypoint test so that it overrides a safe result.
    if (game == GameType::instantAction || game == GameType::dogfight || gPlayerOptions.AvionicsLevel == 0) {
      arm = SimStores::kArm;
    }
  }
  Sms->SetMasterArm(arm);
}

// Stops at 4. The receiver's dispensing is reset only when stepping from mode 1 or below, unlike
// SetEWSMode, which resets it on each call.
void AircraftClass::StepEWSMode() {
  if (ewsMode <= 1) {
    if (SimSensor* rwr = FindSensor(SimSensor::kRWR); rwr != nullptr) rwr->ResetDispense();
  }
  if (ewsMode < 4) ++ewsMode;
}

void AircraftClass::DecEWSProgram() {
  if (SimSensor* rwr = FindSensor(SimSensor::kRWR); rwr != nullptr) rwr->ResetDispense();
  if (ewsProgram > 0) --ewsProgram;
}

void AircraftClass::SetEWSMode(int mode) {
  if (SimSensor* rwr = FindSensor(SimSensor::kRWR); rwr != nullptr) rwr->ResetDispense();
  ewsMode = mode;
}

// The dispensing is reset even if the program lies outside 0 to 3 and is then ignored.
void AircraftClass::SetEWSProgram(int program) {
  if (SimSensor* rwr = FindSensor(SimSensor::kRWR); rwr != nullptr) rwr->ResetDispense();
  if (program >= 0 && program < 4) ewsProgram = program;
}

// Only the auto position starts the 30 of run-on; in the others the timer keeps its value.
void AircraftClass::StartAVTRRunOn() {
  if ((avtrSwitch & kAvtrAuto) != 0) avtrTimer = 30.0f;
}
