// The planner's waypoint window through a real X display (Xvfb), clicked with xdotool on the
// sample installation: a flight of the campaign picked in the list, its waypoint window opened
// from the flight panel, and the altitude up button raising the altitude the window shows
// (ImageMagick's screenshots before and after).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "CampaignOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Near;
using namespace campaignscreen;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The flight panel's waypoints button (6123 at (146, 390) in the panel at (330, 40)).
constexpr int kWaypointsX = 330 + 146 + 65, kWaypointsY = 40 + 390 + 12;
// The waypoint window at (640, 80): its altitude text 13045 at (8, 168), the up button 13116 at
// (120, 164), 24 x 22, and its close button 80001 at (240, 386).
constexpr int kWindowX = 640, kWindowY = 80;
constexpr int kAltitudeX = kWindowX + 8, kAltitudeY = kWindowY + 168;
constexpr int kUpX = kWindowX + 120 + 12, kUpY = kWindowY + 164 + 11;
constexpr int kCloseX = kWindowX + 240 + 55, kCloseY = kWindowY + 386 + 11;

}  // namespace

TEST(PlannerDisplay, TheWaypointWindowsAltitudeUpButtonRaisesTheShownAltitude) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, std::string(kMenusLog) + " -log airtasking=trace", 400);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  testsupport::ScreenShot shot;
  ASSERT_TRUE(campaignscreen::OpenWithAFlightListed(program, shot)) << program.Output();
  program.Click(kFirstRowX, kFirstRowY);
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("Request Slot Join") && program.LogHas("SendAircraftSlot"); }, 30s))
      << program.Log();

  program.Click(kWaypointsX, kWaypointsY);
  const auto closeShown = [&] {
    shot = program.Shoot("waypoint.png");
    return shot.Whole() && shot.Share(kCloseX - 40, kCloseY - 6, kCloseX + 40, kCloseY + 6, Near(60, 70, 90)) > 0.4;
  };
  ASSERT_TRUE(WaitFor(closeShown, 20s)) << "the waypoint window" << program.Log();
  const testsupport::ScreenShot before = shot;
  const auto textPixels = [](const testsupport::ScreenShot& s) {
    return s.Matching(kAltitudeX, kAltitudeY, kAltitudeX + 60, kAltitudeY + 16, Near(220, 226, 232, 60));
  };
  ASSERT_GT(textPixels(before), 5) << "the altitude is shown";
  // The first waypoint is the take-off, which stays on the ground: the next one is raised.
  program.Click(kWindowX + 120 + 35, kWindowY + 36 + 11);
  std::this_thread::sleep_for(1s);
  const testsupport::ScreenShot second = program.Shoot("second.png");
  program.Click(kUpX, kUpY);
  const auto changed = [&] {
    shot = program.Shoot("raised.png");
    return shot.Whole() && shot.SameShare(second, kAltitudeX, kAltitudeY, kAltitudeX + 60, kAltitudeY + 16) < 0.97;
  };
  EXPECT_TRUE(WaitFor(changed, 10s)) << "the altitude text 13045 changed" << program.Log();

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output() << program.SanitizerReport();
}

// Commit on the picked flight opens the start window; its take-off clock 6018 counts down.
TEST(PlannerDisplay, TheCountdownClockTicks) {
  constexpr int kCommitFlightX = 939, kCommitFlightY = 627, kRunwayX = 637, kRunwayY = 309;
  constexpr int kClockX = 312 + 268, kClockY = 250 + 88;
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, std::string(kMenusLog) + " -log airtasking=trace", 400);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  testsupport::ScreenShot shot;
  ASSERT_TRUE(campaignscreen::OpenWithAFlightListed(program, shot)) << program.Output();
  program.Click(kFirstRowX, kFirstRowY);
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("Request Slot Join") && program.LogHas("SendAircraftSlot"); }, 30s))
      << program.Log();
  program.Click(kCommitFlightX, kCommitFlightY);
  const auto startWindowShown = [&] {
    shot = program.Shoot("start.png");
    return shot.Whole() && shot.Share(kRunwayX - 40, kRunwayY - 6, kRunwayX + 40, kRunwayY + 6, Near(150, 110, 40)) > 0.4;
  };
  ASSERT_TRUE(WaitFor(startWindowShown, 60s)) << "the start window" << program.Log();
  const auto clockShown = [&] {
    shot = program.Shoot("clock.png");
    return shot.Whole() && shot.Matching(kClockX, kClockY, kClockX + 60, kClockY + 16, Near(220, 226, 232, 60)) > 5;
  };
  ASSERT_TRUE(WaitFor(clockShown, 30s)) << "the take-off clock";
  const testsupport::ScreenShot first = shot;
  const auto ticked = [&] {
    shot = program.Shoot("ticked.png");
    return shot.Whole() && shot.SameShare(first, kClockX, kClockY, kClockX + 60, kClockY + 16) < 0.99;
  };
  EXPECT_TRUE(WaitFor(ticked, 30s)) << "the clock shows another second";

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output() << program.SanitizerReport();
}
