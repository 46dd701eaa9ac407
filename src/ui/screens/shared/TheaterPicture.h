#pragma once
// The theater's ownership picture the campaign screens show: an 8-bit image with one pixel per
// 6 x 6 block of map cells, its palette holding the teams' colours, painted from the campaign's
// ownership grid, and the larger copies of it a bitmap's client area takes.
//
// Cost: CreateEmptyImage allocates width x height bytes and the palette once; painting and
// enlarging walk each pixel once. Main thread only.
#include <cstdint>
#include <memory>

#include "ui/resources/C_ResFile.h"

class C_ResEntry;

// An image made by code: the ID it is known by, the resource file that holds its one entry, and
// that entry. The file (and with it the pixels) goes with the object.
struct MenuImage {
  int32_t id = 0;
  std::unique_ptr<C_ResFile> file;
  C_ResEntry* image = nullptr;

  int32_t Width() const;
  int32_t Height() const;
  uint8_t* Pixels() const;
  uint16_t* Palette() const;
};

// A zeroed palette image (kind 100, flags 1) of the size with room for the palette, colour key
// magenta in the screen's layout. Null for a palette of 257 or more colours, an empty or
// oversized picture, or a failed allocation.
std::unique_ptr<MenuImage> CreateEmptyImage(int32_t imageID, int32_t width, int32_t height, int32_t paletteCount);

// Palette entry 0 black, 1 to 7 the team colours in the screen's layout; each pixel (column j,
// row i counted from the bottom) the team owning the cell (j x (theater width / w),
// i x (theater height / h)). Pixels stay 0 without an ownership grid.
void PaintTheaterPicture(MenuImage& picture);
// The team colours of the picture, 0x00BBGGRR, index 0 to 7.
uint32_t TheaterPictureColour(int index);
// Converts the team colours to the screen's layout once the menus have set it; again only when
// the layout changed since. Painting converts first when nothing has.
void ConvertCampaignMapColours();

// The picture a client area of areaW x areaH shows: the picture itself, or (when a whole
// multiple up to `largest` fits) a copy enlarged that many times, made into `larger`. Logs the
// choice.
C_ResEntry* ChooseMapPicture(MenuImage& picture, std::unique_ptr<MenuImage>& larger, int32_t areaW, int32_t areaH,
                             int largest);
