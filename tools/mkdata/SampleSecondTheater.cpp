#include "SampleSecondTheater.h"

#include <cstdint>
#include <vector>

#include "Installation.h"
#include "SampleTheater.h"
#include "ui/resources/TargaFile.h"

namespace {

// A 160 x 100 picture in 5-5-5 colours: a sea-blue band under a sand-coloured coast, rows from the top.
std::vector<uint16_t> TheaterPicture(int width, int height) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool land = y < height / 2 + (x % 40 < 20 ? x % 20 : 20 - x % 20) / 2;
      pixels.push_back(land ? static_cast<uint16_t>(24 << 10 | 21 << 5 | 12) : static_cast<uint16_t>(4 << 10 | 10 << 5 | 22));
    }
  }
  return pixels;
}

}  // namespace

void WriteSampleSecondTheater(const Installation& data) {
  data.WriteText(kSecondTheaterDefinition,
                 TheaterDefinitionText("# A second theater on the sample's terrain: the same land five years on.", "Korea 2005",
                                       "The sample theater, five years later", "art\\theaters\\korea2005.tga"));
  constexpr int kWidth = 160, kHeight = 100;
  data.WriteBytes("Art\\theaters\\korea2005.tga", EncodeTargaFile(kWidth, kHeight, TheaterPicture(kWidth, kHeight), false));
}
