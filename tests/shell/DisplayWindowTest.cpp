// The program on a real X display (Xvfb): it opens its window in the menus' display mode, and a
// screenshot of the screen shows the display buffer in it.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "ExternalTool.h"
#include "PeerProcess.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// Whether an X server holds the display: its lock file names a process that still runs. A lock
// left by a server that was killed is stale, and the next server takes the display over.
bool DisplayInUse(int n) {
  std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
  if (!lock) return false;
  long pid = 0;
  lock >> pid;
  return pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// A display number no X server uses, with what a killed server left of it removed (so the wait
// for the new server's socket below waits for the new one).
int FreeDisplay() {
  for (int n = 91; n < 140; ++n) {
    if (DisplayInUse(n)) continue;
    std::error_code ignored;
    std::filesystem::remove("/tmp/.X" + std::to_string(n) + "-lock", ignored);
    std::filesystem::remove("/tmp/.X11-unix/X" + std::to_string(n), ignored);
    return n;
  }
  return -1;
}

// Ends the server with SIGTERM however the test ends, so that it removes its lock and socket.
struct EndServer {
  PeerProcess& server;
  ~EndServer() { server.Terminate(); }
};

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

  const int display = FreeDisplay();
  ASSERT_GE(display, 0) << "no free X display number";
  // A white root window, so that the program's black screen stands out.
  PeerProcess server("/usr/bin/Xvfb", {":" + std::to_string(display), "-screen", "0",
                                        std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                                        "-nolisten", "tcp", "-wr"});
  const EndServer end{server};
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
  for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) std::this_thread::sleep_for(50ms);
  if (!server.Started() || !std::filesystem::exists(socket)) GTEST_SKIP() << "Xvfb cannot start here";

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
