// The ownership map's flood fill and the land test it and the brush share.
#include <deque>
#include <utility>

#include "campaign/map/MapGrids.h"
#include "campaign/map/TheaterCells.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"

namespace {

using tactical::OwnershipBlocks;

bool CampaignBlockHasLand(int x, int y) { return BlockHasLand(x * kOwnerBlock, y * kOwnerBlock) != 0; }

// What the fill compares against while it runs.
struct FillRun {
  OwnershipBlocks* blocks = nullptr;
  int seed = 0;
  int paint = 0;
  bool (*land)(int x, int y) = nullptr;

  bool Passes(int x, int y) const {
    if (blocks == nullptr || !blocks->Inside(x, y)) return false;
    const int value = blocks->Get(x, y);
    return value != paint && value == seed && land(x, y);
  }
};

FillRun& CurrentFill() {
  static FillRun run;
  return run;
}

}  // namespace

int BlockHasLand(int cellX, int cellY) {
  for (int x = cellX; x < cellX + kOwnerBlock; ++x) {
    for (int y = cellY; y < cellY + kOwnerBlock; ++y) {
      if (const int cover = GetGroundCover(static_cast<GridIndex>(x), static_cast<GridIndex>(y)); cover != 0) {
        return cover;
      }
    }
  }
  return 0;
}

bool OwnershipFillTest(int x, int y) { return CurrentFill().Passes(x, y); }

void FloodFillOwnership(int seedX, int seedY) {
  OwnershipBlocks blocks = OwnershipBlocks::Campaign();
  tactical::FloodFillBlocks(blocks, seedX, seedY, tactical::TacticalScreens().paintTeam, CampaignBlockHasLand);
}

namespace tactical {

void FloodFillBlocks(OwnershipBlocks& blocks, int seedX, int seedY, int paint, bool (*land)(int x, int y)) {
  if (!blocks.Inside(seedX, seedY)) return;
  FillRun& run = CurrentFill();
  run = FillRun{&blocks, blocks.Get(seedX, seedY), paint, land};
  // A block may be queued more than once: the test at the front skips one already filled.
  std::deque<std::pair<int, int>> queue;
  if (OwnershipFillTest(seedX, seedY)) queue.emplace_back(seedX, seedY);
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    if (OwnershipFillTest(x, y)) {
      blocks.Set(x, y, paint);
      queue.emplace_back(x + 1, y);
      queue.emplace_back(x - 1, y);
      queue.emplace_back(x, y + 1);
      queue.emplace_back(x, y - 1);
    }
    queue.pop_front();
  }
  run = FillRun{};
}

}  // namespace tactical
