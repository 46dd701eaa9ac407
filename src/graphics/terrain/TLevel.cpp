/*
 * Holds the blocks of one terrain level, reading each from disk when it is first requested and
 * freeing it when its last reference goes. Every block has a slot that contains either its file
 * offset or a pointer to its header. RequestBlock swaps the offset for a header and queues a read;
 * the loader calls BlockArrival, which converts the posts and publishes them; ReleaseBlock puts
 * the offset back. The lock guards reference counts, read states and slot changes, while lookups
 * read the slots without it. Cleanup must see all reads ended before it frees anything.
 */
#include "graphics/terrain/TLevel.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "app/ConfigVars.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TerrainErrors.h"
#include "graphics/terrain/TerrainLevelFile.h"
#include "graphics/terrain/TerrainTextures.h"
#include "platform/Time.h"
#include "platform/files/FileSystem.h"

namespace {

constexpr const char* kSource = "Tlevel";
constexpr float kTwoPi = 6.28318530718f;
constexpr float kHalfPi = 1.57079632679f;
// A read the loader has not started within this time after its level's clean-up asked for it
// was dropped by a loader that stopped.
constexpr uint32_t kDroppedReadMs = 1000;

// The low bit tells an offset from a header pointer, which is even because of the header's
// alignment. Offset 2304 is stored as 4609, and 4609 / 2 gives 2304 again. The value 0 counts as a
// header and yields a null pointer, which is how SlotValue answers outside the level.
uint64_t Tagged(int64_t offset) { return static_cast<uint64_t>(offset) * 2 + 1; }
bool HoldsHeader(uint64_t slot) { return (slot & 1) == 0; }
TBlock* HeaderOf(uint64_t slot) { return reinterpret_cast<TBlock*>(static_cast<uintptr_t>(slot)); }
uint64_t SlotOf(const TBlock* block) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(block)); }

// A read that comes up short may leave errno at 0, so a general input error is named instead of
// "success".
std::string ErrorText(int error) { return std::strerror(error != 0 ? error : EIO); }

// The normal's components for each heading and each elevation byte.
struct NormalTables {
  // Dividing by 255.99 keeps byte 255 just short of the full turn, so headings 0 and 255 stay
  // distinct, and just short of the quarter turn for elevation.
  NormalTables() {
    for (int i = 0; i < 256; ++i) {
      const float heading = static_cast<float>(i) * kTwoPi / 255.99f;
      const float elevation = static_cast<float>(i) * kHalfPi / 255.99f;
      cosHeading[i] = std::cos(heading);
      sinHeading[i] = std::sin(heading);
      cosElevation[i] = std::cos(elevation);
      sinElevation[i] = std::sin(elevation);
    }
  }
  float cosHeading[256], sinHeading[256], cosElevation[256], sinElevation[256];
};

const NormalTables& Normals() {
  static const NormalTables tables;
  return tables;
}

// Posts of the file converted to posts in memory. A texture tile spans 4 x 4 posts at level 0,
// 2 x 2 at level 1 and one post from level 2 on; `span` is the texture coordinates one post spans.
void ConvertPost(const TerrainFilePost& from, int index, int level, float span, TPost& to) {
  const NormalTables& normals = Normals();
  // Heights in the file grow upwards and z grows downwards, so a block's lowestZ belongs to its
  // highest ground.
  to.z = -static_cast<float>(from.height);
  to.textureId = static_cast<int>(from.textureId);
  to.colour = from.colour;
  // The low four bits of the index run along y and give u, the high four run along x and give v.
  // At level 0, index 37 is x 2, y 5: u is about 0.25 and v about 0.5. From level 2 on the shift
  // clears both low bits, so every post starts at the tile's corner.
  to.u = static_cast<float>((index << level) & 3) * 0.249995f + 0.00001f;
  to.v = 0.99999f - static_cast<float>(((index >> 4) << level) & 3) * 0.249995f;
  to.span = span;
  to.normalX = normals.cosHeading[from.heading] * normals.cosElevation[from.elevation];
  to.normalY = normals.sinHeading[from.heading] * normals.cosElevation[from.elevation];
  to.normalZ = -normals.sinElevation[from.elevation];
  to.textureHeld = 0;
}

}  // namespace

TLevel::~TLevel() { Cleanup(); }

void TLevel::Setup(int level, int blocksY, int blocksX, const char* folder) {
  // Lets a level be set up again: the old blocks, file and callback go before the sizes they
  // depend on change.
  Cleanup();
  level_ = level;
  blocksY_ = blocksY;
  blocksX_ = blocksX;
  postSpacing_ = std::ldexp(gFeetPerPost, level);
  blockSize_ = std::ldexp(gFeetPerPost, level + 4);
  // The level keeps its own copy, so the range check, the reads and the decoding agree on one
  // block size even if the global changes later.
  extended_ = gExtendedPosts;
  // Requests and releases of textures both choose their database by this flag, so it must not
  // change while posts hold textures. With a near texture level of 2, levels 0 to 2 use
  // gTerrainTextures and level 3 uses gFarTextures.
  farTextures_ = level > TheMap.NearTextureLOD();
  empty_ = true;
  const size_t count = static_cast<size_t>(blocksX) * static_cast<size_t>(blocksY);
  slots_.reset(new (std::nothrow) std::atomic<uint64_t>[count]);
  if (!slots_) TerrainFatal(kSource, __LINE__, "Failed to allocate memory for block pointer array");
  // Every slot gets a valid tagged value at once, so a level without an offset file can still hand
  // out headers.
  for (size_t i = 0; i < count; ++i) slots_[i].store(Tagged(0), std::memory_order_relaxed);
  heights_.reset(new (std::nothrow) float[count * kPostsPerBlock]);
  if (!heights_) TerrainFatal(kSource, __LINE__, "Failed to allocate memory for the level's heights");
  // Infinity marks a post whose block is not loaded; MirrorHeights writes it again when the block
  // is freed.
  std::fill_n(heights_.get(), count * kPostsPerBlock, std::numeric_limits<float>::infinity());

  const std::string base = folder != nullptr ? folder : "";
  const std::string number = std::to_string(level);
  mapPath_ = base + "\\Theater.map";
  ReadOffsets(base + "\\Theater.o" + number);
  if (!empty_) OpenBlockFile(base + "\\Theater.l" + number);
}

void TLevel::ReadOffsets(const std::string& path) {
  offsetPath_ = path;
  if (!platform::fs::OpenUniqueFile(path, "rb")) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TLevel::Setup - %s cannot be opened: level %d has no blocks",
             platform::fs::NativePath(path).c_str(), level_);
    return;
  }
  const size_t count = static_cast<size_t>(blocksX_) * static_cast<size_t>(blocksY_);
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  // Cleared so that the message cannot report an error left over from an earlier call.
  errno = 0;
  if (!platform::fs::ReadFileStart(path, count * 4 + 1, bytes, size)) {
    TerrainFatal(kSource, __LINE__, TerrainFileMessage(path, "Couldn't read block offset data", ErrorText(errno)));
  }
  std::vector<int32_t> offsets;
  if (size != count * 4 || !DecodeBlockOffsets(bytes.data(), bytes.size(), count, offsets)) {
    TerrainFatal(kSource, __LINE__,
                 TerrainFileMessage(path, "Couldn't read block offset data",
                                    "the file holds " + std::to_string(size) + " bytes; the level's " +
                                        std::to_string(blocksX_) + " x " + std::to_string(blocksY_) +
                                        " blocks, as " + platform::fs::NativePath(mapPath_) + " counts them, need " +
                                        std::to_string(count * 4)));
  }
  for (size_t i = 0; i < count; ++i) {
    // A negative offset would not survive the tag: halving the slot value would give back a huge
    // positive number. The table runs along y first, so with 64 blocks in y, entry 130 is block
    // (2, 2).
    if (offsets[i] < 0) {
      TerrainFatal(kSource, __LINE__,
                   TerrainFileMessage(path, "Couldn't read block offset data",
                                      "block (" + std::to_string(i / static_cast<size_t>(blocksY_)) + ", " +
                                          std::to_string(i % static_cast<size_t>(blocksY_)) + ") has the offset " +
                                          std::to_string(offsets[i])));
    }
    slots_[i].store(Tagged(offsets[i]), std::memory_order_relaxed);
  }
  // Set only after every offset has been stored; while it is true, RequestBlock queues no reads.
  empty_ = false;
}

void TLevel::OpenBlockFile(const std::string& path) {
  blockPath_ = path;
  if (blockFile_.Open(path.c_str(), 0, g_bUseMappedFiles ? 0 : 1) != 1) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TLevel::Setup - %s cannot be opened: level %d cannot read its blocks",
             platform::fs::NativePath(path).c_str(), level_);
    return;
  }
  // Each block's whole extent is checked here, so a bad offset table stops the program at setup
  // and not at some later read.
  const uint64_t blockBytes = TerrainBlockBytes(extended_);
  for (int bx = 0; bx < blocksX_; ++bx) {
    for (int by = 0; by < blocksY_; ++by) {
      const uint64_t offset = slots_[SlotIndex(bx, by)].load(std::memory_order_relaxed) / 2;
      if (offset + blockBytes <= blockFile_.Size()) continue;
      TerrainFatal(kSource, __LINE__,
                   TerrainFileMessage(offsetPath_, "Couldn't read block offset data",
                                      "block (" + std::to_string(bx) + ", " + std::to_string(by) + ") at offset " +
                                          std::to_string(offset) + " and its " + std::to_string(blockBytes) +
                                          " bytes lie outside the " + std::to_string(blockFile_.Size()) + " bytes of " +
                                          platform::fs::NativePath(path)));
    }
  }
  // Taken once here because the callback brings only later changes of the light.
  lightLevel_ = CurrentTimeOfDayLight().Level();
  TheTimeManager.RegisterTimeUpdateCB(&TLevel::TimeUpdateCallback, this);
  registered_ = true;
}

void TLevel::TimeUpdateCallback(void* self) {
  static_cast<TLevel*>(self)->lightLevel_ = CurrentTimeOfDayLight().Level();
}

void TLevel::ClampPost(int& px, int& py) const {
  px = px < 0 ? 0 : (px >= PostsAlongX() ? PostsAlongX() - 1 : px);
  py = py < 0 ? 0 : (py >= PostsAlongY() ? PostsAlongY() - 1 : py);
}

uint64_t TLevel::SlotValue(int bx, int by) const {
  // 0 reads as a null header, so a place outside the level looks like a block that is not there.
  if (!slots_ || !Inside(bx, by)) return 0;
  return slots_[SlotIndex(bx, by)].load(std::memory_order_acquire);
}

const TPost* TLevel::GetPost(int px, int py) const {
  if (!slots_) return nullptr;
  // A post beyond the edge becomes the nearest edge post, so callers may ask past the map.
  ClampPost(px, py);
  const TBlock* block = GetBlock(px >> 4, py >> 4);
  const TPost* posts = block != nullptr ? block->Posts() : nullptr;
  // Posts are stored along y first: px 37, py 5 lies in block (2, 0) at 5 * 16 + 5 = 85.
  return posts != nullptr ? &posts[(px & 15) * 16 + (py & 15)] : nullptr;
}

void TLevel::RequestTextures(TPost* posts) const {
  for (int i = 0; i < kPostsPerBlock; ++i) {
    TPost& post = posts[i];
    // A post holds at most one reference to its texture however many viewers ask, so one
    // ReleaseTextures balances any number of requests.
    if (post.textureHeld != 0) continue;
    if (farTextures_) {
      gFarTextures.Request(post.textureId);
    } else {
      gTerrainTextures.Request(post.textureId);
    }
    post.textureHeld = 1;
  }
}

void TLevel::ReleaseTextures(TPost* posts) const {
  for (int i = kPostsPerBlock - 1; i >= 0; --i) {
    TPost& post = posts[i];
    if (post.textureHeld == 0) continue;
    if (farTextures_) {
      gFarTextures.Release(post.textureId);
    } else {
      gTerrainTextures.Release(post.textureId);
    }
    post.textureHeld = 0;
  }
}

TBlock* TLevel::RequestBlock(int bx, int by, bool requestTextures) {
  if (!slots_) return nullptr;
  // A place outside the level shares block (0, 0), which gains a reference like any other request
  // and needs its own release.
  if (!Inside(bx, by)) bx = by = 0;
  const std::lock_guard guard(lock_);
  std::atomic<uint64_t>& slot = slots_[SlotIndex(bx, by)];
  const uint64_t value = slot.load(std::memory_order_relaxed);
  if (HoldsHeader(value)) {
    TBlock* block = HeaderOf(value);
    ++block->refCount;
    if (requestTextures) {
      if (TBlockPosts* data = block->data.load(std::memory_order_relaxed)) RequestTextures(data->posts);
    }
    return block;
  }
  auto* block = new (std::nothrow) TBlock;
  if (block == nullptr) TerrainFatal(kSource, __LINE__, "Failed to allocate memory for a block header");
  block->x = bx;
  block->y = by;
  // Kept so that FreeBlock can restore the slot and a later request can read the block again.
  block->taggedOffset = value;
  block->level = this;
  block->refCount = 1;
  // The release order lets a lookup without the lock see a header whose fields are already filled
  // in.
  slot.store(SlotOf(block), std::memory_order_release);
  if (empty_) return block;

  auto* request = new (std::nothrow) LoaderRequest;
  if (request == nullptr) TerrainFatal(kSource, __LINE__, "Failed to allocate memory for a block read request");
  // CancelRead names the read by the same callback, block, file value and offset; the two places
  // must change together.
  request->file = -1;
  request->offset = static_cast<int>(value / 2);
  request->callback = &TLevel::BlockArrival;
  request->parameter = block;
  request->flags = requestTextures ? 1 : 0;
  // The state and the count are set under the lock that Arrive takes first, so an arrival that
  // starts at once finds both in place.
  block->queued = true;
  inFlight_.fetch_add(1);
  TheLoader.Enqueue(request);
  return block;
}

void TLevel::MirrorHeights(const TBlock& block, const float* z) {
  const size_t stride = static_cast<size_t>(PostsAlongY());
  for (int i = 0; i < 16; ++i) {
    // The level's heights form one grid along y first. With 64 posts in y, row 3 of block (1, 2)
    // starts at (16 + 3) * 64 + 32 = 1248.
    float* row = &heights_[static_cast<size_t>(block.x * 16 + i) * stride + static_cast<size_t>(block.y * 16)];
    for (int j = 0; j < 16; ++j) row[j] = z != nullptr ? z[i * 16 + j] : std::numeric_limits<float>::infinity();
  }
}

// Needs the lock held and the posts' textures already released. The slot gets its offset back
// before the header is deleted, so no new lookup can find the dying block.
void TLevel::FreeBlock(TBlock* block) {
  slots_[SlotIndex(block->x, block->y)].store(block->taggedOffset, std::memory_order_release);
  if (block->data.load(std::memory_order_relaxed) != nullptr) MirrorHeights(*block, nullptr);
  delete block->data.load(std::memory_order_relaxed);
  delete block;
}

// True means the loader gave the read back and BlockArrival will not run for it, so the count is
// lowered here. On false the count is left for the arrival to lower. The caller holds the lock.
bool TLevel::CancelRead(TBlock* block) {
  if (!block->queued) return false;
  if (!TheLoader.Cancel(&TLevel::BlockArrival, block, -1, static_cast<int>(block->taggedOffset / 2))) return false;
  block->queued = false;
  inFlight_.fetch_sub(1);
  return true;
}

void TLevel::ReleaseBlock(TBlock* block) {
  if (block == nullptr) return;
  const std::lock_guard guard(lock_);
  // At zero, a block with posts is freed at once. One whose read can no longer be taken back keeps
  // its header in the slot, so a request made before the arrival raises the count again and the
  // posts are kept.
  if (--block->refCount > 0) return;
  if (TBlockPosts* data = block->data.load(std::memory_order_relaxed)) {
    ReleaseTextures(data->posts);
    FreeBlock(block);
  } else if (block->queued ? CancelRead(block) : !block->serving) {
    FreeBlock(block);  // its read was taken back, or it never had one (an empty level)
  }
  // Otherwise the read is being served: its arrival frees the block.
}

void TLevel::ReleaseBlockTextures(TBlock* block) {
  if (block == nullptr) return;
  const std::lock_guard guard(lock_);
  if (TBlockPosts* data = block->data.load(std::memory_order_relaxed)) ReleaseTextures(data->posts);
}

void TLevel::BlockArrival(LoaderRequest* request) {
  auto* block = static_cast<TBlock*>(request->parameter);
  const uint32_t flags = request->flags;
  delete request;
  // Fetched before Arrive, which may free the block.
  TLevel* level = block->level;
  level->Arrive(block, flags);
  level->inFlight_.fetch_sub(1);  // the last touch of the level: its clean-up may go on
}

void TLevel::ReadBlock(const TBlock& block, uint8_t* buffer, const uint8_t*& data) const {
  const int64_t offset = static_cast<int64_t>(block.taggedOffset / 2);
  const size_t size = TerrainBlockBytes(extended_);
  // A mapped file is decoded in place and the caller's buffer stays unused; the pointer is good
  // only while the file is open.
  if (blockFile_.IsMapped()) {
    data = blockFile_.Data(offset, static_cast<int64_t>(size));
    if (data == nullptr) {
      TerrainFatal(kSource, __LINE__, "Bad loader map for offset (" + std::to_string(offset) + ")");
    }
    return;
  }
  errno = 0;
  if (!blockFile_.ReadAt(offset, buffer, size)) {
    const std::string what = "Bad loader read (" + std::to_string(offset) + ")";
    TerrainFatal(kSource, __LINE__, TerrainFileMessage(blockPath_, what.c_str(), ErrorText(errno)));
  }
  data = buffer;
}

void TLevel::Arrive(TBlock* block, uint32_t flags) {
  {
    const std::lock_guard guard(lock_);
    block->queued = false;
    // From here until the flag is cleared, ReleaseBlock leaves the block alone and WaitForReads
    // keeps waiting.
    block->serving = true;
  }
  // Must hold TerrainBlockBytes(extended_) bytes, the amount ReadBlock copies when the file is not
  // mapped.
  uint8_t buffer[2304];
  const uint8_t* bytes = nullptr;
  ReadBlock(*block, buffer, bytes);
  TerrainFileBlock file;
  DecodeTerrainBlock(bytes, TerrainBlockBytes(extended_), extended_, file);

  auto* data = new (std::nothrow) TBlockPosts;
  if (data == nullptr) TerrainFatal(kSource, __LINE__, "Failed to allocate memory for an arriving post array");
  TPost* posts = data->posts;
  float lowest = 1000000.0f, highest = -1000000.0f;
  // With a near texture level of 2, a post spans 0.249995 of a tile at level 0, 0.49999 at level 1
  // and nearly the whole tile from level 2 on.
  const float span = level_ < TheMap.NearTextureLOD() ? std::ldexp(0.249995f, level_) : 0.99999f;
  for (int i = 0; i < kPostsPerBlock; ++i) {
    ConvertPost(file[static_cast<size_t>(i)], i, level_, span, posts[i]);
    data->z[i] = posts[i].z;
    lowest = std::min(lowest, posts[i].z);
    highest = std::max(highest, posts[i].z);
  }
  // The posts are still private to this call, so their textures can be requested without the lock.
  if (flags != 0) RequestTextures(posts);

  const std::lock_guard guard(lock_);
  block->serving = false;
  // Tested under the lock, so a release comes either before this point and the posts are
  // discarded, or after it and finds them published.
  if (block->refCount > 0) {
    block->lowestZ = lowest;
    block->highestZ = highest;
    MirrorHeights(*block, data->z);
    // Stored last: a reader that finds the posts also finds the extremes written above.
    block->data.store(data, std::memory_order_release);
    return;
  }
  // Released while it was being read.
  ReleaseTextures(posts);
  // The posts were never attached to the block, so FreeBlock would not delete them.
  delete data;
  FreeBlock(block);
}

void TLevel::CancelQueuedReads() {
  const std::lock_guard guard(lock_);
  const size_t count = static_cast<size_t>(blocksX_) * static_cast<size_t>(blocksY_);
  for (size_t i = 0; i < count; ++i) {
    const uint64_t slot = slots_[i].load(std::memory_order_relaxed);
    // Blocks whose read is taken back stay in their slots without posts until Cleanup frees them.
    if (HoldsHeader(slot)) CancelRead(HeaderOf(slot));
  }
}

bool TLevel::AnyReadServed() const {
  const std::lock_guard guard(lock_);
  const size_t count = static_cast<size_t>(blocksX_) * static_cast<size_t>(blocksY_);
  for (size_t i = 0; i < count; ++i) {
    const uint64_t slot = slots_[i].load(std::memory_order_relaxed);
    if (HoldsHeader(slot) && HeaderOf(slot)->serving) return true;
  }
  return false;
}

// A read being served always ends; one that was neither taken back nor started was dropped by a
// loader that stopped, and is given up once it has not started for a while.
void TLevel::WaitForReads() {
  uint32_t idleSince = platform::GetTickCount();
  while (inFlight_.load() > 0) {
    if (AnyReadServed()) {
      idleSince = platform::GetTickCount();
    } else if (platform::GetTickCount() - idleSince >= kDroppedReadMs) {
      LogPrint(LogCat::graphics, LogLevel::notice, "TLevel::Cleanup - level %d: %d block reads were dropped by the loader",
               level_, inFlight_.load());
      inFlight_ = 0;
      break;
    }
    platform::Sleep(1);
  }
}

void TLevel::Cleanup() {
  // Without slots there is nothing set up, so a second clean-up, as from the destructor, does
  // nothing.
  if (!slots_) return;
  // Reads are taken back first to shorten the wait, and the wait comes before any freeing because
  // a read being served still uses its block, the file and the lock.
  CancelQueuedReads();
  WaitForReads();
  if (!TheLoader.Paused()) TheLoader.WaitForIdle();
  if (registered_) TheTimeManager.ReleaseTimeUpdateCB(&TLevel::TimeUpdateCallback, this, false);
  registered_ = false;
  int held = 0;
  {
    const std::lock_guard guard(lock_);
    const size_t count = static_cast<size_t>(blocksX_) * static_cast<size_t>(blocksY_);
    for (size_t i = 0; i < count; ++i) {
      const uint64_t slot = slots_[i].load(std::memory_order_relaxed);
      if (!HoldsHeader(slot)) continue;
      TBlock* block = HeaderOf(slot);
      ++held;
      if (TBlockPosts* data = block->data.load(std::memory_order_relaxed)) ReleaseTextures(data->posts);
      // Blocks still held are freed whatever their count, so a block list must let go of its
      // blocks before its level is cleaned up.
      FreeBlock(block);
    }
  }
  if (held > 0) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TLevel::Cleanup - level %d: %d blocks were still held", level_, held);
  }
  blockFile_.Close();
  slots_.reset();
  heights_.reset();
  // The sizes are cleared last, since the loop above and FreeBlock need them to find slots and
  // heights.
  blocksX_ = blocksY_ = 0;
  postSpacing_ = blockSize_ = 0.0f;
  empty_ = true;
}
