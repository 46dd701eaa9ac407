// The screen layouts, the colour conversions and the scale table.
#include "ui/resources/ColorTables.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "ToolkitFixture.h"

namespace {

// A layout pairs the three channel masks with the shifts the toolkit has to work out from them.
// Use passes in only the masks, so the shifts serve purely as expected values. The masks and
// tables are set through free functions and stay in force until the next call, which is why every
// test calls Use before it converts anything.
struct Layout {
  const char* name;
  uint16_t red, green, blue;
  uint16_t redShift, greenShift, blueShift;
};

constexpr Layout k565{"5-6-5", 0xf800, 0x07e0, 0x001f, 11, 6, 0};
constexpr Layout k555{"5-5-5", 0x7c00, 0x03e0, 0x001f, 10, 5, 0};

void Use(const Layout& layout) {
  // UI_BuildColorTables takes no arguments, so the masks have to be in place before it runs.
  UI_SetScreenMasks(layout.red, layout.green, layout.blue);
  UI_BuildColorTables();
}

}  // namespace

TEST(ColorTables, ShiftsComeFromTheMasks) {
  for (const Layout& layout : {k565, k555}) {
    Use(layout);
    uint16_t rm, rs, gm, gs, bm, bs;
    GetScreenColorInfo(&rm, &rs, &gm, &gs, &bm, &bs);
    EXPECT_EQ(rm, layout.red) << layout.name;
    EXPECT_EQ(gm, layout.green) << layout.name;
    EXPECT_EQ(bm, layout.blue) << layout.name;
    EXPECT_EQ(rs, layout.redShift) << layout.name;
    EXPECT_EQ(gs, layout.greenShift) << layout.name;
    EXPECT_EQ(bs, layout.blueShift) << layout.name;
  }
}

TEST(ColorTables, ColoursConvertToTheScreenLayout) {
  struct Case {
    uint32_t colour;  // 0x00BBGGRR
    uint16_t in565, in555;
  };
  // Each channel keeps its top five bits. For 0x00081018 red is 0x18 >> 3 = 3, green 2 and blue 1:
  // 5-6-5 gives 3 << 11 | 2 << 6 | 1 = 0x1881, 5-5-5 gives 3 << 10 | 2 << 5 | 1 = 0x0c41.
  const Case cases[] = {
      {0x00ffffff, 0xffdf, 0x7fff},  // the 6-bit green keeps its lowest bit 0
      {0x00000000, 0x0000, 0x0000},
      {0x000000ff, 0xf800, 0x7c00},  // red is the low byte
      {0x0000ff00, 0x07c0, 0x03e0},
      {0x00ff0000, 0x001f, 0x001f},
      {0x00070707, 0x0000, 0x0000},  // below one 5-bit step
      {0x00081018, 0x1881, 0x0c41},  // red 3, green 2, blue 1
      {0xff000000, 0x0000, 0x0000},  // the top byte is ignored
  };
  for (const Case& c : cases) {
    Use(k565);
    EXPECT_EQ(UI_RGBTo16(c.colour), c.in565) << std::hex << c.colour;
    Use(k555);
    EXPECT_EQ(UI_RGBTo16(c.colour), c.in555) << std::hex << c.colour;
  }
}

TEST(ColorTables, FiveFiveFiveRoundTripsThroughEitherLayout) {
  for (const Layout& layout : {k565, k555}) {
    Use(layout);
    for (uint32_t value = 0; value < 0x8000; ++value) {
      const auto c = static_cast<uint16_t>(value);
      // ASSERT stops at the first mismatch instead of reporting up to 32768 of them.
      ASSERT_EQ(UI_16To555(UI_555To16(c)), c) << layout.name << " " << value;
    }
  }
  Use(k565);
  EXPECT_EQ(UI_555To16(0x7fff), 0xffdf);
  EXPECT_EQ(UI_16To555(0xffff), 0x7fff) << "the lowest green bit is dropped";
  Use(k555);
  EXPECT_EQ(UI_555To16(0x1234), 0x1234);
}

TEST(ColorTables, ScaleTableHoldsEveryProductCappedAtThirtyOne) {
  Use(k565);
  struct Case {
    int percent, value, scaled;
  };
  // Products round down: 50% of 31 is 15.5 and gives 15. The last row shows the percentage held at
  // 200, since 500% of 10 gives 20.
  const Case cases[] = {
      {0, 31, 0}, {100, 17, 17}, {50, 31, 15}, {150, 10, 15}, {150, 31, 31},
      {200, 16, 31}, {200, 15, 30}, {33, 31, 10}, {100, 62, 31}, {100, 255, 31},
      // Out of the table: clamped into it.
      {-20, 31, 0}, {500, 10, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIColor::Scale(c.percent, c.value), c.scaled) << c.percent << "% of " << c.value;
  }
}
