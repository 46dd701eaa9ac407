// The sample forward panel's instruments drawn headless with fixed values, against a reviewed
// reference image (ImageMagick); the DED's inverse cells as filled blocks; the ADI's rotated ball
// against scipy's rotation of the same window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "CPInstrumentTestSupport.h"
#include "DisplayFixture.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "SampleCockpitResources.h"
#include "TempFolder.h"
#include "app/PlayerOptions.h"
#include "graphics/device/Texture.h"
#include "graphics/render/Render2D.h"
#include "resmgr/ResMgr.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/cockpit/instruments/CPAdi.h"
#include "sim/cockpit/instruments/CPDED.h"
#include "sim/cockpit/instruments/CPDial.h"
#include "sim/cockpit/instruments/CPDigits.h"
#include "sim/cockpit/instruments/CPHSI.h"
#include "sim/cockpit/instruments/HsiData.h"
#include "sim/cockpit/instruments/CPIndicator.h"
#include "sim/cockpit/instruments/CPLogDial.h"
#include "sim/cockpit/instruments/CPSABox.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitRecords.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

// Magenta fills the display before drawing, so a pixel that still has this colour was not covered.
constexpr uint32_t kScene = 0x00FF00FFu;

// A linear search by record id. The cast gives null when the object exists but is of another type,
// so one null check by the caller covers a missing id and a wrong type. The manager keeps
// ownership.
template <class T>
T* Find(const CockpitManager& manager, int id) {
  for (const auto& object : manager.Objects()) {
    if (object->idNum == id) return dynamic_cast<T*>(object.get());
  }
  return nullptr;
}

class CPInstrumentFrame : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    Open(1024, 768, 32, false);
    ASSERT_NO_FATAL_FAILURE(OpenSampleCockpitResources(CALIX_SAMPLE_DATA));
    // The setting is global and changes what is drawn, for example the width of the ILS bars, so
    // it is saved, fixed for the reference image and put back in TearDown.
    realistic_ = IsRealisticAvionics();
    SetRealisticAvionics(true);
  }
  void TearDown() override {
    SetRealisticAvionics(realistic_);
    // The template is static and outlives the managers made in the tests. It and the type table
    // are emptied before the resource manager shuts down, and the display goes last.
    CockpitManager::sharedTemplate.reset();
    gCockpitTypes.clear();
    ResExit();
    DisplayFixture::TearDown();
  }
  // A binary PPM is a short text header followed by three bytes for each pixel, row by row. It
  // needs no image library, and both ImageMagick and the Python script can read it.
  void WritePpm(ImageBuffer& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.Width() << " " << image.Height() << "\n255\n";
    for (const uint32_t pixel : Pixels(image)) {
      // Pixels are 0x00RRGGBB, so the shifts by 16, 8 and 0 give red, green and blue in the order
      // the format wants. The casts keep the low eight bits.
      const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
      out.write(rgb, 3);
    }
  }

  LogCapture log_{"cockpit"};
  TempFolder folder_;
  // TearDown writes this back even if SetUp stopped at the resources before reading the setting,
  // so it has a starting value.
  bool realistic_ = true;
};

TEST_F(CPInstrumentFrame, TheForwardPanelsInstrumentsShowTheirValues) {
  const auto display = Buffer(1024, 768, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  FillWith(*display, display->Pixel32toPixel(kScene));
  Render2D renderer;
  renderer.Setup(display.get());
  CockpitManager manager(display.get(), 0, 1, 1.0f, 0, 0);
  manager.SetRenderer(&renderer);
  int marker = 0;  // an ownship the objects never look into
  manager.SetOwnship(reinterpret_cast<SimVehicleClass*>(&marker));
  manager.SetActivePanel(1100);
  manager.ActivatePendingPanel();
  // Exec runs before the values below are set, so nothing it calls can replace them before the
  // picture is drawn.
  manager.Exec();

  // The values the callbacks will give, set by hand.
  auto* rpm = Find<CPDial>(manager, 2201);
  auto* airspeed = Find<CPDial>(manager, 2202);
  auto* oil = Find<CPLogDial>(manager, 2301);
  auto* vvi = Find<CPIndicator>(manager, 2401);
  auto* fuel = Find<CPDigits>(manager, 2101);
  auto* mach = Find<CPDigits>(manager, 2102);
  auto* adi = Find<CPAdi>(manager, 2501);
  auto* sa = Find<CPSABox>(manager, 2601);
  // One fatal check for all of them, because the following lines use the pointers without testing
  // them again.
  ASSERT_TRUE(rpm && airspeed && oil && vvi && fuel && mach && adi && sa && Find<CPDED>(manager, 2602));
  // Setting the value moves nothing by itself; Update turns it into the needle's corners.
  rpm->value = 75.0f, rpm->Update();
  airspeed->value = 3.5f, airspeed->Update();
  oil->value = 40.0f, oil->Update();
  vvi->values[0] = 1500.0f, vvi->Update();
  fuel->SetValue(12345);
  mach->SetValue(8);
  // The factor is pi / 180: a pitch of 10 degrees and a roll of 20 degrees, in radians.
  adi->UpdateAttitude(10.0f * 0.017453292f, 20.0f * 0.017453292f, CockpitVehicleState{}, false);
  sa->SetLine(0, "ALT: 12,500 ft");
  sa->SetLine(1, "AIRSPD: 350 kts");
  ICPClass& icp = *manager.Icp();
  // The text left by Exec is cleared first, so the display shows just the two writes below and the
  // reference does not depend on the avionics' own pages.
  icp.ClearStrings();
  icp.WriteDED(0, 2, "STPT  5");
  icp.WriteDED(2, 0, "  ", ICPClass::kInverse);
  manager.DisplayBlit();
  manager.DisplayDraw();

  // The DED's two inverse spaces are filled blocks of its colour; a plain space beside them is not.
  const CPDED& ded = *Find<CPDED>(manager, 2602);
  const std::vector<uint32_t> pixels = Pixels(*display);
  // Counts the green pixels in a 3 x 3 patch inside one character cell of the DED's row 2. The
  // patch starts a little inside the cell, away from its border, and 9 means it is completely
  // filled. 1024 is the display's width and turns a row into an index.
  const auto greenAt = [&](int cell) {
    int green = 0;
    const int x0 = ded.rowLeft + 1 + cell * ded.CellWidth();
    for (int y = ded.rowY[2] + 1; y <= ded.rowY[2] + 3; ++y) {
      for (int x = x0 + 1; x <= x0 + 3; ++x) green += (pixels[static_cast<size_t>(y) * 1024 + x] & 0xFFFFFFu) == 0x00FF00u;
    }
    return green;
  };
  EXPECT_EQ(greenAt(0), 9);
  EXPECT_EQ(greenAt(1), 9);
  // Cell 3 lies beyond the two inverse spaces written at columns 0 and 1, so its patch must have
  // no green at all.
  EXPECT_EQ(greenAt(3), 0);

  const std::string ours = folder_ / "forward.ppm";
  WritePpm(*display, ours);
  const std::string golden = std::string(COCKPIT_GOLDEN) + "/cockpit_forward_instruments.png";
  // With this variable set and not empty, the test writes a new reference and returns without
  // comparing. The new picture has to be looked at by a person before it is kept.
  if (const char* out = std::getenv("CALIX_WRITE_GOLDEN"); out != nullptr && *out != '\0') {
    testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
    return;
  }
  // compare prints the number of differing pixels to its error stream, so that is redirected into
  // the result. It also exits with a failure when the images differ, which the closing true hides.
  const std::string differing =
      testsupport::RunTool("/usr/bin/compare -metric AE '" + ours + "' '" + golden + "' null: 2>&1; true");
  // Up to 30 of the 1024 x 768 = 786432 pixels may differ, which leaves room for rounding along
  // lines but not for a missing instrument.
  EXPECT_LE(std::stoi(differing), 30) << differing;
}

TEST_F(CPInstrumentFrame, TheRotatedBallIsTheWindowTurnedByTheRoll) {
  const auto display = Buffer(1024, 768, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  FillWith(*display, display->Pixel32toPixel(kScene));
  CockpitManager manager(display.get(), 0, 1, 1.0f, 0, 0);
  auto* adi = Find<CPAdi>(manager, 2501);
  ASSERT_NE(adi, nullptr);
  manager.SetActivePanel(1100);
  manager.ActivatePendingPanel();  // lights the template
  // 30 degrees in radians.
  const float roll = 0.5235988f;
  adi->UpdateAttitude(0.05f, roll, CockpitVehicleState{}, false);
  adi->DisplayBlit();
  const std::string ours = folder_ / "ball.ppm", window = folder_ / "window.ppm";
  WritePpm(*display, ours);
  // The whole template is written as the unrotated source; the rectangle from BallSource tells the
  // script which part of it is the ball's window.
  WritePpm(*CockpitManager::sharedTemplate->image, window);
  const platform::Rect s = adi->BallSource();
  char args[256];
  // The script reads these by position: the window's left and top, the destination's left and top,
  // the destination's width, the radius, the window's width and the roll. The leading space
  // separates them from the file name.
  std::snprintf(args, sizeof args, " %d %d %d %d %d %d %d %.7f", s.left, s.top, adi->destRect.left, adi->destRect.top,
                adi->destRect.right - adi->destRect.left, adi->radius, s.right - s.left, roll);
  const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + ADI_BALL_REFERENCE + " " + window +
                                                  " " + ours + args);
  EXPECT_EQ(result, "0\n") << "pixels within the circle that no neighbour of scipy's rotation has";
}

}  // namespace

namespace {

TEST_F(CPInstrumentFrame, TheSidePanelsShowTheirChevronAndPanAndTilt) {
  const auto display = Buffer(1024, 768, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  FillWith(*display, display->Pixel32toPixel(kScene));
  Render2D renderer;
  renderer.Setup(display.get());
  CockpitManager manager(display.get(), 0, 1, 1.0f, 0, 0);
  manager.SetRenderer(&renderer);
  int marker = 0;
  manager.SetOwnship(reinterpret_cast<SimVehicleClass*>(&marker));
  manager.SetActivePanel(1300);
  manager.ActivatePendingPanel();
  manager.Exec();
  manager.DisplayBlit();
  manager.DisplayDraw();
  const std::vector<uint32_t> pixels = Pixels(*display);
  // The mask drops the unused top byte, so colours compare as plain 0xRRGGBB.
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 1024 + x] & 0xFFFFFFu; };
  // The corner box (0.75..1 across, 1..0.87 down) is cleared to black around its green texts.
  int black = 0, green = 0;
  // On 1024 x 768 the box starts at (0.75 + 1) x 512 = 896 and ends near row (1 - 0.87) x 384 =
  // 49.9. The loops stay just inside it, 126 columns by 48 rows.
  for (int y = 1; y < 49; ++y) {
    for (int x = 897; x < 1023; ++x) black += at(x, y) == 0, green += at(x, y) == 0x00FF00u;
  }
  // More than half of the 6048 pixels must be black; the rest is left for the texts.
  EXPECT_GT(black, 126 * 48 / 2);
  EXPECT_GT(green, 20) << "PAN and TILT";
  // One chevron (60 degrees right) from (0.8, -0.47): red lines near pixel (921, 564).
  int red = 0;
  // The point (0.8, -0.47) maps to (1.8 x 512, 1.47 x 384) = (921, 564). The 50 x 50 search area
  // leaves room for the chevron's size and its line rounding.
  for (int y = 540; y < 590; ++y) {
    for (int x = 910; x < 960; ++x) red += at(x, y) == 0xFF0000u;
  }
  EXPECT_GT(red, 10);
}

}  // namespace

namespace {

TEST_F(CPInstrumentFrame, ThroughThe3DDeviceTheBallCountersAndTapeAreDrawnFromTheirTiles) {
  const auto display = Buffer(1024, 768, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  FillWith(*display, display->Pixel32toPixel(kScene));
  Render2D renderer;
  renderer.Setup(display.get());
  CockpitManager manager(display.get(), 0, 1, 1.0f, 0, 0);
  manager.SetRenderer(&renderer);
  // The 3D mode and the texture device are both set before the panel is activated, because the
  // instruments' tiles checked below are made for that device.
  manager.SetDrawnThrough3D(true);
  Texture::SetupForDevice(device_.Context(), "textures");
  int marker = 0;
  manager.SetOwnship(reinterpret_cast<SimVehicleClass*>(&marker));
  manager.SetActivePanel(1100);
  manager.ActivatePendingPanel();
  manager.Exec();
  auto* adi = Find<CPAdi>(manager, 2501);
  auto* fuel = Find<CPDigits>(manager, 2101);
  auto* vvi = Find<CPIndicator>(manager, 2401);
  ASSERT_TRUE(adi && fuel && vvi);
  EXPECT_EQ(adi->ballImage.tiles.size(), 1u);
  EXPECT_EQ(adi->disc.size(), static_cast<size_t>(CPAdi::kDiscVertices));
  EXPECT_EQ(fuel->images.size(), 10u);
  // A repeated digit gives all places of the counter the same picture, so the first place can
  // stand for the rest.
  fuel->SetValue(88888);
  renderer.StartFrame();
  renderer.SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  manager.DisplayBlit3D();
  renderer.FinishFrame();
  // Run after the 3D pass on purpose: if a software form still drew, it would paint over the
  // pixels read next.
  manager.DisplayBlit();  // the software forms draw nothing now
  const std::vector<uint32_t> pixels = Pixels(*display);
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 1024 + x] & 0xFFFFFFu; };
  const uint32_t magenta = kScene & 0xFFFFFFu;
  // With a level attitude the horizon crosses the middle of the ball, so a point 12 rows down is
  // sky and one 36 rows down is ground.
  EXPECT_EQ(at(adi->destRect.left + 24, adi->destRect.top + 12), 0x286EC8u) << "the ball's sky";
  EXPECT_EQ(at(adi->destRect.left + 24, adi->destRect.top + 36), 0x785028u) << "the ball's ground";
  EXPECT_EQ(at(adi->destRect.left + 1, adi->destRect.top + 1), at(adi->destRect.left - 3, adi->destRect.top + 1))
      << "outside the disc the panel's own surface";
  EXPECT_NE(at(fuel->destRects[0].left + 2, fuel->destRects[0].top + 3), magenta);
  const CPScreenRect tape = vvi->Destination(0);
  EXPECT_NE(at(tape.left + 8, tape.top + 24), magenta);
  // The airspeed needle at 0 points up: its picture (drawn pointing down) turned about its pivot.
  auto* airspeed = Find<CPDial>(manager, 2202);
  ASSERT_NE(airspeed, nullptr);
  EXPECT_EQ(airspeed->needleImage.tiles.size(), 1u);
  const int cx = airspeed->needleDest3D.left + 4, cy = airspeed->needleDest3D.top + 2;
  // The needle (palette entry 210, 0xE6E6C8) above the pivot, filtered at its two-texel edge.
  EXPECT_GT(at(cx, cy - 20) >> 16, 0x80u);
  // The manager is a local and is destroyed after CleanupForDevice has run, so dropping the active
  // panel here is what releases the tiles in time.
  manager.SetActivePanel(-1);  // the tiles go before the texture device
  Texture::CleanupForDevice();
}

}  // namespace

namespace {

TEST_F(CPInstrumentFrame, ACounterWithFewerDigitImagesDrawsNothingWhereItHasNone) {
  const auto panel = Buffer(64, 16, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  const auto art = Buffer(64, 16, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  // The panel is blue and the template yellow, so each pixel tells whether a digit was copied over
  // it.
  FillWith(*panel, 0x000000FFu);
  FillWith(*art, 0x00FFFF00u);
  TestCockpitHost host;
  CPObjectInit init = InstrumentInit(host, {0, 11, 0, 7});
  init.panelImage = panel.get(), init.templateImage = art.get();
  CPDigitsRecord r;
  for (int d = 0; d < 3; ++d) r.values.push_back({0, 12, 8 * d, 8 * d + 8});  // images of 0, 1 and 2 only
  for (int i = 0; i < 3; ++i) r.dests.push_back({0, 12, 8 * i, 8 * i + 8});
  CPDigits digits(init, r);
  // The digits are 1, 5 and 9, placed at columns 0..7, 8..15 and 16..23. The images end at 2, so 5
  // and 9 index past the list and must be skipped without stopping the counter.
  digits.SetValue(159);
  digits.DisplayBlit();
  const std::vector<uint32_t> pixels = Pixels(*panel);
  // Pixels 4, 12 and 20 of the top row are the middles of the three places.
  EXPECT_EQ(pixels[4] & 0xFFFFFFu, 0xFFFF00u) << "the 1 is drawn";
  EXPECT_EQ(pixels[12] & 0xFFFFFFu, 0x0000FFu) << "no image of 5";
  EXPECT_EQ(pixels[20] & 0xFFFFFFu, 0x0000FFu) << "no image of 9";
  // The counter counts as drawn even though two places had no image, so it is not drawn again
  // until its value changes.
  EXPECT_EQ(digits.dirty, 0);
}

}  // namespace

namespace {

TEST_F(CPInstrumentFrame, TheIlsBarsAreTwoPixelsWideWithRealisticAvionicsAndFourWithout) {
  const auto display = Buffer(256, 256, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  Render2D renderer;
  renderer.Setup(display.get());
  TestCockpitHost host;
  host.renderer = &renderer;
  CPAdiRecord r;
  r.a = {0, 319, 256, 303};
  r.dest = {100, 147, 100, 147};
  r.b = {106, 141, 106, 141};
  // Green with full alpha for the ILS bars; the pixel counts below look for this colour.
  r.colours[4] = static_cast<int32_t>(0xFF00FF00u);
  CPAdi adi(InstrumentInit(host, r.dest), r);
  host.bars.stowed = 0;
  // The localizer is an upright bar at x = 120 and the glide slope a level bar at y = 130. The
  // bars are not stowed, so both are drawn.
  adi.localizerX = 120, adi.glideslopeY = 130;
  for (const bool realistic : {true, false}) {
    SetRealisticAvionics(realistic);
    // Black again for each pass, or the four-pixel bars would be counted together with the
    // two-pixel ones before them.
    FillWith(*display, 0);
    renderer.StartFrame();
    adi.DisplayDraw();
    renderer.FinishFrame();
    const std::vector<uint32_t> pixels = Pixels(*display);
    int across = 0, down = 0;
    // Row 110 is 20 rows above the glide slope bar and column 110 is 10 columns left of the
    // localizer, so each count crosses one bar and its result is that bar's thickness.
    for (int x = 110; x < 130; ++x) across += (pixels[110 * 256 + x] & 0xFFFFFFu) == 0x00FF00u;  // a row through the localizer bar
    for (int y = 120; y < 140; ++y) down += (pixels[y * 256 + 110] & 0xFFFFFFu) == 0x00FF00u;   // a column through the glide slope
    EXPECT_EQ(across, realistic ? 2 : 4) << realistic;
    // Down the screen the renderer's fill rule may take one row more at the bar's lower edge.
    EXPECT_NEAR(down, realistic ? 2 : 4, 1) << realistic;
  }
}

}  // namespace

// The sample's HSI (record kind 8) reads the manager's HSI data; its card turns with the heading:
// north (the long tick) at the top at heading 0, at the left at heading 90.
TEST_F(CPInstrumentFrame, TheHsiCardTurnsWithTheHeading) {
  const auto display = Buffer(1024, 768, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  FillWith(*display, display->Pixel32toPixel(kScene));
  CockpitManager manager(display.get(), 0, 1, 1.0f, 0, 0);
  manager.SetActivePanel(1100);
  manager.ActivatePendingPanel();
  auto* hsi = Find<CPHSI>(manager, 2901);
  ASSERT_NE(hsi, nullptr);
  ASSERT_NE(manager.Hsi(), nullptr);
  // The instrument points at the manager's own data, so a heading set through the manager shows at
  // the next blit without a copy.
  EXPECT_EQ(hsi->data, manager.Hsi());
  const int cx = hsi->cardDest.left + 32, cy = hsi->cardDest.top + 32;
  // Counts the pixels of a 3 x 3 patch that differ from the one at (10, 10) from the card's
  // centre, which serves as the card's plain ground. The display is read anew on each call,
  // because the card is redrawn between calls.
  const auto tickAt = [&](int dx, int dy) {
    const std::vector<uint32_t> pixels = Pixels(*display);
    int lit = 0;
    for (int y = cy + dy - 1; y <= cy + dy + 1; ++y) {
      for (int x = cx + dx - 1; x <= cx + dx + 1; ++x) {
        lit += (pixels[static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)] & 0xFFFFFFu) != (pixels[static_cast<size_t>(cy + 10) * 1024 + static_cast<size_t>(cx + 10)] & 0xFFFFFFu);
      }
    }
    return lit;
  };
  manager.Hsi()->SetValue(HsiData::kCurrentHeading, 0.0f);
  hsi->DisplayBlit();
  // Screen rows grow downward, so (0, -20) is above the centre and (-20, 0) is to its left.
  // Checking both places at both headings shows that the tick moved and was not merely drawn
  // twice.
  EXPECT_GT(tickAt(0, -20), 0);
  EXPECT_EQ(tickAt(-20, 0), 0);
  manager.Hsi()->SetValue(HsiData::kCurrentHeading, 90.0f);
  hsi->DisplayBlit();
  EXPECT_EQ(tickAt(0, -20), 0);
  EXPECT_GT(tickAt(-20, 0), 0);
  // No deviation must give no offset, so the bar rests on the middle of the card.
  EXPECT_FLOAT_EQ(CPHSI::DeviationOffset(0.0f, 10.0f, 5.0f), 0.0f);
}
