// The program on a real X display (Xvfb), on the sample installation: it opens its window in the
// menus' display mode and shows the main screen (a screenshot matches, region by region, the
// sample background, the button faces and their labels), and the mouse, through the X server,
// presses Exit and then Yes: the program ends with status 0, its clean-up logged in order and the
// pilot's logbook saved.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "ExternalTool.h"
#include "RunProgram.h"
#include "SampleInstallation.h"
#include "TempFolder.h"
#include "WaitFor.h"
#include "XServer.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's layout (its script): the first button and the exit button, 240 x 36,
// and the yes/no window's Yes button.
constexpr int kButtonX = 72, kFirstButtonY = 176, kExitButtonY = 176 + 11 * 45, kButtonW = 240, kButtonH = 36;
constexpr int kYesX = (1024 - 520) / 2 + 20, kYesY = (768 - 220) / 2 + 220 - 52;
// 16-bit pixels widened to 24 bits: a component may differ by the bits the 5-6-5 layout drops.
constexpr int kTolerance = 10;

struct Picture {
  int width = 0, height = 0;
  std::string rgb;
  std::array<int, 3> At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]), static_cast<uint8_t>(rgb[at + 2])};
  }
};

Picture Read(const std::string& file, int width, int height) {
  Picture picture{width, height, testsupport::RunTool("convert '" + file + "' -depth 8 rgb:-")};
  EXPECT_EQ(picture.rgb.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 3) << file;
  return picture;
}

int Difference(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  int worst = 0;
  for (size_t i = 0; i < 3; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// The screen's rectangle at (x, y) against the picture's from (px, py): how many pixels differ by
// more than the tolerance.
int Mismatches(const Picture& screen, int x, int y, const Picture& picture, int px, int py, int w, int h) {
  int bad = 0;
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) bad += Difference(screen.At(x + dx, y + dy), picture.At(px + dx, py + dy)) > kTolerance;
  }
  return bad;
}

}  // namespace

TEST(DisplayWindow, TheMainScreenShowsAndExitThenYesEndsTheProgram) {
  const TempFolder root;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root.Path() + "/data'", root.Path());
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  const std::string display = ":" + std::to_string(server.Display());
  const std::string data = root / "data";
  const std::string log = data + "/Calixlog.txt";
  const std::string logbook = data + "/config/Viper.lbk";
  const auto logbookBefore = std::filesystem::last_write_time(logbook);
  std::filesystem::create_directories(root / "config");

  const std::string rc = root / "rc";
  const std::string command = "cd '" + data + "' && (SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=" + display +
                              " XDG_CONFIG_HOME='" + root / "config" + "' ASAN_OPTIONS=detect_leaks=0 timeout 180 '" +
                              CALIX_PROGRAM + "' -window -nomovie " + kMenusLog + " >'" + root / "out.txt" +
                              "' 2>&1; echo $? >'" + rc + "') &";
  std::system(command.c_str());
  ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find(kMenusUp) != std::string::npos; }, 120s))
      << ReadFile(log) << ReadFile(root / "out.txt");
  // The output thread draws within a pass or two of 80 ms.
  std::this_thread::sleep_for(1500ms);
  const std::string shot = root / "screen.png";
  testsupport::RunTool("timeout 30 import -display " + display + " -window root '" + shot + "'");
  const Picture screen = Read(shot, kScreenWidth, kScreenHeight);
  const Picture background = Read(data + "/Art/main/background.tga", 1024, 768);
  const Picture face = Read(data + "/Art/main/button_normal.tga", kButtonW, kButtonH);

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
  testsupport::RunTool("DISPLAY=" + display + " xdotool mousemove " + std::to_string(kButtonX + kButtonW / 2) + " " +
                       std::to_string(kExitButtonY + kButtonH / 2) + " sleep 0.3 click 1");
  std::this_thread::sleep_for(1500ms);
  EXPECT_FALSE(std::filesystem::exists(rc)) << "Exit only asks";
  testsupport::RunTool("DISPLAY=" + display + " xdotool mousemove " + std::to_string(kYesX + kButtonW / 2) + " " +
                       std::to_string(kYesY + kButtonH / 2) + " sleep 0.3 click 1");
  ASSERT_TRUE(WaitFor([&] { return !ReadFile(rc).empty(); }, 60s)) << ReadFile(log);
  EXPECT_EQ(std::atoi(ReadFile(rc).c_str()), 0) << ReadFile(root / "out.txt");
  const std::string written = ReadFile(log);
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
