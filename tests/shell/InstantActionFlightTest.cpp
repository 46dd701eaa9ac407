// The way a player takes into the sim, on a real X display (Xvfb) with the mouse of xdotool, on
// the sample installation: from the main screen, Instant Action, then Fly; the campaign loads the
// instant-action scenario, the player's flight becomes a sim aircraft and the player is attached to
// it; a screenshot shows sky above the sample terrain and the head-up display's green symbols.
// Escape shows the exit menu, E ends the flight and the menus come back; the player flies again.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "ExternalTool.h"
#include "RunProgram.h"
#include "SampleInstallation.h"
#include "TempFolder.h"
#include "WaitFor.h"
#include "XServer.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Instant Action button (240 x 36) and the instant-action settings
// window's Fly button (window at 40, 110; button at 330, 292, 110 x 24).
constexpr int kInstantX = 72 + 120, kInstantY = 176 + 18;
constexpr int kFlyX = 40 + 330 + 55, kFlyY = 110 + 292 + 12;
// The display in flight: the menus' 1024 x 768 at the top left.
constexpr int kViewW = 1024, kViewH = 768;

struct Shot {
  std::string rgb;
  std::array<int, 3> At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)) * 3;
    return {static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]), static_cast<uint8_t>(rgb[at + 2])};
  }
  // Pixels of the rectangle the test holds true.
  int Matching(int x0, int y0, int x1, int y1, const std::function<bool(const std::array<int, 3>&)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; y += 2) {
      for (int x = x0; x < x1; x += 2) n += test(At(x, y)) ? 1 : 0;
    }
    return n;
  }
};

}  // namespace

TEST(InstantActionFlight, FlyTakesThePlayerIntoTheSimOverTheSampleTerrainWithTheHud) {
  const TempFolder root;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root.Path() + "/data'", root.Path());
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  const std::string display = ":" + std::to_string(server.Display());
  const std::string data = root / "data";
  const std::string log = data + "/Calixlog.txt";
  std::filesystem::create_directories(root / "config");
  const std::string rc = root / "rc", pid = root / "pid";
  const std::string command = "cd '" + data + "' && (SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=" + display +
                              " XDG_CONFIG_HOME='" + root / "config" + "' ASAN_OPTIONS=detect_leaks=0 timeout 300 '" +
                              CALIX_PROGRAM + "' -window -nomovie " + kMenusLog + " >'" + root / "out.txt" +
                              "' 2>&1 & echo $! >'" + pid + "'; wait $!; echo $? >'" + rc + "') &";
  std::system(command.c_str());
  ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find(kMenusUp) != std::string::npos; }, 120s)) << ReadFile(log);
  std::this_thread::sleep_for(1500ms);
  const auto click = [&](int x, int y) {
    testsupport::RunTool("DISPLAY=" + display + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                         " sleep 0.3 click 1");
  };
  click(kInstantX, kInstantY);
  std::this_thread::sleep_for(3s);
  click(kFlyX, kFlyY);
  ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find("Attaching player to aircraft") != std::string::npos; }, 120s))
      << ReadFile(log);
  EXPECT_EQ(ReadFile(log).find("Failed to fly"), std::string::npos);

  // The first frames of a debugging build under a software renderer take a while.
  const std::string file = root / "flight.png";
  const auto sky = [](const std::array<int, 3>& p) { return p[2] > 150 && p[2] > p[0] + 30; };
  const auto ground = [](const std::array<int, 3>& p) { return p[1] > p[2] || (p[2] > 80 && p[2] > p[0] + 40); };
  const auto hud = [](const std::array<int, 3>& p) { return p[1] > 120 && p[1] > p[0] + 60 && p[1] > p[2] + 60; };
  const int area = (kViewW / 2) * (kViewH / 6);
  Shot shot;
  const auto drawn = [&] {
    testsupport::RunTool("timeout 30 import -display " + display + " -window root '" + file + "'");
    shot = Shot{testsupport::RunTool("convert '" + file + "' -depth 8 rgb:-")};
    return shot.rgb.size() == static_cast<size_t>(kScreenWidth) * kScreenHeight * 3 &&
           shot.Matching(0, kViewH / 4, kViewW, kViewH / 2 - 30, sky) > area / 4;
  };
  ASSERT_TRUE(WaitFor(drawn, 120s)) << "sky above the horizon";
  EXPECT_GT(shot.Matching(0, kViewH * 2 / 3, kViewW, kViewH, ground), area / 2) << "the terrain below";
  EXPECT_GT(shot.Matching(kViewW / 4, kViewH / 4, kViewW * 3 / 4, kViewH * 3 / 4, hud), 40) << "the HUD's symbols";

  // Escape brings up the exit menu over the view (its boxed white labels in the narrow column);
  // E ends the flight and the menus come back.
  const auto key = [&](const char* name) {
    testsupport::RunTool("DISPLAY=" + display + " xdotool key " + name);
  };
  const auto white = [](const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const int menuX = kViewW * 359 / 1000, menuY0 = kViewH * 41 / 100, menuY1 = kViewH * 54 / 100;
  const int whiteBefore = shot.Matching(menuX, menuY0, menuX + 100, menuY1, white);
  key("Escape");
  const auto menu = [&] {
    testsupport::RunTool("timeout 30 import -display " + display + " -window root '" + file + "'");
    shot = Shot{testsupport::RunTool("convert '" + file + "' -depth 8 rgb:-")};
    return shot.rgb.size() == static_cast<size_t>(kScreenWidth) * kScreenHeight * 3 &&
           shot.Matching(menuX, menuY0, menuX + 100, menuY1, white) > whiteBefore + 20;
  };
  EXPECT_TRUE(WaitFor(menu, 60s)) << "the exit menu";
  key("e");
  const auto menusAgain = [&] {
    const std::string text = ReadFile(log);
    const size_t first = text.find(kMenusUp);
    return first != std::string::npos && text.find(kMenusUp, first + 1) != std::string::npos;
  };
  EXPECT_TRUE(WaitFor(menusAgain, 120s)) << "the flight ended and the menus came back";

  // And the player flies again.
  std::this_thread::sleep_for(1500ms);
  click(kInstantX, kInstantY);
  std::this_thread::sleep_for(3s);
  click(kFlyX, kFlyY);
  const auto attachedAgain = [&] {
    const std::string text = ReadFile(log);
    const size_t first = text.find("Attaching player to aircraft");
    return first != std::string::npos && text.find("Attaching player to aircraft", first + 1) != std::string::npos;
  };
  EXPECT_TRUE(WaitFor(attachedAgain, 120s)) << "a second flight";

  // Closed as the window's close button would (timeout hands the signal on).
  std::string program = ReadFile(pid);
  while (!program.empty() && (program.back() == '\n' || program.back() == ' ')) program.pop_back();
  testsupport::RunTool("kill -TERM " + program);
  EXPECT_TRUE(WaitFor([&] { return !ReadFile(rc).empty(); }, 60s));
}
