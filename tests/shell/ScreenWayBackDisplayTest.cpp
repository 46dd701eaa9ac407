// Every screen of the main screen that has a way back, driven on a real X display (Xvfb) with
// xdotool: opened from its main-screen button and left by its own button, the main screen shows
// again as it was (ImageMagick's screenshot) and answers a click (Exit, then Yes, ends the program).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's buttons (240 x 36, 45 apart from y 176 at x 72) and the panel holding them.
constexpr int kButtonX = 72 + 120, kFirstButtonY = 176 + 18, kButtonStep = 45;
constexpr int kPanelLeft = 60, kPanelTop = 170, kPanelRight = 330, kPanelBottom = 720;
constexpr int kCommsButton = 6, kTheaterButton = 10, kCampaignButton = 4, kExitButton = 11;
// The exit question's Yes.
constexpr int kYesX = (1024 - 520) / 2 + 20 + 120, kYesY = (768 - 220) / 2 + 220 - 52 + 18;

struct WayBack {
  const char* screen;
  int mainButton;
  int backX, backY;  // the centre of the screen's way back
};
// The theater window at (192, 164) closes at (380, 388) of it; the campaign list at (16, 60) goes
// back to the main menu at (16, 386) of it; the comms window at (112, 96) closes at (640, 510).
constexpr WayBack kWaysBack[] = {
    {"Theater", kTheaterButton, 192 + 380 + 120, 164 + 388 + 18},
    {"Campaign", kCampaignButton, 16 + 16 + 70, 60 + 386 + 18},
    {"Comms", kCommsButton, 112 + 640 + 70, 96 + 510 + 18},
};

int ButtonY(int index) { return kFirstButtonY + index * kButtonStep; }

// The mean difference of the two shots' pixels over the main screen's button panel.
double PanelDifference(const testsupport::ScreenShot& a, const testsupport::ScreenShot& b) {
  long total = 0, count = 0;
  for (int y = kPanelTop; y < kPanelBottom; y += 2) {
    for (int x = kPanelLeft; x < kPanelRight; x += 2) {
      const testsupport::Pixel p = a.At(x, y), q = b.At(x, y);
      for (int c = 0; c < 3; ++c) total += std::abs(p[c] - q[c]);
      ++count;
    }
  }
  return count > 0 ? static_cast<double>(total) / (3.0 * count) : 255.0;
}

}  // namespace

TEST(ScreenWayBackDisplay, EachScreensWayBackShowsTheMainScreenAgainAndItAnswersAClick) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, kMenusLog, 240);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  program.MoveTo(900, 740);
  const testsupport::ScreenShot main = program.Shoot("main.png");
  ASSERT_TRUE(main.Whole());

  for (const WayBack& way : kWaysBack) {
    SCOPED_TRACE(way.screen);
    program.Click(kButtonX, ButtonY(way.mainButton));
    const auto away = [&] {
      const testsupport::ScreenShot shot = program.Shoot(std::string(way.screen) + ".png");
      return shot.Whole() && PanelDifference(shot, main) > 8.0;
    };
    ASSERT_TRUE(WaitFor(away, 30s)) << "the screen did not open over the main screen's buttons";
    program.Click(way.backX, way.backY);
    program.MoveTo(900, 740);
    testsupport::ScreenShot back;
    const auto mainAgain = [&] {
      back = program.Shoot(std::string(way.screen) + "-back.png");
      return back.Whole() && PanelDifference(back, main) < 3.0;
    };
    EXPECT_TRUE(WaitFor(mainAgain, 30s)) << "the main screen did not come back, difference "
                                         << PanelDifference(back, main);
  }

  program.Click(kButtonX, ButtonY(kExitButton));
  program.Click(kYesX, kYesY);
  ASSERT_TRUE(program.WaitForEnd()) << "the main screen shown again did not answer Exit and Yes\n" << program.Log();
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
}
