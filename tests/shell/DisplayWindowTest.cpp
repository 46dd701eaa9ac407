// The program on a real X display (Xvfb): it opens its window in the menus' display mode, and a
// screenshot of the screen shows the display buffer in it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "ExternalTool.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "XServer.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

struct Screenshot {
  std::string rgb;
  // Red, green and blue of a pixel.
  std::array<int, 3> At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)) * 3;
    return {static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]), static_cast<uint8_t>(rgb[at + 2])};
  }
};

}  // namespace

TEST(DisplayWindow, TheProgramShowsItsMenusDisplayModeInAWindow) {
  const TempFolder root;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root.Path() + "/data'", root.Path());
  ASSERT_EQ(made.exitCode, 0) << made.errors;

  // A white root window, so that the program's black screen stands out.
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  ASSERT_GE(server.Display(), 0) << "no free X display number";
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  const int display = server.Display();

  std::filesystem::create_directories(root / "config");
  // The menus open display mode 2 (1024 x 768), find the rest of themselves missing and close
  // again: gdb stops the program as they close, with the window up, and the screenshot is
  // taken then.
  const std::string shot = root / "screen.png";
  // A screenshot that does not come within seconds (seen once on a loaded machine) is tried again
  // rather than waited for until the whole run's time-out.
  const std::string import = "timeout 20 import -display :" + std::to_string(display) + " -window root \"" + shot + "\"";
  const std::string command =
      "cd '" + root / "data" + "' && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=:" + std::to_string(display) +
      " XDG_CONFIG_HOME='" + root / "config" + "' ASAN_OPTIONS=detect_leaks=0 timeout 120 gdb -batch -nx" +
      " -ex 'set breakpoint pending on' -ex 'break UI_Cleanup' -ex run" +
      " -ex 'shell " + import + " || " + import + "' -ex kill" +
      " --args '" + CALIX_PROGRAM + "' -window -nomovie -log graphics=notice >'" + root / "gdb.txt" + "' 2>&1";
  std::system(command.c_str());
  ASSERT_TRUE(std::filesystem::exists(shot)) << ReadFile(root / "gdb.txt");
  EXPECT_NE(ReadFile(root / "data/Calixlog.txt").find("DisplayConfig::EnterMode - mode 2: 1024x768x16 windowed"),
            std::string::npos);
  Screenshot screen;
  screen.rgb = testsupport::RunTool("convert '" + shot + "' -depth 8 rgb:-");
  ASSERT_EQ(screen.rgb.size(), size_t{kScreenWidth} * kScreenHeight * 3);
  // The window's client area at the top left is the display's 1024 x 768 (still black) buffer;
  // the rest of the screen is the root window.
  for (const auto& [x, y] : {std::pair{20, 20}, {1000, 20}, {20, 740}, {1010, 760}}) {
    EXPECT_EQ(screen.At(x, y), (std::array<int, 3>{0, 0, 0})) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{1040, 20}, {20, 790}, {1270, 1010}}) {
    EXPECT_EQ(screen.At(x, y), (std::array<int, 3>{255, 255, 255})) << x << "," << y;
  }
}
