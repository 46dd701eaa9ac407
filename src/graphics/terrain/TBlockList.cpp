/*
 * Keeps a square of terrain blocks requested around a moving viewer and measures how much of it
 * has arrived. Update turns the position into a centre post and block, moves or rebuilds the
 * square when the block has changed, and rescans the blocks each time, since reads finish between
 * updates. Each entry of the list stands for one reference: AddBlock takes it, and DropFarBlocks
 * or Rebuild gives it back.
 */
#include "graphics/terrain/TBlockList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TerrainErrors.h"

namespace {
constexpr const char* kSource = "Tblklist";
}  // namespace

void TBlockList::Setup(TLevel* level, float range, bool requestTextures) {
  Clear();
  level_ = level;
  requestTextures_ = requestTextures;
  rangeInPosts_ = level != nullptr ? static_cast<int>(std::ceil(range / level->PostSpacing())) : 0;
  rangeInBlocks_ = level != nullptr ? static_cast<int>(std::ceil(range / level->BlockSize())) : 0;
  keepRange_ = rangeInBlocks_ + 1;
  // A centre this far away makes the first Update for a viewer on the map see a jump of more than
  // one block, so it rebuilds.
  centerPostX_ = centerPostY_ = centerBlockX_ = centerBlockY_ = -5000;
  availableRange_ = -1;
}

void TBlockList::Update(double x, double y) {
  if (level_ == nullptr) return;
  const int oldBlockX = centerBlockX_, oldBlockY = centerBlockY_;
  centerPostX_ = TerrainPostIndex(x, level_->Number());
  centerPostY_ = TerrainPostIndex(y, level_->Number());
  centerBlockX_ = centerPostX_ >> 4;
  centerBlockY_ = centerPostY_ >> 4;
  if (centerBlockX_ != oldBlockX || centerBlockY_ != oldBlockY) {
    const int dx = centerBlockX_ - oldBlockX, dy = centerBlockY_ - oldBlockY;
    if (std::abs(dx) > 1 || std::abs(dy) > 1) {
      Rebuild();
    } else {
      Move(dx, dy);
    }
  }
  ComputeExtremes();
}

void TBlockList::Clear() {
  rangeInBlocks_ = 0;
  // With a keep range of 0 no distance passes the strict comparison in DropFarBlocks, so every
  // entry is released.
  keepRange_ = 0;
  DropFarBlocks();
}

void TBlockList::ReleaseTextures() {
  for (const Entry& entry : entries_) level_->ReleaseBlockTextures(entry.block);
}

int TBlockList::GetDistance(int px, int py) const {
  return std::max(std::abs(px - centerPostX_), std::abs(py - centerPostY_));
}

void TBlockList::AddBlock(int bx, int by) {
  TBlock* block = level_->RequestBlock(bx, by, requestTextures_);
  if (block == nullptr) TerrainFatal(kSource, __LINE__, "I failed to find a terrain block!");
  // The entry keeps the coordinates asked for, because RequestBlock answers a place outside the
  // level with block (0, 0), while DropFarBlocks has to judge by the place.
  entries_.push_front(Entry{block, bx, by});
}

void TBlockList::DropFarBlocks() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (std::abs(entry->x - centerBlockX_) < keepRange_ && std::abs(entry->y - centerBlockY_) < keepRange_) {
      ++entry;
      continue;
    }
    level_->ReleaseBlock(entry->block);
    entry = entries_.erase(entry);
  }
}

void TBlockList::Move(int dx, int dy) {
  const int range = rangeInBlocks_;
  DropFarBlocks();
  if (dy != 0) {
    const int by = centerBlockY_ + (dy > 0 ? range : -range);
    for (int bx = centerBlockX_ - range; bx <= centerBlockX_ + range; ++bx) AddBlock(bx, by);
  }
  if (dx != 0) {
    const int bx = centerBlockX_ + (dx > 0 ? range : -range);
    // On a diagonal step the new row already holds the corner: with range 2 and a new centre (10,
    // 10) after a step of (1, 1), the row adds (8..12, 12) and the column (12, 8..11).
    const int first = centerBlockY_ - range + (dy < 0 ? 1 : 0);
    const int last = centerBlockY_ + range - (dy > 0 ? 1 : 0);
    for (int by = first; by <= last; ++by) AddBlock(bx, by);
  }
}

void TBlockList::Rebuild() {
  std::list<Entry> old;
  old.swap(entries_);
  const int range = rangeInBlocks_;
  for (int by = centerBlockY_ - range; by <= centerBlockY_ + range; ++by) {
    for (int bx = centerBlockX_ - range; bx <= centerBlockX_ + range; ++bx) AddBlock(bx, by);
  }
  for (const Entry& entry : old) level_->ReleaseBlock(entry.block);
}

// Counts the posts lying between the centre post and the block, one less than the step to its
// nearest post. From post 37 (block 2, offset 5), block 3 gives 16 - 5 - 1 = 10 although post 48
// is 11 away, and block 1 gives 5.
int TBlockList::DistanceTo(int block, int centerBlock, int centerPost) {
  if (block == centerBlock) return 0;
  if (block < centerBlock) return (centerBlock - block - 1) * 16 + (centerPost & 15);
  return (block - centerBlock) * 16 - (centerPost & 15) - 1;
}

void TBlockList::ComputeExtremes() {
  availableRange_ = rangeInPosts_;
  lowestZ_ = 1000000.0f;
  highestZ_ = -1000000.0f;
  const int firstX = (centerPostX_ - rangeInPosts_) >> 4, lastX = (centerPostX_ + rangeInPosts_) >> 4;
  const int firstY = (centerPostY_ - rangeInPosts_) >> 4, lastY = (centerPostY_ + rangeInPosts_) >> 4;
  for (int bx = firstX; bx <= lastX; ++bx) {
    for (int by = firstY; by <= lastY; ++by) {
      const TBlock* block = level_->GetBlock(bx, by);
      if (block != nullptr && block->Posts() != nullptr) {
        lowestZ_ = std::min(lowestZ_, block->lowestZ);
        highestZ_ = std::max(highestZ_, block->highestZ);
        continue;
      }
      const int distance = std::max(DistanceTo(bx, centerBlockX_, centerPostX_), DistanceTo(by, centerBlockY_, centerPostY_));
      // A centre block that has not arrived gives 0, which leaves no post readable.
      availableRange_ = std::min(availableRange_, distance);
    }
  }
}
