#include "SampleCells.h"

#include <cmath>
#include <cstdint>

#include "Installation.h"
#include "campaign/map/TheaterCells.h"

namespace {

constexpr int kSize = kSampleCellCount;
constexpr int kCoast = kSampleCoast;
constexpr int kRoadY = kSampleRoadY;
constexpr int kRoadX = kSampleRoadX;
constexpr int kBridgeRows = 1;

// A repeatable value 0..255 for a cell.
uint32_t Noise(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return (h ^ (h >> 16)) & 0xFF;
}

int Relief(int x, int y) {
  // Hills in the north-east, mountains in the far north-east corner.
  const double hill = std::hypot(x - double{kSampleHillX}, y - double{kSampleHillY});
  if (hill < 10) return 3;
  if (hill < 22) return 2;
  if (hill < 40 || Noise(x + 7, y) < 30) return 1;
  return 0;
}

int Cover(int x, int y) {
  // Larger patches: the cover of the 8 x 8 patch, with some cells of their own.
  const uint32_t patch = Noise(x / 8, y / 8);
  const uint32_t own = Noise(x, y);
  return 1 + static_cast<int>((own < 40 ? own : patch) % 7);
}

}  // namespace

void WriteSampleCells(const Installation& data) {
  TheaterCellFile file{kSize, kSize, std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize)};
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      const bool river = std::abs(x - SampleRiverX(y)) <= 1;
      const bool sea = x < kCoast;
      const bool road = (y == kRoadY && x >= kCoast) || (x == kRoadX);
      const bool rail = y == kRoadY + 1 && x >= kCoast && !river;
      const int cover = sea || river ? 0 : Cover(x, y);
      const int relief = sea || river ? 0 : Relief(x, y);
      // The road keeps its mark over the river: the bridge carries it.
      const bool onBridge = river && road && std::abs(y - kRoadY) < kBridgeRows;
      file.cells[static_cast<size_t>(x * kSize + y)] = MakeCell(cover, relief, (road && !river) || onBridge, rail);
    }
  }
  data.WriteBytes("Campaign\\Save\\Vortan4.thr", EncodeTheaterCells(file));
}
