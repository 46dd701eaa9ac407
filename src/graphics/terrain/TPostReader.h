#pragma once
// How a viewpoint's queries read the posts of one level: through that level's block list, only
// where the list's available range allows, remembering the block last read. Made and used under
// the viewpoint's lock, for one query: the blocks it reads are held by the list all along.
#include <algorithm>

#include "graphics/terrain/TBlockList.h"

class TPostReader {
 public:
  TPostReader() = default;
  explicit TPostReader(const TBlockList& list) : level_(list.Level()) {
    if (level_ == nullptr) return;
    lastX_ = level_->PostsAlongX() - 1;
    lastY_ = level_->PostsAlongY() - 1;
    // The readable posts: closer to the centre than the available range, on the level.
    const int reach = list.AvailableRange() - 1;
    firstReadableX_ = std::max(0, list.CenterPostX() - reach);
    lastReadableX_ = std::min(lastX_, list.CenterPostX() + reach);
    firstReadableY_ = std::max(0, list.CenterPostY() - reach);
    lastReadableY_ = std::min(lastY_, list.CenterPostY() + reach);
  }

  const TLevel* Level() const { return level_; }

  // Moves post indices onto the level's nearest post.
  void Clamp(int& px, int& py) const {
    px = px < 0 ? 0 : (px > lastX_ ? lastX_ : px);
    py = py < 0 ? 0 : (py > lastY_ ? lastY_ : py);
  }
  // Whether the post at these indices lies on the level within the available range.
  bool Readable(int px, int py) const {
    return px >= firstReadableX_ && px <= lastReadableX_ && py >= firstReadableY_ && py <= lastReadableY_;
  }

  // The z of a readable post at indices on the level; false when not readable. Off the level is
  // not readable: clamp first to read the edge.
  bool ReadableZ(int px, int py, float& z) { return Readable(px, py) && Z(px, py, z); }
  // The z of the post at indices clamped onto the level, readable or not (a readable post's
  // neighbours lie in blocks the list holds); false when its block has not arrived.
  bool NeighbourZ(int px, int py, float& z) {
    Clamp(px, py);
    return Z(px, py, z);
  }
  // The heights of the block holding a readable post at indices on the level, when the post's
  // neighbours one post along x, along y and along both lie in that block too and it has arrived:
  // the post's z is at CellIndex, its neighbours 16, 1 and 17 further on. Else null.
  const float* CellHeights(int px, int py) const {
    if (!Readable(px, py) || (px & 15) == 15 || (py & 15) == 15) return nullptr;
    const TBlock* block = level_->GetBlock(px >> 4, py >> 4);
    return block != nullptr ? block->Heights() : nullptr;
  }
  static int CellIndex(int px, int py) { return (px & 15) * 16 + (py & 15); }
  // The post at these indices (clamped first) when it may be read; else null.
  const TPost* ReadablePost(int px, int py) {
    Clamp(px, py);
    if (!Readable(px, py)) return nullptr;
    Load(px >> 4, py >> 4);
    return posts_ != nullptr ? &posts_[(px & 15) * 16 + (py & 15)] : nullptr;
  }

 private:
  // Heights come through a cache of four blocks, one for each parity of the block indices: a walk
  // and its neighbours across a block edge keep theirs.
  bool Z(int px, int py, float& z) {
    const int bx = px >> 4, by = py >> 4;
    Cached& cached = heightCache_[(bx & 1) | (by & 1) << 1];
    if (cached.x != bx || cached.y != by) {
      cached.x = bx;
      cached.y = by;
      const TBlock* block = level_->GetBlock(bx, by);
      cached.heights = block != nullptr ? block->Heights() : nullptr;
    }
    if (cached.heights == nullptr) return false;
    z = cached.heights[(px & 15) * 16 + (py & 15)];
    return true;
  }
  void Load(int bx, int by) {
    if (bx == blockX_ && by == blockY_) return;
    blockX_ = bx;
    blockY_ = by;
    const TBlock* block = level_->GetBlock(bx, by);
    const TBlockPosts* data = block != nullptr ? block->data.load(std::memory_order_acquire) : nullptr;
    posts_ = data != nullptr ? data->posts : nullptr;
  }

  const TLevel* level_ = nullptr;
  int lastX_ = -1, lastY_ = -1;
  int firstReadableX_ = 0, lastReadableX_ = -1, firstReadableY_ = 0, lastReadableY_ = -1;
  int blockX_ = -1, blockY_ = -1;
  const TPost* posts_ = nullptr;
  struct Cached {
    int x = -1, y = -1;
    const float* heights = nullptr;
  };
  Cached heightCache_[4];
};
