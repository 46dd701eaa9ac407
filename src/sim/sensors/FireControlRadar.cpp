// FireControlRadarClass: construction, the control requests, the queries and the option-select
// buttons of its page.
#include "sim/sensors/FireControlRadar.h"

#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// The mode menu's entries: button, label, mode.
struct MenuEntry {
  // PushButton and DrawMenuPage both walk this table, so a label and what its button requests
  // can't drift apart. The mode column holds values of FireControlRadarClass::Mode: 14 is GM, 6 is
  // ACM_30x20 and 2 is RWS. Each button appears once, which lets PushButton scan the table without
  // stopping at the first match.
  int button;
  const char* label;
  int mode;
};
constexpr MenuEntry kMenu[] = {{5, "GM", 14}, {6, "GMT", 16}, {7, "SEA", 17}, {8, "BCN", 19},
                               {9, "STBY", 1}, {18, "ACM", 6},  {19, "CRM", 2}};

// Whether the master-mode group's menu offers the entry: air-to-air STBY, ACM, CRM; air-to-ground
// GM, GMT, SEA, BCN, STBY; otherwise all.
bool MenuOffers(int group, int mode) {
  // MasterModeGroup answers 2 when there is no fire control computer to ask, which matches neither
  // test and so offers the full menu.
  if (group == 1) return mode == 1 || mode == 6 || mode == 2;
  if (group == 0) return mode == 14 || mode == 16 || mode == 17 || mode == 19 || mode == 1;
  return true;
}

// Cycles 1, 2, 3, 4 and back to 1. A value above 4 also folds to 1, so the control page counters
// stay in 1 to 4.
int Step1To4(int value) { return value >= 4 ? 1 : value + 1; }

}  // namespace

// The mode word and the mode memories get their values before SetModeInternal runs, so the first
// mode entry starts from defined words. Without radar data the beam half-angle is 0.
FireControlRadarClass::FireControlRadarClass(int radarType, SimMoverClass* carrier) : RadarClass(radarType, carrier) {
  mode = RWS;
  ReturnMode() = RWS;
  MissileOverrideMemory() = RWS;
  DogfightMemory() = ACM_30x20;
  PreOverrideMode() = RWS;
  OverrideState() = 0;
  AirAirMemory() = RWS;
  NavMemory() = RWS;
  AirGroundMemory() = GM;
  beamWidth = radarData != nullptr ? radarData->BeamHalfAngle : 0.0f;
  subclassWord = 0;
  SetModeInternal(RWS);
  SetScanTiming();
}

// The lock is released here, while the object is still a FireControlRadarClass, so the drop is
// logged and announced before the base destructor runs. hookedEntry is just forgotten, not
// released.
FireControlRadarClass::~FireControlRadarClass() {
  hookedEntry = nullptr;
  FireControlRadarClass::ClearSensorTarget();
}

void FireControlRadarClass::DisplayInit(ImageBuffer* image) {
  MakeOwnDisplay(image, kGreen);
  if (mode == GM || mode == GMT || mode == SEA) SetGMScan();
}

// The mode menu offers the modes of the master-mode group; the control page shows the history
// depth it steps (its other entries come with the control page's own drawing).
void FireControlRadarClass::DrawMenuPage() {
  // display is set for the duration of Display and null afterwards. If both page flags are up the
  // mode menu wins, the same precedence PushButton applies.
  if (display == nullptr) return;
  if ((flags & kModeMenu) != 0) {
    const int group = MasterModeGroup();
    for (const MenuEntry& entry : kMenu) {
      // The highlight needs an exact mode match: CRM lights in RWS and ACM in ACM_30x20, while TWS
      // lights nothing.
      if (MenuOffers(group, entry.mode)) LabelButton(entry.button, entry.label, nullptr, entry.mode == mode);
    }
    return;
  }
  char depth[8];
  std::snprintf(depth, sizeof depth, "%d", targetHistory);
  LabelButton(17, "TGT HIS", depth);
}

void FireControlRadarClass::SetSensorTarget(SimTargetEntry* entry) {
  // The log call compares the old lock with the new one, so it has to come before the base class
  // replaces lockedTarget. lockedTargetData is kept in step with the lock and is null when there
  // is none.
  LogLockChange(lockedTarget, entry);
  lockedTargetData = entry != nullptr ? entry->LocalData() : nullptr;
  RadarClass::SetSensorTarget(entry);
}

// The drop message needs the outgoing target, so it is sent before the base class clears the lock.
// With no lock, no message goes out and kSingleTarget is left as it was.
void FireControlRadarClass::ClearSensorTarget() {
  if (lockedTarget != nullptr) {
    LogLockChange(lockedTarget, nullptr);
    SendTrackMsg(lockedTarget, kDropped, 0);
    flags &= ~kSingleTarget;
  }
  lockedTargetData = nullptr;
  RadarClass::ClearSensorTarget();
}

// A step of 0 asks for the elevation to be centred. Other steps overwrite the pending command but
// add to the total: two steps of 1 before the next MoveCursor leave elSlewCmd at 1 and
// elevationStepTotal at 2.
void FireControlRadarClass::ElevationStep(int step) {
  if (step != 0) {
    elSlewCmd = step;
    elevationStepTotal += step;
  } else {
    elCenterCmd = 1;
    elevationStepTotal = 0;
  }
}

// AIR_SEARCH is treated as RWS. Asking for the mode already in force leaves reqMode untouched, so
// an earlier request stays pending.
void FireControlRadarClass::SetMode(int newMode) {
  if (newMode == AIR_SEARCH) newMode = RWS;
  if (newMode != mode) reqMode = newMode;
}

void FireControlRadarClass::SelectLastAirSearch() {
  flags &= ~kSingleTarget;
  // LRS is the one search mode brought back; any other remembered return mode gives RWS.
  reqMode = ReturnMode() == LRS ? LRS : RWS;
}

// Takes effect at once, unlike SelectGM and its siblings, which wait for the next MoveCursor.
void FireControlRadarClass::RestoreAGMode() { SetModeInternal(AirGroundMemory()); }

void FireControlRadarClass::GetCursorPosition(float* x, float* y) const {
  // cursorX of -1 to 1 spans 60 degrees to either side, and cursorY of -1 to 1 spans zero to full
  // range. With displayRange 40, cursorX 0.5 and cursorY 0, the angle is 30 degrees and r is 20,
  // giving about 17.3 ahead and 10 to the right.
  const float a = cursorX * kGimbal;
  const float r = (cursorY + 1.0f) * displayRange / 2.0f;
  if (x != nullptr) *x = std::cos(a) * r;
  if (y != nullptr) *y = std::sin(a) * r;
}

void FireControlRadarClass::ToggleFreeze() { flags ^= kFreeze; }
void FireControlRadarClass::ToggleSnowplow() { flags ^= kSnowplow; }
void FireControlRadarClass::SetSnowplow(int on) { flags = on != 0 ? flags | kSnowplow : flags & ~kSnowplow; }
void FireControlRadarClass::CursorZero() {
  gm.cursorX = gm.cursorY = 0.0f;
  // The offsets go too, because GetGMCursorPosition adds them to the map centre when kNorm is set.
  gm.offsetX = gm.offsetY = gm.offsetZ = 0.0f;
}
void FireControlRadarClass::SetDesignatedPoint(float x, float y, float z) {
  gm.designatedX = x;
  gm.designatedY = y;
  gm.designatedZ = z;
}
int FireControlRadarClass::GetAGMode() const { return IsGroundMode(mode) ? mode : 0; }
void FireControlRadarClass::GetGMCursorPosition(float* x, float* y) const {
  const bool norm = (flags & kNorm) != 0;
  if (x != nullptr) *x = gm.centerX + (norm ? gm.offsetX : 0.0f);
  if (y != nullptr) *y = gm.centerY + (norm ? gm.offsetY : 0.0f);
}

// The order of the tests decides who gets a press: the page toggles, then an open menu or control
// page, then the bottom row, then the current mode. Mode changes requested here go into reqMode
// instead of being made on the spot.
void FireControlRadarClass::PushButton(int button, int mfd) {
  const bool realistic = IsRealisticAvionics();
  if (button == 0 && realistic) {
    flags ^= kModeMenu;
    return;
  }
  if (button == 3) {
    if (mode != STBY) SetEmitting(isEmitting != 0 ? 0 : 1);
    return;
  }
  if (button == 4 && realistic) {
    flags ^= kControlPage;
    return;
  }
  const bool optionButton = (button >= 5 && button <= 10) || (button >= 15 && button <= 19);
  if (optionButton && (flags & kModeMenu) != 0) {
    const int group = MasterModeGroup();
    for (const MenuEntry& entry : kMenu) {
      // A button the group doesn't offer is swallowed and the menu stays up. In the air-to-air
      // group button 19 closes it and requests RWS, while button 5 does nothing.
      if (entry.button != button || !MenuOffers(group, entry.mode)) continue;
      flags &= ~kModeMenu;
      reqMode = entry.mode;
    }
    return;
  }
  if (optionButton && (flags & kControlPage) != 0) {
    switch (button) {
      case 5: channel = Step1To4(channel); break;
      case 16: counterA = Step1To4(counterA); break;
      case 17: targetHistory = Step1To4(targetHistory); break;
      case 6: counterB = Step1To4(counterB); break;
      case 7: toggleWord ^= 4; break;
      case 9: toggleWord ^= 2; break;
      case 18: toggleWord ^= 1; break;
      case 19: toggleWord ^= 8; break;
      default: break;
    }
    return;
  }
  if (button >= 11 && button <= 14) {
    if (realistic) {
      SensorClass::PushButton(button, mfd);
    } else if (button == 13 && mode != OFF) {
      reqMode = STBY;
    } else {
      NotBuiltYet("MFDClass page buttons");
    }
    return;
  }
  // The early return means that OFF reaches the ground switch below only with realistic avionics.
  if (mode == OFF && !realistic) {
    constexpr int kOffShortcuts[][2] = {{5, GM}, {6, GMT}, {7, SEA}, {16, ACM_30x20}, {17, VS}, {18, RWS}, {19, TWS}};
    for (const auto& shortcut : kOffShortcuts) {
      if (shortcut[0] == button) reqMode = shortcut[1];
    }
    return;
  }
  if (IsGroundMode(mode) || mode == OFF) {
    switch (button) {
      case 0: StepAGMode(); break;
      case 1:
        if (!realistic) {
          StepAGMode();
        } else if (g_bAGRadarFixes) {
          flags ^= kGroundAutoRange;
          // The byte repeats the flag as 1 or 0, so it is worked out after the flip.
          groundAutoRange = (flags & kGroundAutoRange) != 0 ? 1 : 0;
        }
        break;
      case 2: fovStepCmd = 1; break;
      // snowplowMemory records which of buttons 6, 7 and 9 was pressed last, as 1, 2 or 3.
      case 6: ToggleFreeze(); snowplowMemory = 1; break;
      case 7: SetSnowplow(1); snowplowMemory = 2; break;
      case 8: CursorZero(); break;
      case 9: ToggleSnowplow(); snowplowMemory = 3; break;
      case 10: if (realistic) flags ^= kGroundDeclutter; break;
      case 16: if (mode != OFF) barsChangeCmd = 1; else reqMode = ACM_30x20; break;
      case 17: scanWidthCmd = 1; break;
      case 18:
      case 19:
        RangeStep(button == 18 ? -1 : 1);
        if (realistic && g_bAGRadarFixes) flags &= ~kGroundAutoRange;
        break;
      default: break;
    }
    return;
  }
  switch (button) {
    case 0: StepAAMode(); break;
    case 1:
      if (realistic) {
        StepAAMode();
      } else if (IsAcmMode(mode)) {
        scanWidthCmd = 1;
      }
      break;
    case 2: if (realistic && (mode == RWS || mode == LRS || mode == TWS || mode == STT)) fovStepCmd = 1; break;
    case 10: if (realistic) flags ^= kAirDeclutter; break;
    case 16: barsChangeCmd = 1; break;
    // Relies on the enum order: RWS to VS are 2 to 5, which leaves out STT at 10.
    case 17: if (mode >= RWS && mode <= VS) scanWidthCmd = 1; break;
    case 18:
    case 19:
      if (!IsAcmMode(mode)) RangeStep(button == 18 ? -1 : 1);
      break;
    default: break;
  }
}

SimFireControl* FireControlRadarClass::PlayerFcc() const {
  // The cast gives null both for a missing player and for one that isn't a vehicle. An ejected
  // player counts as having no computer.
  auto* player = dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity());
  if (player == nullptr || player->IsEject()) return nullptr;
  return player->GetFCC();
}

bool FireControlRadarClass::IsPlayersRadar() const { return platform != nullptr && IsPlayerVehicle(platform); }

int FireControlRadarClass::MasterModeGroup() const {
  const SimFireControl* fcc = PlayerFcc();
  return fcc != nullptr ? fcc->GetMasterModeGroup() : 2;
}

int RadarHits(const SimTargetLocalData& ld) {
  int hits = 0;
  // Counts the set bits among the low five. For 0x35 the mask leaves 0x15, binary 10101, so the
  // result is 3.
  for (uint32_t bits = ld.rdrDetect & 0x1F; bits != 0; bits >>= 1) hits += static_cast<int>(bits & 1u);
  return hits;
}
