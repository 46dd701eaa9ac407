// The kneeboard: its map window and map picture against a numpy transcription
// (kneeboard_reference.py), the page key and buttons, the blinking aircraft symbol, the
// alignment position's lines, the status texts' formats, and the sample cockpit's kneeboard view.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "ExternalTool.h"
#include "InGame.h"
#include "SampleCockpitResources.h"
#include "TempFolder.h"
#include "graphics/device/ImageBuffer.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/KneeBoardKeys.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/instruments/CPKneeView.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

std::string Reference(const std::string& arguments) {
  return testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + KNEEBOARD_REFERENCE + " " + arguments);
}

// Writes the inputs in the order the script reads them: position, extents, picture size, buffer
// size, flight point, then the route as x,y pairs. A lone dash stands in for a missing flight
// point, so that the first route point isn't taken for it.
std::string Arguments(const KneeMapInputs& in) {
  std::ostringstream out;
  // Nine significant digits are enough to carry a float through text and back unchanged, so both
  // sides work from the same numbers.
  out.precision(9);
  out << in.ownX << " " << in.ownY << " " << in.extentX << " " << in.extentY << " " << in.imageWidth << " "
      << in.imageHeight << " " << in.width << " " << in.height << " ";
  if (in.hasFlightPoint) {
    out << in.flightX << " " << in.flightY;
  } else {
    out << "-";
  }
  for (const auto& [x, y] : in.route) out << " " << x << "," << y;
  return out.str();
}

KneeMapInputs Inputs(float ownX, float ownY, std::vector<std::pair<float, float>> route, int width, int height) {
  KneeMapInputs in;
  in.ownX = ownX, in.ownY = ownY, in.route = std::move(route);
  // This comes to about 419837 feet, so the route points at 418000 in the cases lie just inside
  // the theater.
  in.extentX = in.extentY = 16 * 26239.84f;  // the sample theater: 16 weather cells a side
  in.imageWidth = in.imageHeight = 256;
  in.width = width, in.height = height;
  return in;
}

void ExpectNear(float ours, double theirs, const char* what) {
  // The tolerance is a millionth of the expected value plus 0.001: about 0.201 for 200000, while
  // the fixed part keeps an expected 0 from demanding an exact match.
  EXPECT_NEAR(ours, theirs, std::fabs(theirs) * 1e-6 + 1e-3) << what;
}

struct WindowCase {
  const char* name;
  KneeMapInputs in;
  int zoom;  // what the case is about, as the Part works it
};

TEST(KneeMapWindow, MatchesTheNumpyTranscription) {
  KneeMapInputs withFlight = Inputs(100000, 100000, {{110000, 120000}, {150000, 90000}}, 260, 320);
  // The route is that of the first case, so the drop in zoom from 5 to 4 comes from the flight
  // point alone.
  withFlight.hasFlightPoint = true, withFlight.flightX = 200000, withFlight.flightY = 60000;
  const WindowCase cases[] = {
      {"a route inside the theater", Inputs(100000, 100000, {{110000, 120000}, {150000, 90000}}, 260, 320), 5},
      {"the flight's waypoint widens the box", withFlight, 4},
      {"a box too wide for one pixel a map pixel", Inputs(200000, 210000, {{1000, 1000}, {418000, 418000}}, 100, 120), 1},
      {"a window pushed inside the theater's corner", Inputs(5000, 5000, {{8000, 8000}}, 260, 320), 5},
      {"a route of one point", Inputs(200000, 200000, {}, 260, 320), 5},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    KneeMapWindow w;
    ASSERT_TRUE(ComputeKneeMapWindow(c.in, &w));
    std::istringstream theirs(Reference("window " + Arguments(c.in)));
    // If the script prints nothing, zoom stays 0, which no case expects, so a failed run can't
    // pass as a match.
    int zoom = 0;
    double centreX = 0, centreY = 0, halfX = 0, halfY = 0, kmX = 0, kmY = 0;
    theirs >> zoom >> centreX >> centreY >> halfX >> halfY >> kmX >> kmY;
    EXPECT_EQ(w.zoom, zoom);
    // The zoom is also held against the value written in the table, so a mistake shared by the
    // code and the script would still show.
    EXPECT_EQ(w.zoom, c.zoom);
    ExpectNear(w.centreX, centreX, "centreX");
    ExpectNear(w.centreY, centreY, "centreY");
    ExpectNear(w.halfX, halfX, "halfX");
    ExpectNear(w.halfY, halfY, "halfY");
    ExpectNear(w.kmPerPixelX, kmX, "kmPerPixelX");
    ExpectNear(w.kmPerPixelY, kmY, "kmPerPixelY");
  }
}

TEST(KneeMapWindow, TheEdgeCasesTheFlightSees) {
  KneeMapWindow w;
  // Zoom 1: the window is centred on the aircraft, not on the box.
  ASSERT_TRUE(ComputeKneeMapWindow(Inputs(200000, 210000, {{1000, 1000}, {418000, 418000}}, 100, 120), &w));
  EXPECT_EQ(w.zoom, 1);
  EXPECT_FLOAT_EQ(w.centreX, 200000.0f);
  EXPECT_FLOAT_EQ(w.centreY, 210000.0f);
  // Near the theater's corner the window ends half a foot inside it.
  ASSERT_TRUE(ComputeKneeMapWindow(Inputs(5000, 5000, {{8000, 8000}}, 260, 320), &w));
  EXPECT_FLOAT_EQ(w.centreX - w.halfX, 0.5f);
  EXPECT_FLOAT_EQ(w.centreY - w.halfY, 0.5f);
  // A one-point route takes the picture's own candidate, 4 x 320 / 256.
  ASSERT_TRUE(ComputeKneeMapWindow(Inputs(200000, 200000, {}, 260, 320), &w));
  EXPECT_EQ(w.zoom, 5);
  // No picture, no buffer or no theater: the window stays as it was.
  KneeMapInputs empty = Inputs(200000, 200000, {}, 260, 320);
  // Each of the three inputs is set to zero on its own, since one of them is enough for the window
  // to be refused.
  empty.imageWidth = 0;
  EXPECT_FALSE(ComputeKneeMapWindow(empty, &w));
  empty = Inputs(200000, 200000, {}, 0, 320);
  EXPECT_FALSE(ComputeKneeMapWindow(empty, &w));
  empty = Inputs(200000, 200000, {}, 260, 320);
  empty.extentY = 0;
  EXPECT_FALSE(ComputeKneeMapWindow(empty, &w));
  KneeBoard board;
  // A picture without size is refused as well, and the board goes on reporting that it has no map.
  EXPECT_FALSE(board.SetMapImage(0, 0, {}, {}));
  EXPECT_FALSE(board.MapLoaded());
}

TEST(KneeBoardPages, TheKeyRunsTwoOneZeroAndTheButtonsChoose) {
  KneeBoard board;
  std::vector<int> pages;
  for (int i = 0; i < 3; ++i) {
    board.TogglePage();
    pages.push_back(board.GetPage());
  }
  // The numbers are 0 for the briefing, 1 for the map and 2 for the steerpoints, as the button
  // functions below show.
  EXPECT_EQ(pages, (std::vector<int>{2, 1, 0}));

  CockpitManager cockpit;
  // The key functions find the kneeboard through this global. It points at a local object here, so
  // it must be set back to null before the test ends.
  OTWDriver.cockpit = &cockpit;
  KneeBoard& ours = *cockpit.GetKneeBoard();
  KneeboardStepPage();
  EXPECT_EQ(ours.GetPage(), 2);
  KneeboardShowMap();
  EXPECT_EQ(ours.GetPage(), 1);
  KneeboardShowBriefing();
  EXPECT_EQ(ours.GetPage(), 0);
  KneeboardShowSteerpoints();
  EXPECT_EQ(ours.GetPage(), 2);
  OTWDriver.cockpit = nullptr;
  KneeboardStepPage();  // no cockpit: nothing happens
}

// Positions run from -1 to 1 on both axes. Off the map, only the axis that is out of range is
// pulled in to 0.95, and bit 9 of the clock decides whether the symbol shows: visible for 0 to
// 511, hidden for 512 to 1023, visible again from 1024.
TEST(KneeBoardSymbol, OffTheMapItBlinksOnTheEdge) {
  struct Case {
    float v, h;
    uint32_t clock;
    bool drawn;
    float placedV, placedH;
  };
  const Case cases[] = {
      {0.5f, -0.2f, 512, true, 0.5f, -0.2f},       // on the map: always drawn where it is
      {1.7f, 0.1f, 0, true, 0.95f, 0.1f},          // north of it, bit 9 clear: on the edge
      {1.7f, 0.1f, 512 + 3, false, 0, 0},          // bit 9 set: hidden
      {0.2f, -3.0f, 1024, true, 0.2f, -0.95f},     // west of it, bit 9 clear again
      {-1.2f, 2.0f, 1536, false, 0, 0},
  };
  for (const Case& c : cases) {
    float v = c.v, h = c.h;
    EXPECT_EQ(KneeSymbolPlace(&v, &h, c.clock), c.drawn) << c.v << " " << c.h << " at " << c.clock;
    // For a hidden symbol the position means nothing, so it isn't compared.
    if (!c.drawn) continue;
    EXPECT_FLOAT_EQ(v, c.placedV);
    EXPECT_FLOAT_EQ(h, c.placedH);
  }
}

TEST(KneeBoardSteerpoints, TheAlignmentPositionReadsInDegreesAndMinutes) {
  // The sign becomes the letter and the fraction becomes minutes: 0.7 x 60 = 42.00. Degrees are
  // padded to three places, minutes are not.
  EXPECT_EQ(KneeLatitudeLine(-36.7f), "LAT S  36* 42.00'\n");
  EXPECT_EQ(KneeLongitudeLine(-0.2f), "LNG W   0* 12.00'\n");
  EXPECT_EQ(KneeLatitudeLine(33.5f), "LAT N  33* 30.00'\n");
  EXPECT_EQ(KneeLongitudeLine(119.25f), "LNG E 119* 15.00'\n");
  // At the theater's origin the position is the origin.
  float lat = 0, lon = 0;
  KneePositionLatLong(-36.7f, -0.2f, 0.0f, 0.0f, &lat, &lon);
  EXPECT_NEAR(lat, -36.7f, 1e-4);
  EXPECT_NEAR(lon, -0.2f, 1e-4);
  EXPECT_EQ(KneeLatitudeLine(lat), "LAT S  36* 42.00'\n");
  // 6076 feet north is one minute of latitude.
  KneePositionLatLong(33.0f, 119.0f, 6076.0f, 0.0f, &lat, &lon);
  EXPECT_EQ(KneeLatitudeLine(lat), "LAT N  33* 1.00'\n");
}

// The second string lists the arguments a format may use, s for a text and d for an int.
// KneeFormat has to compare the format with it before printing, because a mismatch would make
// printf read an argument as the wrong type.
TEST(KneeBoardStatus, StringTableFormatsReachPrintfOnlyWithTheirArguments) {
  struct Case {
    const char* format;
    const char* expected;
    bool accepted;
    const char* text;
  };
  const Case cases[] = {
      {"%s: %d players, %d flying", "sdd", true, "Dogfight: 4 players, 2 flying"},
      {"%-10s|%3d|%03d", "sdd", true, "Dogfight  |  4|002"},
      {"%s: single player", "s", true, "Dogfight: single player"},
      {"Campaign 100%%", "", true, "Campaign 100%"},
      {"%s %s", "sdd", false, ""},       // a text where an int goes
      {"%d players", "s", false, ""},
      {"%s%n", "s", false, ""},          // writes through a pointer
      {"%*d", "sdd", false, ""},         // takes a width argument
      {"Campaign %s", "", false, ""},    // a text with no argument at all
  };
  for (const Case& c : cases) {
    // The buffer is left unset on purpose: the empty text expected for a refused format shows that
    // KneeFormat ends the string in that case too.
    char out[128];
    // The same three arguments are passed in every case; printf ignores those that a format
    // doesn't use.
    EXPECT_EQ(KneeFormat(out, sizeof out, c.format, c.expected, "Dogfight", 4, 2), c.accepted) << c.format;
    EXPECT_STREQ(out, c.text) << c.format;
  }
  // No string table and no game: the built-in wording.
  KneeBoard board;
  EXPECT_EQ(board.StatusLine(), "Game");
}

TEST(KneeBoardMap, AMapThatCannotBeReadEndsTheProgram) {
  // In this style the child process runs the test program afresh instead of continuing from a
  // fork, which matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first round has no picture file at all, the second one that starts with a GIF signature
  // and then breaks off.
  for (const bool damaged : {false, true}) {
    TempFolder root;
    std::filesystem::create_directories(root / "art/ckptart/Common");
    if (damaged) WriteFile(root / "art/ckptart/Common/KneeMap.gif", "GIF89a, but no more");
    // The resource manager is restarted in each round, so the search paths of the previous
    // temporary folder are gone.
    ResExit();
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(root.Path().c_str(), false), 1);
    ASSERT_EQ(ResAddPath((root / "art").c_str(), true), 1);
    ResSetDirectory(root.Path().c_str());
    KneeBoard board;
    // The exit happens in a child process, so this one carries on and still has to release the
    // resource manager below.
    EXPECT_EXIT(board.ReadMapImage(), ::testing::ExitedWithCode(255), "Failed to read kneeboard image.") << damaged;
    ResExit();
  }
}

TEST(KneeBoardGames, TheGameKindsAreTheLocalSessionsGame) {
  EXPECT_FALSE(IsInstantActionGame());
  EXPECT_FALSE(IsCampaignGame());
  for (const int type : {GameType::instantAction, GameType::dogfight, GameType::tacticalEngagement, GameType::campaign}) {
    // The session lasts as long as this object, so each pass of the loop starts its own game and
    // ends it again.
    const InGame game(type);
    EXPECT_EQ(IsInstantActionGame(), type == GameType::instantAction) << type;
    EXPECT_EQ(IsCampaignGame(), type == GameType::campaign) << type;
  }
}

// What the text pages draw, with a line height of 0.1.
class TextRecorder : public Render2D {
 public:
  void TextTopLeft(float x, float y, const char* text, int) override { Note("top-left", x, y, text); }
  int TextWrapped(float x, float y, const char* text, float, float width) override {
    // Three characters of the width are enough to recognise it: 1.800000 is noted as 1.8.
    Note("wrapped " + std::to_string(width).substr(0, 3), x, y, text);
    // Reporting one line for any text keeps the caller's next position predictable.
    return 1;
  }
  float TextHeight(const char*) override { return 0.1f; }
  uint32_t GetColor() override { return colour; }
  void SetColor(uint32_t c) override { colour = c; }
  std::vector<std::string> drawn;
  uint32_t colour = 0;

 private:
  void Note(const std::string& how, float x, float y, const char* text) {
    char line[160];
    // Rounding to two decimals keeps float noise out of the string comparison, and snprintf cuts a
    // long text at the buffer's end.
    std::snprintf(line, sizeof line, "%s %.2f %.2f %s", how.c_str(), x, y, text);
    drawn.push_back(line);
  }
};

TEST(KneeBoardText, InADogfightOnlyTheStatusLineIsDrawn) {
  const InGame game(GameType::dogfight);
  for (const int page : {0, 2}) {
    KneeBoard board;
    board.SetPage(page);
    TextRecorder recorder;
    // An unusual starting colour, so that a colour left behind by the drawing would be noticed.
    recorder.colour = 0x12345678u;
    // With a line height of 0.1 the status line comes out at 0.9 - 0.1 = 0.80 on page 0, and at
    // 0.95 - 0.1 - 0.1 = 0.75 on page 2.
    board.DrawTextPage(&recorder);
    // Below where the page's items would have begun: 0.9 on the briefing, 0.95 - L on the steerpoints.
    EXPECT_EQ(recorder.drawn, (std::vector<std::string>{page == 0 ? "wrapped 1.8 -0.90 0.80 Game" : "wrapped 1.8 -0.90 0.75 Game"}));
    EXPECT_EQ(recorder.colour, 0x12345678u) << "the colour is given back";
  }
}

// The kneeboard of the sample cockpit and its map picture on the headless display.
class KneeBoardDisplay : public DisplayFixture {
 protected:
  // The display has to be open before the cockpit resources are loaded, and a failure in the
  // loading helper ends the set-up here.
  void SetUp() override {
    DisplayFixture::SetUp();
    Open(1024, 768, 32, false);
    ASSERT_NO_FATAL_FAILURE(OpenSampleCockpitResources(CALIX_SAMPLE_DATA));
  }
  // Undoes the set-up in reverse. The shared template and the cockpit types outlive a single
  // manager, so they are dropped here, before the resource manager and the display go.
  void TearDown() override {
    CockpitManager::sharedTemplate.reset();
    gCockpitTypes.clear();
    ResExit();
    DisplayFixture::TearDown();
  }
  TempFolder folder_;
};

TEST_F(KneeBoardDisplay, TheSampleCockpitShowsItOnTheLowerPanel) {
  const auto display = Buffer(1024, 768, platform::video::kFormatX888);
  CockpitManager manager(display.get(), 0, 1, 1.0f, 0, 0);
  ASSERT_TRUE(manager.Loaded());
  const KneeBoard& board = *manager.GetKneeBoard();
  EXPECT_TRUE(board.MapLoaded());
  EXPECT_EQ(board.MapWidth(), 256);
  EXPECT_EQ(board.MapHeight(), 256);
  // The sides are left, top, right and bottom: 301 - 40 gives the buffer width of 261 checked
  // below.
  EXPECT_EQ(board.Rectangle(), (platform::Rect{40, 420, 301, 741}));
  ASSERT_NE(board.OwnBuffer(), nullptr);
  EXPECT_EQ(board.OwnBuffer()->Width(), 261);
  EXPECT_EQ(board.GetPage(), 0);
  const CPKneeView* view = nullptr;
  for (int n = 0; n < manager.PanelCount(); ++n) {
    if (manager.GetPanel(n)->idNum != 1400) continue;
    for (const CPObject* object : manager.GetPanel(n)->objects) {
      if (const auto* knee = dynamic_cast<const CPKneeView*>(object)) view = knee;
    }
  }
  ASSERT_NE(view, nullptr);
  // The view has to show the manager's own kneeboard, since that is the one the page keys change.
  EXPECT_EQ(view->Board(), &board);
}

// The kneeboard's own frame in the middle of the screen's: the screen's renderer goes on drawing
// over the whole screen, not into the kneeboard's corner of it.
TEST_F(KneeBoardDisplay, ItsFrameLeavesTheScreensRendererWhereItWas) {
  const auto screen = Buffer(512, 512, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  Render2D main;
  main.Setup(screen.get());
  KneeBoard board;
  board.Setup(&device_, 0, 0, 64, 64);
  // Every palette entry is the same green, so no pixel of the kneeboard can be counted as part of
  // the white line.
  std::vector<uint32_t> palette(256, 0xFF00FF00u);
  ASSERT_TRUE(board.SetMapImage(16, 16, std::vector<uint8_t>(256, 1), palette));
  board.SetMapWindow(Inputs(100000, 100000, {}, 64, 64));
  main.SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  main.StartFrame();
  main.ClearFrame(1);
  // This runs between the start and finish of the screen's frame, on the same device, so any
  // viewport it left behind would affect the line drawn next.
  board.Update(nullptr);  // the map picture and the kneeboard's own frame
  EXPECT_TRUE(board.IsReady());
  main.SetColor(0xFFFFFFFFu);
  main.Line(-1.0f, -0.5f, 1.0f, -0.5f);  // across the screen, below the kneeboard's 64 rows
  main.FinishFrame();
  const std::vector<uint32_t> pixels = Pixels(*screen);
  int lit = 0;
  // A height of -0.5 falls on row 0.75 x 512 = 384, inside these rows. Had the kneeboard's 64 rows
  // remained the target, the line would be near row 48 and nothing would be found here.
  for (int row = 370; row < 400; ++row) {
    for (int column = 100; column < 500; ++column) lit += (pixels[static_cast<size_t>(row) * 512 + column] & 0xFFFFFF) == 0xFFFFFF;
  }
  EXPECT_GT(lit, 300);
  main.Cleanup();
}

TEST_F(KneeBoardDisplay, OnlyTheMapPageIsBlittedOntoThePanelAtItsRectangle) {
  KneeBoard board;
  board.Setup(&device_, 40, 30, 104, 94);  // top, left, bottom, right: 64 x 64 at (30, 40)
  ASSERT_NE(board.OwnBuffer(), nullptr);
  // The panel image is the display's, in the format the kneeboard's buffer takes from it.
  const auto panel = Buffer(320, 240, board.OwnBuffer()->Format());
  // With one colour for all entries, each pixel of the map looks the same whatever the zoom, so
  // only the place of the blit is tested.
  std::vector<uint32_t> palette(256, 0xFF2040C0u);
  ASSERT_TRUE(board.SetMapImage(16, 16, std::vector<uint8_t>(256, 3), palette));
  board.SetMapWindow(Inputs(100000, 100000, {}, 64, 64));
  board.RenderMap();
  const uint32_t mapColour = panel->Pixel32toPixel(0x2040C0u), grey = panel->Pixel32toPixel(0x808080u);
  const auto inside = [&](int x, int y) { return x >= 30 && x < 94 && y >= 40 && y < 104; };
  // The map is rendered before the loop, so pages 0 and 2 leave the panel grey because of the
  // page, not for want of a picture.
  for (const int page : {0, 2, 1}) {
    SCOPED_TRACE(page);
    FillWith(*panel, grey);
    board.SetPage(page);
    board.Blit(panel.get());
    const std::vector<uint32_t> pixels = Pixels(*panel);
    // Wrong pixels are counted so that a failure gives one message per page instead of up to
    // 76800.
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        const uint32_t expected = page == 1 && inside(x, y) ? mapColour : grey;
        wrong += pixels[static_cast<size_t>(y) * 320 + x] != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

struct RenderCase {
  const char* name;
  int mapWidth, mapHeight, width, height;
  std::vector<std::pair<float, float>> route;
};

TEST_F(KneeBoardDisplay, TheMapPictureIsTheMapInZoomBlocksCutAtTheWindow) {
  const RenderCase cases[] = {
      {"zoomed in on a short route", 48, 40, 90, 70, {{60000, 90000}, {70000, 120000}}},
      {"a buffer larger than the map: black beyond it", 20, 16, 100, 90, {{1000, 1000}, {400000, 400000}}},
  };
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(c.name);
    KneeBoard board;
    // Setup takes top, left, bottom and right, so the height comes before the width.
    board.Setup(&device_, 0, 0, c.height, c.width);
    ASSERT_NE(board.OwnBuffer(), nullptr);
    std::vector<uint8_t> map(static_cast<size_t>(c.mapWidth) * c.mapHeight);
    // Neighbours differ by 7 along a row, and the added row number changes the step between rows,
    // so a picture shifted by a pixel doesn't match.
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint8_t>((i * 7 + i / c.mapWidth) % 251);
    std::vector<uint32_t> palette(256);
    // Blue equals the index, so each entry has its own colour and a pixel can be traced back to
    // its index. Entry 2, for example, has red 74, green 253 and blue 2.
    for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | ((i * 37) & 0xFF) << 16 | (255 - i) << 8 | i;
    ASSERT_TRUE(board.SetMapImage(c.mapWidth, c.mapHeight, map, palette));
    KneeMapInputs in = Inputs(80000, 100000, c.route, c.width, c.height);
    // Inputs assumes a picture of 256 x 256; the window has to be worked out from this map's size
    // instead.
    in.imageWidth = c.mapWidth, in.imageHeight = c.mapHeight;
    board.SetMapWindow(in);
    board.RenderMap();

    ImageBuffer& buffer = *board.OwnBuffer();
    std::vector<uint32_t> indices;
    for (const uint32_t pixel : Pixels(buffer)) {
      // This value marks a pixel that matches no palette entry. It must be the black beyond the
      // map, which can't be confused with an entry because green and blue always add up to 255.
      uint32_t index = 0xFFFFFFFFu;
      for (uint32_t i = 0; i < 256; ++i) {
        if (buffer.Pixel32toPixel(palette[i] & 0xFFFFFFu) == pixel) index = i;
      }
      if (index == 0xFFFFFFFFu) EXPECT_EQ(pixel, buffer.Pixel32toPixel(0));
      indices.push_back(index);
    }
    const std::string mapFile = folder_ / "map.raw", bufferFile = folder_ / "buffer.raw";
    WriteFile(mapFile, std::string(map.begin(), map.end()));
    // The indices go out as raw 32-bit numbers, four bytes each in the machine's own byte order,
    // and the script has to read them that way.
    WriteFile(bufferFile, std::string(reinterpret_cast<const char*>(indices.data()), indices.size() * 4));
    std::ostringstream arguments;
    // Zoom, first row and first column come from the board itself, so the script checks the
    // picture drawn for that window; the window is checked in the KneeMapWindow tests.
    arguments << "render " << mapFile << " " << c.mapWidth << " " << c.mapHeight << " " << bufferFile << " " << c.width
              << " " << c.height << " " << board.Window().zoom << " " << board.FirstRow() << " " << board.FirstColumn();
    EXPECT_EQ(Reference(arguments.str()), "ok\n");
  }
}

}  // namespace
