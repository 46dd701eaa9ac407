// The program started as a player starts it, full screen (no -window), on a real X display
// (Xvfb, 1280 x 1024) without a window manager and under openbox: the 1024 x 768 menus cover the
// screen scaled by 1.25 between two 32-pixel bars, and a click lands on the button drawn under the
// pointer (xdotool), also in the lowest rows of the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "PeerProcess.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The menus' 1024 x 768 drawn 1280 x 960 from y 32.
constexpr double kScale = 1.25;
constexpr int kBarHeight = 32;
// The sample main screen's Exit button (the twelfth, 240 x 36, 45 apart from y 176) and the exit
// question's Yes (the question 520 x 220 in the middle, Yes at 20 from its left, 52 from its bottom).
constexpr int kExitX = 72 + 120, kExitY = 176 + 11 * 45 + 18;
constexpr int kYesX = (1024 - 520) / 2 + 20 + 120, kYesY = (768 - 220) / 2 + 220 - 52 + 18;

int OnScreenX(int x) { return static_cast<int>(x * kScale); }
int OnScreenY(int y) { return kBarHeight + static_cast<int>(y * kScale); }

struct Desktop {
  const char* name;
  bool windowManager;
};

class FullScreenDisplay : public testing::TestWithParam<Desktop> {};

}  // namespace

TEST_P(FullScreenDisplay, TheMenusCoverTheScreenAndAClickPressesTheButtonDrawnUnderIt) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  std::optional<PeerProcess> manager;
  if (GetParam().windowManager) {
    manager.emplace("/usr/bin/env", std::vector<std::string>{"DISPLAY=" + server.Name(), "openbox"});
    ASSERT_TRUE(manager->Started());
    std::this_thread::sleep_for(1s);
  }
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 180, false);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();

  testsupport::ScreenShot shot;
  const auto drawn = [&] {
    shot = program.Shoot("menus.png");
    // The screen's far corner shows the menus' ground, the bars below and above are black.
    return shot.Whole() && shot.Share(1100, 880, 1260, 980, Near(0, 0, 0, 8)) < 0.2 &&
           shot.Share(0, kScreenHeight - kBarHeight + 2, kScreenWidth, kScreenHeight, Near(0, 0, 0, 8)) > 0.95 &&
           shot.Share(0, 0, kScreenWidth, kBarHeight - 2, Near(0, 0, 0, 8)) > 0.95;
  };
  EXPECT_TRUE(WaitFor(drawn, 30s)) << "the menus do not fill the screen between their bars";

  program.Click(OnScreenX(kExitX), OnScreenY(kExitY));
  program.Click(OnScreenX(kYesX), OnScreenY(kYesY));
  ASSERT_TRUE(program.WaitForEnd()) << "Exit and Yes, clicked where they are drawn, did not end the program\n"
                                    << program.Log();
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(Desktops, FullScreenDisplay,
                         testing::Values(Desktop{"WithoutAWindowManager", false}, Desktop{"UnderOpenbox", true}),
                         [](const testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });
