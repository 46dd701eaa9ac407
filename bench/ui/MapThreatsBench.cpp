// The campaign map's threat layer: ShowThreats painting 60 air defence rings per team (8 teams)
// into the overlay of a 1024 x 1024 picture, against a plain loop over the same rings testing
// every pixel of each ring's bounding box with x^2 + y^2 <= r^2; goal within a third of the
// plain loop's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "TestImage.h"
#include "ui/controls/C_StretchImage.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/resources/ColorTables.h"
#include "ui/screens/map/C_Map.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Compares the map's own painting of threat rings with a direct per-pixel distance test. Both
// sides take their rings from one seeded generator, which works in grid cells; the map receives
// them through its teams' circle lists, while the plain loop doubles them into pixels itself. The
// map, its window and its picture are built once per benchmark call, outside the timing.
constexpr int kSize = 1024, kRingsPerTeam = 60;

struct Ring {
  int32_t x, y, r;  // grid cells; a cell is two pixels
};

std::vector<Ring> Rings() {
  std::mt19937 random(7);
  // Both ends are included, so centres run from 0 to 511 cells and radii from 5 to 40, which is 10
  // to 80 pixels.
  std::uniform_int_distribution<int32_t> place(0, kSize / 2 - 1), radius(5, 40);
  std::vector<Ring> rings;
  for (int i = 0; i < kRingsPerTeam * C_Map::kTeams; ++i) rings.push_back({place(random), place(random), radius(random)});
  return rings;
}

class ThreatMap {
 public:
  ThreatMap()
      : picture_(kSize, kSize, std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize, 1),
                 std::vector<uint16_t>{0x0000, 0x07E0}, false) {
    UI_SetScreenMasks(0xf800, 0x07e0, 0x001f);
    UI_BuildColorTables();
    window_.Setup(1, 0, 800, 600);
    window_.SetFlagBitOff(C_BIT_REMOVE);
    handler_.AddWindow(&window_, C_BIT_ENABLED);
    window_.SetClientArea(0, 0, 800, 600, 0);
    // The map gets its picture and window before the overlay is reset and before any ring is
    // added.
    map_.SetMapImage(picture_.get());
    map_.SetWindow(&window_);
    map_.ResetThreatOverlay();
    const std::vector<Ring> rings = Rings();
    for (size_t i = 0; i < rings.size(); ++i) {
      const Ring& ring = rings[i];
      // Integer division hands out the rings in blocks: 0 to 59 go to team 0, and ring 60 is the
      // first of team 1. The circle numbers start at 1.
      map_.GetTeam(static_cast<int>(i) / kRingsPerTeam).threats->lists[3]->AddCircle(static_cast<int32_t>(i + 1),
                                                                                        C_CircleList::kDisc, ring.x,
                                                                                        ring.y, ring.r);
    }
  }
  ~ThreatMap() {
    // The map is cleaned up while its window is still with the handler; the members are destroyed
    // only after this body.
    map_.Cleanup();
    handler_.RemoveWindow(&window_);
  }
  C_Map& Map() { return map_; }

 private:
  TestImage picture_;
  C_Handler handler_;
  C_Window window_;
  C_Map map_;
};

void BM_ShowThreats(benchmark::State& state) {
  ThreatMap threats;
  for (auto _ : state) {
    threats.Map().ShowThreats(8);
    benchmark::DoNotOptimize(threats.Map().Picture()->GetOverlay());
  }
}
BENCHMARK(BM_ShowThreats)->Unit(benchmark::kMillisecond);

void BM_PlainDistanceLoop(benchmark::State& state) {
  const std::vector<Ring> rings = Rings();
  std::vector<uint8_t> overlay(static_cast<size_t>(kSize) * kSize);
  for (auto _ : state) {
    // Clears the last pass's counts; otherwise cells would stay at the limit and the increments
    // would be skipped.
    std::fill(overlay.begin(), overlay.end(), 0);
    for (const Ring& ring : rings) {
      // From cells to pixels: a ring at (100, 50) with radius 20 is tested around (200, 100) with
      // radius 40.
      const int cx = ring.x * 2, cy = ring.y * 2, r = ring.r * 2;
      for (int y = std::max(0, cy - r); y <= std::min(kSize - 1, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x <= std::min(kSize - 1, cx + r); ++x) {
          const int dx = x - cx, dy = y - cy;
          uint8_t& cell = overlay[static_cast<size_t>(y) * kSize + x];
          if (dx * dx + dy * dy <= r * r && cell < 8) ++cell;
        }
      }
    }
    benchmark::DoNotOptimize(overlay.data());
  }
}
BENCHMARK(BM_PlainDistanceLoop)->Unit(benchmark::kMillisecond);

}  // namespace
