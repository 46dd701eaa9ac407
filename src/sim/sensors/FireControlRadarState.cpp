// FireControlRadarClass mode handling: entering a mode and the scan it sets up, the emission
// decision after a mode change, the selections of the fire control computer and the keys, the
// dogfight and missile overrides, and the cursor handler that carries out the control requests.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/FireControlRadarHooks.h"

namespace {

constexpr int kClearOverride = 11;
// These values are compared with what GetMasterModeGroup returns, so they must stay in step with
// it.
constexpr int kGroupAirGround = 0, kGroupAirAir = 1, kGroupNav = 2, kGroupMissileOverride = 3, kGroupDogfight = 4;
// The first mask is the union of the other three, which lets SetModeInternal clear every ACM cue
// before the new mode sets its own.
constexpr uint32_t kHudAcmBits = 0x7, kHudBoresight = 0x1, kHudSlew = 0x2, kHudVertical = 0x4;
constexpr float kTenDegrees = 0.1745329f;

// The fire control computer's master mode at the last emission decision (program-wide: one such
// radar is assumed).
int gRememberedMasterMode = SimFireControl::kNav;

// The bound must not be negative, because std::clamp is undefined when its lower limit exceeds the
// upper one. Callers pass the gimbal limit less the half scan, so the half scan must not be larger
// than the gimbal limit.
float Limit(float value, float bound) { return std::clamp(value, -bound, bound); }

float MoveToward(float value, float goal, float step) {
  if (value < goal) return std::min(goal, value + step);
  return std::max(goal, value - step);
}

}  // namespace

// Every mode change passes through here. The request is first made to fit the master mode, then
// the old mode's state is put away, ModeSetUp builds the new scan, and CommonModeEnd derives
// ranges and timing from it. The mode finally entered can therefore differ from the one asked for.
void FireControlRadarClass::SetModeInternal(int newMode) {
  if (const SimFireControl* fcc = PlayerFcc(); fcc != nullptr) {
    const int group = fcc->GetMasterModeGroup();
    // A request for RWS in the air-to-ground group becomes GM; the next lines do the reverse for
    // the air groups, so a ground request becomes RWS there, or ACM_30x20 in dogfight.
    if (group == kGroupAirGround && !IsGroundMode(newMode)) newMode = GM;
    if ((group == kGroupAirAir || group == kGroupMissileOverride) && IsGroundMode(newMode)) newMode = RWS;
    if (group == kGroupDogfight && IsGroundMode(newMode)) newMode = ACM_30x20;
  }
  // The return mode is used in place of the current one, so that leaving STT counts as leaving the
  // search mode behind it.
  const int previous = ReturnMode();
  bool resetCursor = false;
  // The elevation centre of the air modes is parked here while a ground mode uses the same field,
  // and is put back when the ground mode ends.
  if (IsAirMode(previous)) subclassFloat = seekerElCenter;
  if (IsGroundMode(previous)) {
    DropGroundLock();
    seekerElCenter = subclassFloat;
    resetCursor = true;
  }
  isOn = 1;
  fcrhook::HudAcmBits(kHudAcmBits, false);
  // SetEmissionForMode reads this during ModeSetUp, so it has to be stored before that call.
  entryPreviousMode = previous;
  // ModeSetUp clears this for STT and for requests it does not handle; otherwise STT would become
  // its own return mode.
  bool returnModeFollows = true;
  ModeSetUp(newMode, previous, resetCursor, returnModeFollows);
  if (returnModeFollows) ReturnMode() = newMode;
  CommonModeEnd(resetCursor);
  // A search mode entered while a lock is held goes straight on to track it.
  if ((newMode == RWS || newMode == LRS) && lockedTarget != nullptr) SetModeInternal(STT);
}

// Shared setup of the search modes: a stabilised horizontal scan with the half width from the
// table. The elevation centre comes from the parked value, limited so that centre plus half scan
// stays within the gimbal: a half scan of 10 degrees leaves 50 each way.
void FireControlRadarClass::SearchSetUp(int azIndex) {
  flags &= ~kSingleTarget;
  flags |= kStabilised;
  curAzIdx = azIndex;
  azScan = kAzimuthTable[curAzIdx];
  barWidth = kBarSpacing;
  flags = (flags | kHorizontal) & ~kVertical;
  scanDir = 1.0f;
  seekerElCenter = Limit(subclassFloat, kGimbal - elScan);
}

void FireControlRadarClass::ModeSetUp(int newMode, int previousMode, bool& resetCursor, bool& returnModeFollows) {
  // Taken before the switch overwrites the mode, because STT needs to know where it was entered
  // from.
  const int before = mode;
  switch (newMode) {
    case OFF:
      mode = OFF;
      SetPower(0);
      break;
    case STBY:
      mode = STBY;
      SetEmitting(0);
      break;
    case RWS:
    case LRS:
      mode = newMode;
      elCenterCmd = 0;
      // Air modes share one range index that is separate from the ground index, so each side finds
      // its own range again.
      curRangeIdx = airRangeIdx;
      displayRange = kRangeTable[curRangeIdx];
      bars = kBarTable[barIdx];
      SearchSetUp(rwsAzIdx);
      // Must come after the mode is assigned, since the emission decision compares the new mode
      // with the previous one.
      SetEmissionForMode();
      break;
    case TWS:
      mode = TWS;
      elCenterCmd = 0;
      curRangeIdx = airRangeIdx;
      displayRange = kRangeTable[curRangeIdx];
      // TWS starts with three bars whatever barIdx holds; the index matters only after a bar
      // command.
      bars = 3;
      SearchSetUp(twsAzIdx);
      barWidth = 0.055850536f;
      SetEmissionForMode();
      break;
    case VS:
      mode = VS;
      displayRange = kVsScaleTable[vsScaleIdx];
      bars = kBarTable[barIdx];
      SearchSetUp(vsAzIdx);
      SetEmissionForMode();
      break;
    case ACM_30x20:
    case ACM_SLEW:
    case ACM_BORE:
    case ACM_10x60:
      mode = newMode;
      displayRange = 10.0f;
      barWidth = kBarSpacing;
      flags = (flags | kHorizontal) & ~kVertical;
      scanDir = 1.0f;
      if (newMode == ACM_30x20) {
        flags &= ~kStabilised;
        SetSeekerPos(0.0f, -0.08726645f);
        bars = 4;
        // The beam width is taken off so that the beam's edge, not its centre, reaches 15 degrees
        // on each side.
        azScan = 0.26179937f - beamWidth;
      } else if (newMode == ACM_SLEW) {
        flags |= kStabilised;
        bars = 4;
        azScan = 0.52359873f - beamWidth;
        elScan = kTenDegrees - beamWidth;
        cursorX = cursorY = 0.0f;
        fcrhook::HudAcmBits(kHudSlew, true);
      } else if (newMode == ACM_BORE) {
        flags &= ~kStabilised;
        azScan = elScan = 0.0f;
        bars = 1;
        SetSeekerPos(0.0f, -0.05235987f);
        beamAz = beamEl = 0.0f;
        // A zero direction makes MoveAntenna hold the beam still, so it stays on the fixed point 3
        // degrees below the nose.
        scanDir = 0.0f;
        fcrhook::HudAcmBits(kHudBoresight, true);
      } else {
        flags &= ~(kStabilised | kHorizontal);
        flags |= kVertical;
        SetSeekerPos(0.0f, 0.4014257f);
        // The negative count keeps SetScanTiming from replacing elScan and barWidth, while its
        // size still counts three columns for the frame time. With the centre 23 degrees up and
        // the beam edge at 30 degrees, the scan covers -7 to 53.
        bars = -3;
        elScan = 0.52359873f - beamWidth;
        azScan = 0.08726645f - beamWidth;
        fcrhook::HudAcmBits(kHudVertical, true);
      }
      SetEmissionForMode();
      break;
    case STT:
      flags &= ~kSingleTarget;
      // Entering from LRS returns to LRS, and entering from any other mode returns to RWS.
      // Entering STT again keeps the return mode chosen the first time.
      if (before != STT) ReturnMode() = before == LRS ? LRS : RWS;
      mode = STT;
      elCenterCmd = 0;
      sttSubState = 11;
      if (g_bSAMRadarModeFix) {
        // The bar count has to be set first because SetSTTScanWidth divides the sweep among the
        // bars.
        bars = kBarTable[barIdx];
        if (lockedTarget != nullptr) SetSTTScanWidth();
      }
      displayAzimuth = kAzimuthTable[curAzIdx];
      SetEmissionForMode();
      returnModeFollows = false;
      resetCursor = false;
      break;
    case ACM_LOCK:
      mode = ACM_LOCK;
      flags &= ~kStabilised;
      bars = 1;
      azScan = 0.0f;
      barWidth = kBarSpacing;
      flags = (flags | kHorizontal) & ~kVertical;
      // The beam is parked here as in ACM_BORE, with no sweep of its own.
      scanDir = 0.0f;
      resetCursor = false;
      break;
    case GM:
    case GMT:
    case SEA:
      mode = newMode;
      if (ExpansionLevel() == 0) flags |= kNorm;
      SetGMScan();
      resetCursor = false;
      break;
    case AGR:
      mode = AGR;
      SetEmissionForMode();
      resetCursor = false;
      break;
    default:
      // 11, 12, 15, 18 and 19 (the beacon) leave the mode as it is.
      returnModeFollows = false;
      resetCursor = false;
      break;
  }
  (void)previousMode;
  if (newMode == OFF || newMode == STBY) resetCursor = false;
}

// Derives what depends on the finished mode: the range in feet, the scan timing and the master
// mode's memory. The kModeChanged flag makes MoveAntenna bring the beam to the new scan's starting
// corner before it sweeps.
void FireControlRadarClass::CommonModeEnd(bool resetCursor) {
  if (resetCursor) cursorX = cursorY = 0.0f;
  // In VS the display range comes from a separate scale table, so the range in feet is a fixed
  // value there.
  tdisplayRange = mode == VS ? kVsFeetRange : displayRange * kFeetPerNm;
  SetScanTiming();
  flags |= kModeChanged;
  RememberModeForMasterMode();
}

// Stores the mode actually in force under the current master mode, so that SelectAirMode,
// SelectGroundMode and the overrides can come back to it.
void FireControlRadarClass::RememberModeForMasterMode() {
  const SimFireControl* fcc = PlayerFcc();
  if (fcc == nullptr) return;
  const int master = fcc->GetMasterMode();
  // While an override is being cleared, the mode belongs to no master mode and must not overwrite
  // a memory.
  if (master == kClearOverride) return;
  switch (fcc->GetMasterModeGroup()) {
    case kGroupAirAir: AirAirMemory() = mode; break;
    case kGroupNav: NavMemory() = mode; break;
    case kGroupMissileOverride:
    case kGroupDogfight:
      if (master == SimFireControl::kMissileOverride) MissileOverrideMemory() = mode;
      if (master == SimFireControl::kDogfight) DogfightMemory() = mode;
      break;
    case kGroupAirGround:
      // AGR is left out, so returning to the air-to-ground group restores the last real ground
      // choice before it.
      if (mode != AGR) AirGroundMemory() = mode;
      break;
    default: break;
  }
}

// Radars other than the player's always emit, and so does the player's with simplified avionics or
// with a lock. The remaining cases depend on whether the old and new modes are ACM modes.
void FireControlRadarClass::SetEmissionForMode() {
  if (!IsPlayersRadar()) {
    SetEmitting(1);
    return;
  }
  const SimFireControl* fcc = PlayerFcc();
  const int master = fcc != nullptr ? fcc->GetMasterMode() : SimFireControl::kNav;
  if (!IsRealisticAvionics()) {
    SetEmitting(1);
  } else if (lockedTarget != nullptr) {
    SetEmitting(1);
  } else {
    const bool fromAcm = IsAcmMode(entryPreviousMode), toAcm = IsAcmMode(mode);
    if (fromAcm && toAcm) {
      // Changing between ACM modes keeps emission on when the master mode is unchanged or only
      // swaps gun and missile; any other change of master mode silences the radar.
      const bool gunMissile = (master == SimFireControl::kGun && gRememberedMasterMode == SimFireControl::kMissile) ||
                              (master == SimFireControl::kMissile && gRememberedMasterMode == SimFireControl::kGun);
      SetEmitting(master == gRememberedMasterMode || gunMissile ? 1 : 0);
    } else if (fromAcm) {
      SetEmitting(1);
    } else if (toAcm) {
      // Entering an ACM mode from outside without a lock starts silent.
      SetEmitting(0);
    } else {
      // A change between two ordinary modes turns emission on, while entering the same mode again
      // keeps the current state.
      if (mode != entryPreviousMode) isEmitting = 1;
      SetEmitting(isEmitting);
    }
  }
  // Updated last, because the test above needs the value from the previous decision. Clearing an
  // override is stored as navigation.
  gRememberedMasterMode = master == kClearOverride ? SimFireControl::kNav : master;
}

// Only files a request in reqMode; MoveCursor carries it out. With realistic avionics the cycle is
// RWS, LRS, VS, TWS and back to RWS. Without them LRS is passed over and TWS leads to ACM_30x20.
void FireControlRadarClass::StepAAMode() {
  const bool realistic = IsRealisticAvionics();
  switch (mode) {
    case RWS:
    case STT:
      // STT steps on from the search mode behind it: with LRS as its return mode the next is VS,
      // as it would be from LRS itself.
      reqMode = mode == STT && ReturnMode() == LRS ? VS : (realistic ? LRS : VS);
      break;
    case LRS: reqMode = VS; break;
    case TWS: reqMode = realistic ? RWS : ACM_30x20; break;
    case VS: reqMode = TWS; break;
    case ACM_30x20:
    case ACM_SLEW:
    case ACM_BORE:
    case ACM_10x60:
      // With a lock the step leaves ACM for STT and keeps the target, with RWS to fall back on.
      // Without one it moves to the next ACM mode.
      if (lockedTarget != nullptr) {
        ReturnMode() = RWS;
        reqMode = STT;
        sttAz = spotlightAz = kAzimuthTable[curAzIdx] - beamWidth / 2.0f;
        sttBars = spotlightBars = kBarTable[barIdx];
      } else {
        // Adding one relies on the four ACM constants being consecutive, with ACM_30x20 first and
        // ACM_10x60 last.
        reqMode = mode == ACM_10x60 ? ACM_30x20 : mode + 1;
      }
      break;
    default: reqMode = RWS; break;
  }
}

void FireControlRadarClass::StepAGMode() {
  if (mode == GM) {
    reqMode = GMT;
  } else if (mode == GMT) {
    reqMode = SEA;
  } else {
    // Any mode other than GM and GMT, AGR included, starts the cycle again at GM.
    reqMode = GM;
  }
}

// The memory the fire control computer's master mode names; false (and reported) when it has none.
static bool MemoryForMasterMode(FireControlRadarClass& radar, const SimFireControl& fcc, bool ground, int32_t* out) {
  const int master = fcc.GetMasterMode();
  switch (fcc.GetMasterModeGroup()) {
    case kGroupAirAir: *out = radar.AirAirMemory(); return true;
    case kGroupNav: *out = radar.NavMemory(); return true;
    case kGroupAirGround:
      *out = radar.AirGroundMemory();
      // Besides reading the memory, this applies the stored snowplow setting: 2 turns it on and 3
      // turns it off. Any other value is logged, and the mode memory is still returned.
      if (radar.snowplowMemory == 2) {
        radar.SetSnowplow(1);
      } else if (radar.snowplowMemory == 3) {
        radar.SetSnowplow(0);
      } else {
        LogError("Inconsistant state", __LINE__, "State", __DATE__);
      }
      return true;
    default:
      if (master == SimFireControl::kDogfight) {
        *out = radar.DogfightMemory();
        return true;
      }
      if (master == SimFireControl::kMissileOverride) {
        *out = radar.MissileOverrideMemory();
        return true;
      }
      // While an override is being cleared, an air request falls back on the air-to-air memory. A
      // ground request gets none, and that case is not logged.
      if (master == kClearOverride && !ground) {
        *out = radar.AirAirMemory();
        return true;
      }
      if (master != kClearOverride) LogError("How did you get here?", __LINE__, "State", __DATE__);
      return false;
  }
}

void FireControlRadarClass::SelectAirMode() {
  if (!IsRealisticAvionics()) {
    // A request of -1 means no change, so an air mode already in use is left alone.
    reqMode = IsGroundMode(mode) ? RWS : -1;
  } else if (const SimFireControl* fcc = PlayerFcc(); fcc != nullptr) {
    int32_t memory = -1;
    if (MemoryForMasterMode(*this, *fcc, false, &memory)) reqMode = memory;
  }
  // An ACM mode already in use is kept, so selecting air again does not replace it with the
  // remembered one.
  if (IsAcmMode(reqMode) && IsAcmMode(mode)) reqMode = -1;
}

void FireControlRadarClass::SelectGroundMode() {
  if (!IsRealisticAvionics()) {
    reqMode = mode == GM || mode == GMT || mode == SEA ? -1 : GMT;
  } else if (const SimFireControl* fcc = PlayerFcc(); fcc != nullptr) {
    int32_t memory = -1;
    if (MemoryForMasterMode(*this, *fcc, true, &memory)) reqMode = memory;
  }
}

void FireControlRadarClass::SetDogfightMode() {
  // Repeating the selection must not run the rest, or the pre-override mode would be replaced by
  // the dogfight mode itself.
  if (OverrideState() == 2) return;
  SetPower(1);
  // STT depends on a lock that may be gone when the override ends, so the search mode behind it is
  // remembered instead.
  PreOverrideMode() = mode == STT ? ReturnMode() : mode;
  SetModeInternal(DogfightMemory());
  OverrideState() = 2;
}

void FireControlRadarClass::SetMissileOverrideMode() {
  if (OverrideState() == 1) return;
  SetPower(1);
  PreOverrideMode() = mode == STT ? ReturnMode() : mode;
  if (lockedTarget == nullptr) {
    // The range index is swapped before the mode is entered, because the search modes read
    // airRangeIdx during their setup.
    savedAirRangeIdx = airRangeIdx;
    airRangeIdx = missileOverrideRangeIdx;
  }
  SetModeInternal(MissileOverrideMemory());
  OverrideState() = 1;
}

// Saves the mode in use for the next time the same override is selected, then goes back to the
// mode from before it. The air range index is restored before SetModeInternal because the mode
// setup reads it.
void FireControlRadarClass::ClearOverrideMode() {
  if (OverrideState() == 2) {
    DogfightMemory() = mode;
    airRangeIdx = savedAirRangeIdx;
  } else if (OverrideState() == 1) {
    MissileOverrideMemory() = mode;
    airRangeIdx = savedAirRangeIdx;
    // The missile override keeps its own range, taken from the index in use when it ends.
    missileOverrideRangeIdx = curRangeIdx;
  }
  OverrideState() = 0;
  SetModeInternal(PreOverrideMode());
}

void FireControlRadarClass::SetScanTiming() {
  const int count = std::abs(bars);
  if (bars > 0) {
    // Dividing by 1.99 makes the half height slightly more than half the bar steps, so rounding
    // cannot lose the last bar. With 4 bars and a beam width of 2 it is 3.015: the bars lie at
    // 3.015, 1.015, -0.985 and -2.985, and the next step at -4.985 wraps to the top.
    elScan = static_cast<float>(bars - 1) * beamWidth / 1.99f;
    // For positive bar counts this replaces the bar width chosen by the mode setup. Only a
    // negative count keeps its own spacing.
    barWidth = beamWidth;
  }
  if (mode == STT) {
    scanFrameTime = 5000;
  } else {
    // The long-range search sweeps at half the rate: its frame lasts twice as long.
    const float rate = mode == LRS || (mode == STT && ReturnMode() == LRS) ? scanRate * 0.5f : scanRate;
    // With a beam width of 2 degrees, a half scan of 30, 4 bars and a rate of 60 degrees per
    // second, this is 36 * 4 * 2.2 / 60 = 5.28 s; the next line adds 5 percent and 1 ms, which
    // gives 5545 ms.
    const float seconds = (2.0f * beamWidth + beamWidth + azScan) * static_cast<float>(count) * 2.2f / rate;
    scanFrameTime = static_cast<uint32_t>(std::lround(seconds * 1000.0f * 1.05f + 1.0f));
  }
  if (platform != nullptr) platform->SetRadarCycleTime(static_cast<float>(scanFrameTime) / 1000.0f);
  if (mode != STT && mode != ACM_LOCK) displayAzimuth = azScan;
}

// Moving the cursor near the top or bottom asks for the next range up or down, as far as the
// indices 0 to 4 allow. The step is only requested here; ApplyRangeStep performs it.
bool FireControlRadarClass::RangeBump() {
  bool bumped = false;
  if (cursorY > 0.9f && curRangeIdx < 4) {
    rangeChangeCmd = 1;
    bumped = true;
  } else if (cursorY < -0.9f && curRangeIdx > 0) {
    rangeChangeCmd = -1;
    bumped = true;
  }
  // Centring the cursor keeps the same push from changing the range again on the next call.
  if (bumped) cursorY = 0.0f;
  return bumped;
}

void FireControlRadarClass::CursorEdgeBump(float dx) {
  // The cursor must be at the edge and still be pushed outwards, so merely resting there does not
  // switch the width.
  const bool right = cursorX >= 1.0f && dx > 0.0f, left = cursorX <= -1.0f && dx < 0.0f;
  if (!right && !left) return;
  // Index 0 goes to 2, and both 1 and 2 go to 0.
  curAzIdx = curAzIdx == 0 ? 2 : 0;
  azScan = kAzimuthTable[curAzIdx] - beamWidth / 2.0f;
  displayAzimuth = kAzimuthTable[curAzIdx];
  const float edge = right ? 0.9f : -0.9f;
  cursorX = lockedTarget != nullptr ? edge : 0.0f;
}

void FireControlRadarClass::ScanCentre(bool exactSixtyRule) {
  float az = cursorX * kGimbal;
  // When the scan and the beam together already fill the gimbal range, the centre is held at zero.
  if (exactSixtyRule && azScan + beamWidth == kGimbal) az = 0.0f;
  // A cursor at 1.0 asks for 60 degrees, but with a half scan of 30 the centre stops at 30, so the
  // edge stays at the gimbal limit.
  seekerAzCenter = Limit(az, kGimbal - azScan);
}

void FireControlRadarClass::ElevationTrack() {
  // Moves at most ten degrees per call: a command of 25 from 0 is reached as 10, 20, 25.
  seekerElCenter = MoveToward(seekerElCenter, GetElevationCommand(), kTenDegrees);
  // A centring command overrides the tracking for one call; the next call moves back towards the
  // commanded elevation.
  if (elCenterCmd != 0) {
    elCenterCmd = 0;
    seekerElCenter = 0.0f;
  }
}

// Steps the caller's own index through the three widths. In STT zeroIsOne skips the first entry:
// index 2 plus 1 wraps to 0 and becomes 1. The command stays set until MoveCursor has updated the
// timing.
bool FireControlRadarClass::AzimuthChange(int32_t& azIndex, bool zeroIsOne) {
  if (scanWidthCmd == 0) return false;
  azIndex = (azIndex + scanWidthCmd) % 3;
  if (zeroIsOne && azIndex == 0) azIndex = 1;
  curAzIdx = azIndex;
  azScan = kAzimuthTable[azIndex] - beamWidth / 2.0f;
  displayAzimuth = kAzimuthTable[azIndex];
  return true;
}

bool FireControlRadarClass::BarChange(bool twoIsThree) {
  if (barsChangeCmd == 0) return false;
  barIdx = (barIdx + barsChangeCmd) % 3;
  // TWS uses three bars at index 2 in place of the table's value.
  bars = twoIsThree && barIdx == 2 ? 3 : kBarTable[barIdx];
  return true;
}

void FireControlRadarClass::AcmCursor() {
  if (mode == ACM_SLEW && lockedTarget == nullptr) {
    seekerAzCenter = Limit(cursorX * kGimbal, kGimbal - azScan);
    seekerElCenter = cursorY * kGimbal;
  }
  if (scanWidthCmd != 0) {
    // Cleared before the mode change, so the command steps only once.
    scanWidthCmd = 0;
    constexpr int kNext[] = {ACM_10x60, ACM_BORE, ACM_30x20, ACM_SLEW};  // after 6, 7, 8, 9
    // The subtraction is a valid table index only for the four ACM modes; MoveCursor calls this
    // function for no others.
    SetModeInternal(kNext[mode - ACM_30x20]);
  }
  if (lockedTarget == nullptr) rangeChangeCmd = 0;
}

// In state 12 the cursor steers the scan centre as in a search mode, and in state 11 it does not.
// The state is updated at the end, so a change takes effect on the next call.
void FireControlRadarClass::SttCursor(float dx, float dy) {
  if ((flags & kSingleTarget) != 0) return;
  if (sttSubState == 12) {
    RangeBump();
    CursorEdgeBump(dx);
    ScanCentre(true);
    ElevationTrack();
  }
  const bool slewed = dx != 0.0f || dy != 0.0f;
  const auto* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  // The cursor must be at rest on the locked object to go back to state 11; moving it with no
  // object under it leads to state 12.
  if (!slewed && lockObject != nullptr && lockObject->Id() == cursorTargetId) sttSubState = 11;
  if (slewed && cursorTargetId == VU_ID()) sttSubState = 12;
}

// Applies the pending step, clears it and keeps the range in feet in line with the displayed one.
// Steps past either end are held at index 0 or 4.
void FireControlRadarClass::ApplyRangeStep() {
  const int r = rangeChangeCmd;
  const SimFireControl* fcc = PlayerFcc();
  if (fcc != nullptr && fcc->GetMasterMode() == SimFireControl::kMissileOverride) {
    if (mode == VS) {
      displayRange = kVsScaleTable[vsScaleIdx];
      tdisplayRange = kVsFeetRange;
    } else {
      curRangeIdx = std::clamp(curRangeIdx + r, 0, 4);
      displayRange = kRangeTable[curRangeIdx];
      airRangeIdx = curRangeIdx;
      tdisplayRange = displayRange * kFeetPerNm;
    }
    rangeChangeCmd = 0;
    return;
  }
  if (mode != VS) {
    const int wanted = curRangeIdx + r;
    curRangeIdx = std::clamp(wanted, 0, 4);
    displayRange = kRangeTable[curRangeIdx];
    // Ground and air modes remember their range separately, so a change in one does not disturb
    // the other.
    if (mode == GM || mode == GMT || mode == SEA) {
      gmRangeIdx = curRangeIdx;
    } else {
      airRangeIdx = curRangeIdx;
    }
    tdisplayRange = displayRange * kFeetPerNm;
  }
  if (mode == GM || mode == GMT || mode == SEA) SetGMScan();
  rangeChangeCmd = 0;
}

// The order matters: the cursor moves first, then a pending mode request is carried out, so the
// switch below already handles the new mode. Range and scan changes are applied last, after the
// mode's handler has raised them.
void FireControlRadarClass::MoveCursor(float dx, float dy) {
  if (IsRealisticAvionics() && (flags & kSingleTarget) != 0 && lockedTargetData != nullptr) {
    // With a single-target track the cursor is pinned to the latest return, and the player's
    // movement is discarded.
    GetHistoryPosition(*lockedTargetData, 0, tdisplayRange, &cursorX, &cursorY);
    dx = dy = 0.0f;
  }
  if (IsSOI() && !IsGroundMode(mode) && mode != STBY) {
    if (dx != 0.0f || dy != 0.0f) {
      cursorX = std::clamp(cursorX + dx, -1.0f, 1.0f);
      cursorY = std::clamp(cursorY + dy, -1.0f, 1.0f);
      flags |= kCursorMoved;
    } else {
      flags &= ~kCursorMoved;
    }
  }
  if (reqMode >= 0) {
    const int requested = reqMode;
    // Cleared before the change so that the request runs once and is not wiped out afterwards if
    // entering the mode raises another.
    reqMode = -1;
    SetModeInternal(requested);
  }
  bool scanChanged = false;
  switch (mode) {
    case RWS:
    case LRS:
      RangeBump();
      CursorEdgeBump(dx);
      ScanCentre(true);
      ElevationTrack();
      scanChanged = AzimuthChange(rwsAzIdx, false);
      // BarChange stands on the left of the || so that it runs even when the azimuth has already
      // changed.
      scanChanged = BarChange(false) || scanChanged;
      break;
    case TWS:
      // With a lock the cursor and the elevation command no longer steer the scan centre.
      if (lockedTarget == nullptr) {
        ScanCentre(false);
        ElevationTrack();
      }
      RangeBump();
      CursorEdgeBump(dx);
      scanChanged = AzimuthChange(twsAzIdx, false);
      scanChanged = BarChange(true) || scanChanged;
      break;
    case VS:
      // VS has two scales and switches them directly, without going through rangeChangeCmd.
      if (cursorY > 0.9f && vsScaleIdx == 0) {
        vsScaleIdx = 1;
        cursorY = 0.0f;
      } else if (cursorY < -0.9f && vsScaleIdx == 1) {
        vsScaleIdx = 0;
        cursorY = 0.0f;
      }
      displayRange = kVsScaleTable[vsScaleIdx];
      tdisplayRange = kVsFeetRange;
      CursorEdgeBump(dx);
      ScanCentre(true);
      ElevationTrack();
      scanChanged = AzimuthChange(vsAzIdx, false);
      scanChanged = BarChange(false) || scanChanged;
      break;
    case ACM_30x20:
    case ACM_SLEW:
    case ACM_BORE:
    case ACM_10x60:
      AcmCursor();
      break;
    case STT:
      SttCursor(dx, dy);
      if ((flags & kSingleTarget) == 0) {
        scanChanged = AzimuthChange(rwsAzIdx, true);
        scanChanged = BarChange(false) || scanChanged;
      }
      break;
    case GM:
    case GMT:
    case SEA:
    case AGR:
      if (rangeChangeCmd != 0) StepGMRange(rangeChangeCmd);
      MoveGMCursor(dx, dy);
      break;
    default: break;
  }
  if (rangeChangeCmd != 0) {
    const SimFireControl* fcc = PlayerFcc();
    const bool override = fcc != nullptr && fcc->GetMasterMode() == SimFireControl::kMissileOverride;
    ApplyRangeStep();
    if (override) return;
  }
  if (scanChanged) {
    // A new bar count changes the scan height, the bar spacing and the frame time, so they are
    // worked out again before the commands that caused the change are cleared.
    SetScanTiming();
    scanWidthCmd = barsChangeCmd = rangeChangeCmd = 0;
  }
  elSlewCmd = 0;
}
