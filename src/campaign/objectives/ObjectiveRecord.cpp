// The objective's record (the objectives file and full updates) and its delta record (the deltas
// file and the join data), and the update from a received copy.
#include <algorithm>
#include <cstring>

#include "app/log/LogFile.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/files/CampDump.h"
#include "campaign/objectives/Objective.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuEvents.h"

// The objective record, behind the campaign base's 29 bytes (CampBase.cpp); offsets for the
// current version, m the feature-status bytes that follow, L the links:
// Offset      Size  Field
//     29         4  last repair time, campaign ms
//     33         4  repair visits (signed); absent before version 76
//     37         4  repair rate sum (float); absent before 76
//     41         4  repair points (signed); absent before 84
//     45         4  objective flags; 2 bytes before version 2
//     49         3  the three state bytes
//     52         1  m
//     53         m  feature-status bytes, four features a byte, two bits each
//     53+m       1  priority
//     54+m       2  name index
//     56+m       8  parent id: number, then creator
//     64+m       1  home owner country
//     65+m       1  L
//     66+m    16 L  links (ObjectiveLink)
//     66+m+16L   1  radar-arc flag: 1 when the arcs follow; absent before 20
//     67+m+16L  32  eight radar arc ranges (floats), only with the flag
struct ObjectiveClass::Record {
  int version = kCampDataVersion;
  uint32_t lastRepair = 0;
  int32_t visits = 0;
  float rateSum = 0.0f;
  int32_t points = 0;
  uint32_t flags = 0;
  std::array<uint8_t, kStateBytes> state{};
  std::vector<uint8_t> featureStatus;
  uint8_t priority = 0;
  uint16_t nameIndex = 0;
  VU_ID parent;
  uint8_t homeOwner = 0;
  std::vector<ObjectiveLink> links;
  uint8_t arcFlag = 0;
  std::array<float, kRadarArcs> arcs{};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(lastRepair);
    if (version >= 76) {
      io.S32(visits);
      io.F32(rateSum);
    }
    if (version >= 84) io.S32(points);
    if (version >= 2) {
      io.U32(flags);
    } else {
      io.Via(flags, [](uint32_t v) { return static_cast<uint16_t>(v); }, [](uint16_t w) { return uint32_t{w}; });
    }
    io.Bytes(state.data(), state.size());
    io.List8(featureStatus, [](auto& each, uint8_t& byte) { each.U8(byte); });
    io.U8(priority);
    io.U16(nameIndex);
    RawIdField(io, parent);
    io.U8(homeOwner);
    io.List8(links, [](auto& each, ObjectiveLink& link) { link.Fields(each); });
    if (version < 20) return;
    io.U8(arcFlag);
    if (arcFlag == 0) return;
    for (float& arc : arcs) io.F32(arc);
  }
};

// The delta record:
// Order  Size  Field
//     1     4  last repair time
//     2     4  repair visits; absent before version 76
//     3     4  repair rate sum (float); absent before 76
//     4     4  repair points; absent before 84
//     5     1  owner country
//     6     3  the three state bytes
//     7     1  n, the feature-status bytes of the objective
//     8     n  feature-status bytes; before version 64 one byte only
template <class Io>
void ObjectiveDelta::Fields(Io& io) {
  io.U32(lastRepair);
  if (version >= 76) {
    io.S32(repairVisits);
    io.F32(repairRateSum);
  }
  if (version >= 84) io.S32(repairPoints);
  io.U8(owner);
  io.Bytes(state.data(), state.size());
  uint8_t count = static_cast<uint8_t>(featureStatus.size());
  io.U8(count);
  if constexpr (Io::kDecoding) featureStatus.assign(version >= 64 ? count : 1, 0);
  io.Bytes(featureStatus.data(), featureStatus.size());
}

template void ObjectiveDelta::Fields(platform::FieldDecoder&);
template void ObjectiveDelta::Fields(platform::FieldEncoder&);
template void ObjectiveDelta::Fields(platform::FieldSizer&);

namespace {

constexpr int kDefaultObjectiveType = 28;

}  // namespace

ObjectiveClass::ObjectiveClass(platform::ByteReader& stream, int campaignVersion) : CampBaseClass(stream, campaignVersion) {
  if (stream.Failed()) return;
  if (CampDumpFilesOpen()) LoadDump("%08x ObjectiveClass ", LoadDumpOffset(stream.Position()));
  nextRepairRequest_ = CurrentCampaign().CurrentTime.load();
  Record record;
  record.version = campaignVersion;
  if (!platform::DecodeFields(record, stream)) return;
  TakeRecord(record);
  SetupAfterRead(record.featureStatus);
}

void ObjectiveClass::TakeRecord(const Record& record) {
  lastRepair_ = record.lastRepair;
  repairVisits_ = record.visits;
  repairRateSum_ = record.rateSum;
  repairPoints_ = record.points;
  flags_ = record.flags;
  state_ = record.state;
  priority_ = record.priority;
  nameIndex_ = record.nameIndex;
  parent_ = record.parent;
  homeOwner_ = record.homeOwner;
  links_ = record.links;
  if (record.arcFlag != 0) SetRadarArcs(&record.arcs);
}

void ObjectiveClass::TakeFeatureBytes(const std::vector<uint8_t>& bytes) {
  // A record made for a class of more features fills what this one has; one of fewer leaves the
  // rest intact.
  std::fill(featureStatus_.begin(), featureStatus_.end(), 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), featureStatus_.size()), featureStatus_.begin());
}

void ObjectiveClass::SetupAfterRead(const std::vector<uint8_t>& featureBytes) {
  SetObjectiveType(Type());
  if (classData_ == nullptr) {
    const int fallback = FindClassIndex(3, CampBaseClass::kObjectiveClass, kDefaultObjectiveType, 1, 0, 0, 0, 0);
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Objective #%d: entity type %d has no objective class data; it becomes type %d\n", GetCampID(), Type(),
             fallback + VU_LAST_ENTITY_TYPE);
    SetObjectiveType(static_cast<uint16_t>(fallback + VU_LAST_ENTITY_TYPE));
  } else {
    TakeFeatureBytes(featureBytes);
  }
  // The status follows from the features; a load is no damage, so the saved repair time stays.
  status_ = static_cast<uint8_t>(ComputeStatus());
  searchDepth_ = 0;
  const int type = GetType();
  if (type == ObjectiveType::airbase) SetTacan(true);
  if (type == ObjectiveType::airbase || type == ObjectiveType::airstrip) brain_.reset(CreateATCBrain(this));
  if (GetFeatureCount() == 0) {
    SetAggregate(false);
    SetAwake(true);
  }
  BuildRunwayLinks();
  BuildSchedules();
  repairChance_ = 0.0f;
}

int ObjectiveClass::SaveSize() const {
  Record record;
  FillRecord(record);
  return kRecordSize + static_cast<int>(platform::FieldsSize(record));
}

void ObjectiveClass::FillRecord(Record& record) const {
  record.lastRepair = lastRepair_;
  record.visits = repairVisits_;
  record.rateSum = repairRateSum_;
  record.points = repairPoints_;
  record.flags = flags_;
  record.state = state_;
  record.featureStatus = featureStatus_;
  record.priority = priority_;
  record.nameIndex = nameIndex_;
  record.parent = parent_;
  record.homeOwner = homeOwner_;
  record.links = links_;
  record.arcFlag = radarArcs_ != nullptr ? 1 : 0;
  if (radarArcs_ != nullptr) record.arcs = *radarArcs_;
}

int ObjectiveClass::Save(platform::ByteWriter& out) const {
  Record record;
  FillRecord(record);
  const int size = kRecordSize + static_cast<int>(platform::FieldsSize(record));
  if (out.Left() < static_cast<size_t>(size)) return 0;
  if (CampBaseClass::Save(out) == 0) return 0;
  return platform::EncodeFields(record, out) ? size : 0;
}

int ObjectiveClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (const auto* copy = dynamic_cast<const ObjectiveClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    lastRepair_ = copy->lastRepair_;
    repairVisits_ = copy->repairVisits_;
    repairRateSum_ = copy->repairRateSum_;
    repairPoints_ = copy->repairPoints_;
    flags_ = (flags_ & 0xFFFF0000u) | (copy->flags_ & 0xFFFFu);
    state_ = copy->state_;
    priority_ = copy->priority_;
  }
  return CampBaseClass::Handle(event);
}

int ObjectiveClass::GetDeltaSize() const { return static_cast<int>(featureStatus_.size()) + 21; }

ObjectiveDelta ObjectiveClass::MakeDelta() const {
  ObjectiveDelta delta;
  delta.lastRepair = lastRepair_;
  delta.repairVisits = repairVisits_;
  delta.repairRateSum = repairRateSum_;
  delta.repairPoints = repairPoints_;
  delta.owner = GetOwner();
  delta.state = state_;
  delta.featureStatus = featureStatus_;
  return delta;
}

bool ObjectiveClass::WriteDelta(platform::ByteWriter& out) const {
  const ObjectiveDelta delta = MakeDelta();
  return platform::EncodeFields(delta, out);
}

void ObjectiveClass::ApplyDelta(const ObjectiveDelta& delta) {
  lastRepair_ = delta.lastRepair;
  if (delta.version >= 76) {
    repairVisits_ = delta.repairVisits;
    repairRateSum_ = delta.repairRateSum;
  }
  if (delta.version >= 84) repairPoints_ = delta.repairPoints;
  SetOwner(delta.owner);
  state_ = delta.state;
  TakeFeatureBytes(delta.featureStatus);
  status_ = static_cast<uint8_t>(ComputeStatus());
  repairChance_ = 0.0f;
}

bool ObjectiveClass::ReadDelta(platform::ByteReader& in, int campaignVersion) {
  ObjectiveDelta delta;
  delta.version = campaignVersion;
  if (!platform::DecodeFields(delta, in)) return false;
  ApplyDelta(delta);
  return true;
}
