// The sim's mouse cursors on the headless display: cursor.dat and its pictures, the refusals, and
// the cursor drawn at the sim mouse by its hot spot, clipped to the screen, its red key showing
// the frame through: copied as a surface, or drawn by the render context from one texture or a
// grid of tiles (a device whose textures are at most 3 texels wide cuts an 8 x 8 picture in 9).
#include "sim/input/SimCursors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <tuple>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "datafile/ImageFile.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/Texture.h"
#include "resmgr/ResMgr.h"
#include "sim/input/SimMouse.h"

namespace {

constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGrey = 0xFF404040u, kBlack = 0xFF000000u;

class SimCursors : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    Open(640, 480, 32, false);
    Texture::SetupForDevice(device_.Context(), "");
    ResExit();
    ResInit(nullptr);
  }
  void TearDown() override {
    FreeSimCursors();
    if (context_ != nullptr) context_->Cleanup();
    Texture::CleanupForDevice();
    ResExit();
    gSimCursorNumber = 0;
    DisplayFixture::TearDown();
  }
  // The installation at the root, its art folder named as given.
  static void Mount(const std::filesystem::path& root, const char* art = "art") {
    ASSERT_EQ(ResCreatePath(root.c_str(), false), 1);
    ASSERT_EQ(ResAddPath((root / art).c_str(), true), 1);
    ResSetDirectory(root.c_str());
  }
  std::string Folder() const { return root_ / "art/ckptart/Common/cursors"; }
  void List(const std::string& text) { WriteFile(Folder() + "/cursor.dat", text); }
  // An 8 x 8 picture in four quadrants: red (the key) top left, green top right, blue bottom
  // left, white bottom right.
  void Quadrants(const std::string& name, int side = 8) {
    std::vector<uint32_t> palette(256, 0u);
    palette[0] = kRed, palette[1] = kGreen, palette[2] = kBlue, palette[3] = kWhite;
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side));
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) pixels[static_cast<size_t>(y * side + x)] = (y >= side / 2 ? 2 : 0) + (x >= side / 2 ? 1 : 0);
    }
    const std::vector<uint8_t> gif = EncodeGifImage(side, side, palette, pixels);
    WriteFile(Folder() + "/" + name, std::string(gif.begin(), gif.end()));
  }
  void FillScreen(uint32_t colour) {
    ImageBuffer& screen = Screen();
    uint8_t* memory = screen.Lock();
    ASSERT_NE(memory, nullptr);
    const uint32_t pixel = screen.Pixel32toPixel(colour);
    const size_t bytes = screen.BackDesc().format.BytesPerPixel();
    for (int y = 0; y < screen.Height(); ++y) {
      uint8_t* row = memory + static_cast<ptrdiff_t>(y) * screen.Pitch();
      for (int x = 0; x < screen.Width(); ++x) std::memcpy(row + static_cast<size_t>(x) * bytes, &pixel, bytes);
    }
    screen.Unlock();
  }
  // What the cursor is drawn on: the device's screen, or the render context's target.
  ImageBuffer& Screen() { return target_ != nullptr ? *target_ : device_.Image(); }
  // Whether the screen at (x, y) shows the colour (0xAABBGGRR) in the screen's format.
  bool Shows(int x, int y, uint32_t colour) {
    ImageBuffer& screen = Screen();
    const uint8_t* memory = screen.Lock(nullptr, false);
    const size_t bytes = screen.BackDesc().format.BytesPerPixel();
    uint32_t pixel = 0;
    std::memcpy(&pixel, memory + static_cast<ptrdiff_t>(y) * screen.Pitch() + static_cast<ptrdiff_t>(x * bytes), bytes);
    screen.Unlock();
    // The render context's target keeps the drawn alpha beside the colour.
    const uint32_t colourBits = bytes == 4 ? 0xFFFFFFu : 0xFFFFu;
    return (pixel & colourBits) == (screen.Pixel32toPixel(colour) & colourBits);
  }
  // From here on cursors are drawn by a render context on a target of its own, from textures at
  // most `largest` texels wide and high; a copy of their surfaces would land on the device's
  // screen instead, so the target shows which way was taken.
  void DrawThroughTextures(uint32_t largest) {
    device_.Context()->m_pD3DHWDeviceDesc->dwMaxTextureWidth = largest;
    device_.Context()->m_pD3DHWDeviceDesc->dwMaxTextureHeight = largest;
    context_ = std::make_unique<ContextQLR>();
    target_ = Buffer(640, 480, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
    ASSERT_TRUE(context_->Setup(target_.get(), device_.Context()));
  }
  void Draw(int number, int x, int y) {
    gSimCursorNumber = number;
    Program().simMouseX = x;
    Program().simMouseY = y;
    DrawSimCursor(device_.Image(), 640, 480, context_.get());
  }
  TempFolder root_;
  std::unique_ptr<ContextQLR> context_;
  std::unique_ptr<ImageBuffer> target_;
};

// How the cursor reaches the screen: its surface copied (largest texture 0), or textures.
struct Way {
  const char* name;
  uint32_t largestTexture;
};
void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class SimCursorsDrawn : public SimCursors, public ::testing::WithParamInterface<Way> {
 protected:
  void SetUp() override {
    SimCursors::SetUp();
    if (GetParam().largestTexture != 0) DrawThroughTextures(GetParam().largestTexture);
  }
};

TEST_P(SimCursorsDrawn, ACentredHotSpotAtTheTopLeftShowsTheLowerRightQuarter) {
  Quadrants("q.gif");
  List("1\n\t8 8 4 4 q.gif\n");
  Mount(root_.Path());
  ASSERT_EQ(CreateSimCursors(&device_), 1);
  ASSERT_EQ(SimCursorCount(), 1);
  FillScreen(kGrey);
  Draw(0, 0, 0);

  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(Shows(x, y, kWhite)) << x << ", " << y;
  }
  EXPECT_TRUE(Shows(4, 0, kGrey));
  EXPECT_TRUE(Shows(0, 4, kGrey));
  // Away from the edge the whole picture shows, its red quarter keyed out.
  Draw(0, 100, 100);

  EXPECT_TRUE(Shows(96, 96, kGrey));
  EXPECT_TRUE(Shows(100, 96, kGreen));
  EXPECT_TRUE(Shows(96, 100, kBlue));
  EXPECT_TRUE(Shows(103, 103, kWhite));
  EXPECT_TRUE(Shows(104, 104, kGrey));
}

TEST_F(SimCursors, ANumberWithoutACursorOrAMouseWithoutAPositionDrawsNothing) {
  Quadrants("q.gif");
  List("1\n\t8 8 0 0 q.gif\n");
  Mount(root_.Path());
  ASSERT_EQ(CreateSimCursors(&device_), 1);
  const bool exclusive = g_bMouseExclusive;
  g_bMouseExclusive = false;
  FillScreen(kGrey);
  for (const auto& [number, x, y] : {std::tuple{-1, 20, 20}, std::tuple{1, 20, 20}, std::tuple{0, -1, -1}}) {
    Draw(number, x, y);
  }
  g_bMouseExclusive = exclusive;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) ASSERT_TRUE(Shows(x, y, kGrey)) << x << ", " << y;
  }
}

TEST_F(SimCursors, RefusedListsLoadNoCursors) {
  struct Row {
    const char* list;
    const char* why;
  };
  const Row rows[] = {
      {"65\n", "more than 64 cursors"},
      {"-1\n", "a negative count"},
      {"1\n\t8 8 0 0 ..\\q.gif\n", "a name leaving the folder"},
      {"1\n\t8 8 0 0 sub/q.gif\n", "a name with a folder"},
      {"1\n\t16 16 0 0 q.gif\n", "a picture smaller than its line"},
      {"2\n\t8 8 0 0 q.gif\n", "a missing line"},
      {"1\n\t8 8 0 q.gif\n", "a short line"},
      {"", "no count"},
  };
  Quadrants("q.gif");
  Mount(root_.Path());
  for (const Row& row : rows) {
    List(row.list);
    EXPECT_EQ(CreateSimCursors(&device_), 0) << row.why;
    EXPECT_EQ(SimCursorCount(), 0) << row.why;
  }
  std::filesystem::remove(Folder() + "/cursor.dat");
  EXPECT_EQ(CreateSimCursors(&device_), 0) << "no cursor.dat";
}

TEST_P(SimCursorsDrawn, TheSampleArrowShowsItsTipAtTheMouse) {
  Mount(CALIX_SAMPLE_DATA, "Art");
  ASSERT_EQ(CreateSimCursors(&device_), 1);
  EXPECT_EQ(SimCursorCount(), 4);
  FillScreen(kGrey);
  Draw(0, 200, 150);
  EXPECT_TRUE(Shows(200, 150, kBlack)) << "the arrow's black tip at its hot spot";
  EXPECT_TRUE(Shows(199, 150, kGrey));
  EXPECT_TRUE(Shows(201, 155, kWhite));
  EXPECT_TRUE(Shows(215, 150, kGrey)) << "clear beside the tip";
}

INSTANTIATE_TEST_SUITE_P(Ways, SimCursorsDrawn,
                         ::testing::Values(Way{"AsASurface", 0}, Way{"InOneTexture", 4096}, Way{"InTiles", 3}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
