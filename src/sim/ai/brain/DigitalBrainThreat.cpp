// Threats: the help request of a flight whose unit records an attacker, and the reaction to a
// threat another part of the brain points out, with its radio calls.
#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kTwoNm = 12152.422f;
constexpr int kHelpCall = 349, kSpikeCall = 91, kCloseThreatCall = 66, kThreatCall = 64, kThreatCallAlt = 65;
constexpr int kHelpCallDelayMs = 4000;
constexpr float kThreatHoldOff = 10.0f;

// Whether the object is gone as a threat: missing, dead, exploding or a sim object with no
// strength left.
bool IsSpent(VuEntity* entity) {
  auto* object = dynamic_cast<VortanEntity*>(entity);
  if (object == nullptr || object->IsDead() || object->IsExploding()) return true;
  const auto* sim = dynamic_cast<const SimBaseClass*>(object);
  return sim != nullptr && sim->Strength() <= 0.0f;
}

}  // namespace

int DigitalBrain::FlightNumber() const {
  const FlightClass* flight = Flight();
  const int number = flight != nullptr ? flight->GetCallsignNumber() : 0;
  return self->PilotSlot() + 4 * number - 3;
}

int DigitalBrain::CallsignId() const {
  const FlightClass* flight = Flight();
  return flight != nullptr ? flight->GetCallsignId() : 0;
}

void DigitalBrain::ReleaseSpentThreat() {
  if (threatEntry == nullptr || !IsSpent(threatEntry->BaseData())) return;
  threatEntry->Release();
  threatEntry = nullptr;
  if (flightPosition != 0) AiCoverMode();
}

void DigitalBrain::HelpRequest() {
  ReleaseSpentThreat();
  VuEntity* attacker = RecordedAttacker();
  auto* attackerUnit = dynamic_cast<VortanEntity*>(attacker);
  if (attackerUnit == nullptr || !attackerUnit->IsFlight()) return;
  AircraftClass* chosen = PickAttackerAircraft(attackerUnit);
  if (chosen == nullptr) {
    ClearRecordedAttacker();
    return;
  }
  // Already answering this attacker: the rest of the request is done; the frame goes on.
  if (threatEntry != nullptr && threatEntry->BaseData() == chosen) return;
  TakeThreat(chosen);
  if (flightPosition != 0) {
    AiShooterMode();
    return;
  }
  BrainRadioCall call{kHelpCall, kHelpCallDelayMs, self->GetPilotSlotVoice(), {}, 6};
  int16_t gx = 0, gy = 0;
  chosen->GetLocation(&gx, &gy);
  call.data = {CallsignId(), FlightNumber(), (static_cast<int>(chosen->Type()) - 100) * 2, gx, gy,
               static_cast<int>(-chosen->ZPos())};
  SendRadioCall(call);
}

// The attacker becomes the threat entry (the current target's entry when it is the target).
void DigitalBrain::TakeThreat(AircraftClass* attacker) {
  if (threatEntry != nullptr) {
    // Both the list's reference and the threat's own go. The removal releases the entry it is
    // given once: the threat's, unless that very entry is listed, when it is the list's.
    bool listed = false;
    for (SimTargetEntry* e = self->targetList; e != nullptr && !listed; e = e->next) listed = e == threatEntry;
    SimTargetEntry* const old = threatEntry;
    threatEntry = nullptr;
    RemoveTargetFromList(&self->targetList, old);
    if (listed) old->Release();
  }
  if (targetEntry != nullptr && targetEntry->BaseData() == attacker) {
    threatEntry = targetEntry;
    threatEntry->Reference();
    return;
  }
  threatEntry = InsertTargetInList(&self->targetList, self, attacker);
  threatEntry->Reference();
  targetList = self->targetList;
  SetTarget(threatEntry);
}

void DigitalBrain::ReactToThreat(VuEntity* entity) {
  auto* object = dynamic_cast<VortanEntity*>(entity);
  if (threatHoldOff > 0.0f || object == nullptr || object->OnGround()) return;
  if (targetEntry != nullptr && targetEntry->BaseData() == object) return;
  SimTargetEntry* entry = InsertTargetInList(&self->targetList, self, object);
  targetList = self->targetList;
  reactingToThreat = true;
  SetTarget(entry);
  threatHoldOff = kThreatHoldOff;
  ThreatCall(object);
  reactingToThreat = false;
}

void DigitalBrain::ThreatCall(VortanEntity* object) {
  const int draw = ChanceDraw();
  if (draw < 5) {
    SendRadioCall(BrainRadioCall{kSpikeCall, 0, self->GetPilotSlotVoice(), {CallsignId(), FlightNumber()}, 2});
    return;
  }
  if (draw >= 40) return;
  const float dx = static_cast<float>(object->XPos() - self->XPos());
  const float dy = static_cast<float>(object->YPos() - self->YPos());
  const float dz = static_cast<float>(object->ZPos() - self->ZPos());
  if (dx * dx + dy * dy + dz * dz < kTwoNm * kTwoNm) {
    SendRadioCall(BrainRadioCall{kCloseThreatCall, 0, self->GetPilotSlotVoice(), {self->PilotSlot()}, 1});
    return;
  }
  int16_t gx = 0, gy = 0;
  object->GetLocation(&gx, &gy);
  BrainRadioCall call{radioOptionBit ? kThreatCall : kThreatCallAlt, 0, self->GetPilotSlotVoice(), {}, 5};
  call.data = {CallsignId(), FlightNumber(), gx, gy, static_cast<int>(-object->ZPos()), 0};
  SendRadioCall(call);
}

int DigitalBrain::ChanceDraw() { return platform::Rand() % 100; }
