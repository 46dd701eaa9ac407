// The campaign map's controls at a large theater's sizes, each against a plain loop doing the
// same work in the same run:
//  - an icon list of 500 and 2000 icons: Draw (every image blitted) and FindHotSpot, against an
//    array of rectangles tested point-in-rectangle and blitted with the same image; goal within 2x;
//  - range coverage of 200 and 1000 mixed discs and sectors (radii 5 to 80 pixels) into a
//    1024 x 1024 overlay, against testing every pixel of each shape's bounding box with
//    x^2 + y^2 <= r^2; goal at least 3x faster.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GlobalSettings.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ResFileEncoder.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Measures two map controls against hand-written loops over the same data. For the icons, one
// IconMap holds both the real list and an array of matching rectangles, so the control and the
// plain loop draw the same image at the same places and are probed at the same points. For the
// coverage, both sides get their shapes from one seeded generator and paint an overlay that is
// cleared on every pass. All setting up, including the temporary resource file, happens before the
// timed loops.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int32_t kFileID = 700;

// The stream closes on return, so the bytes are written out before LoadRes opens the file.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A map window with an icon list whose images come from a resource file of one 16 x 12 icon.
class IconMap {
 public:
  // The process number in the folder name keeps two runs at the same time from deleting each
  // other's files. Maps built one after another in a process reuse the same path, which the
  // destructor removes.
  explicit IconMap(int icons) : folder_(std::filesystem::temp_directory_path() / ("calix-map-bench-" + std::to_string(getpid()))) {
    UI_SetScreenMasks(0xf800, 0x07e0, 0x001f);
    UI_BuildColorTables();
    std::filesystem::create_directories(folder_ / "art");
    ResFileEncoder encoder;
    // The last two arguments are half of 16 and 12. The rectangles below subtract the same 8 and 6
    // from each icon's position, so they cover the image when it is centred there.
    encoder.AddImage16("ICON", 16, 12, std::vector<uint16_t>(16 * 12, 0x7C00), true, 8, 6);
    WriteFile(folder_ / "art" / "icons.idx", encoder.IndexFile());
    WriteFile(folder_ / "art" / "icons.rsc", encoder.DataFile());
    gFolders.data = folder_;
    gFolders.uiArt = folder_;
    ids_.Setup(64);
    images_.Setup();
    // The table has to be attached before LoadRes, since the lookup of ICON below relies on the
    // names being in it.
    images_.SetIDTable(&ids_);
    gImageList = &images_;
    images_.LoadRes(kFileID, "art\\icons");
    image_ = ids_.FindText("ICON");
    window_.Setup(1, 0, kWidth, kHeight);
    window_.SetFlagBitOff(C_BIT_REMOVE);
    handler_.AddWindow(&window_, C_BIT_ENABLED);
    list_.Setup(900, 0);
    list_.SetAllImageSets(kFileID, 0, 0, 0);
    window_.AddControl(&list_);
    std::mt19937 random(7);
    for (int n = 0; n < icons; ++n) {
      // x runs from 8 to 1015 and y from 6 to 761. The rectangles therefore start at 0 or later
      // and end at 1023 and 767 at most, so the plain blits need no clipping.
      const float x = static_cast<float>(random() % (kWidth - 16) + 8), y = static_cast<float>(random() % (kHeight - 12) + 6);
      // Icon numbers start at 1, matching PlainHit, which keeps 0 for no hit.
      list_.AddIconToList(n + 1, 1, image_, x, y, 0, nullptr, 0, 0, 0, 0, 0, 0);
      rects_.push_back({static_cast<int32_t>(x) - 8, static_cast<int32_t>(y) - 6, 16, 12});
    }
    pixels_.assign(static_cast<size_t>(kWidth * kHeight), 0);
    surface_ = {pixels_.data(), kWidth, kWidth, kHeight};
  }
  // The list is cleaned up after its window has left the handler, and the global pointer is
  // cleared because images_ is about to be destroyed.
  ~IconMap() {
    handler_.RemoveWindow(&window_);
    list_.Cleanup();
    gImageList = nullptr;
    std::filesystem::remove_all(folder_);
  }

  void Draw() { list_.Draw(&surface_, nullptr); }
  int32_t Hit(int32_t x, int32_t y) { return list_.FindHotSpot(x, y); }
  void PlainDraw() {
    // Looked up once per pass, so the loop below measures blits alone.
    const C_ResEntry* image = images_.GetImage(image_);
    for (const Rect& r : rects_) image->Blit(&surface_, 0, 0, r.w, r.h, r.x, r.y);
  }
  int32_t PlainHit(int32_t x, int32_t y) const {
    int32_t hit = 0;
    for (size_t n = 0; n < rects_.size(); ++n) {
      const Rect& r = rects_[n];
      // There is no early exit: where rectangles overlap the last one wins, and every call costs a
      // full walk. The right and bottom edges are exclusive, so a rectangle at x = 0 covers 0 to
      // 15.
      if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) hit = static_cast<int32_t>(n + 1);
    }
    return hit;
  }

 private:
  struct Rect {
    int32_t x, y, w, h;
  };
  std::filesystem::path folder_;
  C_Hash ids_;
  C_ImageList images_;
  C_MapIcon list_;  // outlives the window, which holds it without owning it
  C_Handler handler_;
  C_Window window_;
  int32_t image_ = 0;
  std::vector<Rect> rects_;
  std::vector<uint16_t> pixels_;
  UISurface surface_;
};

void IconListDraw(benchmark::State& state) {
  IconMap map(static_cast<int>(state.range(0)));
  for (auto _ : state) map.Draw();
}
void PlainIconDraw(benchmark::State& state) {
  IconMap map(static_cast<int>(state.range(0)));
  for (auto _ : state) map.PlainDraw();
}
void IconListFindHotSpot(benchmark::State& state) {
  IconMap map(static_cast<int>(state.range(0)));
  int32_t x = 0;
  for (auto _ : state) {
    // Walks the probe point over the map in a fixed pattern that the plain version repeats: x =
    // 200 gives the point (200, 632), as 1400 % 768 is 632.
    benchmark::DoNotOptimize(map.Hit(x % kWidth, (x * 7) % kHeight));
    ++x;
  }
}
void PlainIconHit(benchmark::State& state) {
  IconMap map(static_cast<int>(state.range(0)));
  int32_t x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.PlainHit(x % kWidth, (x * 7) % kHeight));
    ++x;
  }
}
BENCHMARK(IconListDraw)->Arg(500)->Arg(2000);
BENCHMARK(PlainIconDraw)->Arg(500)->Arg(2000);
BENCHMARK(IconListFindHotSpot)->Arg(500)->Arg(2000);
BENCHMARK(PlainIconHit)->Arg(500)->Arg(2000);

// ---- Range coverage ----

constexpr int kOverlay = 1024;

struct Shape {
  int32_t x, y, r, kind;
};

std::vector<Shape> Shapes(int count) {
  std::mt19937 random(11);
  std::vector<Shape> shapes;
  for (int n = 0; n < count; ++n) {
    // Values in braces are evaluated from left to right, so each shape draws x, y and radius in
    // that order. The radius is 5 plus 0 to 75, and the kind alternates between 0 and 1.
    shapes.push_back({static_cast<int32_t>(random() % kOverlay), static_cast<int32_t>(random() % kOverlay),
                      5 + static_cast<int32_t>(random() % 76), n % 2});
  }
  return shapes;
}

void FillCoverage(benchmark::State& state) {
  C_CircleList list;
  list.Setup(0, 0);
  int32_t id = 0;
  for (const Shape& s : Shapes(static_cast<int>(state.range(0)))) list.AddCircle(++id, s.kind, s.x, s.y, s.r);
  std::vector<int8_t> overlay(static_cast<size_t>(kOverlay * kOverlay));
  for (auto _ : state) {
    std::fill(overlay.begin(), overlay.end(), 0);
    list.FillCoverage(overlay.data(), kOverlay, kOverlay, 1.0f);
    benchmark::ClobberMemory();
  }
}

void PlainCoverage(benchmark::State& state) {
  const std::vector<Shape> shapes = Shapes(static_cast<int>(state.range(0)));
  std::vector<int8_t> overlay(static_cast<size_t>(kOverlay * kOverlay));
  for (auto _ : state) {
    // The counts add up over the shapes, so without this later passes would find cells already at
    // the limit and do less work.
    std::fill(overlay.begin(), overlay.end(), 0);
    for (const Shape& s : shapes) {
      // Centres can lie close to an edge, so the box is cut to the overlay: y = 10 with r = 30
      // scans rows 0 to 40.
      for (int y = std::max(0, s.y - s.r); y <= std::min(kOverlay - 1, s.y + s.r); ++y) {
        for (int x = std::max(0, s.x - s.r); x <= std::min(kOverlay - 1, s.x + s.r); ++x) {
          const int dx = x - s.x, dy = y - s.y;
          int8_t& p = overlay[static_cast<size_t>(y * kOverlay + x)];
          // Comparing squares avoids a root, and with r at most 80 the sum stays within 12,800. A
          // cell stops at 8, so a ninth overlapping shape leaves it unchanged.
          if (dx * dx + dy * dy <= s.r * s.r && p < 8) ++p;
        }
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FillCoverage)->Arg(200)->Arg(1000);
BENCHMARK(PlainCoverage)->Arg(200)->Arg(1000);

}  // namespace
