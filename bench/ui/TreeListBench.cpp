// A tree list of 5,000 rows (campaign unit lists reach that size) built by sorted insertion in a
// shuffled order, laid out and drawn once into a 1024 x 768 surface, beside a std::multimap insert
// of the same keys and one ordered walk in the same run. Goal: the tree within 20 x the multimap;
// read the ratio of the two times, the machine is shared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "ui/controls/C_Line.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int kRows = 5000;
constexpr int kWidth = 1024, kHeight = 768;

std::vector<int32_t> ShuffledKeys() {
  std::vector<int32_t> keys(kRows);
  std::iota(keys.begin(), keys.end(), 1);
  std::mt19937 random(12345);
  std::shuffle(keys.begin(), keys.end(), random);
  return keys;
}

void TreeOfRows(benchmark::State& state) {
  UI_SetScreenMasks(0xf800, 0x07e0, 0x001f);
  UI_BuildColorTables();
  const std::vector<int32_t> keys = ShuffledKeys();
  std::vector<uint16_t> pixels(size_t{kWidth} * kHeight);
  UISurface surface{pixels.data(), kWidth, kWidth, kHeight};
  const platform::Rect clip{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    C_Window window;
    window.Setup(1, 0, kWidth, kHeight);
    auto* tree = new C_TreeList();
    tree->Setup(10, 0);
    tree->SetYOffset(12);
    for (const int32_t key : keys) {
      auto* row = new C_Line();
      row->SetupSimple(key, 0);
      row->SetWH(200, 12);
      tree->AddItem(tree->GetRoot(), tree->CreateItem(key, C_TYPE_ITEM, row));
    }
    window.AddControl(tree);  // lays the tree out
    tree->Draw(&surface, &clip);
    benchmark::DoNotOptimize(pixels.data());
    window.Cleanup();
  }
}
BENCHMARK(TreeOfRows)->Unit(benchmark::kMillisecond);

void MultimapOfKeys(benchmark::State& state) {
  const std::vector<int32_t> keys = ShuffledKeys();
  for (auto _ : state) {
    std::multimap<int32_t, int32_t> rows;
    for (const int32_t key : keys) rows.emplace(key, key);
    int64_t sum = 0;
    for (const auto& [key, value] : rows) sum += value;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(MultimapOfKeys)->Unit(benchmark::kMillisecond);

}  // namespace
