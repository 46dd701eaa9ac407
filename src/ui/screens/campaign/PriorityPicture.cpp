/*
 * Builds the theater picture once and lends out its pixels, palette and size. Pixels hold
 * objective numbers rather than colours, so a priority change or a blink needs one palette entry
 * and no repainting. Before BuildPriorityPicture succeeds and after FreePriorityPicture the
 * accessors give null or 0, which callers must expect.
 */
#include "ui/screens/campaign/PriorityPicture.h"

#include <cstring>
#include <memory>
#include <vector>

#include "campaign/map/MapGrids.h"
#include "campaign/map/TheaterCells.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/screens/campaign/PrimaryObjectivePriorityTable.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/shared/TheaterPicture.h"
#include "vortlib/entities/GridCell.h"

namespace {

constexpr int32_t kWindow = 6321, kPictureBitmap = 6352, kPictureImage = 6352;
constexpr int32_t kPaletteEntries = PrimaryObjectivePriorityTable::kObjectives + 1;

std::unique_ptr<MenuImage>& Picture() {
  static std::unique_ptr<MenuImage> picture;
  return picture;
}

// The primary-area grid's numbers; anything that is no objective of the window reads 0.
void PaintObjectiveNumbers(MenuImage& picture) {
  std::vector<uint8_t> grid;
  BuildGridMap(GridMapKind::primaryComputed, grid);
  const size_t pixels = static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height());
  uint8_t* out = picture.Pixels();
  for (size_t i = 0; i < pixels && i < grid.size(); ++i) {
    // The palette ends at entry 49, so a grid value of 50 or more would index past it.
    out[i] = grid[i] <= PrimaryObjectivePriorityTable::kObjectives ? grid[i] : 0;
  }
}

}  // namespace

void BuildPriorityPicture() {
  if (Picture() != nullptr) return;
  BuildPriorityColourRamp();
  // Whole blocks only: at 4 cells a block, a grid 1026 cells wide gives 256 pixels.
  const int32_t w = GridWidth() / kPrimaryBlock, h = GridHeight() / kPrimaryBlock;
  Picture() = CreateEmptyImage(kPictureImage, w, h, kPaletteEntries);
  // After a failure the pointer stays null, so the next call tries again.
  if (Picture() == nullptr) return;
  PaintObjectiveNumbers(*Picture());
  if (auto* bitmap = dynamic_cast<C_Bitmap*>(screens::Find(kWindow, kPictureBitmap))) {
    bitmap->SetImage(Picture()->image);
    bitmap->Refresh();
  }
}

uint8_t* PriorityPicturePixels() { return Picture() != nullptr ? Picture()->Pixels() : nullptr; }
uint16_t* PriorityPicturePalette() { return Picture() != nullptr ? Picture()->Palette() : nullptr; }
int32_t PriorityPictureWidth() { return Picture() != nullptr ? Picture()->Width() : 0; }
int32_t PriorityPictureHeight() { return Picture() != nullptr ? Picture()->Height() : 0; }
void FreePriorityPicture() { Picture().reset(); }
