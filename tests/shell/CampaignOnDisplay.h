#pragma once
// The way into the sample campaign's screen for the tests that play it on a real X display: the
// main screen's Campaign button, the select screen's Commit, the wait for the screen's tabs, and
// the fast time compression that lets the squadron's first flight be planned and listed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"

namespace campaignscreen {

// The main screen's Campaign button and the select screen's Commit; the screen's first tab (its
// text lit), the time compression list with its fastest and real-time rows, and the flight list's
// first row.
constexpr int kCampaignX = 72 + 120, kCampaignY = 176 + 4 * 45 + 18;
constexpr int kCommitX = 352 + 500 + 70, kCommitY = 600 + 12 + 12;
constexpr int kFirstTabX = 16, kFirstTabY = 8;
constexpr int kCompressionX = 302, kCompressionY = 345, kFastX = 205, kFastY = 471, kRealTimeX = 205, kRealTimeY = 381;
constexpr int kFirstRowX = 360, kFirstRowY = 87;

// The large map over the flights panel: its Map button, its Flights button and its map area. The
// sample's 128-cell theater is a 256-pixel picture, two pixels a cell, north up; as the map opens
// (zoom 1) the area shows the picture's whole width and its rows 58 to 198.
namespace largemap {
constexpr int kMapButtonX = 330 + 284 + 65, kMapButtonY = 40 + 390 + 12, kFlightsX = 330 + 8 + 65, kFlightsY = 40 + 8 + 12;
constexpr int kLeft = 338, kTop = 80, kRight = 338 + 678, kBottom = 80 + 372;
constexpr double kScale = 678.0 / 256.0;
constexpr int kFirstRowShown = 128 - 140 / 2;
// Where a point of the theater (in cells, fractions within a cell) shows at zoom 1.
inline int X(double cellX) { return kLeft + static_cast<int>(2.0 * cellX * kScale); }
inline int Y(double cellY) { return kTop + static_cast<int>(((128.0 - cellY) * 2.0 - kFirstRowShown) * kScale); }
// The west's airbase cell.
constexpr int kAirbaseCellX = 20, kAirbaseCellY = 58;

// Opens the large map and waits for its terrain; the frame is left in shot.
inline bool Open(testsupport::ProgramOnDisplay& program, testsupport::ScreenShot& shot) {
  using namespace std::chrono_literals;
  program.Click(kMapButtonX, kMapButtonY);
  return WaitFor(
      [&] {
        shot = program.Shoot("map.png");
        return shot.Whole() && shot.Share(kLeft, kTop, kRight, kBottom, testsupport::Near(99, 162, 66, 10)) > 0.5;
      },
      20s);
}
}  // namespace largemap

// From the main screen into the campaign screen (paused, as a new campaign opens); the last frame
// is left in shot.
inline ::testing::AssertionResult OpenTheScreen(testsupport::ProgramOnDisplay& program, testsupport::ScreenShot& shot) {
  using namespace std::chrono_literals;
  using testsupport::Near;
  program.Click(kCampaignX, kCampaignY);
  std::this_thread::sleep_for(4s);
  program.Click(kCommitX, kCommitY);
  const auto tabsShown = [&] {
    shot = program.Shoot("campaign.png");
    return shot.Whole() &&
           shot.Matching(kFirstTabX + 4, kFirstTabY + 2, kFirstTabX + 116, kFirstTabY + 22, Near(220, 226, 232, 60)) > 10;
  };
  if (!WaitFor(tabsShown, 90s)) return ::testing::AssertionFailure() << "no campaign screen\n" << program.Log();
  return ::testing::AssertionSuccess();
}

// From the main screen into the campaign screen, on until a flight is listed, back at real time;
// the last frame is left in shot.
inline ::testing::AssertionResult OpenWithAFlightListed(testsupport::ProgramOnDisplay& program,
                                                        testsupport::ScreenShot& shot) {
  using namespace std::chrono_literals;
  using testsupport::Near;
  if (::testing::AssertionResult opened = OpenTheScreen(program, shot); !opened) return opened;
  program.Click(kCompressionX, kCompressionY);
  program.Click(kFastX, kFastY);
  const auto rowListed = [&] {
    shot = program.Shoot("flights.png");
    return shot.Whole() && shot.Matching(kFirstRowX - 22, kFirstRowY - 5, kFirstRowX + 60, kFirstRowY + 7, Near(220, 226, 232, 60)) > 10;
  };
  if (!WaitFor(rowListed, 120s)) return ::testing::AssertionFailure() << "no flight listed\n" << program.Log();
  program.Click(kCompressionX, kCompressionY);
  program.Click(kRealTimeX, kRealTimeY);
  return ::testing::AssertionSuccess();
}

// A click on the first listed flight takes a seat in it; passes once the owner has granted it.
inline ::testing::AssertionResult TakeTheFirstFlightsSeat(testsupport::ProgramOnDisplay& program) {
  using namespace std::chrono_literals;
  program.Click(kFirstRowX, kFirstRowY);
  if (!WaitFor([&] { return program.LogHas("Request Slot Join") && program.LogHas("SendAircraftSlot"); }, 30s)) {
    return ::testing::AssertionFailure() << "no seat granted in the first flight\n" << program.Log();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace campaignscreen
