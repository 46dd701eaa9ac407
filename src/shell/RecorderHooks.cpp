/*
 * Connects the simulation's hooks to the flight recorder: each hook turns the sim's data into a
 * flight record and hands it to gACMIRec. Objects are named in the records by serials from the
 * recorder's entity table, which the helpers obtain with AddEntity while a record is being filled.
 * The Add functions fill only the recorder's own members of a hook table the caller owns. The chat
 * command and the tape event source use the same recorder from outside the sim.
 */
#include "shell/RecorderHooks.h"

#include <bit>

#include "acmi/recorder/ACMIRecorder.h"
#include "acmi/tape/ACMITape.h"
#include "campaign/teams/Team.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimDriverRecording.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimMover.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/Missile.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/shared/MissionEvents.h"

namespace {

// Falls back to 0 when the entity is not a VortanEntity or its team slot is empty. The modulo
// keeps the index below kNumTeams.
int32_t TeamColour(const VuEntity* entity) {
  const auto* game = dynamic_cast<const VortanEntity*>(entity);
  if (game == nullptr) return 0;
  const TeamClass* team = TeamInfo[game->GetTeam() % kNumTeams];
  return team != nullptr ? team->Data().colour : 0;
}

// An object's serial, without a callsign.
int32_t Uid(const VuEntity* entity) {
  // A null entity yields 0, so callers that need a distinct "none" have to test for null
  // themselves.
  if (entity == nullptr) return 0;
  return gACMIRec.AddEntity(entity->Id().num, entity->Id().creator, nullptr, TeamColour(entity));
}

// A feature's serial from its 32-bit key (the form the feature records carry).
int32_t FeatureUid(uint32_t key) { return gACMIRec.AddEntity(key & 0xFFFFu, key >> 16, nullptr, 0); }

// An aircraft's serial with its callsign (its drawable's label) and team colour.
int32_t AircraftUid(const SimBaseClass& aircraft) {
  const SimDrawable* drawable = aircraft.Drawable();
  const char* label = drawable != nullptr ? drawable->Label() : nullptr;
  // An empty label counts as no callsign, the same as a missing drawable.
  if (label != nullptr && label[0] == '\0') label = nullptr;
  return gACMIRec.AddEntity(aircraft.Id().num, aircraft.Id().creator, label, TeamColour(&aircraft));
}

// Milliseconds become seconds before the offset is added: 12500 ms with an offset of 0 gives 12.5.
float RecordTime() { return static_cast<float>(gSimElapsedMs.load()) * 0.001f + gACMIRec.TimeOffset(); }

bool MissileFailed(SimBaseClass& object) {
  auto* missile = dynamic_cast<MissileClass*>(&object);
  // Both conditions are needed: a draw of at least 1.0 and a nonzero failure value.
  return missile != nullptr && missile->failureDraw >= 1.0f && missile->GetFailures() != 0;
}

// The kind of object picks the record: aircraft first, then missiles, then bombs flagged as flare
// or chaff, with the flare flag tested first. Everything else, plain bombs included, becomes a
// generic position.
void RecordPosition(const SimRecordedPosition& r) {
  auto* object = dynamic_cast<SimBaseClass*>(r.object);
  if (object == nullptr) return;
  FlightPositionRecord record;
  record.header.time = r.time;
  // Only the low 16 bits of the type are recorded: 0x12345 becomes 0x2345.
  record.entityType = r.entityType & 0xFFFF;
  record.x = r.x, record.y = r.y, record.z = r.z;
  record.yaw = r.yaw, record.pitch = r.pitch, record.roll = r.roll;
  if (object->IsAirplane()) {
    FlightAircraftRecord aircraft;
    record.uid = AircraftUid(*object);
    // This copies the record, so the serial has to be filled in before it.
    aircraft.position = record;
    VuEntity* target = r.radarTarget;
    // A target supplied by the caller takes precedence; the mover is asked only when there is
    // none.
    if (const auto* mover = dynamic_cast<const SimMoverClass*>(object); target == nullptr && mover != nullptr) {
      target = RecordedRadarTarget(*mover);
    }
    // No target is written as -1, because Uid would turn null into 0.
    aircraft.radarTarget = target != nullptr ? Uid(target) : -1;
    return gACMIRec.RecordAircraftPosition(aircraft);
  }
  record.uid = Uid(object);
  if (object->IsMissile()) return gACMIRec.RecordMissilePosition(record, MissileFailed(*object) ? 1 : 0);
  if (const auto* bomb = dynamic_cast<const BombClass*>(object)) {
    if ((bomb->bombFlags & BombClass::kFlareFlag2) != 0) return gACMIRec.RecordFlarePosition(record);
    if ((bomb->bombFlags & BombClass::kChaffFlag) != 0) return gACMIRec.RecordChaffPosition(record);
  }
  gACMIRec.RecordGenericPosition(record);
}

// Common part of the switch and DOF records. Aircraft go through AircraftUid, so their table entry
// gets the callsign whichever record comes first.
FlightStateRecord StateRecord(float time, int entityType, VuEntity* object, int number) {
  FlightStateRecord record;
  record.header.time = time;
  record.entityType = entityType & 0xFFFF;
  const auto* sim = dynamic_cast<const SimBaseClass*>(object);
  record.uid = sim != nullptr && sim->IsAirplane() ? AircraftUid(*sim) : Uid(object);
  record.number = number;
  return record;
}

// Callers record a switch before they set it, so the object still holds the previous mask.
void RecordSwitch(float time, int entityType, VuEntity* object, int number, int value) {
  FlightStateRecord record = StateRecord(time, entityType, object, number);
  record.value = static_cast<uint32_t>(value);
  const auto* sim = dynamic_cast<const SimBaseClass*>(object);
  // For an object that is not a sim object there is no old mask to read, so the previous value
  // equals the new one.
  record.previous = sim != nullptr ? sim->GetSwitch(number) : record.value;
  gACMIRec.RecordSwitch(record);
}

void RecordDOF(float time, int entityType, VuEntity* object, int number, float value, float previous) {
  FlightStateRecord record = StateRecord(time, entityType, object, number);
  // The float's bits are stored unchanged in the integer field: 0.5 becomes 0x3F000000, where a
  // numeric conversion would give 0.
  record.value = std::bit_cast<uint32_t>(value);
  record.previous = std::bit_cast<uint32_t>(previous);
  gACMIRec.RecordDOF(record);
}

void RecordTimeMark() {
  FlightRecordHeader record;
  // The mark carries the bare offset, without the elapsed sim time that RecordTime adds.
  record.time = gACMIRec.TimeOffset();
  gACMIRec.RecordTimeMark(record);
}

void RecordFeature(const SimRecordedFeature& r) {
  FlightFeatureRecord record;
  record.header.time = r.time;
  record.entityType = r.entityType & 0xFFFF;
  // The key splits into its low and high halves: 0x00030012 gives number 0x12 and creator 3.
  record.uid = FeatureUid(r.id);
  // -1 means no lead feature and must stay -1; passed to FeatureUid it would enter a feature that
  // doesn't exist into the table.
  record.leadUid = r.leadId == -1 ? -1 : FeatureUid(static_cast<uint32_t>(r.leadId));
  record.slot = r.slot;
  record.neighbourFlags = r.featureValue;
  record.x = r.x, record.y = r.y, record.z = r.z;
  record.yaw = r.yaw, record.pitch = r.pitch, record.roll = r.roll;
  gACMIRec.RecordFeaturePosition(record);
}

void RecordEffect(const SimRecordedEffect& r) {
  // Only a moving effect records its velocity, visual id and flags; for a fixed one these are
  // dropped.
  if (r.moving) {
    FlightMovingEffectRecord record;
    record.header.time = r.time;
    record.effectType = r.type, record.visualId = r.id, record.flags = r.flags;
    record.x = r.x, record.y = r.y, record.z = r.z;
    record.dx = r.vx, record.dy = r.vy, record.dz = r.vz;
    record.timeToLive = r.timeToLive, record.scale = r.scale;
    return gACMIRec.RecordMovingEffect(record);
  }
  FlightEffectRecord record;
  record.header.time = r.time;
  record.effectType = r.type;
  record.x = r.x, record.y = r.y, record.z = r.z;
  record.timeToLive = r.timeToLive, record.scale = r.scale;
  gACMIRec.RecordEffectEvent(record);
}

// Also during the opening snapshot, before the recorder reports itself recording; without a file
// the writer does nothing.
void RecordStatus(SimBaseClass* feature, int oldStatus, int newStatus) {
  if (feature == nullptr) return;
  FlightFeatureStatusRecord record;
  record.header.time = RecordTime();
  record.uid = FeatureUid(feature->Id().Key());
  // Three bits of each status are kept: 0x0B is recorded as 3.
  record.status = newStatus & 7;
  record.previous = oldStatus & 7;
  gACMIRec.RecordFeatureStatus(record);
}

// ".acmi": 0 stops, 1 starts, 2 stops and converts without progress.
void ChatRecorder(int mode) {
  if (mode == 1) {
    // A start while already recording changes nothing, so the current recording continues.
    if (!gACMIRec.IsRecording()) gACMIRec.StartRecording();
    return;
  }
  // Recording stops before the conversion, so the current recording is no longer being written to.
  // Mode 2 converts even when nothing was being recorded.
  if (gACMIRec.IsRecording()) gACMIRec.StopRecording();
  if (mode == 2) ConvertRecordingsToTapes(false);
}

}  // namespace

// The lambdas capture nothing and reach the recorder through its global, so the table holds no
// state of its own.
void AddRecorderSimHooks(SimHooks& hooks) {
  hooks.recording = [] { return gACMIRec.IsRecording(); };
  hooks.toggleRecording = [] { gACMIRec.ToggleRecording(); };
  hooks.stopRecording = [] { gACMIRec.StopRecording(); };
  hooks.recordPosition = &RecordPosition;
  hooks.recordSwitch = &RecordSwitch;
  hooks.recordDOF = &RecordDOF;
  hooks.recordTimeMark = &RecordTimeMark;
  hooks.recordingTimeOffset = [] { return gACMIRec.TimeOffset(); };
  hooks.recordFeature = &RecordFeature;
  hooks.recordEffect = &RecordEffect;
}

void AddRecorderFeatureHooks(SimFeatureHooks& hooks) { hooks.recordStatus = &RecordStatus; }

// The player's new aircraft enters the table with its callsign while recording.
void AddRecorderAircraftHooks(AircraftHooks& hooks) {
  hooks.recordPlayerEntity = [](SimBaseClass* aircraft) {
    // The serial is discarded; the call is made for the table entry it creates.
    if (aircraft != nullptr && gACMIRec.IsRecording()) AircraftUid(*aircraft);
  };
}

void AddRecorderChatHooks(ChatHooks& hooks) { hooks.recorder = &ChatRecorder; }

void RegisterTapeEventSource() {
  // The events are collected each time the source is called, not at registration, so they reflect
  // the evaluation records of that moment.
  SetTapeEventSource([] { return CollectMissionEvents(MissionEvaluationRecords()); });
}
