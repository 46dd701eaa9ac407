/*
 * Loads the object library's levels of detail on demand and frees them again. ReadHeaders comes
 * first: it creates the table, opens the LOD file and refuses blocks that do not fit in it. Fetch
 * then queues a load, LoadCallback reads and decodes the block, and root_ is published when the
 * result is still wanted. state_ goes from kIdle to kWanted and back, by way of kDropped when
 * Unload comes too late to cancel. ObjectLODLock guards changes to state_ and root_, while file
 * reading and decoding run outside it under TagBufferLock.
 */
#include "graphics/objects/ObjectLOD.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/objects/BSPDecode.h"
#include "graphics/objects/BSPNodes.h"
#include "graphics/objects/BankSection.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/ObjectLODLock.h"
#include "graphics/loader/Loader.h"
#include "platform/ByteFields.h"

namespace {

constexpr const char* kSource = "ObjectLOD";
constexpr const char* kReadFailed = "Reading object LOD headers:  %s";
constexpr size_t kHeaderSize = platform::FieldsSize(LodHeaderRecord{});

// The shared tag buffer is used by one load at a time.
std::mutex& TagBufferLock() {
  static std::mutex lock;
  return lock;
}

[[noreturn]] void FailRead(const char* format, int64_t offset, int line) {
  char text[512];
  std::snprintf(text, sizeof text, format, std::strerror(errno != 0 ? errno : EIO), static_cast<long>(offset));
  ErrorExit(text, line, kSource, kBuildDate);
}

}  // namespace

int ObjectLOD::nLODs_ = 0;
int ObjectLOD::largestTags_ = 0;
int ObjectLOD::loadedCount_ = 0;
std::unique_ptr<ObjectLOD[]> ObjectLOD::lods_;
std::unique_ptr<int32_t[]> ObjectLOD::tagBuffer_;
MappedFile* ObjectLOD::lodFile_ = nullptr;
std::string ObjectLOD::lodFileName_;

ObjectLOD::ObjectLOD() = default;
ObjectLOD::~ObjectLOD() = default;

ObjectLOD* ObjectLOD::Get(int number) {
  return number >= 0 && number < nLODs_ ? &lods_[static_cast<size_t>(number)] : nullptr;
}

int ObjectLOD::LoadState() const {
  std::lock_guard guard(ObjectLODLock());
  return state_;
}

int ObjectLOD::RefCount() const {
  std::lock_guard guard(ObjectLODLock());
  return refCount_;
}

int ObjectLOD::LoadedCount() {
  std::lock_guard guard(ObjectLODLock());
  return loadedCount_;
}

int ObjectLOD::Number() const { return lods_ ? static_cast<int>(this - lods_.get()) : -1; }

// The order is the one EncodeHeaders writes: largest tag count, number of headers, then the
// headers. Failures go to FailBankRead or ErrorExit.
void ObjectLOD::ReadHeaders(platform::ByteReader& file, const char* baseName) {
  const int32_t largest = file.S32();
  if (file.Failed()) FailBankRead(kReadFailed, "the header ends early", kSource, __LINE__);
  if (largest < 0 || largest > kMaxNodesPerBlock) {
    char why[128];
    std::snprintf(why, sizeof why, "a largest tag count of %d (0 to %d)", largest, kMaxNodesPerBlock);
    FailBankRead(kReadFailed, why, kSource, __LINE__);
  }
  const int32_t count = ReadBankCount(file, kHeaderSize, kReadFailed, kSource);
  lods_ = std::make_unique<ObjectLOD[]>(static_cast<size_t>(count));
  nLODs_ = count;
  largestTags_ = largest;
  for (int i = 0; i < count; ++i) {
    LodHeaderRecord record;
    platform::DecodeFields(record, file);
    ObjectLOD& lod = lods_[static_cast<size_t>(i)];
    lod.flags_ = record.flags;
    lod.fileOffset_ = record.fileOffset;
    lod.fileSize_ = record.fileSize;
  }
  // Sized once for the largest block; ReadAndDecode refuses a higher tag count before it fills the
  // buffer.
  tagBuffer_ = std::make_unique<int32_t[]>(static_cast<size_t>(largest) + 1);
  lodFileName_ = std::string(baseName != nullptr ? baseName : "") + ".LOD";
  lodFile_ = new MappedFile();
  if (lodFile_->Open(lodFileName_.c_str(), 0, g_bUseMappedFiles ? 0 : 1) != 1) {
    char text[512];
    std::snprintf(text, sizeof text, "Failed to open object LOD database %s", lodFileName_.c_str());
    ErrorExit(text, __LINE__, kSource, kBuildDate);
  }
  RefuseBlocksOutsideTheFile();
}

void ObjectLOD::RefuseBlocksOutsideTheFile() {
  const uint64_t fileSize = lodFile_->Size();
  for (int i = 0; i < nLODs_; ++i) {
    ObjectLOD& lod = lods_[static_cast<size_t>(i)];
    // Eight bytes hold the tag count and one tag. ReadAndDecode subtracts 4 from fileSize_ and
    // relies on this minimum.
    if (lod.fileSize_ < 8) {
      lod.Refuse("the block is too short for a tag and a node", -1);
    } else if (static_cast<uint64_t>(lod.fileOffset_) + lod.fileSize_ > fileSize) {
      // The sum above is made in 64 bits: offset 4294967000 plus size 1000 gives 4294968000, where
      // 32 bits would wrap to 704.
      lod.Refuse("the block lies outside the LOD file", -1);
    }
  }
}

// Marks the level as unusable, after which Fetch returns false without queuing a load, and logs
// the reason. A negative where means there is no position in the node data to report.
void ObjectLOD::Refuse(const char* why, int64_t where) {
  refused_ = true;
  char text[768];
  if (where >= 0) {
    std::snprintf(text, sizeof text, "%s: level of detail %d (block of %u bytes at offset %u) refused at node data offset %lld: %s",
                  lodFileName_.c_str(), Number(), fileSize_, fileOffset_, static_cast<long long>(where), why);
  } else {
    std::snprintf(text, sizeof text, "%s: level of detail %d (block of %u bytes at offset %u) refused: %s",
                  lodFileName_.c_str(), Number(), fileSize_, fileOffset_, why);
  }
  LogError(text, __LINE__, kSource, kBuildDate);
}

// Returns whether the root can be used now; false means a load is pending or the block was
// refused, so a caller asks again later. Calls made while a load is wanted queue nothing more.
bool ObjectLOD::Fetch() {
  // The acquire pairs with the release store in LoadCallback, so a root seen here without the lock
  // is completely built.
  if (root_.load(std::memory_order_acquire) != nullptr) return true;
  bool request = false;
  {
    std::lock_guard guard(ObjectLODLock());
    // A load may have finished between the first test and taking the lock.
    if (root_ != nullptr) return true;
    if (refused_) return false;
    if (state_ == kIdle) {
      state_ = kWanted;
      request = true;
    } else if (state_ == kDropped) {
      state_ = kWanted;  // the request already running is kept now
    }
  }
  // Outside the lock: a loader that serves the request at once takes the lock itself.
  if (request) RequestLoad();
  return root_.load(std::memory_order_acquire) != nullptr;
}

void ObjectLOD::RequestLoad() {
  auto* request = new (std::nothrow) LoaderRequest();
  if (request == nullptr) {
    ErrorExit("Failed to allocate memory for an object read request", __LINE__, kSource, kBuildDate);
  }
  // Unload and CleanupAll cancel by callback, object, this -1 and the offset, so a change here
  // must be made there too.
  request->file = -1;
  request->offset = static_cast<int>(fileOffset_);
  request->callback = &ObjectLOD::LoadCallback;
  request->parameter = this;
  request->flags = 1;
  TheLoader.Enqueue(request);
}

// Gives false after refusing a malformed block; a failed file read ends in FailRead, which does
// not return.
bool ObjectLOD::ReadAndDecode(std::unique_ptr<LodArena>& arena, BSPRootNode*& root) {
  std::lock_guard reading(TagBufferLock());
  const int64_t offset = fileOffset_;
  const uint8_t* block = nullptr;
  uint8_t countBytes[4];
  if (lodFile_->IsMapped()) {
    block = lodFile_->Data(offset, fileSize_);
    if (block == nullptr) FailRead("%s:  Bad object map offset %ld", offset, __LINE__);
    std::memcpy(countBytes, block, 4);
  } else if (!lodFile_->ReadAt(offset, countBytes, 4)) {
    FailRead("%s:  Bad object seek to %ld", offset, __LINE__);
  }
  platform::ByteReader countReader(countBytes, 4);
  const int32_t tagCount = countReader.S32();
  // The division keeps the tags inside the block: 100 bytes leave room for (100 - 4) / 4 = 24
  // tags.
  if (tagCount < 1 || tagCount > largestTags_ || static_cast<int64_t>(tagCount) > (fileSize_ - 4) / 4) {
    char why[160];
    std::snprintf(why, sizeof why, "a tag count of %d (1 to the %d the header allows, and within the block)", tagCount,
                  largestTags_);
    Refuse(why, -1);
    return false;
  }
  const size_t tagBytes = 4 * static_cast<size_t>(tagCount);
  // Cannot wrap after the check above: 100 bytes with 3 tags leave 100 - 4 - 12 = 84 bytes of node
  // data.
  const size_t dataSize = fileSize_ - 4 - tagBytes;
  std::vector<uint8_t> read;
  const uint8_t* tags = nullptr;
  const uint8_t* data = nullptr;
  if (block != nullptr) {
    // A mapped block is decoded in place; otherwise tags and data are copied into read, which
    // lasts until this method returns.
    tags = block + 4;
    data = block + 4 + tagBytes;
  } else {
    read.resize(tagBytes + dataSize);
    if (!lodFile_->ReadAt(offset + 4, read.data(), tagBytes)) FailRead("%s:  Bad taglist read at %ld", offset + 4, __LINE__);
    if (!lodFile_->ReadAt(offset + 4 + static_cast<int64_t>(tagBytes), read.data() + tagBytes, dataSize)) {
      FailRead("%s:  Bad Lod read at %ld", offset + 4 + static_cast<int64_t>(tagBytes), __LINE__);
    }
    tags = read.data();
    data = read.data() + tagBytes;
  }
  platform::ByteReader tagReader(tags, tagBytes);
  for (int32_t i = 0; i < tagCount; ++i) tagBuffer_[static_cast<size_t>(i)] = tagReader.S32();
  LodDecodeResult decoded = DecodeLodBlock(data, dataSize, tagBuffer_.get(), tagCount, ColorBankClass::ColorCount());
  if (!decoded.error.empty()) {
    Refuse(decoded.error.c_str(), decoded.errorOffset);
    return false;
  }
  // The arena owns the nodes and root just points at them, so the two must be handed over
  // together.
  arena = std::move(decoded.arena);
  root = decoded.root;
  return true;
}

void ObjectLOD::LoadCallback(LoaderRequest* request) {
  auto* lod = static_cast<ObjectLOD*>(request->parameter);
  delete request;
  std::unique_ptr<LodArena> arena;
  BSPRootNode* root = nullptr;
  const bool decoded = lod->ReadAndDecode(arena, root);
  // Done before the root is published, as Fetch lets others use it from that moment, and outside
  // the lock, so that Fetch is not held up meanwhile.
  if (decoded) root->LoadTextures();
  std::lock_guard guard(ObjectLODLock());
  // kWanted holds as well when Unload dropped the load and Fetch asked for it again meanwhile.
  if (decoded && lod->state_ == kWanted) {
    lod->arena_ = std::move(arena);
    lod->root_.store(root, std::memory_order_release);
    ++loadedCount_;
  } else if (decoded) {
    // Released while it was read: the result is not wanted.
    root->UnloadTextures();
  }
  // Set after a refusal too; refused_ then keeps Fetch from queuing the block again.
  lod->state_ = kIdle;
}

void ObjectLOD::Unload() {
  std::lock_guard guard(ObjectLODLock());
  if (state_ != kIdle) {
    // If the request can no longer be cancelled, kDropped tells LoadCallback to throw the result
    // away.
    state_ = TheLoader.Cancel(&ObjectLOD::LoadCallback, this, -1, static_cast<int>(fileOffset_)) ? kIdle : kDropped;
  } else if (BSPRootNode* root = root_.load(); root != nullptr) {
    // Textures go first, while the nodes that name them still exist; resetting the arena frees
    // those nodes, so no one may still be using the root.
    root->UnloadTextures();
    root_.store(nullptr);
    arena_.reset();
    --loadedCount_;
  }
}

void ObjectLOD::CleanupAll() {
  int busy = 0;
  {
    std::lock_guard guard(ObjectLODLock());
    for (int i = 0; i < nLODs_; ++i) {
      ObjectLOD& lod = lods_[static_cast<size_t>(i)];
      if (lod.state_ != kIdle && TheLoader.Cancel(&ObjectLOD::LoadCallback, &lod, -1, static_cast<int>(lod.fileOffset_))) {
        lod.state_ = kIdle;
      }
    }
  }
  // A request the loader is serving now ends by itself; one held by a stuck loader is given up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCleanupWaitMs);
  for (;;) {
    busy = 0;
    {
      // Taken anew for each pass and released while sleeping, since LoadCallback needs the lock to
      // set kIdle.
      std::lock_guard guard(ObjectLODLock());
      for (int i = 0; i < nLODs_; ++i) busy += lods_[static_cast<size_t>(i)].state_ != kIdle ? 1 : 0;
    }
    if (busy == 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  LogPrint(LogCat::graphics, LogLevel::notice, "ObjectLOD::CleanupAll - %d level(s) of detail still loaded",
           loadedCount_);
  std::lock_guard guard(ObjectLODLock());
  if (busy != 0) {
    // The loads still running own their level of detail, the tag buffer and the file until they
    // end: those are left to them rather than freed under them.
    LogPrint(LogCat::graphics, LogLevel::warn,
             "ObjectLOD::CleanupAll - %d level(s) of detail still being read after %u ms: their memory is left",
             busy, kCleanupWaitMs);
    (void)lods_.release();
    (void)tagBuffer_.release();
  } else {
    lods_.reset();
    tagBuffer_.reset();
    if (lodFile_ != nullptr) lodFile_->Close();
    delete lodFile_;
  }
  lodFile_ = nullptr;
  nLODs_ = 0;
  largestTags_ = 0;
  loadedCount_ = 0;
}

std::vector<uint8_t> ObjectLOD::EncodeHeaders(const std::vector<LodHeaderRecord>& headers, int32_t largestTagCount) {
  std::vector<uint8_t> out(8);
  // head points into out, so its two values are written before AppendFields grows the vector and
  // may move it.
  platform::ByteWriter head(out.data(), out.size());
  head.S32(largestTagCount);
  head.S32(static_cast<int32_t>(headers.size()));
  for (const LodHeaderRecord& header : headers) platform::AppendFields(header, out);
  return out;
}
