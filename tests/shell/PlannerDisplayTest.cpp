// The planner's waypoint window through a real X display (Xvfb), clicked with xdotool on the
// sample installation: a flight of the campaign picked in the list, its waypoint window opened
// from the flight panel, and the altitude up button raising the altitude the window shows
// (ImageMagick's screenshots before and after); its route on the large map, a steerpoint dragged
// there and the route and its times following.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The waypoint window's arrival clock 13043 (8, 104) and speed text 13044 (8, 136).
constexpr int kTimesLeft = kWindowX + 8, kTimesTop = kWindowY + 104, kTimesRight = kWindowX + 110, kTimesBottom = kWindowY + 152;
constexpr int kArrivalTop = kWindowY + 104, kSpeedTop = kWindowY + 136, kTextHeight = 16, kTextWidth = 72;

struct Cell {
  int x = 0, y = 0;
};
struct Point {
  int x = 0, y = 0;
};

// The chosen flight's route as the map lists it in the log (the last listing).
std::vector<Cell> LoggedRoute(const std::string& log) {
  const std::regex line(R"(Route of unit \d+ on map: point (\d+) at (\d+), (\d+))");
  std::vector<Cell> route;
  std::istringstream lines(log);
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    if (!std::regex_search(text, match, line)) continue;
    if (std::stoi(match[1]) == 1) route.clear();
    route.push_back({std::stoi(match[2]), std::stoi(match[3])});
  }
  return route;
}

// Where a cell's middle shows once Route View has zoomed to the route: the picture's pixels of a
// cell are 2x and 2x + 1 (rows from the north), the view is the route's box in feet / 1000 wide
// about its middle, as many rows as the area's shape allows.
Point OnRouteView(const std::vector<Cell>& route, const Cell& cell) {
  constexpr double kFeetPerCell = 3279.98, kFeetPerPixel = 1639.99, kHeightFeet = 256 * kFeetPerPixel;
  const auto feet = [&](int c) { return static_cast<int>(c * kFeetPerCell + kFeetPerCell / 2); };
  int eastMin = 1 << 30, eastMax = 0, northMin = 1 << 30, northMax = 0;
  for (const Cell& c : route) {
    eastMin = std::min(eastMin, feet(c.x)), eastMax = std::max(eastMax, feet(c.x));
    northMin = std::min(northMin, feet(c.y)), northMax = std::max(northMax, feet(c.y));
  }
  const int width = std::clamp(std::max((eastMax - eastMin) / 1000, (northMax - northMin) / 1000), 8, 256);
  const int centreX = (eastMax / 1640 + eastMin / 1640) / 2;
  const int centreY = static_cast<int>(((kHeightFeet - northMax) / 1640 + (kHeightFeet - northMin) / 1640) / 2);
  const int height = static_cast<int>(width * (372.0 / 678.0));
  const int left = std::clamp(centreX - width / 2, 0, 256 - width), top = std::clamp(centreY - height / 2, 0, 256 - height);
  const double scale = 678.0 / width;
  return {campaignscreen::largemap::kLeft + static_cast<int>((2 * cell.x + 1 - left) * scale),
          campaignscreen::largemap::kTop + static_cast<int>((256 - 2 * cell.y - 1 - top) * scale)};
}

// The middle of the route marker (white, terrain beside it, no leg label's box near) nearest to
// the point within `reach` pixels.
std::optional<Point> FindMarker(const testsupport::ScreenShot& shot, Point near, int reach) {
  const auto white = [](const testsupport::Pixel& p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
  const auto terrain = Near(99, 162, 66, 10);
  const auto box = Near(30, 30, 46, 16);
  const auto around = [&](int x, int y, int r, const testsupport::PixelTest& test) {
    return shot.Matching(x - r, y - r, x + r + 1, y + r + 1, test) > 0;
  };
  std::vector<Point> marker;
  for (int y = near.y - reach; y <= near.y + reach; ++y) {
    for (int x = near.x - reach; x <= near.x + reach; ++x) {
      if (white(shot.At(x, y)) && around(x, y, 3, terrain) && !around(x, y, 4, box)) marker.push_back({x, y});
    }
  }
  if (marker.empty()) return std::nullopt;
  const auto distance = [&](const Point& p) { return std::hypot(p.x - near.x, p.y - near.y); };
  const Point nearest = *std::min_element(marker.begin(), marker.end(),
                                          [&](const Point& a, const Point& b) { return distance(a) < distance(b); });
  int sumX = 0, sumY = 0, n = 0;
  for (const Point& p : marker) {
    if (std::abs(p.x - nearest.x) > 6 || std::abs(p.y - nearest.y) > 6) continue;
    sumX += p.x, sumY += p.y, ++n;
  }
  return Point{sumX / n, sumY / n};
}

}  // namespace

// The route on the large map, Route View on it and zoomed in about the second steerpoint: the
// steerpoint dragged away moves its marker, its legs' labels read new distances and the waypoint
// window shows its new arrival and speed.
TEST(PlannerDisplay, DraggingTheSecondSteerpointMovesItAndRetimesTheRoute) {
  namespace map = campaignscreen::largemap;
  constexpr int kRouteViewX = 330 + 422 + 65, kRouteViewY = 40 + 8 + 12;
  constexpr int kZoomInX = 330 + 146 + 65, kZoomInY = 40 + 8 + 12;
  constexpr int kCentreX = (map::kLeft + map::kRight) / 2, kCentreY = (map::kTop + map::kBottom) / 2;
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, std::string(kMenusLog) + " -log airtasking=trace -log gui=debug", 400);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  testsupport::ScreenShot shot;
  ASSERT_TRUE(campaignscreen::OpenWithAFlightListed(program, shot)) << program.Output();
  ASSERT_TRUE(campaignscreen::TakeTheFirstFlightsSeat(program));
  const std::vector<Cell> route = LoggedRoute(program.Log());
  ASSERT_GE(route.size(), 3u) << program.Log();

  ASSERT_TRUE(map::Open(program, shot)) << "the large map" << program.Log();
  program.Click(kRouteViewX, kRouteViewY);
  std::this_thread::sleep_for(1s);
  // The middle button centres the map on the point; Zoom In keeps the centre.
  const Point second = OnRouteView(route, route[1]);
  program.RunKeys("mousemove " + std::to_string(second.x) + " " + std::to_string(second.y) + " sleep 0.3 click 2");
  std::this_thread::sleep_for(1s);
  program.RunKeys("mousemove " + std::to_string(kZoomInX) + " " + std::to_string(kZoomInY) +
                  " sleep 0.3 click --repeat 14 --delay 250 1");
  std::this_thread::sleep_for(2s);
  std::optional<Point> marker = FindMarker(program.Shoot("zoomed.png"), {kCentreX, kCentreY}, 50);
  ASSERT_TRUE(marker) << "the second steerpoint's marker about the centre";
  // Off to the left of the map, clear of the waypoint window: the point 200 pixels right of it
  // comes to the centre.
  const Point click{marker->x + 200, marker->y};
  program.RunKeys("mousemove " + std::to_string(click.x) + " " + std::to_string(click.y) + " sleep 0.3 click 2");
  std::this_thread::sleep_for(1s);
  marker = FindMarker(program.Shoot("left.png"), {marker->x + kCentreX - click.x, marker->y + kCentreY - click.y}, 40);
  ASSERT_TRUE(marker) << "the marker moved left";

  // A click on it opens the waypoint window on it.
  program.Click(marker->x, marker->y);
  const auto windowShown = [&] {
    shot = program.Shoot("window.png");
    return shot.Whole() && shot.Matching(kTimesLeft, kTimesTop, kTimesRight, kTimesBottom, Near(220, 226, 232, 60)) > 10;
  };
  ASSERT_TRUE(WaitFor(windowShown, 10s)) << "the waypoint window";
  const testsupport::ScreenShot before = shot;

  const Point to{marker->x - 70, marker->y - 70};
  program.RunKeys("mousemove " + std::to_string(marker->x) + " " + std::to_string(marker->y) +
                  " sleep 0.3 mousedown 1 sleep 0.2 mousemove " + std::to_string(marker->x - 20) + " " +
                  std::to_string(marker->y - 20) + " sleep 0.1 mousemove " + std::to_string(marker->x - 45) + " " +
                  std::to_string(marker->y - 45) + " sleep 0.1 mousemove " + std::to_string(to.x) + " " +
                  std::to_string(to.y) + " sleep 0.3 mouseup 1");
  std::this_thread::sleep_for(1500ms);
  const testsupport::ScreenShot dragged = program.Shoot("dragged.png");
  const std::optional<Point> moved = FindMarker(dragged, to, 25);
  ASSERT_TRUE(moved) << "the marker where it was dropped";
  EXPECT_FALSE(FindMarker(dragged, *marker, 5)) << "and not where it was";
  // The leg from the take-off, one cell east: its label between the two points has moved and
  // reads another distance.
  const int labelLeft = marker->x + 10, labelRight = marker->x + 80;
  EXPECT_LT(dragged.SameShare(before, labelLeft, marker->y - 10, labelRight, marker->y + 10), 0.9)
      << "the leg's label from the take-off";

  // The waypoint window on it again: a later arrival or another speed.
  program.Click(moved->x, moved->y);
  ASSERT_TRUE(WaitFor(windowShown, 10s)) << "the waypoint window";
  const auto changed = [&](int top) {
    return shot.SameShare(before, kTimesLeft, top, kTimesLeft + kTextWidth, top + kTextHeight) < 0.99;
  };
  EXPECT_TRUE(changed(kArrivalTop) || changed(kSpeedTop)) << "the arrival and the speed are as before";

  ASSERT_TRUE(program.Stop());
  EXPECT_EQ(program.ExitCode(), 0) << program.Output() << program.SanitizerReport();
}

TEST(PlannerDisplay, TheWaypointWindowsAltitudeUpButtonRaisesTheShownAltitude) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server, std::string(kMenusLog) + " -log airtasking=trace", 400);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  testsupport::ScreenShot shot;
  ASSERT_TRUE(campaignscreen::OpenWithAFlightListed(program, shot)) << program.Output();
  ASSERT_TRUE(campaignscreen::TakeTheFirstFlightsSeat(program));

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
  ASSERT_TRUE(campaignscreen::TakeTheFirstFlightsSeat(program));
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
