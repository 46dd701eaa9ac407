/*
 * Keeps handles in two sets, free and in use, and moves a pointer between them on Take and
 * GiveBack. Create stores the callback before it grows the pool, so that later growth inside Take
 * makes handles the same way.
 */
#include "graphics/terrain/TextureHandlePool.h"

#include <new>

#include "graphics/device/TextureHandle.h"

void TextureHandlePool::Create(int count, Maker maker, void* argument) {
  // Handles still in use are destroyed too, so holders must drop their pointers before calling
  // this.
  DeleteAll();
  maker_ = maker;
  argument_ = argument;
  Grow(count);
}

void TextureHandlePool::Grow(int count) {
  for (int i = 0; i < count; ++i) {
    auto* handle = new (std::nothrow) TextureHandle();
    if (handle == nullptr) return;
    if (maker_ != nullptr) maker_(handle, argument_);
    free_.insert(handle);
  }
}

TextureHandle* TextureHandlePool::Take() {
  if (free_.empty()) Grow(32);
  if (free_.empty()) return nullptr;
  TextureHandle* handle = *free_.begin();
  free_.erase(free_.begin());
  inUse_.insert(handle);
  return handle;
}

void TextureHandlePool::GiveBack(TextureHandle* handle) {
  if (inUse_.erase(handle) == 1) free_.insert(handle);
}

void TextureHandlePool::DeleteAll() {
  for (TextureHandle* handle : inUse_) delete handle;
  for (TextureHandle* handle : free_) delete handle;
  inUse_.clear();
  free_.clear();
}
