// The ownership map's blocks, brush, reset and restore, its pictures, the owner of a cell and the
// map applied to the objectives.
#include "ui/screens/tactical/OwnershipMap.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ColorTables.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/shared/TheaterPicture.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameThreads.h"

namespace {

using namespace tactical;

// Edits and draws a grid of team numbers that packs two map blocks into each byte of the
// campaign's ownership grid. Mouse events paint or fill it, mark it dirty and rebuild the picture;
// a button press or a reset first copies the grid for undo. A small image shows one pixel per
// block, and a big one is scaled to its control. Edits reach the objectives when the map is
// applied, each objective taking its owner from its own block or a nearby one. The undo copy,
// dirty flag and images share one static editor.
constexpr int32_t kPaletteColours = 16;
constexpr int32_t kEventWindowPicture = 40082;
constexpr int kBrushBlocks = 6;
// The blocks around a cell's own OwnerAt asks, in order: (bytes east, rows north); a byte holds
// two blocks.
constexpr std::array<std::pair<int, int>, 20> kNeighbours = {{
    {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {2, 0}, {-2, 0},
    {0, 2}, {0, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2},
}};

// The dirty flag means the grid may differ from what the objectives were last given. The undo is a
// whole copy of the grid, one step deep. The big image is used only while the small one exists.
struct OwnershipEditor {
  bool dirty = false;
  std::vector<uint8_t> undo;
  std::unique_ptr<MenuImage> small, big;
};

OwnershipEditor& Editor() {
  static OwnershipEditor editor;
  return editor;
}

// Cells beyond the last whole block are dropped by the division and belong to no block.
int BlocksWide() { return GridWidth() / kOwnerBlock; }
int BlocksHigh() { return GridHeight() / kOwnerBlock; }

// Both pictures, and the campaign's screens' colours for the teams' colour numbers.
void PaintPalette(MenuImage& picture) {
  uint16_t* palette = picture.Palette();
  if (palette == nullptr) return;
  // Pixels hold team numbers, so a team's colour changes through this table alone. Entry 0 and the
  // entries of absent teams become colour 0.
  for (int i = 0; i < 8; ++i) {
    const TeamClass* team = i > 0 ? GetTeamObject(i) : nullptr;
    palette[i] = team != nullptr ? UI_RGBTo16(TeamColourOf(team->Data().colour)) : 0;
  }
}

void PaintPixels(MenuImage& picture, const OwnershipBlocks& blocks, int sx, int sy) {
  uint8_t* pixels = picture.Pixels();
  const int32_t w = picture.Width(), h = picture.Height();
  // The picture must be an exact multiple of the blocks: 64 blocks at a scale of 4 need a width of
  // 256. With another size nothing is drawn, which keeps the block lookups below in range.
  if (pixels == nullptr || w != blocks.Width() * sx || h != blocks.Height() * sy) return;
  for (int32_t row = 0; row < h; ++row) {
    // With 10 blocks of height and a scale of 4, rows 0 to 3 show block row 9 and row 39 shows
    // block row 0.
    const int y = blocks.Height() - 1 - row / sy;  // north at the top
    for (int32_t column = 0; column < w; ++column) {
      const int value = blocks.Get(column / sx, y);
      pixels[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(column)] =
          static_cast<uint8_t>(IsOwnerValue(value) ? value : 0);
    }
  }
}

void ShowPicture(C_Base* control, C_ResEntry* picture) {
  if (control == nullptr || picture == nullptr) return;
  // A button takes the picture for its state 0. A control that is neither button nor bitmap is
  // only refreshed.
  if (auto* button = dynamic_cast<C_Button*>(control)) {
    button->SetImage(0, picture);
  } else if (auto* bitmap = dynamic_cast<C_Bitmap*>(control)) {
    bitmap->SetImage(picture);
  }
  control->Refresh();
}

void ShowChosenPicture(int32_t windowId, int32_t controlId) {
  C_Window* window = Window(windowId);
  C_Base* control = window != nullptr ? window->FindControl(controlId) : nullptr;
  // ChooseBigMap also redraws the images from the grid, so the control gets the current blocks
  // without a separate draw.
  if (control != nullptr) ShowPicture(control, ChooseBigMap(window, control));
}

// The last event that changed the picture leaves it rebuilt on the control.
void RebuildPicture(C_Base* control) {
  if (control == nullptr) return;
  DrawOwnershipImage();
  ShowPicture(control, ChooseBigMap(control->GetParent(), control));
}

// The range is tested first, so the team lookup sees only valid slots.
bool TeamSlotExists(int team) { return team >= 0 && team < kNumTeams && GetTeamObject(team) != nullptr; }

}  // namespace

namespace tactical {

// The dimensions come from the map, not from the grid's length, so ByteOf has to check both.
OwnershipBlocks OwnershipBlocks::Campaign() { return OwnershipBlocks(TheCampaign.OwnershipGrid, BlocksWide(), BlocksHigh()); }

size_t OwnershipBlocks::Bytes(int w6, int h6) {
  if (w6 <= 0 || h6 <= 0) return 0;
  // An odd number of blocks needs a half-used last byte: 5 by 5 gives 25 blocks in 13 bytes.
  return (static_cast<size_t>(w6) * static_cast<size_t>(h6) + 1) / 2;
}

bool OwnershipBlocks::ByteOf(int x, int y, size_t* byte, int* shift) const {
  if (!Inside(x, y)) return false;
  // Blocks are numbered on across rows without padding. With a width of 10, block (3, 2) is number
  // 23: byte 11, shift 4, the upper half.
  const size_t block = static_cast<size_t>(y) * static_cast<size_t>(w6_) + static_cast<size_t>(x);
  *byte = block / 2;
  *shift = static_cast<int>(block % 2) * 4;
  // A position inside the map can still lie past the end of an empty or short grid; false keeps
  // Get and Set from touching it.
  return *byte < grid_.size();
}

int OwnershipBlocks::Get(int x, int y) const {
  size_t byte = 0;
  int shift = 0;
  // A block out of reach reads as 0, the same as one cleared by a reset.
  return ByteOf(x, y, &byte, &shift) ? (grid_[byte] >> shift) & 0x0F : 0;
}

void OwnershipBlocks::Set(int x, int y, int value) {
  size_t byte = 0;
  int shift = 0;
  if (!ByteOf(x, y, &byte, &shift)) return;
  // Only the addressed half changes: writing 7 to the upper half of 0x25 gives 0x75. The mask
  // keeps a larger value from spilling into the neighbouring block.
  grid_[byte] = static_cast<uint8_t>((grid_[byte] & ~(0x0F << shift)) | ((value & 0x0F) << shift));
}

}  // namespace tactical

// ---- brush, undo, reset and restore ----

void PaintOwnershipAt(int cx, int cy) {
  OwnershipBlocks blocks = OwnershipBlocks::Campaign();
  Editor().dirty = true;
  const int paint = TacticalScreens().paintTeam;
  // Screen rows count down from the north, grid rows up from the south. For cx 20, cy 30 and a
  // height of 100 the brush covers x 17 to 22 and y 66 to 71, around the block (20, 69) under the
  // pointer.
  const int x0 = cx - kBrushBlocks / 2, y0 = blocks.Height() - cy - 4;
  for (int x = x0; x < x0 + kBrushBlocks; ++x) {
    for (int y = y0; y < y0 + kBrushBlocks; ++y) {
      // Blocks outside the map or without land keep their value, so a stroke along a coast paints
      // the land only.
      if (blocks.Inside(x, y) && BlockHasLand(x * kOwnerBlock, y * kOwnerBlock) != 0) blocks.Set(x, y, paint);
    }
  }
}

void SaveOwnershipUndo() {
  // An empty grid leaves the previous copy in place.
  if (TheCampaign.OwnershipGrid.empty()) return;
  Editor().undo = TheCampaign.OwnershipGrid;
}

const std::vector<uint8_t>& OwnershipUndo() { return Editor().undo; }

bool OwnershipDirty() { return Editor().dirty; }

void ResetOwnershipCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  // The copy must come before the fill, or the restore would bring back zeros.
  SaveOwnershipUndo();
  std::fill(TheCampaign.OwnershipGrid.begin(), TheCampaign.OwnershipGrid.end(), 0);
  Editor().dirty = true;
  RefreshOwnershipImages();
}

void RestoreOwnershipCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  const std::vector<uint8_t>& undo = Editor().undo;
  // A copy made for another map size would not fit the blocks: only an equal one goes back.
  if (!undo.empty() && undo.size() == TheCampaign.OwnershipGrid.size()) {
    // The copy is kept, so restoring again gives the same grid. The state replaced here is not
    // saved, so a restore cannot itself be undone.
    TheCampaign.OwnershipGrid = undo;
    Editor().dirty = true;
  }
  RefreshOwnershipImages();
}

void OwnershipPaintTeamCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) TacticalScreens().paintTeam = TacticalScreens().currentTeam;
}

void OwnershipEraseCB(int32_t, int16_t event, C_Base*) {
  // Painting with 0 gives blocks the value a reset leaves.
  if (event != kRelease) TacticalScreens().paintTeam = 0;
}

void OwnershipMapCB(int32_t, int16_t event, C_Base* control) {
  if (control == nullptr) return;
  if (event != C_TYPE_RMOUSEDOWN && event != C_TYPE_LMOUSEDOWN && event != C_TYPE_DRAGXY && event != C_TYPE_LMOUSEUP) {
    return;
  }
  const OwnershipBlocks blocks = OwnershipBlocks::Campaign();
  if (blocks.Width() <= 0 || blocks.Height() <= 0) return;
  // The size of a block on screen, at least 1 so the divisions below cannot fail: a control 260
  // pixels wide over 64 blocks gives 4, and x 50 then falls in column 12.
  const int sx = std::max(1, control->GetW() / blocks.Width()), sy = std::max(1, control->GetH() / blocks.Height());
  const int cx = control->GetRelX() / sx, cy = control->GetRelY() / sy;
  switch (event) {
    case C_TYPE_RMOUSEDOWN:
      SaveOwnershipUndo();
      // The flood fill does not mark the grid dirty itself, unlike the brush.
      Editor().dirty = true;
      FloodFillOwnership(cx - 3, blocks.Height() - cy - 4);
      break;
    case C_TYPE_LMOUSEDOWN:
      SaveOwnershipUndo();
      PaintOwnershipAt(cx, cy);
      break;
    // A drag saves no undo copy, so a restore goes back to before the whole stroke and not just
    // its last step.
    case C_TYPE_DRAGXY: PaintOwnershipAt(cx, cy); break;
    default: Editor().dirty = true; break;
  }
  RebuildPicture(control);
}

// ---- the owner of a cell, and the map applied ----

int OwnerAt(int cellX, int cellY) {
  const OwnershipBlocks blocks = OwnershipBlocks::Campaign();
  const int bx = cellX / kOwnerBlock, by = cellY / kOwnerBlock;
  // The cell's own block decides when it holds an owner. Otherwise the first neighbour with one
  // wins, so the order of the table settles ties: for block (10, 5) it asks (12, 5), (8, 5), (10,
  // 6) and so on.
  if (const int own = blocks.Get(bx, by); IsOwnerValue(own)) return own;
  for (const auto& [east, north] : kNeighbours) {
    // Outside the block's own row or the map there is no neighbour: the row before or after it
    // would hand in an owner from the far side of the theater.
    const int x = bx + 2 * east, y = by + north;
    if (!blocks.Inside(x, y)) continue;
    if (const int value = blocks.Get(x, y); IsOwnerValue(value)) return value;
  }
  return 0;
}

void ApplyOwnershipMap() {
  {
    // The lock covers the owners and both rebuilds, so code that takes the same lock never meets
    // new owners with an old front.
    const NamedLockGuard hold(campCritical);
    ForEachObjective([](CampBaseClass* entity) {
      auto* objective = dynamic_cast<ObjectiveClass*>(entity);
      if (objective == nullptr) return;
      GridIndex x = 0, y = 0;
      objective->GetLocation(&x, &y);
      const int owner = OwnerAt(x, y);
      if (TeamSlotExists(owner)) {
        const auto team = static_cast<uint8_t>(owner);
        // The setters are called only on a real change, so applying an unchanged map leaves
        // matching objectives untouched.
        if (objective->GetOwner() != team) objective->SetOwner(team);
        if (objective->GetHomeOwner() != team) objective->SetHomeOwner(team);
      } else if (objective->GetOwner() != 0) {
        // No existing team was found for this place, so both owners go to 0. An objective already
        // owned by 0 is skipped, its home owner included.
        objective->SetOwner(0);
        objective->SetHomeOwner(0);
      }
    });
    // The rebuilds follow the loop so that they work from the new owners.
    RebuildFrontObjectives();
    RebuildFLOT();
  }
  // The lock's scope has ended here, so it is not held during the map refresh.
  if (C_Map* map = CampaignMap()) map->Refresh();
}

void ApplyPendingOwnership() {
  OwnershipEditor& editor = Editor();
  if (!editor.dirty) return;
  ApplyOwnershipMap();
  if (gUnitViewManager != nullptr) gUnitViewManager->Refresh();
  // Cleared only after the map is applied; further calls then do nothing until the next edit.
  editor.dirty = false;
}

// Drops the editor's state but not the campaign's grid. Edits not yet applied stay in the grid,
// yet no longer count as pending.
void CleanupOwnershipMap() {
  OwnershipEditor& editor = Editor();
  editor.undo = {};
  editor.small.reset();
  editor.big.reset();
  editor.dirty = false;
}

// ---- pictures ----

C_ResEntry* SmallOwnershipImage() { return Editor().small != nullptr ? Editor().small->image : nullptr; }

void DrawOwnershipImage() {
  OwnershipEditor& editor = Editor();
  const OwnershipBlocks blocks = OwnershipBlocks::Campaign();
  if (editor.small != nullptr) {
    PaintPalette(*editor.small);
    PaintPixels(*editor.small, blocks, 1, 1);
  }
  if (editor.big != nullptr && blocks.Width() > 0 && blocks.Height() > 0) {
    PaintPalette(*editor.big);
    // The scale is recovered from the image size: 256 pixels over 64 blocks give 4. An image left
    // from another map size fails the exact size test in PaintPixels and is not drawn.
    PaintPixels(*editor.big, blocks, editor.big->Width() / blocks.Width(), editor.big->Height() / blocks.Height());
  }
}

C_ResEntry* ChooseBigMap(C_Window* window, C_Base* control) {
  OwnershipEditor& editor = Editor();
  const int w6 = BlocksWide(), h6 = BlocksHigh();
  // A map under one block a side has no picture to show.
  if (editor.small == nullptr || w6 <= 0 || h6 <= 0) return nullptr;
  const platform::Rect* area = window != nullptr && control != nullptr ? window->ClientRect(control->GetClient()) : nullptr;
  // The room is the control's client area if there is one, otherwise the window's size, otherwise
  // 0, which ends in a scale of 1.
  const int32_t pxW = area != nullptr ? area->right - area->left : (window != nullptr ? window->GetW() : 0);
  const int32_t pxH = area != nullptr ? area->bottom - area->top : (window != nullptr ? window->GetH() : 0);
  // Scales are whole numbers and independent for each axis: an area of 300 by 210 over 64 by 64
  // blocks gives 4 and 3, so a picture of 256 by 192.
  const int sx = std::max(1, pxW / w6), sy = std::max(1, pxH / h6);
  if (sx == 1 && sy == 1) {
    DrawOwnershipImage();
    return editor.small->image;
  }
  const int32_t bigW = w6 * sx, bigH = h6 * sy;
  // The big image is reused while its size fits and replaced when the scale or the map changes.
  if (editor.big == nullptr || editor.big->Width() != bigW || editor.big->Height() != bigH) {
    editor.big = CreateEmptyImage(kBigOwnershipImage, bigW, bigH, kPaletteColours);
  }
  LogPrint(LogCat::gui, LogLevel::notice, "Choosing big map at *%d,%d to make %d,%d in window %dx%d", sx, sy, bigW, bigH,
           pxW, pxH);
  DrawOwnershipImage();
  // If the big image could not be made, the small one stands in.
  return editor.big != nullptr ? editor.big->image : editor.small->image;
}

void UpdateOwnershipImages() {
  OwnershipEditor& editor = Editor();
  const int w6 = BlocksWide(), h6 = BlocksHigh();
  // Both images are sized by the map's blocks, so after a change of map both go and are made anew.
  if (editor.small != nullptr && (editor.small->Width() != w6 || editor.small->Height() != h6)) {
    editor.small.reset();
    editor.big.reset();
  }
  // A game loaded for editing has no grid until the campaign's first cycle: it is made now from
  // the objectives, as that cycle would.
  if (w6 > 0 && h6 > 0 && TheCampaign.OwnershipGrid.empty()) BuildGridMap(GridMapKind::ownership, TheCampaign.OwnershipGrid);
  // The small image is made only once a grid exists; the refresh and the picture choice take its
  // presence as the sign that there is something to show.
  if (editor.small == nullptr && w6 > 0 && h6 > 0 && !TheCampaign.OwnershipGrid.empty()) {
    editor.small = CreateEmptyImage(kSmallOwnershipImage, w6, h6, kPaletteColours);
  }
  if (editor.small == nullptr) return;
  DrawOwnershipImage();
  ShowChosenPicture(kTeamWindow, kOwnershipPicture);
  ShowChosenPicture(kEventWindow, kEventWindowPicture);
  ShowChosenPicture(kTeamChoiceWindow, kEventWindowPicture);
}

void RefreshOwnershipImages() {
  // Does nothing until UpdateOwnershipImages has made the small image. A reset or restore made
  // earlier still changes the grid, and the picture is drawn from it later.
  if (Editor().small == nullptr) return;
  ShowChosenPicture(kTeamWindow, kOwnershipPicture);
  ShowChosenPicture(kEventWindow, kEventWindowPicture);
}
