// The program on a real X display (Xvfb): it opens its window in the menus' display mode, and a
// screenshot of the screen shows the display buffer in it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ExternalTool.h"
#include "PeerProcess.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// A display number no X server uses.
int FreeDisplay() {
  for (int n = 91; n < 140; ++n) {
    if (!std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
        !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
      return n;
    }
  }
  return -1;
}

struct Screenshot {
  std::string rgb;
  // Red, green and blue of a pixel.
  std::array<int, 3> At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)) * 3;
    return {static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]), static_cast<uint8_t>(rgb[at + 2])};
  }
};

Screenshot Take(int display, const std::string& folder) {
  const std::string png = folder + "/screen.png";
  Screenshot shot;
  const std::string take = "import -display :" + std::to_string(display) + " -window root '" + png + "' 2>/dev/null";
  if (std::system(take.c_str()) != 0) return shot;
  shot.rgb = testsupport::RunTool("convert '" + png + "' -depth 8 rgb:-");
  return shot;
}

}  // namespace

TEST(DisplayWindow, TheProgramShowsItsMenusDisplayModeInAWindow) {
  const TempFolder root;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root.Path() + "/data'", root.Path());
  ASSERT_EQ(made.exitCode, 0) << made.errors;

  const int display = FreeDisplay();
  ASSERT_GE(display, 0) << "no free X display number";
  // A white root window, so that the program's black screen stands out.
  PeerProcess server("/usr/bin/Xvfb", {":" + std::to_string(display), "-screen", "0",
                                        std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                                        "-nolisten", "tcp", "-wr"});
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
  for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) std::this_thread::sleep_for(50ms);
  if (!server.Started() || !std::filesystem::exists(socket)) GTEST_SKIP() << "Xvfb cannot start here";

  std::filesystem::create_directories(root / "config");
  const std::string command = "cd '" + root / "data" + "' && exec env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER DISPLAY=:" +
                              std::to_string(display) + " SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" + root / "config" +
                              "' '" + CALIX_PROGRAM + "' -window -nomovie -log graphics=notice -log options=flush";
  PeerProcess program("/bin/sh", {"-c", command});
  ASSERT_TRUE(program.Started());

  // The menus open display mode 2 (1024 x 768) and then say they cannot start: their message
  // box waits for an answer while the window shows the display.
  const std::string log = root / "data/Calixlog.txt";
  bool entered = false;
  for (int wait = 0; wait < 300 && !entered; ++wait) {
    std::this_thread::sleep_for(50ms);
    entered = ReadFile(log).find("DisplayConfig::EnterMode - mode 2: 1024x768x16 windowed") != std::string::npos;
  }
  ASSERT_TRUE(entered) << ReadFile(log);
  Screenshot shot;
  for (int wait = 0; wait < 100; ++wait) {
    shot = Take(display, root.Path());
    if (shot.rgb.size() == size_t{kScreenWidth} * kScreenHeight * 3 && shot.At(20, 20) == std::array<int, 3>{0, 0, 0}) {
      break;
    }
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(shot.rgb.size(), size_t{kScreenWidth} * kScreenHeight * 3);
  // The window's client area at the top left is the display's 1024 x 768 (still black) buffer;
  // the rest of the screen is the root window.
  for (const auto& [x, y] : {std::pair{20, 20}, {1000, 20}, {20, 740}, {1010, 760}}) {
    EXPECT_EQ(shot.At(x, y), (std::array<int, 3>{0, 0, 0})) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{1040, 20}, {20, 790}, {1270, 1010}}) {
    EXPECT_EQ(shot.At(x, y), (std::array<int, 3>{255, 255, 255})) << x << "," << y;
  }
  program.Kill();
  server.Kill();
}
