// The dogfight set-up screen on a real X display (Xvfb) with the mouse of xdotool, on the sample
// installation: from the main screen, Dogfight; the set-up screen's windows show with an empty
// roster; a slider moves its box; Create starts an offline game with that setting, the commit
// window offers Fly and the roster lists the player's flight with his row. Screenshots from ImageMagick are checked region by region.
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
// The sample main screen's Dogfight button (the second, 240 x 36); the dogfight screen's Create
// button (16, 18, 120 x 24 in the commit window, which the handler shows at 20, 600); the rules
// window (20, 50, 480 x 440); the roster's tree of all flights (its area 0, 60, 160 x 200 in the
// roster window, shown at 800, 50).
constexpr int kDogfightX = 72 + 120, kDogfightY = 176 + 45 + 18;
constexpr int kCreateX = 20 + 16 + 60, kCreateY = 600 + 18 + 12;
constexpr int kRulesX = 20, kRulesY = 50, kRulesW = 480, kRulesH = 440;
constexpr int kTreeX = 800, kTreeY = 50 + 60, kTreeW = 160, kTreeH = 60;
// A flight's row (33 high: its callsign, then its count and plane, from 34 in) and the pilot row
// below it.
constexpr int kRowTextX = kTreeX + 30, kFlightRowY = kTreeY, kPilotRowY = kTreeY + 33, kRowH = 17;
// The rules window's start-distance slider (170, 130, 210 x 16, its knob at the left for the
// least distance) and its box (400, 130).
constexpr int kSliderX = 20 + 170 + 5, kSliderY = 50 + 130 + 8, kSliderToX = 20 + 170 + 110;
constexpr int kBoxX = 20 + 400, kBoxY = 50 + 130, kBoxW = 60, kBoxH = 16;
// The commit window's Fly button (720, 18, 120 x 24), shown once a game is under way.
constexpr int kFlyX = 20 + 720 + 60, kFlyY = 600 + 18 + 12;

struct Shot {
  std::string rgb;
  std::array<int, 3> At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)) * 3;
    return {static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]), static_cast<uint8_t>(rgb[at + 2])};
  }
  bool Whole() const { return rgb.size() == static_cast<size_t>(kScreenWidth) * kScreenHeight * 3; }
  int Matching(int x0, int y0, int x1, int y1, const std::function<bool(const std::array<int, 3>&)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    }
    return n;
  }
};

// The row texts' white (a flight's callsign and plane) and the sample buttons' fill (60, 70, 90).
bool White(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool ButtonFill(const std::array<int, 3>& p) {
  return std::abs(p[0] - 60) < 12 && std::abs(p[1] - 70) < 12 && std::abs(p[2] - 90) < 12;
}

}  // namespace

TEST(DogfightScreenDisplay, CreatingAnOfflineGameListsThePlayersFlightInTheRoster) {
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
                              CALIX_PROGRAM + "' -window -nomovie " + kMenusLog + " -log airtasking=trace >'" + root / "out.txt" +
                              "' 2>&1 & echo $! >'" + pid + "'; wait $!; echo $? >'" + rc + "') &";
  std::system(command.c_str());
  ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find(kMenusUp) != std::string::npos; }, 120s)) << ReadFile(log);
  std::this_thread::sleep_for(1500ms);
  const auto click = [&](int x, int y) {
    testsupport::RunTool("DISPLAY=" + display + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                         " sleep 0.3 click 1");
  };
  const std::string file = root / "dogfight.png";
  Shot shot;
  // The box's pixels, to see its number change and stay.
  const auto box = [&] {
    std::string pixels;
    for (int y = kBoxY; y < kBoxY + kBoxH; ++y) {
      pixels += shot.rgb.substr((static_cast<size_t>(y) * kScreenWidth + kBoxX) * 3, static_cast<size_t>(kBoxW) * 3);
    }
    return pixels;
  };
  const auto take = [&] {
    testsupport::RunTool("timeout 30 import -display " + display + " -window root '" + file + "'");
    shot = Shot{testsupport::RunTool("convert '" + file + "' -depth 8 rgb:-")};
    return shot.Whole();
  };

  click(kDogfightX, kDogfightY);
  // The set-up screen: the rules window's buttons and boxes, and an empty roster.
  const auto screenShown = [&] {
    return take() && shot.Matching(kRulesX, kRulesY, kRulesX + kRulesW, kRulesY + kRulesH, ButtonFill) > 500;
  };
  ASSERT_TRUE(WaitFor(screenShown, 60s)) << "the dogfight screen's rules window";
  const auto near = [&](int x, int y, const std::function<bool(const std::array<int, 3>&)>& test) {
    return shot.Matching(x - 60, y - 12, x + 60, y + 12, test);
  };
  EXPECT_GT(near(kCreateX, kCreateY, ButtonFill), 100) << "Create";
  EXPECT_LT(near(kFlyX, kFlyY, ButtonFill), 20) << "no Fly before a game";
  EXPECT_LT(shot.Matching(kTreeX, kTreeY, kTreeX + kTreeW, kTreeY + kTreeH, White), 20) << "no flight yet";

  // A longer start distance: the slider's box follows.
  const std::string before = box();
  testsupport::RunTool("DISPLAY=" + display + " xdotool mousemove " + std::to_string(kSliderX) + " " +
                       std::to_string(kSliderY) + " sleep 0.3 mousedown 1 sleep 0.2 mousemove " +
                       std::to_string(kSliderToX) + " " + std::to_string(kSliderY) + " sleep 0.3 mouseup 1");
  const auto moved = [&] { return take() && box() != before; };
  EXPECT_TRUE(WaitFor(moved, 30s)) << "the start distance's box";
  const std::string chosen = box();

  // Create: the offline game starts and the commit window offers Fly; the rest stays.
  click(kCreateX, kCreateY);
  const auto started = [&] { return take() && near(kFlyX, kFlyY, ButtonFill) > 100; };
  EXPECT_TRUE(WaitFor(started, 60s)) << "Fly once the game is created\n" << ReadFile(log);
  EXPECT_GT(shot.Matching(kRulesX, kRulesY, kRulesX + kRulesW, kRulesY + kRulesH, ButtonFill), 500);
  // The game seats the player on team 1 of its own accord: his flight's row (its callsign, and the
  // count and plane below) and his pilot row beneath, in the tree's area.
  const auto seated = [&] {
    return take() && shot.Matching(kRowTextX, kFlightRowY, kTreeX + kTreeW, kFlightRowY + kRowH, White) > 30 &&
           shot.Matching(kTreeX, kPilotRowY, kTreeX + kTreeW, kPilotRowY + kRowH, White) > 30;
  };
  EXPECT_TRUE(WaitFor(seated, 60s)) << "the player's flight and pilot rows in the roster\n" << ReadFile(log);
  EXPECT_NE(ReadFile(log).find("Request Slot Join"), std::string::npos) << ReadFile(log);
  // The game took the chosen distance: the settings shown again from it keep the box's number.
  EXPECT_EQ(box(), chosen) << "the start distance after the game's settings were applied";

  std::string program = ReadFile(pid);
  while (!program.empty() && (program.back() == '\n' || program.back() == ' ')) program.pop_back();
  testsupport::RunTool("kill -TERM " + program);
  EXPECT_TRUE(WaitFor([&] { return !ReadFile(rc).empty(); }, 60s));
}
