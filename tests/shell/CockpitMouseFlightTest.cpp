// In an instant-action flight on a real X display (Xvfb), the mouse works the 2D cockpit: a
// click on the forward panel's air-to-air button of the up-front controls reaches the fire
// control computer of the player's aircraft, as the key of that button does. The sim draws its
// own arrow at the mouse, over the exit menu too, from its textures on the 3D device: ImageMagick
// lays the sample's arrow picture over the frame where the mouse is and finds nothing changed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ExternalTool.h"
#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace instantaction;

// The sample forward panel's ICP AA button (14 x 10 at column 450, row 484 of the 1024 x 768
// display, which lies at the screen's top left).
constexpr int kIcpAaX = 450 + 7, kIcpAaY = 484 + 5;

}  // namespace

TEST(CockpitMouseFlight, AClickOnTheAirToAirButtonChangesTheMasterMode) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server, std::string(kMenusLog) + " -log input=trace"));
  ASSERT_TRUE(WaitFor([&] { return program.Shoot("flying.png").Whole(); }, 120s));
  std::this_thread::sleep_for(3s);
  EXPECT_FALSE(program.LogHas("SimICPAA: master mode ")) << "nothing pressed it yet";
  program.Click(kIcpAaX, kIcpAaY);
  EXPECT_TRUE(WaitFor([&] { return program.LogHas("SimICPAA: master mode "); }, 30s)) << program.Log();
  for (const char* stub : {"MouseReader: not built yet", "MouseIdleStep: not built yet"}) {
    EXPECT_FALSE(program.LogHas(stub)) << stub;
  }
}

TEST(CockpitMouseFlight, TheSimsArrowIsDrawnAtTheMouseOverTheExitMenu) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server, std::string(kMenusLog) + " -log input=trace"));
  EXPECT_TRUE(program.LogHas("CreateSimCursors: 4 cursors, drawn from textures")) << "the 3D device's way";
  testsupport::ScreenShot shot;
  ASSERT_TRUE(WaitFor([&] { return program.Shoot("flying.png").Whole(); }, 120s));
  // The exit menu's boxed white labels in the narrow column, as in the instant-action flight.
  const auto white = [](const testsupport::Pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const int menuX = kViewW * 359 / 1000, menuY0 = kViewH * 41 / 100, menuY1 = kViewH * 54 / 100;
  shot = program.Shoot("before.png");
  const int whiteBefore = shot.Matching(menuX, menuY0, menuX + 100, menuY1, white, 2);
  program.Key("Escape");
  ASSERT_TRUE(WaitFor([&] {
    shot = program.Shoot("menu.png");
    return shot.Whole() && shot.Matching(menuX, menuY0, menuX + 100, menuY1, white, 2) > whiteBefore + 20;
  }, 60s)) << "the exit menu";
  const int x = menuX + 30, y = menuY0 + 10;
  program.MoveTo(x - 200, y);
  std::this_thread::sleep_for(1s);
  program.Shoot("away.png");
  program.MoveTo(x, y);
  std::this_thread::sleep_for(1s);
  program.Shoot("cursor.png");
  const std::string arrow = program.PathOf("Art/ckptart/Common/cursors/arrow.gif");
  const std::string crop = "-crop 16x24+" + std::to_string(x) + "+" + std::to_string(y) + " +repage";
  const auto differing = [&](const std::string& shotName) {
    const std::string command = "cd '" + std::string(root.Path()) + "' && convert " + shotName + " " + crop + " " + shotName +
                                ".crop.png && convert " + shotName + ".crop.png \\( '" + arrow +
                                "' -transparent red \\) -compose over -composite " + shotName +
                                ".over.png && compare -metric AE " + shotName + ".crop.png " + shotName +
                                ".over.png null: 2>&1 || true";
    return testsupport::RunTool(command);
  };
  EXPECT_EQ(differing("cursor.png"), "0") << "the arrow's pixels where the mouse is";
  EXPECT_NE(differing("away.png"), "0") << "without the mouse there the arrow is not";
}
