/*
 * Hands out memory for deferred primitives by moving a cursor through a chain of equal blocks, so
 * nothing is released piece by piece. Create has to make the first block before Alloc can succeed;
 * Alloc then only moves forward, into the next kept block or a new one linked at the end. Reset
 * rewinds the whole chain and Free deletes it, and after either one the pointers given out earlier
 * must not be used.
 */
#include "graphics/device/BatchPool.h"

#include <cstring>
#include <new>

#include "platform/video/VideoDeviceStates.h"

void BatchEntry::ComputeSortKey() {
  if (count == 0 || vertices == nullptr) {
    key = 0;
    return;
  }
  // Two vertices at depths 0.25 and 0.75 average 0.5, which gives the key 536870912.
  float sum = 0.0f;
  for (uint32_t i = 0; i < count; ++i) {
    float z = 0.0f;
    std::memcpy(&z, vertices + static_cast<size_t>(i) * platform::video::kTLVertexSize + 8, sizeof z);
    sum += z;
  }
  // Depth values are held to 0..1 when written, so the key fits 31 bits; conversion truncates.
  key = static_cast<uint32_t>(sum / static_cast<float>(count) * 1073741824.0f);
}

BatchPool::BatchPool() = default;

BatchPool::~BatchPool() { Free(); }

BatchPool::Block* BatchPool::NewBlock(size_t size) {
  auto* block = new (std::nothrow) Block();
  if (block == nullptr) return nullptr;
  block->memory.reset(new (std::nothrow) uint8_t[size + 8]);
  if (block->memory == nullptr) {
    delete block;
    return nullptr;
  }
  block->cursor = block->memory.get();
  block->end = block->cursor + size;
  return block;
}

void BatchPool::Create() {
  if (first_ != nullptr) {
    Reset();
    return;
  }
  first_ = current_ = NewBlock(kBlockSize);
  blockCount_ = first_ != nullptr ? 1 : 0;
}

uint8_t* BatchPool::Alloc(ptrdiff_t n) {
  if (first_ == nullptr || current_ == nullptr || n <= 0 || static_cast<size_t>(n) >= kLargestRequest) return nullptr;
  const size_t size = (static_cast<size_t>(n) + 7) & ~size_t{7};
  // Blocks after the current one are empty, and the largest accepted request rounds to 0x1FFF0
  // bytes, less than a block's 0x20000, so moving on by one block is enough.
  if (static_cast<size_t>(current_->end - current_->cursor) < size) {
    if (current_->next != nullptr) {
      current_ = current_->next;
    } else {
      Block* block = NewBlock(kBlockSize);
      if (block == nullptr) return nullptr;
      current_->next = block;
      current_ = block;
      ++blockCount_;
    }
  }
  uint8_t* memory = current_->cursor;
  current_->cursor += size;
  current_->used += size;
  return memory;
}

void BatchPool::Reset() {
  for (Block* block = first_; block != nullptr; block = block->next) {
    block->cursor = block->memory.get();
    block->used = 0;
  }
  current_ = first_;
}

void BatchPool::Free() {
  while (first_ != nullptr) {
    Block* next = first_->next;
    delete first_;
    first_ = next;
  }
  current_ = nullptr;
  blockCount_ = 0;
}
