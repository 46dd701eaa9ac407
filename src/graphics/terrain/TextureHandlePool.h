#pragma once
// Texture handles made once and reused: a handle taken from the pool serves one far tile while it
// is drawn and goes back when the tile is unloaded, so surfaces are not made and released as the
// viewer moves. Every handle is made by the pool's creation callback (attached to its palette and
// given its surface) and destroyed only by DeleteAll. Not locked: its owner's lock guards it.
#include <cstddef>
#include <set>

class TextureHandle;

class TextureHandlePool {
 public:
  using Maker = void (*)(TextureHandle* handle, void* argument);

  TextureHandlePool() = default;
  ~TextureHandlePool() { DeleteAll(); }
  TextureHandlePool(const TextureHandlePool&) = delete;
  TextureHandlePool& operator=(const TextureHandlePool&) = delete;

  // Both sets empty, then `count` handles made.
  void Create(int count, Maker maker, void* argument);
  // `count` more free handles; stops when one cannot be made.
  void Grow(int count);
  // A free handle, growing the pool by 32 when none is free; null when none could be made.
  TextureHandle* Take();
  // A handle in use becomes free again; any other is ignored.
  void GiveBack(TextureHandle* handle);
  void DeleteAll();

  size_t InUseCount() const { return inUse_.size(); }
  size_t FreeCount() const { return free_.size(); }

 private:
  std::set<TextureHandle*> inUse_, free_;
  Maker maker_ = nullptr;
  void* argument_ = nullptr;
};
