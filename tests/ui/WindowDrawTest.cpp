// A window's drawing primitives on a surface in memory: where they write (clipped to the client
// area, the window and the surface) and what they write (fills, blends, patterns, lines).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ToolkitFixture.h"

using platform::Rect;

namespace {

// Each drawing call of a C_Window goes to a small 565 surface, and the result is compared pixel by
// pixel with a rule that the test states for itself. The fixture puts a window with one client
// area at fixed offsets, so a point in client area 1 lands at window (30, 20) plus area (10, 10)
// plus the point. Filled builds a rule for one rectangle and hands it to Pixels, which walks the
// surface and the padding. Drawing accumulates on the shared surface, so a test replaces it
// between independent steps. The last two tests leave the window aside and check the line and
// rectangle clipping with plain numbers.
constexpr uint16_t kBackground = 0x0841;
// The lowest byte of a 32-bit colour is red, then come green and blue, the way Blend565 takes them
// apart; on the surface red sits in the top five bits instead.
constexpr uint32_t kRed = 0x0000ff;
constexpr int kSurfaceW = 100, kSurfaceH = 80;

// The window is 50 x 40 at (30, 20) on the surface; client area 1 is {10, 10, 30, 25}.
class WindowDraw : public ::testing::Test {
 protected:
  // Most tests rely on these positions: window x 0 is surface x 30 and client x 0 is surface x 40.
  // A change here shifts the literal surface coordinates throughout the tests.
  void SetUp() override {
    Use565();
    window_.Setup(1, 0, 50, 40);
    window_.SetXY(30, 20);
    window_.SetClientArea(10, 10, 20, 15, 1);
  }

  // Every pixel (and the padding beyond each row) as the expectation says.
  testing::AssertionResult Pixels(const std::function<uint16_t(int x, int y)>& expected) {
    // Stops at the first wrong pixel, in row order, so a failure names the topmost one. The rule
    // is called once per matching pixel and a second time only for the message, which matters for
    // a rule that counts as it goes.
    for (int y = 0; y < kSurfaceH; ++y) {
      for (int x = 0; x < kSurfaceW; ++x) {
        if (surface_.At(x, y) != expected(x, y)) {
          return testing::AssertionFailure() << "pixel " << x << "," << y << " is 0x" << std::hex << surface_.At(x, y)
                                             << ", wanted 0x" << expected(x, y);
        }
      }
    }
    // Comes last because a row that is written too far can leave all visible pixels right. The
    // padding is compared with kBackground, whatever rule was passed in.
    if (!surface_.PaddingIs(kBackground)) return testing::AssertionFailure() << "wrote past a row";
    return testing::AssertionSuccess();
  }
  // Right and bottom are exclusive, and an empty rectangle therefore demands that nothing was
  // painted at all.
  testing::AssertionResult Filled(const Rect& rect, uint16_t value) {
    return Pixels([&](int x, int y) {
      return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom ? value : kBackground;
    });
  }

  MemorySurface surface_{kSurfaceW, kSurfaceH, kBackground};
  C_Window window_;
};

// One 5-bit component of a translucent blend, worked out with integers.
int BlendComponent(int colour, int pixel, int percent) {
  // Up to 100 the two weights add up to 100 and s changes nothing. Above that q is 0 and s keeps
  // growing, so the colour is scaled twice: 16 at 150 % gives 24, then 24 * 150 / 100 = 36, held
  // at 31. 250 counts as 200.
  const int p = std::clamp(percent, 0, 200), q = std::clamp(100 - p, 0, 100), s = p + q;
  // Each product is cut to an integer before the sum. Blending 4 over 4 at 30 % gives 1 + 2 = 3,
  // not 4, so merging the two divisions would change the expected pixels.
  const int inner = std::min(31, colour * p / 100) + std::min(31, pixel * q / 100);
  return std::min(31, inner * s / 100);
}

// Green has six bits in a 565 pixel but only its upper five are used here, hence the shifts by 6;
// bit 5 of the result is always 0. For 0x00804020 the components are red 4, green 8 and blue 16.
uint16_t Blend565(uint32_t colour, uint16_t pixel, int percent) {
  const int r = BlendComponent((colour >> 3) & 31, pixel >> 11, percent);
  const int g = BlendComponent((colour >> 11) & 31, (pixel >> 6) & 31, percent);
  const int b = BlendComponent((colour >> 19) & 31, pixel & 31, percent);
  return static_cast<uint16_t>(r << 11 | g << 6 | b);
}

}  // namespace

TEST_F(WindowDraw, FillsAreClippedToTheClientAreaTheWindowAndTheClip) {
  // The rectangle is in window coordinates with C_BIT_ABSOLUTE and relative to the client area
  // without it, while the clip stays in window coordinates either way. In "client, and the clip"
  // the area {10, 10, 30, 25} meets the clip {0, 0, 15, 12} in {10, 10, 15, 12}, which is {40, 30,
  // 45, 32} on the surface.
  struct Case {
    const char* name;
    Rect rect;  // x, y, x + w, y + h as given
    uint32_t flags;
    int32_t client;
    Rect clip;  // window coordinates
    Rect filled;  // surface coordinates
  };
  const Rect all{-1000, -1000, 1000, 1000};
  const Case cases[] = {
      {"inside the window", {5, 5, 15, 10}, C_BIT_ABSOLUTE, 0, all, {35, 25, 45, 30}},
      {"past the window's left", {-10, 5, 15, 10}, C_BIT_ABSOLUTE, 0, all, {30, 25, 45, 30}},
      {"past the window's top", {5, -10, 15, 10}, C_BIT_ABSOLUTE, 0, all, {35, 20, 45, 30}},
      {"past the window's right", {40, 5, 90, 10}, C_BIT_ABSOLUTE, 0, all, {70, 25, 80, 30}},
      {"past the window's bottom", {5, 30, 15, 90}, C_BIT_ABSOLUTE, 0, all, {35, 50, 45, 60}},
      {"the clip", {0, 0, 50, 40}, C_BIT_ABSOLUTE, 0, {10, 12, 20, 14}, {40, 32, 50, 34}},
      {"client, at its origin", {0, 0, 5, 5}, 0, 1, all, {40, 30, 45, 35}},
      {"client, cut at its edges", {-20, -20, 100, 100}, 0, 1, all, {40, 30, 60, 45}},
      {"client, and the clip", {-20, -20, 100, 100}, 0, 1, {0, 0, 15, 12}, {40, 30, 45, 32}},
      {"client index 8", {0, 0, 5, 5}, 0, 8, all, {}},
      {"client index -3", {0, 0, 5, 5}, 0, -3, all, {}},
      {"no width", {5, 5, 5, 10}, C_BIT_ABSOLUTE, 0, all, {}},
      {"negative width", {5, 5, -5, 10}, C_BIT_ABSOLUTE, 0, all, {}},
  };
  for (const Case& c : cases) {
    surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
    // FillRect takes a width and height, so the corners are converted: {-10, 5, 15, 10} is passed
    // as x -10 and width 25, of which 15 columns remain. {5, 5, -5, 10} becomes width -10 and must
    // paint nothing.
    window_.FillRect(surface_.get(), kRed, c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height(), c.flags, c.client,
                     &c.clip);
    EXPECT_TRUE(Filled(c.filled, Pixel565(kRed))) << c.name;
  }
}

TEST_F(WindowDraw, AWindowPartlyOffTheSurfaceDrawsOnlyOnIt) {
  for (const auto& [x, y] : {std::pair{-20, -10}, std::pair{80, 60}}) {
    surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
    // Has to come before SetXY, which keeps a position inside the ranges; the negative position
    // needs a lower limit below zero.
    window_.SetRanges(-100, -100, 800, 600, 1, 1);
    window_.SetXY(x, y);
    window_.BlitFill(surface_.get(), kRed, {0, 0, 50, 40}, C_BIT_ABSOLUTE, 0);
    // At (-20, -10) the visible part is {0, 0, 30, 30}, at (80, 60) it is {80, 60, 100, 80}. In
    // the second case a missing cut on the right would show up in the padding or in the next row.
    const Rect onSurface{std::max(0, x), std::max(0, y), std::min(kSurfaceW, x + 50), std::min(kSurfaceH, y + 40)};
    EXPECT_TRUE(Filled(onSurface, Pixel565(kRed))) << x << "," << y;
  }
}

TEST_F(WindowDraw, LinesOfOnePixel) {
  // The last number is a length in pixels, so 7 from x 2 covers 2 to 8. DrawLine differs: it takes
  // two end points and paints both.
  window_.DrawHLine(surface_.get(), kRed, 2, 3, 7, C_BIT_ABSOLUTE, 0, nullptr);
  EXPECT_TRUE(Filled({32, 23, 39, 24}, Pixel565(kRed)));
  surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
  window_.DrawVLine(surface_.get(), kRed, 2, 3, 7, 0, 1, nullptr);
  EXPECT_TRUE(Filled({42, 33, 43, 40}, Pixel565(kRed)));
}

TEST_F(WindowDraw, TranslucentBlends) {
  const uint32_t colour = 0x00804020;
  for (const int percent : {0, 30, 50, 100, 150, 250}) {
    surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
    for (int y = 0; y < kSurfaceH; ++y) {
      // Gives neighbouring pixels different components, so that a blend reading the wrong pixel is
      // noticed. The largest sum, 99 * 613 + 79 * 97 = 68350, exceeds 16 bits and wraps in the
      // cast, which does no harm here.
      for (int x = 0; x < kSurfaceW; ++x) surface_.Set(x, y, static_cast<uint16_t>(x * 613 + y * 97));
    }
    // The blend overwrites what it reads, so the expectation needs the pixels from before the
    // call. Outside the rectangle they must come back bit for bit, green's lowest bit included.
    const MemorySurface before = surface_;
    window_.BlitTranslucent(surface_.get(), colour, percent, {0, 0, 20, 10}, C_BIT_ABSOLUTE, 0);
    EXPECT_TRUE(Pixels([&](int x, int y) {
      const uint16_t old = before.At(x, y);
      return x >= 30 && x < 50 && y >= 20 && y < 30 ? Blend565(colour, old, percent) : old;
    })) << percent << "%";
  }
  // 0 % leaves the pixels (blends work on 5 bits: green's lowest bit drops) and 100 % paints the colour.
  surface_ = MemorySurface(kSurfaceW, kSurfaceH, 0x1234);
  window_.BlitTranslucent(surface_.get(), colour, 0, {0, 0, 50, 40}, C_BIT_ABSOLUTE, 0);
  EXPECT_EQ(surface_.At(40, 30), 0x1214);
  window_.BlitTranslucent(surface_.get(), colour, 100, {0, 0, 50, 40}, C_BIT_ABSOLUTE, 0);
  EXPECT_EQ(surface_.At(40, 30), Pixel565(colour));
}

TEST_F(WindowDraw, SoftBlendFadesTowardsTheEdgesAndLeavesTheCorners) {
  surface_ = MemorySurface(kSurfaceW, kSurfaceH, 0);
  window_.SetRanges(0, 0, 800, 600, 1, 1);
  // With the window at the origin, window and surface coordinates are the same and the distances
  // to the edges can be read straight from the points below.
  window_.SetXY(0, 0);
  const uint32_t white = 0x00ffffff;
  window_.BlitTranslucentSoft(surface_.get(), white, 100, {0, 0, 50, 40}, C_BIT_ABSOLUTE, 0);
  const auto grey = [](int percent) {  // white over black at a percent: 31 * p / 100 in every component
    // Black adds nothing to the blend, so only the colour's share is left: 84 % gives 26, 92 %
    // gives 28 and 100 % gives 31. Each unit of edge weight takes 2 % off, as 8 gives 84 and 4
    // gives 92.
    const int c = std::min(31, 31 * percent / 100);
    return static_cast<uint16_t>(c << 11 | c << 6 | c);
  };
  EXPECT_EQ(surface_.At(0, 0), 0) << "corner: weights 8 and 8 give 11, too far";
  EXPECT_EQ(surface_.At(49, 39), 0);
  EXPECT_EQ(surface_.At(25, 0), grey(84)) << "middle of the long top edge: 8, 16 % weaker";
  EXPECT_EQ(surface_.At(0, 20), grey(84)) << "middle of the left edge";
  EXPECT_EQ(surface_.At(25, 1), grey(84)) << "second row: weight 8 as well";
  EXPECT_EQ(surface_.At(25, 8), grey(92)) << "ninth row: weight 4";
  EXPECT_EQ(surface_.At(25, 20), grey(100)) << "16 or more from every edge: the full blend";
  EXPECT_EQ(surface_.At(50, 20), 0) << "outside";
}

TEST_F(WindowDraw, ShadedAndPatternFills) {
  // Only the colour is scaled, 31 * 50 / 100 = 15, and the background does not show through. A
  // translucent blend at 50 % would have added half of it.
  window_.BlitShadedFill(surface_.get(), 0x00ffffff, 50, {0, 0, 4, 4}, C_BIT_ABSOLUTE, 0);
  EXPECT_TRUE(Filled({30, 20, 34, 24}, static_cast<uint16_t>(15 << 11 | 15 << 6 | 15)));

  surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
  // A 2 x 2 pattern tiled from the window's corner: +3, -3 / 0, +40 (clamped at 31).
  const int8_t pattern[4] = {3, -3, 0, 40};
  window_.BlitPatternFill(surface_.get(), 0x00808080, 100, 2, pattern, {1, 1, 5, 4}, C_BIT_ABSOLUTE, 0);
  const auto grey = [](int c) { return static_cast<uint16_t>(c << 11 | c << 6 | c); };
  EXPECT_TRUE(Pixels([&](int x, int y) -> uint16_t {
    const int wx = x - 30, wy = y - 20;
    if (wx < 1 || wx >= 5 || wy < 1 || wy >= 4) return kBackground;
    const int offsets[4] = {3, -3, 0, 40};
    // Rows and columns count from the window's corner, not from the filled rectangle's. The first
    // pixel painted, (1, 1), therefore takes entry 3, and 16 + 40 is held at 31; its right
    // neighbour takes entry 2 and stays 16.
    return grey(std::clamp(16 + offsets[(wy & 1) * 2 + (wx & 1)], 0, 31));
  }));
  // A pattern size that is no power of 2 (a fill's dither table of 3 x 3) takes row and column
  // with the mask 2: only entries 0, 2, 6 and 8 are read, and nothing outside the table.
  surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
  // The entries that must not be read hold -9 and would give 7, far from the 17 to 20 that the
  // others produce. Pixel (2, 3) takes entry 2 * 3 + 2 = 8 and becomes 20.
  const int8_t nine[9] = {1, -9, 2, -9, -9, -9, 3, -9, 4};
  window_.BlitPatternFill(surface_.get(), 0x00808080, 100, 3, nine, {1, 1, 5, 4}, C_BIT_ABSOLUTE, 0);
  EXPECT_TRUE(Pixels([&](int x, int y) -> uint16_t {
    const int wx = x - 30, wy = y - 20;
    if (wx < 1 || wx >= 5 || wy < 1 || wy >= 4) return kBackground;
    return grey(16 + nine[(wy & 2) * 3 + (wx & 2)]);
  }));
}

TEST_F(WindowDraw, LinesIncludeBothEndsAndStayInTheirClip) {
  window_.DrawLine(surface_.get(), kRed, 0, 0, 10, 0, C_BIT_ABSOLUTE, 0, nullptr);
  EXPECT_EQ(surface_.Count(Pixel565(kRed)), 11);
  EXPECT_TRUE(Filled({30, 20, 41, 21}, Pixel565(kRed)));

  surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
  const Rect clip{20, 0, 50, 40};
  window_.DrawLine(surface_.get(), kRed, 0, 0, 10, 30, C_BIT_ABSOLUTE, 0, &clip);
  EXPECT_EQ(surface_.Count(Pixel565(kRed)), 0) << "wholly left of the clip";

  // A long diagonal through the client area: every pixel drawn lies inside the area.
  surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
  // Starts and ends far outside, so the line has to be cut without bending it. It runs through
  // client (0, 0) to (14, 14), and the area's height of 15 ends it before its width of 20 does.
  window_.DrawLine(surface_.get(), kRed, -500, -500, 600, 600, 0, 1, nullptr);
  int drawn = 0;
  EXPECT_TRUE(Pixels([&](int x, int y) {
    const bool inArea = x >= 40 && x < 60 && y >= 30 && y < 45;
    // Counting inside the rule works because Pixels calls it once per pixel while everything
    // matches. The rule accepts red only inside the area and plain background elsewhere, so a
    // stray red pixel or a third colour fails.
    if (surface_.At(x, y) == Pixel565(kRed) && inArea) ++drawn;
    return surface_.At(x, y) == Pixel565(kRed) && inArea ? Pixel565(kRed) : kBackground;
  }));
  EXPECT_EQ(drawn, 15) << "one pixel per row of the area";
}

TEST_F(WindowDraw, OutlinedLinesAreThreePixelsThickAcrossTheirDirection) {
  // The thickness grows across the line only: y 10 becomes rows 9 to 11, while x still runs from 5
  // to 25, 21 columns without longer ends.
  window_.DrawLine(surface_.get(), kRed, 5, 10, 25, 10, C_BIT_ABSOLUTE | C_BIT_USEOUTLINE, 0, nullptr);
  EXPECT_TRUE(Filled({35, 29, 56, 32}, Pixel565(kRed))) << "flat: rows above and below";
  surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
  window_.DrawLine(surface_.get(), kRed, 10, 5, 10, 25, C_BIT_ABSOLUTE | C_BIT_USEOUTLINE, 0, nullptr);
  EXPECT_TRUE(Filled({39, 25, 42, 46}, Pixel565(kRed))) << "steep: columns left and right";
}

TEST_F(WindowDraw, CirclesAreChordsThroughTheirCompassPoints) {
  window_.DrawCircle(surface_.get(), kRed, 25, 20, 10.0f, C_BIT_ABSOLUTE, 0, nullptr);
  const uint16_t red = Pixel565(kRed);
  for (const auto& [x, y] : {std::pair{65, 40}, std::pair{45, 40}, std::pair{55, 50}, std::pair{55, 30}}) {
    EXPECT_EQ(surface_.At(x, y), red) << x << "," << y;
  }
  EXPECT_EQ(surface_.At(55, 40), kBackground) << "the centre";
  EXPECT_TRUE(Pixels([&](int x, int y) {
    // Both ends are included, as a radius of 10 around (55, 40) reaches 45 and 65. Inside the box
    // the rule returns the pixel itself and so accepts anything; the compass points, the centre
    // and the count cover that part.
    const bool inBox = x >= 45 && x <= 65 && y >= 30 && y <= 50;
    return inBox ? surface_.At(x, y) : kBackground;
  })) << "nothing outside the circle's box";
  EXPECT_GT(surface_.Count(red), 40);

  surface_ = MemorySurface(kSurfaceW, kSurfaceH, kBackground);
  const Rect clip{0, 0, 5, 5};
  window_.DrawCircle(surface_.get(), kRed, 30, 30, 5.0f, C_BIT_ABSOLUTE, 0, &clip);
  EXPECT_EQ(surface_.Count(red), 0) << "its box misses the clip";
}

TEST(UI_ClipLine, EndsAreMovedOntoTheEdges) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    bool inside;
    int cx1, cy1, cx2, cy2;
  };
  const Rect box{10, 10, 20, 20};  // inside: 10..19
  const Case cases[] = {
      {"inside", 11, 12, 18, 17, true, 11, 12, 18, 17},
      {"wholly left", 0, 0, 5, 30, false, 0, 0, 5, 30},
      {"wholly below", 0, 25, 30, 40, false, 0, 25, 30, 40},
      {"vertical, clamped", 15, 0, 15, 40, true, 15, 10, 15, 19},
      {"horizontal across", 0, 15, 40, 15, true, 10, 15, 19, 15},
      {"diagonal across", 0, 0, 30, 30, true, 10, 10, 19, 19},
      {"from the right", 30, 12, 15, 12, true, 19, 12, 15, 12},
  };
  for (const Case& c : cases) {
    // UI_ClipLine moves the ends through the pointers, so it works on copies of the table's
    // values. The ends keep their order: in "from the right" the first one moves from 30 to 19 and
    // stays first.
    int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(UI_ClipLine(&x1, &y1, &x2, &y2, box), c.inside) << c.name;
    // After a miss only the return value counts; what the ends hold then is not compared.
    if (!c.inside) continue;
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{c.cx1, c.cy1, c.cx2, c.cy2})) << c.name;
  }
  EXPECT_FALSE(C_Window::LineBoxTest(0, 0, 5, 30, box));
  EXPECT_TRUE(C_Window::LineBoxTest(0, 0, 30, 30, box));
}

TEST(ClipToArea, TheSourceMovesWithTheDestination) {
  // Both rectangles are 40 x 30. The destination loses 10 columns on the left, 10 on the right and
  // 10 rows at the bottom, and the source must lose the same ones, or the picture would shift
  // inside the visible part.
  Rect source{100, 100, 140, 130}, dest{-10, 5, 30, 35};
  ASSERT_TRUE(ClipToArea(&source, &dest, {0, 0, 20, 25}));
  EXPECT_EQ(dest, (Rect{0, 5, 20, 25}));
  EXPECT_EQ(source, (Rect{110, 100, 130, 120}));
  Rect s2{0, 0, 10, 10}, d2{30, 30, 40, 40};
  EXPECT_FALSE(ClipToArea(&s2, &d2, {0, 0, 20, 25}));
}
