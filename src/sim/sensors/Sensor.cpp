/*
 * Gives sensors their default behaviour and passes lock changes through SetSensorTarget and
 * ClearSensorTarget, which keep the reference count in step with lockedTarget. A lock set from a
 * bare object is first wrapped in a new entry, while a hand-off swaps the entry and carries its
 * local data over. The base Exec neither searches the list nor calls CheckLockedTarget, so a
 * derived frame makes that call itself before it reads the lock.
 */
#include "sim/sensors/Sensor.h"

#include "app/log/NotBuiltYet.h"
#include "graphics/render/Render2D.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimCampHandoff.h"
#include "sim/core/objects/SimMover.h"

SensorClass::SensorClass(SimMoverClass* carrier) : platform(carrier) {}

// Within a destructor the call binds to this class's ClearSensorTarget, so a derived override is
// not reached from here.
SensorClass::~SensorClass() { ClearSensorTarget(); }

void SensorClass::Display(Display2D* renderer) { display = renderer; }

void SensorClass::DisplayInit(ImageBuffer* image) { MakeOwnDisplay(image, kGreen); }

void SensorClass::PushButton(int button, int mfd) { DrawableClass::PushButton(button, mfd); }

void SensorClass::SetPower(int on) {
  isOn = on;
  if (on == 0) ClearSensorTarget();
}

void SensorClass::ClearSensorTarget() {
  if (lockedTarget == nullptr) return;
  // The member is cleared before Release, so whatever the release sets off finds no lock rather
  // than a dying entry.
  SimTargetEntry* const held = lockedTarget;
  lockedTarget = nullptr;
  held->Release();
}

SimTargetEntry* SensorClass::Exec(SimTargetEntry*) { return lockedTarget; }

void SensorClass::SetDesignate(int, int) {}

void SensorClass::MoveCursor(float, float) {}

void SensorClass::MarkSOI(bool on) {
  SimSensor::MarkSOI(on);
  SetSOI(on);
}

void SensorClass::TakeCursor(bool designate, bool drop, float slewX, float slewY) {
  SetDesignate(designate ? 1 : 0, drop ? 1 : 0);
  MoveCursor(slewX, slewY);
}

void SensorClass::SetSeekerPos(float az, float el) {
  seekerAzCenter = az;
  seekerElCenter = el;
}

void SensorClass::SetSensorTarget(SimTargetEntry* entry) {
  if (entry == lockedTarget) return;
  // Reference the new entry before releasing the old: the new one may hang on the old's object.
  if (entry != nullptr) entry->Reference();
  SimTargetEntry* const old = lockedTarget;
  lockedTarget = entry;
  if (old != nullptr) old->Release();
}

void SensorClass::SetSensorTargetEntity(VuEntity* object) {
  SetSensorTarget(object != nullptr ? new SimTargetEntry(object) : nullptr);
}

int SensorClass::HandoffMode() const {
  if (sensorType == kRWR || sensorType == kHTS) return 0;
  return sensorType == kRadar ? 2 : 1;
}

void SensorClass::CheckLockedTarget() {
  if (lockedTarget == nullptr) return;
  SimTargetEntry* const held = lockedTarget;
  // This extra reference keeps the old entry readable through the hand-off and the copy of its
  // local data, whatever happens to the lock meanwhile.
  held->Reference();
  SimTargetEntry* const now =
      SimCampHandoff(held, platform != nullptr ? platform->targetList : nullptr, HandoffMode());
  if (now == held) {
    held->Release();
    return;
  }
  if (now != nullptr) *now->LocalData() = *held->LocalData();
  // The new entry takes its reference before the old one may go (a new entry has none yet).
  if (now != nullptr) now->Reference();
  held->Release();
  // A new entry's count runs 1 from the Reference above, 2 once stored here, and 1 after the final
  // Release, which leaves just the sensor's own. A null result simply drops the lock.
  SetSensorTarget(now);
  if (now != nullptr) now->Release();
}

SensorClass* FindSensor(SimMoverClass* vehicle, int type) {
  if (vehicle == nullptr || !vehicle->IsMover() || type == SimSensor::kTargetingPod) return nullptr;
  for (int i = 0; i < vehicle->SensorCount(); ++i) {
    // An empty slot and a sensor not derived from SensorClass both come out of the cast as null
    // and are passed over.
    auto* sensor = dynamic_cast<SensorClass*>(vehicle->Sensor(i));
    if (sensor != nullptr && sensor->Type() == type) return sensor;
  }
  return nullptr;
}

void SensorClass::SOIToggle() { NotBuiltYet("SensorClass::SOIToggle"); }
void SensorClass::FOVStepRequest() { NotBuiltYet("SensorClass::FOVStepRequest"); }
