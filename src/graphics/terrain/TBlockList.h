#pragma once
// The square of blocks one viewer keeps requested on one terrain level: (2R + 1)^2 blocks around
// the block under the viewer, R the range in blocks. Moving the viewer by one block adds the new
// row or column and releases what fell out of the keep range (R + 1); a larger jump rebuilds the
// square, requesting the new blocks before releasing the old, so blocks in both stay loaded.
//
// After each update the list knows the height extremes of its arrived blocks and its available
// range: how far around the centre post every block has arrived. A post of the level may be read
// when GetDistance of it is below the available range.
//
// A list is used under its viewpoint's lock (TViewPoint.h). Cost: an update fetches the header of
// every block in the square; a move by one block requests 2R + 1 blocks (4R + 1 on a diagonal).
#include <list>

#include "graphics/terrain/TLevel.h"

class TBlockList {
 public:
  struct Entry {
    TBlock* block = nullptr;
    int x = 0, y = 0;
  };

  TBlockList() = default;
  ~TBlockList() { Clear(); }
  TBlockList(const TBlockList&) = delete;
  TBlockList& operator=(const TBlockList&) = delete;

  void Setup(TLevel* level, float range, bool requestTextures);
  // Moves the square to the viewer at (x, y) feet.
  void Update(double x, double y);
  // Releases every block.
  void Clear();
  void ReleaseTextures();

  int GetDistance(int px, int py) const;
  const TPost* GetPost(int px, int py) const { return level_ != nullptr ? level_->GetPost(px, py) : nullptr; }
  void LockLevel() const {
    if (level_ != nullptr) level_->Lock();
  }
  void UnlockLevel() const {
    if (level_ != nullptr) level_->Unlock();
  }

  TLevel* Level() const { return level_; }
  int CenterPostX() const { return centerPostX_; }
  int CenterPostY() const { return centerPostY_; }
  int CenterBlockX() const { return centerBlockX_; }
  int CenterBlockY() const { return centerBlockY_; }
  float HighestZ() const { return highestZ_; }
  float LowestZ() const { return lowestZ_; }
  int RangeInPosts() const { return rangeInPosts_; }
  int AvailableRange() const { return availableRange_; }
  int RangeInBlocks() const { return rangeInBlocks_; }
  int KeepRange() const { return keepRange_; }
  // Newest first.
  const std::list<Entry>& Entries() const { return entries_; }

 private:
  void AddBlock(int bx, int by);
  void DropFarBlocks();
  void Move(int dx, int dy);
  void Rebuild();
  void ComputeExtremes();
  // The distance in posts from the centre post to the nearest post of a block along one axis.
  static int DistanceTo(int block, int centerBlock, int centerPost);

  TLevel* level_ = nullptr;
  int centerPostX_ = -5000, centerPostY_ = -5000;
  int centerBlockX_ = -5000, centerBlockY_ = -5000;
  float highestZ_ = -1000000.0f, lowestZ_ = 1000000.0f;
  std::list<Entry> entries_;
  int rangeInPosts_ = 0;
  int availableRange_ = -1;
  int rangeInBlocks_ = 0;
  int keepRange_ = 0;
  bool requestTextures_ = false;
};
