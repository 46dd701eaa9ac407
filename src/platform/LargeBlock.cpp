#include "platform/LargeBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace platform {

namespace {

constexpr std::align_val_t kHeapAlignment{64};

}  // namespace

// A large block is mapped one huge page longer than asked, then trimmed to an aligned start.
LargeBlock::LargeBlock(size_t bytes) : size_(bytes) {
  if (bytes < kHugePage) {
    data_ = ::operator new(bytes > 0 ? bytes : 1, kHeapAlignment);
    return;
  }
  const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* mapped = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* base = static_cast<char*>(mapped);
  const uintptr_t address = reinterpret_cast<uintptr_t>(base);
  const size_t head = (kHugePage - address % kHugePage) % kHugePage;
  if (head > 0) munmap(base, head);
  const size_t tail = kHugePage - head;
  if (tail > 0) munmap(base + head + rounded, tail);
  data_ = base + head;
  mappedSize_ = rounded;
  mapped_ = true;
#ifdef MADV_HUGEPAGE
  madvise(data_, rounded, MADV_HUGEPAGE);  // a hint: without huge pages the block works the same
#endif
}

LargeBlock::~LargeBlock() {
  if (mapped_) {
    munmap(data_, mappedSize_);
  } else {
    ::operator delete(data_, kHeapAlignment);
  }
}

}  // namespace platform
