/*
 * Saves and loads objectives in two forms: complete records, and deltas of the objectives that
 * carry the objective mark. Writing collects records into one buffer, compresses it and puts a
 * head with the sizes in front; reading checks the head, expands the buffer and walks the records
 * in order. Full records go through MakeObjective, which builds a new object, while deltas change
 * objectives that are already there. The two forms meet in the mark: writing full records clears
 * it, and the delta encoder picks the objectives that have it set. The global read version decides
 * how file data is interpreted.
 */
#include "campaign/objectives/ObjectiveFiles.h"

#include <memory>

#include "app/CommandLine.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/objectives/Objective.h"
#include "datafile/LZSS.h"
#include "platform/files/FileSystem.h"
#include "resmgr/CampFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// The sum of the fields in FileHead (2 + 4 + 4), as kBlockHead is for BlockHead (2 + 4). The
// encoders size their head buffers with these, so a new field must change both places.
constexpr size_t kFileHead = 10;
constexpr size_t kBlockHead = 6;
// Far beyond any theater's objectives: a size claiming more is damage, not data.
constexpr uint32_t kMaxBody = 64u << 20;

// Fields serves both EncodeFields and DecodeFields, so the order of its calls is the byte order in
// the file.
struct FileHead {
  uint16_t count = 0;
  uint32_t bodySize = 0;
  uint32_t packedSize = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(count);
    io.U32(bodySize);
    io.U32(packedSize);
  }
};

// Unlike FileHead this carries no compressed size; the reader learns it from the number of bytes
// Expand reports as used.
struct BlockHead {
  uint16_t count = 0;
  uint32_t entriesSize = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(count);
    io.U32(entriesSize);
  }
};

std::vector<uint8_t> Packed(const std::vector<uint8_t>& body) {
  // The buffer starts at the compressor's upper bound and is then cut to the length really
  // written.
  std::vector<uint8_t> packed(LZSSCompressBound(body.size()));
  packed.resize(LZSSCompress(body.data(), packed.data(), body.size()));
  return packed;
}

// Expands the packed bytes into exactly `size` bytes: the packed bytes used, or -1 (logged) when
// they do not give them.
long Expand(const uint8_t* packed, size_t packedSize, uint32_t size, std::vector<uint8_t>* body, const char* source,
            const char* what) {
  // Tested before the buffer is allocated, as the 32-bit size comes straight from the data and
  // could ask for almost 4 GiB.
  if (size > kMaxBody) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s: the %s claims %u bytes: refused\n", source, what, size);
    return -1;
  }
  body->assign(size, 0);
  // An empty body skips the expander and counts as 0 bytes used, which callers accept because only
  // a negative result is a failure.
  const long used = size > 0 ? LZSSExpand(packed, packedSize, body->data(), size) : 0;
  if (used < 0) LogPrint(LogCat::campaign, LogLevel::warn, "%s: the compressed %s is damaged\n", source, what);
  return used;
}

// When both switches are set, repair wins: only slots whose feature class index is 0 become
// destroyed. The status is recalculated once, after all features are stored, since it has to
// reflect the final set.
void ApplyRepairSwitches(ObjectiveClass* objective) {
  if (!gCommandLine.repairObjectives && !gCommandLine.armageddon) return;
  for (int i = 0; i < objective->GetFeatureCount(); ++i) {
    const bool hasFeature = objective->GetFeatureClassIndex(i) != 0;
    const bool destroy = gCommandLine.repairObjectives ? !hasFeature : true;
    objective->StoreFeatureStatus(i, destroy ? FeatureStatus::destroyed : FeatureStatus::intact);
  }
  objective->RecalcStatus();
}

// Appends one entry per marked objective, leaving the marks set. A null session takes the
// objectives of all owners.
void CollectMarked(std::vector<uint8_t>& entries, int& count, VuSessionEntity* session) {
  ForEachObjective([&](CampBaseClass* camp) {
    ObjectiveClass* objective = AsObjective(camp);
    if (objective == nullptr || (objective->BaseLocalFlags() & CampLocalFlag::objectiveMark) == 0) return;
    if (session != nullptr && objective->OwnerId() != session->Id()) return;
    // The start is kept as an offset because the resize may move the buffer. The 8 bytes hold the
    // two halves of the id, and GetDeltaSize has to agree with what WriteDelta puts after them.
    const size_t at = entries.size();
    entries.resize(at + 8 + static_cast<size_t>(objective->GetDeltaSize()));
    platform::ByteWriter out(entries.data() + at, entries.size() - at);
    out.U32(objective->Id().num);
    out.U32(objective->Id().creator);
    objective->WriteDelta(out);
    ++count;
  });
}

}  // namespace

namespace {

// The objective of the record (campaign data of the version), not yet in the database; null for
// type 0, a type that is no objective or a record that does not read.
ObjectiveClass* MakeObjective(uint16_t type, platform::ByteReader& stream, int campaignVersion) {
  if (type == 0) return nullptr;
  // Only a type the class table knows as an objective is made; any other is refused here.
  const ClassTableEntry* entry = GetClassEntry(type);
  if (entry == nullptr || entry->Key(VU_CLASS) != CampBaseClass::kObjectiveClass) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Entity type %d is no objective class: the record is refused\n", type);
    return nullptr;
  }
  // Held until the function returns, so it covers construction, a possible delete and the repair
  // switches.
  const NamedLockGuard hold(campCritical);
  ObjectiveClass* objective = new ObjectiveClass(stream, campaignVersion);
  // The constructor reads the record itself, so damage shows only afterwards. The type stored in
  // the record must also match the one announced before it.
  if (stream.Failed() || objective->Type() != type) {
    delete objective;
    return nullptr;
  }
  ApplyRepairSwitches(objective);
  return objective;
}

}  // namespace

VuEntity* CreateObjectiveFromRecord(uint16_t typeId, uint16_t size, const VU_BYTE* data) {
  platform::ByteReader record(data, size);
  ObjectiveClass* objective = MakeObjective(typeId, record, kCampDataVersion);
  // Bytes left over mean the record was not understood as its sender wrote it, so the objective is
  // dropped although it was built without an error.
  if (objective == nullptr || record.Left() == 0) return objective;
  LogPrint(LogCat::campaign, LogLevel::warn, "Record of objective type %u (%u bytes) does not read back: dropped\n",
           typeId, size);
  delete objective;
  return nullptr;
}

ObjectiveClass* NewObjective(uint16_t type, platform::ByteReader& stream) {
  // The version comes from the global, not from a parameter, so callers must have it set before
  // they read records.
  ObjectiveClass* objective = MakeObjective(type, stream, gCampReadVersion.load());
  if (objective == nullptr) return nullptr;
  // Without a database the objective is still returned, just not entered. When the insert is
  // refused it is still owned here and has to be deleted.
  if (vuDatabase != nullptr && vuDatabase->Insert(objective) <= 0) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Objective #%d (%08x:%08x) is not taken by the entity database\n",
             objective->GetCampID(), objective->Id().num, objective->Id().creator);
    delete objective;
    return nullptr;
  }
  return objective;
}

std::vector<uint8_t> EncodeObjectivesFile(const std::vector<ObjectiveClass*>& objectives) {
  std::vector<uint8_t> body;
  for (ObjectiveClass* objective : objectives) {
    const size_t at = body.size();
    // Room for the 2-byte type and the record. SaveSize must match what Save writes, because the
    // reader finds the next record only by reading this one to its end.
    body.resize(at + 2 + static_cast<size_t>(objective->SaveSize()));
    platform::ByteWriter out(body.data() + at, body.size() - at);
    out.U16(objective->Type());
    objective->Save(out);
    // The full record now holds the current state, so the objective drops out of the deltas until
    // it is marked again.
    objective->SetObjectiveMark(false);
  }
  const std::vector<uint8_t> packed = Packed(body);
  const FileHead head{static_cast<uint16_t>(objectives.size()), static_cast<uint32_t>(body.size()),
                      static_cast<uint32_t>(packed.size())};
  std::vector<uint8_t> file(kFileHead);
  platform::ByteWriter out(file.data(), file.size());
  platform::EncodeFields(head, out);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

int DecodeObjectivesFile(const uint8_t* data, size_t size, int version, const char* fileName) {
  platform::ByteReader in(data, size);
  FileHead head;
  // The compressed size is checked against the bytes present before Expand is given it as its
  // input length.
  if (!platform::DecodeFields(head, in) || head.packedSize > in.Left()) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Objectives file \"%s\": the head is short or names %u compressed bytes "
             "of %zu: refused\n", fileName, head.packedSize, in.Left());
    return -1;
  }
  std::vector<uint8_t> body;
  if (Expand(in.Position(), head.packedSize, head.bodySize, &body, fileName, "objectives body") < 0) return -1;
  // NewObjective reads the global version, so this guard has to exist before the loop and live
  // until it ends.
  const ScopedCampReadVersion reading(version);
  platform::ByteReader records(body.data(), body.size());
  for (int i = 0; i < head.count; ++i) {
    const uint16_t type = records.U16();
    // A type that could not be read takes the same path as a refused record. Reading cannot resume
    // after either, since records carry no length by which the next could be found.
    ObjectiveClass* objective = records.Failed() ? nullptr : NewObjective(type, records);
    if (objective == nullptr) {
      LogPrint(LogCat::campaign, LogLevel::warn,
               "Objectives file \"%s\": objective record %d of %d (entity type %d) is damaged or refused: the rest "
               "is not read\n", fileName, i, head.count, type);
      return -1;
    }
    // Loaded objectives start aggregated, which also keeps RefreshAllSchedules away from them.
    objective->SetAggregate(true);
  }
  return head.count;
}

bool WriteObjectivesFile(const char* name) {
  std::vector<ObjectiveClass*> objectives;
  ForEachObjective([&](CampBaseClass* camp) {
    if (ObjectiveClass* objective = AsObjective(camp); objective != nullptr) objectives.push_back(objective);
  });
  FILE* file = OpenCampFile(name, "obj", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s.obj cannot be written\n", name);
    return false;
  }
  const std::vector<uint8_t> bytes = EncodeObjectivesFile(objectives);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  CloseCampFile(file);
  return written;
}

int ReadObjectivesFile(const char* name) {
  const CampFileBytes bytes = ReadCampFile(name, "obj");
  if (!bytes) return 0;
  const std::string fileName = std::string(name) + ".obj";
  const int read = DecodeObjectivesFile(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size,
                                        gCampReadVersion.load(), fileName.c_str());
  // The count is reduced to success or failure, so an intact file with 0 objectives still gives 1.
  return read >= 0 ? 1 : 0;
}

std::vector<uint8_t> EncodeObjectiveDeltas(VuSessionEntity* session) {
  std::vector<uint8_t> entries;
  int count = 0;
  CollectMarked(entries, count, session);
  const std::vector<uint8_t> packed = Packed(entries);
  std::vector<uint8_t> block(kBlockHead);
  platform::ByteWriter out(block.data(), block.size());
  platform::EncodeFields(BlockHead{static_cast<uint16_t>(count), static_cast<uint32_t>(entries.size())}, out);
  block.insert(block.end(), packed.begin(), packed.end());
  return block;
}

int ApplyObjectiveDeltas(platform::ByteReader& block, int version, const char* source) {
  BlockHead head;
  if (!platform::DecodeFields(head, block)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s: the objective delta block is shorter than its head\n", source);
    return -1;
  }
  std::vector<uint8_t> entries;
  // All remaining bytes are offered as input because the head does not name the compressed size;
  // the expander stops once entriesSize bytes are produced.
  const long used = Expand(block.Position(), block.Left(), head.entriesSize, &entries, source, "objective deltas");
  if (used < 0) return -1;
  // Moves the caller's reader past the compressed bytes, so whatever follows the block can be read
  // from it.
  block.Skip(static_cast<size_t>(used));
  platform::ByteReader in(entries.data(), entries.size());
  int applied = 0;
  for (int i = 0; i < head.count; ++i) {
    VU_ID id;
    id.num = in.U32();
    id.creator = in.U32();
    ObjectiveDelta delta;
    delta.version = version;
    // The delta is read before the objective is looked up. That way an unknown id leaves the
    // reader at the start of the next entry and the loop can continue.
    if (!platform::DecodeFields(delta, in)) {
      LogPrint(LogCat::campaign, LogLevel::warn, "%s: objective delta %d of %d is short: the rest is not applied\n",
               source, i, head.count);
      return -1;
    }
    ObjectiveClass* objective = AsObjective(FindObjectiveById(id));
    if (objective == nullptr) {
      LogPrint(LogCat::campaign, LogLevel::warn, "%s: objective delta %d names objective %08x:%08x, which does not "
               "exist: skipped\n", source, i, id.num, id.creator);
      continue;
    }
    objective->ApplyDelta(delta);
    // Skipped entries are not counted: a block of 5 with one unknown id returns 4, which is still
    // a success.
    ++applied;
  }
  return applied;
}

bool WriteObjectiveDeltas(const char* name) {
  FILE* file = OpenCampFile(name, "obd", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s.obd cannot be written\n", name);
    return false;
  }
  const std::vector<uint8_t> block = EncodeObjectiveDeltas(nullptr);
  uint8_t length[4];
  platform::ByteWriter out(length, sizeof length);
  // The length goes in front of the block: a block of 300 bytes makes a file of 304.
  out.U32(static_cast<uint32_t>(block.size()));
  const bool written = std::fwrite(length, 1, sizeof length, file) == sizeof length &&
                       std::fwrite(block.data(), 1, block.size(), file) == block.size();
  CloseCampFile(file);
  return written;
}

int ReadObjectiveDeltas(const char* name) {
  // The name is compared without regard to case, and this branch returns before any file is
  // opened.
  if (platform::fs::EqualsIgnoreCase(name, CurrentCampaign().ScenarioName)) {
    ForEachObjective([](CampBaseClass* camp) { camp->SetObjectiveMark(false); });
    return 1;
  }
  const CampFileBytes bytes = ReadCampFile(name, "obd");
  if (!bytes) return 0;
  const std::string fileName = std::string(name) + ".obd";
  platform::ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size);
  const uint32_t length = in.U32();
  // A failed read of the length is tested together with its range. Bytes beyond the stated length
  // are tolerated and ignored.
  if (in.Failed() || length > in.Left()) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Objective deltas file \"%s\": its length %u exceeds the %zu bytes "
             "there\n", fileName.c_str(), length, in.Left());
    return 0;
  }
  // A reader limited to the stated length keeps the expander from running into bytes after the
  // block.
  platform::ByteReader block(in.Position(), length);
  return ApplyObjectiveDeltas(block, gCampReadVersion.load(), fileName.c_str()) >= 0 ? 1 : 0;
}

void RefreshAllSchedules() {
  ForEachObjective([](CampBaseClass* camp) {
    if (ObjectiveClass* objective = AsObjective(camp); objective != nullptr && !objective->IsAggregate()) {
      objective->RefreshSchedules();
    }
  });
}
