// Two real programs on loopback, each on its own X display with its own sample installation: one
// hosts (127.0.0.12, "-h") and commits the sample engagement from its selection screen, the other
// joins (127.0.0.13, "-j 127.0.0.12"). Online the commit asks for the game's rules first, then the
// host enters the engagement; the joiner hears that it started, its Tactical Engagement button
// opens the selection on the online tab, whose tree lists the host's engagement, and choosing it
// there asks for the engagement's preload.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kEngagementX = 72 + 120, kEngagementY = 176 + 3 * 45 + 18;
// The first row of the selection's tree (both tree 506 and the online tree 30215 lie there).
constexpr int kRowX = 16 + 16 + 20, kRowY = 60 + 48 + 8;
// The commit window 30100 (352, 620 on a larger screen, kept 20 higher on this one to fit): its
// commit button at (270, 10), 140 x 24.
constexpr int kCommitX = 352 + 270 + 70, kCommitY = 600 + 10 + 12;
// The rules window 5004 at (112, 60): its OK at (440, 600), 160 wide.
constexpr int kRulesOkX = 112 + 440 + 80, kRulesOkY = 60 + 600 + 12;
// The selection's online tab at (164, 12) of the list window (16, 60), 140 x 24.
constexpr int kOnlineTabX = 16 + 164 + 10, kOnlineTabY = 60 + 12 + 4;
constexpr int kStatusOkX = 262 + 344 + 70, kStatusOkY = 284 + 160 + 18;
constexpr const char* kLog = "-log general=notice -log gui=notice -log mp=notice -log options=flush";

}  // namespace

TEST(TacticalEngagementTwoProcess, TheHostCommitsOnlineAndTheJoinerSeesItOnItsOnlineTab) {
  const TempFolder root;
  const testsupport::XServer hostScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer joinerScreen(kScreenWidth, kScreenHeight);
  if (!hostScreen.Running() || !joinerScreen.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay host(root.Path(), "host");
  testsupport::ProgramOnDisplay joiner(root.Path(), "joiner");

  // Addresses of its own: the lobby's two programs, on 127.0.0.2 and .3, may run at the same time.
  host.Start(hostScreen, std::string("-ip 127.0.0.12 -h ") + kLog, 280);
  ASSERT_TRUE(WaitFor([&] { return host.LogHas("Your game is open."); }, 120s)) << host.Log();
  // The joiner's debug output goes to its standard output, where the preload's request shows.
  joiner.RunIn("env CALIX_DEBUG_OUTPUT=1");
  joiner.Start(joinerScreen, std::string("-ip 127.0.0.13 -j 127.0.0.12 -u Maverick ") + kLog, 280);
  ASSERT_TRUE(WaitFor([&] { return joiner.LogHas("Connected to the host."); }, 120s)) << joiner.Log();
  std::this_thread::sleep_for(1s);

  // The host commits the sample engagement.
  host.Click(kStatusOkX, kStatusOkY);
  host.Click(kEngagementX, kEngagementY);
  std::this_thread::sleep_for(1s);
  host.Click(kRowX, kRowY);
  std::this_thread::sleep_for(1s);
  host.Click(kCommitX, kCommitY);
  std::this_thread::sleep_for(1s);
  // Online, the commit asks the host to confirm the game's rules first (window 5004's OK).
  std::this_thread::sleep_for(1s);
  host.Click(kRulesOkX, kRulesOkY);
  std::this_thread::sleep_for(2s);
  ASSERT_TRUE(WaitFor([&] { return host.LogHas("Tactical engagement sample entered"); }, 60s)) << host.Log();

  // The joiner hears of it; its Tactical Engagement button opens the selection on the online tab.
  EXPECT_TRUE(WaitFor([&] { return joiner.LogHas("Viper started a Tactical Engagement"); }, 30s)) << joiner.Log();
  joiner.Click(kStatusOkX, kStatusOkY);
  joiner.Click(kEngagementX, kEngagementY);
  testsupport::ScreenShot shot;
  const auto onlineTab = [&] {
    shot = joiner.Shoot("joiner.png");
    return shot.Whole() && shot.Share(kOnlineTabX, kOnlineTabY, kOnlineTabX + 120, kOnlineTabY + 16, Near(150, 110, 40)) > 0.5;
  };
  EXPECT_TRUE(WaitFor(onlineTab, 30s)) << joiner.Log();

  // The online tree lists the host's engagement (its row's light grey label) ...
  const auto listed = [&] {
    shot = joiner.Shoot("joiner-tree.png");
    return shot.Whole() && shot.Matching(kRowX - 20, kRowY - 8, kRowX + 200, kRowY + 8, Near(224, 224, 224, 24)) > 10;
  };
  EXPECT_TRUE(WaitFor(listed, 30s)) << joiner.Log();
  // ... and choosing it makes it the game to join and asks the host for the preload (1036).
  joiner.Click(kRowX, kRowY);
  // (The game is named after the host's login, which varies from machine to machine.)
  EXPECT_TRUE(WaitFor([&] { return joiner.LogLineHas("Tactical engagement \"", "\" chosen to join"); }, 30s)) << joiner.Log();
  EXPECT_TRUE(WaitFor([&] { return joiner.Output().find("Requesting campaign preload.") != std::string::npos; }, 30s))
      << joiner.Output();

  joiner.Stop();
  host.Stop();
}
