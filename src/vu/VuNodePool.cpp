/*
 * Hands out nodes of one stride, taking the most recently returned one first and otherwise cutting
 * the next from a huge-page block. Blocks are kept for reuse, and a mutex guards each Take and
 * Give.
 */
#include "vu/VuNodePool.h"

void VuNodePool::Carve(size_t block) {
  if (block == blocks_.size()) {
    blocks_.push_back(std::make_unique<platform::LargeBlock>(platform::LargeBlock::kHugePage));
  }
  block_ = block;
  next_ = static_cast<char*>(blocks_[block]->Data());
  end_ = next_ + platform::LargeBlock::kHugePage;
}

void* VuNodePool::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++taken_;
  if (free_ != nullptr) {
    FreeNode* node = free_;
    free_ = node->next;
    return node;
  }
  if (next_ == end_) Carve(next_ == nullptr ? 0 : block_ + 1);
  void* node = next_;
  next_ += kStride;
  return node;
}

void VuNodePool::Give(void* node) {
  if (node == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // With no node out, carving restarts at block 0; the free list must go, as its nodes lie in that
  // memory.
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
