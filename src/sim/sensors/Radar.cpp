/*
 * Switches a radar's emission on and off, keeps its lock and tells targets when they are locked or
 * dropped. A lock change passes from ChangeAirLock through SetDesiredTarget to SetSensorTarget,
 * which announces the drop of the old target before handing the new one to the base sensor. Both
 * power and emission switches go through StopEmitting when the radar falls silent. These paths
 * share lastTargetLockSend, where 0 also means that SetSensorTarget sends no drop message.
 */
#include "sim/sensors/Radar.h"

#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/RadarData.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr uint32_t kDesiredTargetPushMs = 500;

}  // namespace

RadarClass::RadarClass(int radarType, SimMoverClass* carrier) : SensorClass(carrier) {
  sensorType = kRadar;
  sensorFamily = kRadarFamily;
  cursorTargetId = VU_ID();
  radarData = RadarClassData(radarType);
  if (radarData != nullptr) {
    // A record without a data set index takes the radar type as its index, so type 12 gets 12.
    // This has to come before the look-up on the next line.
    if (radarData->RDRDataInd == 0) radarData->RDRDataInd = static_cast<int16_t>(radarType);
    radarDatFile = RadarDataSet(radarData->RDRDataInd);
  }
  if (SimBaseClass* base = PlatformBase()) {
    base->SetRdrRange(NominalRange());
    const float half = radarData != nullptr ? radarData->ScanHalfAngle : 0.0f;
    base->SetRdrAzHalf(half);
    base->SetRdrElHalf(half);
    base->SetRadarCycleTime(6.0f);
    base->SetRdrAzCenter(0.0f);
    base->SetRdrElCenter(0.0f);
  }
}

RadarClass::~RadarClass() = default;

void RadarClass::DisplayInit(ImageBuffer* image) { SensorClass::DisplayInit(image); }

// Without class data the range is 0, which SetEmitting treats as a radar that cannot emit.
float RadarClass::NominalRange() const { return radarData != nullptr ? radarData->NominalRange : 0.0f; }

SimBaseClass* RadarClass::PlatformBase() const { return platform; }

bool RadarClass::TransmitterFailed() const {
  auto* aircraft = dynamic_cast<AircraftClass*>(platform);
  if (aircraft == nullptr || !IsPlayerVehicle(aircraft) || aircraft->mFaults == nullptr) return false;
  const uint32_t fault = aircraft->mFaults->GetFault(SimFaults::fcr);
  return fault == kXmtrFault || fault == kBusFault;
}

void RadarClass::ChangeAirLock(SimTargetEntry* choice, uint32_t repeatMs) {
  const uint32_t now = gSimElapsedMs.load();
  const VuEntity* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  const VuEntity* chosen = choice != nullptr ? choice->BaseData() : nullptr;
  // The objects are compared, not the entries, so a new entry for the same object is no new lock.
  // For a held lock sent at 10000 with repeatMs 2000, 11999 is silent and 12000 sends again.
  if (chosen != lockObject) {
    SetDesiredTarget(choice);
  } else if (now - lastTargetLockSend < repeatMs) {
    return;
  }
  // Read again because SetDesiredTarget may just have cleared the lock, as it does for a null
  // choice in the air.
  if (lockedTarget == nullptr) return;
  SendTrackMsg(lockedTarget, kLock, 0);
  lastTargetLockSend = now;
}

void RadarClass::StopEmitting() {
  // The message goes first, because it needs the lock that the next call clears.
  if (lockedTarget != nullptr) SendTrackMsg(lockedTarget, kDropped, 0);
  ClearSensorTarget();
  if (platform != nullptr) platform->SetRdrRange(0.0f);
}

void RadarClass::SetPower(int on) {
  if (TransmitterFailed()) on = 0;
  isOn = on;
  // Power alone does not start emission: after a power-off isEmitting is 0 and stays so until
  // SetEmitting turns it on.
  isEmitting = (isEmitting != 0 && on != 0) ? 1 : 0;
  if (isEmitting == 0) {
    StopEmitting();
  } else if (platform != nullptr) {
    platform->SetRdrRange(NominalRange());
  }
}

void RadarClass::SetEmitting(int on) {
  if (NominalRange() == 0.0f || TransmitterFailed()) on = 0;
  isEmitting = (on != 0 && isOn != 0) ? 1 : 0;
  if (isEmitting == 0) {
    StopEmitting();
    // Set after StopEmitting, whose ClearSensorTarget puts the state back to kEmitting.
    emissionState = kSilent;
  } else {
    if (platform != nullptr) platform->SetRdrRange(NominalRange());
    emissionState = kEmitting;
  }
}

void RadarClass::SetDesiredTarget(SimTargetEntry* entry) {
  if (entry == lockedTarget) return;
  // An airplane on the ground keeps its lock as it is; even a null entry does not clear it here.
  if (platform != nullptr && platform->IsAirplane() && platform->OnGround()) return;
  if (entry != nullptr && lockedTarget != nullptr && entry->BaseData() == lockedTarget->BaseData()) {
    // The base method is called directly, so swapping entries of one object sends no drop message
    // and leaves the send time alone.
    SensorClass::SetSensorTarget(entry);
    return;
  }
  SetSensorTarget(entry);
  const uint32_t now = gSimElapsedMs.load();
  // Changed only after SetSensorTarget has read the old value. With the last send at 10000, a
  // change at 10300 stores 10800 and one at 10600 stores 0.
  lastTargetLockSend = now - lastTargetLockSend < kDesiredTargetPushMs ? now + kDesiredTargetPushMs : 0;
}

void RadarClass::SetSensorTarget(SimTargetEntry* entry) {
  if (entry == nullptr) emissionState = kEmitting;
  if (lockedTarget != nullptr && entry != lockedTarget && lastTargetLockSend != 0) {
    SendTrackMsg(lockedTarget, kDropped, 0);
  }
  SensorClass::SetSensorTarget(entry);
}

// Sends no drop message; a caller that wants the target told must do so first, as StopEmitting
// does.
void RadarClass::ClearSensorTarget() {
  emissionState = kEmitting;
  SensorClass::ClearSensorTarget();
}

void RadarClass::GetGMCursorPosition(float* x, float* y) const {
  if (x != nullptr) *x = 0.0f;
  if (y != nullptr) *y = 0.0f;
}

void RadarClass::StepAAModeACM() { NotBuiltYet("RadarClass::StepAAModeACM"); }
void RadarClass::ACMStepBack() { NotBuiltYet("RadarClass::ACMStepBack"); }
void RadarClass::TWSStepBack() { NotBuiltYet("RadarClass::TWSStepBack"); }
void RadarClass::STTStepBack() { NotBuiltYet("RadarClass::STTStepBack"); }
void RadarClass::ACMRight() { NotBuiltYet("RadarClass::ACMRight"); }
void RadarClass::ScanRight() { NotBuiltYet("RadarClass::ScanRight"); }
void RadarClass::TWSRight() { NotBuiltYet("RadarClass::TWSRight"); }

bool RadarClass::IsTrackingWithData() const { return lockedTarget != nullptr && lockedTarget->LocalData() != nullptr; }

float RadarClass::DataAzimuthLimit() const { return radarData != nullptr ? radarData->ScanHalfAngle : 0.0f; }
