// Objectives in the sim: their features made sim features near a player and read back when the
// player leaves, the data that lets the other machines of the game mirror it, ownership
// hand-overs, waking and sleeping, and the sim driver's lists.
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveDeaggregationData.h"
#include "platform/ByteFields.h"
#include "platform/Time.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/AcceptFilters.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vu/base/VuByteCursor.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

// Moves an objective between its aggregate form, where a feature is little more than a packed
// status, and its deaggregated form, where features stand as sim entities in a component list. The
// machine where the objective is local starts a change in Deaggregate, Reaggregate or
// TransferOwnership and, when online, sends data that the FromData methods check and replay on
// machines where it is remote. featureStatus_ carries the damage across, so sim statuses are read
// back into it before the entities go. Both ways in end in EnterSimState; both ways out run Sleep,
// DropFeatures and SetAggregate(true) in that order. The atomic counters follow these steps and
// stay right only while additions and subtractions pair up.
std::atomic<int> gDeaggregatedObjectives{0};
std::atomic<int> gDeaggregatedFeatures{0};
std::atomic<int> gAwakeObjectives{0};

namespace {

constexpr float kDegreesToRadians = 0.017453296f;
constexpr float kFullBubble = 1.0f;
// Deaggregate picks between the first two and DeaggregateFromData between the last two, by whether
// the deaggregation owner is this machine's session.
constexpr int kLocalKind = 1, kForOtherKind = 3, kFromDataKind = 5, kFromDataForOtherKind = 7;

bool Online() { return CurrentCampaign().HasFlags(CampFlag::online); }
bool DeagLogging() { return TheLogFile.Passes(LogCat::campaign, LogLevel::deag); }

const FeatureClassData* FeatureData(int classIndex) {
  // Class indices leave out the built-in VU types, so the offset turns one into an entity type
  // before the lookup.
  const ClassTableEntry* entry = GetClassEntry(static_cast<uint16_t>(classIndex + VU_LAST_ENTITY_TYPE));
  // dataPtr is untyped, so dataType has to be checked before the cast below; an entry of another
  // kind counts as no feature data.
  if (entry == nullptr || entry->dataType != ClassDataKind::feature) return nullptr;
  return static_cast<const FeatureClassData*>(entry->dataPtr);
}

bool SessionExists(VU_ID id) {
  return vuDatabase != nullptr && dynamic_cast<VuSessionEntity*>(vuDatabase->Find(id)) != nullptr;
}

// The session of a word of the data: (3, word), else (-1, word); false when neither exists.
bool FindSessionByWord(uint32_t word, VU_ID* session) {
  for (const VU_ID id : {VuSessionId(word), VU_ID{0xFFFFFFFFu, word}}) {
    if (SessionExists(id)) {
      *session = id;
      return true;
    }
  }
  return false;
}

// Quietly sends nothing when there is no game target or no local session entity, so callers need
// not check for either.
void SendSimCamp(const ObjectiveClass& objective, uint32_t code, std::vector<uint8_t> data) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr || vuLocalSessionEntity == nullptr) return;
  auto* message = new SimCampMsg(objective.Id(), game, false);
  message->code = code;
  message->requesterId = vuLocalSession;
  message->data = std::move(data);
  VortanSendMessage(message, true);
}

// The ownership notice: the new owner's id, then the status bytes behind their count.
// Offset  Size  Field
//      0     8  the new deaggregation owner's id
//      8     1  n
//      9     n  feature-status bytes
struct ObjectiveOwnershipNotice {
  VU_ID owner;
  std::vector<uint8_t> statusBytes;

  template <class Io>
  constexpr void Fields(Io& io) {
    RawIdField(io, owner);
    io.List8(statusBytes, [](auto& each, uint8_t& byte) { each.U8(byte); });
  }
};

}  // namespace

// Encode and Decode both run through Fields, so a change to the layout there reaches both
// directions at once.
std::vector<uint8_t> ObjectiveDeaggregationData::Encode() const {
  std::vector<uint8_t> bytes;
  platform::AppendFields(*this, bytes);
  return bytes;
}

// Fills *body while reading, so after a false return it may hold part of a message and must not be
// used. *problem is written only on failure.
bool ObjectiveDeaggregationData::Decode(const uint8_t* data, size_t size, int features,
                                        ObjectiveDeaggregationData* body, std::string* problem) {
  platform::ByteReader in(data, size);
  if (!platform::DecodeFields(*body, in)) {
    *problem = "the body is short";
    return false;
  }
  // Left-over bytes mean the sender's layout differs from this one, so the body is refused even
  // though its fields could be read.
  if (in.Left() != 0) {
    *problem = std::to_string(in.Left()) + " bytes follow the body";
    return false;
  }
  // Statuses are packed four to a byte, rounded up: 5 features need (5 + 3) / 4 = 2 status bytes.
  // The feature list must have an entry for each feature, made or not.
  if (body->statusBytes.size() != static_cast<size_t>((features + 3) / 4) ||
      body->features.size() != static_cast<size_t>(features)) {
    *problem = std::to_string(body->statusBytes.size()) + " status bytes and " + std::to_string(body->features.size()) +
               " features for an objective of " + std::to_string(features);
    return false;
  }
  // A slot is either kNotMade or the entry's own index. The two cannot be confused: the count
  // travels in one byte, so there are at most 255 features and the highest index is 254.
  for (size_t i = 0; i < body->features.size(); ++i) {
    const uint8_t slot = body->features[i].slot;
    if (slot != ObjectiveFeatureRecord::kNotMade && slot != i) {
      *problem = "feature " + std::to_string(i) + " names slot " + std::to_string(slot);
      return false;
    }
  }
  return true;
}

// The list is registered here and unregistered in DropFeatures. It starts empty; the two
// deaggregation methods insert the features themselves as they create them.
VuLinkedList* ObjectiveClass::NewFeatureList() {
  auto* list = new TailInsertList("OComp", &AcceptNoneFilter);
  list->Register();
  SetComponentList(list);
  return list;
}

// Undoes NewFeatureList and the creation loops under the campaign lock. Statuses still held by the
// sim features are lost here, so whoever needs them must read them first. With no component list
// it does nothing, so a second call leaves the counter alone.
void ObjectiveClass::DropFeatures() {
  const NamedLockGuard hold(campCritical);
  VuLinkedList* list = GetComponentList();
  if (list == nullptr) return;
  // The list goes first, so the removals do not reach into it while it is walked.
  std::vector<VuEntity*> components;
  {
    // The entities are copied out first because the list is gone by the time they are removed. The
    // enclosing block ends the iterator's life before the list is unregistered.
    VuListIterator walk(list);
    for (VuEntity* feature = walk.GetFirst(); feature != nullptr; feature = walk.GetNext()) components.push_back(feature);
  }
  list->Unregister();
  SetComponentList(nullptr);
  for (VuEntity* feature : components) {
    RemoveCampaignVehicleSilently(feature);
    gDeaggregatedFeatures.fetch_sub(1);
  }
}

// Feature i's creation record, or false when the feature is not made in the sim.
bool ObjectiveClass::FillFeatureRecord(int i, CampaignVehicleRecord* record) const {
  const FeatureEntry* entry = Feature(i);
  const int classIndex = GetFeatureClassIndex(i);
  // Class index 0 stands for no class and is not looked up.
  const FeatureClassData* data = classIndex != 0 ? FeatureData(classIndex) : nullptr;
  // The record is untouched on this return, so it may still hold the previous feature's values and
  // callers have to skip the feature.
  if (entry == nullptr || data == nullptr || (data->Flags & FeatureClassData::kNoDeaggregation) != 0) return false;
  record->slot = i;
  record->status = GetFeatureStatus(i);
  record->entityType = classIndex + VU_LAST_ENTITY_TYPE;
  record->classFlags = data->Flags;
  record->featureFlags = entry->Flags;
  // The axes cross: OffsetY is added to X and OffsetX to Y. An entry with OffsetX 100 and OffsetY
  // 20 stands at X + 20, Y + 100.
  record->x = static_cast<float>(XPos()) + entry->OffsetY;
  record->y = static_cast<float>(YPos()) + entry->OffsetX;
  record->z = static_cast<float>(ZPos());
  // The entry's heading is in degrees and the record's in radians: 90 becomes about 1.571.
  record->heading = static_cast<float>(entry->Heading) * kDegreesToRadians;
  return true;
}

// Sets what the features of one objective have in common. The creation loops reuse this one record
// and let FillFeatureRecord overwrite the per-feature fields, so a field set here must not vary by
// feature.
CampaignVehicleRecord ObjectiveClass::FeatureRecordBase(int kind, VU_ID session) const {
  CampaignVehicleRecord record;
  record.feature = true;
  record.unit = const_cast<ObjectiveClass*>(this);
  record.country = GetOwner();
  record.kind = kind;
  record.session = session;
  record.pilotSlot = 255;
  record.skill = 255;
  return record;
}

// Last step of both deaggregation paths. It must follow the creation loop, because Wake returns at
// once while the component list is empty. The count added here is taken back in Reaggregate or
// ReaggregateFromData.
void ObjectiveClass::EnterSimState(VU_ID owner) {
  VortanSessionEntity* local = LocalSession();
  if (owner == vuLocalSession || (local != nullptr && local->InSessionBubble(this, kFullBubble))) {
    Wake();
  } else {
    SetAwake(false);
  }
  if (DeaggregateList != nullptr) DeaggregateList->LooseInsert(this);
  gDeaggregatedObjectives.fetch_add(1);
  ResetSchedules();
}

// Works only on the machine where the objective is local, and only from the aggregate state;
// otherwise it returns 0 and changes nothing. A null session makes the local session the
// deaggregation owner.
int ObjectiveClass::Deaggregate(VuTargetEntity* session) {
  if (!IsLocal() || !IsAggregate()) return 0;
  const uint32_t start = platform::GetTickCount();
  const VU_ID owner = session != nullptr ? session->Id() : vuLocalSession;
  SetAggregate(false);
  SetDeagOwner(owner);
  VuLinkedList* list = NewFeatureList();
  nextRepairRequest_ = vuxGameTime.load();
  CampaignVehicleRecord record = FeatureRecordBase(owner == vuLocalSession ? kLocalKind : kForOtherKind, owner);
  const uint32_t setUp = platform::GetTickCount();
  int added = 0;
  for (int i = 0; i < GetFeatureCount(); ++i) {
    // A feature that cannot be filled in is passed over, so the component list can be shorter than
    // the feature count and a position in it is not a feature index.
    if (!FillFeatureRecord(i, &record)) continue;
    VuEntity* feature = CreateCampaignVehicle(record);
    if (feature == nullptr) continue;
    static_cast<TailInsertList*>(list)->LooseInsert(feature);
    gDeaggregatedFeatures.fetch_add(1);
    ++added;
  }
  const uint32_t created = platform::GetTickCount();
  // Has to come after the loop and SetDeagOwner, since the message is built from the component
  // list and the owner's id.
  if (Online()) SendDeaggregateData(LocalGameTarget());
  EnterSimState(owner);
  if (DeagLogging()) {
    const uint32_t end = platform::GetTickCount();
    LogPrint(LogCat::campaign, LogLevel::deag,
             "- Deaggregation of Objective #%d took %d msec, %d features, %d added (%d + %d + %d)\n", GetCampID(),
             static_cast<int>(end - start), GetFeatureCount(), added, static_cast<int>(setUp - start),
             static_cast<int>(created - setUp), static_cast<int>(end - created));
  }
  return 1;
}

// Returns 0 unless the objective is local and deaggregated. The order matters: statuses are read
// while the sim features exist, then Sleep runs while there is still a component list to put to
// sleep, and only then are the features dropped.
int ObjectiveClass::Reaggregate(VuTargetEntity*) {
  if (!IsLocal() || IsAggregate()) return 0;
  const uint32_t start = platform::GetTickCount();
  // A null target means the features are read but not handed to another session.
  RecordCurrentState(nullptr, 0);
  if (IsAwake()) Sleep();
  const uint32_t recorded = platform::GetTickCount();
  DropFeatures();
  const uint32_t dropped = platform::GetTickCount();
  if (Online()) {
    // One count byte, then the status bytes: an objective with 5 features sends 1 + 2 = 3 bytes,
    // the first being 2. ReaggregateFromData checks exactly this shape.
    std::vector<uint8_t> data{static_cast<uint8_t>(featureStatus_.size())};
    data.insert(data.end(), featureStatus_.begin(), featureStatus_.end());
    SendSimCamp(*this, SimCampCode::reaggregateFromData, std::move(data));
  }
  SetAggregate(true);
  if (DeaggregateList != nullptr) DeaggregateList->Remove(this);
  gDeaggregatedObjectives.fetch_sub(1);
  if (DeagLogging()) {
    const uint32_t end = platform::GetTickCount();
    LogPrint(LogCat::campaign, LogLevel::deag, "+ Reaggregation of Objective #%d took %d msec (%d + %d + %d)\n",
             GetCampID(), static_cast<int>(end - start), static_cast<int>(recorded - start),
             static_cast<int>(dropped - recorded), static_cast<int>(end - dropped));
  }
  return 1;
}

// Copies the statuses of the sim features into the objective and, when a target is given, hands
// each component to it in the same walk. TransferOwnership passes the new owner's session as that
// target, despite the parameter's name.
int ObjectiveClass::RecordCurrentState(VuTargetEntity* game, int) {
  if (VuLinkedList* list = GetComponentList()) {
    VuListIterator walk(list);
    for (VuEntity* entry = walk.GetFirst(); entry != nullptr; entry = walk.GetNext()) {
      CampaignVehicleReport report;
      // Slot -1 marks a report that was not filled in, which the test below then skips.
      report.slot = -1;
      ReadCampaignVehicle(entry, &report);
      // The type must match the class the objective has in that slot, so an entity of another type
      // cannot overwrite the feature's status.
      if (report.slot >= 0 && entry->Type() == GetFeatureClassIndex(report.slot) + VU_LAST_ENTITY_TYPE) {
        // Only two bits fit in the packed statuses, so higher bits of the sim status are cut off:
        // 6 is stored as 2.
        SetFeatureStatus(report.slot, report.status & 3);
      }
      if (game != nullptr) HandCampaignVehicleTo(entry, game->Id());
    }
  }
  RecalcStatus();
  return 1;
}

// Sleeps outside the bubble at the reaggregation ratio; wakes for its owner or inside the bubble.
void ObjectiveClass::ApplyOwnerBubbleRules(VU_ID owner) {
  // An awake objective is tested against the reaggregation ratio and a sleeping one against the
  // full bubble. With a ratio above 1, an objective between the two distances keeps its state, so
  // a player near the edge does not toggle it.
  VortanSessionEntity* local = LocalSession();
  if (IsAwake()) {
    if (local == nullptr || !local->InSessionBubble(this, gCampAIInputs.ReaggregationRatio)) Sleep();
    return;
  }
  if (owner == vuLocalSession || (local != nullptr && local->InSessionBubble(this, kFullBubble))) Wake();
}

// Needs a local, deaggregated objective and a session, else it returns 0. Offline or without a
// game target the notice is left out, but the hand-over still takes place on this machine.
int ObjectiveClass::TransferOwnership(VuTargetEntity* session) {
  if (!IsLocal() || IsAggregate() || session == nullptr) return 0;
  if (Online() && LocalGameTarget() != nullptr) {
    ObjectiveOwnershipNotice notice;
    notice.owner = session->Id();
    notice.statusBytes = featureStatus_;
    auto* message = new CampDataMsg(Id(), LocalGameTarget(), false);
    message->kind = CampDataMsg::ownership;
    platform::AppendFields(notice, message->data);
    message->RequestReliableTransmit();
    VortanSendMessage(message, true);
  }
  SetDeagOwner(session->Id());
  RecordCurrentState(session, 0);
  ApplyOwnerBubbleRules(session->Id());
  return 1;
}

// The receiving side of TransferOwnership, for machines where the objective is remote. A machine
// that holds it aggregated has no sim features to hand over and ignores the notice.
void ObjectiveClass::TransferOwnershipFromData(int size, const VU_BYTE* data) {
  if (IsLocal() || IsAggregate() || size < 0) return;
  ObjectiveOwnershipNotice notice;
  platform::ByteReader in(data, static_cast<size_t>(size));
  // Checked whole before anything changes, and the status count must equal this objective's own.
  // For 5 features the notice is 8 + 1 + 2 = 11 bytes.
  if (!platform::DecodeFields(notice, in) || in.Left() != 0 || notice.statusBytes.size() != featureStatus_.size()) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Objective %d: an ownership notice of %d bytes ignored\n", GetCampID(),
             size);
    return;
  }
  SetDeagOwner(notice.owner);
  featureStatus_ = notice.statusBytes;
  if (VuLinkedList* list = GetComponentList()) {
    VuListIterator walk(list);
    for (VuEntity* entry = walk.GetFirst(); entry != nullptr; entry = walk.GetNext()) {
      HandCampaignVehicleTo(entry, notice.owner);
    }
  }
  ApplyOwnerBubbleRules(notice.owner);
}

// Pairs features with sim entities by position: next moves on only when FillFeatureRecord accepts
// a feature. If feature 1 of three is not made, components 0 and 1 go to features 0 and 2, and
// feature 1 gets the single byte 255. Changing the insertion order or that test changes the
// pairing.
std::vector<uint8_t> ObjectiveClass::MakeDeaggregationData(uint32_t ownerWord, uint32_t creatorWord) const {
  ObjectiveDeaggregationData body;
  body.ownerWord = ownerWord;
  body.creatorWord = creatorWord;
  body.flags = static_cast<uint16_t>(flags_ & 0xFFFF);
  body.statusBytes = featureStatus_;
  std::vector<VuEntity*> components;
  if (VuLinkedList* list = GetComponentList()) {
    VuListIterator walk(list);
    for (VuEntity* entry = walk.GetFirst(); entry != nullptr; entry = walk.GetNext()) components.push_back(entry);
  }
  size_t next = 0;
  CampaignVehicleRecord probe;
  for (int i = 0; i < GetFeatureCount(); ++i) {
    ObjectiveFeatureRecord feature;
    if (FillFeatureRecord(i, &probe) && next < components.size()) {
      CampaignVehicleReport report;
      ReadCampaignVehicle(components[next], &report);
      feature.slot = static_cast<uint8_t>(i);
      feature.status = static_cast<uint8_t>(report.status);
      // Only the first word of the id is sent per feature. The receiver joins it with the creator
      // word sent once at the front.
      feature.idWord = components[next]->Id().num;
      ++next;
    }
    // Features that were not made are added too, because Decode demands as many entries as the
    // objective has features.
    body.features.push_back(feature);
  }
  return body.Encode();
}

// An objective without components sends nothing, so the other machines are not told to deaggregate
// it.
void ObjectiveClass::SendDeaggregateData(VuTargetEntity* target) {
  if (target == nullptr || vuLocalSessionEntity == nullptr || CountComponents() == 0) return;
  auto* message = new SimCampMsg(Id(), target, false);
  message->code = SimCampCode::deaggregateFromData;
  message->requesterId = vuLocalSession;
  message->data = MakeDeaggregationData(GetDeagOwner().creator, vuLocalSession.creator);
  VortanSendMessage(message, true);
}

// Mirrors Deaggregate on a machine where the objective is remote and still aggregate. The data is
// checked and the owner's session found before the first change, so a refused message leaves the
// objective as it was.
void ObjectiveClass::DeaggregateFromData(int size, const VU_BYTE* data) {
  if (IsLocal() || !IsAggregate() || size < 0) return;
  ObjectiveDeaggregationData body;
  std::string problem;
  if (!ObjectiveDeaggregationData::Decode(data, static_cast<size_t>(size), GetFeatureCount(), &body, &problem)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Objective %d: deaggregation data of %d bytes ignored: %s\n",
             GetCampID(), size, problem.c_str());
    return;
  }
  VU_ID owner;
  if (!FindSessionByWord(body.ownerWord, &owner)) return;
  SetAggregate(false);
  SetDeagOwner(owner);
  // Only the low 16 flag bits travel, so the high 16 stay this machine's own: 0xABCD0011 with
  // 0x1234 received becomes 0xABCD1234.
  flags_ = (flags_ & 0xFFFF0000u) | body.flags;
  featureStatus_ = body.statusBytes;
  VuLinkedList* list = NewFeatureList();
  nextRepairRequest_ = vuxGameTime.load();
  CampaignVehicleRecord record = FeatureRecordBase(owner == vuLocalSession ? kFromDataKind : kFromDataForOtherKind, owner);
  record.remote = true;
  for (size_t i = 0; i < body.features.size(); ++i) {
    const ObjectiveFeatureRecord& feature = body.features[i];
    // Skips what the sender did not make, and also what this machine's own class data does not
    // allow.
    if (feature.slot == ObjectiveFeatureRecord::kNotMade || !FillFeatureRecord(static_cast<int>(i), &record)) continue;
    // Must follow FillFeatureRecord, which sets the status from the packed two bits. The sim
    // status sent along keeps three bits.
    record.status = feature.status & 7;
    // Rebuilds the id the feature has on the sending machine, so both machines know it by the same
    // one.
    record.id = VU_ID{feature.idWord, body.creatorWord};
    VuEntity* made = CreateCampaignVehicle(record);
    if (made == nullptr) continue;
    static_cast<TailInsertList*>(list)->LooseInsert(made);
    gDeaggregatedFeatures.fetch_add(1);
  }
  EnterSimState(owner);
}

// Unlike the other FromData methods, this one goes ahead with bad data: the objective still
// reaggregates, with the statuses it already had. An empty body does the same without a warning.
void ObjectiveClass::ReaggregateFromData(int size, const VU_BYTE* data) {
  if (IsLocal() || IsAggregate()) return;
  // The size is tested first, so data[0] is not read from an empty body.
  if (size >= 1 && data[0] == featureStatus_.size() && static_cast<size_t>(size) == 1 + featureStatus_.size()) {
    featureStatus_.assign(data + 1, data + size);
  } else if (size != 0) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Objective %d: reaggregation data of %d bytes: statuses kept\n",
             GetCampID(), size);
  }
  if (IsAwake()) Sleep();
  DropFeatures();
  SetAggregate(true);
  if (DeaggregateList != nullptr) DeaggregateList->Remove(this);
  gDeaggregatedObjectives.fetch_sub(1);
}

// Does nothing without components or when already awake, which keeps the awake count from rising
// twice.
void ObjectiveClass::Wake() {
  if (CountComponents() == 0 || IsAwake()) return;
  // When the components cannot be woken, the objective stays asleep and uncounted, and a later
  // call may try again.
  if (!WakeCampaignComponents(this, GetComponentList())) return;
  SetAwake(true);
  gAwakeObjectives.fetch_add(1);
}

// The early return pairs each subtraction with one addition in Wake. The awake flag and the count
// are cleared even when there is no component list.
void ObjectiveClass::Sleep() {
  if (!IsAwake()) return;
  if (VuLinkedList* list = GetComponentList()) SleepCampaignComponents(list);
  SetAwake(false);
  gAwakeObjectives.fetch_sub(1);
}

// The inSimLists flag makes repeated calls harmless. An objective whose VU state is past active is
// not added.
void ObjectiveClass::InsertInSimLists(float, float) {
  if (VuState() > VU_MEM_ACTIVE || (BaseLocalFlags() & CampLocalFlag::inSimLists) != 0) return;
  SetInSimLists(true);
  AddCampaignUnitToSim(this);
}

// Tests the flag alone, not the VU state, so an objective that has gone past active can still be
// taken out.
void ObjectiveClass::RemoveFromSimLists() {
  if ((BaseLocalFlags() & CampLocalFlag::inSimLists) == 0) return;
  SetInSimLists(false);
  RemoveCampaignUnitFromSim(this);
}

// Each counter is read on its own, so values from separate calls need not belong to the same
// moment.
int DeaggregatedObjectiveCount() { return gDeaggregatedObjectives.load(); }
int DeaggregatedFeatureCount() { return gDeaggregatedFeatures.load(); }
int AwakeObjectiveCount() { return gAwakeObjectives.load(); }

// The status label.

namespace {

constexpr uint32_t kStatusLabelColour = 0xff00ff00;
constexpr int kLabelNameLength = 60;
constexpr int kAirbaseType = 1, kRunwayFeatureClass = 11;

}  // namespace

// Long text is cut to the 200-byte buffer by snprintf. The class name is empty when the objective
// has no class data.
std::string ObjectiveClass::StatusLabelText(bool online) {
  char name[kLabelNameLength + 1] = {};
  GetName(name, sizeof name, 0);
  const char* className = classData_ != nullptr ? classData_->NameText : "";
  const int index = Type() - VU_LAST_ENTITY_TYPE;
  char text[200];
  if (online) {
    // The online form prints the creator word of the owner's id as four bytes, highest first:
    // 0x0A0B0C0D gives 10, 11, 12, 13.
    const uint32_t address = OwnerId().creator;
    std::snprintf(text, sizeof text, "Objective: %s (%s) Status:%d%% CT: %d IP:%u.%u.%u.%u", name, className,
                  GetObjectiveStatus(), index, (address >> 24) & 0xFF, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                  address & 0xFF);
  } else {
    std::snprintf(text, sizeof text, "Objective: %s (%s) Status:%d%% CT: %d", name, className, GetObjectiveStatus(),
                  index);
  }
  return text;
}

// Puts the label on one component: the first that exists or, for an airbase, the first of the
// runway feature class. An airbase without such a component gets no label, and neither does an
// aggregate objective.
void ObjectiveClass::ShowStatusLabel() {
  if (IsAggregate()) return;
  VortanEntity* shown = nullptr;
  for (int c = 0; c < CountComponents() && shown == nullptr; ++c) {
    VortanEntity* component = GetComponentByIndex(c);
    if (component == nullptr) continue;
    if (GetType() != kAirbaseType) {
      shown = component;
    } else if (const ClassTableEntry* entry = GetClassEntry(component->Type());
               entry != nullptr && entry->Key(VU_TYPE) == kRunwayFeatureClass) {
      shown = component;
    }
  }
  if (shown == nullptr) return;
  const bool online = gCommsMgr != nullptr && gCommsMgr->Online();
  LabelCampaignComponent(shown, StatusLabelText(online).c_str(), kStatusLabelColour);
}
