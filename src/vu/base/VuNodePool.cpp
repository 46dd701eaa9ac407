/*
 * Hands out fixed-size slots, from the free list first and otherwise from the block being carved.
 * One mutex per pool guards the list, the carving position and the count of slots out.
 */
#include "vu/base/VuNodePool.h"

void VuNodePool::Carve(size_t block) {
  if (block == blocks_.size()) {
    blocks_.push_back(std::make_unique<platform::LargeBlock>(platform::LargeBlock::kHugePage));
  }
  block_ = block;
  next_ = static_cast<char*>(blocks_[block]->Data());
  // Rounded down to whole slots, so that next_ meets end_ exactly: a stride of 192 gives 10922
  // slots and leaves 128 bytes unused.
  end_ = next_ + platform::LargeBlock::kHugePage / stride_ * stride_;
}

void* VuNodePool::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++taken_;
  if (free_ != nullptr) {
    FreeNode* node = free_;
    free_ = node->next;
    return node;
  }
  // Both pointers start null, so the first call carves block 0.
  if (next_ == end_) Carve(next_ == nullptr ? 0 : block_ + 1);
  void* node = next_;
  next_ += stride_;
  return node;
}

void VuNodePool::Give(void* node) {
  if (node == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // With no slot out, the list can be dropped whole; later blocks stay in blocks_ and are carved
  // again when reached.
  if (--taken_ == 0) {
    free_ = nullptr;
    Carve(0);
    return;
  }
  auto* freed = static_cast<FreeNode*>(node);
  freed->next = free_;
  free_ = freed;
}

VuNodePool& VuNodePool::ForListNodes() {
  static VuNodePool* const pool = new VuNodePool;
  return *pool;
}

VuNodePool& VuNodePool::ForTreeNodes() {
  static VuNodePool* const pool = new VuNodePool;
  return *pool;
}

const std::array<VuNodePool*, VuNodePool::kLargestPooledEntity / VuNodePool::kStride>& VuNodePool::EntityPools() {
  using Pools = std::array<VuNodePool*, kLargestPooledEntity / kStride>;
  static const Pools pools = [] {
    Pools made{};
    for (size_t i = 0; i < made.size(); ++i) made[i] = new VuNodePool((i + 1) * kStride);
    return made;
  }();
  return pools;
}

VuNodePool& VuNodePool::ForEntities(size_t bytes) {
  // Rounds up to whole lines: 65 bytes take 2 lines, the pool of 128-byte slots. Sizes above
  // kLargestPooledEntity would index past the array.
  const size_t lines = bytes == 0 ? 1 : (bytes + kStride - 1) / kStride;
  return *EntityPools()[lines - 1];
}

bool VuNodePool::Holds(const void* slot) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto* byte = static_cast<const char*>(slot);
  for (const auto& block : blocks_) {
    const auto* start = static_cast<const char*>(block->Data());
    if (byte >= start && byte < start + platform::LargeBlock::kHugePage) return true;
  }
  return false;
}

bool VuNodePool::GiveEntity(void* entity) {
  for (VuNodePool* pool : EntityPools()) {
    // Holds releases the mutex before Give locks it again, as std::mutex is not recursive.
    if (pool->Holds(entity)) {
      pool->Give(entity);
      return true;
    }
  }
  return false;
}
