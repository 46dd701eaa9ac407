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

// The mean difference of the two shots' pixels over a rectangle.
double RegionDifference(const testsupport::ScreenShot& a, const testsupport::ScreenShot& b, int x0, int y0, int x1,
                        int y1) {
  long total = 0, count = 0;
  for (int y = y0; y < y1; y += 2) {
    for (int x = x0; x < x1; x += 2) {
      const testsupport::Pixel p = a.At(x, y), q = b.At(x, y);
      for (int c = 0; c < 3; ++c) total += std::abs(p[c] - q[c]);
      ++count;
    }
  }
  return count > 0 ? static_cast<double>(total) / (3.0 * count) : 255.0;
}

// Over the main screen's button panel.
double PanelDifference(const testsupport::ScreenShot& a, const testsupport::ScreenShot& b) {
  return RegionDifference(a, b, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
}

// Over the main screen's sky and hills right of the panel, which the comms window covers and
// which look the same online.
double SkyDifference(const testsupport::ScreenShot& a, const testsupport::ScreenShot& b) {
  return RegionDifference(a, b, 400, 100, 900, 500);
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

// A player who joins another machine's game from the comms screen (Internet, the host's address,
// Connect) leaves it by its Close as the host does: the main screen comes back and answers a
// click (online, the Comms button asks whether to leave the game).
TEST(ScreenWayBackDisplay, TheJoinersCommsCloseShowsTheMainScreenAgain) {
  const TempFolder root;
  const testsupport::XServer hostScreen(kScreenWidth, kScreenHeight, {"-wr"});
  const testsupport::XServer joinerScreen(kScreenWidth, kScreenHeight, {"-wr"});
  if (!hostScreen.Running() || !joinerScreen.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay host(root.Path(), "host");
  testsupport::ProgramOnDisplay joiner(root.Path(), "joiner");
  const std::string log = "-log general=notice -log mp=notice -log options=flush";
  host.Start(hostScreen, "-ip 127.0.92.2 -h " + log, 240);
  ASSERT_TRUE(WaitFor([&] { return host.LogHas("Your game is open."); }, 120s)) << host.Log();
  joiner.Start(joinerScreen, "-ip 127.0.92.3 " + log, 240);
  ASSERT_TRUE(joiner.WaitForMenus()) << joiner.Log();
  joiner.MoveTo(900, 740);
  const testsupport::ScreenShot main = joiner.Shoot("main.png");
  // The comms window at (112, 60): Internet at (282, 140), the address box right of its label at
  // (132, 180), Connect at (552, 176); Close as the host's.
  const WayBack& comms = kWaysBack[2];
  joiner.Click(kButtonX, ButtonY(comms.mainButton));
  const auto away = [&] {
    const testsupport::ScreenShot shot = joiner.Shoot("comms.png");
    return shot.Whole() && SkyDifference(shot, main) > 8.0;
  };
  ASSERT_TRUE(WaitFor(away, 30s)) << "the comms screen did not open";
  joiner.Click(282 + 70, 140 + 10);
  joiner.Click(350, 187);
  joiner.Type("127.0.92.2");
  joiner.Click(552 + 65, 176 + 11);
  ASSERT_TRUE(WaitFor([&] { return joiner.LogHas("Connected to the host."); }, 120s)) << joiner.Log();
  constexpr int kStatusOkX = 262 + 344 + 70, kStatusOkY = 284 + 160 + 18;
  joiner.Click(kStatusOkX, kStatusOkY);
  joiner.Click(comms.backX, comms.backY);
  joiner.MoveTo(900, 740);
  testsupport::ScreenShot back;
  const auto mainAgain = [&] {
    back = joiner.Shoot("comms-back.png");
    return back.Whole() && SkyDifference(back, main) < 3.0;
  };
  EXPECT_TRUE(WaitFor(mainAgain, 30s)) << "the main screen did not come back, difference " << SkyDifference(back, main);
  joiner.Click(kButtonX, ButtonY(comms.mainButton));
  EXPECT_TRUE(WaitFor(away, 30s)) << "the main screen shown again did not answer a click";
  joiner.Stop();
  host.Stop();
}
