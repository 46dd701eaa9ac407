#pragma once
// The kneeboard's and the splash screens' sample art and texts:
//   Campaign\Save\KneeMap.gif and Art\ckptart\Common\KneeMap.gif
//       the kneeboard map: 256 x 256, two pixels a cell of the theater's 128 x 128 grid, row 0 at
//       the north edge: sea and river water, land, and the airbase's cells
//   Art\ckptart\Common\loadsplash.gif
//       640 x 480: a dark background (entries 160..255) and five progress boxes, box n painted in
//       the 32 entries of progress group n (32n .. 32n + 31)
//   Art\ckptart\Common\leavescreen.gif
//       640 x 480 in entries 160..255
//   strings 4008-4014 of the campaign string table: the kneeboard's status line
#include <cstdint>
#include <string>
#include <vector>

class Installation;

inline constexpr int kSampleKneeMapSide = 256;
inline constexpr int kSampleSplashWidth = 640, kSampleSplashHeight = 480;

void WriteSampleKneeBoard(const Installation& data);
void AddSampleKneeBoardTexts(std::vector<std::string>& strings);
// The pictures as written (tests compare against them).
std::vector<uint8_t> SampleKneeMapPixels();
std::vector<uint32_t> SampleKneeMapPalette();
std::vector<uint8_t> SampleSplashPixels(bool loading);
std::vector<uint32_t> SampleSplashPalette();
