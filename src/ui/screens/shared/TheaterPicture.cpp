/*
 * Makes palette images in memory and paints the campaign's ownership grid into them, one team
 * index per pixel. CreateEmptyImage lays pixels and palette into one block held by the image's own
 * resource file. PaintTheaterPicture fills both from the converted team colours and the grid, and
 * ChooseMapPicture enlarges the result by a whole factor. The converted colours are kept in one
 * shared table, made again when the screen's colour masks differ.
 */
#include "ui/screens/shared/TheaterPicture.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/map/MapGrids.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ResRecord.h"

namespace {

constexpr int32_t kMaxPalette = 256;
constexpr int32_t kMaxSide = 4096;
constexpr uint32_t kColourKey = 0xFF00FF;
constexpr uint32_t kTeamColours[] = {0xEEEEEE, 0x008000, 0xFFA000, 0x18528C, 0x00A8FF, 0x00FFFF, 0x0000FF, 0x8C8439};

// The team colours as screen pixels, with the screen layout they were made for.
struct ScreenTeamColours {
  std::array<uint16_t, 3> masks{};
  std::array<uint16_t, 8> pixels{};
  // Tells a table never filled from one made for masks that are all 0.
  bool made = false;
};
ScreenTeamColours gScreenTeamColours;

std::array<uint16_t, 3> ScreenMasks() {
  uint16_t redMask = 0, redShift = 0, greenMask = 0, greenShift = 0, blueMask = 0, blueShift = 0;
  GetScreenColorInfo(&redMask, &redShift, &greenMask, &greenShift, &blueMask, &blueShift);
  return {redMask, greenMask, blueMask};
}

}  // namespace

void ConvertCampaignMapColours() {
  const std::array<uint16_t, 3> masks = ScreenMasks();
  if (gScreenTeamColours.made && gScreenTeamColours.masks == masks) return;
  for (size_t i = 0; i < gScreenTeamColours.pixels.size(); ++i) gScreenTeamColours.pixels[i] = UI_RGBTo16(kTeamColours[i]);
  gScreenTeamColours.masks = masks;
  gScreenTeamColours.made = true;
}

// These four answer 0 or null without an image, so callers can test the size or pointer alone.
int32_t MenuImage::Width() const { return image != nullptr ? image->GetW() : 0; }
int32_t MenuImage::Height() const { return image != nullptr ? image->GetH() : 0; }
uint8_t* MenuImage::Pixels() const { return image != nullptr ? image->GetPixels() : nullptr; }
uint16_t* MenuImage::Palette() const { return image != nullptr ? image->GetPalette() : nullptr; }

std::unique_ptr<MenuImage> CreateEmptyImage(int32_t imageID, int32_t width, int32_t height, int32_t paletteCount) {
  // The limits also keep the sizes below small: at most 4096 x 4096 pixels, whose byte count fits
  // the record's 32-bit palette offset.
  if (paletteCount < 0 || paletteCount > kMaxPalette) return nullptr;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  // The pixels, then the palette at the next even offset, so its 16-bit colours lie aligned.
  const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Rounds up to even: 5 x 3 pixels take 15 bytes, so the palette starts at 16, which is element 8
  // of the 16-bit block.
  const size_t paletteOffset = (pixelBytes + 1) & ~size_t{1};
  std::vector<uint16_t> block;
  try {
    block.assign(paletteOffset / 2 + static_cast<size_t>(paletteCount), 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  ResRecord record = ResRecord::Image(ResFlag::kPalette, width, height);
  record.offset = 0;
  record.paletteCount = static_cast<uint32_t>(paletteCount);
  record.paletteOffset = static_cast<uint32_t>(paletteOffset);

  auto made = std::make_unique<MenuImage>();
  made->id = imageID;
  made->file = std::make_unique<C_ResFile>();
  uint16_t redMask = 0, redShift = 0, greenMask = 0, greenShift = 0, blueMask = 0, blueShift = 0;
  GetScreenColorInfo(&redMask, &redShift, &greenMask, &greenShift, &blueMask, &blueShift);
  made->file->SetColorShifts(static_cast<int16_t>(redShift), static_cast<int16_t>(greenShift),
                             static_cast<int16_t>(blueShift));
  made->file->SetTransparentColor(UI_RGBTo16(kColourKey));
  // The palette is written in the screen's layout already: never converted.
  made->image = made->file->HoldImage(imageID, record, std::move(block), true);
  if (made->image == nullptr) return nullptr;
  return made;
}

// An index out of range takes the nearest end: -3 gives entry 0 and 12 gives entry 7. Entry 0 here
// is 0xEEEEEE, although the painted picture shows index 0 as black.
uint32_t TheaterPictureColour(int index) { return kTeamColours[std::clamp(index, 0, 7)]; }

void PaintTheaterPicture(MenuImage& picture) {
  uint16_t* palette = picture.Palette();
  const int32_t colours = picture.image != nullptr ? static_cast<int32_t>(picture.image->GetRecord()->paletteCount) : 0;
  ConvertCampaignMapColours();
  // Stops at the shorter of the image's palette and the 8 team colours; palette entries from 8 on
  // are left alone.
  for (int32_t i = 0; palette != nullptr && i < colours && i < 8; ++i) {
    palette[i] = i == 0 ? 0 : gScreenTeamColours.pixels[static_cast<size_t>(i)];
  }
  uint8_t* pixels = picture.Pixels();
  const int32_t w = picture.Width(), h = picture.Height();
  // The size test also guards the divisions below. The palette is already set at this point, even
  // when there is no grid to paint from.
  if (pixels == nullptr || w == 0 || h == 0 || TheCampaign.OwnershipGrid.empty()) return;
  // Whole cells per pixel, rounded down: a theater 1000 cells wide in a picture 160 wide steps by
  // 6, so the last column reads cell 954.
  const int32_t stepX = TheCampaign.TheaterSizeX / w, stepY = TheCampaign.TheaterSizeY / h;
  for (int32_t i = 0; i < h; ++i) {
    // Grid rows count from the bottom and image rows from the top: i 0 writes the last row, h - 1.
    uint8_t* row = pixels + static_cast<size_t>(h - 1 - i) * static_cast<size_t>(w);
    for (int32_t j = 0; j < w; ++j) {
      const int owner = GetMapGridNibble(TheCampaign.OwnershipGrid, static_cast<GridIndex>(j * stepX),
                                         static_cast<GridIndex>(i * stepY));
      // An owner without a palette entry becomes 0, so no pixel points past the palette: with 8
      // colours, owner 9 is stored as 0.
      row[j] = static_cast<uint8_t>(owner < colours ? owner : 0);
    }
  }
}

C_ResEntry* ChooseMapPicture(MenuImage& picture, std::unique_ptr<MenuImage>& larger, int32_t areaW, int32_t areaH,
                             int largest) {
  const int32_t w = picture.Width(), h = picture.Height();
  if (w == 0 || h == 0) return picture.image;
  // The tighter side decides: a 100 x 100 picture in 350 x 250 allows 3 and 2, so 2 is taken. An
  // area smaller than the picture gives 0, raised to 1. The inner max keeps the upper bound from
  // falling below the lower one, which clamp requires.
  const int multiple = std::clamp(std::min(areaW / w, areaH / h), 1, std::max(1, largest));
  LogPrint(LogCat::gui, LogLevel::trace, "Choosing big map at *%d,%d to make %d,%d in window %dx%d", multiple, multiple,
           w * multiple, h * multiple, areaW, areaH);
  if (multiple == 1) return picture.image;
  const int32_t bigW = w * multiple, bigH = h * multiple;
  const int32_t colours = static_cast<int32_t>(picture.image->GetRecord()->paletteCount);
  // A copy of the right size is used again and only refilled. Replacing it frees the old image, so
  // an entry returned for that one must no longer be used.
  if (larger == nullptr || larger->Width() != bigW || larger->Height() != bigH) {
    larger = CreateEmptyImage(picture.id + 1, bigW, bigH, colours);
    if (larger == nullptr) return picture.image;
  }
  std::copy_n(picture.Palette(), colours, larger->Palette());
  const uint8_t* from = picture.Pixels();
  uint8_t* to = larger->Pixels();
  for (int32_t y = 0; y < bigH; ++y) {
    for (int32_t x = 0; x < bigW; ++x) {
      // Dividing the target position by the factor repeats each source pixel as a square: at
      // factor 2, targets (4, 6) to (5, 7) all read source (2, 3).
      to[static_cast<size_t>(y) * bigW + x] = from[static_cast<size_t>(y / multiple) * w + x / multiple];
    }
  }
  return larger->image;
}
