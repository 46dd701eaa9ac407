#pragma once
// One level of detail of the theater terrain: a grid of blocks of 16 x 16 posts, read from the
// level's block file (TerrainLevelFile.h) by the loader thread when a block list first asks for
// them, and freed when the last list lets go. Level n has a post every 2^n posts of level 0.
//
// A block slot holds either its block's header (even: a pointer) or the block's file offset
// tagged as offset x 2 + 1 (odd). RequestBlock puts a header in the slot and queues the read; the
// loader thread converts the posts (TPost) and requests their textures, near ones from the
// terrain texture database up to the map's near textured level and far tiles above it. A block
// released before its read was served is taken off the queue, or undone when it arrives.
//
// Threads: the block lists request and release blocks on the threads that move viewpoints; every
// slot and count changes under the level's lock (outermost: a viewpoint's lock, then this, then
// the texture databases'). GetBlock and GetPost take no lock: slots and the post pointers are
// atomic, and a caller reads only blocks its own list holds.
//
// Cost: a request or release takes the lock for a few moves (a first request of a block with
// textures also requests 256 textures); an arrival reads 1792 or 2304 bytes and converts 256 posts;
// GetPost is two atomic loads.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "datafile/MappedFile.h"

class TLevel;

// A post in memory: z feet (negative up), the colour index of the map's tables, the texture
// coordinates of its corner and the texture coordinates one post spans, the texture id (a near
// texture id at or below the near textured level, a far tile above it), whether the post holds a
// reference on that texture, and the unit surface normal.
struct TPost {
  float z = 0.0f;
  int colour = 0;
  float u = 0.0f, v = 0.0f, span = 0.0f;
  int textureId = 0;
  int textureHeld = 0;
  float normalX = 0.0f, normalY = 0.0f, normalZ = 0.0f;
};

// A block's arrived posts, x-major, and their z again in a compact array for the ground queries.
struct TBlockPosts {
  TPost posts[256];
  float z[256];
};

// A block's header: while it is in its slot the block is pending (no posts) or loaded.
struct TBlock {
  int x = 0, y = 0;
  uint64_t taggedOffset = 1;
  float highestZ = -1000000.0f;  // the largest post z: the lowest ground
  float lowestZ = 1000000.0f;    // the smallest post z: the highest ground
  TLevel* level = nullptr;
  int refCount = 0;
  bool queued = false;   // its read is with the loader and has not been started or taken back
  bool serving = false;  // its read is being converted on the loader thread

  // Null until the block has arrived.
  const TPost* Posts() const {
    const TBlockPosts* arrived = data.load(std::memory_order_acquire);
    return arrived != nullptr ? arrived->posts : nullptr;
  }
  const float* Heights() const {
    const TBlockPosts* arrived = data.load(std::memory_order_acquire);
    return arrived != nullptr ? arrived->z : nullptr;
  }
  std::atomic<TBlockPosts*> data{nullptr};
};

class TLevel {
 public:
  TLevel() = default;
  ~TLevel();
  TLevel(const TLevel&) = delete;
  TLevel& operator=(const TLevel&) = delete;

  // Reads Theater.o<level> and opens Theater.l<level> in the folder. A missing offset file leaves
  // the level empty: no block ever arrives, with one log line naming the file. An offset file
  // that does not hold exactly one offset per block, or an offset whose block lies outside the
  // block file, ends the program with a message naming the file and the block.
  void Setup(int level, int blocksY, int blocksX, const char* folder);
  // Takes back the level's queued reads, waits for the one being served, and frees every block
  // (the lists should have released theirs: those still held are counted in the log).
  void Cleanup();
  // Takes the level's reads that are still queued back from the loader.
  void CancelQueuedReads();

  // The block, loaded or pending, with one more reference. Blocks outside the level are block
  // (0, 0).
  TBlock* RequestBlock(int bx, int by, bool requestTextures);
  void ReleaseBlock(TBlock* block);
  // The header in the slot, or null when the slot holds an offset.
  TBlock* GetBlock(int bx, int by) const {
    if (!slots_) return nullptr;
    if (!Inside(bx, by)) bx = by = 0;
    const uint64_t slot = slots_[SlotIndex(bx, by)].load(std::memory_order_acquire);
    return (slot & 1) == 0 ? reinterpret_cast<TBlock*>(static_cast<uintptr_t>(slot)) : nullptr;
  }
  // The post (px, py) of the level (indices clamped to the level's edge); null when its block has
  // not arrived.
  const TPost* GetPost(int px, int py) const;
  void ReleaseBlockTextures(TBlock* block);
  // The z of every post of the level, x-major (post (px, py) at px x PostsAlongY() + py), and
  // +infinity, ground below any ray, where the block has not arrived. Read and written only under
  // the level's lock (written when a block arrives or is freed), so a reader sees each block whole:
  // a line of sight reads a post per test there without finding its block first.
  const float* Heights() const { return heights_.get(); }

  void Lock() const { lock_.lock(); }
  void Unlock() const { lock_.unlock(); }

  // Moves post indices of this level onto the nearest post of the level.
  void ClampPost(int& px, int& py) const;

  int Number() const { return level_; }
  int BlocksAlongX() const { return blocksX_; }
  int BlocksAlongY() const { return blocksY_; }
  int PostsAlongX() const { return blocksX_ * 16; }
  int PostsAlongY() const { return blocksY_ * 16; }
  float PostSpacing() const { return postSpacing_; }
  float BlockSize() const { return blockSize_; }
  float LightLevel() const { return lightLevel_.load(std::memory_order_relaxed); }
  bool IsEmpty() const { return empty_; }
  bool HasBlockFile() const { return blockFile_.IsOpen(); }
  // A slot's raw value (a header's address or offset x 2 + 1), for tests and diagnostics.
  uint64_t SlotValue(int bx, int by) const;
  // Reads handed to the loader and not yet finished or taken back.
  int ReadsInFlight() const { return inFlight_.load(); }

  static void BlockArrival(struct LoaderRequest* request);
  static void TimeUpdateCallback(void* self);

 private:
  size_t SlotIndex(int bx, int by) const {
    return static_cast<size_t>(bx) * static_cast<size_t>(blocksY_) + static_cast<size_t>(by);
  }
  bool Inside(int bx, int by) const { return bx >= 0 && by >= 0 && bx < blocksX_ && by < blocksY_; }
  void ReadOffsets(const std::string& path);
  void OpenBlockFile(const std::string& path);
  void RequestTextures(TPost* posts) const;
  void ReleaseTextures(TPost* posts) const;
  // Puts the tagged offset back into the slot and frees the header and its posts (textures
  // already released); the lock is held.
  void FreeBlock(TBlock* block);
  bool CancelRead(TBlock* block);
  bool AnyReadServed() const;
  void WaitForReads();
  void Arrive(TBlock* block, uint32_t flags);
  void ReadBlock(const TBlock& block, uint8_t* buffer, const uint8_t*& data) const;
  // Copies a block's heights into Heights(), or with null marks them not arrived.
  void MirrorHeights(const TBlock& block, const float* z);

  int blocksY_ = 0, blocksX_ = 0;
  std::unique_ptr<std::atomic<uint64_t>[]> slots_;
  std::unique_ptr<float[]> heights_;
  float postSpacing_ = 0.0f, blockSize_ = 0.0f;
  std::atomic<float> lightLevel_{1.0f};
  int level_ = 0;
  bool empty_ = true;
  bool extended_ = false;
  bool farTextures_ = false;
  std::string mapPath_, offsetPath_, blockPath_;  // the map file gives the level its block counts
  MappedFile blockFile_;
  std::atomic<int> inFlight_{0};
  bool registered_ = false;
  mutable std::recursive_mutex lock_;
};
