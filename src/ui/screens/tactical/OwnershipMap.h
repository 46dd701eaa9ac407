#pragma once
// The engagement editor's ownership map: who owns each block of 6 x 6 campaign cells, painted on a
// small picture of the campaign's ownership grid (MapGrids.h) with a brush and a flood fill, reset
// and restored through one undo copy, and applied to the objectives when the editor leaves the
// picture (every tab, the save).
//
// Layout: the campaign's own nibble layout, blocks numbered row by row from the south-west corner
// (block k = y x W6 + x, byte k / 2, low nibble for even k), so a map with an odd number of blocks
// per row keeps its last column in its own row. A value 1..7 is the owning team, 0 no owner; a value
// with bit 3 set (15: no objective near) owns nothing.
//
// Cost: painting touches 36 blocks; the fill and the pictures walk every block once; applying walks
// the objectives once and rebuilds the front line. Main (menu) thread; the campaign thread only
// reads the grid while the editor is paused in edit mode.
#include <cstdint>
#include <vector>

#include "ui/toolkit/C_Base.h"

class C_ResEntry;
class C_Window;

namespace tactical {

inline constexpr int32_t kOwnershipPicture = 30910;
inline constexpr int32_t kPaintTeamButton = 40071, kEraseButton = 40072, kResetButton = 40073, kRestoreButton = 40074;
inline constexpr int32_t kSmallOwnershipImage = 1, kBigOwnershipImage = 2;

// The blocks of a grid of w6 x h6: reads outside the map or the array give 0, writes there are lost.
class OwnershipBlocks {
 public:
  OwnershipBlocks(std::vector<uint8_t>& grid, int w6, int h6) : grid_(grid), w6_(w6), h6_(h6) {}
  // The blocks of the campaign's grid at the current map size.
  static OwnershipBlocks Campaign();
  int Width() const { return w6_; }
  int Height() const { return h6_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w6_ && y < h6_; }
  int Get(int x, int y) const;
  void Set(int x, int y, int value);
  // Bytes the layout needs: (W6 x H6 + 1) / 2.
  static size_t Bytes(int w6, int h6);

 private:
  bool ByteOf(int x, int y, size_t* byte, int* shift) const;
  std::vector<uint8_t>& grid_;
  int w6_, h6_;
};

// Whether a block's value names an owner (1..7).
inline bool IsOwnerValue(int value) { return value >= 1 && value <= 7; }

// The fill on any blocks with any land test (FloodFillOwnership passes the campaign's).
void FloodFillBlocks(OwnershipBlocks& blocks, int seedX, int seedY, int paint, bool (*land)(int x, int y));

}  // namespace tactical

// ---- the fill (OwnershipFill.cpp) ----
// The first nonzero ground cover of the 36 cells of the block whose south-west cell is given
// (columns outer, rows inner); 0 for water.
int BlockHasLand(int cellX, int cellY);
// Fills from the seed block the 4-connected land blocks that hold the seed's value with the paint
// team, breadth first. The seed value is taken from the seed block here.
void FloodFillOwnership(int seedX, int seedY);
// The fill's test for a block: inside, not the paint team, the seed value, land.
bool OwnershipFillTest(int x, int y);

// ---- the map (OwnershipMap.cpp) ----
// Paints the 6 x 6 blocks around the picture cell (cx, cy), rows counted from the top, with the
// paint team, land blocks inside the map only.
void PaintOwnershipAt(int cx, int cy);
void SaveOwnershipUndo();
// The undo copy (empty until the first save).
const std::vector<uint8_t>& OwnershipUndo();
// The owner of the cell: its block's owner, else the first owner among the 20 blocks around it
// (pairs of blocks east and west, rows north and south, outside the map skipped); 0 when none.
int OwnerAt(int cellX, int cellY);
void ApplyOwnershipMap();
// Applies the map when it was changed since it was last applied.
void ApplyPendingOwnership();
bool OwnershipDirty();
// Frees the pictures and the undo copy (the menus' clean-up).
void CleanupOwnershipMap();

// ---- pictures ----
// The picture for the control inside its window's client area: the small one (one pixel a block)
// when the area has no room for more, else the big one at whole multiples per axis; null without
// a small picture or with a map of no block.
C_ResEntry* ChooseBigMap(C_Window* window, C_Base* control);
// The picture's pixels and palette again from the grid and the teams' colours.
void DrawOwnershipImage();
void UpdateOwnershipImages();
void RefreshOwnershipImages();
// The small picture, or null (tests).
C_ResEntry* SmallOwnershipImage();

// ---- callbacks (window 30600) ----
void OwnershipPaintTeamCB(int32_t id, int16_t event, C_Base* control);
void OwnershipEraseCB(int32_t id, int16_t event, C_Base* control);
void ResetOwnershipCB(int32_t id, int16_t event, C_Base* control);
void RestoreOwnershipCB(int32_t id, int16_t event, C_Base* control);
void OwnershipMapCB(int32_t id, int16_t event, C_Base* control);
