/*
 * Turns live sim objects into recorder records, either the whole scene at once or one object every
 * few frames. The snapshot copies each driver table into a list, narrows its entries to sim
 * objects and hands them to helpers that fill one record each and pass it to the recorder hooks.
 * All object records of one snapshot carry the same time. The periodic path builds its record
 * itself, so a field added to the position record has to be considered in both places.
 */
#include "sim/core/objects/SimDriverRecording.h"

#include <vector>

#include "campaign/CampaignSimServices.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimFeatureHooks.h"
#include "sim/core/objects/SimMover.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// The table is walked to its end before anything is recorded, so no iterator is open while the
// records are made. A null table gives an empty list, and the snapshot's loop over it does
// nothing.
std::vector<VuScopedReference> Members(VuHashTable* table) {
  std::vector<VuScopedReference> members;
  if (table == nullptr) return members;
  VuHashIterator walk(table);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) members.emplace_back(entity);
  return members;
}

// The IsSimEntity test is what permits the static_cast. A null entity fails the dynamic_cast and
// comes back as null, so callers need one test for both cases.
SimBaseClass* SimObject(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game) : nullptr;
}

// Milliseconds become seconds before the offset is added: 12500 ms with an offset of 2 gives 14.5.
float RecordTime() { return static_cast<float>(gSimElapsedMs.load()) * 0.001f + simhook::RecordingTimeOffset(); }

void RecordPosition(float time, SimBaseClass& object) {
  SimRecordedPosition record;
  record.time = time;
  record.entityType = object.Type();
  record.object = &object;
  record.x = static_cast<float>(object.XPos()), record.y = static_cast<float>(object.YPos());
  record.z = static_cast<float>(object.ZPos());
  record.yaw = object.Yaw(), record.pitch = object.Pitch(), record.roll = object.Roll();
  // Both tests must pass: a mover that is no airplane keeps the record's default radar target.
  if (const auto* mover = dynamic_cast<const SimMoverClass*>(&object); mover != nullptr && object.IsAirplane()) {
    record.radarTarget = RecordedRadarTarget(*mover);
  }
  simhook::RecordPosition(record);
}

// The vehicle's position, then its model state as it stands (new and previous alike).
void RecordVehicle(float time, SimBaseClass& object) {
  RecordPosition(time, object);
  auto* mover = dynamic_cast<SimMoverClass*>(&object);
  // An object that is no mover has no switches or DOFs to read, so its position is all that is
  // recorded.
  if (mover == nullptr) return;
  for (int i = 0; i < mover->SwitchCount(); ++i) {
    simhook::RecordSwitch(time, object.Type(), &object, i, static_cast<int>(mover->GetSwitch(i)));
  }
  for (int i = 0; i < mover->DOFCount(); ++i) {
    const float value = mover->GetDOFValue(i);
    simhook::RecordDOF(time, object.Type(), &object, i, value, value);
  }
}

void RecordFeature(float time, SimBaseClass& feature) {
  SimRecordedFeature record;
  record.time = time;
  record.entityType = feature.Type();
  record.id = feature.Id().Key();
  const auto* simFeature = dynamic_cast<const SimFeatureClass*>(&feature);
  const VuEntity* lead = CampBaseGetComponentLead(feature.GetCampaignObject());
  // The lead is named only when it is another entity. A feature that leads its own group, or has
  // no lead, writes -1.
  record.leadId = lead != nullptr && lead != &feature ? static_cast<int32_t>(lead->Id().Key()) : -1;
  // A static object that is no SimFeatureClass is still recorded, with slot 0 and flags 0.
  record.slot = simFeature != nullptr ? simFeature->FeatureIndex() : 0;
  record.featureValue = simFeature != nullptr ? static_cast<int>(simFeature->NeighbourFlags()) : 0;
  record.x = static_cast<float>(feature.XPos()), record.y = static_cast<float>(feature.YPos());
  record.z = static_cast<float>(feature.ZPos());
  record.yaw = feature.Yaw(), record.pitch = feature.Pitch(), record.roll = feature.Roll();
  simhook::RecordFeature(record);
  // The mask drops the rest of the status word: 0x102 is recorded as 2.
  const int status = feature.Status() & 7;
  featurehook::RecordStatus(&feature, status, status);
}

}  // namespace

VuEntity* RecordedRadarTarget(const SimMoverClass& vehicle) {
  // Either step may come up empty: no radar sensor, or a radar without a lock. Both end in null.
  const SimSensor* radar = vehicle.FindSensor(SimSensor::kRadar);
  const SimTargetEntry* locked = radar != nullptr ? radar->LockedTarget() : nullptr;
  return locked != nullptr ? locked->BaseData() : nullptr;
}

void RecordOpeningSnapshot() {
  simhook::RecordTimeMark();
  // Read once, so that the records agree on their time even if the sim clock moves on while they
  // are written.
  const float time = RecordTime();
  SimMoverClass* player = SimDriver.PlayerEntity();
  if (player != nullptr) RecordVehicle(time, *player);
  for (const VuScopedReference& held : Members(SimDriver.SimDobj)) {
    SimBaseClass* object = SimObject(held.Get());
    // The player was written before the loop and may be in the table too; without this test it
    // would appear twice.
    if (object == nullptr || object == player) continue;
    if (object->IsAirplane()) {
      RecordVehicle(time, *object);
    } else {
      RecordPosition(time, *object);
    }
  }
  for (const VuScopedReference& held : Members(SimDriver.SimDfeature)) {
    if (SimBaseClass* feature = SimObject(held.Get())) RecordFeature(time, *feature);
  }
}

void RecordPositionEvery(SimBaseClass& object, int everyFrames) {
  // everyFrames is a divisor and must not be 0. With 4, frames 0, 4 and 8 are recorded and those
  // between are skipped.
  if (!simhook::Recording() || gSimFrameCount.load() % everyFrames != 0) return;
  SimRecordedPosition record;
  record.time = simhook::RecordingTimeOffset() + static_cast<float>(gSimElapsedMs.load()) / 1000.0f;
  record.entityType = object.Type();
  record.object = &object;
  record.x = static_cast<float>(object.XPos()), record.y = static_cast<float>(object.YPos());
  record.z = static_cast<float>(object.ZPos());
  record.yaw = object.Yaw(), record.pitch = object.Pitch(), record.roll = object.Roll();
  simhook::RecordPosition(record);
}
