#pragma once
// A block of memory for a large array that is read at random places: a block of 2 MB or more is
// aligned to 2 MB and, on Linux, asked to be backed by huge pages (madvise), so that reads spread
// over it do not each need a page-table walk; smaller blocks come from the heap, 64-byte aligned.
// The bytes are not initialised.
#include <cstddef>

namespace platform {

class LargeBlock {
 public:
  // Throws std::bad_alloc when the memory cannot be had.
  explicit LargeBlock(size_t bytes);
  ~LargeBlock();
  LargeBlock(const LargeBlock&) = delete;
  LargeBlock& operator=(const LargeBlock&) = delete;

  void* Data() const { return data_; }
  size_t Size() const { return size_; }
  // Whether the block was mapped on its own (2 MB or more) rather than taken from the heap.
  bool Mapped() const { return mapped_; }

  static constexpr size_t kHugePage = size_t{2} << 20;

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
  size_t mappedSize_ = 0;
  bool mapped_ = false;
};

}  // namespace platform
