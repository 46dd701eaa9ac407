// The loading and leave pictures: the letterbox, the progress palette, the tiles, where a picture
// is found, and frame 2 of the sample's loading picture drawn headless both ways and compared
// with the picture ImageMagick makes from loadsplash.gif in the halved palette, letterboxed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "datafile/ImageFile.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/Texture.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/render/Render2D.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/Letterbox.h"
#include "sim/cockpit/SplashScreen.h"
#include "sim/cockpit/instruments/CPLitImage.h"

namespace {

// The picture grows by the smaller of the two side ratios. For 1280 x 1024 these are 2 and 2.13,
// so it becomes 1280 x 960 and (1024 - 960) / 2 = 32 rows stay black above and below. For 1920 x
// 1080 the height decides: 2.25 gives 1440 columns and bars of 240.
TEST(SplashLetterbox, KeepsThePicturesShape) {
  struct Case {
    int sw, sh, tw, th;
    // Holds edges, not sizes: in the third row 1680 is the right edge, 240 + 1440.
    platform::Rect dest;
  };
  const Case cases[] = {
      {640, 480, 1024, 768, {0, 0, 1024, 768}},    // the same shape: the whole screen
      {640, 480, 1280, 1024, {0, 32, 1280, 992}},  // taller: 32 black rows above and below
      {640, 480, 1920, 1080, {240, 0, 1680, 1080}},  // wider: bars left and right
      {640, 480, 800, 601, {0, 0, 800, 600}},      // (601 - 600) / 2 truncates to 0
  };
  for (const Case& c : cases) {
    platform::Rect source, dest;
    ASSERT_TRUE(ComputeLetterbox(c.sw, c.sh, c.tw, c.th, &source, &dest));
    EXPECT_EQ(source, (platform::Rect{0, 0, c.sw, c.sh}));
    EXPECT_EQ(dest, c.dest) << c.tw << " x " << c.th;
  }
  // A picture of no size cannot be shown (and is not divided by).
  platform::Rect source{1, 2, 3, 4}, dest{5, 6, 7, 8};
  // The rectangles hold recognisable numbers beforehand, so a refused call that still wrote to
  // source would show in the comparison below.
  EXPECT_FALSE(ComputeLetterbox(0, 480, 1024, 768, &source, &dest));
  EXPECT_FALSE(ComputeLetterbox(640, 0, 1024, 768, &source, &dest));
  EXPECT_EQ(source, (platform::Rect{1, 2, 3, 4}));
}

// A halved entry is shifted right by one as a whole word, which pushes the lowest bit of each byte
// into the byte below; the mask 0x7E7E7E removes those strays along with the alpha. Entry 0 is
// 0xFF00FF00 here, becomes 0x7F807F80 and ends as 0x007E00.
TEST(SplashProgress, FrameTwoShowsItsGroupBrightAndTheOtherProgressEntriesHalved) {
  std::vector<uint32_t> palette(256);
  // The low byte is the index itself, so no two entries are equal and one taken from the wrong
  // place is noticed. All start with alpha 0xFF, which makes its loss in the halved ones visible.
  for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | (i * 3 & 0xFF) << 16 | (255 - i) << 8 | i;
  uint32_t frame[256];
  SplashFramePalette(palette.data(), 2, frame);
  for (int i = 0; i < 256; ++i) {
    // In frame 2 the entries 64 to 95 keep their colour as the group on show, and those from 160
    // up keep it as well; 0 to 63 and 96 to 159 are halved.
    const bool kept = (i >= 64 && i < 96) || i >= 160;
    EXPECT_EQ(frame[i], kept ? palette[i] : (palette[i] >> 1) & 0x7E7E7Eu) << i;
  }
  EXPECT_EQ(frame[0] >> 24, 0u);  // a halved entry has no alpha
}

// 640 splits into 256 + 256 + 128 and 480 into 256 + 224, so three columns by two rows make six
// tiles. The last column and row get the remainder, not a full texture.
TEST(SplashTiles, APictureLargerThanTheTexturesIsTiledRowByRow) {
  const std::vector<TextureTilePlan> tiles = PlanTextureTiles(640, 480, 256, 256);
  ASSERT_EQ(tiles.size(), 6u);
  const int widths[] = {256, 256, 128, 256, 256, 128}, heights[] = {256, 256, 256, 224, 224, 224};
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i].width, widths[i]) << i;
    EXPECT_EQ(tiles[i].height, heights[i]) << i;
  }
  // An offset counts pixels from the start of the whole picture. Tile 4 is the middle one of the
  // second row: 256 columns in and 256 rows of 640 down, 164096.
  EXPECT_EQ(tiles[4].offset, 256u + 256u * 640u);
}

// The list runs from the most particular folder to the most general: first the screen width with
// both names, then the width alone, then neither. Read depends on this order, since an earlier
// picture that suits wins over a later one.
TEST(SplashFinding, TheCandidatesInOrder) {
  const std::vector<std::string> paths = SplashCandidates(kLoadSplashName, 1024, "V16A50", "Default");
  EXPECT_EQ(paths, (std::vector<std::string>{"art\\ckptart\\Res_1024\\V16A50\\Default\\Common\\loadsplash.gif",
                                             "art\\ckptart\\Res_1024\\Common\\loadsplash.gif",
                                             "art\\ckptart\\Common\\loadsplash.gif"}));
}

// Runs the real resource manager over a temporary folder. A test writes its pictures with Picture
// first and then calls Mount, which makes the folder and its art subfolder known to the manager.
class SplashFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closing before opening drops whatever an earlier test may have left in the global resource
    // manager.
    ResExit();
    ResInit(nullptr);
  }
  void TearDown() override { ResExit(); }
  // Only the size of these pictures matters, so all 256 entries are the same grey and each pixel
  // is index 7.
  void Picture(const std::string& path, int width, int height) {
    std::vector<uint32_t> palette(256, 0xFF808080u);
    const std::vector<uint8_t> gif = EncodeGifImage(width, height, palette, std::vector<uint8_t>(width * height, 7));
    // The string is built from a pair of iterators, so zero bytes within the GIF do not cut it
    // short.
    WriteFile(root_ / path, std::string(gif.begin(), gif.end()));
  }
  void Mount() {
    // A test that writes no picture still needs an art folder to add; where Picture has already
    // made it, this call does nothing.
    std::filesystem::create_directories(root_ / "art");
    ASSERT_EQ(ResCreatePath(root_.Path().c_str(), false), 1);
    ASSERT_EQ(ResAddPath((root_ / "art").c_str(), true), 1);
    ResSetDirectory(root_.Path().c_str());
  }
  TempFolder root_;
};

// The first candidate is 800 rows high and the screen 768, so it is passed over. No picture lies
// in Res_1024/Common, the second candidate, which leaves the common one of 480 rows.
TEST_F(SplashFiles, AResolutionPictureTallerThanTheScreenGivesWayToTheCommonOne) {
  Picture("art/ckptart/Res_1024/V16A50/Default/Common/loadsplash.gif", 640, 800);
  Picture("art/ckptart/Common/loadsplash.gif", 640, 480);
  Picture("art/ckptart/Res_1024/V16A50/Default/Common/leavescreen.gif", 640, 800);
  Mount();
  SplashScreen splash;
  // The third argument turns on the check against the screen's height. The leave picture below is
  // read with false and keeps its 800 rows on a screen of 768.
  ASSERT_TRUE(splash.Read(kLoadSplashName, true, 1024, 768, "V16A50", "Default"));
  EXPECT_EQ(splash.Source(), "art\\ckptart\\Common\\loadsplash.gif");
  EXPECT_EQ(splash.Height(), 480);
  // On a taller screen the cockpit's own picture stays.
  ASSERT_TRUE(splash.Read(kLoadSplashName, true, 1024, 800, "V16A50", "Default"));
  EXPECT_EQ(splash.Height(), 800);
  // The leave picture is taken as found.
  ASSERT_TRUE(splash.Read(kLeaveScreenName, false, 1024, 768, "V16A50", "Default"));
  EXPECT_EQ(splash.Height(), 800);
  EXPECT_EQ(splash.Palette().size(), 256u);
}

TEST_F(SplashFiles, NoPictureIsReportedAndLeavesNone) {
  Mount();
  // The capture has to exist before Read runs, or the message would be gone by the time it is
  // counted.
  LogCapture log;
  SplashScreen splash;
  EXPECT_FALSE(splash.Read(kLoadSplashName, true, 1024, 768, "V16A50", "Default"));
  EXPECT_FALSE(splash.Loaded());
  EXPECT_EQ(log.Count(kSplashReadFailure), 1);
}

TEST(SampleSplashArt, ImageMagickReadsThePicturesCalixMkdataWrites) {
  const std::string data = CALIX_SAMPLE_DATA;
  const std::pair<std::string, std::string> pictures[] = {
      {"/Art/ckptart/Common/loadsplash.gif", "GIF 640x480 "},
      {"/Art/ckptart/Common/leavescreen.gif", "GIF 640x480 "},
      {"/Art/ckptart/Common/KneeMap.gif", "GIF 256x256 "},
      {"/Campaign/Save/KneeMap.gif", "GIF 256x256 "},
  };
  // The blank after each size is part of the match, so 640x4800 would not pass for 640x480.
  // Likewise " 256c " with its blanks cannot be found inside "256x256".
  for (const auto& [name, size] : pictures) {
    const std::string found = testsupport::RunTool("identify '" + data + name + "'");
    EXPECT_NE(found.find(size), std::string::npos) << found;
    EXPECT_NE(found.find(" 256c "), std::string::npos) << "a 256-entry palette: " << found;
  }
}

// Frame 2 of the sample's loading picture on a 1280 x 1024 back buffer.
class SplashFrame : public DisplayFixture {
 protected:
  // The order matters: the display must be open before textures are set up on its context, and the
  // data folders are mounted before the fonts are loaded. The picture is decoded here directly
  // instead of through SplashScreen::Read, so the drawing tests do not depend on the search for
  // files and both sides of the comparison start from the same pixels and palette.
  void SetUp() override {
    DisplayFixture::SetUp();
    Open(1280, 1024, 32, false);
    Texture::SetupForDevice(device_.Context(), "");
    ResExit();
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(CALIX_SAMPLE_DATA, false), 1);
    ASSERT_EQ(ResAddPath((std::string(CALIX_SAMPLE_DATA) + "/Art").c_str(), true), 1);
    ResSetDirectory(CALIX_SAMPLE_DATA);
    LoadDefaultFonts();
    ImageFile image;
    const std::string path = std::string(CALIX_SAMPLE_DATA) + "/Art/ckptart/Common/loadsplash.gif";
    const std::string bytes = ReadFile(path);
    ASSERT_FALSE(bytes.empty()) << path;
    image.SetType(ImageType::gif);
    image.OpenBuffer(std::vector<uint8_t>(bytes.begin(), bytes.end()), path);
    ASSERT_EQ(image.Decode(), 0);
    width_ = image.Width(), height_ = image.Height();
    pixels_ = image.TakePixels();
    palette_ = image.TakePalette();
    back_ = Buffer(1280, 1024, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
    FillWith(*back_, 0xFFFFFF);  // anything the frame leaves shows white
    renderer_.Setup(back_.get());
  }
  // Undoes SetUp from the end: the renderer lets go of back_ before the buffer is freed, and fonts
  // and textures go while the display is still open.
  void TearDown() override {
    renderer_.Cleanup();
    back_.reset();
    ReleaseFonts();
    Texture::CleanupForDevice();
    ResExit();
    DisplayFixture::TearDown();
  }
  // ImageMagick's frame 2: the picture in the frame palette, sampled to 1280 x 960, centred on black.
  std::string Reference() {
    std::vector<uint32_t> frame(256);
    // The reference takes its palette from the same function the splash screen's frames are about,
    // so the comparison is one of placing and scaling. The halving itself is checked entry by
    // entry in the SplashProgress test.
    SplashFramePalette(palette_.data(), 2, frame.data());
    const std::vector<uint8_t> gif = EncodeGifImage(width_, height_, frame, pixels_);
    WriteFile(folder_ / "frame2.gif", std::string(gif.begin(), gif.end()));
    // -sample repeats pixels without blending them, and the exclamation mark forces the exact
    // size. -extent then pads 960 rows to 1024, which gives the same 32 black rows above and below
    // as the letterbox.
    testsupport::RunTool("convert " + folder_ / "frame2.gif" +
                         " -sample 1280x960! -background black -gravity center -extent 1280x1024 " + folder_ / "ref.ppm");
    return folder_ / "ref.ppm";
  }
  std::string Ours() {
    const std::vector<uint8_t> ppm = Ppm(Pixels(*back_), 1280, 1024);
    WriteFile(folder_ / "ours.ppm", std::string(ppm.begin(), ppm.end()));
    return folder_ / "ours.ppm";
  }
  // Returns the number of differing pixels as text. compare prints it on the error stream, hence
  // the redirection, and exits with a failure when the pictures differ, hence the closing true.
  // The null: output discards the difference picture.
  std::string Differing(const std::string& fuzz) {
    return testsupport::RunTool("compare -metric AE -fuzz " + fuzz + " " + Ours() + " " + Reference() + " null: 2>&1; true");
  }
  // The picture as decoded: one palette index per pixel in pixels_ and the full-brightness colours
  // in palette_.
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<uint32_t> palette_;
  std::unique_ptr<ImageBuffer> back_;
  Render2D renderer_;
  TempFolder folder_;
};

// Passing false to Prepare selects the image buffer and makes no textures. 640 x 480 to 1280 x 960
// is exactly double, so each source pixel becomes a 2 x 2 block and not one pixel may differ.
TEST_F(SplashFrame, ThroughAnImageBufferItMatchesImageMagick) {
  SplashScreen splash;
  splash.Take(width_, height_, pixels_, palette_);
  splash.Prepare(back_.get(), false);
  ASSERT_NE(splash.Buffer(), nullptr);
  EXPECT_TRUE(splash.Textures().empty());
  splash.DrawFrame(&renderer_, back_.get(), 2);
  EXPECT_EQ(Differing("0"), "0");
}

// Passing true to Prepare selects textures and a device palette instead of the buffer. With a
// tolerance of 1 percent per pixel, fewer than 6553.6 of the 1310720 pixels may differ, which is
// half a percent.
TEST_F(SplashFrame, ThroughTexturesItMatchesImageMagick) {
  SplashScreen splash;
  splash.Take(width_, height_, pixels_, palette_);
  splash.Prepare(back_.get(), true);
  ASSERT_EQ(splash.Textures().size(), 1u);  // the device's textures take 640 x 480 whole
  EXPECT_NE(splash.DevicePalette(), nullptr);
  EXPECT_EQ(splash.Buffer(), nullptr);
  splash.DrawFrame(&renderer_, back_.get(), 2);
  // The device filters the texture: only pixels on the boxes' colour edges may differ.
  EXPECT_LT(std::stod(Differing("1%")), 1280.0 * 1024.0 / 200.0);
  // Release gives up the picture along with the device objects, so Loaded turns false and a
  // further use needs Take or Read again.
  splash.Release();
  EXPECT_TRUE(splash.Textures().empty());
  EXPECT_EQ(splash.DevicePalette(), nullptr);
  EXPECT_FALSE(splash.Loaded());
}

// The frame number is refused before the black bars are drawn, so even they must be missing: the
// buffer stays as white as SetUp left it.
TEST_F(SplashFrame, ABadFrameIsReportedAndDrawsNothing) {
  SplashScreen splash;
  splash.Take(width_, height_, pixels_, palette_);
  splash.Prepare(back_.get(), false);
  LogCapture log;
  splash.DrawFrame(&renderer_, back_.get(), 5);
  EXPECT_EQ(log.Count("Bad frame requested for the splash screen"), 1);
  // The top byte of an X888 pixel carries no colour and is masked off. ASSERT ends the test at the
  // first wrong pixel instead of reporting over a million of them.
  for (const uint32_t pixel : Pixels(*back_)) ASSERT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(SplashFrame, TheLeaveScreenCarriesTheProgressText) {
  SplashScreen leave;
  leave.Take(width_, height_, pixels_, palette_);
  leave.Prepare(back_.get(), false);
  leave.DrawOnce(&renderer_, back_.get(), "Importing ACMI tape 2 of 5", -1);
  // The text is yellow (0xFF00FFFF), at the top of -0.85: rows from 0.925 of the height down.
  const std::vector<uint32_t> pixels = Pixels(*back_);
  // -0.85 lies (1 - 0.85) / 2 = 0.075 of the height above the bottom edge, which is row 947 of
  // 1024, so the box of rows 940 to 991 holds the line with some margin. Its columns 401 to 879
  // are centred on 640.
  int yellow = 0, yellowElsewhere = 0;
  for (int row = 0; row < 1024; ++row) {
    for (int column = 0; column < 1280; ++column) {
      // The text colour has red in its lowest byte, while a pixel of the buffer has it in the
      // highest of its three, so the same yellow reads 0xFFFF00 here.
      if ((pixels[static_cast<size_t>(row) * 1280 + column] & 0xFFFFFF) != 0xFFFF00u) continue;
      (row >= 940 && row < 992 && column > 400 && column < 880 ? yellow : yellowElsewhere)++;
    }
  }
  EXPECT_GT(yellow, 50);
  // This also requires that the picture itself has no pure yellow, since such a pixel outside the
  // box would be counted.
  EXPECT_EQ(yellowElsewhere, 0);
}

}  // namespace
