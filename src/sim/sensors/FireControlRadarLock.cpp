// FireControlRadarClass's designate logic: per air mode, how a lock is taken (designation, the
// spotlight, automatic acquisition in the dogfight modes), held (the antenna on the lock, range
// following, coasting) and lost, and the stepping of locks through the target list.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/FireControlRadarHooks.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr float kTenDegrees = 0.1745329f;
constexpr float kThirtyDegrees = 0.52359873f;
constexpr uint32_t kSnglFault = 0x40;
constexpr int kAcmLockSound = 67;
// All three cue bits together (1, 2 and 4), used to clear them in one call.
constexpr uint32_t kHudAcmBits = 0x7;

// Program-wide (one fire-control radar is assumed): the designate flag of the previous frame, and
// the latches of the dogfight release, the single-target drop, the TWS drop and the TWS narrow scan.
bool gDesignateLatch = false;
// Lets a drop command that is held without a lock restart the scan timing once rather than on each
// call.
bool gAcmReleaseLatch = false;
// Set while STT tracks a single target. It keeps the drop press that ended single-target tracking
// from also dropping the lock that remains; releasing the command clears it.
bool gSingleTargetDropLatch = false;
bool gTwsDropLatch = false;
// Set while a cursor target or a lock holds the TWS scan to thirty degrees at most. It also
// changes what a designate press does in TWSMode.
bool gTwsNarrowLatch = false;

// The bound must not be negative, because std::clamp is undefined when its lower limit lies above
// its upper one. Callers that pass kGimbal less a scan half-width therefore need a scan no wider
// than the gimbal.
float Limit(float value, float bound) { return std::clamp(value, -bound, bound); }

// DetectionWalk sets this bit on a hit and it stays until the history is next shifted, which may
// be later than the next frame.
bool NewHit(const SimTargetLocalData& ld) { return (ld.rdrDetect & 0x10) != 0; }

// An empty cursor id is refused explicitly, since DetectionWalk leaves it empty when nothing lies
// under the cursor.
bool IsCursorTarget(const SimTargetEntry* entry, const VU_ID& cursor) {
  return entry->BaseData() != nullptr && cursor != VU_ID() && entry->BaseData()->Id() == cursor;
}

}  // namespace

float FireControlRadarClass::LockAz() const { return lockedTargetData != nullptr ? lockedTargetData->az : 0.0f; }
float FireControlRadarClass::LockEl() const { return lockedTargetData != nullptr ? lockedTargetData->el : 0.0f; }

// Takes the pilot's two commands and runs the handler of the current mode. A designate counts only
// while the radar is the sensor of interest; a drop counts regardless. The pending flag set here
// means "pressed" in STT, but the search modes and TWS rewrite it to mean "just released", so the
// lock is taken when the spotlight ends.
void FireControlRadarClass::SetDesignate(int designate, int drop) {
  designateCmd = designate != 0 && IsSOI() ? 1 : 0;
  flags = designateCmd != 0 ? flags | kDesignatePending : flags & ~kDesignatePending;
  dropTrackCmd = drop;
  if (reacqFlag > 0) --reacqFlag;
  switch (mode) {
    case RWS:
    case LRS: RWSMode(); break;
    case TWS: TWSMode(); break;
    case VS: VSMode(); break;
    case ACM_30x20:
    case ACM_SLEW:
    case ACM_BORE:
    case ACM_10x60: ACMMode(); break;
    case STT: STTMode(); break;
    case ACM_LOCK: TrackLock(); break;
    case GM:
    case GMT:
    case SEA: UpdateGroundLists(); break;
    default: break;
  }
  // Written after the handlers, so that during their run the latch still holds the previous call's
  // command and a fresh press can be told from a held one.
  gDesignateLatch = designateCmd != 0;
}

// A press saves the scan, narrows it to ten degrees and four bars and drops the lock. While the
// command is held nothing changes. On release the spotlight flag goes and the pending flag is
// raised for that one call, in which the mode's list walk may lock the target under the cursor.
void FireControlRadarClass::SpotlightStart() {
  const bool held = (flags & kSpotlight) != 0;
  flags = held && designateCmd == 0 ? flags | kDesignatePending : flags & ~kDesignatePending;
  if (held) {
    if (designateCmd == 0) flags &= ~kSpotlight;
  } else if (designateCmd != 0) {
    spotlightAz = azScan;
    spotlightBars = bars;
    azScan = kTenDegrees;
    bars = 4;
    ClearSensorTarget();
    flags |= kSpotlight;
  }
}

// The pending flag still being set means that the release found no target, so the scan from before
// the press returns. A lock clears the flag, and the scan chosen for the lock then stands.
void FireControlRadarClass::SpotlightEnd() {
  if ((flags & kDesignatePending) == 0) return;
  azScan = spotlightAz;
  bars = spotlightBars;
}

// Points the antenna at the lock and stops the search pattern: no beam offset, one bar, no azimuth
// width. keepSttScan must act first, as it stores the width and bars that are overwritten below
// and that STTMode needs to fall back to its scan.
void FireControlRadarClass::SingleTargetSetUp(bool clearStabilised, bool keepSttScan) {
  if (keepSttScan) {
    sttAz = azScan;
    sttBars = bars;
  }
  seekerAzCenter = LockAz();
  seekerElCenter = LockEl();
  beamAz = beamEl = 0.0f;
  beamWidth = radarData != nullptr ? radarData->BeamHalfAngle : 0.0f;
  bars = 1;
  azScan = 0.0f;
  flags = (flags | kHorizontal) & ~kVertical;
  barWidth = kBarSpacing;
  scanDir = 0.0f;
  SetScanTiming();
  flags |= kSingleTarget;
  // Set after SetScanTiming so that this value stands. AgeEntry then ages a missed target as soon
  // as more than 1 ms has passed, in practice on each frame.
  scanFrameTime = 1;
  if (clearStabilised) flags &= ~kStabilised;
}

// Must run while the lock's data is still there, since LockEl returns 0 without it. SetDesignate
// takes one from reacqFlag per call, so a frame rate of 20 gives a count of 260 calls.
void FireControlRadarClass::LostLockValues() {
  reacqFlag = static_cast<int32_t>(13.0f * gMajorFrameRate);
  lockElevation = LockEl();
}

// Undoes the still antenna of single-target tracking: width and bars come from the pilot's table
// settings, and scanDir becomes non-zero again so that the beam sweeps.
void FireControlRadarClass::RestoreSttScan() {
  azScan = kAzimuthTable[rwsAzIdx];
  displayAzimuth = azScan;
  bars = kBarTable[barIdx];
  barWidth = kBarSpacing;
  scanDir = 1.0f;
  flags = (flags | kHorizontal) & ~kVertical;
}

// Zero in subclassFloat means that no elevation is saved. The value is used once and then cleared;
// the limit leaves room for elScan, so the whole pattern stays within the gimbal.
void FireControlRadarClass::LimitSeekerElevationFromSaved() {
  if (subclassFloat == 0.0f) return;
  seekerElCenter = Limit(subclassFloat, kGimbal - elScan);
  subclassFloat = 0.0f;
}

void FireControlRadarClass::RWSMode() {
  SpotlightStart();
  const float scanHalf = radarData != nullptr ? radarData->ScanHalfAngle : 0.0f;
  for (SimTargetEntry* entry = platform->targetList; entry != nullptr; entry = entry->next) {
    SimTargetLocalData& ld = *entry->LocalData();
    if (ld.rdrHasData != 0) {
      if (NewHit(ld)) {
        AddHistory(entry, 2);
      } else {
        CoastHistory(entry);
      }
    }
    if (RadarHits(ld) > 0 && std::fabs(ld.ata) < scanHalf) ld.sensorState[kRadar] = 2;
    if ((flags & kDesignatePending) != 0 && IsCursorTarget(entry, cursorTargetId) && NewHit(ld)) {
      // All five history bits are set, so that the new lock does not fail STTMode's test for at
      // least one hit after its first miss.
      ld.rdrDetect = 31;
      SetSensorTarget(entry);
      ClearHistory(entry);
      AddHistory(entry, 3);
      flags &= ~kDesignatePending;
      SetModeInternal(STT);
      SetScanTiming();
      // The mode has changed, so the entries further down the list get no search history in this
      // call.
      break;
    }
  }
  SpotlightEnd();
}

// With a lock this mode only tracks it; the search below runs without one. A release near a
// contact with two or more hits takes the lock, and the next call then goes straight to TrackLock.
void FireControlRadarClass::VSMode() {
  if (lockedTarget != nullptr) {
    TrackLock();
    return;
  }
  SpotlightStart();
  for (SimTargetEntry* entry = platform->targetList; entry != nullptr; entry = entry->next) {
    SimTargetLocalData& ld = *entry->LocalData();
    if (ld.rdrHasData == 0) continue;
    if (NewHit(ld) && ld.rangeDot < 0.0f) {
      ResetHistory(entry, 1);
      // Written after ResetHistory, so that the plotted value is the closing speed: a rangeDot of
      // -1000 is stored as about 592.5.
      ld.rdrY[0] = -ld.rangeDot * 0.592474f;
    } else {
      AddHistory(entry, 0);
    }
    if ((flags & kDesignatePending) != 0 && RadarHits(ld) >= 2 && IsCursorNearTarget(entry, platform->Yaw())) {
      SetSensorTarget(entry);
      flags &= ~kDesignatePending;
      SingleTargetSetUp(false, false);
      break;
    }
  }
  SpotlightEnd();
}

// Locks without a designation: the first entry in list order with two hits, current data and a
// range inside the scope is taken, even if a later one is nearer. The commands are then handled in
// a fixed order, designate before slew before drop, and the first two return once they act.
void FireControlRadarClass::ACMMode() {
  if (isEmitting == 0) {
    ClearSensorTarget();
    return;
  }
  if (lockedTarget != nullptr) {
    fcrhook::HudAcmBits(kHudAcmBits, false);
    flags |= kSingleTarget;
    TrackLock();
  } else {
    // The flag without a lock means that the lock went since the last call, so the mode is entered
    // again to rebuild its search scan.
    if ((flags & kSingleTarget) != 0) {
      flags &= ~kSingleTarget;
      SetModeInternal(mode);
    }
    // SingleTargetSetUp left the direction at zero, which would keep the beam from sweeping.
    if (scanDir == 0.0f) scanDir = 1.0f;
    if (mode == ACM_BORE) SetSeekerPos(0.0f, -0.05235987f);
    for (SimTargetEntry* entry = platform->targetList; entry != nullptr; entry = entry->next) {
      SimTargetLocalData& ld = *entry->LocalData();
      if (RadarHits(ld) >= 2 && ld.range < tdisplayRange && ld.rdrHasData != 0) {
        simhook::PlaySfx(kAcmLockSound);
        SetSensorTarget(entry);
        flags &= ~kDesignatePending;
        SingleTargetSetUp(true, false);
        break;
      }
      // Entries passed over lose the state that DetectionWalk gave them.
      ld.sensorState[kRadar] = 0;
    }
    if (mode == ACM_BORE) fcrhook::HudAcmBits(0x1, true);
    if (mode == ACM_SLEW) fcrhook::HudAcmBits(0x2, true);
    if (mode == ACM_10x60) fcrhook::HudAcmBits(0x4, true);
  }
  // The lock is tested anew, because TrackLock or the search above may have changed it.
  if (designateCmd != 0 && lockedTarget == nullptr) {
    SetModeInternal(ACM_BORE);
    SetScanTiming();
    return;
  }
  if (mode != ACM_SLEW && fcrhook::CursorSlewing()) {
    if (lockedTarget != nullptr) {
      ClearSensorTarget();
      SetModeInternal(ACM_SLEW);
    } else {
      SetModeInternal(ACM_SLEW);
      SetScanTiming();
    }
    return;
  }
  if (dropTrackCmd == 0) {
    gAcmReleaseLatch = false;
  } else if (lockedTarget != nullptr) {
    ClearSensorTarget();
    SetModeInternal(mode);
    SetScanTiming();
  } else if (!gAcmReleaseLatch) {
    SetScanTiming();
    flags &= ~static_cast<uint32_t>(dropTrackCmd);
    gAcmReleaseLatch = true;
  }
}

// Has two levels. With kSingleTarget the antenna stays on the lock through TrackLock; without it
// the radar keeps scanning around the lock and the list walk may move the lock. A designate on the
// lock goes up a level. A drop goes down one, and a second press gives up the lock.
void FireControlRadarClass::STTMode() {
  if (lockedTarget == nullptr) {
    SetModeInternal(ReturnMode());
    return;
  }
  if (sttSubState == 12 && subclassFloat != 0.0f) LimitSeekerElevationFromSaved();
  if ((flags & kSingleTarget) != 0) {
    gSingleTargetDropLatch = true;
    // Beyond the gimbal the antenna cannot follow, so the scan stored by SingleTargetSetUp
    // returns. The saved elevation is carried over the mode change in a local.
    if (lockedTargetData != nullptr && std::fabs(lockedTargetData->ata) > kGimbal) {
      bars = sttBars;
      azScan = sttAz;
      barWidth = kBarSpacing;
      flags &= ~(kSingleTarget | kVertical);
      flags |= kHorizontal;
      scanDir = 1.0f;
      const float saved = subclassFloat;
      SetModeInternal(STT);
      subclassFloat = saved;
      seekerElCenter = saved;
    } else {
      TrackLock();
    }
    return;
  }
  const uint32_t now = gSimElapsedMs.load();
  for (SimTargetEntry* entry = platform->targetList; entry != nullptr; entry = entry->next) {
    SimTargetLocalData& ld = *entry->LocalData();
    // The latch restricts this to the first call of a press; otherwise a held designate would act
    // on each call.
    if (IsCursorTarget(entry, cursorTargetId) && (flags & kDesignatePending) != 0 && !gDesignateLatch) {
      if (entry == lockedTarget) {
        SetSensorTarget(lockedTarget);
        flags &= ~kDesignatePending;
        SingleTargetSetUp(false, true);
      } else if (NewHit(ld)) {
        // The old lock stays on the scope as a search contact: its history is cleared and begun
        // again with 2, while the new lock gets 3.
        SimTargetEntry* old = lockedTarget;
        ClearHistory(old);
        AddHistory(old, 2);
        ld.rdrDetect = 31;
        SetSensorTarget(entry);
        ClearHistory(entry);
        AddHistory(entry, 3);
        flags &= ~kDesignatePending;
        ld.rdrLastDetectTime = now;
        break;
      }
    }
    if (ld.rdrHasData != 0) {
      if (NewHit(ld)) {
        AddHistory(entry, 2);
      } else {
        CoastHistory(entry);
      }
    }
  }
  if (lockedTargetData != nullptr && lockedTargetData->rdrHasData != 0 && NewHit(*lockedTargetData)) {
    lockedTargetData->sensorState[kRadar] = 3;
    AddHistory(lockedTarget, 3);
  }
  if (sttSubState == 12) {
    SetSTTScanWidth();
  } else {
    subclassFloat = seekerElCenter;
    seekerAzCenter = Limit(CalcRelAzToTarget(platform, lockedTarget), kGimbal - azScan);
    if (seekerElCenter == 0.0f) seekerElCenter = Limit(CalcElevationToEntity(platform, lockedTarget), kGimbal - elScan);
  }
  if (dropTrackCmd == 0) gSingleTargetDropLatch = false;
  const SimTargetLocalData& ld = *lockedTargetData;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(platform);
  const bool combatAutopilot =
      aircraft != nullptr && IsPlayerVehicle(aircraft) && aircraft->autopilotType == AircraftClass::kCombatAP;
  // Suppose the drop is pressed during single-target tracking. TrackLock clears kSingleTarget, and
  // on the next call the command is still held, but the latch is set, so the lock is kept.
  // Releasing the command clears the latch, and the next press makes keep false. The player's
  // combat autopilot holds the lock regardless.
  const bool keep = RadarHits(ld) >= 1 && std::fabs(ld.ata) <= kGimbal && (dropTrackCmd == 0 || gSingleTargetDropLatch);
  if (keep || combatAutopilot) return;
  rangeChangeCmd = 0;
  LostLockValues();
  ClearHistory(lockedTarget);
  // The lock goes before the search mode is entered, which would otherwise track it again.
  ClearSensorTarget();
  // The pilot's range is kept over the mode change, and tdisplayRange is then derived from it
  // again in feet so that the two agree.
  const float range = displayRange;
  SetModeInternal(ReturnMode());
  displayRange = range;
  azScan = kAzimuthTable[rwsAzIdx];
  displayAzimuth = azScan;
  bars = kBarTable[barIdx];
  tdisplayRange = displayRange * kFeetPerNm;
  SetScanTiming();
}

// Keeps a lock while the scan goes on. The scan centre is set first for the hooked contact and
// then for the lock, so the lock decides when both exist.
void FireControlRadarClass::TWSMode() {
  if (const auto* aircraft = dynamic_cast<const AircraftClass*>(platform);
      aircraft != nullptr && IsPlayerVehicle(aircraft) && aircraft->mFaults != nullptr &&
      aircraft->mFaults->GetFault(SimFaults::fcr) == kSnglFault) {
    ClearSensorTarget();
    return;
  }
  // Nothing lies under the cursor any more, so the elevation saved before the antenna followed a
  // contact is restored.
  if (subclassFloat != 0.0f && cursorTargetId == VU_ID()) LimitSeekerElevationFromSaved();
  if ((flags & kSingleTarget) != 0) {
    gTwsDropLatch = true;
    TrackLock();
  }
  if (lockedTargetData != nullptr && std::fabs(lockedTargetData->ata) > kGimbal) ClearSensorTarget();
  const bool held = (flags & kSpotlight) != 0;
  flags = held && designateCmd == 0 ? flags | kDesignatePending : flags & ~kDesignatePending;
  if (held) {
    if (designateCmd == 0) flags &= ~kSpotlight;
  } else if (designateCmd != 0) {
    // With the wide scan a press starts the spotlight and drops the lock. With the scan already
    // held narrow, a press on the locked contact goes to single-target tracking instead, and a
    // press elsewhere only raises the spotlight flag.
    if (!gTwsNarrowLatch) {
      spotlightAz = azScan;
      spotlightBars = bars;
      azScan = kTenDegrees;
      bars = 4;
      ClearSensorTarget();
      flags &= ~kSingleTarget;
    } else if (lockedTarget != nullptr && IsCursorTarget(lockedTarget, cursorTargetId)) {
      flags &= ~kDesignatePending;
      SetSensorTarget(lockedTarget);
      SingleTargetSetUp(false, true);
    }
    flags |= kSpotlight;
  }
  if ((flags & kDesignatePending) != 0) {
    azScan = spotlightAz;
    bars = spotlightBars;
  }
  if ((flags & (kDesignatePending | kSpotlight)) == 0) {
    // A 60-degree scan (1.047) is stored and cut to 0.524 as soon as a cursor target or a lock
    // appears, and returns to 1.047 when both are gone. A scan of thirty degrees or less keeps its
    // width.
    if (cursorTargetId != VU_ID() || lockedTarget != nullptr) {
      gTwsNarrowLatch = true;
      if (azScan > kThirtyDegrees) {
        spotlightAz = azScan;
        spotlightBars = bars;
        azScan = kThirtyDegrees;
      }
    } else if (gTwsNarrowLatch && spotlightAz > kThirtyDegrees) {
      gTwsNarrowLatch = false;
      azScan = spotlightAz;
      bars = spotlightBars;
    }
  }
  // The hook is compared with the current list before its data is read, since the entry may have
  // left the list. Leaving the gimbal or slewing the cursor also releases it.
  if (hookedEntry != nullptr) {
    SimTargetEntry* found = nullptr;
    for (SimTargetEntry* entry = platform->targetList; entry != nullptr; entry = entry->next) {
      if (entry == hookedEntry) found = entry;
    }
    if (found != nullptr && std::fabs(found->LocalData()->ata) < kGimbal && !fcrhook::CursorSlewing()) {
      GetHistoryPosition(*found->LocalData(), 0, tdisplayRange, &cursorX, &cursorY);
      // Saved only once, before the first move, so that following the contact does not replace the
      // search elevation with its own.
      if (subclassFloat == 0.0f) subclassFloat = seekerElCenter;
      seekerAzCenter = Limit(CalcRelAzToTarget(platform, found), kGimbal - azScan);
      seekerElCenter = Limit(CalcElevationToEntity(platform, found), kGimbal - elScan);
    } else {
      hookedEntry = nullptr;
    }
  }
  for (SimTargetEntry* entry = platform->targetList; entry != nullptr; entry = entry->next) {
    SimTargetLocalData& ld = *entry->LocalData();
    if (IsCursorTarget(entry, cursorTargetId)) {
      if (hookedEntry == nullptr) hookedEntry = entry;
      if ((flags & kDesignatePending) != 0 && RadarHits(ld) >= 2) {
        SetSensorTarget(entry);
        flags &= ~kDesignatePending;
      }
    }
    if (ld.rdrHasData != 0 && NewHit(ld)) AddHistory(entry, RadarHits(ld) >= 2 ? 3 : 2);
  }
  if (lockedTarget == nullptr) return;
  SimTargetLocalData& lock = *lockedTarget->LocalData();
  if (lock.rdrHasData != 0 && NewHit(lock)) {
    lock.sensorState[kRadar] = 3;
    AddHistory(lockedTarget, 7);
  }
  seekerAzCenter = Limit(CalcRelAzToTarget(platform, lockedTarget), kGimbal - azScan);
  seekerElCenter = Limit(CalcElevationToEntity(platform, lockedTarget), kGimbal - elScan);
  // On a 40-mile scope a lock beyond 36 miles asks for the next larger range, unless the index is
  // already at 4.
  if (lock.range > 0.9f * tdisplayRange && curRangeIdx < 4) rangeChangeCmd = 1;
  const float scanHalf = radarData != nullptr ? radarData->ScanHalfAngle : 0.0f;
  if (std::fabs(lock.az) > scanHalf || std::fabs(lock.el) > scanHalf) {
    ClearSensorTarget();
    return;
  }
  if (dropTrackCmd == 0) gTwsDropLatch = false;
  if ((flags & kSingleTarget) != 0) return;
  // The latch works as in STTMode: the press that ended single-target tracking does not also cost
  // the lock.
  if (RadarHits(lock) > 0 && (dropTrackCmd == 0 || gTwsDropLatch)) return;
  rangeChangeCmd = 0;
  LostLockValues();
  ClearSensorTarget();
}

// The tracking step shared by the air modes. It centres the antenna on the lock, asks for range
// changes and decides whether the lock holds, coasts or ends. A lock outside the radar's scan
// angle is handled as if the pilot had ordered a drop. Callers must test lockedTarget again
// afterwards, as it may be cleared here.
void FireControlRadarClass::TrackLock() {
  if (lockedTargetData == nullptr) LimitSeekerElevationFromSaved();
  if (lockedTarget == nullptr) {
    flags &= ~kSingleTarget;
    SetModeInternal(mode == ACM_LOCK ? ReturnMode() : mode);
    return;
  }
  const float scanHalf = radarData != nullptr ? radarData->ScanHalfAngle : 0.0f;
  if (lockedTargetData == nullptr) return;
  SimTargetLocalData& ld = *lockedTargetData;
  if (std::fabs(ld.az) > scanHalf || std::fabs(ld.el) > scanHalf) dropTrackCmd = 1;
  // In STT a drop only returns to the scanning level: the pilot's scan comes back and the lock
  // stays.
  if (dropTrackCmd != 0 && mode == STT && !gDesignateLatch) {
    LostLockValues();
    RestoreSttScan();
    SetScanTiming();
    if (g_bSAMRadarModeFix) SetSTTScanWidth();
    flags &= ~kSingleTarget;
    return;
  }
  if (subclassFloat == 0.0f) subclassFloat = seekerElCenter;
  seekerAzCenter = Limit(ld.az, kGimbal);
  seekerElCenter = Limit(ld.el, kGimbal);
  bars = 1;
  azScan = 0.0f;
  if (ld.rdrHasData != 0 && RadarHits(ld) >= 2) {
    AddHistory(lockedTarget, 3);
    ld.sensorState[kRadar] = 3;
  }
  // On a 20-mile scope the scale goes up beyond 18 miles and down below 8. If the next scale is
  // 10, a target at 8 miles lies at 80 percent of it, still under the upper limit, so the scale
  // does not swing back.
  if (mode != VS) {
    if (ld.range > 0.9f * tdisplayRange && curRangeIdx < 4) rangeChangeCmd = 1;
    if (ld.range < 0.4f * tdisplayRange && curRangeIdx > 0) rangeChangeCmd = -1;
  }
  if (RadarHits(ld) > 0 && dropTrackCmd == 0) return;
  CoastHistory(lockedTarget);
  const uint32_t coast = radarData != nullptr ? radarData->CoastTime : 0;
  // Without hits the lock coasts until more than CoastTime has passed since the last one; a drop
  // command ends it at once. Without radar data the coast time is zero.
  if (gSimElapsedMs.load() - ld.rdrLastHit <= coast && dropTrackCmd == 0) return;
  LostLockValues();
  ClearHistory(lockedTarget);
  // This test relies on the order of the mode values: VS and the dogfight search modes must lie
  // side by side.
  if (mode >= VS && mode <= ACM_10x60) {
    // The hits are wiped so that the automatic acquisition does not take the same target again on
    // the next call; it must first earn two new hits.
    ld.rdrDetect = 0;
    ClearSensorTarget();
    SetModeInternal(mode);
  } else if (mode == STT) {
    RestoreSttScan();
    SetModeInternal(ReturnMode());
  } else {
    const float saved = subclassFloat;
    SetModeInternal(ReturnMode());
    subclassFloat = saved;
    seekerElCenter = saved;
  }
  SetScanTiming();
  flags &= ~kSingleTarget;
}

// Whether the entry may be stepped to: seen now, airborne, no missile, bomb or ejected pilot, and
// returns in its hit history.
static bool Steppable(FireControlRadarClass& radar, SimTargetEntry* entry) {
  const auto* object = static_cast<const VortanEntity*>(entry->BaseData());
  if (object == nullptr || !radar.Detect(entry)) return false;
  if (object->OnGround() || object->IsMissile() || object->IsBomb() || object->IsEject()) return false;
  return entry->LocalData()->rdrDetect != 0;
}

// The limit is exclusive, and of two targets at equal range the earlier in the list wins. With no
// candidate the present lock is left alone.
void FireControlRadarClass::LockNearest(float maxRange) {
  SimTargetEntry* nearest = nullptr;
  for (SimTargetEntry* entry = platform->targetList; entry != nullptr; entry = entry->next) {
    if (!Steppable(*this, entry)) continue;
    const float range = entry->LocalData()->range;
    if (range < maxRange && (nearest == nullptr || range < nearest->LocalData()->range)) nearest = entry;
  }
  if (nearest != nullptr) SetDesiredTarget(nearest);
}

// Steps outwards by range and starts again at the nearest. With targets at 6, 10, 15 and 18 miles
// on a 20-mile scope and the lock at 10, the steps go to 15, 18, 6 and 10. A target at exactly the
// lock's range is passed over, since the next one must be farther.
void FireControlRadarClass::LockNextInRange() {
  if (lockedTarget != nullptr && lockedTargetData == nullptr) return;
  if (lockedTarget != nullptr) {
    const float lockRange = lockedTargetData->range;
    SimTargetEntry* next = nullptr;
    for (SimTargetEntry* entry = platform->targetList; entry != nullptr; entry = entry->next) {
      if (entry == lockedTarget || !Steppable(*this, entry)) continue;
      const float range = entry->LocalData()->range;
      if (range > lockRange && range < tdisplayRange && (next == nullptr || range < next->LocalData()->range)) next = entry;
    }
    if (next != nullptr) {
      SetDesiredTarget(next);
      return;
    }
  }
  LockNearest(tdisplayRange);
}
