// The 2D renderer: texts in the three sample fonts, lines and ovals rendered on the machine's
// OpenGL (llvmpipe headless) against a Pillow composition of the same glyph rectangles from the
// same .rct and GIF files; and, through a recording device, the clip rectangle, glyphs at the
// viewport's edges, long texts, the style marks, filled triangles and the glyph-rectangle reader.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "graphics/RecordingDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "platform/video/VideoDeviceStates.h"

namespace {

namespace Primitive = platform::video::Primitive;

// Records the line segments it draws (the ovals' chords) before drawing them.
class ChordRecorder : public Render2D {
 public:
  // Oval and Circle draw through this virtual method, so the override sees each chord they
  // produce. It stores four floats per segment, leaves out the depths, and still draws, because
  // the image comparison needs the pixels.
  void PixelLine(float px0, float py0, float px1, float py1, float z0, float z1) override {
    if (recording) chords.insert(chords.end(), {px0, py0, px1, py1});
    Render2D::PixelLine(px0, py0, px1, py1, z0, z1);
  }
  // Off by default, so the two straight lines, which the scene describes as hline and vline, don't
  // also end up among the chords.
  bool recording = false;
  std::vector<float> chords;
};

// Builds one image twice: the renderer draws it while scene_ collects a line-by-line description
// of it, from which the Python script composes the expected picture.
class Render2DImage : public RenderFixture {
 protected:
  // Draws a text and writes the matching scene line, so the two can't drift apart. Colours hold
  // red in the low byte: 0xFF40C0FF is written as 255 192 64 255. The text comes last on the line
  // because it may contain spaces.
  void Text(int font, int x, int y, uint32_t colour, int style, const std::string& text) {
    renderer_.SetFont(font);
    renderer_.SetColor(colour);
    renderer_.ScreenText(static_cast<float>(x), static_cast<float>(y), text.c_str(), style);
    scene_ << "text " << font << ' ' << x << ' ' << y << ' ' << (colour & 0xFF) << ' ' << ((colour >> 8) & 0xFF) << ' '
           << ((colour >> 16) & 0xFF) << ' ' << (colour >> 24) << ' ' << style << ' ' << text << '\n';
  }

  ChordRecorder renderer_;
  std::ostringstream scene_;
};

TEST_F(Render2DImage, TextsLinesAndOvalsMatchAPillowCompositionOfTheFontFiles) {
  renderer_.Setup(buffer_.get());
  LoadDefaultFonts();
  ASSERT_EQ(gFontTable.fontCount, 3);
  renderer_.StartFrame();
  renderer_.ClearFrame(1);
  scene_ << "size " << kWidth << ' ' << kHeight << '\n';
  Text(0, 4, 4, 0xFFFFFFFFu, 0, "The quick brown fox, 0123456789 (6x4)");
  Text(1, 4, 16, 0xFF40C0FFu, 0, "Jumps over the lazy dog? #$% 8x6");
  Text(2, 4, 30, 0xFFFF8040u, 0, "HDG 270 ALT 12500 {10x7}");
  Text(1, 4, 48, 0x80FFFFFFu, 0, "translucent: half the colour");
  Text(2, 4, 62, 0x0000FFFFu, 0, "alpha 0 draws opaque");
  Text(1, 20, 82, 0xFFA0A0FFu, 2, "INVERSE 42");
  // The image is 320 pixels wide, so fifteen glyphs starting at x = 290 can't all fit; the
  // composition has to drop the same ones as the renderer.
  Text(0, 290, 100, 0xFFFFFFFFu, 0, "CUT AT THE EDGE");
  renderer_.SetColor(0xFF8080FFu);
  renderer_.PixelLine(10, 120, 150, 120, 0, 0);
  renderer_.PixelLine(160, 100, 160, 150, 0, 0);
  scene_ << "hline 10 150 120 255 128 128\nvline 160 100 150 255 128 128\n";
  renderer_.SetColor(0xFF00FF00u);
  renderer_.recording = true;
  renderer_.Oval(0.5f, -0.5f, 0.2f, 0.3f);
  renderer_.Circle(0.85f, -0.6f, 0.05f);
  renderer_.recording = false;
  renderer_.FinishFrame();
  // The colour 0xFF00FF00 as red, green, blue, followed by all chords on one line, four numbers
  // each.
  scene_ << "chords 0 255 0";
  for (const float v : renderer_.chords) scene_ << ' ' << v;
  scene_ << '\n';

  TempFolder folder;
  testsupport::WriteText(folder / "scene.txt", scene_.str());
  testsupport::WriteBytes(folder / "ours.rgb", Rgb());
  const std::string output =
      testsupport::RunTool("/usr/bin/python3 '" + std::string(TEXT_COMPOSITION_SCRIPT) + "' '" + CALIX_SAMPLE_DATA +
                           "' '" + (folder / "scene.txt") + "' '" + (folder / "ours.rgb") + "'");
  // The space before the 0 and the line break after it make the match exact: a count of 10 doesn't
  // pass. On failure the script's whole output is shown.
  EXPECT_NE(output.find("text mismatches 0\n"), std::string::npos) << output;
  EXPECT_NE(output.find("line mismatches 0\n"), std::string::npos) << output;
  EXPECT_NE(output.find("chord mismatches 0\n"), std::string::npos) << output;
  renderer_.Cleanup();
}

// Puts a recording device under the renderer, so tests can count vertices and read colours instead
// of comparing pixels. Each test starts with font 1 selected and a frame open.
class Render2DRecorded : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The device is replaced before Setup so that what Setup sends already goes to the recorder.
    // The base SetUp has to run first, since buffer_ comes from it.
    renderer_.Context().SetDevice(&recorder_);
    renderer_.Setup(buffer_.get());
    LoadDefaultFonts();
    renderer_.SetFont(1);
    renderer_.StartFrame();
  }
  void TearDown() override {
    // The renderer lets go of its resources while the base fixture's are still there.
    renderer_.Cleanup();
    RenderFixture::TearDown();
  }
  // Flushes what is pending and counts the vertices drawn since the last count, by primitive.
  int Drawn(uint32_t type) {
    // Primitives are batched, so without this flush the latest ones would be missing from the
    // count.
    renderer_.Context().FlushPrimitives();
    int count = 0;
    for (size_t i = seen_; i < recorder_.draws.size(); ++i) {
      const testsupport::RecordedDraw& draw = recorder_.draws[i];
      // An indexed draw counts its indices, any other its vertices, so a glyph of two triangles
      // gives 6 either way.
      if (draw.type == type) count += static_cast<int>(draw.indices.empty() ? draw.count : draw.indices.size());
    }
    // Moves past draws of every type, not just the one counted: asking for lines also discards the
    // triangles recorded so far.
    seen_ = recorder_.draws.size();
    return count;
  }

  // Declared before renderer_ and therefore destroyed after it, as the renderer's context keeps a
  // pointer to this device.
  testsupport::RecordingDevice recorder_;
  Render2D renderer_;
  size_t seen_ = 0;
};

TEST_F(Render2DRecorded, TheViewportIsTheClipRectangle) {
  // The order is left, top, right, bottom, from -1 to 1 with y pointing up. On the 320 by 160
  // image, left -0.5 becomes 0.5 / 2 * 320 = 80 and top 0.5 becomes 0.5 / 2 * 160 = 40.
  renderer_.SetViewport(-0.5f, 0.5f, 0.5f, -0.5f);
  const platform::video::Viewport& last = recorder_.viewports.back();
  EXPECT_EQ(last.x, 80u);
  EXPECT_EQ(last.y, 40u);
  EXPECT_EQ(last.width, 160u);
  EXPECT_EQ(last.height, 80u);
  EXPECT_TRUE(renderer_.Context().ScissorOn());
}

TEST_F(Render2DRecorded, AGlyphHalfAPixelLeftOfTheViewportIsSkippedAndTheTextGoesOn) {
  renderer_.SetViewport(-0.5f, 1, 1, -1);
  const float left = renderer_.LeftPx();
  renderer_.ScreenText(left, 20, "ABC");
  EXPECT_EQ(Drawn(Primitive::triangleList), 18);
  renderer_.ScreenText(left - 0.5f, 20, "ABC");
  EXPECT_EQ(Drawn(Primitive::triangleList), 12);
  renderer_.ScreenText(renderer_.RightPx() - 12, 20, "ABC");
  EXPECT_EQ(Drawn(Primitive::triangleList), 12) << "the third glyph would leave on the right";
  // Four pixels above the bottom edge is less than a glyph's height, so the whole text is dropped.
  renderer_.ScreenText(50, renderer_.BottomPx() - 4, "ABC");
  EXPECT_EQ(Drawn(Primitive::triangleList), 0);
}

TEST_F(Render2DRecorded, ATextOfMoreGlyphsThanOneBatchIsDrawnWhole) {
  renderer_.SetFont(0);
  // From x = 2 there are 318 pixels for 400 glyphs, under 0.8 each. The scale belongs to the
  // global font table, so it is set back to 1 before the test ends.
  gFontTable.textScale = 0.125f;  // 400 glyphs fit on the line
  const std::string text(400, 'M');
  renderer_.ScreenText(2, 20, text.c_str());
  gFontTable.textScale = 1.0f;
  EXPECT_EQ(Drawn(Primitive::triangleList), 400 * 6);
}

TEST_F(Render2DRecorded, TheColourAndStyleOfGlyphs) {
  // Collects the diffuse colour of every vertex in the draws from the given index on. The device
  // wants red and blue the other way round from SetColor, so 0x336699 arrives as 0x996633.
  const auto diffuse = [&](size_t from) {
    std::vector<uint32_t> colours;
    for (size_t i = from; i < recorder_.draws.size(); ++i) {
      for (const ContextQLR::TLVertex& v : recorder_.draws[i].vertices) colours.push_back(v.diffuse);
    }
    return colours;
  };
  renderer_.SetColor(0x00336699u);
  renderer_.ScreenText(10, 10, "A");
  renderer_.Context().FlushPrimitives();
  for (const uint32_t c : diffuse(0)) EXPECT_EQ(c, 0xFF996633u) << "alpha 0 draws opaque";
  // Taken after the flush above, so the first text's vertices stay out of the next check.
  size_t before = recorder_.draws.size();
  renderer_.SetColor(0x80336699u);
  renderer_.ScreenText(10, 10, "A");
  renderer_.FinishFrame();
  for (const uint32_t c : diffuse(before)) EXPECT_EQ(c, 0x80996633u);
  renderer_.StartFrame();
  before = recorder_.draws.size();
  renderer_.SetColor(0xFF336699u);
  renderer_.ScreenText(10, 10, "AB", 2);
  renderer_.Context().FlushPrimitives();
  const std::vector<uint32_t> inverse = diffuse(before);
  ASSERT_EQ(inverse.size(), 6u + 12u) << "the box, then the glyphs";
  // The first 6 vertices are the box in the text colour, the other 12 the two glyphs in opaque
  // black. The box has to be drawn first or it would cover them.
  for (size_t i = 0; i < inverse.size(); ++i) EXPECT_EQ(inverse[i], i < 6 ? 0xFF996633u : 0xFF000000u);
}

TEST_F(Render2DRecorded, TheBoxStylesNeedRoomInsideTheViewport) {
  struct Case {
    float x;
    int style;
    int lines;
  };
  // Each line is two vertices, so style 1 at x = 20 gives 8. At x = 1.5 its box has no room on the
  // left and no line of it is drawn; styles 0 and 2 draw no lines anywhere.
  const Case cases[] = {{20, 1, 4}, {1.5f, 1, 0}, {20, 4, 5}, {4.5f, 4, 5}, {20, 8, 5}, {20, 0, 0}, {20, 2, 0}};
  for (const Case& c : cases) {
    Drawn(Primitive::lineList);
    renderer_.ScreenText(c.x, 30, "AB", c.style);
    EXPECT_EQ(Drawn(Primitive::lineList), c.lines * 2) << "style " << c.style << " at " << c.x;
  }
}

TEST_F(Render2DRecorded, TrianglesAreDrawnOnlyWhollyInsideThePixelViewport) {
  renderer_.PixelTriangle(10, 10, 50, 10, 30, 40, 0, 0, 0);
  EXPECT_EQ(Drawn(Primitive::triangleList), 3);
  // One corner a pixel outside is enough to drop the triangle: it is not clipped to the part that
  // would show. Both rejected triangles are covered by the single count of 0.
  renderer_.PixelTriangle(-1, 10, 50, 10, 30, 40, 0, 0, 0);
  renderer_.PixelTriangle(10, 10, static_cast<float>(kWidth) + 1, 10, 30, 40, 0, 0, 0);
  EXPECT_EQ(Drawn(Primitive::triangleList), 0);
  // Triangle takes viewport coordinates from -1 to 1 rather than pixels, and all three corners lie
  // inside.
  renderer_.Triangle(-0.5f, 0, 0.5f, 0, 0, 0.5f);
  EXPECT_EQ(Drawn(Primitive::triangleList), 3);
}

TEST_F(Render2DRecorded, SetImageBufferRetargetsTheRendererToAnotherBuffer) {
  // Viewport and origin are moved away from their defaults first, so the checks below can tell a
  // reset from values that were never changed.
  renderer_.SetViewport(-0.5f, 0.5f, 0.5f, -0.5f);
  renderer_.AdjustOriginInViewport(0.25f, 0);
  auto other = Buffer(200, 100, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  renderer_.SetImageBuffer(other.get());
  EXPECT_EQ(renderer_.XRes(), 200);
  EXPECT_EQ(renderer_.YRes(), 100);
  // Half the width of 200, less 0.01.
  EXPECT_FLOAT_EQ(renderer_.ScaleX(), 99.99f);
  float px, py;
  renderer_.ToPixels(0, 0, &px, &py);
  EXPECT_FLOAT_EQ(px, 100.0f) << "the origin is reset";
  EXPECT_EQ(renderer_.Context().CurrentState(), 0);
  // The other buffer is destroyed when this test returns, before TearDown calls Cleanup, so the
  // renderer must not still point at it.
  renderer_.SetImageBuffer(buffer_.get());
}

TEST_F(RenderFixture, GlyphRectanglesAreReadLineByLineAndBadLinesAreSkipped) {
  TempFolder folder;
  // A line gives code, left, top, width, height and spacing, then a seventh number. Lines may end
  // in CR LF, LF or a lone CR, and the blank one is not reported as bad. A rectangle may reach 256
  // but not pass it: 252 + 5 = 257 is refused, 251 + 5 = 256 is kept.
  const std::string text = "65 10 20 5 7 1 0\r\n"
                           "\n"
                           "300 0 0 5 7 1 0\n"      // a code outside 0-255
                           "66 252 0 5 7 1 0\r"     // leaves the texture
                           "67 0 250 5 7 1 0\n"     // leaves the texture
                           "68 0 0 5\n"             // too few numbers
                           "-1 0 0 5 7 1 0\n"
                           "4294967362 0 0 5 7 1 0\n"  // beyond an int: its low bits make 66
                           "67 4294967296 0 5 7 1 0\n" // beyond an int: its low bits make 0
                           "90 251 249 5 7 0 0\n";  // just fits
  testsupport::WriteText(folder / "test.rct", text);
  ASSERT_EQ(ResAddPath(folder.Path().c_str(), false), 1);
  // The table is global, and an advance of 0 is how the checks below recognise a glyph that was
  // not read, so the font must start out empty.
  gFontTable.ClearFont(5);
  LogCapture log("graphics");
  ASSERT_TRUE(ReadFontRects(5, (folder.Path() + "/test.rct").c_str()));
  const FontGlyph& a = gFontTable.GlyphOf(5, 'A');
  EXPECT_FLOAT_EQ(a.texLeft, 10.0f / 256);
  EXPECT_FLOAT_EQ(a.texTop, 20.0f / 256);
  EXPECT_FLOAT_EQ(a.texWidth, 5.0f / 256);
  EXPECT_FLOAT_EQ(a.texHeight, 7.0f / 256);
  EXPECT_EQ(a.advance, 6.0f);
  EXPECT_EQ(a.height, 7.0f);
  EXPECT_EQ(gFontTable.GlyphOf(5, 'Z').advance, 5.0f);
  for (const unsigned char c : {'B', 'C', 'D', '0'}) EXPECT_EQ(gFontTable.GlyphOf(5, c).advance, 0.0f) << c;
  EXPECT_EQ(log.Count("Bad line in file"), 7);
  EXPECT_EQ(log.Count("Bad line in file " + folder.Path() + "/test.rct: 300 0 0 5 7 1 0"), 1);
  EXPECT_EQ(log.Count("Bad line in file " + folder.Path() + "/test.rct: 4294967362 0 0 5 7 1 0"), 1);
  EXPECT_FALSE(ReadFontRects(5, (folder.Path() + "/absent.rct").c_str()));
  // kFonts is one past the last font index, so the call is refused although the file itself is
  // readable.
  EXPECT_FALSE(ReadFontRects(FontTable::kFonts, (folder.Path() + "/test.rct").c_str()));
  gFontTable.ClearFont(5);
}

// The spacing is any int the line holds: added to the width it gives the advance, whatever its size.
TEST_F(RenderFixture, AGlyphsSpacingAtTheEndsOfTheIntRangeGivesItsAdvance) {
  TempFolder folder;
  testsupport::WriteText(folder / "wide.rct", "65 0 0 10 7 2147483647 0\n66 0 0 10 7 -2147483648 0\n");
  ASSERT_EQ(ResAddPath(folder.Path().c_str(), false), 1);
  gFontTable.ClearFont(5);
  ASSERT_TRUE(ReadFontRects(5, (folder.Path() + "/wide.rct").c_str()));
  // As an int, 10 + 2147483647 would overflow, so the sum has to be made in float. Floats of this
  // size lie 128 or more apart, so the 10 is lost in rounding.
  EXPECT_FLOAT_EQ(gFontTable.GlyphOf(5, 'A').advance, 10.0f + 2147483647.0f);
  EXPECT_FLOAT_EQ(gFontTable.GlyphOf(5, 'B').advance, 10.0f - 2147483648.0f);
  gFontTable.ClearFont(5);
}

TEST_F(RenderFixture, AMissingDefaultFontEndsTheProgram) {
  ResExit();
  // Restarts the resource manager without the sample installation, so the first font file can't be
  // found.
  ResInit(nullptr);
  // The exit happens in a child process, so the test program itself goes on. A status of 255 is
  // what exit(-1) leaves in eight bits.
  EXPECT_EXIT(LoadDefaultFonts(), testing::ExitedWithCode(255),
              "Couldn't load 6x4fontorig out of art.ckptart.Common.fonts directory !!");
}

TEST_F(RenderFixture, TheDefaultFontsComeFromTheSampleInstallation) {
  LoadDefaultFonts();
  EXPECT_EQ(gFontTable.fontCount, 3);
  for (int font = 0; font < 3; ++font) {
    EXPECT_NE(gFontTable.textures[font].handle, nullptr) << font;
    EXPECT_GT(gFontTable.GlyphOf(font, '0').advance, 0.0f) << font;
  }
  EXPECT_EQ(gFontTable.GlyphOf(1, '0').advance, 6.0f);
  EXPECT_EQ(gFontTable.GlyphOf(2, 'W').advance, 7.0f);
  ReleaseFonts();
  // A count of 3 therefore doesn't prove that the textures are loaded; the handles have to be
  // checked for that.
  EXPECT_EQ(gFontTable.fontCount, 3) << "releasing keeps the count";
  EXPECT_EQ(gFontTable.textures[0].handle, nullptr);
  EXPECT_FALSE(gFontTable.textures[0].HasImage());
}

}  // namespace
