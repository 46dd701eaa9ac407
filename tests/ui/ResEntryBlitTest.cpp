// Image entries drawn into small surfaces: transparency, translucency, whole and clipped
// rectangles at every edge, and the scaled, zoomed and shaded blits through row and column maps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestImage.h"
#include "ToolkitFixture.h"

using platform::Rect;

namespace {

// The colour that marks a transparent pixel in 16-bit images; 8-bit images use palette index 0
// instead, as the cases below show.
constexpr uint16_t kKey = TestImage::kKey;
// Stands for "not drawn". The tests that look for untouched pixels use image colours that differ
// from it, so a pixel still holding it was left alone; keep that true when adding colours.
constexpr uint16_t kGround = 0x1111;

// A w x h image whose pixel (x, y) is 0x100 + y * 16 + x.
std::vector<uint16_t> Numbered(int w, int h) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < h; ++y) {
    // The hex digits spell the position: pixel (3, 1) is 0x113. Values stay unique only up to a
    // width of 16, since x = 16 would read as the next row's first pixel.
    for (int x = 0; x < w; ++x) pixels.push_back(static_cast<uint16_t>(0x100 + y * 16 + x));
  }
  return pixels;
}

// Puts a level of 0 to 31 into red, blue and the upper five bits of green. Green's lowest bit (bit
// 5) stays clear, so Grey(31) is 0xFFDF and not 0xFFFF, which matches what the blend produces.
uint16_t Grey(int level) { return static_cast<uint16_t>(level << 11 | level << 6 | level); }

}  // namespace

TEST(ResEntryBlit, TransparentPixelsKeepTheSurfaceOnlyWithTheTransparentBit) {
  Use565();
  // Index 0 has a colour of its own, so without the transparent bit it must appear as 0x0001, and
  // with the bit it must leave the ground.
  const std::vector<uint16_t> palette = {0x0001, 0x0002, 0x0003};
  struct Case {
    const char* name;
    TestImage image;
    std::vector<uint16_t> expected;
  };
  const std::vector<uint16_t> keyed = {kKey, 0x0005, kKey, 0x0007};
  Case cases[] = {
      {"8-bit without the bit", TestImage(4, 1, {0, 1, 2, 0}, palette, false), {0x0001, 0x0002, 0x0003, 0x0001}},
      {"8-bit with it", TestImage(4, 1, {0, 1, 2, 0}, palette, true), {kGround, 0x0002, 0x0003, kGround}},
      {"16-bit without the bit", TestImage(4, 1, keyed, false), keyed},
      {"16-bit with it", TestImage(4, 1, keyed, true), {kGround, 0x0005, kGround, 0x0007}},
  };
  for (const Case& c : cases) {
    for (const bool whole : {true, false}) {
      MemorySurface surface(6, 2, kGround);
      if (whole) {
        c.image->Blit(surface.get(), 0, 0, 4, 1, 1, 1);
      } else {
        // Skips the image's first column and moves the target one to the right, so image column n
        // still lands on surface x = n + 1. That lets both passes share one expectation, with only
        // the first drawn x differing.
        c.image->Blit(surface.get(), 1, 0, 3, 1, 2, 1);
      }
      const int first = whole ? 0 : 1;
      for (int x = 0; x < 6; ++x) {
        const bool drawn = x >= 1 + first && x < 5;
        EXPECT_EQ(surface.At(x, 1), drawn ? c.expected[static_cast<size_t>(x - 1)] : kGround) << c.name << " x " << x;
        EXPECT_EQ(surface.At(x, 0), kGround) << c.name;
      }
      EXPECT_TRUE(surface.PaddingIs(kGround)) << c.name;
    }
  }
}

TEST(ResEntryBlit, LongPaletteRunsLookUpEveryIndex) {
  // Runs longer than the vector look-ups take at once, with their rest done one by one.
  Use565();
  std::vector<uint8_t> indices;
  std::vector<uint16_t> palette(256);
  // The largest product, 255 * 97 = 24735, stays below 0x8000, so the or works as an addition. All
  // 256 colours differ, and the set top bit keeps them apart from the ground.
  for (int i = 0; i < 256; ++i) palette[static_cast<size_t>(i)] = static_cast<uint16_t>(0x8000 | i * 97);
  // Puts index 0 at every fifth pixel, so transparent pixels are scattered through the runs. As 77
  // is no multiple of 5, they fall on different columns from row to row: x = 0 in row 0, x = 3 in
  // row 1.
  for (int i = 0; i < 3 * 77; ++i) indices.push_back(static_cast<uint8_t>(i % 5 == 0 ? 0 : i * 37));
  for (const bool transparent : {false, true}) {
    const TestImage image(77, 3, indices, palette, transparent);
    MemorySurface surface(80, 3, kGround);
    image->Blit(surface.get(), 0, 0, 77, 3, 1, 0);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 77; ++x) {
        const uint8_t index = indices[static_cast<size_t>(y * 77 + x)];
        const uint16_t expected = transparent && index == 0 ? kGround : palette[index];
        ASSERT_EQ(surface.At(1 + x, y), expected) << x << "," << y << (transparent ? " keyed" : "");
      }
    }
  }
}

TEST(ResEntryBlit, TranslucencyBlendsEachComponent) {
  Use565();
  const uint16_t white = Grey(31), black = Grey(0);
  struct Case {
    const char* name;
    uint16_t source, ground;
    int imageWeight, surfaceWeight;
    uint16_t expected;
  };
  // Each share is rounded down before the two are added: white over white at 50/50 gives 15 + 15 =
  // 30, not 31. Red 31 at 25 gives 7, and blue 31 at 75 gives 23. The mask 0xFFDF drops green's
  // lowest bit, which the blend does not carry over even at 100/0, so 0x1234 comes out as 0x1214.
  const std::vector<Case> cases = {
      {"white over black, 50/50", white, black, 50, 50, Grey(15)},
      {"white over white, 50/50", white, white, 50, 50, Grey(30)},
      {"all image", 0x1234, white, 100, 0, 0x1234 & 0xFFDF},
      {"all surface", white, 0x1234, 0, 100, 0x1234 & 0xFFDF},
      {"red 25 over blue 75", 31 << 11, 31, 25, 75, static_cast<uint16_t>(7 << 11 | 23)},
      {"weights over 100 are capped at 31", Grey(20), Grey(20), 100, 100, Grey(31)},
  };
  for (const Case& c : cases) {
    for (const bool palette : {false, true}) {
      // The same source colour goes in once through palette index 1 and once directly, so both
      // pixel formats must give the same blend.
      const TestImage image = palette ? TestImage(3, 1, {1, 1, 1}, {0, c.source}, false)
                                      : TestImage(3, 1, {c.source, c.source, c.source}, false);
      MemorySurface surface(3, 1, c.ground);
      image->BlitTranslucent(surface.get(), 0, 0, 3, 1, 0, 0, c.imageWeight, c.surfaceWeight);
      EXPECT_EQ(surface.At(2, 0), c.expected) << c.name << (palette ? " (palette)" : "");
    }
  }
  // Long runs of many colours, every pair of weights the controls use, against the rule itself.
  std::vector<uint16_t> colours, grounds;
  // The unsigned products wrap around, giving a scattered but repeatable set of colours, so a
  // failure shows up at the same x on the next run.
  for (int i = 0; i < 300; ++i) {
    colours.push_back(static_cast<uint16_t>(i * 2654435761u >> 16) & 0xFFDF);
    grounds.push_back(static_cast<uint16_t>(i * 40503u) & 0xFFDF);
  }
  // Works out the expected pixel one component at a time, with weights in percent. For 31 over 31
  // at 37/63 it adds 11 and 19 to get 30; at 150/80 the sum passes 31 and is capped, so it cannot
  // spill into the neighbouring component.
  const auto rule = [](uint16_t s, uint16_t d, int a, int b) {
    int out = 0;
    for (const int shift : {11, 6, 0}) {
      const int sc = (s >> shift) & 31, dc = (d >> shift) & 31;
      out |= std::min(31, std::min(31, sc * a / 100) + std::min(31, dc * b / 100)) << shift;
    }
    return static_cast<uint16_t>(out);
  };
  const TestImage many(300, 1, colours, false);
  // Besides ordinary pairs that add up to 100, this covers the image alone, a sum above 100, and
  // 0/0, which must turn the pixels black rather than leave the ground.
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{37, 63}, {1, 99}, {100, 0}, {150, 80}, {0, 0}}) {
    MemorySurface surface(300, 1, 0);
    for (int x = 0; x < 300; ++x) surface.Set(x, 0, grounds[static_cast<size_t>(x)]);
    many->BlitTranslucent(surface.get(), 0, 0, 300, 1, 0, 0, a, b);
    for (int x = 0; x < 300; ++x) {
      ASSERT_EQ(surface.At(x, 0), rule(colours[static_cast<size_t>(x)], grounds[static_cast<size_t>(x)], a, b))
          << a << "/" << b << " at " << x;
    }
  }
  // Transparent pixels are not blended.
  for (const bool palette : {false, true}) {
    // Both palette entries are white, so blending index 0 by mistake would turn the first pixel
    // into Grey(15) instead of leaving it black.
    const TestImage image = palette ? TestImage(2, 1, {0, 1}, {white, white}, true) : TestImage(2, 1, {kKey, white}, true);
    MemorySurface surface(2, 1, black);
    image->BlitTranslucent(surface.get(), 0, 0, 2, 1, 0, 0, 50, 50);
    EXPECT_EQ(surface.At(0, 0), black);
    EXPECT_EQ(surface.At(1, 0), Grey(15));
  }
}

// Covers the case where image and surface rows have equal width. The rows just above and below the
// target and the surface's top row are checked too, so an image drawn at the wrong height is
// noticed.
TEST(ResEntryBlit, AnImageAsWideAsTheSurfaceLandsOnItsRow) {
  Use565();
  const TestImage image(16, 3, Numbered(16, 3), false);
  MemorySurface surface(16, 110, kGround, 0);
  image->Blit(surface.get(), 0, 0, 16, 3, 0, 100);
  EXPECT_EQ(surface.At(0, 99), kGround);
  EXPECT_EQ(surface.At(0, 100), 0x100);
  EXPECT_EQ(surface.At(15, 102), 0x100 + 2 * 16 + 15);
  EXPECT_EQ(surface.At(0, 103), kGround);
  EXPECT_EQ(surface.At(0, 0), kGround);
  const TestImage keyed(16, 3, Numbered(16, 3), true);
  MemorySurface other(16, 110, kGround, 0);
  // Asks for 100 x 100 pixels of a 16 x 3 image, with only 10 surface rows left below row 100, so
  // the size must be cut. The pixel checked afterwards is 0x113, whose bit 5 is clear and survives
  // the blend; the 0x12x values of image row 2 would lose that bit.
  keyed->BlitTranslucent(other.get(), 0, 0, 100, 100, 0, 100, 100, 0);
  EXPECT_EQ(other.At(3, 101), 0x100 + 16 + 3);
  EXPECT_EQ(other.At(3, 1), kGround);
}

TEST(ResEntryBlit, RectanglesAreCutToTheImageAndTheSurfaceAtEveryEdge) {
  Use565();
  const int w = 5, h = 4;
  const TestImage plain(w, h, Numbered(w, h), false);
  // Builds the same picture as the plain image through a palette: index 8 stands at (2, 1) and
  // maps to 0x112. Indices start at 1, so entry 0 is only a filler.
  const TestImage palette(w, h, [] {
    std::vector<uint8_t> indices;
    for (int i = 0; i < 20; ++i) indices.push_back(static_cast<uint8_t>(i + 1));
    return indices;
  }(), [] {
    std::vector<uint16_t> colours(21);
    for (int i = 0; i < 21; ++i) colours[static_cast<size_t>(i)] = static_cast<uint16_t>(0x100 + ((i - 1) / 5) * 16 + (i - 1) % 5);
    return colours;
  }(), false);
  struct Case {
    const char* name;
    int sx, sy, sw, sh, dx, dy;
    Rect drawn;  // the surface pixels that get image pixels
  };
  // The right and bottom of the drawn rectangle are exclusive. Cutting the source's start also
  // moves the target: from source (-2, -1), columns 0 and 1 and rows 0 to 2 exist, so drawing at
  // (2, 2) begins at (4, 3) and ends before (6, 6).
  const std::vector<Case> cases = {
      {"inside", 0, 0, 5, 4, 1, 1, {1, 1, 6, 5}},
      {"off the left", 0, 0, 5, 4, -2, 1, {0, 1, 3, 5}},
      {"off the top", 0, 0, 5, 4, 1, -3, {1, 0, 6, 1}},
      {"off the right", 0, 0, 5, 4, 5, 1, {5, 1, 8, 5}},
      {"off the bottom", 0, 0, 5, 4, 1, 4, {1, 4, 6, 6}},
      {"off every edge", 0, 0, 5, 4, -1, -1, {0, 0, 4, 3}},
      {"a piece past the image's bottom", 1, 2, 3, 9, 0, 0, {0, 0, 3, 2}},
      {"a piece past the image's right", 3, 1, 9, 2, 0, 0, {0, 0, 2, 2}},
      {"a source before the image", -2, -1, 4, 4, 2, 2, {4, 3, 6, 6}},
      {"a source at the image's width", 5, 0, 2, 2, 0, 0, {0, 0, 0, 0}},
      {"a source at the image's height", 0, 4, 2, 2, 0, 0, {0, 0, 0, 0}},
      {"wholly off the surface", 0, 0, 5, 4, 9, 0, {0, 0, 0, 0}},
      {"an empty rectangle", 0, 0, 0, 3, 0, 0, {0, 0, 0, 0}},
  };
  for (const TestImage* image : {&plain, &palette}) {
    for (const Case& c : cases) {
      MemorySurface surface(8, 6, kGround);
      (*image)->Blit(surface.get(), c.sx, c.sy, c.sw, c.sh, c.dx, c.dy);
      for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
          const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
          // Goes back from the surface to the image pixel. In the "a source before the image"
          // case, surface (4, 3) gives column 4 - 2 - 2 = 0 and row 3 - 2 - 1 = 0, hence 0x100.
          ASSERT_EQ(surface.At(x, y), inside ? static_cast<uint16_t>(0x100 + (y - c.dy + c.sy) * 16 + (x - c.dx + c.sx))
                                             : kGround)
              << c.name << " at " << x << "," << y;
        }
      }
      EXPECT_TRUE(surface.PaddingIs(kGround)) << c.name;
    }
  }
}

TEST(ResEntryBlit, TheZoomCacheDrawsWhatTheMapsSay) {
  Use565();
  const int w = 6, h = 5;
  std::vector<uint8_t> indices;
  std::vector<uint16_t> colours;
  for (int i = 0; i < w * h; ++i) {
    indices.push_back(static_cast<uint8_t>(i));
    colours.push_back(static_cast<uint16_t>(0x100 + (i / w) * 16 + i % w));
  }
  const TestImage image(w, h, indices, colours, false);
  // Rows repeat (and come back to a row seen before); columns repeat and skip.
  const std::vector<int32_t> rows = {0, 0, 0, 1, 1, 2, 4, 4, 1, 3};
  // Maps run from target to image: entry c names the image column drawn at target column c. The
  // first target pixel therefore takes row 0, column 5, which is 0x105.
  const std::vector<int32_t> columns = {5, 5, 4, 2, 2, 2, 0, 1};
  MemorySurface zoomed(12, 12, kGround), scaled(12, 12, kGround);
  image->BlitZoomed(zoomed.get(), rows, columns, 2, 1, 8, 10);
  image->BlitScaled(scaled.get(), rows, columns, 2, 1, 8, 10, 0, 0);
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 8; ++c) {
      const auto expected = static_cast<uint16_t>(0x100 + rows[static_cast<size_t>(r)] * 16 + columns[static_cast<size_t>(c)]);
      ASSERT_EQ(zoomed.At(2 + c, 1 + r), expected) << r << "," << c;
      ASSERT_EQ(scaled.At(2 + c, 1 + r), expected) << r << "," << c;
    }
  }
  // Both blits should leave 144 - 80 = 64 pixels untouched; differing counts mean that one of them
  // wrote outside the 8 x 10 target.
  EXPECT_EQ(zoomed.Count(kGround), scaled.Count(kGround));
  // The scaled blit starts at its first entries.
  MemorySurface later(4, 4, kGround);
  // Starts at column entry 3 and row entry 6. Entries 3 and 4 of the columns are both 2, and
  // entries 6 and 7 of the rows are both 4, so both corners show 0x142.
  image->BlitScaled(later.get(), rows, columns, 0, 0, 2, 2, 3, 6);
  EXPECT_EQ(later.At(0, 0), 0x100 + 4 * 16 + 2);
  EXPECT_EQ(later.At(1, 1), 0x100 + 4 * 16 + 2);
}

TEST(ResEntryBlit, ScaledBlitsStayInsideTheSurfaceTheMapsAndTheImage) {
  Use565();
  const TestImage image(2, 2, {0, 1, 2, 3}, {0x10, 0x11, 0x12, 0x13}, false);
  const std::vector<int32_t> rows = {0, 7, 1, -1, 1}, columns = {0, 1, 9, 1};
  struct Case {
    const char* name;
    int x, y, w, h, firstColumn, firstRow;
    std::vector<std::pair<int, int>> drawn;  // surface pixels written
  };
  // A target cut at the left or top moves on through the maps as well. At (-1, -2), surface (0, 0)
  // uses column entry 1 and row entry 2, both holding 1; the next column entry is 9 and the next
  // row entry is -1, so one pixel is drawn. With first entries -1 and -2, drawing starts only at
  // (1, 2), where both maps reach entry 0.
  const std::vector<Case> cases = {
      // Rows 7 and -1 are outside the image: skipped; column 9 ends the columns.
      {"entries outside the image", 0, 0, 4, 5, 0, 0, {{0, 0}, {1, 0}, {0, 2}, {1, 2}}},
      {"more than the maps hold", 0, 0, 9, 9, 3, 4, {{0, 0}}},
      {"first entries before the maps", 0, 0, 3, 3, -1, -2, {{1, 2}, {2, 2}}},
      {"off the surface's left and top", -1, -2, 3, 4, 0, 0, {{0, 0}}},
      {"off its right and bottom", 2, 1, 3, 3, 0, 0, {{2, 1}, {2, 3}}},
  };
  for (const Case& c : cases) {
    MemorySurface surface(3, 4, kGround);
    image->BlitScaled(surface.get(), rows, columns, c.x, c.y, c.w, c.h, c.firstColumn, c.firstRow);
    // The count must match the list and the listed pixels must be drawn, which together rule out
    // any stray write. Only positions are compared here, not colours.
    int written = 0;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 3; ++x) written += surface.At(x, y) != kGround ? 1 : 0;
    }
    EXPECT_EQ(written, static_cast<int>(c.drawn.size())) << c.name;
    for (const auto& [x, y] : c.drawn) EXPECT_NE(surface.At(x, y), kGround) << c.name << " " << x << "," << y;
    EXPECT_TRUE(surface.PaddingIs(kGround)) << c.name;
  }
}

TEST(ResEntryBlit, TheOverlayChoosesAShadeTablePerPixel) {
  Use565();
  const TestImage image(2, 2, {0, 1, 1, 0}, {0x10, 0x11}, false);
  const std::vector<uint16_t> palette = {0x10, 0x11}, dark = {0x20, 0x21};
  // Sixteen slots, one for each value of the overlay's low 4 bits; slots 2 to 15 are null.
  const uint16_t* shades[16] = {palette.data(), dark.data()};
  const uint8_t overlay[4] = {0, 1, 0x11, 2};  // only the low 4 bits count; table 2 is missing
  // Doubles the 2 x 2 image in both directions. The overlay is looked up by image pixel, not by
  // surface pixel: surface (1, 3) is image (0, 1), whose overlay 0x11 selects table 1 and whose
  // index 1 then gives 0x21.
  const std::vector<int32_t> map = {0, 0, 1, 1};
  MemorySurface zoomed(4, 4, kGround), scaled(4, 4, kGround);
  image->BlitZoomedShaded(zoomed.get(), map, map, 0, 0, 4, 4, overlay, shades);
  image->BlitScaledShaded(scaled.get(), map, map, 0, 0, 4, 4, 0, 0, overlay, shades);
  for (const MemorySurface* s : {&zoomed, &scaled}) {
    EXPECT_EQ(s->At(0, 0), 0x10);
    EXPECT_EQ(s->At(3, 0), 0x21);
    EXPECT_EQ(s->At(1, 3), 0x21);
    EXPECT_EQ(s->At(3, 3), 0x10) << "a missing table draws as the palette";
  }
}
