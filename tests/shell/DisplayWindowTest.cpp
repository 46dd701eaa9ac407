// The program on a real X display (Xvfb), on the sample installation: it opens its window in the
// menus' display mode and shows the main screen (a screenshot matches, region by region, the
// sample background, the button faces and their labels), and the mouse, through the X server,
// presses Exit and then Yes: the program ends with status 0, its clean-up logged in order and the
// pilot's logbook saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Pixel;
using testsupport::ScreenShot;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's layout (its script): the first button and the exit button, 240 x 36,
// and the yes/no window's Yes button.
constexpr int kButtonX = 72, kFirstButtonY = 176, kExitButtonY = 176 + 11 * 45, kButtonW = 240, kButtonH = 36;
constexpr int kYesX = (1024 - 520) / 2 + 20, kYesY = (768 - 220) / 2 + 220 - 52;
// 16-bit pixels widened to 24 bits: a component may differ by the bits the 5-6-5 layout drops.
constexpr int kTolerance = 10;

ScreenShot Read(const std::string& file, int width, int height) {
  ScreenShot picture{width, height, testsupport::RunTool("convert '" + file + "' -depth 8 rgb:-")};
  EXPECT_TRUE(picture.Whole()) << file;
  return picture;
}

int Difference(const Pixel& a, const Pixel& b) {
  int worst = 0;
  for (size_t i = 0; i < 3; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// The screen's rectangle at (x, y) against the picture's from (px, py): how many pixels differ by
// more than the tolerance.
int Mismatches(const ScreenShot& screen, int x, int y, const ScreenShot& picture, int px, int py, int w, int h) {
  int bad = 0;
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) bad += Difference(screen.At(x + dx, y + dy), picture.At(px + dx, py + dy)) > kTolerance;
  }
  return bad;
}

}  // namespace

TEST(DisplayWindow, TheMainScreenShowsAndExitThenYesEndsTheProgram) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  const std::string data = program.Data();
  const std::string logbook = data + "/config/Viper.lbk";
  const auto logbookBefore = std::filesystem::last_write_time(logbook);
  program.Start(server, kMenusLog, 180);
  // The output thread draws within a pass or two of 80 ms.
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  const ScreenShot screen = program.Shoot();
  ASSERT_TRUE(screen.Whole());
  const ScreenShot background = Read(data + "/Art/main/background.tga", 1024, 768);
  const ScreenShot face = Read(data + "/Art/main/button_normal.tga", kButtonW, kButtonH);

  // The window's client area at the top left holds the main screen: the background where no
  // control lies, the face of the first button beside its label, and the label's own light text
  // in the middle of the face.
  EXPECT_EQ(Mismatches(screen, 600, 300, background, 600, 300, 300, 300), 0) << "background";
  EXPECT_EQ(Mismatches(screen, 1000, 200, background, 1000, 200, 20, 500), 0) << "background, right edge";
  EXPECT_EQ(Mismatches(screen, kButtonX + 2, kFirstButtonY + 2, face, 2, 2, 20, kButtonH - 4), 0) << "button face";
  int label = 0;
  for (int y = kFirstButtonY + 8; y < kFirstButtonY + kButtonH - 8; ++y) {
    for (int x = kButtonX + 60; x < kButtonX + kButtonW - 60; ++x) label += Difference(screen.At(x, y), {220, 226, 232}) < 40;
  }
  EXPECT_GT(label, 40) << "the label's text is drawn on the face";
  EXPECT_EQ(screen.At(1100, 100), (std::array<int, 3>{255, 255, 255})) << "outside the window: the root";

  // Exit, then Yes on the question.
  program.Click(kButtonX + kButtonW / 2, kExitButtonY + kButtonH / 2);
  std::this_thread::sleep_for(800ms);
  EXPECT_FALSE(program.Ended()) << "Exit only asks";
  program.Click(kYesX + kButtonW / 2, kYesY + kButtonH / 2);
  ASSERT_TRUE(program.WaitForEnd()) << program.Log();
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
  const std::string written = program.Log();
  size_t at = 0;
  for (const char* step : {"ExitConfirmCB: the menus close", "UI_Cleanup: closing the menus",
                           "UI_Cleanup: stopping the handler's threads", "UI_Cleanup: stopping the music",
                           "UI_Cleanup: freeing the lists", "UI_Cleanup: saving the player options and the logbook",
                           "UI_Cleanup: the menus are closed"}) {
    const size_t found = written.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << " (in order)\n" << written;
    at = found;
  }
  EXPECT_GT(std::filesystem::last_write_time(logbook), logbookBefore) << "the logbook is saved";
}
