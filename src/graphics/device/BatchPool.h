#pragma once
// The arena that the alpha batch of a rendering context takes its entries from: blocks of
// 128 KB, rewound (not freed) between frames, so a frame's batch reuses the last one's memory.
// An entry and its vertices are one allocation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform::video {
class Surface;
}

// One deferred primitive. The texture is the one bound when it was submitted (unknown: none
// known, null: no texture).
struct BatchEntry {
  std::optional<platform::video::Surface*> texture;
  uint32_t key = 0;
  int state = -1;
  BatchEntry* next = nullptr;
  uint8_t* vertices = nullptr;  // count 32-byte vertices, right after the entry
  uint32_t count = 0;
  int type = -1;

  // The mean depth-buffer value of the vertices times 2^30, truncated; 0 without vertices.
  void ComputeSortKey();
};

class BatchPool {
 public:
  static constexpr size_t kBlockSize = 131072;
  // Requests of this many bytes or more are refused.
  static constexpr size_t kLargestRequest = 0x1FFF0;

  BatchPool();
  ~BatchPool();
  BatchPool(const BatchPool&) = delete;
  BatchPool& operator=(const BatchPool&) = delete;

  // Makes the first block, or rewinds the blocks when there are some.
  void Create();
  bool HasBlocks() const { return first_ != nullptr; }
  // `n` bytes, 8-aligned; none for n <= 0, n >= kLargestRequest, or when no block can be made.
  uint8_t* Alloc(ptrdiff_t n);
  void Reset();
  // Frees every block.
  void Free();
  int BlockCount() const { return blockCount_; }

 private:
  struct Block {
    Block* next = nullptr;
    std::unique_ptr<uint8_t[]> memory;
    uint8_t* end = nullptr;
    uint8_t* cursor = nullptr;
    size_t used = 0;
  };
  Block* NewBlock(size_t size);

  Block* first_ = nullptr;
  Block* current_ = nullptr;
  int blockCount_ = 0;
};
