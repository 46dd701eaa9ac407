#pragma once
// The choice of the four texture formats (TextureFormatSet, Texture.h) from the formats a device
// offers, by the player's texture depth choice (0, 1 or 2):
//
//   choice  try     base                key           alpha         alpha-key
//   1       first   8 bits palettised   16, 1 alpha   16, 4 alpha   16, 4 alpha
//           second  32, no alpha        16, 1 alpha   16, 4 alpha   16, 4 alpha
//           third   16, no alpha        16, 1 alpha   16, 1 alpha   16, 1 alpha
//   2       first   8 bits palettised   32, 8 alpha   32, 8 alpha   32, 8 alpha
//           second  32, no alpha        16, 1 alpha   16, 4 alpha   16, 4 alpha
//           third   16, no alpha        16, 1 alpha   16, 1 alpha   16, 1 alpha
//   other   first   8 bits palettised   16, 1 alpha   16, 4 alpha   16, 4 alpha
//           second  16, no alpha        16, 1 alpha   16, 1 alpha   16, 1 alpha
//           third   16, no alpha        16, 1 alpha   16, 1 alpha   16, 1 alpha
//
// Each slot takes the first offered format that matches its first request, else its second, else
// its third. A palettised request matches an 8-bit palettised format; any other matches a format
// of at least 16 bits with exactly the bit count, at least the alpha bits asked, and alpha exactly
// when alpha was asked.
#include <vector>

#include "graphics/device/Texture.h"

TextureFormatSet ChooseTextureFormats(const std::vector<platform::video::PixelFormat>& offered, int depthChoice);
