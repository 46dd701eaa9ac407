// FireControlRadarClass::Exec: the radar's frame, in ten steps (power, the HUD's silent flag, the
// lock's hand-over, the combat autopilot's search, the antenna, the detection walk, the emission
// values, the lock messages and the identification signal).
#include <algorithm>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/FireControlRadarHooks.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/RadarPlanView.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace {

// The radar's power bit (the one "SimFCRPower" toggles).
constexpr uint32_t kRadarPowerBit = 1024;
// The age must exceed this, so an unchanged lock is reported again only when more than two seconds
// have passed since the last message.
constexpr uint32_t kLockMessageMs = 2000;
// The test is strict, so a track whose last hit is 7999 ms old stays and one of 8000 ms goes.
constexpr uint32_t kTwsDropMs = 7999;
// A quarter of pi, so 45 degrees in radians, compared with ataFrom in Identification.
constexpr float kNctrAspect = 0.785398f;
constexpr int kAtWar = 5;
constexpr uint32_t kScopeLogMs = 1000;

const char* NameOf(const VuEntity* object) {
  const char* name = object != nullptr ? planview::VehicleName(object) : nullptr;
  return name != nullptr ? name : "?";
}

// Holds a reference on an entry for the length of a frame step (the lock may change under it).
class HeldEntry {
 public:
  explicit HeldEntry(SimTargetEntry* entry) : entry_(entry) {
    if (entry_ != nullptr) entry_->Reference();
  }
  ~HeldEntry() {
    if (entry_ != nullptr) entry_->Release();
  }
  // A copy would release the same reference a second time in its destructor, so the holder cannot
  // be copied.
  HeldEntry(const HeldEntry&) = delete;
  HeldEntry& operator=(const HeldEntry&) = delete;
  SimTargetEntry* get() const { return entry_; }

 private:
  SimTargetEntry* entry_;
};

}  // namespace

// Runs first in the frame, so the later steps see the mode that the power state allows. The mode
// is saved in ReturnMode() only while it is not yet OFF; without that test the second frame
// without power would overwrite the saved mode with OFF. When power is back only reqMode is set
// here, and mode itself is still OFF on return. A platform that is not an aircraft counts as
// powered.
void FireControlRadarClass::PowerStep() {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(platform);
  if (aircraft != nullptr && !aircraft->HasPower(kRadarPowerBit)) {
    SetPower(0);
    SetEmitting(0);
    if (mode != OFF) {
      ReturnMode() = mode;
      mode = OFF;
    }
  } else if (mode == OFF) {
    reqMode = STBY;
  }
}

SimTargetEntry* FireControlRadarClass::CombatAutopilotFrame(SimTargetEntry*, SimTargetEntry*) {
  NotBuiltYet("RadarSimpleClass air search");
  return lockedTarget;
}

// Shifts the hit history one place when more than scanFrameTime has passed since the last hit or
// the last ageing. An entry hit in this frame has rdrLastDetectTime equal to now and returns at
// once. While the radar is silent DetectionWalk zeroes that time, so the history runs out frame by
// frame. The mask leaves the new-hit bit 0x10 clear: 24 becomes 12, then 6, 3, 1 and 0.
void FireControlRadarClass::AgeEntry(SimTargetEntry* entry, uint32_t now) {
  SimTargetLocalData& ld = *entry->LocalData();
  if (now - ld.rdrLastDetectTime <= scanFrameTime) return;
  ld.rdrDetect = (ld.rdrDetect >> 1) & 0xF;
  if (mode == TWS) {
    if (now - ld.rdrLastHit > kTwsDropMs) {
      if (entry == lockedTarget) {
        // The elevation is stored before the lock is given up, as the place where the target was
        // last tracked.
        lockElevation = ld.el;
        SetSensorTarget(nullptr);
      }
      ClearHistory(entry);
    } else {
      CoastHistory(entry);
    }
  } else if (ld.rdrSy[0] != 0 && ld.rdrSy[0] != 2) {
    ShiftHistory(entry);
  } else {
    AddHistory(entry, 0);
  }
  ld.rdrLastDetectTime = now;
}

// Rebuilds the cell tables and cursorTargetId from nothing each frame, so both hold only what this
// walk finds. n counts the accepted detections. Once it reaches kMaxDetections, Detect is no
// longer called and the entries further down the list get no new hit in this frame.
void FireControlRadarClass::DetectionWalk(SimTargetEntry* targetList, uint32_t now) {
  cursorTargetId = VU_ID();
  std::fill(std::begin(rangeCells), std::end(rangeCells), -1);
  std::fill(std::begin(azimuthCells), std::end(azimuthCells), -1);
  std::fill(std::begin(closureCells), std::end(closureCells), -1);
  int n = 0;
  bool lockSeen = false;
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    auto* object = static_cast<VortanEntity*>(entry->BaseData());
    if (object == nullptr) continue;
    if (entry == lockedTarget) lockSeen = true;
    SimTargetLocalData& ld = *entry->LocalData();
    const bool underCursor =
        mode == VS ? IsCursorNearTarget(entry, platform->Yaw()) : IsCursorOnTarget(entry, platform->Yaw());
    // If several entries lie under the cursor, the last one in the list wins. The test comes
    // before the emission and beam tests, so an entry can be the cursor target without a hit in
    // this frame.
    if (underCursor) cursorTargetId = object->Id();
    if (isEmitting == 0) ld.rdrLastDetectTime = 0;
    if (isEmitting == 0 || object->OnGround() || object->IsExploding() || object->IsWeapon() || !InBeam(entry)) {
      ld.rdrHasData = 0;
    } else {
      ld.rdrHasData = 1;
      // The history is moved down before the new hit enters at bit 0x10. An entry with one earlier
      // hit (16) becomes 8 and, when hit again, 24; a hit falls out after five shifts.
      ld.rdrDetect >>= 1;
      if (n < kMaxDetections && Detect(entry) && !SameCell(entry, n)) {
        ++n;
        ld.rdrDetect |= 0x10;
        // The maximum keeps a higher state that the lock logic has already given the entry.
        ld.sensorState[kRadar] = std::max(ld.sensorState[kRadar], 1);
        ld.rdrLastDetectTime = now;
      }
    }
    AgeEntry(entry, now);
  }
  // The loop did not reach the lock if it has left the list or has no object, so its history is
  // shifted here; otherwise its old hits would hold the lock for good.
  if (!lockSeen && lockedTargetData != nullptr) lockedTargetData->rdrDetect >>= 1;
}

void FireControlRadarClass::PublishEmission() {
  platform->SetRdrAzHalf(beamWidth);
  platform->SetRdrElHalf(beamWidth);
  platform->SetRdrAzCenter(beamAz + seekerAzCenter);
  platform->SetRdrElCenter(beamEl + seekerElCenter);
}

// frameStartLock is the lock as Exec found it before the antenna and detection steps. Another lock
// now means a drop message for the old entry and a lock message for the new one at once, without
// waiting for the interval. With no lock at the end only the drop can be sent.
void FireControlRadarClass::LockMessages(SimTargetEntry* frameStartLock, uint32_t now) {
  bool due = false;
  if (lockedTarget == frameStartLock) {
    due = now - lastTargetLockSend > kLockMessageMs;
  } else {
    if (frameStartLock != nullptr) SendTrackMsg(frameStartLock, kDropped, 0);
    due = true;
  }
  if (!due || lockedTarget == nullptr) return;
  int value = 3;
  // The single-target flag is tested before the mode, so an STT lock that is tracked alone sends 0
  // and not 1.
  if ((flags & kSingleTarget) != 0) {
    value = 0;
  } else if (mode == STT) {
    value = 1;
  } else if (mode == TWS) {
    value = 2;
  }
  SendTrackMsg(lockedTarget, kLock, value);
  lastTargetLockSend = now;
}

// Smooths a signal whose sign tells the relation: positive for most teams, negative for a team at
// war. At half the maximum range e is 0.5, or -0.5 at war. With NctrDelta 0.1 and a random factor
// of 1, r is 0.05, so a signal starting at 0 becomes 0.165 or -0.135. Losing the lock resets it,
// while a lock without data, out of range or at a wide aspect keeps the last value.
void FireControlRadarClass::Identification() {
  if (lockedTarget == nullptr) {
    nctrSignal = 0.0f;
    return;
  }
  const SimTargetLocalData* ld = lockedTarget->LocalData();
  if (radarDatFile == nullptr || ld->rdrHasData == 0 || radarDatFile->MaxNctrRange <= 0.0f) return;
  const float maxRange = radarDatFile->MaxNctrRange;
  if (ld->range >= maxRange || ld->ataFrom >= kNctrAspect) return;
  const float r = radarDatFile->NctrDelta * ld->range / maxRange * static_cast<float>(platform::Rand()) / 32767.0f;
  float e = 1.0f - ld->range / maxRange;
  const auto* target = static_cast<const VortanEntity*>(lockedTarget->BaseData());
  if (target != nullptr && TeamRelations(platform->GetTeam(), target->GetTeam()) == kAtWar) e = -e;
  nctrSignal = 0.7f * nctrSignal + 0.3f * (r + e);
}

void FireControlRadarClass::LogScope(SimTargetEntry* targetList, uint32_t now) {
  // lastScopeLog moves on only when the lines are written, so switching the trace level on does
  // not first cost a full interval.
  if (now - lastScopeLog < kScopeLogMs || !TheLogFile.Passes(LogCat::radar, LogLevel::trace)) return;
  lastScopeLog = now;
  const VuEntity* lock = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  LogPrint(LogCat::radar, LogLevel::trace, "FCR: mode %d, range %.0f nm, cursor %.3f %.3f, lock 0x%X, own altitude %.0f ft",
           static_cast<int>(mode), static_cast<double>(displayRange), static_cast<double>(cursorX),
           static_cast<double>(cursorY), lock != nullptr ? static_cast<unsigned>(lock->Id().num) : 0u, -platform->ZPos());
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    const VuEntity* object = entry->BaseData();
    const SimTargetLocalData& ld = *entry->LocalData();
    if (object == nullptr || RadarHits(ld) == 0) continue;
    float x = 0.0f, y = 0.0f;
    GetHistoryPosition(ld, 0, tdisplayRange, &x, &y);
    LogPrint(LogCat::radar, LogLevel::trace, "FCR: contact 0x%X (%s), scope %.3f %.3f, at %.0f %.0f %.0f",
             static_cast<unsigned>(object->Id().num), NameOf(object), static_cast<double>(x), static_cast<double>(y),
             object->XPos(), object->YPos(), object->ZPos());
  }
}

void FireControlRadarClass::LogLockChange(const SimTargetEntry* from, const SimTargetEntry* to) const {
  const VuEntity* before = from != nullptr ? from->BaseData() : nullptr;
  const VuEntity* after = to != nullptr ? to->BaseData() : nullptr;
  // The objects are compared, not the entries, so a lock that passes to another entry for the same
  // object logs nothing. It also means that before is not null in the last branch.
  if (before == after) return;
  if (after != nullptr) {
    LogPrint(LogCat::radar, LogLevel::notice, "FCR: lock on 0x%X (%s), mode %d", static_cast<unsigned>(after->Id().num),
             NameOf(after), static_cast<int>(mode));
  } else {
    LogPrint(LogCat::radar, LogLevel::notice, "FCR: lock on 0x%X dropped, mode %d", static_cast<unsigned>(before->Id().num),
             static_cast<int>(mode));
  }
}

SimTargetEntry* FireControlRadarClass::Exec(SimTargetEntry* targetList) {
  if (platform == nullptr) return lockedTarget;
  const uint32_t now = gSimElapsedMs.load();
  PowerStep();
  if (isEmitting != 0) {
    fcrhook::HudRadarSilent(false);
  } else if (NominalRange() != 0.0f) {
    // With a nominal range of zero and no emission, the HUD flag is left as it was.
    fcrhook::HudRadarSilent(true);
  }
  CheckLockedTarget();
  // Taken after CheckLockedTarget, so that the reference, lockedTargetData and the later
  // comparison in LockMessages start from the same lock. The reference keeps the old entry usable
  // for its drop message.
  const HeldEntry frameStart(lockedTarget);
  lockedTargetData = lockedTarget != nullptr ? lockedTarget->LocalData() : nullptr;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(platform);
  if (g_bSmartCombatAP && lockedTarget != nullptr && aircraft != nullptr && IsPlayerVehicle(aircraft) &&
      aircraft->autopilotType == AircraftClass::kCombatAP) {
    return CombatAutopilotFrame(targetList, frameStart.get());
  }
  if (isEmitting != 0 && (!IsRealisticAvionics() || !platform->OnGround())) MoveAntenna();
  // The ground modes end here: they report no air target, and the detection, emission and message
  // steps are not run for them.
  if (mode == GM || mode == GMT || mode == SEA || mode == AGR) return nullptr;
  DetectionWalk(targetList, now);
  LogScope(targetList, now);
  PublishEmission();
  LockMessages(frameStart.get(), now);
  Identification();
  radarFlags &= ~kFirstFrame;
  return lockedTarget;
}
