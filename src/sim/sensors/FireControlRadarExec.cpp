// FireControlRadarClass::Exec: the radar's frame, in ten steps (power, the HUD's silent flag, the
// lock's hand-over, the combat autopilot's search, the antenna, the detection walk, the emission
// values, the lock messages and the identification signal).
#include <algorithm>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/FireControlRadarHooks.h"
#include "sim/sensors/RadarData.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace {

// The radar's power bit (the one "SimFCRPower" toggles).
constexpr uint32_t kRadarPowerBit = 1024;
constexpr uint32_t kLockMessageMs = 2000;
constexpr uint32_t kTwsDropMs = 7999;
constexpr float kNctrAspect = 0.785398f;
constexpr int kAtWar = 5;

// Holds a reference on an entry for the length of a frame step (the lock may change under it).
class HeldEntry {
 public:
  explicit HeldEntry(SimTargetEntry* entry) : entry_(entry) {
    if (entry_ != nullptr) entry_->Reference();
  }
  ~HeldEntry() {
    if (entry_ != nullptr) entry_->Release();
  }
  HeldEntry(const HeldEntry&) = delete;
  HeldEntry& operator=(const HeldEntry&) = delete;
  SimTargetEntry* get() const { return entry_; }

 private:
  SimTargetEntry* entry_;
};

}  // namespace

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

void FireControlRadarClass::AgeEntry(SimTargetEntry* entry, uint32_t now) {
  SimTargetLocalData& ld = *entry->LocalData();
  if (now - ld.rdrLastDetectTime <= scanFrameTime) return;
  ld.rdrDetect = (ld.rdrDetect >> 1) & 0xF;
  if (mode == TWS) {
    if (now - ld.rdrLastHit > kTwsDropMs) {
      if (entry == lockedTarget) {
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
    if (underCursor) cursorTargetId = object->Id();
    if (isEmitting == 0) ld.rdrLastDetectTime = 0;
    if (isEmitting == 0 || object->OnGround() || object->IsExploding() || object->IsWeapon() || !InBeam(entry)) {
      ld.rdrHasData = 0;
    } else {
      ld.rdrHasData = 1;
      ld.rdrDetect >>= 1;
      if (n < kMaxDetections && Detect(entry) && !SameCell(entry, n)) {
        ++n;
        ld.rdrDetect |= 0x10;
        ld.sensorState[kRadar] = std::max(ld.sensorState[kRadar], 1);
        ld.rdrLastDetectTime = now;
      }
    }
    AgeEntry(entry, now);
  }
  if (!lockSeen && lockedTargetData != nullptr) lockedTargetData->rdrDetect >>= 1;
}

void FireControlRadarClass::PublishEmission() {
  platform->SetRdrAzHalf(beamWidth);
  platform->SetRdrElHalf(beamWidth);
  platform->SetRdrAzCenter(beamAz + seekerAzCenter);
  platform->SetRdrElCenter(beamEl + seekerElCenter);
}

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

SimTargetEntry* FireControlRadarClass::Exec(SimTargetEntry* targetList) {
  if (platform == nullptr) return lockedTarget;
  const uint32_t now = gSimElapsedMs.load();
  PowerStep();
  if (isEmitting != 0) {
    fcrhook::HudRadarSilent(false);
  } else if (NominalRange() != 0.0f) {
    fcrhook::HudRadarSilent(true);
  }
  CheckLockedTarget();
  const HeldEntry frameStart(lockedTarget);
  lockedTargetData = lockedTarget != nullptr ? lockedTarget->LocalData() : nullptr;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(platform);
  if (g_bSmartCombatAP && lockedTarget != nullptr && aircraft != nullptr && IsPlayerVehicle(aircraft) &&
      aircraft->autopilotType == AircraftClass::kCombatAP) {
    return CombatAutopilotFrame(targetList, frameStart.get());
  }
  if (isEmitting != 0 && (!IsRealisticAvionics() || !platform->OnGround())) MoveAntenna();
  if (mode == GM || mode == GMT || mode == SEA || mode == AGR) return nullptr;
  DetectionWalk(targetList, now);
  PublishEmission();
  LockMessages(frameStart.get(), now);
  Identification();
  radarFlags &= ~kFirstFrame;
  return lockedTarget;
}
