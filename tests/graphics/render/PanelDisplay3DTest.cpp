// The 2D display on a flat panel of the 3D world: lines clipped to the panel, points and triangles
// kept on it, circles keeping their proportions, text along the projected baseline stopping before
// the right edge and its frames, the other alignments, the metrics of a panel seen edge-on,
// refused corners, the corner mapping against numpy, and a page drawn on a tilted panel compared
// with ImageMagick against the kept reference (golden/panel_page.png; CALIX_UPDATE_REFERENCE=1
// writes it anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "RecordingDisplay.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "graphics/RecordingDevice.h"
#include "graphics/render/PanelDisplay3D.h"
#include "graphics/render/Render3D.h"

namespace {

using testsupport::PixelCall;

constexpr float kPi = std::numbers::pi_v<float>;

// Three corners as world x, y, z: the top left, the top right and the bottom left. On the panel
// these are (-1, 1), (1, 1) and (-1, -1), and the fourth corner follows from them.
struct Corners {
  float c[3][3];
};

// Ten feet ahead of the camera (world x north, y east, z down), 4 ft wide and 3 ft tall, facing it.
constexpr Corners kFacing = {{{10, -2, -1.5f}, {10, 2, -1.5f}, {10, -2, 1.5f}}};
// The same panel turned about the vertical so its right edge lies farther away.
constexpr Corners kAngled = {{{9, -2, -1.5f}, {11, 1.4641f, -1.5f}, {9, -2, 1.5f}}};

// The target: keeps the pixel primitives and glyphs the 3D renderer is handed.
class RecordingTarget : public Render3D {
 public:
  // The kind letters tell the primitives apart: p for points, l for lines, t for triangles and g
  // for glyph texts. A point fills both ends of the record with the same position.
  void PixelPoint(float px, float py, float) override { calls.push_back({'p', px, py, px, py, {}, 0, 0}); }
  void PixelLine(float px0, float py0, float px1, float py1, float, float) override {
    calls.push_back({'l', px0, py0, px1, py1, {}, 0, 0});
  }
  void PixelTriangle(float px0, float py0, float px1, float py1, float px2, float py2, float, float, float) override {
    calls.push_back({'t', px0, py0, px1, py1, {}, 0, 0});
    // A recorded call has room for two points, so the third corner is kept apart, and only for the
    // latest triangle.
    third = {px2, py2};
  }
  void ScreenText(float px, float py, const char* text, int style) override {
    calls.push_back({'g', px, py, px, py, text, style, 0});
  }
  // Returns copies in drawing order, so a result stays valid after calls is cleared, as the circle
  // and arc test needs.
  std::vector<PixelCall> Of(char kind) const {
    std::vector<PixelCall> out;
    for (const PixelCall& c : calls) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  std::vector<PixelCall> calls;
  std::vector<float> third;
};

class PanelDisplay3DTest : public RenderFixture {
 protected:
  // The order matters: the recording device is in place before the target is set up, the frame is
  // started before points are projected, and the panel comes last because it draws through the
  // target.
  void SetUp() override {
    RenderFixture::SetUp();
    screen_ = Buffer(640, 480, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
    target_.Context().SetDevice(&recorder_);
    target_.Setup(screen_.get());
    target_.StartFrame();
    panel_.Setup(&target_);
    ASSERT_TRUE(panel_.SetPanelCorners(kFacing.c));
  }
  // Taken down in the reverse order, since the panel draws through the target and the target draws
  // into the screen buffer.
  void TearDown() override {
    panel_.Cleanup();
    target_.Cleanup();
    screen_.reset();
    RenderFixture::TearDown();
  }
  // The screen position of a world point.
  std::vector<float> Screen(double x, double y, double z) const {
    // The target's own projection gives the expected positions, so the tests check where the panel
    // puts things and not the camera's arithmetic.
    const double p[3] = {x, y, z};
    ClipVertex v{};
    target_.TransformPoint(p, &v);
    return {v.x, v.y};
  }
  // The screen position of a point of the facing panel.
  std::vector<float> OnFacing(float x, float y) const { return Screen(10.0, 2.0 * x, -1.5 * y); }

  std::unique_ptr<ImageBuffer> screen_;
  testsupport::RecordingDevice recorder_;
  RecordingTarget target_;
  PanelDisplay3D panel_;
};

TEST_F(PanelDisplay3DTest, LinesAreClippedToThePanelOrLeftOut) {
  struct Case {
    const char* name;
    float x0, y0, x1, y1;
    bool drawn;
    // Where a line leaves the panel its end moves along the line: from the centre towards (2, 0.5)
    // it is cut at x = 1, where y is 0.25. The line beside the corner follows x + y = 2.1 and the
    // corner has 2, so it misses although each end is within the panel on one axis.
    float cx0, cy0, cx1, cy1;  // the clipped ends on the panel
  } cases[] = {
      {"centre to beyond the right edge", 0, 0, 2, 0.5f, true, 0, 0, 1, 0.25f},
      {"wholly beyond the left edge", -1.5f, 0.2f, -1.2f, -0.4f, false, 0, 0, 0, 0},
      {"across the whole panel", -2, 0, 2, 0, true, -1, 0, 1, 0},
      {"from above into the panel", 0.5f, 3, 0.5f, 0, true, 0.5f, 1, 0.5f, 0},
      {"wholly above", 0.5f, 2, 0.2f, 3, false, 0, 0, 0, 0},
      {"beside the top right corner", 0.5f, 1.6f, 1.6f, 0.5f, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    target_.calls.clear();
    panel_.Line(c.x0, c.y0, c.x1, c.y1);
    const auto lines = target_.Of('l');
    if (!c.drawn) {
      EXPECT_TRUE(lines.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << c.name;
    const auto a = OnFacing(c.cx0, c.cy0), b = OnFacing(c.cx1, c.cy1);
    EXPECT_NEAR(lines[0].x0, a[0], 1.0f) << c.name;
    EXPECT_NEAR(lines[0].y0, a[1], 1.0f) << c.name;
    EXPECT_NEAR(lines[0].x1, b[0], 1.0f) << c.name;
    EXPECT_NEAR(lines[0].y1, b[1], 1.0f) << c.name;
  }
}

TEST_F(PanelDisplay3DTest, PointsOffThePanelAreLeftOutAndTrianglesAreClampedOntoIt) {
  panel_.Point(0.5f, -0.5f);
  // A point outside is dropped, not moved to the edge, unlike a triangle's corners.
  panel_.Point(1.2f, 0.0f);
  ASSERT_EQ(target_.Of('p').size(), 1u);
  EXPECT_NEAR(target_.Of('p')[0].x0, OnFacing(0.5f, -0.5f)[0], 1.0f);

  target_.calls.clear();
  // The third corner is held on each axis by itself: (1.8, -1.4) becomes (1, -1). This changes the
  // triangle's shape, where true clipping would add corners.
  panel_.Triangle(0, 0, 0.5f, 0, 1.8f, -1.4f);
  ASSERT_EQ(target_.Of('t').size(), 1u);
  const auto corner = OnFacing(1.0f, -1.0f);
  EXPECT_NEAR(target_.third[0], corner[0], 1.0f) << "x held at the right edge";
  EXPECT_NEAR(target_.third[1], corner[1], 1.0f) << "y held at the bottom edge";
  const auto first = OnFacing(0, 0);
  EXPECT_NEAR(target_.Of('t')[0].x0, first[0], 1.0f);
  EXPECT_NEAR(target_.Of('t')[0].y0, first[1], 1.0f);

  // The display's origin and rotation apply first: a quarter turn takes (0.5, 0) down to (0, -0.5).
  target_.calls.clear();
  // The transform comes before the test against the panel's edges. It is reset straight after the
  // point is drawn, so nothing later is turned.
  panel_.AdjustRotationAboutOrigin(kPi / 2.0f);
  panel_.Point(0.5f, 0.0f);
  panel_.ResetTransform();
  ASSERT_EQ(target_.Of('p').size(), 1u);
  EXPECT_NEAR(target_.Of('p')[0].x0, OnFacing(0.0f, -0.5f)[0], 1.0f);
  EXPECT_NEAR(target_.Of('p')[0].y0, OnFacing(0.0f, -0.5f)[1], 1.0f);
}

TEST_F(PanelDisplay3DTest, CirclesAndArcsKeepTheirProportionsOnAWidePanel) {
  const Corners wide = {{{10, -2, -1}, {10, 2, -1}, {10, -2, 1}}};  // 4 ft by 2 ft
  ASSERT_TRUE(panel_.SetPanelCorners(wide.c));
  // The width or height on the screen that the lines cover, from the smallest to the largest
  // coordinate of all their ends.
  const auto extent = [&](const std::vector<PixelCall>& lines, bool horizontal) {
    float low = 1e9f, high = -1e9f;
    for (const PixelCall& l : lines) {
      for (const float v : horizontal ? std::vector<float>{l.x0, l.x1} : std::vector<float>{l.y0, l.y1}) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    return high - low;
  };
  panel_.Circle(0, 0, 0.25f);
  const auto circle = target_.Of('l');
  // A full turn takes 90 chords of 4 degrees.
  EXPECT_EQ(circle.size(), 90u);
  EXPECT_NEAR(extent(circle, true), extent(circle, false), 2.0f) << "round on the panel";
  EXPECT_GT(extent(circle, true), 20.0f);

  target_.calls.clear();
  // A quarter circle spans one radius each way, so its width and height must agree as well.
  panel_.Arc(0, 0, 0.25f, 0.0f, kPi / 2.0f);
  const auto arc = target_.Of('l');
  EXPECT_EQ(arc.size(), 23u) << "22 whole 4-degree steps and the rest";
  EXPECT_NEAR(extent(arc, true), extent(arc, false), 2.0f);

  // Wrapping through 0: from 270 degrees to 90 degrees is the right half.
  target_.calls.clear();
  // The end angle lies past a full turn, 450 degrees. The span of 180 makes 45 steps, and rounding
  // may leave a short one at the end, so the count is only bounded from below.
  panel_.Arc(0, 0, 0.25f, 1.5f * kPi, 2.5f * kPi);
  const auto half = target_.Of('l');
  EXPECT_GE(half.size(), 45u);
  const float centreX = OnFacing(0, 0)[0];
  for (const PixelCall& l : half) EXPECT_GE(std::min(l.x0, l.x1), centreX - 1.0f);
}

TEST_F(PanelDisplay3DTest, TextStopsBeforeTheRightEdgeOfAnAngledPanelAndHasNoBox) {
  const testsupport::TestFont font({{'A', 3, 5}, {'B', 3, 5}, {'C', 3, 5}, {'D', 3, 5}, {'0', 3, 5}});
  ASSERT_TRUE(panel_.SetPanelCorners(kAngled.c));
  // Style 3 asks for a box and inverse glyphs. Starting at 0.9 leaves too little room for eight
  // glyphs, so the text is cut and its box is dropped.
  panel_.TextTopLeft(0.9f, 0.5f, "ABCDABCD", 3);
  const auto glyphs = target_.Of('g');
  ASSERT_GE(glyphs.size(), 1u);
  EXPECT_LT(glyphs.size(), 8u);
  EXPECT_TRUE(target_.Of('l').empty()) << "no box once the text is cut";
  double edge[3];
  // The panel's right edge at the height of the text. Together with the start it gives the
  // baseline as it appears on the screen.
  panel_.PanelToWorld(1.0f, 0.5f, edge);
  const auto edgeOnScreen = Screen(edge[0], edge[1], edge[2]);
  double start[3];
  panel_.PanelToWorld(0.9f, 0.5f, start);
  const auto startOnScreen = Screen(start[0], start[1], start[2]);
  const float slope = (edgeOnScreen[1] - startOnScreen[1]) / (edgeOnScreen[0] - startOnScreen[0]);
  EXPECT_NE(slope, 0.0f) << "the far edge's row lies nearer the horizon";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // The glyph's right side, 3 pixels on, has to stay before the edge. A glyph that would touch
    // it is not drawn.
    EXPECT_LT(glyphs[i].x0 + 3.0f, edgeOnScreen[0]) << i;
    EXPECT_NEAR(glyphs[i].x0, startOnScreen[0] + 3.0f * static_cast<float>(i), 1e-3f) << i;
    // Glyphs are not turned, only placed along the sloping baseline: each step of 3 pixels across
    // moves the next one by 3 times the slope.
    EXPECT_NEAR(glyphs[i].y0, startOnScreen[1] + 3.0f * slope * static_cast<float>(i), 1e-3f) << i;
    // The box bit belongs to the whole text. Passed on with each glyph, it would draw a box around
    // every letter.
    EXPECT_EQ(glyphs[i].style, 2) << "each glyph keeps the inverse bit alone";
    EXPECT_EQ(glyphs[i].text.size(), 1u);
  }
}

TEST_F(PanelDisplay3DTest, TheTextFramesFollowTheStyle) {
  const testsupport::TestFont font({{'A', 4, 6}, {'B', 4, 6}, {'0', 4, 6}});
  struct Case {
    int style;
    size_t lines;
    float firstX0, firstY0;  // the first line's start, from the text's start
  } cases[] = {{0, 0, 0, 0}, {2, 0, 0, 0}, {1, 4, -3, 0}, {4, 5, 0, 0}, {8, 5, -3, 0}};
  const auto start = OnFacing(-0.5f, 0.5f);
  for (const Case& c : cases) {
    target_.calls.clear();
    panel_.TextTopLeft(-0.5f, 0.5f, "AB", c.style);
    ASSERT_EQ(target_.Of('g').size(), 2u) << c.style;
    const auto lines = target_.Of('l');
    ASSERT_EQ(lines.size(), c.lines) << c.style;
    if (lines.empty()) continue;
    EXPECT_NEAR(lines[0].x0, start[0] + c.firstX0, 1e-3f) << c.style;
    EXPECT_NEAR(lines[0].y0, start[1] + c.firstY0, 1e-3f) << c.style;
    // "AB" ends at 4 + 4 = 8 pixels, where the pen stands after the last glyph.
    EXPECT_NEAR(lines[0].x1, start[0] + 8.0f, 1e-3f) << c.style << ": to the pen";
    EXPECT_NEAR(lines[1].y0, start[1] + 6.0f, 1e-3f) << c.style << ": the lower rule a text height down";
  }
  // The points of styles 4 and 8: five pixels out, halfway down.
  target_.calls.clear();
  panel_.TextTopLeft(-0.5f, 0.5f, "AB", 8);
  // The pen is at 8, so the point lies at 8 + 5 = 13 across, and half of the height of 6 puts it 3
  // down.
  EXPECT_NEAR(target_.Of('l')[3].x1, start[0] + 13.0f, 1e-3f);
  EXPECT_NEAR(target_.Of('l')[3].y1, start[1] + 3.0f, 1e-3f);
  target_.calls.clear();
  // Neither call may leave a frame behind: with no text there is nothing to surround, and a start
  // at x = 1.5 is beyond the right edge.
  panel_.TextTopLeft(-0.5f, 0.5f, "", 1);
  panel_.TextTopLeft(1.5f, 0.5f, "AB", 1);
  EXPECT_TRUE(target_.calls.empty()) << "an empty text and one starting off the panel";
}

TEST_F(PanelDisplay3DTest, TheAlignmentsMoveTheTextByItsPanelWidthAndHeight) {
  const testsupport::TestFont font({{'A', 4, 6}, {'B', 4, 6}, {'0', 4, 6}});
  using Draw = void (PanelDisplay3D::*)(float, float, const char*, int);
  struct Case {
    const char* name;
    Draw draw;
    // The shift as a share of the text's size. "AB" is 8 by 6 pixels, so the bottom right
    // alignment starts the text 8 left of the given point and 6 above it.
    float across, down;
  } cases[] = {{"top left", &PanelDisplay3D::TextTopLeft, 0, 0},
               {"top centre", &PanelDisplay3D::TextTopCentre, 0.5f, 0},
               {"top right", &PanelDisplay3D::TextTopRight, 1, 0},
               {"middle left", &PanelDisplay3D::TextMiddleLeft, 0, 0.5f},
               {"middle centre", &PanelDisplay3D::TextMiddleCentre, 0.5f, 0.5f},
               {"middle right", &PanelDisplay3D::TextMiddleRight, 1, 0.5f},
               {"bottom left", &PanelDisplay3D::TextBottomLeft, 0, 1},
               {"bottom centre", &PanelDisplay3D::TextBottomCentre, 0.5f, 1},
               {"bottom right", &PanelDisplay3D::TextBottomRight, 1, 1}};
  const auto at = OnFacing(0.2f, -0.2f);
  for (const Case& c : cases) {
    target_.calls.clear();
    (panel_.*c.draw)(0.2f, -0.2f, "AB", 0);
    const auto glyphs = target_.Of('g');
    ASSERT_EQ(glyphs.size(), 2u) << c.name;
    // The shift goes through panel units and is projected back to the screen, so small rounding
    // differences are allowed.
    EXPECT_NEAR(glyphs[0].x0, at[0] - c.across * 8.0f, 0.05f) << c.name;
    EXPECT_NEAR(glyphs[0].y0, at[1] - c.down * 6.0f, 0.05f) << c.name;
  }
  target_.calls.clear();
  panel_.TextBottomRight(0, 0, "", 0);
  EXPECT_TRUE(target_.calls.empty());
}

TEST_F(PanelDisplay3DTest, APanelSeenEdgeOnHasNoTextSizeOrPixelStep) {
  const testsupport::TestFont font({{'A', 4, 6}, {'0', 4, 6}});
  // Facing: the sizes are the pixel sizes over half the panel's projected width and height.
  const float width = OnFacing(1, 0)[0] - OnFacing(-1, 0)[0], height = OnFacing(0, -1)[1] - OnFacing(0, 1)[1];
  EXPECT_NEAR(panel_.TextWidth("AA"), 8.0f / (width / 2.0f), 1e-4f);
  EXPECT_NEAR(panel_.CharWidth("A"), 4.0f / (width / 2.0f), 1e-4f);
  EXPECT_NEAR(panel_.TextHeight(), 6.0f / (height / 2.0f), 1e-4f);
  // The step is four pixels in panel units: 4 divided by half the height is 8 divided by the
  // height.
  EXPECT_NEAR(panel_.PixelStep(), 8.0f / height, 1e-5f);
  struct Case {
    const char* name;
    Corners corners;
    // Width and height vanish independently. Seen from behind, the right corner appears left of
    // the left one, so the widths are 0, while the height still runs downwards and counts.
    bool widths, heights;  // non-zero
  } cases[] = {
      {"the width along the view", {{{8, 0, -1}, {12, 0, -1}, {8, 0, 1}}}, false, true},
      {"the height along the view", {{{8, -2, 0}, {8, 2, 0}, {12, -2, 0}}}, true, false},
      {"a flat line seen end on", {{{8, 0, 0}, {12, 0, 0}, {8.0f, 0, 0.0001f}}}, false, true},
      {"seen from behind", {{{10, 2, -1.5f}, {10, -2, -1.5f}, {10, 2, 1.5f}}}, false, true},
  };
  for (const Case& c : cases) {
    // Such corners are accepted, since each edge has a length in the world. Only its projection is
    // missing, and sizes of 0 avoid a division by nothing.
    ASSERT_TRUE(panel_.SetPanelCorners(c.corners.c)) << c.name;
    EXPECT_EQ(panel_.TextWidth("AA") != 0.0f, c.widths) << c.name;
    EXPECT_EQ(panel_.CharWidth("A") != 0.0f, c.widths) << c.name;
    EXPECT_EQ(panel_.TextHeight() != 0.0f, c.heights) << c.name;
    EXPECT_EQ(panel_.PixelStep() != 0.0f, c.heights) << c.name;
  }
}

TEST_F(PanelDisplay3DTest, CornersThatGiveAnEdgeNoLengthAreRefusedAndThePanelKeepsItsPlace) {
  // Starts before the refused calls so that both of their messages are counted.
  const LogCapture log("graphics");
  double before[3];
  panel_.PanelToWorld(1, 1, before);
  // In the first set the top right corner equals the top left one, and in the second the bottom
  // left does. Either leaves one direction of the panel undefined.
  const Corners degenerate[] = {{{{10, -2, -1.5f}, {10, -2, -1.5f}, {10, -2, 1.5f}}},
                                {{{10, -2, -1.5f}, {10, 2, -1.5f}, {10, -2, -1.5f}}}};
  for (const Corners& c : degenerate) EXPECT_FALSE(panel_.SetPanelCorners(c.c));
  EXPECT_EQ(log.Count("give an edge of no length"), 2) << log.Text();
  EXPECT_EQ(panel_.Corners()[1][1], 2.0f);
  double after[3];
  panel_.PanelToWorld(1, 1, after);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], before[i]);
  // The circle's proportions depend on the lengths of the edges, so a stored zero length would
  // show up here as coordinates that are not finite.
  panel_.Circle(0, 0, 0.5f);
  const auto lines = target_.Of('l');
  ASSERT_EQ(lines.size(), 90u);
  for (const PixelCall& l : lines) EXPECT_TRUE(std::isfinite(l.x0) && std::isfinite(l.y1));
}

TEST_F(PanelDisplay3DTest, WithoutATargetNothingIsDrawnAndTheSizesAreZero) {
  PanelDisplay3D loose;
  loose.Setup(nullptr);
  // Corners are world data and can be set before there is a target. Drawing and the text sizes
  // need its projection, so they do nothing or give 0.
  ASSERT_TRUE(loose.SetPanelCorners(kFacing.c));
  loose.Line(0, 0, 0.5f, 0.5f);
  loose.TextTopLeft(0, 0, "A", 1);
  loose.Triangle(0, 0, 0.5f, 0, 0, 0.5f);
  EXPECT_EQ(loose.TextHeight(), 0.0f);
  EXPECT_EQ(loose.PixelStep(), 0.0f);
  // Changing the target must not need the corners to be set again.
  loose.SetRenderer(&target_);
  loose.Line(0, 0, 0.5f, 0.5f);
  EXPECT_EQ(target_.Of('l').size(), 1u) << "retargeted, the corners kept";
}

TEST_F(PanelDisplay3DTest, TheCornersMapOntoTheMovedAndTurnedPanelAsNumpyHasIt) {
  const TempFolder folder;
  const Corners corners = {{{3.5f, -1.25f, 0.75f}, {3.0f, 1.5f, 0.5f}, {4.25f, -1.0f, 2.5f}}};
  const float position[3] = {120.5f, -37.25f, -2000.0f};
  // Turned 30 degrees in heading, 10 in pitch and -20 in roll.
  const float ch = std::cos(0.5236f), sh = std::sin(0.5236f), cp = std::cos(0.1745f), sp = std::sin(0.1745f);
  const float cr = std::cos(-0.349f), sr = std::sin(-0.349f);
  // Heading, pitch and roll combined, with the panel's own axes turned into world axes by the
  // columns.
  const float rotation[3][3] = {{cp * ch, sr * sp * ch - cr * sh, cr * sp * ch + sr * sh},
                                {cp * sh, sr * sp * sh + cr * ch, cr * sp * sh - sr * ch},
                                {-sp, sr * cp, cr * cp}};
  ASSERT_TRUE(panel_.SetPanelCorners(corners.c));
  panel_.Update(position, rotation);
  const float points[][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {0, 0}, {0.3f, -0.7f}};
  std::ostringstream input;
  // Nine significant digits are enough for a float to survive the way through text unchanged.
  input.precision(9);
  for (const auto& c : corners.c) input << "c " << c[0] << " " << c[1] << " " << c[2] << "\n";
  input << "p " << position[0] << " " << position[1] << " " << position[2] << "\n";
  for (const auto& r : rotation) input << "r " << r[0] << " " << r[1] << " " << r[2] << "\n";
  for (const auto& p : points) input << "q " << p[0] << " " << p[1] << "\n";
  testsupport::WriteText(folder / "panel.txt", input.str());
  std::istringstream output(
      testsupport::RunTool("/usr/bin/python3 '" + std::string(PANEL_CORNERS_SCRIPT) + "' '" + folder / "panel.txt" + "'"));
  for (const auto& p : points) {
    double expected[3] = {}, ours[3] = {};
    // The script answers in the order of the q lines, so the points are walked in the same order
    // here.
    output >> expected[0] >> expected[1] >> expected[2];
    ASSERT_TRUE(output) << "numpy's answer";
    panel_.PanelToWorld(p[0], p[1], ours);
    // The tolerance leaves room for float rounding near -2000, where neighbouring floats lie about
    // 1.2e-4 apart.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ours[i], expected[i], 2e-3) << p[0] << " " << p[1] << " axis " << i;
  }
  // Without the move the first point is the origin corner and the second the horizontal one.
  const float zero[3] = {};
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // An update replaces the former position and rotation instead of adding to them, so this one
  // brings back the corners as they were set.
  panel_.Update(zero, identity);
  double origin[3], along[3], below[3];
  panel_.PanelToWorld(-1, 1, origin);
  panel_.PanelToWorld(1, 1, along);
  panel_.PanelToWorld(-1, -1, below);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(origin[i], corners.c[0][i], 1e-5);
    EXPECT_NEAR(along[i], corners.c[1][i], 1e-5);
    EXPECT_NEAR(below[i], corners.c[2][i], 1e-5);
  }
}

// A page drawn through a real 3D renderer onto a panel turned away to the right and tilted back.
class PanelDisplay3DImage : public RenderFixture {};

TEST_F(PanelDisplay3DImage, APageOnATiltedPanelMatchesTheReferenceAndStaysOnThePanel) {
  // The trailing true keeps the shell's exit status at zero, so a missing program shows up as
  // empty output.
  if (testsupport::RunTool("command -v compare; true").empty()) FAIL() << "ImageMagick is missing (scripts/setup)";
  Render3D target;
  target.Setup(buffer_.get());
  LoadDefaultFonts();
  Display2D::SetFont(0);
  PanelDisplay3D panel;
  panel.Setup(&target);
  const Corners tilted = {{{9, -3, -1.0f}, {11, 0.4641f, -1.0f}, {8.4f, -3, 1.0f}}};
  ASSERT_TRUE(panel.SetPanelCorners(tilted.c));
  target.StartFrame();
  target.ClearFrame(1);
  panel.SetColor(0xFF101010u);
  // Two triangles sharing the diagonal from (-1, -1) to (1, 1) cover the whole panel with a dark
  // ground.
  panel.Triangle(-1, -1, -1, 1, 1, 1);
  panel.Triangle(-1, -1, 1, -1, 1, 1);
  panel.SetColor(0xFF00FF00u);
  for (const float y : {0.9f, -0.9f}) panel.Line(-0.95f, y, 0.95f, y);
  panel.Circle(0.0f, 0.0f, 0.5f);
  panel.Arc(0.0f, 0.0f, 0.3f, 0.0f, kPi);
  // Runs past both sides on purpose. It has to be cut at (-1, -0.25) and (1, 0.25), or the checks
  // beside the panel below would find green there.
  panel.Line(-2.0f, -0.5f, 2.0f, 0.5f);
  panel.TextTopLeft(-0.8f, 0.75f, "HSD", 1);
  panel.TextTopCentre(0.0f, -0.6f, "SMS", 0);
  panel.TextMiddleRight(0.9f, 0.2f, "MENU", 2);
  target.FinishFrame();

  const TempFolder folder;
  const std::string frame = folder.Path() + "/page.ppm";
  testsupport::WriteBytes(frame, Ppm(Pixels(*buffer_), kWidth, kHeight));
  const std::string reference = PANEL_PAGE_REFERENCE;
  // In update mode the frame becomes the reference before the comparison, so that run compares the
  // frame with itself.
  if (std::getenv("CALIX_UPDATE_REFERENCE") != nullptr) testsupport::RunTool("convert '" + frame + "' '" + reference + "'");
  const std::string differing =
      testsupport::RunTool("compare -metric AE -fuzz 3% '" + reference + "' '" + frame + "' null: 2>&1; true");
  ASSERT_FALSE(differing.empty());
  EXPECT_LE(std::stod(differing), 20.0) << "pixels off the reference";

  // The page's green lies inside the panel's screen bounds and fills some of it.
  float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
  // The panel is flat and lies ahead of the camera, so the bounds of its four projected corners
  // hold everything drawn on it.
  for (const auto& c : {std::vector<float>{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}) {
    double w[3];
    panel.PanelToWorld(c[0], c[1], w);
    ClipVertex v{};
    target.TransformPoint(w, &v);
    low[0] = std::min(low[0], v.x), low[1] = std::min(low[1], v.y);
    high[0] = std::max(high[0], v.x), high[1] = std::max(high[1], v.y);
  }
  // Counts the clearly green pixels of a crop: each scores 1, and the mean times the area is their
  // number. An empty answer gives -1, which fails either kind of check below.
  const auto green = [&](const std::string& crop) {
    const std::string n = testsupport::RunTool("convert '" + frame + "' -crop " + crop +
                                               " +repage -fx 'g > 0.5 && r < 0.3 && b < 0.3 ? 1 : 0' -format "
                                               "'%[fx:mean*w*h]' info:");
    return n.empty() ? -1 : static_cast<int>(std::stod(n) + 0.5);
  };
  // The bounds are widened by a pixel or two, so a line's edge pixels on the panel's border count
  // as inside.
  const int l = static_cast<int>(low[0]) - 1, t = static_cast<int>(low[1]) - 1;
  const int r = static_cast<int>(high[0]) + 2, b = static_cast<int>(high[1]) + 2;
  // Both strips beside the panel need some width, or the checks for stray green would have nothing
  // to look at.
  ASSERT_GT(l, 0);
  ASSERT_LT(r, kWidth);
  // ImageMagick's crop form: width x height, then the offsets from the left and the top.
  const std::string inside = std::to_string(r - l) + "x" + std::to_string(b - t) + "+" + std::to_string(l) + "+" +
                             std::to_string(t);
  EXPECT_GT(green(inside), 300);
  EXPECT_EQ(green(std::to_string(l) + "x" + std::to_string(kHeight) + "+0+0"), 0) << "left of the panel";
  EXPECT_EQ(green(std::to_string(kWidth - r) + "x" + std::to_string(kHeight) + "+" + std::to_string(r) + "+0"), 0)
      << "right of the panel";
  // The panel goes first because it still refers to the target.
  panel.Cleanup();
  target.Cleanup();
}

}  // namespace
