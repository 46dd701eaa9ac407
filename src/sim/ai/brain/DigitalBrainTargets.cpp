// The brain's air target: taking one (with the wingman's radio calls), clearing it, and the
// flight record and sensors that follow it.
#include <cmath>

#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

constexpr float kTwoNm = 12152.421875f;
constexpr float kGridCell = 3279.98f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr uint32_t kRecordDirty = 0x1;

// Gives null both for a null entry and for an entry whose base object is no VortanEntity.
// SetTarget then skips its side and ground checks and passes the entry straight on.
VortanEntity* ObjectOf(const SimTargetEntry* entry) {
  return entry != nullptr ? dynamic_cast<VortanEntity*>(entry->BaseData()) : nullptr;
}

bool IsAirObject(const VortanEntity* object) { return object->IsAirplane() || object->IsHelicopter(); }

}  // namespace

// The clock position of a relative azimuth (radians): 12 o'clock is 0, 1 o'clock 1 ... 11.
int ClockPosition(float azimuth) {
  // Rounds to whole degrees and then cuts into 30-degree sectors that begin at their hour, so 0.5
  // rad (29 degrees) is still 12 o'clock. An azimuth of -0.5 rad rounds to -29, becomes 331 and
  // gives 11.
  int degrees = static_cast<int>(std::lround(azimuth * kDegreesPerRadian));
  if (degrees < 0) degrees += 360;
  // A bearing that rounds to 360 degrees is 12 o'clock again.
  return (degrees / 30) % 12;
}

// The height band of a target dz feet below (negative: above): 1 level, 2 low, 3 well below, 0 high.
int HeightBand(float dz) {
  // Z grows downwards, so a positive dz is a lower target. The limits belong to the nearer band:
  // 300 ft is level, 1000 ft is low, and -400 ft falls through to high.
  if (std::fabs(dz) <= 300.0f) return 1;
  if (dz > 300.0f && dz <= 1000.0f) return 2;
  if (dz > 1000.0f) return 3;
  return 0;
}

void DigitalBrain::SetTarget(SimTargetEntry* entry) {
  VortanEntity* object = ObjectOf(entry);
  // An object of the aircraft's own team is refused only while one of the two attack flags is set,
  // and the present target then stays as it was.
  if (object != nullptr && object->GetTeam() == self->GetTeam() && (groundAttack || airEngage)) return;
  if (entry != targetEntry && object != nullptr) {
    // Ground objects go to the separate ground target, and the air target is dropped. Airplanes on
    // the ground and missiles stay on the air target path.
    if (object->OnGround() && !object->IsAirplane() && !object->IsMissile()) {
      ClearTarget();
      SetGroundTargetEntry(entry);
      return;
    }
    // Must run before the base class takes the entry: CallNewTarget compares the object with the
    // old targetEntry to tell a new target from a known one.
    if (IsAirObject(object) && !object->OnGround() && HoldsFireOnNewTarget(entry)) return;
  }
  // A null entry also gets here, and the same three steps then empty the flight record and clear
  // the sensors' target.
  BaseBrain::SetTarget(entry);
  UpdateOwnRecordTarget(entry);
  TellSensors(entry);
}

// The wingman's radio calls on a new air target; true when the target is not taken.
bool DigitalBrain::HoldsFireOnNewTarget(SimTargetEntry* entry) {
  const bool wingman = flightPosition != 0 && ((missionClass == 1 && !engageOrder) || airEngage);
  // A lead, an aircraft reacting to a threat or on the ground, and one with an ordered target take
  // the target without a call.
  if (!wingman || reactingToThreat || orderTargetId != VU_ID{} || self->OnGround()) return false;
  const VU_TIME now = gSimElapsedMs.load();
  if (!engageOrder && weaponsHold) {
    // The first refusal makes the call and starts the timer; later ones are silent while the flag
    // is set. When the time is up the flag is cleared and the shooter mode run, but this target is
    // still refused.
    if ((atcFlags & kHoldingFire) == 0) {
      FlightClass* flight = Flight();
      BrainRadioCall call{175, 0, 0, {}, 2};
      call.data[0] = flight != nullptr ? flight->GetCallsignId() : 0;
      call.data[1] = flight != nullptr ? flight->GetCallsignNumber() : 0;
      SendRadioCall(call);
      atcFlags |= kHoldingFire;
      holdFireTimeout = now + kWeaponsHoldTimeoutMs;
    } else if (static_cast<int32_t>(now - holdFireTimeout) >= 0) {
      atcFlags &= ~kHoldingFire;
      holdFireTimeout = 0;
      AiShooterMode();
    }
    return true;
  }
  CallNewTarget(entry);
  return false;
}

void DigitalBrain::CallNewTarget(SimTargetEntry* entry) {
  VuEntity* object = entry->BaseData();
  const SimTargetLocalData* data = entry->LocalData();
  const int type = (static_cast<int>(object->Type()) - 100) * 2;
  const bool sameObject = targetEntry != nullptr && targetEntry->BaseData() == object;
  // The short call with clock position and height serves an object already targeted through
  // another entry, or one at two miles or more. A new object nearer than that gets the longer call
  // below.
  if (sameObject || data->range >= kTwoNm) {
    BrainRadioCall call{63, 0, 0, {}, 3};
    call.data[0] = type;
    call.data[1] = ClockPosition(data->az);
    call.data[2] = HeightBand(static_cast<float>(object->ZPos() - self->ZPos()));
    SendRadioCall(call);
    return;
  }
  // With the flag cleared, the next hold is announced again and gets a full timeout of its own.
  atcFlags &= ~kHoldingFire;
  FlightClass* flight = Flight();
  BrainRadioCall call{radioOptionBit ? 61 : 62, 0, 0, {}, 6};
  call.data[0] = flight != nullptr ? flight->GetCallsignId() : 0;
  call.data[1] = flight != nullptr ? flight->GetCallsignNumber() : 0;
  call.data[2] = type;
  // The cast cuts towards zero: 40000 ft north is 12.2 cells and is sent as 12.
  call.data[3] = static_cast<int>(static_cast<float>(object->XPos()) / kGridCell);
  call.data[4] = static_cast<int>(static_cast<float>(object->YPos()) / kGridCell);
  call.data[5] = static_cast<int>(-object->ZPos());
  SendRadioCall(call);
}

void DigitalBrain::UpdateOwnRecordTarget(SimTargetEntry* entry) {
  const int slot = self->PilotSlot();
  if (slot < 0 || slot >= kFlightSlots) return;
  FlightRecord& record = flightRecord[static_cast<size_t>(slot)];
  VuEntity* object = entry != nullptr ? entry->BaseData() : nullptr;
  if (record.airTarget != object) {
    // The record holds its own reference to the object. The new object is referenced before the
    // old one is released, and an unchanged object is left alone so that the count stays balanced.
    if (object != nullptr) VuReferenceEntity(object);
    if (record.airTarget != nullptr) VuDeReferenceEntity(record.airTarget);
    record.airTarget = object;
  }
  record.airTargetID = object != nullptr ? object->Id() : VU_ID{};
  sendFlags |= kRecordDirty;
}

void DigitalBrain::TellSensors(SimTargetEntry* entry) {
  for (int i = 0; i < self->SensorCount(); ++i) {
    SimSensor* sensor = self->Sensor(i);
    // The targeting pod is passed over both when a target is set and when it is cleared, so its
    // own target survives a change of air target.
    if (sensor == nullptr || sensor->Type() == SimSensor::kTargetingPod) continue;
    if (entry != nullptr) {
      sensor->SetDesiredTarget(entry);
    } else {
      sensor->ClearSensorTarget();
    }
  }
}

void DigitalBrain::ClearTarget() {
  BaseBrain::ClearTarget();
  UpdateOwnRecordTarget(nullptr);
}

void DigitalBrain::Sleep() {
  SetLead(nullptr);
  ClearTarget();
  SetGroundTargetEntry(nullptr);
  if (FlightClass* flight = Flight(); flight != nullptr) flight->SetSlotAssignedTarget(self->PilotSlot(), -1);
  moreFlags |= kAsleep;
  SendCommand(WingmanExtent::allButSender, WingmanMsg::kSleep, VU_ID{});
  // The loop variable is a reference to the array slot, so the slot itself becomes null; with a
  // copy the array would still point at a member already released.
  for (AircraftClass*& member : flightMembers) {
    Release(member);
    member = nullptr;
  }
}
