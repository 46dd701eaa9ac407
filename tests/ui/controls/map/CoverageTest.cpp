// Range coverage: the circle lists and the span rasteriser, checked against a second
// implementation in Python (numpy) and the true geometry of discs and sectors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/controls/map/CoverageRaster.h"
#include "ui/resources/ToolkitSymbols.h"

namespace {

// Fills small bitmaps with range circles and checks how many shapes cover each pixel. Tests either
// read pixels directly or record a case line with its bitmap, and a Python script then judges the
// whole batch in one run. Filling adds to what an overlay already holds, so a test that wants a
// clean count starts with a new one. The last test drives the rasteriser without a circle list, to
// check its row window and edge clamps.
struct Overlay {
  Overlay(int w, int h) : w(w), h(h), pixels(static_cast<size_t>(w * h), 0) {}
  // Rows are stored one after another and nothing is range checked, so x must lie in 0..w-1 and y
  // in 0..h-1.
  int8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
  int Covered() const {
    int n = 0;
    // Counts pixels and not shapes: a pixel under two discs still adds 1.
    for (const int8_t p : pixels) n += p != 0 ? 1 : 0;
    return n;
  }
  int w, h;
  std::vector<int8_t> pixels;
};

class MapCoverage : public testing::Test {
 protected:
  void SetUp() override { list.Setup(0, 0); }
  void Fill(Overlay& overlay, float scale = 1.0f) { list.FillCoverage(overlay.pixels.data(), overlay.w, overlay.h, scale); }

  // Runs the Python reference over the cases and bitmaps written so far.
  void CheckWithReference() {
    TempFolder work;
    const std::filesystem::path folder(work.Path());
    // The temporary stream is closed at the end of this statement, so the case file is complete
    // before Python opens it.
    std::ofstream(folder / "cases.txt") << cases_.str();
    std::ofstream bitmaps(folder / "bitmaps.bin", std::ios::binary);
    bitmaps.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    // A named stream would stay open until the function returns, and the script could then read a
    // file with its tail still buffered.
    bitmaps.close();
    // Error output is merged into the result, so a Python failure shows up in the test's message.
    const std::string out = testsupport::RunTool("/usr/bin/python3 '" CALIX_TEST_SOURCE "/coverage_reference.py' '" +
                                                 (folder / "cases.txt").string() + "' '" +
                                                 (folder / "bitmaps.bin").string() + "' 2>&1");
    EXPECT_EQ(out.substr(0, 3), "ok ") << out;
  }
  // The bitmap file has no separators; sizes stand only in the case lines. Lines and pixels must
  // therefore be appended in the same order.
  void Record(const std::string& line, const Overlay& overlay) {
    cases_ << line << "\n";
    bytes_.insert(bytes_.end(), overlay.pixels.begin(), overlay.pixels.end());
  }

  C_CircleList list;
  std::ostringstream cases_;
  std::vector<int8_t> bytes_;
};

}  // namespace

TEST_F(MapCoverage, DiscsMatchTheReferenceAndTheTrueCircle) {
  // A fixed seed and plain remainders, with no library distribution, give the same 60 cases on
  // every platform.
  std::mt19937 random(1234);
  for (int n = 0; n < 60; ++n) {
    const int w = 40 + static_cast<int>(random() % 160), h = 30 + static_cast<int>(random() % 120);
    const float scales[] = {0.5f, 1.0f, 2.0f, 1.37f};
    const float scale = scales[random() % 4];
    // Centres run from 20 pixels before the bitmap to 19 past its last column, so many discs are
    // cut by an edge.
    const int x = static_cast<int>(random() % static_cast<unsigned>(w + 40)) - 20;
    const int y = static_cast<int>(random() % static_cast<unsigned>(h + 40)) - 20;
    const int radius = 4 + static_cast<int>(random() % 60);
    // The list is emptied so that id 1 is free again; a repeated id would leave the previous disc
    // in place.
    list.Cleanup();
    list.Setup(0, 0);
    // Map units: the reference scales them the same way (float products truncated).
    const int mx = static_cast<int>(static_cast<float>(x) / scale), my = static_cast<int>(static_cast<float>(y) / scale);
    list.AddCircle(1, C_CircleList::kDisc, mx, my, radius);
    Overlay overlay(w, h);
    Fill(overlay, scale);
    std::ostringstream line;
    // The line carries map units, not x and y: at scale 1.37 an x of 100 becomes 72, which scales
    // back to 98.
    line << "disc " << w << " " << h << " " << mx << " " << my << " " << radius << " " << scale;
    Record(line.str(), overlay);
  }
  CheckWithReference();
}

TEST_F(MapCoverage, SectorsCoverTheirRangeAndTogetherTheDisc) {
  for (const int r : {5, 12, 31, 60}) {
    for (int s = 0; s < 8; ++s) {
      list.Cleanup();
      list.Setup(0, 0);
      // The base radius of 1 is too small to draw, so only the sector raised to r on the next line
      // shows.
      list.AddCircle(1, C_CircleList::kSectored, 100, 80, 1);
      list.SetSectorRadius(1, s, r);
      Overlay overlay(200, 160);
      Fill(overlay);
      std::ostringstream line;
      line << "sector 200 160 100 80 " << r << " " << s;
      Record(line.str(), overlay);
    }
    list.Cleanup();
    list.Setup(0, 0);
    // With no sector set apart, the eight share the radius r and should together fill the disc
    // drawn below.
    list.AddCircle(1, C_CircleList::kSectored, 100, 80, r);
    Overlay sectors(200, 160), disc(200, 160);
    Fill(sectors);
    C_CircleList whole;
    whole.Setup(0, 0);
    whole.AddCircle(1, C_CircleList::kDisc, 100, 80, r);
    whole.FillCoverage(disc.pixels.data(), 200, 160, 1.0f);
    std::ostringstream line;
    line << "union 200 160 100 80 " << r;
    // Written without Record because one line is followed by two bitmaps, the sectors first and
    // the disc second.
    cases_ << line.str() << "\n";
    bytes_.insert(bytes_.end(), sectors.pixels.begin(), sectors.pixels.end());
    bytes_.insert(bytes_.end(), disc.pixels.begin(), disc.pixels.end());
  }
  CheckWithReference();
}

TEST_F(MapCoverage, EdgeCases) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*build)(C_CircleList&);
    float scale;
    int covered;  // pixels covered, -1: not checked
  };
  const Case cases[] = {
      {"radius 3 draws nothing", [](C_CircleList& l) { l.AddCircle(1, 0, 50, 50, 3); }, 1.0f, 0},
      {"radius 0 is refused", [](C_CircleList& l) { l.AddCircle(1, 0, 50, 50, 0); }, 1.0f, 0},
      {"id 0 and negative ids are refused",
       [](C_CircleList& l) {
         l.AddCircle(0, 0, 50, 50, 10);
         l.AddCircle(-4, 0, 50, 50, 10);
       },
       1.0f, 0},
      {"a duplicate id leaves the first",
       [](C_CircleList& l) {
         l.AddCircle(1, 0, 50, 50, 4);
         // Had this one replaced the first, about 2800 pixels would be covered instead of 61.
         l.AddCircle(1, 0, 50, 50, 30);
       },
       1.0f, 61},  // the disc of radius 4
      {"sector 8 and -1 are ignored",
       [](C_CircleList& l) {
         // Radius 2 draws nothing by itself, so a covered pixel could only come from the two bad
         // sector numbers.
         l.AddCircle(1, 1, 50, 50, 2);
         l.SetSectorRadius(1, 8, 20);
         l.SetSectorRadius(1, -1, 20);
       },
       1.0f, 0},
      {"a hidden record",
       [](C_CircleList& l) {
         l.AddCircle(1, 0, 50, 50, 10);
         l.FindCircle(1)->flags |= C_BIT_INVISIBLE;
       },
       1.0f, 0},
      {"a hidden list",
       [](C_CircleList& l) {
         l.AddCircle(1, 0, 50, 50, 10);
         l.SetFlagBitOn(C_BIT_INVISIBLE);
       },
       1.0f, 0},
      {"another kind draws nothing", [](C_CircleList& l) { l.AddCircle(1, 2, 50, 50, 10); }, 1.0f, 0},
      {"a removed record", [](C_CircleList& l) {
         l.AddCircle(1, 0, 50, 50, 10);
         l.RemoveCircle(1);
       }, 1.0f, 0},
  };
  for (const Case& c : cases) {
    // A new list and overlay for each case keep ids and coverage from carrying over.
    C_CircleList one;
    one.Setup(0, 0);
    c.build(one);
    Overlay overlay(100, 100);
    one.FillCoverage(overlay.pixels.data(), 100, 100, c.scale);
    EXPECT_EQ(overlay.Covered(), c.covered) << c.what;
  }
}

TEST_F(MapCoverage, RadiusFourAtScaleTwoIsEight) {
  list.AddCircle(1, C_CircleList::kDisc, 25, 25, 4);
  Overlay overlay(100, 100);
  // Centre and radius are both scaled: 25 becomes 50 and 4 becomes 8, so the disc spans columns 42
  // to 58, both included.
  Fill(overlay, 2.0f);
  EXPECT_EQ(overlay.At(50 + 8, 50), 1);
  EXPECT_EQ(overlay.At(50 - 8, 50), 1);
  EXPECT_EQ(overlay.At(50, 50 - 8), 1);
  EXPECT_EQ(overlay.At(50 + 9, 50), 0);
  EXPECT_EQ(overlay.At(50, 50 + 9), 0);
}

TEST_F(MapCoverage, CountsSaturateAtEight) {
  // The radii run from 11 to 19, so the nine discs share the centre, but only the last reaches 19
  // columns out.
  for (int id = 1; id <= 9; ++id) list.AddCircle(id, C_CircleList::kDisc, 50, 50, 10 + id);
  C_CircleList two;
  two.Setup(0, 0);
  two.AddCircle(1, C_CircleList::kDisc, 20, 20, 5);
  two.AddCircle(2, C_CircleList::kDisc, 21, 20, 5);
  Overlay overlay(100, 100);
  Fill(overlay);
  // Added on top of the first list's counts; (20, 20) is about 42 pixels from the nine discs'
  // centre and so out of their reach.
  two.FillCoverage(overlay.pixels.data(), 100, 100, 1.0f);
  EXPECT_EQ(overlay.At(50, 50), 8) << "nine shapes";
  EXPECT_EQ(overlay.At(50 + 19, 50), 1) << "only the largest";
  EXPECT_EQ(overlay.At(20, 20), 2) << "two shapes of one list";
}

TEST_F(MapCoverage, ShapesOffTheBitmapWriteNothingOutsideIt) {
  // The bitmap sits inside guard bytes that must stay 0.
  constexpr int w = 60, h = 40, guard = 4096;
  // Each guard is worth about 68 rows of 60 bytes, so a write that strays by a few rows lands in
  // it and is seen.
  std::vector<int8_t> memory(static_cast<size_t>(guard + w * h + guard), 0);
  int8_t* bitmap = memory.data() + guard;
  list.AddCircle(1, C_CircleList::kDisc, -10, 20, 25);  // centre left of the bitmap
  list.AddCircle(2, C_CircleList::kDisc, 30, -15, 25);  // above it
  list.AddCircle(3, C_CircleList::kDisc, 70, 50, 25);   // below and right
  list.AddCircle(4, C_CircleList::kSectored, -5, 20, 30);
  list.AddCircle(5, C_CircleList::kDisc, 500, 500, 20);  // far away
  list.FillCoverage(bitmap, w, h, 1.0f);
  for (int i = 0; i < guard; ++i) {
    ASSERT_EQ(memory[static_cast<size_t>(i)], 0) << "before the bitmap";
    ASSERT_EQ(memory[static_cast<size_t>(guard + w * h + i)], 0) << "after the bitmap";
  }
  // At least 1, since the sectored circle centred at (-5, 20) may cover this pixel too.
  EXPECT_GE(bitmap[20 * w + 0], 1) << "the left disc reaches column 0";
  EXPECT_EQ(bitmap[0 * w + 30], 1) << "the upper disc reaches row 0";
  // About 15.6 pixels from the centre at (70, 50), well within its radius of 25.
  EXPECT_EQ(bitmap[39 * w + 59], 1);
}

TEST_F(MapCoverage, ASectorWhoseRightEdgeIsAtColumnZeroStaysEmpty) {
  // Sector 1 (down-right to right) of a circle whose arc ends at column 0: no right edge.
  list.AddCircle(1, C_CircleList::kSectored, -20, 30, 1);
  list.SetSectorRadius(1, 1, 20);
  Overlay overlay(60, 60);
  Fill(overlay);
  EXPECT_EQ(overlay.Covered(), 0);
  // The same sector a few columns further right reaches into the bitmap.
  list.AddCircle(2, C_CircleList::kSectored, -10, 30, 1);
  list.SetSectorRadius(2, 1, 20);
  // The overlay was still empty and the first circle is known to add nothing, so new coverage
  // comes from the second.
  Fill(overlay);
  EXPECT_GT(overlay.Covered(), 0);
}

TEST_F(MapCoverage, AnOverlayTallerThanTheSpanTableIsRefused) {
  LogCapture log("gui");
  list.AddCircle(1, C_CircleList::kDisc, 10, 4100, 20);
  Overlay tall(16, 4200);
  Fill(tall);
  // The second fill is there to show that the refusal is not logged again.
  Fill(tall);
  EXPECT_EQ(tall.Covered(), 0);
  EXPECT_EQ(log.Count("C_CircleList::FillCoverage: overlay of 4200 rows refused"), 1) << "logged once";
  Overlay highest(16, 4096);
  // The first disc is still listed and reaches up to row 4080, so the pixel at (8, 4095) lies
  // under both.
  list.AddCircle(2, C_CircleList::kDisc, 8, 4095, 6);
  Fill(highest);
  EXPECT_EQ(highest.At(8, 4095), 2) << "4096 rows are filled, by both discs";
}

TEST_F(MapCoverage, TheRasteriserStepsAndRowWindow) {
  CoverageRaster raster;
  std::vector<int8_t> bitmap(100 * 50, 0);
  ASSERT_TRUE(raster.SetTarget(bitmap.data(), 100, 50));
  // A refused target leaves the 100 x 50 one in place, which the checks below rely on.
  EXPECT_FALSE(raster.SetTarget(bitmap.data(), 100, 4097));
  EXPECT_FALSE(raster.SetTarget(nullptr, 100, 50));
  struct Case {
    int32_t r, steps;
  };
  // The steps are the radius divided by the square root of 2, rounded to nearest: 4 gives 2.83 and
  // so 3, 80 gives 56.57 and so 57.
  for (const Case& c : {Case{4, 3}, Case{10, 7}, Case{80, 57}, Case{1, 1}, Case{0, 0}}) {
    raster.SetRadius(c.r);
    EXPECT_EQ(raster.DiagonalSteps(), c.steps) << c.r;
  }
  raster.SetCentre(50, 45);
  raster.SetRadius(10);
  // ClearSpans takes the row window from the current centre and radius, so it must follow them.
  // Rows 35 to 55 are cut here at the last row, 49.
  raster.ClearSpans();
  EXPECT_EQ(raster.FirstRow(), 35);
  EXPECT_EQ(raster.RowCount(), 15) << "rows 35 .. 49";
  raster.SetCentre(50, -30);
  raster.ClearSpans();
  EXPECT_EQ(raster.FirstRow(), 0);
  // Rows -40 to -20 all lie above the bitmap, yet the window keeps one row and is never empty.
  EXPECT_EQ(raster.RowCount(), 1);
  // The writers' clamps.
  raster.SetCentre(50, 25);
  raster.ClearSpans();
  // The arguments are left column, row and width: -5 + 10 gives a right edge of 5, while the left
  // edge is held at 0.
  raster.SetSpan(-5, 25, 10);
  EXPECT_EQ(raster.SpanAt(25).left, 0);
  EXPECT_EQ(raster.SpanAt(25).right, 5);
  // 95 + 20 would end at 115, so the right edge is held at the last column, 99.
  raster.SetSpan(95, 26, 20);
  EXPECT_EQ(raster.SpanAt(26).right, 99);
  // Row 27 has only been cleared, so a -1 in it means that no edge was stored.
  raster.SetRight(0, 27);
  EXPECT_EQ(raster.SpanAt(27).right, -1) << "a right edge at column 0 is ignored";
  raster.SetLeft(100, 27);
  EXPECT_EQ(raster.SpanAt(27).left, -1) << "a left edge past the last column is ignored";
}
