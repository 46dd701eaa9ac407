// The table file: reading, writing, and the samples its records name.
#include "sound/SfxTable.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "sound/SoundMgr.h"
#include "sound/SoundWrappers.h"

namespace {

// The records SfxTable points at: a copy of the built-in table, or the table read from a file.
std::vector<SfxRecord>& TableInUse() {
  static std::vector<SfxRecord> table(BuiltInSfxTable(), BuiltInSfxTable() + kBuiltInSfxCount);
  return table;
}

}  // namespace

// Points into the vector's storage, so whatever replaces or resizes that vector must set this
// pointer and SfxTableCount again, as UseBuiltInTable and LoadSfxTable do.
SfxRecord* SfxTable = TableInUse().data();
int SfxTableCount = kBuiltInSfxCount;

namespace {

// Overwrites the records whole, sample ids included, so loaded samples have to be freed before
// this runs.
void UseBuiltInTable() {
  TableInUse().assign(BuiltInSfxTable(), BuiltInSfxTable() + kBuiltInSfxCount);
  SfxTable = TableInUse().data();
  SfxTableCount = kBuiltInSfxCount;
}

struct ResFileCloser {
  void operator()(FILE* file) const {
    if (file != nullptr) ResFClose(file);
  }
};

// Reads little-endian whatever the host's byte order; on a short read value keeps what it had.
bool ReadInt32(FILE* file, int32_t& value) {
  uint8_t bytes[4];
  if (std::fread(bytes, 1, 4, file) != 4) return false;
  value = platform::LoadI32LE(bytes);
  return true;
}

}  // namespace

// Returns 0 only when the records are cut short. A missing file, a bad header and a successful
// load all give 1, so the result does not tell which table is in use.
int LoadSfxTable(const char* path) {
  const std::unique_ptr<FILE, ResFileCloser> file(ResFOpen(path, "rb"));
  // Done before any check, so each early return below leaves a complete table.
  UseBuiltInTable();
  if (!file) return 1;
  // Each fault leaves the player with the built-in table's sounds: named on the terminal too.
  const std::string shown = platform::fs::NativePath(path);
  int32_t version = 0, count = 0;
  if (!ReadInt32(file.get(), version) || !ReadInt32(file.get(), count)) {
    LogDataFileProblem(LogCat::general, true, "%s: shorter than its 8-byte header (the file is empty or cut short): "
                       "the built-in sound-effects table is used", shown.c_str());
    return 1;
  }
  // Code asks for sounds by fixed index, so a file must cover the built-in ones: 218 records are
  // refused, 219 or more accepted.
  if (count <= kBuiltInSfxCount - 1) {
    LogError("Out of date SFX table", __LINE__, "fsound", kBuildDate);
    LogDataFileProblem(LogCat::general, true, "%s: %d records where the table needs at least %d: the built-in "
                       "sound-effects table is used", shown.c_str(), count, kBuiltInSfxCount);
    return 1;
  }
  if (version != kSfxTableVersion) {
    LogError("Old Version of Sound Table", __LINE__, "fsound", kBuildDate);
    LogDataFileProblem(LogCat::general, true, "%s: version %d where %d is read: the built-in sound-effects table is "
                       "used", shown.c_str(), version, kSfxTableVersion);
    return 1;
  }
  // The records are read one at a time: a count larger than the file allocates nothing for it.
  std::vector<SfxRecord> records;
  std::vector<uint8_t> bytes(SfxRecord::kSize);
  for (int32_t i = 0; i < count; ++i) {
    SfxRecord record;
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        !platform::DecodeFields(record, bytes.data(), bytes.size())) {
      LogDataFileProblem(LogCat::general, true, "%s: %d sound-effect records of %d: the file is cut short; the "
                         "built-in sound-effects table is used", shown.c_str(), i, count);
      // The records read so far are in a local vector and vanish here; the table in use never
      // holds part of a file.
      return 0;
    }
    // The name is used as a C string when paths are built, and the file need not have ended it.
    record.fileName[SfxRecord::kNameSize - 1] = '\0';
    records.push_back(record);
  }
  TableInUse() = std::move(records);
  SfxTable = TableInUse().data();
  SfxTableCount = count;
  return 1;
}

// Layout as LoadSfxTable reads it: version and count as 4 bytes each, then the records back to
// back.
std::vector<uint8_t> EncodeSfxTable(const SfxRecord* records, int count) {
  std::vector<uint8_t> out;
  platform::AppendU32LE(out, static_cast<uint32_t>(kSfxTableVersion));
  platform::AppendU32LE(out, static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) platform::AppendFields(records[i], out);
  return out;
}

int WriteSfxTable(const char* path) {
  // A folder the resource manager does not keep (the objects folder is not among its search
  // paths) takes the file straight on the disk.
  std::unique_ptr<FILE, ResFileCloser> file(ResFOpen(path, "wb"));
  if (!file) file.reset(platform::fs::OpenFile(path, "wb"));
  if (!file) return 0;
  // Writes the built-in table, not the one in use, so a loaded file has no effect on the output.
  const std::vector<uint8_t> bytes = EncodeSfxTable(BuiltInSfxTable(), kBuiltInSfxCount);
  return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() ? 1 : 0;
}

void WriteDefaultSfxTable() {
  const std::string path = gFolders.object + "\\zksndtbl.sfx";
  if (WriteSfxTable(path.c_str()) == 0) {
    LogPrint(LogCat::general, LogLevel::warn, "%s: the sound-effects table could not be written", path.c_str());
  }
}

namespace {

int LoadFrom(const std::string& folder, SfxRecord& record) {
  const std::string path = folder + "\\" + record.fileName;
  // The record goes along with the path, so the loader can consult its settings.
  return SoundLoadSfxSample(path.c_str(), SoundPlay::singleInstance, &record);
}

void LoadRecordSample(SfxRecord& record) {
  record.sampleId = LoadFrom(gFolders.sound2, record);
  // An id of 0 means not loaded; a file in the sound2 folder thus takes precedence over one of the
  // same name in sound1.
  if (record.sampleId == 0) record.sampleId = LoadFrom(gFolders.sound1, record);
}

}  // namespace

// Two passes, so records with the hardware flag load before all others wherever they stand in the
// table. The table must be chosen first, because the ids are stored in its records.
void LoadSfxSamples() {
  for (int i = 0; i < SfxTableCount; ++i) {
    if ((SfxTable[i].flags & SfxFlag::hardware) != 0) LoadRecordSample(SfxTable[i]);
  }
  for (int i = 0; i < SfxTableCount; ++i) {
    if ((SfxTable[i].flags & SfxFlag::hardware) == 0) LoadRecordSample(SfxTable[i]);
  }
}

void FreeSfxTable() {
  // Must come before UseBuiltInTable, which overwrites the ids needed to free the samples.
  for (int i = 0; i < SfxTableCount; ++i) SoundFreeSample(&SfxTable[i].sampleId);
  UseBuiltInTable();
}
