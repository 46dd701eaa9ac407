// FireControlComputer: construction, targets and the AI's aim point, the frame, the page and its
// buttons, and the crash report's record of the player's requests.
#include "sim/avionics/FireControlComputer.h"

#include <algorithm>

#include "app/crash/CrashSituation.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/MfdPageServices.h"

namespace {

// The missile tone: the quietest step of the setting silences it, each other step is 2.5 dB.
// The MFD pages the basic page buttons ask for.
constexpr int kMenuPage = 1, kStoresPage = 11;
// Settings count downward in loudness: 0 is full volume and 8 or more is silence. The volumes are
// in hundredths of a decibel, so -250 is one 2.5 dB step.
constexpr int kSilentVolumeStep = 8;
constexpr float kSilentVolume = -10000.0f;
constexpr float kVolumePerStep = -250.0f;

// Returns null for no vehicle and for one that is not an airplane; the airplane test has to come
// before the cast to AircraftClass. The record stays owned by the aircraft, and callers must test
// the result.
const SimFaults* FaultsOf(const SimVehicleClass* vehicle) {
  if (vehicle == nullptr || !vehicle->IsAirplane()) return nullptr;
  return static_cast<const AircraftClass*>(vehicle)->mFaults.get();
}

}  // namespace

FireControlComputer::FireControlComputer(SimVehicleClass* owner, int hardpoints)
    : SimFireControl(owner, hardpoints) {
  masterMode_ = Nav;
  subMode_ = ETE;
  aiAimPointExpiry = gSimElapsedMs.load();
  // The first pass shows the steerpoint it starts with.
  steerpointRequest = kSteerpointRefresh;
  BuildEmitterList();
}

FireControlComputer::~FireControlComputer() {
  DropTarget();
  FreeEmitterList();
}

bool FireControlComputer::IsPlayer() const { return playerFlag != 0 || (owner_ != nullptr && IsPlayerVehicle(owner_)); }

// Only stores a request; steerpointSource itself does not change here. On a computer that is not
// the player's the call is ignored.
void FireControlComputer::SetSteerpointSource(int source) {
  if (IsPlayer()) steerpointSourceRequest = source;
}

// Targets.

void FireControlComputer::SetTarget(SimTargetEntry* entry) {
  // Exec passes the target in every frame, so an unchanged entry must leave early. Otherwise
  // DropTarget would wipe the lead each frame and could give up the last reference before a new
  // one is taken.
  if (entry == targetEntry) return;
  DropTarget();
  if (entry != nullptr) entry->Reference();
  targetEntry = entry;
}

// Gives back the one reference SetTarget took and clears the lead, which belonged to that target.
// With no target held it only clears the lead again.
void FireControlComputer::DropTarget() {
  if (targetEntry != nullptr) targetEntry->Release();
  targetEntry = nullptr;
  leadValid = 0;
  leadOffset[0] = leadOffset[1] = leadOffset[2] = 0.0f;
}

void FireControlComputer::SetAimPoint(float x, float y, float z) {
  aiAimPoint[0] = x;
  aiAimPoint[1] = y;
  aiAimPoint[2] = z;
  // Each call restarts the full three minutes.
  aiAimPointExpiry = gSimElapsedMs.load() + kAimPointLifeMs;
}

// The frame.

SimTargetEntry* FireControlComputer::Exec(SimTargetEntry* target, SimTargetEntry* list, SimInputsClass*) {
  const uint32_t now = gSimElapsedMs.load();
  // The signed difference keeps the test right when the 32-bit millisecond clock wraps: with
  // expiry 0x10 and now 0xFFFFFFF0 it gives -32, not yet expired.
  if (HasAimPoint() && static_cast<int32_t>(now - aiAimPointExpiry) > 0) {
    aiAimPoint[0] = kNoAimPoint;
    aiAimPoint[1] = aiAimPoint[2] = 0.0f;
  }
  const SimFaults* faults = FaultsOf(owner_);
  // Only the player's computer is stopped by the fault; any other goes on to its solution.
  if (IsPlayer() && faults != nullptr && faults->GetFault(SimFaults::fcc) != 0) {
    // The failed computer is held in Nav: the frame's own request passes the fault refusal that
    // stops the pilot's.
    SetTarget(nullptr);
    forcingNav_ = true;
    SetMasterMode(Nav);
    // Cleared at once, or the pilot's later mode requests would pass the fault refusal as well.
    forcingNav_ = false;
  } else {
    // Impact time does not run down while the simulation's motion is off.
    if (SimDriver.motionOn.load() != 0) MissileTimeToImpactCountdown();
    SetTarget(target);
    // Unlike the target, the list is kept without taking a reference.
    targetList = list;
    UpdateNavigation();
    switch (masterMode_) {
      case Gun:
        // The other gun sub modes have no solution step here.
        if (subMode_ == STRAF) AirGroundSolution();
        break;
      case AirGroundBomb: AirGroundSolution(); break;
      case Missile:
      case Dogfight:
      case MissileOverride:
        AirAirMissileSolution();
        // Written after the solution, which therefore runs with the command latched by an earlier
        // frame and can tell a new press from a held one.
        missileCageLatch = missileCageCmd ? 1 : 0;
        break;
      case AirGroundMissile:
      case AirGroundHARM: AirGroundMissileSolution(); break;
      case AirGroundLaser: LaserGuidedBombSolution(); break;
      default: break;
    }
    // Latched after the mode's solution for the same reason as the cage command.
    designateLatch = designateCmd ? 1 : 0;
  }
  if (IsPlayer()) {
    // Setting 3 gives -750 and setting 7 gives -1750, then setting 8 drops straight to -10000.
    missileToneVolume = gMissileVolume >= kSilentVolumeStep ? kSilentVolume : kVolumePerStep * gMissileVolume;
  }
  if (gNavigationSys != nullptr && IsPlayer()) gNavigationSys->CheckILSStation();
  return targetEntry;
}

// The page.

void FireControlComputer::Display(Display2D* renderer) {
  display = renderer;
  // The power test applies to airplanes alone; other vehicles go straight to the situation
  // display.
  const bool airplane = owner_ != nullptr && owner_->IsAirplane();
  if (airplane && !static_cast<const AircraftClass*>(owner_)->HasPower(kFccPowerBit)) {
    {
      // The inner braces end the font's scope before the button labels are drawn.
      const ScopedFont font(avionicshook::MfdFont());
      renderer->TextTopCentre(0.0f, 0.25f, "FCC");
      renderer->TextTopCentre(0.0f, 0.0f, "OFF");
    }
    DrawPageButtons();
    return;
  }
  DisplayHSD(renderer);
}

void FireControlComputer::DisplayInit(ImageBuffer* image) { MakeOwnDisplay(image, kPageColour); }

// The page slots and the swap of the MFD the page is on.
void FireControlComputer::DrawPageButtons() {
  for (int button = 11; button <= 14; ++button) MfdCommonLabel(*this, button);
}

void FireControlComputer::PushButton(int button, int mfd) {
  const bool realistic = IsRealisticAvionics();
  if ((hsdFlags & kHsdControlPage) != 0) {
    // On the control page a button with a layer mask flips that layer and does nothing else. A
    // mask of 0 falls through to the button's normal function.
    if (const uint32_t mask = HsdControlMask(button); mask != 0) {
      hsdFlags ^= mask;
      return;
    }
  }
  // Runs before the switch, so the sensor of interest has been stepped down by the time the base
  // class handles the button. Button 14 does not step it.
  if (realistic && IsPlayer() && isSOI && button >= 11 && button <= 13 && owner_ != nullptr) {
    owner_->StepSOI(SimVehicleClass::kSOIDown);
  }
  switch (button) {
    case 0:
      if (realistic) hsdFlags ^= kHsdDepressed;
      break;
    case 1:
      if (realistic) hsdFlags ^= kHsdCoupled;
      break;
    case 2:
      if (realistic) ToggleHSDExpand();
      break;
    case 4:
      if (realistic) hsdFlags ^= kHsdControlPage;
      break;
    case 6:
      if (realistic && owner_ != nullptr) {
        // Taken on each press before the flag flips, so a freeze that begins here starts from the
        // current position and heading.
        hsdFreezeX = static_cast<float>(owner_->XPos());
        hsdFreezeY = static_cast<float>(owner_->YPos());
        hsdFreezeHeading = owner_->Yaw();
        hsdFlags ^= kHsdFreeze;
      }
      break;
    case 10:
    case 12:
      if (realistic) DrawableClass::PushButton(button, mfd);
      break;
    case 11:
      if (realistic) {
        DrawableClass::PushButton(button, mfd);
      } else {
        MfdRequestPage(mfd, kStoresPage);
      }
      break;
    case 13:
      if (realistic) {
        DrawableClass::PushButton(button, mfd);
      } else {
        MfdRequestPage(mfd, kMenuPage);
      }
      break;
    case 14:
      if (realistic) {
        DrawableClass::PushButton(button, mfd);
      } else {
        MfdRequestSwap();
      }
      break;
    case 18:
    case 19:
      // The range cannot be stepped while the realistic display is expanded; with simpler avionics
      // hsdExpand is not considered.
      if (!realistic || hsdExpand == 0) StepHsdRange(button == 18 ? -1 : 1);
      break;
    default: break;
  }
}

// The crash report.

void RecordFireControlRequest(int masterMode, int subMode) {
  // A negative argument leaves its slot alone, so one mode can be recorded without the other: (7,
  // -1) stores 7 and keeps the last sub mode. The mask keeps each value to one byte.
  if (masterMode >= 0) gCrashSituation.fireControl[0].store(masterMode & 0xFF);
  if (subMode >= 0) gCrashSituation.fireControl[1].store(subMode & 0xFF);
}

void ResetFireControlRecord() {
  gCrashSituation.fireControl[0].store(255);
  gCrashSituation.fireControl[1].store(255);
}

// The radar page's view of the solution. The computer keeps no optimum range of its own: the
// middle of the no-escape ranges stands for it.
SimFireControl::RadarPageCues FireControlComputer::GetRadarPageCues() const {
  RadarPageCues cues;
  cues.launchZone = missileRMax > 0.0f;
  // Ranges use -1 for none, and the clamp turns that into 0 for the page.
  cues.rMax = std::max(missileRMax, 0.0f);
  cues.rMin = std::max(missileRMin, 0.0f);
  cues.rNeMax = std::max(missileRneMax, 0.0f);
  cues.rNeMin = std::max(missileRneMin, 0.0f);
  // No-escape ranges of 8000 and 20000 give 14000; with neither known the result is 0.
  cues.rPi = (cues.rNeMin + cues.rNeMax) / 2.0f;
  // The times are passed unclamped, so -1 still means none to the reader.
  cues.t1 = missileTOF;
  cues.t2 = launchTOF;
  cues.ta = missileActiveTime;
  cues.hasDesignation = !preDesignate;
  cues.designationAz = targetAz;
  // An error left from an earlier solution is not shown once steeringValid is false.
  cues.steeringAz = steeringValid ? steeringError : 0.0f;
  cues.groundP = pipperAz;
  cues.groundQ = pipperEl;
  cues.podDesignated = podFlag != 0;
  return cues;
}
