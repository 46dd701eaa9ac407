/*
 * Turns the header file into an array of objects whose references point straight into the
 * level-of-detail list, then counts references so that detail data is kept only while in use. The
 * level-of-detail headers must be read before the object list, which resolves its numbers against
 * them. An object passes its first reference and its last release on to its levels of detail;
 * calls in between change only its own count. ChooseLOD asks for loads through Fetch and returns
 * only what is already in memory.
 */
#include "graphics/objects/ObjectParent.h"

#include <cstdio>
#include <mutex>

#include "app/crash/DebugPointers.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/objects/BankSection.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/ObjectLOD.h"
#include "graphics/objects/ObjectLODLock.h"
#include "graphics/objects/PaletteBank.h"
#include "graphics/objects/TextureBank.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"

namespace {

constexpr const char* kSource = "ObjectParent";
constexpr const char* kListFailed = "Reading object list:  %s";
constexpr const char* kReferencesFailed = "Reading object reference list:  %s";
constexpr size_t kObjectSize = platform::FieldsSize(ObjectRecord{});
constexpr size_t kPositionSize = platform::FieldsSize(PositionRecord{});
constexpr size_t kReferenceSize = platform::FieldsSize(LodReferenceRecord{});
// A header larger than this is not an object header.
constexpr size_t kLargestHeader = size_t{1} << 30;

[[noreturn]] void FailObject(const char* format, int number, const char* what) {
  char why[256];
  std::snprintf(why, sizeof why, "object %d %s", number, what);
  FailBankRead(format, why, kSource, __LINE__);
}

}  // namespace

int ObjectParent::nObjects_ = 0;
std::unique_ptr<ObjectParent[]> ObjectParent::objects_;
std::string ObjectParent::headerName_;
bool ObjectParent::setUp_ = false;
std::atomic<uint32_t> ObjectParent::generation_{0};

ObjectParent* ObjectParent::Get(int number) {
  return number >= 0 && number < nObjects_ ? &objects_[static_cast<size_t>(number)] : nullptr;
}

void ObjectParent::SetupLibrary(const char* baseName) {
  // A repeated set-up frees the old library first, so the generation then advances twice: once in
  // the clean-up and once below.
  if (setUp_) CleanupLibrary();
  const std::string base = baseName != nullptr ? baseName : "";
  headerName_ = base + ".HDR";
  std::vector<uint8_t> header;
  uint64_t size = 0;
  if (!platform::fs::ReadFileStart(headerName_, kLargestHeader, header, size)) {
    char text[512];
    std::snprintf(text, sizeof text, "Failed to open object header file %s\n", headerName_.c_str());
    ErrorExit(text, __LINE__, kSource, kBuildDate);
  }
  // ReadVersion adds this name to its message, so it is set before the first section is read.
  SetBankHeaderName(headerName_);
  platform::ByteReader file(header.data(), header.size());
  ReadVersion(file);
  ColorBankClass::ReadBank(file);
  PaletteBankClass::ReadBank(file);
  TextureBankClass::ReadBank(file, base.c_str());
  ObjectLOD::ReadHeaders(file, base.c_str());
  ReadObjectList(file);
  SetBankHeaderName("");
  ++generation_;
  setUp_ = true;
}

void ObjectParent::ReadVersion(platform::ByteReader& file) {
  const uint32_t version = file.U32();
  if (version == kObjectFormatVersion) return;
  // (Two warning beeps come before this message where the machine has a speaker to sound them.)
  char text[512];
  std::snprintf(text, sizeof text, "Got object format version 0x%08X, want 0x%08X", version, kObjectFormatVersion);
  std::string message = text;
  if (!BankHeaderName().empty()) message += " (" + BankHeaderName() + ")";
  ErrorExit(message.c_str(), __LINE__, kSource, kBuildDate);
}

void ObjectParent::ReadObjectList(platform::ByteReader& file) {
  const int32_t count = ReadBankCount(file, kObjectSize, kListFailed, kSource);
  objects_ = std::make_unique<ObjectParent[]>(static_cast<size_t>(count));
  nObjects_ = count;
  for (int i = 0; i < count; ++i) {
    ObjectRecord record;
    platform::DecodeFields(record, file);
    ObjectParent& object = objects_[static_cast<size_t>(i)];
    object.radius = record.radius;
    object.minX = record.minX;
    object.maxX = record.maxX;
    object.minY = record.minY;
    object.maxY = record.maxY;
    object.minZ = record.minZ;
    object.maxZ = record.maxZ;
    object.nTextureSets = record.textureSets;
    object.nDynamicCoords = record.dynamicVertices;
    object.nLODs = record.lods;
    object.nSwitches = record.switches;
    object.nDOFs = record.dofs;
    object.nSlots = record.slots;
    if (object.nLODs < 0) FailObject(kListFailed, i, "has a negative level-of-detail count");
    // Each texture set has its run of the texture list; without one the list cannot be divided.
    if (object.nLODs > 0 && object.nTextureSets < 1) FailObject(kListFailed, i, "has levels of detail but no texture set");
  }
  // Positions and references follow the whole run of fixed records, hence a second pass. It must
  // keep list order, because nothing in the file marks where one object's data starts.
  for (int i = 0; i < count; ++i) {
    if (objects_[static_cast<size_t>(i)].nLODs != 0) objects_[static_cast<size_t>(i)].ReadTrailingData(file, i);
  }
}

void ObjectParent::ReadTrailingData(platform::ByteReader& file, int number) {
  // With a slot count of 0 the file holds no positions, not even for dynamic vertices. Otherwise 2
  // slots and 3 dynamic vertices give 5 records, 60 bytes, checked against what is left before the
  // array is allocated.
  if (nSlots != 0) {
    if (nSlots < 0 || nDynamicCoords < 0) FailObject(kReferencesFailed, number, "has a negative slot or dynamic-vertex count");
    const size_t positions = static_cast<size_t>(nSlots) + static_cast<size_t>(nDynamicCoords);
    if (positions * kPositionSize > file.Left()) FailObject(kReferencesFailed, number, "has positions past the header's end");
    pSlotAndDynamicPositions = std::make_unique<Ppoint[]>(positions);
    for (size_t k = 0; k < positions; ++k) {
      PositionRecord record;
      platform::DecodeFields(record, file);
      pSlotAndDynamicPositions[k] = Ppoint{record.x, record.y, record.z};
    }
  }
  if (static_cast<size_t>(nLODs) * kReferenceSize > file.Left()) {
    FailObject(kReferencesFailed, number, "has level-of-detail references past the header's end");
  }
  // Number 0 replaces an out-of-range one below, so at least one level of detail must exist.
  if (ObjectLOD::LODCount() == 0) FailObject(kReferencesFailed, number, "lists levels of detail but the header has none");
  pLODs = std::make_unique<LODrecord[]>(static_cast<size_t>(nLODs));
  for (int k = 0; k < nLODs; ++k) {
    LodReferenceRecord record;
    platform::DecodeFields(record, file);
    // The shift maps 6 and 7 both to 3. If the library has just 3 levels of detail, 3 is out of
    // range and number 0 is used.
    const int32_t lod = record.lodTimesTwo >> 1;
    pLODs[static_cast<size_t>(k)] = LODrecord{ObjectLOD::Get(lod < 0 || lod >= ObjectLOD::LODCount() ? 0 : lod),
                                              record.maxRange};
  }
}

void ObjectParent::CleanupLibrary() {
  int referenced = 0;
  for (int i = 0; i < nObjects_; ++i) referenced += objects_[static_cast<size_t>(i)].refCount > 0 ? 1 : 0;
  if (setUp_) {
    LogPrint(LogCat::graphics, LogLevel::notice,
             "ObjectParent::CleanupLibrary - %d object(s) still referenced, %d texture(s) loaded", referenced,
             TextureBankClass::LoadedCount());
  }
  // This frees the list that the objects' pLODs entries point into, so those entries must not be
  // followed from here on.
  ObjectLOD::CleanupAll();
  TextureBankClass::Cleanup();
  PaletteBankClass::Cleanup();
  ColorBankClass::Cleanup();
  objects_.reset();
  nObjects_ = 0;
  ++generation_;
  setUp_ = false;
}

// Raises the counts of the levels of detail on the first reference only, and starts no load
// itself.
void ObjectParent::Reference() {
  if (refCount == 0 && pLODs) {
    std::lock_guard guard(ObjectLODLock());
    for (int i = nLODs - 1; i >= 0; --i) {
      LODrecord& record = pLODs[static_cast<size_t>(i)];
      if (DebugIsBadReadPtr(&record, sizeof record) || record.objLOD == nullptr ||
          DebugIsBadReadPtr(record.objLOD, sizeof(ObjectLOD))) {
        continue;
      }
      ++record.objLOD->refCount_;
    }
  }
  ++refCount;
}

void ObjectParent::ReferenceAndFetch() {
  if (refCount == 0 && pLODs) {
    for (int i = nLODs - 1; i >= 0; --i) {
      ObjectLOD* lod = pLODs[static_cast<size_t>(i)].objLOD;
      if (lod == nullptr) continue;
      {
        // The lock covers just the count, which is raised before Fetch so that the load is
        // requested for a level of detail already in use.
        std::lock_guard guard(ObjectLODLock());
        ++lod->refCount_;
      }
      lod->Fetch();
    }
  }
  ++refCount;
}

void ObjectParent::Release() {
  if (refCount <= 0) return;
  if (--refCount != 0 || !pLODs) return;
  std::lock_guard guard(ObjectLODLock());
  for (int i = nLODs - 1; i >= 0; --i) {
    ObjectLOD* lod = pLODs[static_cast<size_t>(i)].objLOD;
    // Objects can share a level of detail: with a count of 2, one object's last release leaves 1
    // and the nodes stay; the other's leaves 0 and unloads them. Count and Unload share one hold
    // of the lock, so no new reference can come between them.
    if (lod == nullptr || lod->refCount_ <= 0) continue;
    if (--lod->refCount_ == 0) lod->Unload();
  }
}

// Walks from the last, coarsest entry towards the most detailed and keeps the last one whose nodes
// are loaded. The early break relies on largest ranges not decreasing along the list. With ranges
// 1000, 5000 and 20000, a range of 3000 fetches entries 2 and 1 and stops at 0; entry 1 is
// returned if loaded, else entry 2, else null. On null the two outputs are left untouched.
ObjectLOD* ObjectParent::ChooseLOD(float range, int* position, float* maxRange) {
  ObjectLOD* chosen = nullptr;
  if (!pLODs) return nullptr;
  for (int i = nLODs - 1; i >= 0; --i) {
    const LODrecord& record = pLODs[static_cast<size_t>(i)];
    if (range > record.maxRange) break;
    if (record.objLOD != nullptr && record.objLOD->Fetch()) {
      chosen = record.objLOD;
      if (position != nullptr) *position = i;
      if (maxRange != nullptr) *maxRange = record.maxRange;
    }
  }
  return chosen;
}

const Ppoint* ObjectParent::DynamicPosition(int n) const {
  if (!pSlotAndDynamicPositions || n < 0 || n >= nDynamicCoords) return nullptr;
  // Slot positions come first in the array: with 3 slots, dynamic vertex 2 is at index 5.
  return &pSlotAndDynamicPositions[static_cast<size_t>(nSlots + n)];
}

std::vector<uint8_t> ObjectParent::EncodeVersion(uint32_t version) {
  std::vector<uint8_t> out(4);
  platform::ByteWriter writer(out.data(), out.size());
  writer.U32(version);
  return out;
}

// Writes the layout ReadObjectList expects. The lengths of positions and references are not
// checked against the record's counts, so the caller must make them match or the reader loses its
// place in the objects that follow.
std::vector<uint8_t> ObjectParent::EncodeObjectList(const std::vector<Description>& objects) {
  std::vector<uint8_t> out(4);
  platform::ByteWriter count(out.data(), out.size());
  // The count is written before anything is appended, since growing the vector can move the bytes
  // the writer points to.
  count.S32(static_cast<int32_t>(objects.size()));
  for (const Description& object : objects) platform::AppendFields(object.record, out);
  for (const Description& object : objects) {
    if (object.record.lods == 0) continue;
    if (object.record.slots != 0) {
      for (const PositionRecord& position : object.positions) platform::AppendFields(position, out);
    }
    for (const LodReferenceRecord& reference : object.references) platform::AppendFields(reference, out);
  }
  return out;
}
