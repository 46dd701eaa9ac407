/*
 * Copies names into the newest chunk and opens another when that one is closed or too full; stored
 * pointers stay valid because chunks are never resized.
 */
#include "resmgr/ResStringPool.h"

#include <cstring>
#include <new>

ResStringPool::ResStringPool(size_t firstChunkSize) : firstChunkSize_(firstChunkSize) {}

bool ResStringPool::NewChunk(size_t atLeast) {
  const size_t wanted = chunks_.empty() ? firstChunkSize_ : kChunkSize;
  // A name longer than the usual chunk gets one of its own size, terminator included.
  const size_t size = wanted < atLeast ? atLeast : wanted;
  std::unique_ptr<char[]> chunk(new (std::nothrow) char[size]);
  if (!chunk) return false;
  chunks_.push_back(std::move(chunk));
  size_ = size;
  position_ = 0;
  return true;
}

const char* ResStringPool::Store(std::string_view text) {
  const size_t needed = text.size() + 1;
  const bool closed = position_ > size_ * 85 / 100;
  if (chunks_.empty() || closed || size_ - position_ < needed) {
    if (!NewChunk(needed)) return nullptr;
  }
  char* copy = chunks_.back().get() + position_;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  position_ += needed;
  return copy;
}
