// Display2D through a display that records its pixel primitives: the viewport arithmetic, the
// transform, clipped and dashed lines, ovals and arcs, text placement, wrapping and metrics, the
// bitmap font and its marks, and the shadowed text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RecordingDisplay.h"
#include "app/ConfigVars.h"
#include "graphics/render/BitmapFont.h"

using testsupport::PixelCall;
using testsupport::RecordingDisplay;
using testsupport::TestFont;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Turns degrees into the radians that the arc and rotation calls take.
constexpr float kDegree = kPi / 180.0f;

class Display2DTest : public testing::Test {
 protected:
  void SetUp() override { BuildInverseGlyphs(); }
  RecordingDisplay display_{640, 480};
};

TEST_F(Display2DTest, TheViewportGivesPixelScaleCentreAndBounds) {
  struct Case {
    float l, t, r, b;
    float scaleX, shiftX, scaleY, shiftY;
  };
  // Each scale is half the viewport's size in pixels less 0.01, and each shift is its centre. In
  // the third case x runs from 0.5 to 1: a quarter of 320 is 80, less 0.01 gives 79.99, and the
  // centre 0.75 lands on 320 + 240 = 560. An inverted range gets scale 0 but keeps its centre.
  const Case cases[] = {
      {-1, 1, 1, -1, 319.99f, 320.0f, 239.99f, 240.0f},
      {-1, 1, 0, 0, 159.99f, 160.0f, 119.99f, 120.0f},  // the top-left quarter
      {0.5f, -0.5f, 1, -1, 79.99f, 560.0f, 59.99f, 420.0f},
      {1, 1, -1, -1, 0.0f, 320.0f, 239.99f, 240.0f},  // inverted: no width
  };
  for (const Case& c : cases) {
    display_.SetViewport(c.l, c.t, c.r, c.b);
    EXPECT_FLOAT_EQ(display_.ScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(display_.ShiftX(), c.shiftX);
    EXPECT_FLOAT_EQ(display_.ScaleY(), c.scaleY);
    EXPECT_FLOAT_EQ(display_.ShiftY(), c.shiftY);
    // Rows grow downwards, so the bottom edge adds the scale where the left edge subtracts it.
    EXPECT_FLOAT_EQ(display_.LeftPx(), c.shiftX - c.scaleX);
    EXPECT_FLOAT_EQ(display_.BottomPx(), c.shiftY + c.scaleY);
  }
}

TEST_F(Display2DTest, ARelativeViewportIsTakenWithinTheCurrentOne) {
  display_.SetViewport(-1, 1, 0, 0);
  // The outer viewport has its centre at (-0.5, 0.5) and half-sizes of 0.5. Relative x from 0 to 1
  // thus becomes -0.5 to 0, and relative y from 1 to 0 becomes 1 to 0.5.
  display_.SetViewportRelative(0, 1, 1, 0);  // the right half of the top half
  float l, t, r, b;
  display_.GetViewport(&l, &t, &r, &b);
  EXPECT_FLOAT_EQ(l, -0.5f);
  EXPECT_FLOAT_EQ(t, 1.0f);
  EXPECT_FLOAT_EQ(r, 0.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(Display2DTest, PointsOnTheEdgeAreDrawnAndAHairOutsideAreNot) {
  // The bounds are inclusive: a coordinate of exactly 1 or -1 is kept, and a point outside is
  // dropped, not moved to the edge.
  const std::pair<float, float> drawn[] = {{1, 1}, {-1, -1}, {0, 1}, {1, -0.5f}};
  const std::pair<float, float> dropped[] = {{1.0001f, 0}, {0, -1.0001f}, {-2, 0}};
  for (auto [x, y] : drawn) display_.Point(x, y);
  EXPECT_EQ(display_.Count('p'), 4);
  for (auto [x, y] : dropped) display_.Point(x, y);
  EXPECT_EQ(display_.Count('p'), 4);
  // The 0.01 taken off the scale keeps the right edge at 639.99, so it still falls in column 639
  // and not in column 640, which the display lacks.
  EXPECT_FLOAT_EQ(display_.calls[0].x0, 639.99f);
  // The small difference 240 - 239.99 carries the rounding of the larger floats, so a comparison
  // relative to 0.01 would be too strict.
  EXPECT_NEAR(display_.calls[0].y0, 0.01f, 1e-4);
}

TEST_F(Display2DTest, TheOriginAndRotationMoveEveryPoint) {
  display_.AdjustRotationAboutOrigin(kPi / 2);  // a quarter turn clockwise on the display
  // The origin is added after the rotation and runs along the viewport's own axes, so this moves
  // points right by 0.5 although the display is already turned.
  display_.AdjustOriginInViewport(0.5f, 0.0f);
  float px, py;
  display_.ToPixels(1.0f, 0.0f, &px, &py);
  EXPECT_NEAR(px, 0.5f * 319.99f + 320.0f, 1e-3);
  EXPECT_NEAR(py, 240.0f + 239.99f, 1e-3) << "(1, 0) turns to (0, -1), below the centre";
  // The saved copy must hold both the rotation and the origin. After the reset (1, 0) lands on the
  // plain right edge, and after the restore both apply again.
  Display2D::Transform saved;
  display_.SaveTransform(&saved);
  display_.ResetTransform();
  display_.ToPixels(1.0f, 0.0f, &px, &py);
  EXPECT_FLOAT_EQ(px, 639.99f);
  display_.RestoreTransform(&saved);
  display_.ToPixels(0.0f, 1.0f, &px, &py);
  // The turned point has x = 1 + 0.5, well past the right edge: ToPixels converts without
  // clipping.
  EXPECT_NEAR(px, 320.0f + 319.99f + 0.5f * 319.99f, 1e-3) << "(0, 1) turns to (1, 0)";
}

// Lines in normalised units and what reaches PixelLine, in normalised units again (or nothing).
TEST_F(Display2DTest, LinesAreClippedUntilBothEndsLieInTheSquare) {
  // The c-prefixed members are the expected ends after clipping. They are not read when drawn is
  // false.
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
    bool drawn;
    float cx0, cy0, cx1, cy1;
  };
  // The line past the corner follows y = x + 2.5. Cutting it at x = -1 gives y = 1.5, and cutting
  // that at y = 1 gives x = -1.5, outside again, so one pass per axis is not enough to accept a
  // line.
  const Case cases[] = {
      {"inside", -0.5f, -0.5f, 0.5f, 0.5f, true, -0.5f, -0.5f, 0.5f, 0.5f},
      {"to far right", 0, 0, 10, 0, true, 0, 0, 1, 0},
      {"from far below", 0.5f, -5, 0.5f, 0.5f, true, 0.5f, -1, 0.5f, 0.5f},
      {"both ends left", -3, -0.5f, -2, 0.5f, false, 0, 0, 0, 0},
      {"across", -2, 0, 2, 0, true, -1, 0, 1, 0},
      // Clipped on x and then on y, the first end lies left of the square again: the line misses
      // the corner and draws nothing.
      {"past the corner", -2, 0.5f, 0.5f, 3, false, 0, 0, 0, 0},
      {"diagonal through corners", -3, -3, 3, 3, true, -1, -1, 1, 1},
  };
  for (const Case& c : cases) {
    display_.calls.clear();
    display_.Line(c.x0, c.y0, c.x1, c.y1);
    // This has to stop the test on failure, since calls[0] is read next.
    ASSERT_EQ(display_.Count('l'), c.drawn ? 1 : 0) << c.what;
    if (!c.drawn) continue;
    const PixelCall& l = display_.calls[0];
    EXPECT_NEAR(l.x0, c.cx0 * 319.99f + 320, 1e-3) << c.what;
    // Normalised y grows upwards and pixel rows grow downwards, hence the subtraction.
    EXPECT_NEAR(l.y0, 240 - c.cy0 * 239.99f, 1e-3) << c.what;
    EXPECT_NEAR(l.x1, c.cx1 * 319.99f + 320, 1e-3) << c.what;
    EXPECT_NEAR(l.y1, 240 - c.cy1 * 239.99f, 1e-3) << c.what;
    for (float v : {l.x0, l.x1}) EXPECT_TRUE(v >= display_.LeftPx() - 1e-3f && v <= display_.RightPx() + 1e-3f);
  }
}

TEST_F(Display2DTest, DashedLines) {
  // A zero in either of the last two arguments, or a line of no length, returns 0 and records
  // nothing. Stepping along the line by a zero length would get nowhere.
  EXPECT_EQ(display_.DashedLine(0, 0, 1, 0, 0, 0.1f), 0);
  EXPECT_EQ(display_.DashedLine(0, 0, 1, 0, 0.1f, 0), 0);
  EXPECT_EQ(display_.DashedLine(0.5f, 0.5f, 0.5f, 0.5f, 0.1f, 0.1f), 0) << "no length";
  EXPECT_TRUE(display_.calls.empty());
  EXPECT_EQ(display_.DashedLine(0, 0, 0.5f, 0, 2, 1), 1);
  ASSERT_EQ(display_.Count('l'), 1) << "a dash longer than the line draws it whole once";
  // The dash asks for more than the line has, so it is cut at the line's end, 0.5.
  EXPECT_FLOAT_EQ(display_.calls[0].x1, 0.5f * 319.99f + 320);
  display_.calls.clear();
  // Dash and gap together take 0.2 of a line of length 1, so five dashes start at 0, 0.2, 0.4, 0.6
  // and 0.8. The second one runs from 0.2 to 0.3.
  display_.DashedLine(0, 0, 1, 0, 0.1f, 0.1f);
  EXPECT_EQ(display_.Count('l'), 5);
  EXPECT_NEAR(display_.calls[1].x0, 0.2f * 319.99f + 320, 1e-3);
  EXPECT_NEAR(display_.calls[1].x1, 0.3f * 319.99f + 320, 1e-3);
}

TEST_F(Display2DTest, OvalsTakeFewerChordsWhenSmallAndClose) {
  struct Case {
    float radiusPixels;
    int lines;
  };
  // Large ovals use 90 chords of 4 degrees, and 30.4 pixels is still enough for that. At 10 pixels
  // the count falls to 31, and it stays at 11 for the smallest sizes, even for radius 0.
  const Case cases[] = {{2, 11}, {0, 11}, {100, 90}, {30.4f, 90}, {10, 31}};
  for (const Case& c : cases) {
    display_.calls.clear();
    // Dividing by each axis's own scale gives the same radius in pixels both ways: 100 pixels are
    // about 0.3125 across and 0.4167 down.
    const float rx = c.radiusPixels / display_.ScaleX();
    display_.Oval(0, 0, rx, c.radiusPixels / display_.ScaleY());
    EXPECT_EQ(display_.Count('l'), c.lines) << c.radiusPixels << " pixels";
    // A closed ring: each chord starts where the last ended, the last ends where the first began.
    for (size_t i = 1; i < display_.calls.size(); ++i) {
      EXPECT_NEAR(display_.calls[i].x0, display_.calls[i - 1].x1, 1e-3);
      EXPECT_NEAR(display_.calls[i].y0, display_.calls[i - 1].y1, 1e-3);
    }
    EXPECT_NEAR(display_.calls.back().x1, display_.calls.front().x0, 1e-3);
    EXPECT_NEAR(display_.calls.back().y1, display_.calls.front().y0, 1e-3);
  }
}

TEST_F(Display2DTest, ACircleIsRoundInPixels) {
  // The radius is measured with the horizontal scale on both axes, 159.995 pixels here. Upwards
  // that is about 0.67 of the viewport, so no chord is clipped and each start lies on the circle.
  display_.Circle(0, 0, 0.5f);
  for (const PixelCall& l : display_.calls) {
    EXPECT_NEAR(std::hypot(l.x0 - 320, l.y0 - 240), 0.5f * 319.99f, 1e-2);
  }
}

TEST_F(Display2DTest, AnArcFrom350To10DegreesCrossesZero) {
  const float r = 0.5f;
  // The end angle is below the start, so the arc runs on through 360: 20 degrees in steps of 4
  // make five chords. Equal radii here are equal in normalised units, so the pixel radii differ,
  // 159.995 across and 119.995 down.
  display_.OvalArc(0, 0, r, r, 350 * kDegree, 10 * kDegree);
  ASSERT_EQ(display_.Count('l'), 5);
  EXPECT_NEAR(display_.calls.front().x0, 320 + r * std::cos(350 * kDegree) * 319.99f, 1e-2);
  EXPECT_NEAR(display_.calls.front().y0, 240 + r * std::sin(350 * kDegree) * 239.99f, 1e-2)
      << "angles grow clockwise on the display: 350 lies above three o'clock";
  EXPECT_NEAR(display_.calls.back().x1, 320 + r * std::cos(10 * kDegree) * 319.99f, 1e-2);
  EXPECT_NEAR(display_.calls.back().y1, 240 + r * std::sin(10 * kDegree) * 239.99f, 1e-2);
  display_.calls.clear();
  // Nine degrees split into 4 + 4 + 1, so the last chord is shorter and ends exactly at the asked
  // angle.
  display_.Arc(0, 0, r, 0, 9 * kDegree);
  EXPECT_EQ(display_.Count('l'), 3) << "two chords of 4 degrees and the last degree";
}

TEST_F(Display2DTest, TextMetricsInTheCurrentFont) {
  // Each entry gives a character, its width and its height. The widths differ so that a sum shows
  // which glyphs went into it: "A W" is 5 + 6 + 9 = 20.
  TestFont font({{'0', 6, 8}, {'A', 5, 7}, {'W', 9, 7}});
  EXPECT_EQ(display_.TextWidth(""), 0.0f);
  EXPECT_EQ(Display2D::ScreenTextWidth(" "), 6.0f) << "a space measures as \"0\"";
  EXPECT_EQ(Display2D::ScreenTextWidth("A W"), 20.0f);
  // Only the first character counts.
  EXPECT_EQ(Display2D::ScreenCharWidth("WA"), 9.0f);
  // Without a text the height is that of '0', the same reference that TextHeight uses.
  EXPECT_EQ(Display2D::ScreenTextHeight(nullptr), 8.0f);
  EXPECT_EQ(Display2D::ScreenTextHeight("A"), 7.0f);
  EXPECT_FLOAT_EQ(display_.TextWidth("AA"), 10.0f / 319.99f);
  EXPECT_FLOAT_EQ(display_.TextHeight(), 8.0f / 239.99f);
  EXPECT_EQ(Display2D::ScreenTextFit("AAAA", 10), 2);
  // Glyphs are counted while the width before them is below the limit. Two take 10 pixels, which
  // is below 11, so a third is counted although it ends at 15. With a limit of 10 the count stops
  // at two.
  EXPECT_EQ(Display2D::ScreenTextFit("AAAA", 11), 3);
  EXPECT_EQ(Display2D::ScreenTextFit("AAAA", 100), 4);
  gFontTable.textScale = 2.0f;
  EXPECT_EQ(Display2D::ScreenTextWidth("A"), 10.0f);
  // The call answers with the number asked for even though the font in use does not change, so its
  // result does not tell whether the switch took place.
  EXPECT_EQ(Display2D::SetFont(1), 1);
  EXPECT_EQ(gFontTable.currentFont, 0) << "font 1 is not loaded";
}

TEST_F(Display2DTest, TextIsPlacedByItsWidthAndTheHeightOfZero) {
  TestFont font({{'0', 6, 8}, {'A', 5, 7}});
  display_.recordText = true;
  struct Case {
    void (Display2D::*place)(float, float, const char*, int);
    float dx, dy;
  };
  // "AA" is 10 wide and '0' is 8 high, which gives offsets of 0, 5 or 10 across and 0, 4 or 8
  // down. 'A' is only 7 high, so taking the height from the text itself would show up in the
  // middle and bottom rows.
  const Case cases[] = {{&Display2D::TextTopLeft, 0, 0},        {&Display2D::TextTopRight, 10, 0},
                        {&Display2D::TextTopCentre, 5, 0},      {&Display2D::TextMiddleLeft, 0, 4},
                        {&Display2D::TextMiddleRight, 10, 4},   {&Display2D::TextMiddleCentre, 5, 4},
                        {&Display2D::TextBottomLeft, 0, 8},     {&Display2D::TextBottomRight, 10, 8},
                        {&Display2D::TextBottomCentre, 5, 8}};
  for (const Case& c : cases) {
    display_.calls.clear();
    (display_.*c.place)(0.5f, 0.5f, "AA", 2);
    ASSERT_EQ(display_.Count('t'), 1);
    EXPECT_FLOAT_EQ(display_.calls[0].x0, 320 + 0.5f * 319.99f - c.dx);
    EXPECT_FLOAT_EQ(display_.calls[0].y0, 240 - 0.5f * 239.99f - c.dy);
    EXPECT_EQ(display_.calls[0].style, 2);
  }
}

TEST_F(Display2DTest, WrappedTextBreaksAtSpacesAndLeavesTheCallersTextAlone) {
  TestFont font({{'0', 10, 8}, {'A', 10, 8}, {'B', 10, 8}});
  display_.recordText = true;
  // Four letters take 40 of the 45 pixels and a fifth would need 50.
  const float column = 45.0f / 319.99f;  // room for four letters
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // A space is as wide as '0', so "AAA BB" takes 60 pixels and fits in 100. A word wider than the
  // column is not split, leading spaces stay with the first word, and an empty text has no lines.
  const Case cases[] = {
      {"AAA BB", 100.0f / 319.99f, {"AAA BB"}},
      {"AA BB AB", column, {"AA", "BB", "AB"}},
      {"AA   BBBBBBB A", column, {"AA", "BBBBBBB", "A"}},  // the run of spaces goes, the long word stands alone
      {"BBBBBBBBB", column, {"BBBBBBBBB"}},
      {"  BBBBBBBB AA", column, {"  BBBBBBBB", "AA"}},  // no search before the start
      {"", column, {}},
  };
  for (const Case& c : cases) {
    display_.calls.clear();
    const int lines = display_.TextWrapped(-1, 1, c.text, 0.1f, c.width);  // a literal: not writable
    ASSERT_EQ(lines, static_cast<int>(c.lines.size())) << c.text;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(display_.calls[i].text, c.lines[i]) << c.text;
      // Each line starts 0.1 below the one before, so the third stands at y = 0.8, about row 48.
      EXPECT_FLOAT_EQ(display_.calls[i].y0, 240 - (1 - 0.1f * static_cast<float>(i)) * 239.99f);
    }
  }
}

// The points the bitmap font draws, as (x, y) pairs.
std::set<std::pair<int, int>> Points(const std::vector<PixelCall>& calls) {
  // A set drops points drawn twice and allows a lookup by column and row.
  std::set<std::pair<int, int>> points;
  for (const PixelCall& c : calls) {
    if (c.kind == 'p') points.insert({static_cast<int>(c.x0), static_cast<int>(c.y0)});
  }
  return points;
}

TEST_F(Display2DTest, TheInverseBitmapTextIsABoxWithTheGlyphLeftOpen) {
  for (const char* text : {"H", "M", "0", "A1"}) {
    display_.calls.clear();
    display_.ScreenText(100, 100, text, 0);
    // The plain style supplies the expected shape, so the test needs no glyph table of its own.
    const std::set<std::pair<int, int>> glyph = Points(display_.calls);
    display_.calls.clear();
    display_.ScreenText(100, 100, text, 2);
    const std::set<std::pair<int, int>> inverse = Points(display_.calls);
    int x = 100;
    for (const char* c = text; *c != '\0'; ++c) {
      const BitmapGlyph& g = BitmapGlyphOf(static_cast<unsigned char>(*c));
      // A glyph's box starts one column to its left and ends at its last column. The next glyph
      // starts width + 1 further on, so its box begins right where this one ends and the boxes
      // join without a gap.
      for (int column = x - 1; column < x + g.width; ++column) {
        for (int row = 99; row < 107; ++row) {
          // The glyph's pixel of row r stands one row higher in the inverse box.
          const bool open = glyph.count({column, row + 1}) != 0;
          EXPECT_EQ(inverse.count({column, row}) != 0, !open) << text << " at " << column << ", " << row;
        }
      }
      x += g.width + 1;
    }
  }
}

TEST_F(Display2DTest, BitmapTextSkipsGlyphsOutsideAndBoxesStyleOne) {
  display_.ScreenText(635, 100, "II", 0);
  EXPECT_TRUE(display_.calls.empty()) << "px + 7 reaches the right edge";
  display_.ScreenText(100, 473, "I", 0);
  EXPECT_TRUE(display_.calls.empty()) << "py + 8 passes the bottom";
  // The position is rounded to whole pixels: both 100.4 and 99.6 become 100, and the box starts 2
  // pixels outside that, at 98.
  display_.ScreenText(100.4f, 99.6f, "I", 1);
  EXPECT_EQ(display_.Count('l'), 4);
  // The glyph's points come before the box, so its top line is the fourth call from the end.
  const PixelCall& top = display_.calls[display_.calls.size() - 4];
  EXPECT_EQ(top.x0, 98.0f);
  EXPECT_EQ(top.y0, 98.0f);
  EXPECT_EQ(top.x1, 100.0f + 4 + 1) << "pen after one glyph of width 3, plus one";
}

TEST_F(Display2DTest, BitmapTextMarksAndTheCaret) {
  display_.BitmapText(100, 100, "", 0);
  EXPECT_TRUE(display_.calls.empty());
  // An empty text with style 1 still draws its mark: a vertical line from row 99 to row 108 and
  // two points beside it.
  display_.BitmapText(100, 100, "", 1);
  ASSERT_EQ(display_.Count('l'), 1);
  ASSERT_EQ(display_.Count('p'), 2);
  EXPECT_EQ(display_.calls[0].y0, 99.0f);
  EXPECT_EQ(display_.calls[0].y1, 108.0f);
  EXPECT_EQ(display_.calls[1].x0, 99.0f);
  display_.calls.clear();
  // The flag moves the caret's points from the left of the line, 99, to the right, 101.
  display_.BitmapText(100, 100, "", 8 | static_cast<int>(Display2D::kBitmapCaretRight));
  EXPECT_EQ(display_.calls[1].x0, 101.0f);
  display_.calls.clear();
  display_.BitmapText(100, 100, "I", 4);
  ASSERT_EQ(display_.Count('l'), 2);
  EXPECT_EQ(display_.calls[display_.calls.size() - 2].x1, 105.0f);
  display_.calls.clear();
  // The text would reach row 475 + 8 = 483, past the bottom, so both the glyph and its mark are
  // left out.
  display_.BitmapText(100, 475, "I", 1);
  EXPECT_TRUE(display_.calls.empty());
}

TEST_F(Display2DTest, ShadowedTextDrawsAShadowFirstInADarkerColour) {
  struct Case {
    uint32_t colour, shadow;
  };
  // Alpha is halved: FF gives 7F and 80 gives 40. The colour channels are squeezed into 18 to 59,
  // so black rises to 18 and 20, 40, 60 become 20, 28, 30, all in hex.
  const Case cases[] = {{0xFFFFFFFFu, 0x7F595959u}, {0xFF000000u, 0x7F181818u}, {0x80204060u, 0x40202830u}};
  for (const Case& c : cases) EXPECT_EQ(Display2D::ShadowColour(c.colour), c.shadow);
  // The switch is shared by the whole program, so its value is kept here and put back at the end.
  const bool saved = g_bLabelShadows;
  display_.recordText = true;
  display_.SetColor(0xFFFFFFFFu);
  g_bLabelShadows = true;
  display_.TextWithShadow(50, 60, "A", 0);
  ASSERT_EQ(display_.Count('t'), 2);
  // The shadow lies one pixel to the right and comes first, so the text covers it. The text then
  // has its own colour again.
  EXPECT_EQ(display_.calls[0].x0, 51.0f);
  EXPECT_EQ(display_.calls[0].colour, 0x7F595959u);
  EXPECT_EQ(display_.calls[1].x0, 50.0f);
  EXPECT_EQ(display_.calls[1].colour, 0xFFFFFFFFu);
  g_bLabelShadows = false;
  display_.calls.clear();
  display_.TextWithShadow(50, 60, "A", 0);
  EXPECT_EQ(display_.Count('t'), 1);
  g_bLabelShadows = saved;
}

TEST(BitmapFont, TheCharacterMapFoldsCaseAndAccents) {
  struct Case {
    unsigned char code;
    int glyph;
  };
  // Both cases of a letter share a glyph, such as 26 for 'A' and 'a' or 73 for 0xC0 and 0xE0.
  // Different signs may share one too, like the apostrophe and '['. Codes without a shape, such as
  // '@' or '{', give glyph 0.
  const Case cases[] = {{'(', 1},   {'0', 9},   {'?', 24},  {'A', 26},  {'a', 26},  {'z', 51},  {'\'', 52},
                        {'[', 52},  {'#', 0},   {' ', 0},   {'@', 0},   {'{', 0},   {0x8E, 53}, {0x84, 53},
                        {0xC4, 53}, {0xE4, 53}, {0xC0, 73}, {0xE0, 73}, {0xC5, 26}, {0xC8, 30}, {0xDF, 56},
                        {0xB0, 57}, {0xB5, 58}, {'!', 59},  {'"', 60},  {'&', 61},  {0xF1, 67}, {0xD7, 0},
                        {0xFF, 50}, {0xA5, 67}, {0x9B, 0}};
  for (const Case& c : cases) EXPECT_EQ(BitmapGlyphNumber(c.code), c.glyph) << "code " << static_cast<int>(c.code);
  // These are glyph numbers, not character codes: letters start at 26, so M, the thirteenth, is
  // 38. The colon, 19, follows the ten digits that start at 9.
  EXPECT_EQ(BitmapGlyphAt(38).width, 5) << "M";
  EXPECT_EQ(BitmapGlyphAt(40).width, 4) << "O";
  EXPECT_EQ(BitmapGlyphAt(19).width, 1) << ":";
}

}  // namespace
