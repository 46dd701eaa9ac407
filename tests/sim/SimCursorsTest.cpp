// The sim's mouse cursors on the headless display: cursor.dat and its pictures, the refusals, and
// the cursor drawn at the sim mouse by its hot spot, clipped to the screen, its red key showing
// the frame through.
#include "sim/input/SimCursors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <tuple>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "datafile/ImageFile.h"
#include "graphics/device/ImageBuffer.h"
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
    ResExit();
    ResInit(nullptr);
  }
  void TearDown() override {
    FreeSimCursors();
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
    ImageBuffer& screen = device_.Image();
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
  // Whether the screen at (x, y) shows the colour (0xAABBGGRR) in the screen's format.
  bool Shows(int x, int y, uint32_t colour) {
    ImageBuffer& screen = device_.Image();
    const uint8_t* memory = screen.Lock(nullptr, false);
    const size_t bytes = screen.BackDesc().format.BytesPerPixel();
    uint32_t pixel = 0;
    std::memcpy(&pixel, memory + static_cast<ptrdiff_t>(y) * screen.Pitch() + static_cast<ptrdiff_t>(x * bytes), bytes);
    screen.Unlock();
    return pixel == screen.Pixel32toPixel(colour);
  }
  void Draw(int number, int x, int y) {
    gSimCursorNumber = number;
    Program().simMouseX = x;
    Program().simMouseY = y;
    DrawSimCursor(device_.Image(), 640, 480);
  }
  TempFolder root_;
};

TEST_F(SimCursors, ACentredHotSpotAtTheTopLeftShowsTheLowerRightQuarter) {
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

TEST_F(SimCursors, TheSampleArrowShowsItsTipAtTheMouse) {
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

}  // namespace
