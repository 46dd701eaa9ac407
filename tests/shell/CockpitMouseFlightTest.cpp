// In an instant-action flight on a real X display (Xvfb), the mouse works the 2D cockpit: a
// click on the forward panel's air-to-air button of the up-front controls reaches the fire
// control computer of the player's aircraft, as the key of that button does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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
