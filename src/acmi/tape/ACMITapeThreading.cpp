// ACMITape: the entity and feature tables, the header and the chains of a new tape. Every chain
// is threaded in one pass over its list, keeping each uid's last record: the same links as walking
// the whole list once per entity, in time linear in the records.
#include <limits>
#include <unordered_map>

#include "acmi/tape/ACMITape.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"

namespace {

using UidIndex = std::unordered_map<int32_t, int32_t>;

int32_t Find(const UidIndex& index, int32_t uid, int32_t none) {
  const auto found = index.find(uid);
  return found != index.end() ? found->second : none;
}

// Offsets of a record in a table: the table's offset + size x its index.
int32_t OffsetOf(int32_t tableOffset, size_t recordSize, size_t index) {
  return static_cast<int32_t>(static_cast<int64_t>(tableOffset) + static_cast<int64_t>(recordSize * index));
}

// Links each record of the list to the previous and next record of the same uid; the first
// offset of each uid.
template <class Node>
UidIndex ThreadChains(std::vector<Node>& nodes, int32_t tableOffset, bool (*member)(const void*, int32_t),
                      const void* context) {
  UidIndex first;
  std::unordered_map<int32_t, size_t> last;
  for (size_t j = 0; j < nodes.size(); ++j) {
    Node& node = nodes[j];
    if (member != nullptr && !member(context, node.uid)) continue;
    const int32_t offset = OffsetOf(tableOffset, kTapeChainSize, j);
    node.record.next = 0;
    const auto previous = last.find(node.uid);
    if (previous == last.end()) {
      node.record.previous = 0;
      first.emplace(node.uid, offset);
      last.emplace(node.uid, j);
    } else {
      nodes[previous->second].record.next = offset;
      node.record.previous = OffsetOf(tableOffset, kTapeChainSize, previous->second);
      previous->second = j;
    }
  }
  return first;
}

}  // namespace

bool ACMITape::BuildTables(TapeHeader& header) {
  MonoPrint("ACMITape Import: Parsing Entities ....\n");
  MakeTables();
  NumberEntities();
  if (!FillHeader(header)) {
    LogPrint(LogCat::general, LogLevel::warn, "ACMITape Import: the recording is too large for one tape\n");
    return false;
  }
  MonoPrint("ACMITape Import: Threading Positions ....\n");
  ThreadPositions(header);
  ResolveFeatures();
  MonoPrint("ACMITape Import: Threading Entity Events ....\n");
  ThreadEntityEvents(header);
  header.textEventOffsetCopy = header.textEventOffset;
  return true;
}

// One entity per uid of the non-feature positions, one feature per uid of the feature positions,
// in the order of their first records.
void ACMITape::MakeTables() {
  UidIndex entities, features;
  for (const PositionNode& node : positions_) {
    if ((node.flags & kTapeFeature) != 0) {
      if (!features.try_emplace(node.uid, static_cast<int32_t>(features_.size())).second) continue;
      TapeFeatureRecord& feature = features_.emplace_back();
      feature.uid = node.uid, feature.type = node.type, feature.flags = node.flags;
      feature.slot = node.slot, feature.neighbourFlags = node.neighbourFlags;
      featureLeadUids_.push_back(node.leadUid);
    } else {
      if (!entities.try_emplace(node.uid, static_cast<int32_t>(entities_.size())).second) continue;
      TapeEntityRecord& entity = entities_.emplace_back();
      entity.uid = node.uid, entity.type = node.type, entity.flags = node.flags;
    }
  }
}

void ACMITape::NumberEntities() {
  std::unordered_map<int32_t, int32_t> lastOfType;
  for (TapeEntityRecord& entity : entities_) entity.ordinal = ++lastOfType[entity.type];
}

bool ACMITape::FillHeader(TapeHeader& header) const {
  const auto count = [](size_t n) { return static_cast<int64_t>(n); };
  const int64_t entityOffset = static_cast<int64_t>(kTapeHeaderSize);
  const int64_t featureOffset = entityOffset + count(entities_.size()) * static_cast<int64_t>(kTapeEntitySize);
  const int64_t positionOffset = featureOffset + count(features_.size()) * static_cast<int64_t>(kTapeFeatureSize);
  const int64_t eventOffset = positionOffset + count(positions_.size()) * static_cast<int64_t>(kTapeChainSize);
  const int64_t generalOffset = eventOffset + count(entityEvents_.size()) * static_cast<int64_t>(kTapeChainSize);
  const int64_t endOffset = generalOffset + count(generalEvents_.size()) * static_cast<int64_t>(kTapeGeneralEventSize);
  const int64_t featureEventOffset = endOffset + count(generalEvents_.size()) * static_cast<int64_t>(kTapeEndIndexSize);
  const int64_t textOffset = featureEventOffset + count(featureEvents_.size()) * static_cast<int64_t>(kTapeFeatureEventSize);
  if (textOffset > std::numeric_limits<int32_t>::max()) return false;
  header = TapeHeader{};
  header.entityCount = static_cast<int32_t>(entities_.size());
  header.featureCount = static_cast<int32_t>(features_.size());
  header.positionCount = static_cast<int32_t>(positions_.size());
  header.entityEventCount = static_cast<int32_t>(entityEvents_.size());
  header.generalEventCount = static_cast<int32_t>(generalEvents_.size());
  header.featureEventCount = static_cast<int32_t>(featureEvents_.size());
  header.entityOffset = static_cast<int32_t>(entityOffset);
  header.featureOffset = static_cast<int32_t>(featureOffset);
  header.positionOffset = static_cast<int32_t>(positionOffset);
  header.entityEventOffset = static_cast<int32_t>(eventOffset);
  header.generalEventOffset = static_cast<int32_t>(generalOffset);
  header.endIndexOffset = static_cast<int32_t>(endOffset);
  header.featureEventOffset = static_cast<int32_t>(featureEventOffset);
  header.textEventOffset = static_cast<int32_t>(textOffset);
  // A recording without any timed record starts at 0 rather than at the unset mark.
  header.startTime = startTime_ < 0.0f ? 0.0f : startTime_;
  header.totalTime = startTime_ < 0.0f ? 0.0f : latestTime_ - startTime_;
  header.timeOrigin = timeOrigin_;
  return true;
}

// Every position record's links, the first offsets of entities and features, and the radar
// targets as entity indexes.
void ACMITape::ThreadPositions(const TapeHeader& header) {
  const UidIndex first = ThreadChains(positions_, header.positionOffset, nullptr, nullptr);
  UidIndex entityIndex;
  for (size_t i = 0; i < entities_.size(); ++i) {
    entities_[i].firstPosition = Find(first, entities_[i].uid, 0);
    entityIndex.emplace(entities_[i].uid, static_cast<int32_t>(i));
  }
  for (TapeFeatureRecord& feature : features_) feature.firstPosition = Find(first, feature.uid, 0);
  for (PositionNode& node : positions_) {
    node.record.radarTarget = node.radarUid == -1 ? -1 : Find(entityIndex, node.radarUid, -1);
  }
}

// Feature events name their feature by index; a lead uid becomes the index of another feature.
void ACMITape::ResolveFeatures() {
  UidIndex featureIndex;
  for (size_t i = 0; i < features_.size(); ++i) featureIndex.emplace(features_[i].uid, static_cast<int32_t>(i));
  for (FeatureEventNode& node : featureEvents_) node.event.feature = Find(featureIndex, node.uid, -1);
  for (size_t i = 0; i < features_.size(); ++i) {
    const int32_t leadUid = featureLeadUids_[i];
    const int32_t lead = leadUid == -1 ? -1 : Find(featureIndex, leadUid, -1);
    features_[i].lead = lead == static_cast<int32_t>(i) ? -1 : lead;
  }
}

// Events of a uid without an entity are written unlinked.
void ACMITape::ThreadEntityEvents(const TapeHeader& header) {
  UidIndex entityIndex;
  for (size_t i = 0; i < entities_.size(); ++i) entityIndex.emplace(entities_[i].uid, static_cast<int32_t>(i));
  const auto isEntity = [](const void* context, int32_t uid) {
    return static_cast<const UidIndex*>(context)->count(uid) != 0;
  };
  const UidIndex first = ThreadChains(entityEvents_, header.entityEventOffset, isEntity, &entityIndex);
  for (TapeEntityRecord& entity : entities_) entity.firstEvent = Find(first, entity.uid, 0);
}
