// In an instant-action flight on a real X display (Xvfb), the sample key file's master-mode keys
// reach the fire control computer of the player's aircraft: the air-to-air key (I) takes it out
// of navigation, the navigation key (U) brings it back, and the HUD's brightness keys are no
// stubs.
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

}  // namespace

TEST(AvionicsKeysFlight, TheMasterModeKeysReachThePlayersFireControlComputer) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server, std::string(kMenusLog) + " -log input=trace"));
  // The first frames have run once the pitch ladder's horizon shows.
  ASSERT_TRUE(WaitFor([&] { return program.Shoot("flying.png").Whole(); }, 120s));
  std::this_thread::sleep_for(3s);
  // The air-to-air key leaves navigation (master mode 3) for the gun or the missiles.
  program.RunKeys("key i");
  EXPECT_TRUE(WaitFor([&] { return program.LogHas("SimICPAA: master mode "); }, 30s)) << program.Log();
  const std::string log = program.Log();
  const size_t at = log.find("SimICPAA: master mode ");
  ASSERT_NE(at, std::string::npos);
  const char mode = log[at + std::string("SimICPAA: master mode ").size()];
  EXPECT_TRUE(mode == '0' || mode == '1') << "the gun or the missiles: " << mode;
  program.RunKeys("key u");
  EXPECT_TRUE(WaitFor([&] { return program.LogHas("SimICPNav: master mode 3"); }, 30s)) << program.Log();
  program.RunKeys("key alt+h key ctrl+alt+h key alt+s key ctrl+alt+s");
  std::this_thread::sleep_for(2s);
  for (const char* stub : {"SimICPAA: not built yet", "SimICPNav: not built yet", "SimHUDBrightnessUp: not built yet",
                           "SimSymWheelUp: not built yet"}) {
    EXPECT_FALSE(program.LogHas(stub)) << stub;
  }
}
